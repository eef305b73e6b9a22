// The canvas's pictures: decoded at the size they are drawn at and in the one colour they
// are tinted with, ahead of need where a frame tells what comes, and faded on the software
// renderer by rewriting a copy's alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {
namespace {

const std::string picture_prefix = "picture:";
// A size that changed lately is still animating, even if it holds for a frame or two.
constexpr std::uint64_t settled_after = 30;

}  // namespace

void apply_tint(SDL_Surface* s, colour tint) {
    const SDL_Color t = to_sdl(tint, 1);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = ((p >> 16) & 0xFF) * t.r / 255,
                                g = ((p >> 8) & 0xFF) * t.g / 255, b = (p & 0xFF) * t.b / 255;
            row[x] = (p & 0xFF000000) | r << 16 | g << 8 | b;
        }
    }
}

bool sdl_canvas::is_picture_key(const std::string& key) {
    return key.rfind(picture_prefix, 0) == 0;
}

std::string sdl_canvas::picture_spec::key() const {
    std::string k = picture_prefix + name + '@' + std::to_string(w) + 'x' + std::to_string(h);
    if (tint != white) {
        const SDL_Color t = to_sdl(tint, 1);
        k += {'#', static_cast<char>(t.r), static_cast<char>(t.g), static_cast<char>(t.b)};
    }
    if (fades) k += "~fades";
    return k;
}

sdl_canvas::sprite_size sdl_canvas::size_of(const sprite_cmd& s) const {
    const auto* info = assets_.sprite(s.name);
    if (!info) return {};
    const int frames = std::max(1, info->frames);
    const int w = static_cast<int>(std::lround(std::abs(info->width * s.xscale) * density_));
    const int h = static_cast<int>(std::lround(std::abs(info->height * s.yscale) * density_));
    return {w * frames, h};
}

sdl_canvas::sprite_size sdl_canvas::screen_size() const {
    return {static_cast<int>(std::lround(virtual_width * density_)),
            static_cast<int>(std::lround(virtual_height * density_))};
}

sdl_canvas::picture_spec sdl_canvas::sprite_spec(const sprite_cmd& s, bool animating) const {
    // Decoded at the size it is drawn at, to be drawn as a plain copy. One whose size is
    // animated (growing, pulsing) is drawn scaled from its file's size, and so is a turned
    // one: its edges sample the finer picture.
    picture_spec spec{s.name};
    if (std::fmod(s.rotation, 360.0) == 0 && !animating) {
        const auto size = size_of(s);
        spec.w = size.w, spec.h = size.h;
    }
    // Tinted once with its one colour: the renderer blends an untinted copy far more
    // quickly (a picture tinted corner by corner is drawn tinted).
    if (is_flat(s.colours)) spec.tint = s.colours[0];
    // On the software renderer a picture faded by an alpha of its own blends on SDL's
    // slowest path; a copy whose alpha is rewritten to the fade blends on its quickest.
    if (software_ && spec.w > 0) {
        picture_spec fading = spec;
        fading.fades = true;
        spec.fades = s.alpha < 1 || store_.has(fading.key());
    }
    return spec;
}

std::optional<sdl_canvas::picture_spec> sdl_canvas::spec_of(const draw_cmd& cmd) const {
    if (const auto* b = std::get_if<background_cmd>(&cmd)) return background_spec(b->name);
    if (const auto* sp = std::get_if<sprite_cmd>(&cmd)) {
        const auto size = size_of(*sp);
        if (size.w > 0 && size.h > 0) return sprite_spec(*sp, would_change_size(sp->name, size));
    }
    return std::nullopt;
}

sdl_canvas::picture_spec sdl_canvas::background_spec(const std::string& name) const {
    // At the output's size, as a background always covers the whole screen.
    const auto size = screen_size();
    return {name, size.w, size.h};
}

std::optional<decoded_picture> sdl_canvas::decode(const picture_spec& spec) {
    const std::string key = spec.key();
    bool here = false;
    std::optional<decoded_picture> d = loader_.take(key, here);
    decoded_here_ += here;
    asked_.erase(key);
    if (!d)
        if (const auto* info = assets_.sprite(spec.name))
            if (const auto bytes = read_asset_text(info->file)) {
                d = decode_picture(*bytes, spec.w, spec.h, info->frames);
                ++decoded_here_;
            }
    return d;
}

SDL_Texture* sdl_canvas::opaque_texture(const SDL_Surface* s) {
    // The software renderer copies a picture in the output's own format row by row; any
    // other format it converts pixel by pixel. An opaque picture needs no alpha, and the
    // output's format is its bytes less the alpha.
    if (!software_ || output_format_ != SDL_PIXELFORMAT_RGB888 ||
        s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    return tex;
}

const texture_store::entry* sdl_canvas::keep(const picture_spec& spec, decoded_picture& d) {
    SDL_Texture* tex = nullptr;
    SDL_Surface* kept = nullptr;
    if (d.surface && spec.tint != white) apply_tint(d.surface, spec.tint);
    if (d.surface && spec.fades) {
        // Kept in memory as decoded; the texture holds it faded (set_fade).
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                d.surface->w, d.surface->h);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        kept = d.surface;
    } else if (d.surface) {
        if (d.opaque) tex = opaque_texture(d.surface);
        if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, d.surface);
        SDL_FreeSurface(d.surface);
    }
    d.surface = nullptr;
    if (!tex && kept) SDL_FreeSurface(kept), kept = nullptr;
    return &store_.put(spec.key(), tex, d.opaque && !spec.fades, kept);
}

const texture_store::entry* sdl_canvas::picture(const picture_spec& spec) {
    if (const auto* e = store_.find(spec.key())) return e;
    std::optional<decoded_picture> d = decode(spec);
    decoded_picture none;
    const auto* e = keep(spec, d ? *d : none);
    if (!e->texture) missing(spec.name);
    return e;
}

void sdl_canvas::set_fade(const texture_store::entry& e, double alpha) {
    const Uint8 a = to_sdl(white, alpha).a;
    if (!e.pixels || e.faded_to == a) return;
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.texture, nullptr, &out, &pitch) != 0) return;
    // As the renderer's alpha modulation would: the pixel's alpha times the fade's.
    std::uint32_t faded[256];
    for (std::uint32_t i = 0; i < 256; ++i) faded[i] = (i * a / 255) << 24;
    const SDL_Surface* src = e.pixels;
    for (int y = 0; y < src->h; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * src->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                    static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < src->w; ++x) to[x] = (from[x] & 0x00FFFFFF) | faded[from[x] >> 24];
    }
    SDL_UnlockTexture(e.texture);
    e.faded_to = a;
}

void sdl_canvas::decode_ahead(const picture_spec& spec) {
    const std::string key = spec.key();
    if (!loader_.decodes_ahead() || store_.has(key) || loader_.asked(key)) return;
    if (const auto* info = assets_.sprite(spec.name))
        if (auto bytes = read_asset_text(info->file)) {
            loader_.ask(key, std::move(*bytes), spec.w, spec.h, info->frames);
            asked_[key] = spec;
        }
}

void sdl_canvas::adopt_decoded() {
    for (auto& [key, d] : loader_.take_ready()) {
        const auto spec = asked_.find(key);
        if (spec == asked_.end()) {
            SDL_FreeSurface(d.surface);
            continue;
        }
        keep(spec->second, d);
        asked_.erase(spec);
    }
}

void sdl_canvas::count_size(const std::string& name, sprite_size size) {
    const bool changes = would_change_size(name, size);
    auto& d = drawn_[name];
    if (changes) d.changed = frame_count_;
    if (d.frame != frame_count_) {
        d.before = d.frame + 1 == frame_count_ ? std::move(d.now) : std::vector<sprite_size>{};
        d.now.clear();
        d.frame = frame_count_;
    }
    if (std::find(d.now.begin(), d.now.end(), size) == d.now.end()) d.now.push_back(size);
}

bool sdl_canvas::would_change_size(const std::string& name, sprite_size size) const {
    if (animating(name)) return true;
    const auto it = drawn_.find(name);
    if (it == drawn_.end()) return false;
    const auto& d = it->second;
    const auto& before = d.frame == frame_count_       ? d.before
                         : d.frame + 1 == frame_count_ ? d.now
                                                       : std::vector<sprite_size>{};
    return !before.empty() && std::find(before.begin(), before.end(), size) == before.end();
}

void sdl_canvas::note_sizes() {
    for (const auto& cmd : frame_)
        if (const auto* s = std::get_if<sprite_cmd>(&cmd); s && s->alpha > 0)
            if (const auto size = size_of(*s); size.w > 0 && size.h > 0) count_size(s->name, size);
}

bool sdl_canvas::animating(const std::string& name) const {
    const auto it = drawn_.find(name);
    return it != drawn_.end() && it->second.changed > 0 &&
           frame_count_ - it->second.changed < settled_after;
}

void sdl_canvas::decode_missing_together() {
    // The pictures this frame shows that are not decoded yet: when there are several, they
    // are asked of the loader all at once, so that its thread decodes some while this one
    // decodes the others (each takes what is still queued as it comes to draw it).
    std::vector<picture_spec> missing_now;
    for (const auto& cmd : frame_) {
        const auto* sp = std::get_if<sprite_cmd>(&cmd);
        if (sp && sp->alpha <= 0) continue;  // decoded ahead as it is drawn
        if (auto spec = spec_of(cmd)) missing_now.push_back(std::move(*spec));
    }
    std::erase_if(missing_now, [&](const picture_spec& m) { return store_.has(m.key()); });
    if (missing_now.size() < 2) return;
    for (const auto& spec : missing_now) decode_ahead(spec);
}

const texture_store::entry* sdl_canvas::background(const std::string& name) {
    return picture(background_spec(name));
}

void sdl_canvas::render_background(const background_cmd& b) {
    const auto* scaled = background(b.name);
    if (!scaled || !scaled->texture) return;
    SDL_SetTextureBlendMode(scaled->texture,
                            scaled->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{0, 0, static_cast<float>(virtual_width),
                        static_cast<float>(virtual_height)};
    SDL_RenderCopyF(renderer_, scaled->texture, nullptr, &dst);
}

void sdl_canvas::render_sprite(const sprite_cmd& s) {
    const auto* info = assets_.sprite(s.name);
    const auto size = size_of(s);
    if (!info || size.w <= 0 || size.h <= 0) {
        if (!info) missing(s.name);
        return;
    }
    if (s.alpha <= 0) {
        // Not seen yet, but about to fade in: decoded meanwhile.
        decode_ahead(sprite_spec(s, would_change_size(s.name, size)));
        return;
    }
    const auto spec = sprite_spec(s, animating(s.name));
    const auto* pic = picture(spec);
    if (!pic || !pic->texture) return;
    double alpha = std::clamp(s.alpha, 0.0, 1.0);
    if (spec.fades) set_fade(*pic, alpha), alpha = 1;
    const int frames = std::max(1, info->frames);
    const int f = ((s.frame % frames) + frames) % frames;
    SDL_FRect uv{static_cast<float>(f) / frames, 0, 1.0f / frames, 1};
    double w = info->width * s.xscale, h = info->height * s.yscale;
    // A negative scale mirrors the picture about its centre.
    if (w < 0) uv.x += uv.w, uv.w = -uv.w, w = -w;
    if (h < 0) uv.y += uv.h, uv.h = -uv.h, h = -h;
    const double left = s.x - w / 2, top = s.y - h / 2;
    if (spec.w > 0) {
        // The texture's own size, a quarter pixel over so that the renderer's cut to whole
        // pixels keeps it: a copy pixel for pixel rather than a stretch by one.
        w = (size.w / frames + 0.25) / density_;
        h = (size.h + 0.25) / density_;
    }
    SDL_SetTextureBlendMode(pic->texture,
                            pic->opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    quad(pic->texture, uv, left, top, w, h, s.x, s.y, s.rotation,
         is_flat(s.colours) ? flat(white) : s.colours, alpha);
}

}  // namespace pikuro::sdl

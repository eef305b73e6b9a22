#include "platform/sdl/picture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/blend_copy.hpp"
#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/readable_texture.hpp"
#include "platform/sdl/sdl_colour.hpp"
#include "platform/sdl/simd.hpp"

namespace pikuro::sdl {
namespace {

// A row of pixels faded as the renderer's alpha modulation would: each pixel's alpha times
// the fade's, cut to a whole 255th (x / 255 is the high half of x * 0x8081, shifted by 7,
// for every x up to 255 * 255), four pixels at a time where SSE2 is there.
void fade_row(const std::uint32_t* from, std::uint32_t* to, int w, Uint8 a) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i fade = _mm_set1_epi32(a), colours = _mm_set1_epi32(0x00FFFFFF),
                  magic = _mm_set1_epi16(static_cast<short>(0x8081));
    for (; x + 4 <= w; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        // Each alpha in the low word of its pixel, the high word 0: products stay in the word.
        const __m128i times = _mm_mullo_epi16(_mm_srli_epi32(p, 24), fade);
        const __m128i faded = _mm_srli_epi16(_mm_mulhi_epu16(times, magic), 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_or_si128(_mm_and_si128(p, colours), _mm_slli_epi32(faded, 24)));
    }
#endif
    for (; x < w; ++x) to[x] = (from[x] & 0x00FFFFFF) | (((from[x] >> 24) * a / 255) << 24);
}

const std::string picture_prefix = "picture:";

}  // namespace

std::string picture_spec::key() const {
    std::string k = picture_prefix + name + '@' + std::to_string(w) + 'x' + std::to_string(h);
    if (tint != white) {
        const SDL_Color t = to_sdl(tint, 1);
        k += {'#', static_cast<char>(t.r), static_cast<char>(t.g), static_cast<char>(t.b)};
    }
    if (shaded_to) {
        const SDL_Color t = to_sdl(*shaded_to, 1);
        k += {'|', static_cast<char>(t.r), static_cast<char>(t.g), static_cast<char>(t.b)};
    }
    if (fades) k += "~fades";
    return k;
}

picture_cache::picture_cache(SDL_Renderer* renderer, const manifest& assets, double density,
                             std::size_t budget_bytes, bool software, Uint32 output_format)
    : renderer_(renderer),
      assets_(assets),
      density_(density),
      software_(software),
      output_format_(output_format),
      store_(budget_bytes) {}

bool picture_cache::is_picture_key(const std::string& key) {
    return key.rfind(picture_prefix, 0) == 0;
}

void picture_cache::missing(const std::string& what) {
    if (reported_.insert(what).second) SDL_Log("missing asset: %s", what.c_str());
}

pixel_size picture_cache::size_of(const sprite_cmd& s) const {
    const auto* info = assets_.sprite(s.name);
    if (!info) return {};
    const int frames = std::max(1, info->frames);
    const int w = static_cast<int>(std::lround(std::abs(info->width * s.xscale) * density_));
    const int h = static_cast<int>(std::lround(std::abs(info->height * s.yscale) * density_));
    return {w * frames, h};
}

pixel_size picture_cache::screen_size() const {
    return {static_cast<int>(std::lround(virtual_width * density_)),
            static_cast<int>(std::lround(virtual_height * density_))};
}

picture_spec picture_cache::sprite_spec(const sprite_cmd& s, bool animating) const {
    // Decoded at the size it is drawn at, to be drawn as a plain copy. One whose size is
    // animated (growing, pulsing) is drawn scaled from its file's size, and so is a turned
    // one: its edges sample the finer picture.
    picture_spec spec;
    spec.name = s.name;
    if (std::fmod(s.rotation, 360.0) == 0 && !animating) {
        const auto size = size_of(s);
        spec.w = size.w, spec.h = size.h;
    }
    // Tinted once with its one colour: the renderer blends an untinted copy far more
    // quickly (a picture tinted corner by corner is drawn tinted).
    if (is_flat(s.colours)) spec.tint = s.colours[0];
    // On the software renderer, so is one shaded from top to bottom, drawn at its size and
    // the right way up (its rows are the screen's rows): that renderer shades a picture
    // pixel by pixel on its slowest path.
    const bool shaded = s.colours[0] == s.colours[1] && s.colours[2] == s.colours[3];
    if (software_ && spec.w > 0 && s.yscale > 0 && shaded && !is_flat(s.colours))
        spec.tint = s.colours[0], spec.shaded_to = s.colours[2];
    // On the software renderer a picture faded by an alpha of its own blends on SDL's
    // slowest path; a copy whose alpha is rewritten to the fade blends on its quickest.
    if (software_ && spec.w > 0) {
        picture_spec fading = spec;
        fading.fades = true;
        spec.fades = s.alpha < 1 || store_.has(fading.key());
    }
    return spec;
}

picture_spec picture_cache::background_spec(const std::string& name) const {
    const auto size = screen_size();
    picture_spec spec;
    spec.name = name, spec.w = size.w, spec.h = size.h;
    return spec;
}

std::optional<std::string> picture_cache::bytes_to_decode(const sprite_info& info) {
    if (undecodable_.contains(info.file)) return std::nullopt;
    auto bytes = read_asset_text(info.file);
    if (!bytes) return std::nullopt;
    if (auto fault = picture_fault(*bytes); !fault.empty()) {
        could_not_decode(info.file, fault);
        return std::nullopt;
    }
    return bytes;
}

void picture_cache::could_not_decode(const std::string& file, const std::string& why) {
    if (undecodable_.insert(file).second)
        SDL_Log("damaged picture: %s (%s); the game goes on without it", file.c_str(), why.c_str());
}

bool picture_cache::said_why(const std::string& name) const {
    const auto* info = assets_.sprite(name);
    return info && (undecodable_.contains(info->file) || !asset_fault(info->file).empty());
}

std::optional<decoded_picture> picture_cache::decode(const picture_spec& spec) {
    const std::string key = spec.key();
    bool here = false;
    std::optional<decoded_picture> d = loader_.take(key, here);
    decoded_here_ += here;
    asked_.erase(key);
    const auto* info = assets_.sprite(spec.name);
    if (!d && info)
        if (const auto bytes = bytes_to_decode(*info)) {
            d = decode_picture(*bytes, spec.w, spec.h, info->frames);
            ++decoded_here_;
        }
    if (d && !d->surface && info) could_not_decode(info->file, "the decoder gave up on it");
    return d;
}

SDL_Texture* picture_cache::opaque_texture(const SDL_Surface* s) {
    // The software renderer copies a picture in the output's own format row by row; any
    // other format it converts pixel by pixel. An opaque picture needs no alpha, and the
    // output's format is its bytes less the alpha.
    if (!software_ || output_format_ != SDL_PIXELFORMAT_RGB888 ||
        s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    // Streaming, so that the canvas can read it (a fade blended over it in one pass).
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    return tex;
}

const texture_store::entry* picture_cache::keep(const picture_spec& spec, decoded_picture& d) {
    SDL_Texture* tex = nullptr;
    SDL_Surface* kept = nullptr;
    if (d.surface && (spec.tint != white || spec.shaded_to))
        apply_tint(d.surface, spec.tint, spec.shaded_to.value_or(spec.tint));
    if (d.surface && spec.fades) {
        // Kept in memory as decoded; the texture holds it faded (set_fade).
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                d.surface->w, d.surface->h);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        kept = d.surface;
    } else if (d.surface) {
        if (d.opaque) tex = opaque_texture(d.surface);
        if (!tex && software_) tex = readable_texture(renderer_, d.surface);
        if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, d.surface);
        SDL_FreeSurface(d.surface);
    }
    d.surface = nullptr;
    if (!tex && kept) SDL_FreeSurface(kept), kept = nullptr;
    auto& e = store_.put(spec.key(), tex, d.opaque && !spec.fades, kept);
    e.visible = d.visible;  // neither a tint nor a fade makes a transparent pixel show
    return &e;
}

const texture_store::entry* picture_cache::picture(const picture_spec& spec) {
    if (const auto* e = store_.find(spec.key())) return e;
    std::optional<decoded_picture> d = decode(spec);
    decoded_picture none;
    const auto* e = keep(spec, d ? *d : none);
    if (!e->texture && !said_why(spec.name)) missing(spec.name);
    return e;
}

const texture_store::entry* picture_cache::background(const std::string& name) {
    return picture(background_spec(name));
}

const texture_store::entry* picture_cache::on_black(const picture_spec& spec, Uint32 format,
                                                    bool make) {
    const std::string key = spec.key() + "|on black";
    if (const auto* e = store_.find(key); e || !make) return e;
    const auto* pic = picture(spec);
    if (!pic || !pic->texture) return nullptr;
    const locked_texture pixels(pic->texture);
    if (!pixels) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, pixels.w(), pixels.h());
    if (!tex) return nullptr;
    // What the renderer does every frame: the output cleared to black, the picture blended
    // over it pixel for pixel, by the canvas's blend where it is SDL's own, else by SDL.
    bool made = false;
    if (const locked_texture out(tex); out) {
        SDL_PixelFormat* f = SDL_AllocFormat(format);
        const Uint32 black = f ? SDL_MapRGBA(f, 0, 0, 0, 255) : 0;
        SDL_FreeFormat(f);
        for (int y = 0; y < out.h(); ++y)
            std::fill_n(out.pixels() + static_cast<std::ptrdiff_t>(y) * (out.pitch() / 4), out.w(),
                        black);
        if (blend_copy_is_sdls()) {
            blend_copy(pixels.pixels(), pixels.pitch() / 4, out.pixels(), out.pitch() / 4,
                       pixels.w(), pixels.h());
            made = true;
        } else {
            SDL_Surface* src =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels(), pixels.w(), pixels.h(), 32,
                                                   pixels.pitch(), SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels(), out.w(), out.h(),
                                                                  32, out.pitch(), format);
            made = src && dst && SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND) == 0 &&
                   SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
            SDL_FreeSurface(src);
            SDL_FreeSurface(dst);
        }
    }
    if (!made) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    return &store_.put(key, tex, true);
}

void picture_cache::set_fade(const texture_store::entry& e, double alpha) {
    const Uint8 a = to_sdl(white, alpha).a;
    if (!e.pixels || e.faded_to == a) return;
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.texture, nullptr, &out, &pitch) != 0) return;
    const SDL_Surface* src = e.pixels;
    for (int y = 0; y < src->h; ++y)
        fade_row(
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * src->pitch),
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                             static_cast<std::ptrdiff_t>(y) * pitch),
            src->w, a);
    SDL_UnlockTexture(e.texture);
    e.faded_to = a;
}

void picture_cache::decode_ahead(const picture_spec& spec) {
    const std::string key = spec.key();
    if (!loader_.decodes_ahead() || store_.has(key) || loader_.asked(key)) return;
    if (const auto* info = assets_.sprite(spec.name))
        if (auto bytes = bytes_to_decode(*info)) {
            loader_.ask(key, std::move(*bytes), spec.w, spec.h, info->frames);
            asked_[key] = spec;
        }
}

void picture_cache::decode_together(std::vector<picture_spec> shown) {
    std::erase_if(shown, [&](const picture_spec& m) { return store_.has(m.key()); });
    if (shown.size() < 2) return;
    for (const auto& spec : shown) decode_ahead(spec);
}

void picture_cache::adopt_decoded() {
    for (auto& [key, d] : loader_.take_ready()) {
        const auto spec = asked_.find(key);
        if (spec == asked_.end()) {
            SDL_FreeSurface(d.surface);
            continue;
        }
        if (const auto* info = assets_.sprite(spec->second.name); info && !d.surface)
            could_not_decode(info->file, "the decoder gave up on it");
        keep(spec->second, d);
        asked_.erase(spec);
    }
}

}  // namespace pikuro::sdl

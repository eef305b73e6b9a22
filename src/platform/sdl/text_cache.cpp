/*
 * Turns texts into SDL textures and keeps them in the store under keys built from font, text, ink
 * and size, or from a whole group's fields, so that a repeated request is a lookup. layout()
 * splits a draw into lines and gets each from line(), which opens the font on first use and
 * rasterises in white; other inks are tinted copies of those pixels. stretched() works from a
 * line's texture, and group_area() measures what layout() places. The keys leave out the density,
 * so changing it takes both set_density() and dropping the old textures from the store.
 */
#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/readable_texture.hpp"
#include "platform/sdl/sdl_colour.hpp"
#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {
namespace {

colour lerp(colour a, colour b, double t) {
    return {static_cast<float>(a.r + (b.r - a.r) * t), static_cast<float>(a.g + (b.g - a.g) * t),
            static_cast<float>(a.b + (b.b - a.b) * t)};
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        auto nl = text.find('\n', start);
        // On the last line nl is npos, and the huge count is cut to what is left. Empty text gives
        // one empty line, and a closing newline adds an empty line at the end.
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// A UTF-8 text's characters, each as its own string.
std::vector<std::string> split_glyphs(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        if (text[i] != ' ') out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// What names a line rasterised in `font` and drawn in `ink`, for the keys of its textures.
std::string line_name(const std::string& font, const std::string& text, colour ink) {
    std::string name = font;
    // The zero byte keeps font and text apart: without it font "a" with text "bc" and font "ab"
    // with text "c" would share a key.
    name += '\0';
    name += text;
    // White adds nothing to the name. Other inks are told apart by their three bytes, so colours
    // that convert to the same bytes share a texture.
    if (ink != white) {
        const SDL_Color c = to_sdl(ink, 1);
        name += {'\0', static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    }
    return name;
}

// An exact key for a group of texts: every field of every draw, byte for byte.
class key_writer {
public:
    explicit key_writer(std::string prefix) : key_(std::move(prefix)) {}
    void add(double v) { key_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void add(float v) { key_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void add(const std::string& s) {
        // The length goes first so that neighbouring strings cannot run together: "ab", "c" and
        // "a", "bc" give different keys.
        add(static_cast<double>(s.size()));
        key_ += s;
    }
    void add(const text_cmd& t) {
        add(t.font), add(t.text), add(t.x), add(t.y), add(t.xscale), add(t.yscale), add(t.angle),
            add(t.alpha);
        add(static_cast<double>(static_cast<int>(t.h) * 3 + static_cast<int>(t.v)));
        for (const auto& c : t.colours) add(c.r), add(c.g), add(c.b);
    }
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace

text_cache::text_cache(SDL_Renderer* renderer, const manifest& assets, texture_store& store,
                       double density)
    : renderer_(renderer), assets_(assets), store_(store), density_(density) {}

text_cache::~text_cache() { close_fonts(); }

SDL_Texture* text_cache::made_from(const SDL_Surface* s) {
    if (SDL_Texture* tex = readable_texture(renderer_, s)) return tex;
    return SDL_CreateTextureFromSurface(renderer_, const_cast<SDL_Surface*>(s));
}

SDL_Texture* text_cache::readable_copy(SDL_Texture* target, int w, int h) {
    // Only where the canvas reads textures: the software renderer, drawing into `target`.
    if (!software_renderer(renderer_) || SDL_GetRenderTarget(renderer_) != target) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = nullptr;
    if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                  s->pitch) == 0)
        tex = readable_texture(renderer_, s);
    SDL_FreeSurface(s);
    return tex;
}

SDL_Texture* text_cache::stretched_by_hand(SDL_Texture* from, int w, int h) {
    Uint32 format = 0;
    if (!software_renderer(renderer_) || !linear_stretch_is_sdls() ||
        SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    const locked_texture in(from);
    if (!in) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!tex) return nullptr;
    bool done = false;
    {
        // The inner scope ends `out` before the texture is destroyed or handed back. The pitches
        // are divided by 4 to count in pixels of four bytes.
        const locked_texture out(tex);
        done = out && stretch_({in.pixels(), in.pitch() / 4, in.w(), in.h()}, out.pixels(),
                               out.pitch() / 4, w, h);
    }
    if (!done) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void text_cache::close_fonts() {
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

void text_cache::set_density(double density) {
    density_ = density;
    // Closing the fonts makes font() open them again at the new size. Their glyph caches go with
    // them, so the warm-up counts are cleared too.
    close_fonts();
    warmed_.clear();
}

TTF_Font* text_cache::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const auto* info = assets_.font(name))
        if (SDL_RWops* rw = open_asset(info->file))
            f = TTF_OpenFontRW(rw, 1, static_cast<int>(std::lround(info->pixel_size * density_)));
    if (!f && reported_.insert(name).second) SDL_Log("missing asset: %s", name.c_str());
    // A failure is kept as null, so the file is not tried again until set_density() empties the
    // map. reported_ outlives that, which keeps the log to one line a name.
    fonts_[name] = f;
    return f;
}

void text_cache::warm_a_font() {
    // While the picture stands still there is time to spare: a few glyphs a frame of the
    // game's languages are rasterised, font by font, so that the first frame to show a
    // screen's texts (the menu's, after the splash) does not pay for hinting each of them.
    // The font keeps them (its glyph cache) and draws them from it as it would have.
    static const std::vector<std::string> glyphs = split_glyphs(
        "aeosrnidlctumpbgvyqhfzjxkw AEOSRNIDLCTUMPBGVYQHFZJXKW 0123456789 "
        "\u00e1\u00e9\u00ed\u00f3\u00fa\u00f1\u00fc\u00bf\u00a1\u00c1\u00c9\u00cd"
        "\u00d3\u00da\u00d1\u00dc !?.,:;'\"-()%/+");
    constexpr std::size_t a_frame = 12;
    for (const auto& [name, info] : assets_.fonts()) {
        // A font not seen before starts at 0. The count moves on even when the font cannot be
        // opened, so a missing font uses up its turns and then lets the next one through.
        std::size_t& done = warmed_[name];
        if (done >= glyphs.size()) continue;
        std::string some;
        for (const std::size_t end = std::min(glyphs.size(), done + a_frame); done < end; ++done)
            some += glyphs[done];
        if (TTF_Font* f = font(name))
            SDL_FreeSurface(TTF_RenderUTF8_Blended(f, some.c_str(), SDL_Color{255, 255, 255, 255}));
        return;
    }
}

const texture_store::entry* text_cache::line(const std::string& font_name, const std::string& text,
                                             colour ink) {
    const std::string key = "line:" + line_name(font_name, text, ink);
    if (const auto* e = store_.find(key)) return e;
    TTF_Font* f = font(font_name);
    if (!f) return nullptr;
    SDL_Texture* tex = nullptr;
    SDL_Surface* white_pixels = nullptr;
    if (ink != white) {
        // The white line in another colour: its coverage (alpha) is all a line holds.
        const auto* plain = line(font_name, text);
        // The white line came from this same method, which goes no deeper for white. Its pixels
        // are copied before tinting because the store keeps them for other inks.
        if (plain && plain->pixels)
            if (SDL_Surface* s = SDL_DuplicateSurface(plain->pixels)) {
                apply_tint(s, ink);
                tex = made_from(s);
                SDL_FreeSurface(s);
            }
    } else if (!text.empty()) {
        // Kept in memory too, for the line's other colours.
        white_pixels = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (white_pixels) {
            tex = made_from(white_pixels);
            ++rasterised_;
        }
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Without a texture the pixels are freed here, before put() would take them over. The entry is
    // stored all the same, so an empty or failed line is not made again while it lasts.
    if (!tex && white_pixels) SDL_FreeSurface(white_pixels), white_pixels = nullptr;
    auto& e = store_.put(key, tex, false, white_pixels);
    // An empty line still takes the font's line height.
    e.h = std::max(e.h, TTF_FontLineSkip(f));
    return &e;
}

std::vector<text_cache::placed_line> text_cache::layout(const text_cmd& t) {
    // These pointers stay good while later lines are added: the store's map does not move its
    // entries, and its trimming spares those used in this frame.
    std::vector<const texture_store::entry*> lines;
    double block = 0;
    const auto texts = split_lines(t.text);
    for (const auto& l : texts) {
        lines.push_back(line(t.font, l));
        if (lines.back()) block += lines.back()->h / density_ * t.yscale;
    }
    // t.y is the block's top, middle or bottom: at y 100, a block 60 high starts at 70 for middle
    // and at 40 for bottom.
    double top = t.y;
    if (t.v == valign::middle) top -= block / 2;
    if (t.v == valign::bottom) top -= block;
    const auto& c = t.colours;
    std::vector<placed_line> placed;
    double y = top;
    auto text = texts.begin();
    for (const auto* l : lines) {
        if (!l) {
            ++text;
            continue;
        }
        const double w = l->w / density_ * t.xscale, h = l->h / density_ * t.yscale;
        double left = t.x;
        if (t.h == halign::center) left -= w / 2;
        if (t.h == halign::right) left -= w;
        // The gradient runs over the whole block, so each line takes its own slice of it.
        const double t0 = block > 0 ? (y - top) / block : 0,
                     t1 = block > 0 ? (y + h - top) / block : 1;
        // Corners run clockwise from the top left, so c[0] to c[3] is the left side and c[1] to
        // c[2] the right. Of two equal lines, the first takes 0 to 0.5 and the second 0.5 to 1.
        const corners slice{lerp(c[0], c[3], t0), lerp(c[1], c[2], t0), lerp(c[1], c[2], t1),
                            lerp(c[0], c[3], t1)};
        // An empty line has no texture to place, yet y still moves on by its height.
        if (l->texture) placed.push_back({*text, l->texture, left, y, w, h, slice});
        y += h;
        ++text;
    }
    return placed;
}

const texture_store::entry* text_cache::stretched(const std::string& font_name,
                                                  const std::string& text, colour ink,
                                                  SDL_Texture* from, int w, int h, bool by_hand) {
    const std::string key = "stretched:" + line_name(font_name, text, ink) + '@' +
                            std::to_string(w) + 'x' + std::to_string(h);
    if (const auto* e = store_.find(key)) return e;
    if (by_hand)
        if (SDL_Texture* tex = stretched_by_hand(from, w, h)) return &store_.put(key, tex, false);
    SDL_Texture* out =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    // Blending is off so that the line's colour and alpha are copied as they are, over whatever
    // the new texture held, and the tint an earlier draw may have left is reset. Blending comes
    // back on afterwards for ordinary draws.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    // This has to run while `out` is still the render target, since pixels are read from the
    // current one.
    SDL_Texture* kept = readable_copy(out, w, h);
    SDL_SetRenderTarget(renderer_, was);
    if (kept) {
        SDL_DestroyTexture(out);
        out = kept;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return &store_.put(key, out, false);
}

std::optional<std::string> text_cache::group_key(const std::vector<draw_cmd>& cmds,
                                                 std::size_t first, std::size_t count) {
    key_writer k("group:");
    for (std::size_t i = first; i < first + count; ++i) {
        const auto* t = std::get_if<text_cmd>(&cmds[i]);
        if (!t) return std::nullopt;
        k.add(*t);
    }
    return k.key();
}

std::optional<text_cache::area> text_cache::group_area(const std::vector<draw_cmd>& cmds,
                                                       std::size_t first, std::size_t count) {
    // The bounds start inside out, so the first corner sets all four, and a group that places no
    // line fails the test after the loop.
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (std::size_t i = first; i < first + count; ++i) {
        // std::get throws on a draw that is not a text, so the range must be one that group_key()
        // accepts.
        const auto& t = std::get<text_cmd>(cmds[i]);
        // With y growing downwards, the minus sign makes positive angles turn anticlockwise: at 90
        // degrees, a corner 10 to the right of the anchor lands 10 above it.
        const double a = -t.angle * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
        for (const auto& l : layout(t))
            for (double px : {l.left, l.left + l.w})
                for (double py : {l.top, l.top + l.h}) {
                    const double dx = px - t.x, dy = py - t.y;
                    const double x = t.x + dx * ca - dy * sa, y = t.y + dx * sa + dy * ca;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                    y1 = std::max(y1, y);
                }
    }
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    area at;
    // At density 1, x from 10.2 to 20.5 gives left 9 and w 21 - 9 + 1 = 13: pixels 9 to 21, one
    // spare on each side.
    at.left = std::floor(x0 * density_) - 1, at.top = std::floor(y0 * density_) - 1;
    at.w = static_cast<int>(std::ceil(x1 * density_) - at.left) + 1;
    at.h = static_cast<int>(std::ceil(y1 * density_) - at.top) + 1;
    return at;
}

const texture_store::entry& text_cache::keep_composed(const std::string& key, SDL_Texture* tex,
                                                      const area& at) {
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // drawn pixel for pixel
        ++composed_;
    }
    // A null texture gets an entry too, so composed() finds the group and it need not be tried
    // again; only real textures are counted.
    auto& e = store_.put(key, tex, false);
    // A quarter pixel in, so that no rounding on the way to the output's pixels (renderers
    // cut positions to whole pixels) moves the texture by one.
    e.x = (at.left + 0.25) / density_, e.y = (at.top + 0.25) / density_;
    // With left 9 at density 2, x is 9.25 / 2 = 4.625, which scales back to 9.25 and is cut to
    // pixel 9.
    return e;
}

}  // namespace pikuro::sdl

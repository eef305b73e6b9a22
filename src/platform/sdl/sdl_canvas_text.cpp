// The canvas's texts: fonts at the output's density, each line rasterised once, and groups
// of texts composed once into a picture of their own.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/sdl_canvas.hpp"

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
    name += '\0';
    name += text;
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

TTF_Font* sdl_canvas::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const auto* info = assets_.font(name))
        if (SDL_RWops* rw = open_asset(info->file))
            f = TTF_OpenFontRW(rw, 1, static_cast<int>(std::lround(info->pixel_size * density_)));
    if (!f) missing(name);
    fonts_[name] = f;
    return f;
}

void sdl_canvas::warm_a_font() {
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

const texture_store::entry* sdl_canvas::line(const std::string& font_name, const std::string& text,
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
        if (plain && plain->pixels)
            if (SDL_Surface* s = SDL_DuplicateSurface(plain->pixels)) {
                apply_tint(s, ink);
                tex = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            }
    } else if (!text.empty()) {
        // Kept in memory too, for the line's other colours.
        white_pixels = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (white_pixels) {
            tex = SDL_CreateTextureFromSurface(renderer_, white_pixels);
            ++rasterised_;
        }
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (!tex && white_pixels) SDL_FreeSurface(white_pixels), white_pixels = nullptr;
    auto& e = store_.put(key, tex, false, white_pixels);
    // An empty line still takes the font's line height.
    e.h = std::max(e.h, TTF_FontLineSkip(f));
    return &e;
}

std::vector<sdl_canvas::placed_line> sdl_canvas::layout(const text_cmd& t) {
    std::vector<const texture_store::entry*> lines;
    double block = 0;
    const auto texts = split_lines(t.text);
    for (const auto& l : texts) {
        lines.push_back(line(t.font, l));
        if (lines.back()) block += lines.back()->h / density_ * t.yscale;
    }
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
        const corners slice{lerp(c[0], c[3], t0), lerp(c[1], c[2], t0), lerp(c[1], c[2], t1),
                            lerp(c[0], c[3], t1)};
        if (l->texture) placed.push_back({*text, l->texture, left, y, w, h, slice});
        y += h;
        ++text;
    }
    return placed;
}

void sdl_canvas::render_text(const text_cmd& t) {
    const double alpha = std::clamp(t.alpha, 0.0, 1.0);
    for (auto l : layout(t)) {
        const auto& c = l.colours;
        const bool one_colour = is_flat(c);
        if (one_colour && t.angle == 0 && t.xscale == 1 && t.yscale == 1) {
            // Drawn as a copy: the line's own size in pixels, a quarter pixel over so that
            // the renderer's cut to whole pixels keeps it (a copy pixel for pixel, not a
            // stretch by one).
            l.w = (std::lround(l.w * density_) + 0.25) / density_;
            l.h = (std::lround(l.h * density_) + 0.25) / density_;
        }
        SDL_Texture* ink = nullptr;
        if (one_colour && c[0] != white)
            if (const auto* inked = line(t.font, l.text, c[0]); inked && inked->texture)
                ink = inked->texture;
        if (one_colour && t.angle == 0 && t.xscale > 0 && t.yscale > 0 &&
            (t.xscale != 1 || t.yscale != 1)) {
            const std::string key = "stretched:" + line_name(t.font, l.text, c[0]);
            if (render_stretched(key, ink ? ink : l.texture, l, t, alpha)) continue;
        }
        if (ink) {
            quad(ink, SDL_FRect{0, 0, 1, 1}, l.left, l.top, l.w, l.h, t.x, t.y, t.angle,
                 flat(white), alpha);
            continue;
        }
        quad(l.texture, SDL_FRect{0, 0, 1, 1}, l.left, l.top, l.w, l.h, t.x, t.y, t.angle,
             l.colours, alpha);
    }
}

bool sdl_canvas::render_stretched(const std::string& key, SDL_Texture* tex, const placed_line& l,
                                  const text_cmd& t, double alpha) {
    if (!software_) return false;
    // The output pixels the renderer would stretch the line to: its corners' span, scaled,
    // cut to whole pixels toward zero.
    const auto at = corners_at(l.left, l.top, l.w, l.h, t.x, t.y, 0);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = static_cast<int>((at[2].x - at[0].x) * sx),
              h = static_cast<int>((at[2].y - at[0].y) * sy);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (w <= 0 || h <= 0 || (w == tw && h == th)) return false;
    const std::string sized = key + '@' + std::to_string(w) + 'x' + std::to_string(h);
    const texture_store::entry* e = store_.find(sized);
    if (!e) {
        SDL_Texture* out =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!out) return false;
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, out);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, was);
        SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
        e = &store_.put(sized, out, false);
    }
    // The copy's own size, a quarter pixel over so that the cut to whole pixels keeps it.
    const double unit = (to_.baking ? to_.scale : 1.0);
    quad(e->texture, SDL_FRect{0, 0, 1, 1}, l.left, l.top, (w + 0.25) / (sx * unit),
         (h + 0.25) / (sy * unit), t.x, t.y, 0, flat(white), alpha);
    return true;
}

void sdl_canvas::render_group(const group& g) {
    key_writer k("group:");
    bool texts_only = true;
    for (std::size_t i = g.first; i < g.first + g.count; ++i) {
        if (const auto* t = std::get_if<text_cmd>(&frame_[i]))
            k.add(*t);
        else
            texts_only = false;
    }
    const texture_store::entry* composed = texts_only ? store_.find(k.key()) : nullptr;
    if (texts_only && !composed) {
        // The group's extent, in output pixels, whole pixels outward.
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (std::size_t i = g.first; i < g.first + g.count; ++i) {
            const auto& t = std::get<text_cmd>(frame_[i]);
            const double a = -t.angle * std::numbers::pi / 180.0, ca = std::cos(a),
                         sa = std::sin(a);
            for (const auto& l : layout(t))
                for (double px : {l.left, l.left + l.w})
                    for (double py : {l.top, l.top + l.h}) {
                        const double dx = px - t.x, dy = py - t.y;
                        const double x = t.x + dx * ca - dy * sa, y = t.y + dx * sa + dy * ca;
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                        y1 = std::max(y1, y);
                    }
        }
        SDL_Texture* tex = nullptr;
        if (x1 > x0 && y1 > y0) {
            const double left = std::floor(x0 * density_) - 1, top = std::floor(y0 * density_) - 1;
            const int w = static_cast<int>(std::ceil(x1 * density_) - left) + 1;
            const int h = static_cast<int>(std::ceil(y1 * density_) - top) + 1;

            tex = bake(
                w, h,
                {static_cast<float>(left), static_cast<float>(top), static_cast<float>(density_)},
                true, [&] {
                    for (std::size_t i = g.first; i < g.first + g.count; ++i) render(frame_[i]);
                });
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // drawn pixel for pixel
                ++composed_;
            }
            auto& e = store_.put(k.key(), tex, false);
            // A quarter pixel in, so that no rounding on the way to the output's pixels
            // (renderers cut positions to whole pixels) moves the texture by one.
            e.x = (left + 0.25) / density_, e.y = (top + 0.25) / density_;
            composed = &e;
        }
    }
    if (!composed || !composed->texture) {
        // Nothing to compose, or no texture to compose into: the draws one by one.
        for (std::size_t i = g.first; i < g.first + g.count; ++i) render(frame_[i]);
        return;
    }
    const SDL_FRect dst{static_cast<float>(composed->x), static_cast<float>(composed->y),
                        static_cast<float>((composed->w + 0.25) / density_),
                        static_cast<float>((composed->h + 0.25) / density_)};
    SDL_RenderCopyF(renderer_, composed->texture, nullptr, &dst);
}

}  // namespace pikuro::sdl

#pragma once
// The text cache: fonts at the output's density, each line rasterised once, and the
// textures made of lines (recoloured, stretched) and of groups of texts (composed once).
//
// What is where:
//   font(), warm_a_font()     fonts by name; glyphs rasterised ahead on idle frames
//   line()                    a line rasterised once in white, or that line recoloured
//   placed_line, layout()     a text's lines laid out in virtual coordinates
//   stretched()               a line of one colour stretched once to a size in pixels
//   group_key(), group_area(), composed(), keep_composed()   a group composed once
//   set_density()             fonts and warm-up start again at a new density
//
// It makes the textures; the canvas draws them (sdl_canvas_draws.cpp), and composes a group
// by drawing into a texture of its own. Its textures live in the picture cache's store,
// within the same budget. Tested by tests/sdl/text_cache_test.cpp.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/linear_stretch.hpp"
#include "platform/sdl/texture_store.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

class text_cache {
public:
    text_cache(SDL_Renderer* renderer, const manifest& assets, texture_store& store,
               double density);
    ~text_cache();
    text_cache(const text_cache&) = delete;
    text_cache& operator=(const text_cache&) = delete;

    // The output's density changed: fonts open again at the new one (the caller drops the
    // textures made at the old one).
    void set_density(double density);

    TTF_Font* font(const std::string& name);
    // On a frame that presents nothing: a few more of the glyphs the game writes with are
    // rasterised ahead, in the first font that lacks some.
    void warm_a_font();
    // A line rasterised once, in white (kept in memory too), and in `ink` the white line
    // recoloured: a line of one colour drawn in its own ink needs no tint, which the
    // software renderer blends far more quickly.
    const texture_store::entry* line(const std::string& font_name, const std::string& text,
                                     colour ink = white);

    struct placed_line {
        std::string text;
        SDL_Texture* texture;
        double left, top, w, h;
        corners colours;
    };
    // The text's lines, laid out in virtual coordinates, each with its slice of the gradient.
    std::vector<placed_line> layout(const text_cmd& t);

    // The line `text` of `font_name` in `ink`, whose texture is `from`, stretched once into a
    // texture of w x h pixels (as the renderer stretches it); null if none can be made.
    // `by_hand`: where the canvas draws pixels itself, stretched here into the very pixels
    // the renderer gives (linear_stretch.hpp), not through a texture the renderer draws into
    // and that is then read back.
    const texture_store::entry* stretched(const std::string& font_name, const std::string& text,
                                          colour ink, SDL_Texture* from, int w, int h,
                                          bool by_hand = false);

    // The key of a group of draws [first, first + count): every field of every draw; none
    // unless all are texts (only texts are composed).
    static std::optional<std::string> group_key(const std::vector<draw_cmd>& cmds,
                                                std::size_t first, std::size_t count);
    // Where a group of texts lies, in whole output pixels outward with a pixel's margin;
    // none if it covers nothing.
    struct area {
        double left = 0, top = 0;
        int w = 0, h = 0;
    };
    std::optional<area> group_area(const std::vector<draw_cmd>& cmds, std::size_t first,
                                   std::size_t count);
    // The group composed under `key`, if it is kept.
    const texture_store::entry* composed(const std::string& key) { return store_.find(key); }
    // Keeps a group composed into `tex` (which may be null: drawn one by one) at `at`.
    const texture_store::entry& keep_composed(const std::string& key, SDL_Texture* tex,
                                              const area& at);

    // How many lines and groups have been rasterised or composed so far.
    int rasterised() const { return rasterised_; }
    int composed_count() const { return composed_; }

private:
    void close_fonts();
    // A texture of `s`: readable on the software renderer (readable_texture.hpp).
    SDL_Texture* made_from(const SDL_Surface* s);
    // What was drawn into `target` (w x h, the render target now) as a readable texture, on
    // the software renderer; else null, and `target` is kept as it is.
    SDL_Texture* readable_copy(SDL_Texture* target, int w, int h);
    // `from` (a readable texture) stretched to w x h by linear_stretch, as a readable texture;
    // null where it cannot be.
    SDL_Texture* stretched_by_hand(SDL_Texture* from, int w, int h);

    SDL_Renderer* renderer_;
    const manifest& assets_;
    texture_store& store_;
    double density_;
    std::map<std::string, TTF_Font*> fonts_;
    std::map<std::string, std::size_t> warmed_;  // per font, how many glyphs are rasterised ahead
    std::set<std::string> reported_;
    int rasterised_ = 0, composed_ = 0;
    linear_stretch stretch_;
};

}  // namespace pikuro::sdl

#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/picture_loader.hpp"
#include "platform/sdl/texture_store.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// Draws straight to the window's renderer in virtual coordinates (the renderer's logical
// size is the virtual screen). A frame whose draw list equals the last one presented is not
// drawn again, and nothing beneath the last opaque cover of the whole screen is drawn.
//
// Textures are made once and kept, within a budget of bytes (texture_store):
// - pictures are decoded at the size they are drawn at, on first use (or ahead, on a thread
//   of their own, while a cover hides them); opaque ones are drawn without blending;
// - a screen's background is decoded at the output's size;
// - each distinct text line is rasterised once, white, at the output's density; a line of
//   one colour is drawn from the white line recoloured once, others tinted;
// - a group of draws (an outlined text and its outline copies) is composed once into a
//   texture at the output's density and drawn as one picture while it stays the same.
// Output pixels per virtual pixel of the renderer's output (at least 1): the density texts
// are rasterised at.
double output_density(SDL_Renderer* renderer);
// A colour and an alpha (each 0 to 1) in the renderer's bytes.
SDL_Color to_sdl(colour c, double alpha);
// Multiplies each pixel's colour of an ARGB8888 surface by `tint`, as the renderer's colour
// modulation would (white times a colour is that colour).
void apply_tint(SDL_Surface* s, colour tint);

class sdl_canvas : public canvas {
public:
    static constexpr std::size_t default_budget = 16u << 20;

    // `density`: output pixels per virtual pixel (texts are rasterised at it).
    sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double density,
               std::size_t budget_bytes = default_budget);
    ~sdl_canvas() override;

    void begin_frame() override;
    void draw(const draw_cmd& cmd) override;
    void begin_group() override;
    void end_group() override;
    void end_frame() override;

    // Drawn over every frame after the game (the desktop stand-ins of phone services).
    std::function<void(canvas&)> overlay;
    // Makes the next frame draw whole even if it looks the same (after the window was exposed).
    void invalidate() { last_.clear(), last_groups_.clear(), kept_ = false; }
    // Draws and presents the last frame presented again, whole: what drawing only the
    // places that changed must have left in the output.
    void redraw_whole();
    // The output's density changed (a resized window, another screen): texts are
    // rasterised and composed again at the new one, backgrounds scaled again.
    void set_density(double density);
    double density() const { return density_; }
    // True when the last end_frame() presented a new picture.
    bool presented() const { return presented_; }
    // How many text lines and groups have been rasterised or composed so far.
    int rasterised_lines() const { return rasterised_; }
    int composed_groups() const { return composed_; }
    // How many pictures were decoded on the drawing thread (rather than on the loader's).
    int pictures_decoded_while_drawing() const { return decoded_here_; }
    // Pictures asked of the loader and not decoded yet.
    std::size_t pictures_pending() { return loader_.pending(); }
    // The textures held and their bytes (never more than the budget, unless one frame's
    // own textures need more).
    std::size_t resident_textures() const { return store_.count(); }
    std::size_t resident_bytes() const { return store_.bytes(); }

private:
    // A run of the frame's draws that make one picture: [first, first + count).
    struct group {
        std::size_t first = 0, count = 0;
        bool operator==(const group&) const = default;
    };
    // One draw of the frame, or one group: [first, first + count).
    struct item {
        std::size_t first = 0, count = 1;
    };
    struct placed_line {
        std::string text;
        SDL_Texture* texture;
        double left, top, w, h;
        corners colours;
    };
    // Where drawing goes: the screen in virtual coordinates (the renderer scales them), or
    // a texture being baked, whose top left lies at output pixel (x, y) and which holds
    // `scale` pixels per virtual pixel. Positions reach a baked texture as the renderer
    // would have put them on the screen, less the whole pixels of (x, y), so that each draw
    // covers the very pixels it would have covered there.
    struct frame_of_reference {
        float x = 0, y = 0, scale = 1;
        bool baking = false;
    };

    // Draws the frame's list; `covered`: its first draw covers the whole screen opaquely.
    void render_frame(bool covered);
    // The virtual screen leaves part of the output around it (a window of other proportions).
    bool has_borders() const;
    void render_item(const item& it);
    // The software renderer keeps the last picture in the output: when only a small part
    // of it changes, draws that part again and returns true (sdl_canvas_damage.cpp).
    bool can_draw_changes();
    // `keys`: the frame's items'; `extents`: where they lie, as it finds them.
    bool draw_changes(bool covered, const std::vector<std::string>& keys,
                      std::vector<SDL_Rect>& extents);
    // What each item of the frame draws, as a key (equal keys draw equal pixels); `keys`
    // are the frame's.
    std::vector<std::string> item_keys(const std::vector<item>& items) const;
    // True when a draw cut to a place would not draw the pixels it draws there whole.
    bool cut_apart(const draw_cmd& cmd) const;
    static std::vector<item> items_of(const std::vector<draw_cmd>& cmds,
                                      const std::vector<group>& groups);
    // Where an item draws, in whole virtual pixels with a pixel's margin.
    SDL_Rect extent(const std::vector<draw_cmd>& cmds, const item& it);
    void render(const draw_cmd& cmd);
    void render_background(const background_cmd& b);
    void render_sprite(const sprite_cmd& s);
    void render_text(const text_cmd& t);
    void render_group(const group& g);
    // Draws an unturned line of one colour stretched to `l`'s size as the software renderer
    // would, from a copy stretched once (kept under `key`) and then copied pixel for pixel:
    // the renderer itself stretches into a copy of its own before it blends, every time.
    // False where the line is not stretched, or on other renderers.
    bool render_stretched(const std::string& key, SDL_Texture* tex, const placed_line& l,
                          const text_cmd& t, double alpha);
    void render_rect(const rect_cmd& r);
    // A translucent fill blended straight into the window's pixels; false where it cannot be.
    bool blend_in_place(const SDL_FRect& area, SDL_Color col);
    void render_round_rect(const round_rect_cmd& r);
    // Index of the first draw from which the picture is drawn: the last draw that covers
    // the whole screen opaquely (0 if none); `covered` tells whether one does.
    std::size_t first_visible(bool& covered);
    // The text's lines, laid out in virtual coordinates.
    std::vector<placed_line> layout(const text_cmd& t);
    // Output pixels a sprite covers (the whole strip of its frames).
    struct sprite_size {
        int w = 0, h = 0;
        bool operator==(const sprite_size&) const = default;
    };
    sprite_size size_of(const sprite_cmd& s) const;
    sprite_size screen_size() const;
    // True when `name` was drawn in the last frame, but not at `size`, or its size changed
    // so within the last 30 frames drawn: its size is animated.
    bool would_change_size(const std::string& name, sprite_size size) const;
    // Counts a draw of `name` at `size` in this frame (a change when would_change_size says so).
    void count_size(const std::string& name, sprite_size size);
    // Counts the sizes the frame draws its pictures at, before any is drawn, so that every
    // draw of a picture in the frame agrees on whether its size is animated.
    void note_sizes();
    // True when the picture's size changed within the last 30 frames drawn, this one included.
    bool animating(const std::string& name) const;
    // A picture as the canvas keeps it (sdl_canvas_pictures.cpp): decoded at w x h output
    // pixels (0 x 0: its file's size), multiplied by `tint`, and, when it `fades`, kept in
    // memory too, its texture holding it at the alpha it is drawn at.
    struct picture_spec {
        std::string name;
        int w = 0, h = 0;
        colour tint = white;
        bool fades = false;
        std::string key() const;
    };
    static bool is_picture_key(const std::string& key);
    picture_spec sprite_spec(const sprite_cmd& s, bool animating) const;
    picture_spec background_spec(const std::string& name) const;
    // The picture a background or a sprite draw needs (none for other draws).
    std::optional<picture_spec> spec_of(const draw_cmd& cmd) const;
    const texture_store::entry* picture(const picture_spec& spec);
    const texture_store::entry* background(const std::string& name);
    // The decoded picture: from the loader if it was asked for, else decoded here.
    std::optional<decoded_picture> decode(const picture_spec& spec);
    // An opaque picture's texture in the output's format, where that makes copies of it
    // plain copies of rows (null elsewhere).
    SDL_Texture* opaque_texture(const SDL_Surface* s);
    // Tints a decoded picture as `spec` says, makes its texture and keeps it in the store.
    const texture_store::entry* keep(const picture_spec& spec, decoded_picture& d);
    // Rewrites a fading picture's texture at `alpha`, unless it holds it at that already.
    void set_fade(const texture_store::entry& e, double alpha);
    // Starts decoding a picture on the loader's thread (one the frame hides, or one of
    // several it shows that are not decoded yet).
    void decode_ahead(const picture_spec& spec);
    // The pictures decoded ahead so far, into the store.
    void adopt_decoded();
    // Asks the loader for the frame's pictures not decoded yet, when there are several.
    void decode_missing_together();
    TTF_Font* font(const std::string& name);
    // On a frame that presents nothing: a few more of the glyphs the game writes with are
    // rasterised ahead, in the first font that lacks some (sdl_canvas_text.cpp).
    void warm_a_font();
    // A line rasterised once, in white (kept in memory too), and in `ink` the white line
    // recoloured: a line of one colour drawn in its own ink needs no tint, which the
    // software renderer blends far more quickly.
    const texture_store::entry* line(const std::string& font_name, const std::string& text,
                                     colour ink = white);
    // Draws `paint` into a new texture of w x h pixels, transparent at first, placed as
    // `at` says; returns it as a plain texture with straight (not premultiplied) alpha.
    // `blended`: `paint` blends onto the texture (rather than copying into it).
    SDL_Texture* bake(int w, int h, const frame_of_reference& at, bool blended,
                      const std::function<void()>& paint);
    // Where quad() puts the corners of a quad rotated about (cx, cy): top left, top right,
    // bottom right, bottom left, as the renderer takes them.
    std::array<SDL_FPoint, 4> corners_at(double left, double top, double w, double h, double cx,
                                         double cy, double angle) const;
    // A textured (or plain) quad with a colour per corner, rotated about (cx, cy).
    void quad(SDL_Texture* tex, const SDL_FRect& src_uv, double left, double top, double w,
              double h, double cx, double cy, double angle, const corners& colours, double alpha);
    void missing(const std::string& what);

    SDL_Renderer* renderer_;
    const manifest& assets_;
    double density_;
    std::vector<draw_cmd> frame_, last_;
    std::vector<group> groups_, last_groups_;
    std::vector<std::string> last_keys_;  // of the last frame's items, on the software renderer
    std::vector<SDL_Rect> last_extents_;  // where they lay, when that frame measured them
    bool grouping_ = false;
    texture_store store_;
    picture_loader loader_;
    // Per picture, the sizes it was drawn at in the frame it was last drawn in, and in the
    // frame before that one (when that was the frame just before).
    struct drawn_sizes {
        std::uint64_t frame = 0;
        std::uint64_t changed = 0;  // the last frame it was drawn at a new size
        std::vector<sprite_size> now, before;
    };
    std::unordered_map<std::string, drawn_sizes> drawn_;
    std::unordered_map<std::string, picture_spec> asked_;  // of the loader, by key
    std::uint64_t frame_count_ = 0;                        // frames drawn
    frame_of_reference to_;
    std::map<std::string, TTF_Font*> fonts_;
    std::map<std::string, std::size_t> warmed_;  // per font, how many glyphs are rasterised ahead
    std::set<std::string> reported_;
    bool presented_ = false;
    bool software_ = false;  // the renderer draws into memory that keeps the last picture
    Uint32 output_format_ = SDL_PIXELFORMAT_UNKNOWN;  // of the window it draws into
    bool kept_ = false;                               // the output holds the last frame presented
    int kept_w_ = 0, kept_h_ = 0;
    int rasterised_ = 0, composed_ = 0, decoded_here_ = 0;
};

}  // namespace pikuro::sdl

#pragma once
// The SDL canvas: draws the game's frames with SDL's renderer, in virtual coordinates (the
// renderer's logical size is the virtual screen).
//
// What is where:
//   sdl_canvas.hpp / .cpp     the frame: begin/draw/end, covers, borders, the partial redraw,
//                             dispatch of each draw
//   sdl_canvas_draws.cpp      each kind of draw: pictures, texts, groups, fills, lines; quad()
//                             and bake() beneath them
//   sdl_canvas_turned.cpp     a turned quad drawn by the canvas itself on the software renderer
//   sdl_canvas_fades.cpp      the picture kept beneath a fade of the whole screen
//   sdl_canvas_still.cpp      the picture kept beneath the draws that move
//   frame_difference.hpp      where a frame differs from the last: keys, extents, places
//   picture_cache.hpp         every texture kept (the store), pictures decoded and faded
//   animated_sizes.hpp        which pictures are drawn at a size that keeps changing
//   text_cache.hpp            fonts, lines, stretched lines, composed groups
//   ahead_groups.hpp          the groups drawn ahead, composed one a frame before shown
//
// A frame whose draw list equals the last one presented is not drawn again, nothing beneath
// the last opaque cover of the whole screen is drawn, and on the software renderer (which
// keeps the last picture) only the places that changed are drawn again.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/ahead_groups.hpp"
#include "platform/sdl/animated_sizes.hpp"
#include "platform/sdl/frame_difference.hpp"
#include "platform/sdl/linear_stretch.hpp"
#include "platform/sdl/locked_surface.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/presenter.hpp"
#include "platform/sdl/sdl_colour.hpp"
#include "platform/sdl/text_cache.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// The least density the canvas draws at: a window smaller than a quarter of the virtual
// screen is drawn at it and scaled by the renderer.
inline constexpr double least_density = 0.25;

// Output pixels per virtual pixel of the renderer's output (at least least_density): the
// density pictures are decoded and texts rasterised at. A window smaller than the virtual
// screen (a 1366 x 768 laptop's 417 x 752) draws at its own density too, so that copies
// there are pixel for pixel and a frame draws again only its changed places.
double output_density(SDL_Renderer* renderer);

class sdl_canvas : public canvas {
public:
    static constexpr std::size_t default_budget = 16u << 20;

    // `density`: output pixels per virtual pixel (texts are rasterised at it);
    // `budget_bytes`: the textures' budget at density 1, grown with the pixels of the
    // output at a higher one (the same pictures take that many more bytes there);
    // `shows`: how the renderer's pictures reach the display (a plain presenter when null;
    // it outlives the canvas).
    sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double density,
               std::size_t budget_bytes = default_budget, presenter* shows = nullptr);
    ~sdl_canvas() override;

    void begin_frame() override;
    void draw(const draw_cmd& cmd) override;
    void begin_group() override;
    void end_group() override;
    void end_frame() override;
    // Decodes the background on the loader's thread, unless it is kept already, and keeps
    // it among the textures that stay (with those of the frame) while it is one of the
    // last few asked for: those that can follow the current screen.
    void prepare_background(const std::string& name) override;
    // The groups drawn ahead are composed at the end of the frames that follow, one a frame
    // (still frames, and those drawn in their places: not a screen's change or a fade),
    // unless they are kept already; the pictures drawn ahead are decoded on the
    // loader's thread. Both stay kept while they are among the last three runs drawn ahead
    // (a run drawn again takes the place of its earlier copy), however long the overlay
    // stays unopened.
    void begin_ahead() override;
    void end_ahead() override;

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
    int rasterised_lines() const { return text_.rasterised(); }
    int composed_groups() const { return text_.composed_count(); }
    // How many pictures were decoded on the drawing thread (rather than on the loader's).
    int pictures_decoded_while_drawing() const { return pictures_.decoded_while_drawing(); }
    // Pictures asked of the loader and not decoded yet.
    std::size_t pictures_pending() { return pictures_.pending(); }
    // The textures held and their bytes (never more than the budget, unless one frame's
    // own textures need more).
    std::size_t resident_textures() const { return pictures_.store().count(); }
    std::size_t resident_bytes() const { return pictures_.store().bytes(); }

private:
    using group = draw_group;
    using item = draw_item;
    using placed_line = text_cache::placed_line;
    // Where drawing goes: the screen in virtual coordinates (the renderer scales them), or
    // a texture being baked, whose top left lies at output pixel (x, y) and which holds
    // `scale` pixels per virtual pixel. Positions reach a baked texture as the renderer
    // would have put them on the screen, less the whole pixels of (x, y), so that each draw
    // covers the very pixels it would have covered there.
    struct frame_of_reference {
        float x = 0, y = 0, scale = 1;
        bool baking = false;
        // While baking on the software renderer: the texture's pixels, w x h, kept in memory,
        // where the canvas's own copies draw until a draw needs the renderer (by_renderer()).
        std::uint32_t* pixels = nullptr;
        int w = 0, h = 0;
        SDL_Texture* target = nullptr;
    };

    // --- The frame (sdl_canvas.cpp) ---
    // Index of the first draw from which the picture is drawn: the last draw that covers
    // the whole screen opaquely (0 if none); `covered` tells whether one does.
    std::size_t first_visible(bool& covered);
    // The background `b` as it looks over the clear, opaque (picture_cache::on_black), where
    // it is translucent and copied pixel for pixel into pixels the canvas can read; made
    // here when `make`, else only if kept.
    const texture_store::entry* on_black(const background_cmd& b, bool make);
    // Counts the sizes the frame draws its pictures at, before any is drawn, so that every
    // draw of a picture in the frame agrees on whether its size is animated.
    void note_sizes();
    // The picture a background or a sprite draw needs (none for other draws).
    std::optional<picture_spec> spec_of(const draw_cmd& cmd) const;
    // Draws the frame's list; `covered`: its first draw covers the whole screen opaquely.
    // The picture beneath the item `keep_beneath` (if any) is kept (keep_scene()).
    void render_frame(bool covered, std::optional<std::size_t> keep_beneath = std::nullopt);

    // --- Fades over a still screen (sdl_canvas_fades.cpp) ---
    // The frame's last fill of the whole screen, where it is translucent and blended into
    // pixels the canvas can read (whole_output()): its item, its draw, its colour.
    struct fade_fill {
        std::size_t item = 0, cmd = 0;
        SDL_Color col{};
    };
    std::optional<fade_fill> fade_over_all();
    // Keeps the output's pixels as they are now, as the picture beneath a fade.
    void keep_scene();
    // Where item `it` is a translucent fill of the whole output: the output's pixels kept
    // beneath it and the fill blended, in one pass; false, nothing drawn, elsewhere.
    bool keep_beneath_fill(const item& it);
    // Room in the kept picture for all of `out`'s pixels.
    void room_for_scene(const SDL_Surface* out);
    // What the frame draws over its fade (`fade`'s later items), drawn.
    void draw_over_fade(const fade_fill& fade);
    // Takes the output's pixels `px` into the kept picture.
    void take_into_scene(const SDL_Surface* out, const SDL_Rect& px);
    void drop_scene();
    // After each frame presented: the kept picture's memory goes after a while unused.
    void note_scene_kept();
    // After a frame drawn whole: the picture kept beneath `fade` (keep_scene()) is the one
    // beneath its draws (`keys`, one an item), or none was kept and none is.
    void kept_beneath(const fade_fill& fade, const std::vector<std::string>& keys);
    // The fade blended over the kept picture into the output, then what lies over it drawn,
    // where the frame's draws beneath it (their `keys`) are those the picture was kept
    // under; false, with nothing drawn, elsewhere.
    bool fade_from_scene(const fade_fill& fade, const std::vector<std::string>& keys);
    // The same at a fade's first frame, from the output's own pixels, where the last frame
    // drew exactly what lies beneath the fade now.
    bool fade_over_last(const fade_fill& fade, const std::vector<std::string>& keys);
    // The same where the last frame was such a fade and some draws beneath changed since:
    // their places drawn again into the picture first (`covered`, `keys` and `extents` as
    // draw_changes() takes them); false where the whole frame must be drawn.
    bool fade_over_changes(const fade_fill& fade, bool covered, std::vector<std::string>& keys,
                           std::vector<SDL_Rect>& extents);
    // --- The still draws beneath the moving ones (sdl_canvas_still.cpp) ---
    // How many of the frame's items (their `keys`) the kept picture holds, drawn beneath
    // the rest: 0 where none is kept or it is not of this frame's first items.
    std::size_t still_beneath(const std::vector<std::string>& keys) const;
    // How many items to keep a picture of beneath the rest while drawing this frame whole,
    // where the same first items have stayed for long enough.
    std::optional<std::size_t> still_to_keep(const std::vector<std::string>& keys);
    // After a frame drawn whole that kept the picture beneath its first `beneath` items.
    void kept_still(std::size_t beneath, const std::vector<std::string>& keys);
    // After each frame presented: whether its still picture was used (or made), whether it
    // was drawn in places, and how many of its first items stayed as the last frame's.
    void note_still(const std::vector<std::string>& keys, bool used, bool in_places);
    // The kept picture's pixels where the renderer's clip for place `r` lets draws change.
    void restore_place(const SDL_Rect& r);
    // The virtual screen leaves part of the output around it (a window of other proportions).
    bool has_borders() const;
    // The software renderer keeps the last picture in the output: when only a small part
    // of it changes, draws that part again and returns true.
    bool can_draw_changes();
    // `keys`: the frame's items'; `extents`: where they lie, as it finds them. The places
    // drawn are left in places_drawn_. The first `beneath` items are not drawn: the kept
    // picture holds them (still_beneath()).
    bool draw_changes(bool covered, const std::vector<std::string>& keys,
                      std::vector<SDL_Rect>& extents, std::size_t beneath = 0);
    // Where an item draws, in whole virtual pixels with a margin.
    SDL_Rect extent(const std::vector<draw_cmd>& cmds, const item& it);
    void render_item(const item& it);
    void render(const draw_cmd& cmd);

    // --- Each kind of draw (sdl_canvas_draws.cpp) ---
    // The picture a background draws (the frame's first, over the clear, as on_black() has
    // it), keeping count of the backgrounds drawn.
    const texture_store::entry* background_picture(const background_cmd& b);
    void render_background(const background_cmd& b);
    void render_sprite(const sprite_cmd& s);
    void render_text(const text_cmd& t);
    void render_group(const group& g);
    // Composes the group `g` of `cmds` into a texture kept under `key`; null if it covers
    // nothing.
    const texture_store::entry* compose(const std::vector<draw_cmd>& cmds, const group& g,
                                        const std::string& key);
    // Composes the first group drawn ahead that is not kept yet, if any.
    void compose_ahead();
    // Draws an unturned line of one colour stretched to `l`'s size as the software renderer
    // would, from a copy stretched once and then copied pixel for pixel: the renderer itself
    // stretches into a copy of its own before it blends, every time. False where the line is
    // not stretched, or on other renderers.
    bool render_stretched(SDL_Texture* tex, const placed_line& l, const text_cmd& t, double alpha);
    void render_rect(const rect_cmd& r);
    // The window's pixels where the canvas may blend into them whole (the software renderer,
    // no target, cut or borders); else null.
    SDL_Surface* whole_output();
    // The virtual pixels a fill covers, and the output pixels the renderer fills for them.
    static SDL_FRect area_of(const rect_cmd& r);
    // The fill reaches over the whole virtual screen.
    static bool covers_screen(const rect_cmd& r);
    // The item is one draw of its own, not a group.
    bool lone(const item& it) const;
    SDL_Rect fill_pixels(const SDL_FRect& area) const;
    // A translucent fill blended straight into the window's pixels; false where it cannot be.
    bool blend_in_place(const SDL_FRect& area, SDL_Color col);
    // The opaque background `under` and the translucent fill of the whole screen `over` it,
    // drawn in one pass through the window's pixels (blend_fill_over); false, with nothing
    // drawn, where that cannot be.
    bool render_faded_background(const item& under, const item& over);
    void render_round_rect(const round_rect_cmd& r);
    // The box's triangles, in `col`, as the draw blend mode blends them.
    void fill_round_rect(const round_rect_cmd& r, SDL_Color col);
    // Fills the box whose outline is `v` (its centre, then `per_corner` points of each
    // corner) in parts that each test few pixels; false where the parts would not tile it.
    bool fill_round_rect_in_parts(const std::vector<SDL_Vertex>& v, int per_corner);
    // A box on the software renderer, copied from a texture filled once; false
    // where it cannot be.
    bool render_kept_round_rect(const round_rect_cmd& r);
    void render_line(const line_cmd& l);
    // The quad `v` (its corners in the order quad() gives them) of `tex` drawn by the canvas
    // itself as the software renderer would draw its two triangles (turned_copy.hpp);
    // false where the renderer must draw it (sdl_canvas_turned.cpp). `visible` as quad()'s.
    bool draw_turned(SDL_Texture* tex, const SDL_Vertex (&v)[4],
                     const std::optional<SDL_Rect>& visible = std::nullopt);
    // The 32-bit pixels the canvas's own draws go into (ARGB8888 or RGB888): the window's
    // surface, or a texture being baked whose pixels are kept in memory; the renderer's
    // viewport, scale and clip there, in output pixels. `lock()` makes the rows writable
    // (once what is queued is drawn) for as long as this lives.
    struct own_output {
        SDL_Surface* window = nullptr;  // null: the texture being baked
        std::uint32_t* rows = nullptr;  // the window's once locked
        int w = 0, h = 0, pitch = 0;    // pitch in pixels
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_Rect view{}, clip{};
        float sx = 1, sy = 1;
        std::optional<locked_surface> writable;
        bool lock() {
            if (!window) return true;
            if (!writable.emplace(window)) return false;
            rows = static_cast<std::uint32_t*>(window->pixels);
            return true;
        }
    };
    // Where the canvas's own draws go now; false where only the renderer can draw (not the
    // software renderer, a target of SDL's own, or a window of another format).
    bool own_output_now(own_output& out) const;
    // The quad `v` of `tex`, upright and untinted, which the software renderer would take
    // for a rectangle and copy, blended or stretched by the canvas itself into the same
    // pixels (blend_copy.hpp); false where the renderer must draw it (sdl_canvas_upright.cpp).
    bool draw_upright(SDL_Texture* tex, const SDL_Vertex (&v)[4]);
    // The pixels `from` of `tex` copied to `dst` (virtual pixels) as SDL_RenderCopyF copies
    // them, by the canvas where it can (as draw_upright()); false elsewhere, nothing drawn.
    bool copy_upright(SDL_Texture* tex, SDL_Rect from, const SDL_FRect& dst);
    // All of `tex` copied to `dst`, by the canvas where it can, else by SDL.
    void copy_whole(SDL_Texture* tex, const SDL_FRect& dst);
    // The output pixels a draw may change, in the renderer's viewport `view` (output pixels)
    // at its scale: the canvas's clip as SDL scales and cuts it, or the whole viewport.
    SDL_Rect output_clip(const SDL_Rect& view, float sx, float sy) const {
        return clip_ ? place_pixels(*clip_, view, sx, sy) : view;
    }
    // The output pixels SDL lets draws change within the place `r` (virtual pixels) as its
    // clip: `r` scaled and cut to whole pixels toward zero, within the viewport `view`.
    static SDL_Rect place_pixels(const SDL_Rect& r, const SDL_Rect& view, float sx, float sy);
    // Draws `paint` into a new texture of w x h pixels, transparent at first, placed as
    // `at` says; returns it as a plain texture with straight (not premultiplied) alpha.
    // `blended`: `paint` blends onto the texture (rather than copying into it).
    SDL_Texture* bake(int w, int h, const frame_of_reference& at, bool blended,
                      const std::function<void()>& paint);
    // Before the renderer draws into a texture being baked: what the canvas has drawn of it
    // in memory goes into the texture, where the renderer then draws the rest.
    void by_renderer();
    // Where quad() puts the corners of a quad rotated about (cx, cy): top left, top right,
    // bottom right, bottom left, as the renderer takes them.
    std::array<SDL_FPoint, 4> corners_at(double left, double top, double w, double h, double cx,
                                         double cy, double angle) const;
    // A textured (or plain) quad with a colour per corner, rotated about (cx, cy). `visible`:
    // the bounds of the texture's pixels that are not fully transparent, where known.
    void quad(SDL_Texture* tex, const SDL_FRect& src_uv, double left, double top, double w,
              double h, double cx, double cy, double angle, const corners& colours, double alpha,
              const std::optional<SDL_Rect>& visible = std::nullopt);

    // The textures' budget at the density: `budget_` times its square.
    std::size_t budget_at(double density) const;

    SDL_Renderer* renderer_;
    presenter* shows_;
    const manifest& assets_;
    double density_;
    std::size_t budget_;
    std::deque<std::string> prepared_;   // the keys of the last backgrounds prepared
    std::set<std::string> backgrounds_;  // the keys of every background drawn or prepared
    std::string shown_background_;       // the key of the last background drawn
    std::string on_black_;          // the frame's first draw, a translucent background drawn opaque
    std::string first_background_;  // the last frame's first draw, where it is a background
    const bool software_;           // the renderer draws into memory that keeps the last picture
    const Uint32 output_format_;    // of the window it draws into
    picture_cache pictures_;
    text_cache text_;
    // The last few runs drawn ahead, the newest last (the splash's look of the menu; on the
    // menu, the options overlay's entries and the exit screen's title): one run neither
    // stops another's groups from being composed nor lets go of what another keeps.
    struct ahead_run {
        ahead_groups groups;
        std::set<std::string> kept;  // its groups' keys and its pictures'
    };
    std::deque<ahead_run> ahead_;
    bool drawing_ahead() const { return !ahead_.empty() && ahead_.back().groups.drawing(); }
    animated_sizes sizes_;
    std::vector<draw_cmd> frame_, last_;
    std::vector<group> groups_, last_groups_;
    std::vector<std::string> last_keys_;    // of the last frame's items, on the software renderer
    std::vector<SDL_Rect> last_extents_;    // where they lay, when that frame measured them
    std::vector<SDL_Rect> places_drawn_;    // by the last draw_changes()
    std::optional<SDL_Rect> clip_;          // the renderer's clip, as the canvas set it
    std::vector<std::uint32_t> stretched_;  // where SDL stretches a picture for draw_upright()
    linear_stretch stretch_;                // ...or the canvas, as SDL would
    // The output's pixels beneath a fade, or beneath the draws that move; its memory is
    // kept for the next such picture until none has been kept for a while.
    std::unique_ptr<std::uint32_t[]> scene_;
    std::size_t scene_room_ = 0;  // pixels it has room for
    int scene_idle_ = 0;          // frames presented since a picture was last in it
    int scene_w_ = 0, scene_h_ = 0;
    std::vector<std::string> scene_keys_;  // the keys of the draws beneath it
    std::size_t scene_fill_at_ = 0;        // the last frame's fill over it, as a draw
    enum class scene_use { none, fade, still } scene_use_ = scene_use::none;
    int scene_age_ = 0;         // frames a still picture has served
    std::size_t still_at_ = 0;  // how many first items stayed the same...
    int still_run_ = 0;         // ...for how many frames
    int still_wait_ = 6;        // frames of that before a picture is kept
    bool grouping_ = false;
    frame_of_reference to_;
    bool presented_ = false;
    bool kept_ = false;  // the output holds the last frame presented
    int kept_w_ = 0, kept_h_ = 0;
};

}  // namespace pikuro::sdl

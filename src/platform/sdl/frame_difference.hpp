#pragma once
// The frame difference: where a frame differs from the last one presented, as places of the
// screen to draw again. On the software renderer the last picture stays in the output, so a
// frame that differs in a few places is drawn again only there.
//
// What is where:
//   draw_group, draw_item, items_of()   a frame's draws as items: one draw, or one group
//   key_of(), item_keys()               what an item draws, as a key (equal keys, equal pixels)
//   line_place, extent_of()             where an item draws: whole virtual pixels, a margin
//   cut_apart()                         a draw that a cut would draw otherwise than whole
//   frame_side, places_to_draw()        the last frame and this one in, the places out
//
// Pure: no renderer and no textures; what a text's lines are and whether a picture is drawn
// scaled come in from the caller (tests/sdl/frame_difference_test.cpp runs tables of frames).
#include <SDL_rect.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/canvas.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// A run of the frame's draws that make one picture: [first, first + count).
struct draw_group {
    std::size_t first = 0, count = 0;
    bool operator==(const draw_group&) const = default;
};
// One draw of the frame, or one group: [first, first + count).
struct draw_item {
    std::size_t first = 0, count = 1;
};
std::vector<draw_item> items_of(const std::vector<draw_cmd>& cmds,
                                const std::vector<draw_group>& groups);

// Every field of a draw, byte for byte.
std::string key_of(const draw_cmd& cmd);
// Each item's key; `animating` tells whether a picture's size is animated: it is then drawn
// scaled from its file's size, a settled one from a copy at its size (the same draw, other
// pixels).
std::vector<std::string> item_keys(const std::vector<draw_cmd>& cmds,
                                   const std::vector<draw_item>& items,
                                   const std::function<bool(const std::string&)>& animating);

// One line of a text as it lies before it is turned about the text's point.
struct line_place {
    double left = 0, top = 0, w = 0, h = 0;
};
// Where an item draws, in whole virtual pixels with a margin, within the virtual screen
// (empty when it draws nothing); `lines` lays a text out.
SDL_Rect extent_of(const std::vector<draw_cmd>& cmds, const draw_item& it, const manifest& assets,
                   const std::function<std::vector<line_place>(const text_cmd&)>& lines);

// True when a draw cut to a place would not draw the pixels it draws there whole;
// `scaled`: a sprite is drawn stretched from its file (not copied at its size).
bool cut_apart(const draw_cmd& cmd, const std::function<bool(const sprite_cmd&)>& scaled);

// One frame's items as the difference sees them.
struct frame_side {
    const std::vector<std::string>& keys;  // one per item
    // Where each item lies, as the frame measured them (empty: not measured).
    const std::vector<SDL_Rect>& extents;
    // Measures item i where `extents` does not say.
    std::function<SDL_Rect(std::size_t)> measure;
};
// Beyond this share of the screen, the whole frame is drawn.
constexpr double most_of_the_screen = 0.6;
// The places to draw `now` again over `before`: where the items that changed lie, now and
// before, the items drawn in another order, grown to take in all of each item that must be
// drawn `whole` (one per item of `now`) and merged where they overlap. Nullopt when they
// cover most of the screen: the frame is drawn whole. `extents` gets where each item of
// `now` lies (an item found again lies where it lay).
std::optional<std::vector<SDL_Rect>> places_to_draw(const frame_side& before, const frame_side& now,
                                                    const std::vector<bool>& whole,
                                                    std::vector<SDL_Rect>& extents);

}  // namespace pikuro::sdl

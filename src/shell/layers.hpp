#pragma once

// The drawing layers of the game's elements, by depth: a lower depth is drawn over a higher
// one, and elements of one layer in the order they were created. The screen's background
// picture lies beneath them all.
namespace pikuro::layer {

inline constexpr int under_play = 5;         // beneath the play: the right answer's glow
inline constexpr int play = 0;               // what stands on a screen: buttons, tiles, notes
inline constexpr int effects = -10;          // the falling hearts, over the play
inline constexpr int overlay = -15;          // the options entries and the grid's notice
inline constexpr int dialog = -20;           // a dialog's plate over the frozen screen
inline constexpr int dialog_controls = -21;  // the dialog's buttons and keys, over its plate
inline constexpr int fade = -100;            // the transition, over everything

}  // namespace pikuro::layer

#pragma once
#include "runtime/painter.hpp"

namespace pikuro {

// The keyboard's focus in the game's look: a thick light-yellow frame with a black edge on
// both sides, a little outside the focused element's hit area, so that it reads on the
// blue backgrounds, on the pictures' white frames and on the dialogs' black plates alike.
void draw_focus_ring(painter& p, double x1, double y1, double x2, double y2);

}  // namespace pikuro

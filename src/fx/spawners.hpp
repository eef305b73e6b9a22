#pragma once
#include "runtime/element.hpp"

namespace pikuro {

// The spawner chains, run by countdown timers of the screens' controllers. Each `*_timer`
// handles the controller's timer n when it belongs to the chain and says whether it did.

// Result screen, after a right answer: two chains of hearts for 120 frames (timers 5, 6, 10).
void start_result_hearts(element& controller);
bool result_hearts_timer(element& controller, int n);

// Level-complete screen: two hearts at once, then one chain for as long as it is shown (5, 6).
void start_final_hearts(element& controller);
bool final_hearts_timer(element& controller, int n);

// Main menu: notes rising from four points (timers 5 to 8).
void arm_menu_notes(element& controller);
bool menu_notes_timer(element& controller, int n);
// Cancels the menu's note timers and removes every note (the exit screen opens).
void stop_menu_notes(element& controller);

}  // namespace pikuro

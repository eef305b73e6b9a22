/*
 * Sets and cancels an element's timers and hands its removal to its world.
 */
#include "runtime/element.hpp"

#include "runtime/world.hpp"

namespace pikuro {

void element::set_timer(int n, double frames) {
    if (n < 0 || n >= timer_count) return;
    // Zero or less cancels, stored as -1.
    timers_[static_cast<std::size_t>(n)] = frames > 0 ? frames : -1;
    timer_set_[static_cast<std::size_t>(n)] = world_ ? world_->frame_ : 0;
}

void element::remove() { world_->remove(*this); }

}  // namespace pikuro

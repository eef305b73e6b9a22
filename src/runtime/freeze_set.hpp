#pragma once
#include <cstdint>
#include <vector>

namespace pikuro {

// The elements that one freeze of the world stopped, by creation number, to be woken together
// (world::freeze_running_except): a dialog opened over another gives back the screen it found.
// Apart from the world, so that a dialog's header can keep one without the world's header.
using freeze_set = std::vector<std::uint64_t>;

}  // namespace pikuro

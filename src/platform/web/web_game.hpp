#pragma once
#include "platform/sdl/app.hpp"

namespace pikuro::web {

// The game the page runs, once it is set up (null before, or when it could not start).
sdl::app* running_game();

}  // namespace pikuro::web

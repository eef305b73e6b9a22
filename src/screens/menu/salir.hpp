#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

// The Exit button of the exit screen; the exit screen is up exactly while one exists.
class no_app : public game_element {};

}  // namespace pikuro

#pragma once
#include <string>

// Edit 1 of the recipe, which in the game goes into shell/game_state.hpp's namespace screens.
namespace pikuro::screens {
inline const std::string example = "example";
}  // namespace pikuro::screens

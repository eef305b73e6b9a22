#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

class main_resultado : public game_element {};

void make_resultado(world& w);

}  // namespace pikuro

#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

class main_pregunta : public game_element {};

void make_pregunta(world& w);

}  // namespace pikuro

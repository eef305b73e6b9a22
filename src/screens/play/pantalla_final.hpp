#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

class main_pantalla_final : public game_element {};

void make_pantalla_final(world& w);

}  // namespace pikuro

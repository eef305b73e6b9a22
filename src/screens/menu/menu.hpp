#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

// The main menu's controller: music, the banner, the title.
class main_menu : public game_element {
public:
    void on_create() override;
    void on_draw(painter& p) override;
};

void make_menu(world& w);

}  // namespace pikuro

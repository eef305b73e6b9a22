#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// The splash: a black cover clears, the lettering fades in, then a fade to the menu.
class main_carga : public game_element {
public:
    double alpha_fade = 1;
    int muestra_texto = 0;
    double texto_fade = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
};

void make_carga(world& w);

}  // namespace pikuro

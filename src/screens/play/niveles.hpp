#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// The question grid's controller: loads and counts the level, builds page 1 (timer 0) or
// page 2 (timer 1) one frame after it is asked for.
class main_niveles : public game_element {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_back() override;
    // Builds page 1 or 2 in the next frame (the page buttons ask for it).
    void show_page(int page);

    // Page 1 holds questions 1 to 22, page 2 questions 23 to 44.
    static constexpr int per_page = 22;
    void build_page(int page);
};

// The page buttons, both at the place after the page's last square.
class siguiente_pagina : public game_element {
public:
    void on_create() override { sprite = "spr_flecha"; }
    int focus_group() const override { return focus_own; }
    void on_press(double, double) override;
};

class anterior_pagina : public game_element {
public:
    void on_create() override {
        sprite = "spr_flecha";
        xscale = -1;  // the arrow mirrored: pointing left
    }
    int focus_group() const override { return focus_own; }
    void on_press(double, double) override;
};

// The notice over a locked square; the first release after 20 frames closes it.
class ventana_bloqueo_pantalla : public game_element {
public:
    bool activo_siguiente = false;

    void on_create() override;
    void on_timer(int n) override;
    void on_release_anywhere(double, double) override;
    void on_draw(painter& p) override;
};

void make_niveles(world& w);

}  // namespace pikuro

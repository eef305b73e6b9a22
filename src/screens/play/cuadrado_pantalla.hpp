#pragma once
#include "runtime/colour.hpp"
#include "shell/game_element.hpp"

namespace pikuro {

// The first and second colour of a level's unlocked squares.
struct level_colours {
    colour c1, c2;
};
level_colours colours_of_level(int nivel);

inline constexpr colour locked_grey = colour::hex(0xC0C0C0);
inline constexpr colour mark_green = colour::hex(0x00EB48);
inline constexpr colour mark_red = colour::hex(0xFF0000);

// One question of the grid. A tap counts only while the finger stays within 10 pixels,
// up or down, of where it touched the square.
class cuadrado_pantalla : public game_element {
public:
    int num_pantalla = 0;
    int activado = 0;          // 1 unlocked
    int acierto = -1;          // -1 no mark, 0 cross, 1 tick
    int pulsa = 0;             // 1 armed for a tap
    double posi_iniy = 0;      // reference y of the last press
    int v_bandera_ultimo = 1;  // frontier pulse: 1 shrinking, 0 growing

    static constexpr double scale = 0.7;
    static constexpr double slide_limit = 10;

    void on_create() override;
    void on_step() override;
    void on_press(double px, double py) override;
    void on_release(double px, double py) override;
    void on_draw(painter& p) override;
    int focus_group() const override { return focus_own; }

private:
    void pulse_step();
    void draw_mark(painter& p);
};

}  // namespace pikuro

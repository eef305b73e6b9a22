#pragma once
#include <array>
#include <string>

#include "content/banks.hpp"
#include "shell/game_element.hpp"

namespace pikuro {

// The question screen's controller: the prompt at the top, four answer tiles, the play
// button, and the question's sound 30 frames after the start. The bank loader fills in
// `pregunta` and `resp1` to `resp4` (question_fields).
class main_pregunta : public game_element, public question_fields {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
    void on_back() override;
    // Keyboard play: keys 1 to 4 press the tiles in reading order.
    bool on_key(game_key k) override;

    // The places of the tiles, each a tile's centre: top left, top right, bottom left,
    // bottom right.
    static constexpr std::array<std::array<double, 2>, 4> places{
        {{150, 360}, {450, 360}, {150, 660}, {450, 660}}};
    // Which listed picture (0 for resp1 ... 3 for resp4) each place shows, by arrangement 1..4.
    static constexpr std::array<std::array<int, 4>, 4> arrangements{
        {{0, 1, 2, 3}, {1, 2, 0, 3}, {3, 0, 1, 2}, {2, 3, 1, 0}}};
};

// An answer tile: its option picture over the frame of the current style.
class casilla : public game_element {
public:
    std::string dato;  // its option picture
    std::string resp;  // the correct picture, looked up at a press

    void on_create() override { xscale = yscale = 1.05; }
    int focus_group() const override { return focus_own; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
};

// Plays or stops the question's sound; works during a fade too.
class btn_play : public game_element {
public:
    void on_create() override { sprite = "spr_btn_redondo"; }
    int focus_group() const override { return focus_own; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    // Keyboard play: Space presses the button.
    bool on_key(game_key k) override;
};

// The frame picture of style 1 to 4.
std::string frame_sprite(int num_casilla);

void make_pregunta(world& w);

}  // namespace pikuro

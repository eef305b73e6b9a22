#pragma once
#include <string>

#include "shell/game_element.hpp"

namespace pikuro {

// The result screen's verdicts.
inline const std::string snd_acierta = "snd_acierta";
inline const std::string snd_pierde = "snd_pierde";

// The result screen's controller: records the answer, then shows the verdict, the correct
// picture, the level's counts and the Next button.
class main_resultado : public game_element {
public:
    std::string resp;  // the correct picture of the question

    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
    void on_screen_left() override;
    void on_back() override;

private:
    // Stores the answer in the level's progress and recounts.
    void record_answer();
    // The falling hearts after a right answer (added with the decorations).
    void start_heart_rain();
};

// The large tile with the correct picture; after a wrong answer, a tick on it and the
// thing's name beneath it.
class casilla_result : public game_element {
public:
    std::string img = "spr_opc1";
    // From the tile's centre: the tick, down and right on the picture; the name, in the gap
    // between the tile and the counts.
    static constexpr double tick_offset = 120, name_offset = 222;
    void on_draw(painter& p) override;
};

// Next: the following question, or after question 44 the level-complete screen.
class bnt_siguiente : public game_element {
public:
    void on_create() override { sprite = "spr_btn_base"; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    // Keyboard play: Enter presses the button.
    void on_key(game_key k) override;
};

void make_resultado(world& w);

}  // namespace pikuro

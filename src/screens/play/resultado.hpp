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

// The large tile with the correct picture, after a right answer and a wrong one alike: the
// strongest mark of the screen on it, a big tick on a dark green badge ringed in white, and
// the thing's name beneath it for a grown-up reading along.
class casilla_result : public game_element {
public:
    std::string img = "spr_opc1";
    // From the tile's centre: the badge, down and right on the picture; the name, in the gap
    // between the tile and the counts.
    static constexpr double tick_offset = 120, name_offset = 222;
    static constexpr double badge_radius = 62;
    void on_draw(painter& p) override;
};

// The right answer's green glow around the result tile, beneath the tile's frame.
class marco_acierto : public game_element {
public:
    void on_draw(painter& p) override;
};

// Next: the following question, or after question 44 the level-complete screen.
class bnt_siguiente : public game_element {
public:
    void on_create() override { sprite = "spr_btn_base"; }
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    int focus_group() const override { return focus_own; }
    // Keyboard play: Enter presses the button.
    bool on_key(game_key k) override;
};

void make_resultado(world& w);

}  // namespace pikuro

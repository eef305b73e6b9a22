#pragma once
#include "shell/game_element.hpp"
#include "shell/recipe/example_name.hpp"  // not in the recipe: the name is in game_state.hpp

namespace pikuro {

// The screen's controller: draws its text, plays its sound, handles the back key.
class main_example : public game_element {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
    void on_back() override;
};

// Creates the elements that stand on the screen from its start, in order.
void make_example(world& w);

}  // namespace pikuro

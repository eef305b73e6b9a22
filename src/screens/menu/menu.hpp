#pragma once
#include "screens/menu/musica.hpp"
#include "shell/game_element.hpp"

namespace pikuro {

// The main menu's controller: alignment, the banner, the music, the title.
class main_menu : public game_element {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(painter& p) override;
    void on_back() override;

private:
    // Starts the music from silence on the first entry of a run; resumes it afterwards.
    void start_or_resume_music();
    // Timers 5 to 8: the rising notes.
    void arm_note_spawners();
    // Whether to ask for a rating on this entry; may freeze the whole screen.
    void rate_check();
};

// The menu's elements: the three level buttons, the options button, the button of the exit
// screen and, last, the controller.
void make_menu(world& w);

// What the menu shows first and takes long to make (its outlined title, its level buttons'
// pictures and labels), drawn ahead by the splash before it.
void draw_menu_ahead(painter& p, bool spanish);

}  // namespace pikuro

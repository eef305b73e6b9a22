#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// The exit screen is a state of the main menu: four promotion tiles and an Exit button over
// the frozen menu. It is up exactly while a `no_app` exists.

// The Exit button: restarts and then ends the game.
class no_app : public game_element {
public:
    void on_create() override;
    void on_press(double, double) override;
    void on_draw(painter& p) override;
    int focus_group() const override { return focus_own; }
};

// A promotion tile of another app of ours, in a frame of its own; it pulses and, once a
// grown-up has passed the check, opens that app's store page.
class link_app : public game_element {
public:
    explicit link_app(int app) : app_(app) {}
    int bandera = 0;       // 0 while the pulse grows, 1 while it shrinks
    int cont_tamanio = 0;  // the pulse counter
    // Half the frame's side: clear of the tile at its largest (220 x 1.081).
    static constexpr double frame_half = 126;
    void on_create() override;
    void on_step() override;
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    int focus_group() const override { return focus_own; }

private:
    int app_;  // 1 to 4
};

// The menu's button that opens and closes the exit screen. Once the menu stands it draws
// ahead the exit screen's title and Exit button (outlined texts, long to compose), so that
// the frame that opens the exit screen finds them ready.
class btn_volver_salir : public game_element {
public:
    void on_create() override { sprite = "spr_btn_salir_menu"; }
    int focus_group() const override { return focus_corner; }
    void on_press(double, double) override;
    void on_draw(painter& p) override;

private:
    int ahead_in_ = -1;  // drawn ahead in: 1 Spanish, 0 English, -1 not yet
};

// The label over the tiles, between the title and the frames.
inline constexpr double promotions_label_y = 268;

// True while a no_app stands, frozen or not.
bool exit_screen_up(const world& w);
// The back key on the menu and btn_volver_salir: open the exit screen, or close it by a
// restart of the menu; nothing while the rate prompt is open.
void toggle_exit_screen(game_world& g);
// The exit screen's title, drawn by the menu in place of the game's title.
void draw_exit_title(game_world& g, painter& p);

}  // namespace pikuro

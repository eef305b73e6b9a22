#pragma once
#include <string>

#include "shell/game_element.hpp"
#include "shell/layers.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {

// Where the options button stands: top right, on the menu and on the play screens.
inline constexpr double options_button_menu_x = 545, options_button_menu_y = 60;
inline constexpr double options_button_play_x = 548, options_button_play_y = 58;

// The options button. On the menu it carries spr_menu1, elsewhere spr_menu2 (chosen by the
// screen it is created on). A press opens the options overlay over the frozen screen.
class btn_menu : public game_element {
public:
    void on_create() override;
    void on_press(double, double) override;
    // On the menu, once it stands (its fade is over), the overlay's entries are drawn ahead,
    // as the overlay will draw them, so that the canvas composes their outlined texts before
    // the frame that opens it; again after the overlay closed, or in another language.
    void on_draw(painter& p) override;
    int focus_group() const override { return focus_corner; }

private:
    int ahead_in_ = -1;  // drawn ahead in: 1 Spanish, 0 English, -1 not since it opened
};

// How an entry of the options looks: its text in both languages, its colours, its face's
// offset (the Reset entry's is 1), and its row: y on the menu and on the other screens.
struct entry_look {
    std::string es, en;
    colour_set colours;
    double face_offset = 0;
    double y_on_menu = 0, y_elsewhere = 0;
};

// An entry of the options overlay: an invisible hit area with a text over it. Its style
// depends on whether it was created on the menu.
class options_entry : public game_element {
public:
    void on_create() override;
    void on_draw(painter& p) override;
    int focus_group() const override { return focus_own; }

protected:
    explicit options_entry(const entry_look& look) : look_(look) {}
    // The text it shows, in the device's language of the moment.
    virtual std::string label() const { return tr(look_.es, look_.en); }
    bool on_menu_ = false;

private:
    const entry_look& look_;
};

// Reset: opens the reset window. Offered off the menu only.
class menu_reset : public options_entry {
public:
    menu_reset();
    void on_create() override;
    void on_press(double, double) override;
};

// The ad-free edition's store page.
class menu_noads : public options_entry {
public:
    menu_noads();
    void on_press(double, double) override;
};

// Rate: this app's store page. It owns the overlay: the overlay is open exactly while it
// exists, armed once `activado` is 1 (timer 0, 5 frames after opening), and its removal
// closes it. Where there is no store to rate the game in, it still keeps the overlay but
// shows nothing and takes no press or focus.
class menu_votar : public options_entry {
public:
    static constexpr int arming_frames = 5;
    int activado = 0;

    menu_votar();
    void on_create() override;
    void on_draw(painter& p) override;
    int focus_group() const override { return offered_ ? focus_own : no_focus; }
    bool offered() const { return offered_; }
    void on_timer(int n) override;
    void on_press(double, double) override;
    // Runs after the press handlers of the entries, so an entry's action comes first.
    void on_press_anywhere(double, double) override;
    void on_back() override;
    void on_remove() override;

private:
    bool offered_ = true;
};

// The maker's developer page on the store.
class menu_masapps : public options_entry {
public:
    menu_masapps();
    void on_press(double, double) override;
};

// Shares a line with a link to this app's store page.
class menu_compartir : public options_entry {
public:
    menu_compartir();
    void on_press(double, double) override;
};

// Music on or off, remembered on the device; no grown-up's check, since it leaves nothing.
class menu_musica : public options_entry {
public:
    menu_musica();
    void on_press(double, double) override;

protected:
    std::string label() const override;
};

// Where Share copies the text instead of opening a share sheet: says so for a while over
// the screen, blocking nothing.
class aviso_copiado : public game_element {
public:
    static constexpr int shown_frames = 75;
    void on_create() override { set_timer(0, shown_frames); }
    void on_timer(int) override { remove(); }
    void on_draw(painter& p) override;
};

// The text that Share passes to the share sheet, in the device's language of the moment.
std::string share_text(const game_world& g);

// True while the options overlay is open (the Rate entry exists). The play screens hold back
// their texts and the answer tiles their presses while it is.
bool options_open(const world& w);

// For the screens' factories: the options button at (x, y).
btn_menu& add_options_button(world& w, double x, double y);

}  // namespace pikuro

#include "screens/menu/menu.hpp"

#include "shell/text_styles.hpp"

namespace pikuro {

void main_menu::on_create() { g().pen().set_align(halign::center, valign::middle); }

void main_menu::on_draw(painter& p) {
    // The game's name on two lines.
    draw_outlined(p, 300, 70, "Piku", 1, 1, blue_set);
    draw_outlined(p, 300, 160, "ro", 1, 1, blue_set);
}

void make_menu(world& w) { w.create<main_menu>(0, 0); }

}  // namespace pikuro

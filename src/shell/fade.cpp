/*
 * Advances the fade by one step per draw and changes screen at full black.
 */
#include "shell/fade.hpp"

#include <algorithm>

#include "ads/gestion_publi.hpp"
#include "shell/game_world.hpp"
#include "shell/layers.hpp"

namespace pikuro {

void fade::on_draw(painter& p) {
    a = std::clamp(a + fade, 0, 10);
    if (a == 10) {
        w().goto_screen(pantalla);
        // Reversing here makes the switch happen once; the next draw gives 9.
        fade = -1;
        if (auto* ads = w().find<gestion_publi>()) ads->notify_screen_change();
    }
    if (a == 0 && fade == -1) remove();
    p.rect(0, 0, virtual_width, virtual_height, black, a / 10.0);
}

bool fade_to(world& w, const std::string& screen) {
    // During a fade, a second request is dropped.
    if (w.exists<fade>()) return false;
    auto& f = w.create<fade>(0, 0, layer::fade);
    f.pantalla = screen;
    return true;
}

}  // namespace pikuro

#include "shell/screen_set.hpp"

#include "screens/menu/menu.hpp"
#include "screens/play/niveles.hpp"
#include "screens/play/pantalla_final.hpp"
#include "screens/play/pregunta.hpp"
#include "screens/play/resultado.hpp"
#include "shell/carga.hpp"
#include "shell/game_world.hpp"

namespace pikuro {

void register_screens(game_world& g) {
    // One row per screen: name, background, the elements standing on it from its start.
    const screen_def table[] = {
        {screens::carga, "spr_fondo_menu", make_carga},
        {screens::menu, "spr_fondo_menu", make_menu},
        {screens::niveles, "spr_fondo_juego", make_niveles},
        {screens::pregunta, "spr_fondo_juego", make_pregunta},
        {screens::resultado, "spr_fondo_juego", make_resultado},
        {screens::pantalla_final, "spr_fondo_juego", make_pantalla_final},
    };
    for (const auto& s : table) g.add_screen(s);
    // The backgrounds that can follow each screen: from the menu, the options and the exit
    // screen's and a level's; from a level's screens, the options' and the menu's. The
    // splash shares the menu's background, and draws the menu's title and buttons ahead.
    g.add_following_look(screens::carga, [&g](painter& p) { draw_menu_ahead(p, g.spanish()); });
    g.add_following_backgrounds(screens::menu, {"spr_fondo_menu_2", "spr_fondo_juego"});
    for (const auto& play :
         {screens::niveles, screens::pregunta, screens::resultado, screens::pantalla_final})
        g.add_following_backgrounds(play, {"spr_fondo_menu_2", "spr_fondo_menu"});
}

}  // namespace pikuro

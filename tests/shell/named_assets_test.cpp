#include <gtest/gtest.h>

#include <set>

#include "play/play_driver.hpp"
#include "screens/menu/opciones.hpp"

namespace pikuro::testing {
namespace {

// Every picture, background, font and sound that the game draws or plays along a road through
// all its screens and dialogs, and on each screen of the table entered on its own, checked
// against the asset manifest.
struct asset_recorder : play_game {
    std::set<std::string> sprites, fonts, sounds;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            run();
            for (const auto& c : draws()) {
                if (auto* s = std::get_if<sprite_cmd>(&c)) sprites.insert(s->name);
                if (auto* b = std::get_if<background_cmd>(&c)) sprites.insert(b->name);
                if (auto* t = std::get_if<text_cmd>(&c)) fonts.insert(t->font);
            }
            for (auto* e : world.everything())
                if (!e->sprite.empty()) sprites.insert(e->sprite);
        }
        for (const auto& c : audio.calls())
            if (c.what == "play") sounds.insert(c.sound);
    }
    void reenter_menu() {
        world.restart_screen();
        frames(2);
    }
};

TEST(NamedAssets, EveryScreenFindsWhatItDrawsAndPlays) {
    asset_recorder g;
    g.frames(120);  // splash, menu with notes
    g.tap(options_button_menu_x, options_button_menu_y);
    g.frames(10);  // options overlay on the menu
    g.back();
    g.frames(5);
    g.back();
    g.frames(10);  // exit screen
    g.back();
    g.frames(5);
    for (int i = 0; i < 4; ++i) g.reenter_menu();
    g.frames(5);  // the rate prompt (sixth entry)
    g.tap(445, 580);
    g.frames(5);
    g.choose(1);
    g.frames(40);  // a question
    g.answer(true);
    g.frames(40);  // a right result with hearts
    g.next();
    g.frames(40);
    g.answer(false);
    g.frames(40);  // a wrong result
    g.tap(options_button_play_x, options_button_play_y);
    g.frames(10);
    g.tap(300, 180);  // Reset: the reset window
    g.frames(5);
    g.back();
    g.frames(5);
    g.back();
    g.frames(20);
    g.choose(1);
    g.frames(20);  // the grid
    g.tap(page_x, page_y);
    g.frames(5);
    const auto [sx, sy] = square_at(44);
    g.tap(sx, sy);
    g.frames(25);  // page 2 and the notice
    g.save(1, 44, std::vector<int>(44, 1));
    g.back();
    g.frames(20);
    g.choose(1);
    g.frames(20);
    g.tap(page_x, page_y);
    g.frames(5);
    g.tap(sx, sy);
    g.frames(40);
    g.answer(true);
    g.next();
    g.frames(60);  // the level-complete screen
    EXPECT_EQ(g.world.screen(), screens::pantalla_final);

    // Then every screen of the table, each entered on its own for a few seconds (a new screen
    // is checked without adding it to the road).
    const auto names = g.world.screen_names();
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        g.state().nivel = 1;
        g.state().pantalla = 1;
        g.world.goto_screen(name);
        g.frames(1);
        EXPECT_EQ(g.world.screen(), name);
        g.frames(150);
    }

    const auto& m = assets();
    for (const auto& s : g.sprites) EXPECT_NE(m.sprite(s), nullptr) << s;
    for (const auto& f : g.fonts) EXPECT_NE(m.font(f), nullptr) << f;
    for (const auto& s : g.sounds) EXPECT_NE(m.sound(s), nullptr) << s;
    // The road reached every kind of picture the interface has.
    for (const char* s :
         {"spr_fondo_menu", "spr_fondo_menu_2", "spr_fondo_pizarra", "spr_fondo_juego",
          "spr_letras_portada", "spr_menu1", "spr_menu2", "spr_corazon", "spr_play",
          "spr_btn_siguiente", "spr_casilla2", "spr_cuadrado_nivel", "spr_correcto",
          "spr_incorrecto", "spr_promo1", "spr_btn_dialogo", "spr_flecha", "spr_entrada"})
        EXPECT_TRUE(g.sprites.count(s)) << s;
    for (const char* s :
         {"snd_intro_portada", "snd_musica", "snd_acierta", "snd_pierde", "snd_fin_nivel"})
        EXPECT_TRUE(g.sounds.count(s)) << s;
}

}  // namespace
}  // namespace pikuro::testing

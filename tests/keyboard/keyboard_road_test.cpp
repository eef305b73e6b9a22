#include <gtest/gtest.h>

#include <functional>

#include "play/play_driver.hpp"
#include "screens/menu/adult_check.hpp"
#include "screens/menu/menu.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/reseteo.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "screens/play/niveles.hpp"
#include "screens/play/pantalla_final.hpp"
#include "screens/play/resultado.hpp"

namespace pikuro::testing {
namespace {

// The headless game played with keys only: the focus keys, Enter, Space, digits, Escape.
struct keys_game : play_game {
    void key(game_key k) {
        world.key(k);
        run(1);
    }
    void escape() {
        world.back();
        run(1);
    }
    template <class T>
    T* focused() {
        return dynamic_cast<T*>(world.focused());
    }
    // Tab until the focus stands on an element that `wanted` accepts; false when the road
    // comes round without one.
    bool tab_to(const std::function<bool(element*)>& wanted) {
        if (!world.focus_shown()) key(game_key::forward);
        for (std::size_t n = 0; n <= world.focus_road().size(); ++n) {
            if (wanted(world.focused())) return true;
            key(game_key::forward);
        }
        return false;
    }
    template <class T>
    bool tab_to() {
        return tab_to([](element* e) { return dynamic_cast<T*>(e) != nullptr; });
    }
    // Types a number on the grown-up's keypad, digit by digit, from the keyboard.
    void type(int number) {
        constexpr game_key digit_keys[] = {
            game_key::digit_0,  game_key::choose_1, game_key::choose_2, game_key::choose_3,
            game_key::choose_4, game_key::digit_5,  game_key::digit_6,  game_key::digit_7,
            game_key::digit_8,  game_key::digit_9};
        for (const char c : std::to_string(number)) key(digit_keys[c - '0']);
    }
};

// From the splash through a whole level, the grid, the options with their music switch and
// the grown-up's check, to the exit screen and out, without a single tap.
TEST(KeyboardRoad, AWholeSessionWithKeysOnly) {
    keys_game g;
    g.to_menu();
    EXPECT_EQ(g.world.focused(), nullptr);  // hidden until a key asks for it
    g.key(game_key::forward);
    ASSERT_NE(g.focused<nivel_facil>(), nullptr);
    g.key(game_key::next);
    g.settle(screens::pregunta);

    for (int q = 1; q <= questions_per_level; ++q) {
        SCOPED_TRACE(q);
        ASSERT_EQ(g.state().pantalla, q);
        const auto right = g.correct_picture();
        // Every other question answered wrong, to see both results.
        ASSERT_TRUE(g.tab_to([&](element* e) {
            auto* t = dynamic_cast<casilla*>(e);
            return t && (t->dato == right) == (q % 2 == 1);
        }));
        g.key(q % 3 == 0 ? game_key::sound : game_key::next);  // Space presses as Enter does
        g.settle(screens::resultado);
        EXPECT_EQ(g.state().acerto, q % 2);
        ASSERT_NE(g.focused<bnt_siguiente>(), nullptr);
        g.key(game_key::next);
        g.settle(q < questions_per_level ? screens::pregunta : screens::pantalla_final);
    }
    EXPECT_EQ(g.state().ganadas, 22);
    ASSERT_NE(g.focused<bnt_fin_nivel>(), nullptr);
    g.key(game_key::next);
    g.settle(screens::menu);

    // The finished level opens on its grid; the focus goes square by square.
    ASSERT_NE(g.focused<nivel_facil>(), nullptr);
    g.key(game_key::next);
    g.settle(screens::niveles);
    ASSERT_TRUE(g.tab_to([](element* e) {
        auto* s = dynamic_cast<cuadrado_pantalla*>(e);
        return s && s->num_pantalla == 7;
    }));
    g.key(game_key::next);
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().pantalla, 7);
    g.escape();
    g.settle(screens::menu);

    // The options: the music switched off, behind no check, and the overlay closes.
    ASSERT_TRUE(g.tab_to<btn_menu>());
    g.key(game_key::next);
    ASSERT_TRUE(options_open(g.world));
    g.run(menu_votar::arming_frames);
    ASSERT_TRUE(g.tab_to<menu_musica>());
    g.key(game_key::next);
    EXPECT_FALSE(options_open(g.world));
    EXPECT_FALSE(music_on(g.files));
    EXPECT_FALSE(g.audio.is_playing(snd_musica));

    // Share, behind the grown-up's check: its number typed on the keyboard.
    ASSERT_TRUE(g.tab_to<btn_menu>());
    g.key(game_key::next);
    g.run(menu_votar::arming_frames);
    ASSERT_TRUE(g.tab_to<menu_compartir>());
    g.key(game_key::next);
    auto* check = g.world.find<adult_check>();
    ASSERT_NE(check, nullptr);
    EXPECT_NE(g.focused<adult_check_key>(), nullptr);  // the focus moved into the check
    g.type(check->asked());
    EXPECT_FALSE(g.world.exists<adult_check>());
    EXPECT_EQ(g.device.shared.size(), 1u);
    EXPECT_FALSE(options_open(g.world));

    // Escape opens the exit screen, whose Exit button ends the game.
    g.escape();
    ASSERT_TRUE(exit_screen_up(g.world));
    ASSERT_NE(g.focused<link_app>(), nullptr);
    ASSERT_TRUE(g.tab_to<no_app>());
    g.key(game_key::next);
    EXPECT_TRUE(g.world.ended());
}

TEST(KeyboardRoad, TheFocusShowsOnAskingAndHidesAtAPointerPress) {
    keys_game g;
    g.to_menu();
    // Space and Enter mean nothing of their own on the menu: they show the focus, no more.
    g.key(game_key::sound);
    ASSERT_NE(g.focused<nivel_facil>(), nullptr);
    g.run(20);
    EXPECT_EQ(g.world.screen(), screens::menu);
    // The road: the levels top to bottom, then the corner buttons; round in both directions.
    g.key(game_key::forward);
    EXPECT_NE(g.focused<nivel_medio>(), nullptr);
    g.key(game_key::backward);
    g.key(game_key::backward);
    EXPECT_NE(g.focused<btn_volver_salir>(), nullptr);
    g.key(game_key::forward);
    EXPECT_NE(g.focused<nivel_facil>(), nullptr);
    // The ring is drawn around the focused button.
    const auto* b = g.focused<nivel_facil>();
    const auto rings = std::count_if(g.draws().begin(), g.draws().end(), [&](const draw_cmd& d) {
        const auto* r = std::get_if<round_rect_cmd>(&d);
        return r && r->x1 < b->x - 100 && r->y2 > b->y && r->c == colour::hex(0xFFE066);
    });
    EXPECT_GT(rings, 0);
    g.press(10, 10);
    g.release(10, 10);
    g.run(1);
    EXPECT_EQ(g.world.focused(), nullptr);
    EXPECT_EQ(g.world.screen(), screens::menu);
}

// Up and Down go a row at a time, to the element nearest across; Left and Right one by one.
TEST(KeyboardRoad, TheArrowsWalkTheGridByRowsAndColumns) {
    keys_game g;
    g.save(1, 10, list_with_right({1, 2}));
    g.to_menu();
    g.choose(1);
    g.settle(screens::niveles);
    g.key(game_key::forward);  // shows the focus on square 1
    const auto at = [&] {
        auto* s = g.focused<cuadrado_pantalla>();
        return s ? s->num_pantalla : 0;
    };
    ASSERT_EQ(at(), 1);
    struct step {
        game_key k;
        int square;
    };
    const step road[] = {{game_key::down, 5}, {game_key::forward, 6},  {game_key::down, 10},
                         {game_key::up, 6},   {game_key::backward, 5}, {game_key::up, 1},
                         {game_key::down, 5}};
    for (const auto& s : road) {
        g.key(s.k);
        EXPECT_EQ(at(), s.square);
    }
    // Down from the last row reaches the page button beside it, which Enter presses.
    for (int n = 0; n < 4; ++n) g.key(game_key::down);
    EXPECT_EQ(at(), 21);
    g.key(game_key::forward);
    g.key(game_key::forward);
    ASSERT_NE(g.focused<siguiente_pagina>(), nullptr);
    g.key(game_key::next);
    g.run(2);
    EXPECT_NE(g.square(23), nullptr);
}

TEST(KeyboardRoad, DigitsReachNothingUnderTheOptionsOverlayNorOnTheMenu) {
    keys_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    g.tap(options_button_play_x, options_button_play_y);
    g.run(2);
    ASSERT_TRUE(options_open(g.world));
    g.key(game_key::choose_1);
    g.run(30);
    EXPECT_EQ(g.world.screen(), screens::pregunta);

    keys_game m;
    m.to_menu();
    for (auto k : {game_key::choose_1, game_key::choose_4, game_key::digit_9}) m.key(k);
    m.run(20);
    EXPECT_EQ(m.world.screen(), screens::menu);
    EXPECT_EQ(m.world.focused(), nullptr);
}

// Each dialog takes the focus while it stands, and gives the screen back to it.
TEST(KeyboardRoad, TheDialogsAndTheKeypadTakeTheFocus) {
    // The grown-up's keypad pressed key by key with the focus, one switch's way.
    keys_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    ASSERT_TRUE(g.tab_to<btn_menu>());
    g.key(game_key::next);
    ASSERT_TRUE(g.tab_to<menu_reset>());
    g.key(game_key::next);
    auto* check = g.world.find<adult_check>();
    ASSERT_NE(check, nullptr);
    for (const char c : std::to_string(check->asked())) {
        ASSERT_TRUE(g.tab_to([&](element* e) {
            auto* k = dynamic_cast<adult_check_key*>(e);
            return k && k->digit() == c - '0';
        }));
        g.key(game_key::next);
    }
    ASSERT_TRUE(g.world.exists<ventana_reseteo>());
    // The reset window: No, by the keys, gives the question back.
    ASSERT_TRUE(g.tab_to<btn_no_reset>());
    g.key(game_key::next);
    EXPECT_FALSE(g.world.exists<ventana_reseteo>());
    EXPECT_NE(g.focused<casilla>(), nullptr);

    // The rate prompt: its No pressed by the keys.
    keys_game r;
    r.to_menu();
    for (int entry = 2; entry <= 6; ++entry) {
        r.world.restart_screen();
        r.run(2);
    }
    ASSERT_TRUE(r.world.exists<ventana_votame>());
    ASSERT_TRUE(r.tab_to<boton_novota5>());
    r.key(game_key::next);
    EXPECT_FALSE(r.world.exists<ventana_votame>());

    // A locked square's notice, opened by Enter; once closeable, the next Enter on an
    // unlocked square closes it and opens that question.
    keys_game n;
    n.save(1, 3, list_with_right({1}));
    n.to_menu();
    n.choose(1);
    n.settle(screens::niveles);
    const auto square = [](int num) {
        return [num](element* e) {
            auto* s = dynamic_cast<cuadrado_pantalla*>(e);
            return s && s->num_pantalla == num;
        };
    };
    ASSERT_TRUE(n.tab_to(square(5)));
    n.key(game_key::next);
    ASSERT_TRUE(n.world.exists<ventana_bloqueo_pantalla>());
    n.run(20);
    ASSERT_TRUE(n.tab_to(square(3)));
    n.key(game_key::next);
    EXPECT_FALSE(n.world.exists<ventana_bloqueo_pantalla>());
    n.settle(screens::pregunta);
    EXPECT_EQ(n.state().pantalla, 3);
}

// One-switch access: the focus steps by itself, and the one key presses.
TEST(KeyboardRoad, AScanningFocusStepsByItself) {
    keys_game g;
    g.world.set_focus_scan(15);
    g.to_menu();
    ASSERT_TRUE(g.world.focus_shown());
    const element* first = g.world.focused();
    g.run(15);
    EXPECT_NE(g.world.focused(), first);
    // A pointer press does not hide a scanning focus.
    g.tap(10, 10);
    g.run(1);
    EXPECT_TRUE(g.world.focus_shown());
    while (!g.focused<nivel_medio>()) g.run(1);
    g.key(game_key::next);
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().nivel, 2);
}

}  // namespace
}  // namespace pikuro::testing

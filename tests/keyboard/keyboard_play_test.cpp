#include <gtest/gtest.h>

#include "play/play_driver.hpp"
#include "screens/play/resultado.hpp"

namespace pikuro::testing {
namespace {

// A fresh level's first question, settled.
struct keyboard_game : play_game {
    keyboard_game() {
        to_menu();
        choose(1);
        settle(screens::pregunta);
    }
    void key(game_key k) {
        world.key(k);
        run(1);
    }
};

TEST(KeyboardPlay, KeysOneToFourChooseTheTilesInReadingOrder) {
    const game_key keys[] = {game_key::choose_1, game_key::choose_2, game_key::choose_3,
                             game_key::choose_4};
    int right = 0;
    for (std::size_t n = 0; n < 4; ++n) {
        keyboard_game g;
        // The tile standing at place n: top left, top right, bottom left, bottom right.
        const casilla* at = nullptr;
        for (auto* t : g.tiles())
            if (t->x == main_pregunta::places[n][0] && t->y == main_pregunta::places[n][1]) at = t;
        ASSERT_NE(at, nullptr);
        const bool is_right = at->dato == g.correct_picture();
        g.key(keys[n]);
        g.settle(screens::resultado);
        EXPECT_EQ(g.state().acerto, is_right ? 1 : 0) << "key " << n + 1;
        right += g.state().acerto;
    }
    EXPECT_EQ(right, 1);  // one tile of four answers the question
}

TEST(KeyboardPlay, SpacePlaysAndStopsTheSoundAndEnterGoesOn) {
    keyboard_game g;
    const std::string sound = g.state().sonido;
    ASSERT_FALSE(sound.empty());
    EXPECT_FALSE(g.audio.is_playing(sound));  // it starts by itself in frame 30 only
    g.key(game_key::sound);
    EXPECT_TRUE(g.audio.is_playing(sound));
    g.key(game_key::sound);
    EXPECT_FALSE(g.audio.is_playing(sound));

    g.key(game_key::next);  // nothing to go on to on a question
    EXPECT_EQ(g.world.screen(), screens::pregunta);
    g.key(game_key::choose_1);
    g.settle(screens::resultado);
    g.key(game_key::next);
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().pantalla, 2);

    // After the last question, Enter leads to the level-complete screen and from it to the menu.
    g.key(game_key::choose_2);
    g.settle(screens::resultado);
    g.state().pantalla = questions_per_level;
    g.key(game_key::next);
    g.settle(screens::pantalla_final);
    g.key(game_key::next);
    g.settle(screens::menu);
}

}  // namespace
}  // namespace pikuro::testing

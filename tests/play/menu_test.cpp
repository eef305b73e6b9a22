/*
 * Plays through the main menu and its three level buttons with a scripted game and compares what
 * its fakes recorded: audio calls, ad calls, draws, files and state. A test usually prepares the
 * language or the saved files first, then goes to the menu, since the menu is built from what it
 * finds there. After a choice, settle carries the game through the fade to the expected screen.
 */
#include "screens/menu/menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/play_driver.hpp"

namespace pikuro::testing {
namespace {

// The audio calls from the last "pause_all" on, as "what sound" strings.
std::vector<std::string> calls_from_last_pause_all(const fake_audio& a) {
    // Searches backwards for the last "pause_all". base() of a reverse iterator points one past
    // the element found, hence the - 1: in {stop_all, pause_all, resume} the search finds index 1,
    // base() is index 2, and the copy starts at index 1. The caller must make sure that a
    // "pause_all" was recorded, or there is nothing to step back to.
    const auto& calls = a.calls();
    auto from = std::find_if(calls.rbegin(), calls.rend(),
                             [](const auto& c) { return c.what == "pause_all"; });
    std::vector<std::string> out;
    for (auto it = from.base() - 1; it != calls.end(); ++it) {
        auto s = it->what + (it->sound.empty() ? "" : " " + it->sound);
        // std::to_string writes six decimals, so a looped play at gain 0 ends in "loop 0.000000".
        // The tests build their expected strings with the same function, so the two agree.
        if (it->what == "play") s += it->loop ? " loop " : " once ", s += std::to_string(it->gain);
        if (it->what == "fade") s += " " + std::to_string(it->gain) + " " + std::to_string(it->ms);
        out.push_back(s);
    }
    return out;
}

int banners(const play_game& g) {
    return static_cast<int>(std::count(g.ads.calls.begin(), g.ads.calls.end(), "show_banner"));
}

TEST(MainMenu, TheFirstEntryFadesTheMusicInFromSilence) {
    play_game g;
    g.to_menu();
    // The order is part of the check: the other sounds are paused and stopped first, then the
    // music starts at gain 0 and rises to 0.8 over 2000 ms.
    EXPECT_EQ(calls_from_last_pause_all(g.audio),
              (std::vector<std::string>{"pause_all", "stop_all",
                                        "play snd_musica loop " + std::to_string(0.0),
                                        "fade snd_musica " + std::to_string(0.8) + " 2000"}));
    EXPECT_FALSE(g.audio.is_playing("snd_intro_portada"));  // cut off
    EXPECT_EQ(banners(g), 1);
    EXPECT_EQ(g.state().sonido, "");
}

TEST(MainMenu, ALaterEntryResumesTheMusicAndLeavesOtherSoundsPaused) {
    play_game g;
    g.to_menu();
    g.choose(1);
    g.settle(screens::pregunta);
    g.run(30);  // the question's sound has started
    // Kept now, because the menu empties sonido on entry and the name is needed for the checks
    // after it.
    const auto question_sound = g.state().sonido;
    ASSERT_TRUE(g.audio.is_playing(question_sound));
    EXPECT_TRUE(g.audio.is_paused("snd_musica"));
    g.back();
    g.settle(screens::menu);
    // No "play" and no "fade" here: the music goes on from where it was paused, which is also why
    // its count of plays stays at 1 below.
    EXPECT_EQ(calls_from_last_pause_all(g.audio),
              (std::vector<std::string>{"pause_all", "resume snd_musica"}));
    EXPECT_EQ(g.audio.plays("snd_musica"), 1);
    EXPECT_FALSE(g.audio.is_paused("snd_musica"));
    EXPECT_TRUE(g.audio.is_paused(question_sound));
    EXPECT_EQ(g.state().sonido, "");
    EXPECT_EQ(banners(g), 2);
}

TEST(MainMenu, DrawsTheGamesNameWholeOnTheFirstTitleLine) {
    play_game g;
    g.to_menu();
    // Looks at the top colour as well as the text, so that copies of the name drawn in other
    // colours, such as an outline, are not counted.
    auto faces = [&](const std::string& s) {
        int n = 0;
        for (const auto& t : g.texts())
            if (t.text == s && t.font == "fnt_titulos" && t.colours[0] == blue_set.top) ++n;
        return n;
    };
    EXPECT_EQ(faces("Pikuro"), 1);
    for (const auto& t : g.texts())  // nothing on the second line
        EXPECT_FALSE(t.font == "fnt_titulos" && t.y > 150 && t.y < 175) << t.text;
}

TEST(MainMenu, TheSplashDrawsItsTitleAndButtonsAheadJustAsTheMenuThenDrawsThem) {
    // So that a canvas decodes the buttons' pictures and composes the outlined texts on the
    // splash's frames, not on the menu's first: every draw ahead stands in the menu's frame.
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        play_game g;
        g.device.language_code = language;
        g.run(1);
        ASSERT_EQ(g.world.screen(), screens::carga);
        // A copy of the splash's draws, taken before the game moves on, to be compared with the
        // menu's frame afterwards.
        const auto ahead = g.canvas.ahead();
        for (const char* picture : {"spr_btn_facil", "spr_btn_medio", "spr_btn_dificil"})
            EXPECT_EQ(count_sprites(ahead, picture), 1u) << picture;
        g.to_menu();
        // not_shown gives the positions of the draws that the menu's frame lacks; an empty list
        // means that each draw made ahead was of use.
        EXPECT_EQ(g.not_shown(ahead), std::vector<std::size_t>{});
    }
}

TEST(MainMenu, AsksTheCanvasToPrepareTheBackgroundsThatCanFollowIt) {
    play_game g;
    g.to_menu();
    const auto& asked = g.canvas.prepared();
    for (const char* next : {"spr_fondo_menu_2", "spr_fondo_juego"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), next), 1) << next;
    g.run(30);  // asked once while the menu stays
    EXPECT_EQ(g.canvas.prepared().size(), asked.size());
}

TEST(LevelButtons, AFreshLevelOpensQuestionOneAndCreatesItsFiles) {
    // A new game for each level, so that files created for one cannot make the next look begun.
    for (int nivel : {1, 2, 3}) {
        SCOPED_TRACE(nivel);
        play_game g;
        g.to_menu();
        g.choose(nivel);
        g.settle(screens::pregunta);
        EXPECT_EQ(g.state().nivel, nivel);
        EXPECT_EQ(g.state().pantalla, 1);
        EXPECT_EQ(g.files.read(files_of_level(nivel).nom_fich), "MQ==");
        // The press writes both files of the level at once: the frontier and a list of 44 zeros,
        // before a question has been answered.
        EXPECT_EQ(g.stored_list(nivel), std::vector<int>(44, 0));
    }
}

TEST(LevelButtons, ABegunOrFinishedLevelOpensItsGrid) {
    // 2 is the lowest frontier of a begun level, 23 the first question of the grid's second page,
    // and 45 lies one past the last question, so the level is finished.
    for (int frontier : {2, 23, 45}) {
        SCOPED_TRACE(frontier);
        play_game g;
        g.save(2, frontier, list_with_right({1}));
        // A value that the level button would not set by itself: if it is still 7 on the grid, the
        // button left pantalla alone. A fresh level, by contrast, sets it to 1.
        g.state().pantalla = 7;
        g.to_menu();
        g.choose(2);
        g.settle(screens::niveles);
        EXPECT_EQ(g.state().max_pantalla, frontier);
        EXPECT_EQ(g.state().pantalla, 7);  // untouched
    }
}

TEST(LevelButtons, APressDuringTheFadeOfAnotherChangesNothing) {
    play_game g;
    g.to_menu();
    g.choose(1);
    // This press and the next come while the first one's fade still runs. If the press on 3
    // counted, nivel would change and, the level being fresh, its files would be created.
    g.choose(3);
    g.choose(1);
    g.settle(screens::pregunta);
    EXPECT_EQ(g.state().nivel, 1);
    EXPECT_FALSE(g.files.exists("zq_hrd.dat"));
    EXPECT_FALSE(g.files.exists("zq_hrd_rcrd.dat"));
}

TEST(LevelButtons, LabelsInBothLanguagesWithTheirOwnColours) {
    struct row {
        const char* lang;
        const char* labels[3];
    };
    // The French row expects the English labels: a language other than the two on offer falls back
    // to English.
    const row rows[] = {{"es", {"Fácil", "Medio", "Difícil"}},
                        {"en", {"Easy", "Medium", "Hard"}},
                        {"fr", {"Easy", "Medium", "Hard"}}};
    const colour outline[3] = {colour::hex(0x208028), colour::hex(0x014987), colour::hex(0x800080)};
    const colour top[3] = {colour::hex(0x00EB48), colour::hex(0x00FFFF), colour::hex(0xFFA0FF)};
    const colour bottom[3] = {colour::hex(0x208028), colour::hex(0x0000FF), colour::hex(0x800080)};
    for (const auto& r : rows) {
        play_game g;
        g.device.language_code = r.lang;
        g.to_menu();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(r.labels[i]);
            const double y = level_button_y[i];
            int copies = 0, faces = 0;
            for (const auto& t : g.texts()) {
                if (t.text != r.labels[i]) continue;
                EXPECT_EQ(t.xscale, 0.8);
                EXPECT_EQ(t.yscale, 0.7);
                // Levels 1 and 3 use the same colour for the outline and for the bottom of the
                // face, so colour alone would not tell them apart: the outline is flat, the face a
                // vertical gradient. The label counts as whole with 36 outline copies and a single
                // face.
                if (t.colours == flat(outline[i])) ++copies;
                if (t.colours == vertical(top[i], bottom[i]) && t.x == 301 && t.y == y - 3) ++faces;
            }
            EXPECT_EQ(copies, 36);
            EXPECT_EQ(faces, 1);
        }
    }
}

TEST(LevelButtons, LeaveTheTopCornersFreeAndDoNotOverlap) {
    play_game g;
    g.to_menu();
    std::vector<element*> buttons{g.world.find<nivel_facil>(), g.world.find<nivel_medio>(),
                                  g.world.find<nivel_dificil>()};
    for (auto* b : buttons) {
        ASSERT_NE(b, nullptr);
        // Points in both top corners, at three heights each, where a tap must not reach a level
        // button.
        for (double x : {55.0, 545.0})
            for (double y : {20.0, 60.0, 110.0}) EXPECT_FALSE(g.world.hit(*b, x, y));
    }
    // Takes the point halfway between two neighbours and asks the first of the pair; i stops at 1,
    // as the third button has no neighbour after it.
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_FALSE(g.world.hit(*buttons[static_cast<std::size_t>(i)], 300,
                                 (level_button_y[i] + level_button_y[i + 1]) / 2));
}

}  // namespace
}  // namespace pikuro::testing

#include "screens/menu/adult_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/menu_game.hpp"
#include "runtime/rng.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/reseteo.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "shell/fade.hpp"
#include "shell/number_words.hpp"
#include "shell/settings.hpp"

namespace pikuro::testing {
namespace {

// Counts the presses that reach the screen beneath the check, into a count that outlives it
// (a tile restarts the menu).
class press_counter : public game_element {
public:
    explicit press_counter(int& presses) : presses_(presses) {}
    void on_press_anywhere(double, double) override { ++presses_; }

private:
    int& presses_;
};

adult_check* check_of(test_game& g) { return g.world.find<adult_check>(); }

void tap(test_game& g, double x, double y) {
    g.tap(x, y);
    g.run(1);
}

void type(test_game& g, int number) {
    for (const char c : std::to_string(number)) tap(g, key_x(c - '0'), key_y(c - '0'));
}

// Types the number asked, as a grown-up reads it.
void pass(test_game& g) {
    ASSERT_NE(check_of(g), nullptr);
    type(g, check_of(g)->asked());
}

// Another number than the one asked.
int wrong_number(test_game& g) {
    return check_of(g)->asked() == 999 ? 998 : check_of(g)->asked() + 1;
}

void open_exit_screen(menu_game& g) {
    g.back();
    g.run(1);
}

void open_overlay_on_menu(menu_game& g) {
    tap(g, options_button_menu_x, options_button_menu_y);
    g.run(5);  // armed
}

void to_rate_prompt(menu_game& g) {
    for (int entry = 2; entry <= 6; ++entry) g.reenter();
}

void to_question_overlay(menu_game& g) {
    g.run(15);  // the splash's fade has cleared
    g.state().nivel = 1;
    g.state().pantalla = 1;
    ASSERT_TRUE(fade_to(g.world, screens::pregunta));
    g.run_until(screens::pregunta, 15);
    tap(g, options_button_play_x, options_button_play_y);
    g.run(5);
}

// Each action that leaves the game or wipes progress: how to reach it, the press that asks
// for it, and whether it has run.
struct gated_action {
    const char* name;
    std::function<void(menu_game&)> reach;
    double x, y;
    std::function<bool(menu_game&)> ran;
};

bool opened(menu_game& g, const std::string& address) {
    return g.device.opened == std::vector<std::string>{address};
}

const gated_action gated_actions[] = {
    {"No Ads", open_overlay_on_menu, 300, 250,
     [](menu_game& g) { return opened(g, settings::noads_page); }},
    {"Rate", open_overlay_on_menu, 300, 430,
     [](menu_game& g) { return opened(g, settings::app_page); }},
    {"More games", open_overlay_on_menu, 300, 560,
     [](menu_game& g) { return opened(g, settings::developer_page); }},
    {"Share", open_overlay_on_menu, 300, 690,
     [](menu_game& g) { return g.device.shared.size() == 1; }},
    {"Reset", to_question_overlay, 300, 180,
     [](menu_game& g) { return g.world.exists<ventana_reseteo>(); }},
    {"tile 1", open_exit_screen, 170, 420,
     [](menu_game& g) { return opened(g, settings::promoted_pages[0]); }},
    {"tile 2", open_exit_screen, 430, 420,
     [](menu_game& g) { return opened(g, settings::promoted_pages[1]); }},
    {"tile 3", open_exit_screen, 170, 690,
     [](menu_game& g) { return opened(g, settings::promoted_pages[2]); }},
    {"tile 4", open_exit_screen, 430, 690,
     [](menu_game& g) { return opened(g, settings::promoted_pages[3]); }},
    {"rate prompt's Yes", to_rate_prompt, 155, 580,
     [](menu_game& g) { return g.reviews.shown == 1 && g.files.exists(rating_marker); }},
};

TEST(AdultCheck, StandsInFrontOfEveryActionThatLeavesTheGameOrWipesProgress) {
    for (const auto& a : gated_actions) {
        SCOPED_TRACE(a.name);
        menu_game g;
        a.reach(g);
        int beneath = 0;
        g.world.create<press_counter>(0, 0, layer::play, beneath);
        g.run(1);
        tap(g, a.x, a.y);
        ASSERT_NE(check_of(g), nullptr);
        g.run(100);
        EXPECT_FALSE(a.ran(g));
        EXPECT_TRUE(g.device.opened.empty());
        EXPECT_EQ(beneath, 0);  // the screen beneath is frozen
        pass(g);
        EXPECT_EQ(check_of(g), nullptr);
        EXPECT_TRUE(a.ran(g));
        EXPECT_EQ(beneath, 0);  // the passing press goes no further
    }
}

TEST(AdultCheck, TheOptionsOverlayDrawsItAheadJustAsItThenDrawsIt) {
    // So that a canvas decodes its pictures and composes its texts before the frame that
    // opens it: every draw ahead stands in that frame as it was drawn ahead.
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        menu_game g;
        g.device.language_code = language;
        g.run(15);  // the splash's fade has cleared
        // The overlay's entries come first in the run, then the check from its heading on.
        const std::string title = language == "es" ? "Para adultos" : "For grown-ups";
        const auto& run = g.canvas.ahead_with(title);
        const auto heading = std::find_if(run.begin(), run.end(), [&](const draw_cmd& c) {
            const auto* t = std::get_if<text_cmd>(&c);
            return t && t->text == title;
        });
        ASSERT_NE(heading, run.end());
        const std::vector<draw_cmd> check(heading, run.end());
        EXPECT_EQ(count_sprites(check, "spr_cuadrado_nivel"), 10u);
        open_overlay_on_menu(g);
        tap(g, 300, 250);  // No Ads
        ASSERT_NE(check_of(g), nullptr);
        EXPECT_EQ(g.not_shown(check), std::vector<std::size_t>{});
    }
}

TEST(AdultCheck, TurnedOffTheActionsRunAtOnce) {
    for (const auto& a : gated_actions) {
        SCOPED_TRACE(a.name);
        menu_game g;
        g.world.ask_adults = false;
        a.reach(g);
        tap(g, a.x, a.y);
        EXPECT_EQ(check_of(g), nullptr);
        EXPECT_TRUE(a.ran(g));
    }
}

TEST(AdultCheck, TheBackKeyAndCancelCloseItAndGiveBackTheScreenAsItWas) {
    for (const bool by_back_key : {true, false})
        for (const auto& a : gated_actions) {
            SCOPED_TRACE(std::string(a.name) + (by_back_key ? " back key" : " Cancel"));
            menu_game g;
            a.reach(g);
            const auto screen = g.world.screen();
            const bool overlay = options_open(g.world), exit_screen = exit_screen_up(g.world),
                       prompt = g.world.exists<ventana_votame>();
            tap(g, a.x, a.y);
            ASSERT_NE(check_of(g), nullptr);
            type(g, check_of(g)->asked() / 10);  // two digits of three
            if (by_back_key) {
                g.back();
                g.run(1);
            } else {
                tap(g, dialog_right_x, dialog_buttons_y(adult_check::plate));
            }
            EXPECT_EQ(check_of(g), nullptr);
            EXPECT_FALSE(a.ran(g));
            EXPECT_TRUE(g.world.all<adult_check_key>().empty());
            // The back key reached nothing beneath: the overlay, the exit screen or the rate
            // prompt is still up, as it was.
            g.run(2);
            EXPECT_EQ(g.world.screen(), screen);
            EXPECT_EQ(options_open(g.world), overlay);
            EXPECT_EQ(exit_screen_up(g.world), exit_screen);
            EXPECT_EQ(g.world.exists<ventana_votame>(), prompt);
            // And it works as before.
            tap(g, a.x, a.y);
            pass(g);
            EXPECT_TRUE(a.ran(g));
        }
}

TEST(AdultCheck, ABannerThatLoadsUnderItOnTheExitScreenIsHidden) {
    menu_game g;
    open_exit_screen(g);
    tap(g, 170, 420);
    ASSERT_NE(check_of(g), nullptr);
    const int hidden = g.count("hide_banner");
    g.world.post(ad_event(ad_events::banner_loaded));
    g.run(1);
    EXPECT_EQ(g.count("hide_banner"), hidden + 1);
}

TEST(AdultCheck, ClearStartsTheNumberAgain) {
    menu_game g;
    open_exit_screen(g);
    tap(g, 170, 420);
    type(g, wrong_number(g) / 10);
    tap(g, dialog_left_x, dialog_buttons_y(adult_check::plate));
    EXPECT_EQ(check_of(g)->typed(), "");
    EXPECT_EQ(g.world.adult_misses, 0);
    pass(g);
    EXPECT_TRUE(opened(g, settings::promoted_pages[0]));
}

TEST(AdultCheck, AWrongNumberRestsTheKeypadTwiceAsLongEachTime) {
    menu_game g;
    open_exit_screen(g);
    tap(g, 430, 690);
    for (int miss = 1; miss <= 4; ++miss) {
        SCOPED_TRACE(miss);
        type(g, wrong_number(g));
        EXPECT_EQ(g.world.adult_misses, miss);
        ASSERT_TRUE(check_of(g)->resting());
        const int rest = adult_check::first_rest << (miss - 1);
        EXPECT_EQ(g.world.adult_rest_until,
                  g.world.frame_number() + static_cast<std::uint64_t>(rest));
        EXPECT_TRUE(g.shows_text("Try again in " + std::to_string(rest / 30) + " s"));
        type(g, check_of(g)->asked());  // the right number, while the keypad rests
        EXPECT_NE(check_of(g), nullptr);
        EXPECT_EQ(check_of(g)->typed(), "");
        g.run(rest - 3);
        EXPECT_FALSE(check_of(g)->resting());
    }
    // Closing and opening it again does not shorten a rest.
    type(g, wrong_number(g));
    g.back();
    g.run(1);
    tap(g, 430, 690);
    EXPECT_TRUE(check_of(g)->resting());
    g.run(adult_check::first_rest << 4);
    pass(g);
    EXPECT_TRUE(opened(g, settings::promoted_pages[3]));
    EXPECT_EQ(g.world.adult_misses, 0);  // passed: the next mistake rests 2 seconds again
}

TEST(AdultCheck, TheRestGrowsToFiveMinutesAtMost) {
    menu_game g;
    open_exit_screen(g);
    tap(g, 430, 690);
    g.world.adult_misses = 40;
    type(g, wrong_number(g));
    EXPECT_EQ(g.world.adult_rest_until, g.world.frame_number() + std::uint64_t{300} * 30);
}

// Twenty minutes of a child tapping all over the check, now and then on the back key.
TEST(AdultCheck, RandomTapsForALongRunNeverPass) {
    {
        const std::uint64_t seed = 1;
        menu_game g(seed);
        open_exit_screen(g);
        rng taps(seed + 100);
        int opens = 0;
        for (int frame = 0; frame < 20 * 60 * adult_check::frames_per_second;) {
            if (!check_of(g)) {  // Cancel or the back key closed it: the tile asks again
                ASSERT_TRUE(exit_screen_up(g.world));
                tap(g, 430, 420);
                ++opens;
                ++frame;
                continue;
            }
            if (taps.I(1, 50) == 1)
                g.back();
            else
                g.tap(taps.U(0, 600), taps.U(0, 1080));
            const int wait = taps.I(1, 8);  // about seven taps a second
            g.run(wait);
            frame += wait;
        }
        EXPECT_TRUE(g.device.opened.empty());
        EXPECT_GT(opens, 10);
        // The taps did type numbers, each at one chance in a thousand, but the growing rests
        // let through only a handful of them.
        EXPECT_GT(g.world.adult_misses, 5);
        EXPECT_LT(g.world.adult_misses, 15);
    }
}

TEST(AdultCheck, AsksTheNumberInWordsInTheDevicesLanguage) {
    for (const std::string lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        menu_game g;
        g.device.language_code = lang;
        open_exit_screen(g);
        tap(g, 170, 690);
        const auto* c = check_of(g);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->asked(), 100);
        EXPECT_LE(c->asked(), 999);
        EXPECT_TRUE(g.shows_text(number_in_words(c->asked(), lang == "es", "\n")));
        EXPECT_TRUE(g.shows_text(lang == "es" ? "Para adultos" : "For grown-ups"));
        EXPECT_TRUE(g.shows_text(lang == "es" ? "Cancelar" : "Cancel"));
        EXPECT_FALSE(
            g.shows_text(lang == "es" ? "Prueba otra\napp" : "Try another\napp"));  // frozen
        // The shared plate, its band holding Clear and Cancel.
        const auto& draws = g.draws();
        EXPECT_NE(std::find(draws.begin(), draws.end(),
                            draw_cmd{round_rect_cmd{28, 170, 570, 840, 50, 50, black, 0.5}}),
                  draws.end());
        EXPECT_EQ(g.world.all<adult_check_key>().size(), 10u);
        for (int d = 0; d <= 9; ++d) EXPECT_TRUE(g.shows_text(std::to_string(d))) << d;
    }
}

TEST(AdultCheck, TheCountdownShowsTheSecondsLeftRoundedUpAndNeverZero) {
    menu_game g;
    open_exit_screen(g);
    tap(g, 430, 690);
    type(g, wrong_number(g));  // rests 2 seconds
    ASSERT_TRUE(check_of(g)->resting());
    std::vector<std::string> shown;  // the countdown's texts, one a frame, without repeats
    while (check_of(g)->resting()) {
        for (const auto& t : g.texts())
            if (t.text.rfind("Try again in ", 0) == 0 && (shown.empty() || shown.back() != t.text))
                shown.push_back(t.text);
        const auto left = g.world.adult_rest_until - g.world.frame_number();
        if (left < 30) {
            EXPECT_TRUE(g.shows_text("Try again in 1 s")) << left << " frames left";
        }
        g.run(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Try again in 2 s", "Try again in 1 s"}));
    // Rested: the slots again, and no countdown.
    for (const auto& t : g.texts()) EXPECT_EQ(t.text.rfind("Try again", 0), std::string::npos);
}

TEST(AdultCheck, TheKeypadHasOneToFiveAboveAndSixToNineAndZeroBelow) {
    struct key_place {
        int digit;
        double x, y;
    };
    const std::vector<key_place> places{{1, 92, 565},  {2, 196, 565}, {3, 300, 565}, {4, 404, 565},
                                        {5, 508, 565}, {6, 92, 665},  {7, 196, 665}, {8, 300, 665},
                                        {9, 404, 665}, {0, 508, 665}};
    for (const auto& k : places) {
        EXPECT_DOUBLE_EQ(key_x(k.digit), k.x) << k.digit;
        EXPECT_DOUBLE_EQ(key_y(k.digit), k.y) << k.digit;
    }
    menu_game g;
    open_exit_screen(g);
    tap(g, 430, 690);
    const auto keys = g.world.all<adult_check_key>();
    ASSERT_EQ(keys.size(), places.size());
    for (const auto& k : places) {
        SCOPED_TRACE(k.digit);
        const auto at = std::find_if(keys.begin(), keys.end(), [&](const adult_check_key* key) {
            return key->digit() == k.digit;
        });
        ASSERT_NE(at, keys.end());
        EXPECT_DOUBLE_EQ((*at)->x, k.x);
        EXPECT_DOUBLE_EQ((*at)->y, k.y);
        // A tap at the key's place types its digit, and only that one.
        tap(g, k.x, k.y);
        EXPECT_EQ(check_of(g)->typed(), std::to_string(k.digit));
        tap(g, dialog_left_x, dialog_buttons_y(adult_check::plate));  // Clear
    }
}

}  // namespace
}  // namespace pikuro::testing

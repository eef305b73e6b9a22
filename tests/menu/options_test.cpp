#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "menu/listener.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/reseteo.hpp"
#include "screens/play/pregunta.hpp"
#include "shell/fade.hpp"
#include "shell/settings.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// A game on the menu or on question 1 of level 1, with a listener beneath the options
// overlay. The grown-up's check is off: these are the actions behind it.
struct overlay_game {
    test_game g;
    listener* beneath = nullptr;
    double bx, by;

    explicit overlay_game(const std::string& screen, const std::string& language = "en") {
        g.device.language_code = language;
        g.world.ask_adults = false;
        g.run_until(screens::menu, 15);  // the splash's fade has cleared
        if (screen != screens::menu) {
            g.state().nivel = 1;
            g.state().pantalla = 1;
            EXPECT_TRUE(fade_to(g.world, screen));
            g.run_until(screen, 15);
        }
        const bool on_menu = screen == screens::menu;
        bx = on_menu ? options_button_menu_x : options_button_play_x;
        by = on_menu ? options_button_menu_y : options_button_play_y;
        if (!g.world.exists<btn_menu>()) add_options_button(g.world, bx, by);
        beneath = &g.world.create<listener>(0, 0);
        g.run(1);
    }
    bool open() const { return options_open(g.world); }
    // Taps the options button; the overlay opens in that frame.
    void open_overlay() {
        g.tap(bx, by);
        g.run(1);
    }
    void tap(double x, double y) {
        g.tap(x, y);
        g.run(1);
    }
    void back() {
        g.back();
        g.run(1);
    }
    const std::string& last_ad_call() const { return g.ads.calls.back(); }
};

// The last text of the frame that reads `s` (the face, drawn after its shadows or outlines).
std::optional<text_cmd> face(const test_game& g, const std::string& s) {
    std::optional<text_cmd> out;
    for (const auto& t : g.texts())
        if (t.text == s) out = t;
    return out;
}

int count_text(const test_game& g, const std::string& s) {
    int n = 0;
    for (const auto& t : g.texts()) n += t.text == s;
    return n;
}

constexpr colour_set reset_colours{colour::hex(0x00FF44), colour::hex(0x208028),
                                   colour::hex(0x208028)};

struct entry_case {
    const char* es;
    const char* en;
    double y_menu;  // 0: not offered on the menu
    double y_other;
    colour_set colours;
};

const entry_case entries[] = {
    {"Reiniciar nivel", "Reset level", 0, 180, reset_colours},
    {"Sin anuncios", "Without ads", 250, 360, blue_set},
    {"Vótanos", "Rate us", 430, 540, pink_set},
    {"Más juegos", "More games", 560, 670, pink_set},
    {"Compartir app", "Share app", 690, 800, pink_set},
};

TEST(OptionsButton, CarriesTheMenuPictureOnTheMenuAndTheSmallOneElsewhere) {
    for (const auto& [screen, picture] :
         {std::pair{screens::menu, "spr_menu1"}, std::pair{screens::pregunta, "spr_menu2"}}) {
        SCOPED_TRACE(screen);
        overlay_game o(screen);
        const auto drawn = o.g.sprites(picture);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, o.bx);
        EXPECT_EQ(drawn[0].y, o.by);
    }
}

TEST(OptionsOverlay, OnTheMenuShowsFourOutlinedEntriesOverTheSecondBackground) {
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        overlay_game o(screens::menu, language);
        o.open_overlay();
        EXPECT_EQ(o.last_ad_call(), "hide_banner");
        EXPECT_EQ(o.g.world.background(), "spr_fondo_menu_2");
        EXPECT_FALSE(o.g.shows_text("Pikuro"));  // the title is frozen with the menu
        EXPECT_TRUE(o.g.sprites("spr_menu1").empty());
        EXPECT_TRUE(o.g.sprites("spr_entrada").empty());  // invisible hit areas
        for (const auto& e : entries) {
            const std::string text = language == "es" ? e.es : e.en;
            SCOPED_TRACE(text);
            if (e.y_menu == 0) {
                EXPECT_EQ(count_text(o.g, text), 0);
                continue;
            }
            EXPECT_EQ(count_text(o.g, text), 39);
            const auto f = face(o.g, text);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->font, "fnt_titulos");
            EXPECT_EQ(f->x, 301);
            EXPECT_EQ(f->y, e.y_menu + 1);
            EXPECT_EQ(f->xscale, 0.9);
            EXPECT_EQ(f->yscale, 0.9);
            EXPECT_EQ(f->colours, vertical(e.colours.top, e.colours.bottom));
        }
    }
}

// True when `run` (not empty) stands in `drawn`, draw for draw and in order.
bool holds_run(const std::vector<draw_cmd>& drawn, const std::vector<draw_cmd>& run) {
    return !run.empty() &&
           std::search(drawn.begin(), drawn.end(), run.begin(), run.end()) != drawn.end();
}

TEST(OptionsOverlay, OnTheMenuItsEntriesAreDrawnAheadJustAsItThenDrawsThem) {
    // So that a canvas composes the outlined texts before the frame that opens the overlay,
    // and finds them composed there: every draw the same, in the same order.
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        overlay_game o(screens::menu, language);
        const auto* first = language == "es" ? entries[1].es : entries[1].en;
        const auto ahead = o.g.canvas.ahead_with(first);
        EXPECT_FALSE(holds_run(o.g.canvas.calls(), ahead));  // not shown
        const auto runs = o.g.canvas.ahead_runs().size();
        o.open_overlay();
        EXPECT_TRUE(holds_run(o.g.canvas.calls(), ahead));
        EXPECT_EQ(o.g.canvas.ahead_runs().size(), runs) << "the frozen button draws nothing ahead";
    }
    overlay_game elsewhere(screens::pregunta);  // nothing more is drawn ahead there
    for (const auto& c : elsewhere.g.canvas.ahead_with(entries[1].en))
        if (const auto* t = std::get_if<text_cmd>(&c)) {
            EXPECT_EQ(t->font, fnt_titulos);
        }
}

TEST(OptionsOverlay, ItsEntriesAreNotDrawnAheadWhileAFadeRunsAndAgainWhenTheyChange) {
    test_game g;
    g.device.language_code = "en";
    // Whether the last run of the overlay's entries drawn ahead, in the device's language,
    // has an entry reading `s`.
    auto reads = [&](const std::string& s) {
        const auto& run =
            g.canvas.ahead_with(g.device.language_code == "es" ? entries[1].es : entries[1].en);
        return std::any_of(run.begin(), run.end(), [&](const draw_cmd& c) {
            const auto* t = std::get_if<text_cmd>(&c);
            return t && t->text == s;
        });
    };
    ASSERT_TRUE(g.run_until(screens::menu, 2));
    EXPECT_FALSE(reads("Music: on")) << "the splash's fade still clears";
    ASSERT_TRUE(g.run_until(screens::menu, 15));
    EXPECT_TRUE(reads("Music: on"));
    // The music switched off from the overlay: once it closes, the entry reads so ahead.
    g.tap(options_button_menu_x, options_button_menu_y);
    g.run(menu_votar::arming_frames + 1);
    g.tap(300, 820);
    g.run(2);
    ASSERT_FALSE(options_open(g.world));
    EXPECT_TRUE(reads("Music: off"));
    EXPECT_FALSE(reads("Music: on"));
    // Another language on the device: drawn ahead in it.
    g.device.language_code = "es";
    g.run(1);
    EXPECT_TRUE(reads("Música: no"));
}

TEST(OptionsOverlay, ElsewhereShowsFiveShadowedEntriesOverTheSameBackground) {
    overlay_game o(screens::pregunta);
    const auto background = o.g.world.background();
    o.open_overlay();
    EXPECT_EQ(o.g.world.background(), background);
    EXPECT_TRUE(o.g.sprites("spr_menu2").empty());
    EXPECT_TRUE(o.g.sprites("spr_btn_redondo").empty());  // the screen beneath is frozen
    for (const auto& e : entries) {
        SCOPED_TRACE(e.en);
        EXPECT_EQ(count_text(o.g, e.en), 3);
        const auto f = face(o.g, e.en);
        ASSERT_TRUE(f);
        const double offset = e.y_menu == 0 ? 1 : 0;  // the Reset entry's face
        EXPECT_EQ(f->font, "fnt_letras");
        EXPECT_EQ(f->x, 300 + offset);
        EXPECT_EQ(f->y, e.y_other + offset);
        EXPECT_EQ(f->xscale, 1.4);
        EXPECT_EQ(f->colours, vertical(e.colours.top, e.colours.bottom));
    }
}

TEST(OptionsOverlay, APressAnywhereClosesItOnlyFromTheFifthFrameOn) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("press in frame " + std::to_string(k) + " after opening");
        overlay_game o(screens::pregunta);
        o.open_overlay();
        ASSERT_TRUE(o.open());  // the press that opened it did not close it
        o.g.run(k - 1);
        o.tap(560, 1000);  // on no entry
        EXPECT_EQ(o.open(), k < 5);
        EXPECT_EQ(o.beneath->presses, 0);
    }
}

TEST(OptionsOverlay, TheBackKeyClosesItAtOnceAndGoesNoFurther) {
    for (const auto& screen : {screens::menu, screens::pregunta}) {
        SCOPED_TRACE(screen);
        overlay_game o(screen);
        o.open_overlay();
        o.back();
        EXPECT_FALSE(o.open());
        EXPECT_EQ(o.beneath->backs, 0);
        EXPECT_FALSE(o.g.world.exists<fade>());  // the question screen's back key leads to the menu
        EXPECT_EQ(o.g.world.screen(), screen);
        o.g.run(1);
        EXPECT_TRUE(o.g.world.exists<btn_menu>());
        EXPECT_TRUE(o.g.world.all<menu_noads>().empty());
        EXPECT_TRUE(o.g.world.all<menu_reset>().empty());
    }
}

TEST(OptionsOverlay, ClosingShowsTheBannerAndOnTheMenuBringsBackItsBackgroundAndTitle) {
    overlay_game o(screens::menu);
    o.open_overlay();
    o.g.run(5);
    o.tap(300, 1000);
    EXPECT_FALSE(o.open());
    EXPECT_EQ(o.last_ad_call(), "show_banner");
    EXPECT_EQ(o.g.world.background(), "spr_fondo_menu");
    o.g.run(1);
    EXPECT_TRUE(o.g.shows_text("Pikuro"));
    EXPECT_FALSE(o.g.shows_text("Without ads"));
    EXPECT_EQ(o.g.sprites("spr_menu1").size(), 1u);
}

TEST(OptionsOverlay, TheClosingPressDoesNotAnswerTheTileUnderIt) {
    overlay_game o(screens::pregunta);
    o.open_overlay();
    o.g.run(5);
    o.tap(40, 300);  // on the top-left answer tile, off every entry
    EXPECT_FALSE(o.open());
    o.g.run(3);
    EXPECT_FALSE(o.g.world.exists<fade>());
    EXPECT_EQ(o.g.world.screen(), screens::pregunta);
    EXPECT_EQ(o.beneath->presses, 0);
    o.tap(40, 300);  // once closed, the tile answers
    EXPECT_TRUE(o.g.world.exists<fade>());
}

struct action_case {
    const char* name;
    double y_menu, y_other;
    const std::string* url;  // nullptr: shares
};

const action_case actions[] = {
    {"No Ads", 250, 360, &settings::noads_page},
    {"Rate", 430, 540, &settings::app_page},
    {"More games", 560, 670, &settings::developer_page},
    {"Share", 690, 800, nullptr},
};

TEST(OptionsOverlay, AnEntryActsAndClosesTheOverlayOnlyOnceArmed) {
    for (const auto& screen : {screens::menu, screens::pregunta})
        for (const bool armed : {false, true})
            for (const auto& a : actions) {
                SCOPED_TRACE(screen + " " + a.name + (armed ? " armed" : " not armed"));
                overlay_game o(screen);
                o.open_overlay();
                if (armed) o.g.run(5);
                // Near the edge of the hit area, which is 440 by 100.
                o.tap(300 - 215, (screen == screens::menu ? a.y_menu : a.y_other) + 45);
                if (a.url) {
                    ASSERT_EQ(o.g.device.opened.size(), 1u);
                    EXPECT_EQ(o.g.device.opened[0], *a.url);
                    EXPECT_TRUE(o.g.device.shared.empty());
                } else {
                    EXPECT_TRUE(o.g.device.opened.empty());
                    EXPECT_EQ(o.g.device.shared.size(), 1u);
                }
                EXPECT_EQ(o.open(), !armed);
                EXPECT_FALSE(o.g.world.exists<ventana_reseteo>());
                EXPECT_EQ(o.beneath->presses, 0);
            }
}

// Records the arguments of every address opened.
class recording_device : public scripted_device {
public:
    std::vector<std::string> targets, options;
    void open_url(const std::string& url, const std::string& target,
                  const std::string& opts) override {
        scripted_device::open_url(url, target, opts);
        targets.push_back(target);
        options.push_back(opts);
    }
};

TEST(OptionsOverlay, StorePagesOpenInANewWindowThatCannotBeResized) {
    // The game's own services, but for the device.
    test_game g;
    recording_device dev;
    platform services{g.canvas, g.audio, g.files, dev, g.ads, g.reviews, g.log};
    game_world w(services, assets(), 1);
    w.ask_adults = false;
    w.start(screens::carga);
    for (int i = 0; i < 200 && w.screen() != screens::menu; ++i) w.frame();
    auto& button = add_options_button(w, options_button_menu_x, options_button_menu_y);
    w.frame();
    w.press(button.x, button.y);
    w.frame();
    for (const double y : {250.0, 430.0, 560.0}) {
        w.press(300, y);
        w.frame();
    }
    EXPECT_EQ(dev.opened.size(), 3u);
    for (std::size_t i = 0; i < dev.targets.size(); ++i) {
        EXPECT_EQ(dev.targets[i], "_blank");
        EXPECT_EQ(dev.options[i], "resizable=0");
    }
}

TEST(OptionsOverlay, ShareUsesTheLanguageOfThePress) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"es", "Prueba esta app "},
                 {"en", "Try this app "},
                 {"fr", "Try this app "},
                 {"ca", "Try this app "},
                 {"", "Try this app "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("language '") + c.language + "'");
        // Opened in the other language: what counts is the language at the press.
        overlay_game o(screens::pregunta, std::string(c.language) == "es" ? "en" : "es");
        o.open_overlay();
        o.g.device.language_code = c.language;
        o.tap(300, 800);
        ASSERT_EQ(o.g.device.shared.size(), 1u);
        EXPECT_EQ(o.g.device.shared[0], c.text + settings::app_page);
    }
}

TEST(OptionsOverlay, ResetOpensTheWindowArmedOrNotWithTheBannerShown) {
    for (const bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "not armed");
        overlay_game o(screens::pregunta);
        o.open_overlay();
        if (armed) o.g.run(5);
        o.tap(20, 180);  // the Reset entry's hit area is 1.4 times as wide as the others'
        EXPECT_FALSE(o.open());
        EXPECT_NE(o.g.world.find<ventana_reseteo>(), nullptr);
        EXPECT_NE(o.g.world.find<btn_si_reset>(), nullptr);
        EXPECT_NE(o.g.world.find<btn_no_reset>(), nullptr);
        EXPECT_TRUE(o.g.world.all<menu_reset>().empty());
        EXPECT_TRUE(o.g.world.all<menu_noads>().empty());
        EXPECT_FALSE(o.g.world.exists<main_pregunta>());  // frozen again
        EXPECT_FALSE(o.g.world.exists<btn_menu>());
        EXPECT_EQ(o.beneath->presses, 0);
        o.g.run(30);
        EXPECT_EQ(o.last_ad_call(), "show_banner");
        EXPECT_EQ(o.g.ads.count("show_banner"), o.g.ads.count("hide_banner") + 1);
        EXPECT_FALSE(o.g.shows_text("Reset level"));
        EXPECT_TRUE(o.g.shows_text("Yes"));
    }
}

TEST(OptionsOverlay, AFadeFrozenUnderTheOverlayGoesOnOnceItCloses) {
    overlay_game o(screens::pregunta);
    o.back();  // the question screen fades to the menu
    o.g.run(2);
    ASSERT_TRUE(o.g.world.exists<fade>());
    const int a = o.g.world.find<fade>()->a;
    o.open_overlay();  // the button takes presses during a fade
    EXPECT_FALSE(o.g.world.exists<fade>());
    o.g.run(20);
    EXPECT_EQ(o.g.world.screen(), screens::pregunta);
    o.back();
    ASSERT_TRUE(o.g.world.exists<fade>());
    EXPECT_EQ(o.g.world.find<fade>()->a, a + 1);
    EXPECT_TRUE(o.g.run_until(screens::menu, 1, 20));
}

}  // namespace
}  // namespace pikuro::testing

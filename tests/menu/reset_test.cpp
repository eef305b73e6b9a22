#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu/listener.hpp"
#include "progress/base64.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/reseteo.hpp"
#include "screens/play/pregunta.hpp"
#include "shell/fade.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

const char* const file_names[] = {"zq_fcl.dat",      "zq_fcl_rcrd.dat", "zq_mdn.dat",
                                  "zq_mdn_rcrd.dat", "zq_hrd.dat",      "zq_hrd_rcrd.dat"};

// Level n's pair: file_names[2n - 2] and file_names[2n - 1].
bool of_level(int n, int file) { return file / 2 == n - 1; }

// Progress of its own in every level: frontier 5, the first two answers right.
std::string content_of(const std::string& name) {
    if (name.find("rcrd") == std::string::npos) return base64_encode("5");
    std::string list = "1,1";
    for (int i = 2; i < 44; ++i) list += ",0";
    return base64_encode(list);
}

constexpr double yes_x = 155, no_x = 445, buttons_y = 640, reset_entry_y = 180;

// A game with progress in all three levels, on `screen` with level `nivel` chosen, the
// options button placed, and the reset window opened from the overlay.
struct reset_game {
    test_game g;
    listener* beneath = nullptr;

    explicit reset_game(int nivel = 1, const std::string& screen = screens::pregunta,
                        bool with_files = true) {
        g.world.ask_adults = false;  // the check in front of Reset has tests of its own
        if (with_files)
            for (const auto* name : file_names) g.files.write(name, content_of(name));
        g.run_until(screens::menu, 15);
        g.state().nivel = nivel;
        g.state().pantalla = 1;
        EXPECT_TRUE(fade_to(g.world, screen));
        g.run_until(screen, 15);
        if (!g.world.exists<btn_menu>())
            add_options_button(g.world, options_button_play_x, options_button_play_y);
        beneath = &g.world.create<listener>(0, 0);
        g.run(1);
    }
    void open_overlay() { tap(options_button_play_x, options_button_play_y); }
    void open_window() {
        open_overlay();
        tap(300, reset_entry_y);
    }
    void tap(double x, double y) {
        g.tap(x, y);
        g.run(1);
    }
    void back() {
        g.back();
        g.run(1);
    }
    bool has(const std::string& name) const { return g.files.exists(name); }
    std::string read(const std::string& name) const {
        return g.files.read(name).value_or("(none)");
    }
    // Runs n frames and tells the screens entered, after the current one; a screen
    // started afresh counts as entered again.
    std::vector<std::string> screens_over(int n) {
        std::vector<std::string> seen{g.world.screen()};
        for (int i = 0; i < n; ++i) {
            g.run(1);
            if (g.world.screen_frame() == 0) seen.push_back(g.world.screen());
        }
        return seen;
    }
    bool window_open() const { return g.world.exists<ventana_reseteo>(); }
};

template <class T>
std::vector<T> draws_of(const test_game& g) {
    std::vector<T> out;
    for (const auto& c : g.draws())
        if (auto* d = std::get_if<T>(&c)) out.push_back(*d);
    return out;
}

// Index in the frame's draw list of the last text reading `s`, or -1.
int last_text_at(const test_game& g, const std::string& s) {
    int at = -1;
    for (int i = 0; i < static_cast<int>(g.draws().size()); ++i)
        if (auto* t = std::get_if<text_cmd>(&g.draws()[static_cast<std::size_t>(i)]))
            if (t->text == s) at = i;
    return at;
}

TEST(ResetWindow, DrawsItsBoxLinesMessageAndButtons) {
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        reset_game r;
        r.g.device.language_code = language;
        r.open_window();
        const bool es = language == "es";
        const std::string message =
            es ? "¿Quieres reiniciar\neste nivel?" : "Do you want to\nrestart this level?";
        const std::string yes = es ? "Sí" : "Yes";

        const auto boxes = draws_of<round_rect_cmd>(r.g);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], (round_rect_cmd{28, 330, 570, 690, 50, 50, black, 0.4}));
        const auto lines = draws_of<line_cmd>(r.g);
        const colour grey = colour::hex(0x808080);
        EXPECT_EQ(lines, (std::vector<line_cmd>{{30, 590, 570, 590, 1, grey, 1},
                                                {300, 590, 300, 690, 1, grey, 1}}));

        const struct {
            std::string text;
            double x, y, scale;
        } texts[] = {
            {message, 300, 470, 1.2}, {yes, yes_x, buttons_y, 1.2}, {"No", no_x, buttons_y, 1.2}};
        for (const auto& t : texts) {
            SCOPED_TRACE(t.text);
            const int at = last_text_at(r.g, t.text);
            ASSERT_GE(at, 0);
            const auto& face = std::get<text_cmd>(r.g.draws()[static_cast<std::size_t>(at)]);
            EXPECT_EQ(face.font, "fnt_letras");
            EXPECT_EQ(face.x, t.x);
            EXPECT_EQ(face.y, t.y);
            EXPECT_EQ(face.xscale, t.scale);
            EXPECT_EQ(face.colours, vertical(green_set.top, green_set.bottom));
        }
        // Yes and No over the box.
        EXPECT_LT(last_text_at(r.g, message), last_text_at(r.g, yes));
        EXPECT_EQ(r.g.sprites("spr_btn_dialogo").size(), 2u);
    }
}

TEST(ResetWindow, YesDeletesOnlyTheChosenLevelAndOpensItsGridAfresh) {
    for (const auto& screen : {screens::pregunta, screens::niveles})
        for (int nivel = 1; nivel <= 3; ++nivel) {
            SCOPED_TRACE(screen + " level " + std::to_string(nivel));
            reset_game r(nivel, screen);
            r.open_window();
            r.tap(yes_x, buttons_y);
            for (int f = 0; f < 6; ++f)
                EXPECT_EQ(r.has(file_names[f]), !of_level(nivel, f)) << file_names[f];
            EXPECT_TRUE(r.g.world.exists<fade>());
            EXPECT_TRUE(r.window_open());  // it stays on the frozen screen until the switch
            EXPECT_EQ(r.screens_over(40), (std::vector<std::string>{screen, screens::niveles}));
            EXPECT_EQ(r.g.state().max_pantalla, 1);
            EXPECT_EQ(r.g.state().lista, std::vector<int>(44, 0));
            EXPECT_FALSE(r.window_open());
            for (int f = 0; f < 6; ++f)
                if (!of_level(nivel, f)) {
                    EXPECT_EQ(r.read(file_names[f]), content_of(file_names[f]));
                }
        }
}

TEST(ResetWindow, YesWithoutProgressFilesStillOpensTheGrid) {
    reset_game r(2, screens::pregunta, false);
    r.g.files.remove("zq_mdn.dat");  // the question screen does not create them, but be sure
    r.open_window();
    r.tap(yes_x, buttons_y);
    EXPECT_TRUE(r.g.world.exists<fade>());
    EXPECT_TRUE(r.g.run_until(screens::niveles, 1, 20));
}

// After Yes, the level is being reset and the grid is on its way: a second Yes deletes
// nothing more, and neither No nor the back key brings the frozen screen back under the fade.
TEST(ResetWindow, AfterYesTheWindowTakesNoMoreInput) {
    const struct {
        const char* what;
        void (*input)(test_game&);
    } cases[] = {
        {"Yes again", [](test_game& g) { g.tap(yes_x, buttons_y); }},
        {"No", [](test_game& g) { g.tap(no_x, buttons_y); }},
        {"back key", [](test_game& g) { g.back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_game r(1);
        r.open_window();
        r.tap(yes_x, buttons_y);
        // Progress written again during the fade must survive a second Yes.
        r.g.files.write("zq_fcl.dat", "marker");
        r.g.files.write("zq_fcl_rcrd.dat", "marker");
        r.g.run(2);
        c.input(r.g);
        r.g.run(1);
        EXPECT_EQ(r.read("zq_fcl.dat"), "marker");
        EXPECT_EQ(r.read("zq_fcl_rcrd.dat"), "marker");
        EXPECT_EQ(r.g.world.all<fade>().size(), 1u);
        EXPECT_TRUE(r.window_open());
        EXPECT_FALSE(r.g.world.exists<main_pregunta>());
        EXPECT_EQ(r.beneath->backs, 0);
        EXPECT_EQ(r.screens_over(40),
                  (std::vector<std::string>{screens::pregunta, screens::niveles}));
    }
}

TEST(ResetWindow, NoOrTheBackKeyClosesItAndTheScreenGoesOn) {
    const struct {
        const char* what;
        void (*input)(reset_game&);
    } cases[] = {
        {"No", [](reset_game& r) { r.tap(no_x, buttons_y); }},
        {"back key", [](reset_game& r) { r.back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_game r(1);
        r.open_window();
        const auto ad_calls = r.g.ads.calls.size();
        c.input(r);
        EXPECT_FALSE(r.window_open());
        EXPECT_TRUE(r.g.world.all<btn_si_reset>().empty());
        EXPECT_TRUE(r.g.world.all<btn_no_reset>().empty());
        EXPECT_TRUE(r.g.world.exists<main_pregunta>());
        EXPECT_TRUE(r.g.world.exists<btn_menu>());
        EXPECT_FALSE(options_open(r.g.world));  // the overlay does not come back
        EXPECT_EQ(r.beneath->backs, 0);
        EXPECT_EQ(r.beneath->presses, 0);
        EXPECT_EQ(r.g.ads.calls.size(), ad_calls);  // the banner stays shown
        EXPECT_FALSE(r.g.world.exists<fade>());     // the question screen's back key was not heard
        for (const auto* name : file_names) EXPECT_EQ(r.read(name), content_of(name));
        EXPECT_EQ(r.screens_over(30), std::vector<std::string>{screens::pregunta});
        EXPECT_FALSE(r.g.shows_text("Yes"));
    }
}

// The options button takes presses during a fade, which then waits frozen under the overlay.
// When Yes leads to the grid first, that fade ends with the screen it was frozen on.
TEST(ResetWindow, AFadeFrozenUnderTheDialogNeverSwitchesAfterTheGrid) {
    reset_game r(3);
    r.back();  // the question screen starts its fade to the menu
    r.g.run(3);
    ASSERT_TRUE(r.g.world.exists<fade>());
    r.open_window();
    r.g.run(10);
    r.tap(yes_x, buttons_y);
    EXPECT_EQ(r.g.world.all<fade>().size(), 1u);  // only Yes's own fade is live
    const auto seen = r.screens_over(100);
    EXPECT_EQ(seen, (std::vector<std::string>{screens::pregunta, screens::niveles}));
    EXPECT_FALSE(r.g.world.exists<fade>());
    EXPECT_TRUE(r.g.world.everything().size() > 0);
    for (const auto* e : r.g.world.everything()) EXPECT_FALSE(e->frozen());
    EXPECT_GE(r.g.world.screen_frame(), 80u);  // the grid was not started over either
}

}  // namespace
}  // namespace pikuro::testing

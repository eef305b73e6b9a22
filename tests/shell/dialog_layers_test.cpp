// Where each dialog is drawn: its plate (place and alpha), over what it covers, and the fade
// over all of it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "play/play_driver.hpp"
#include "screens/menu/opciones.hpp"
#include "shell/fade.hpp"
#include "shell/layers.hpp"

namespace pikuro::testing {
namespace {

// The index in the last frame's draw list of the first call that `is` accepts, or -1.
int first_draw(const test_game& g, const std::function<bool(const draw_cmd&)>& is) {
    const auto& d = g.draws();
    for (std::size_t i = 0; i < d.size(); ++i)
        if (is(d[i])) return static_cast<int>(i);
    return -1;
}
int last_draw(const test_game& g, const std::function<bool(const draw_cmd&)>& is) {
    const auto& d = g.draws();
    for (std::size_t i = d.size(); i-- > 0;)
        if (is(d[i])) return static_cast<int>(i);
    return -1;
}
bool is_plate(const draw_cmd& c) { return std::holds_alternative<round_rect_cmd>(c); }
bool is_text(const std::string& s, const draw_cmd& c) {
    const auto* t = std::get_if<text_cmd>(&c);
    return t && t->text == s;
}
bool is_sprite(const std::string& s, const draw_cmd& c) {
    const auto* t = std::get_if<sprite_cmd>(&c);
    return t && t->name == s;
}
bool is_whole_screen_rect(const draw_cmd& c) {
    const auto* r = std::get_if<rect_cmd>(&c);
    return r && r->x1 == 0 && r->y1 == 0 && r->x2 == virtual_width && r->y2 == virtual_height;
}

void open_options_on_menu(play_game& g) {
    g.to_menu();
    g.tap(options_button_menu_x, options_button_menu_y);
    g.run(1);
}

void open_reset_window(play_game& g) {
    g.world.ask_adults = false;  // the grown-up's check in front of Reset is a dialog of its own
    g.to_menu();
    g.choose(1);  // a level never played: straight to question 1
    g.settle(screens::pregunta);
    g.tap(options_button_play_x, options_button_play_y);
    g.run(1);
    g.tap(300, 180);  // Reset
    g.run(1);
}

void open_rate_prompt(play_game& g) {
    g.to_menu();  // the first entry
    for (int entry = 2; entry <= 6; ++entry) {
        g.world.restart_screen();
        g.run(2);
    }
}

void open_exit_screen(play_game& g) {
    g.to_menu();
    g.back();
    g.run(1);
}

void open_adult_check(play_game& g) {
    open_exit_screen(g);
    g.tap(430, 420);  // a promotion tile
    g.run(1);
}

void open_locked_notice(play_game& g) {
    g.save(1, 2, list_with_right({}));
    g.to_menu();
    g.choose(1);
    g.settle(screens::niveles);
    g.tap_square(10);
}

struct dialog_case {
    const char* name;
    void (*open)(play_game&);
    // The plate: a rounded black rectangle, or none.
    std::optional<round_rect_cmd> plate;
    // A text of the dialog, drawn over its plate.
    std::string text;
    // The texts of its buttons, drawn over the plate too.
    std::vector<std::string> buttons;
    // Something of the screen that stays visible beneath, drawn before the dialog ("" when the
    // dialog freezes the whole screen).
    std::string beneath;
};

const dialog_case dialogs[] = {
    {"reset window",
     open_reset_window,
     round_rect_cmd{28, 330, 570, 690, 50, 50, black, 0.4},
     "Do you want to\nrestart this level?",
     {"Yes", "No"},
     ""},
    {"rate prompt",
     open_rate_prompt,
     round_rect_cmd{28, 270, 570, 630, 50, 50, black, 0.2},
     "Would you like\nto rate Pikuro?",
     {"Yes", "No"},
     ""},
    {"grown-up's check",
     open_adult_check,
     round_rect_cmd{28, 170, 570, 840, 50, 50, black, 0.5},
     "For grown-ups",
     {"Clear", "Cancel"},
     ""},
    // Its plate is the notice picture (spr_aviso), told in the grid's tests.
    {"locked-square notice",
     open_locked_notice,
     std::nullopt,
     "First answer the\nquestions before it",
     {},
     "spr_cuadrado_nivel"},
    {"options overlay", open_options_on_menu, std::nullopt, "Without ads", {}, ""},
    {"exit screen", open_exit_screen, std::nullopt, "Exit", {}, ""},
};

TEST(DialogLayers, EachDialogsPlateItsPlaceAlphaAndWhatItCovers) {
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        play_game g;
        d.open(g);
        const int text = first_draw(g, [&](const draw_cmd& c) { return is_text(d.text, c); });
        ASSERT_GE(text, 0);
        const int plate = first_draw(g, is_plate);
        if (d.plate) {
            ASSERT_GE(plate, 0);
            EXPECT_EQ(std::get<round_rect_cmd>(g.draws()[static_cast<std::size_t>(plate)]),
                      *d.plate);
            EXPECT_EQ(last_draw(g, is_plate), plate);  // one plate
            EXPECT_LT(plate, text);                    // the text over it
            for (const auto& b : d.buttons) {
                SCOPED_TRACE(b);
                EXPECT_GT(first_draw(g, [&](const draw_cmd& c) { return is_text(b, c); }), plate);
            }
        } else {
            EXPECT_EQ(plate, -1);
        }
        if (!d.beneath.empty()) {
            const int under =
                last_draw(g, [&](const draw_cmd& c) { return is_sprite(d.beneath, c); });
            ASSERT_GE(under, 0);
            EXPECT_LT(under, d.plate ? plate : text);
        }
    }
}

TEST(DialogLayers, EachLayerIsDrawnOverTheOneBeneathIt) {
    // From the bottom up; a lower depth is drawn later, over a higher one.
    const std::pair<const char*, int> bottom_up[] = {{"play", layer::play},
                                                     {"effects", layer::effects},
                                                     {"overlay", layer::overlay},
                                                     {"dialog", layer::dialog},
                                                     {"dialog controls", layer::dialog_controls},
                                                     {"fade", layer::fade}};
    for (std::size_t i = 0; i + 1 < std::size(bottom_up); ++i)
        EXPECT_GT(bottom_up[i].second, bottom_up[i + 1].second)
            << bottom_up[i + 1].first << " over " << bottom_up[i].first;
}

TEST(DialogLayers, AFadeStartedUnderAnyOpenDialogIsDrawnOverAllOfIt) {
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        play_game g;
        d.open(g);
        ASSERT_FALSE(g.world.exists<fade>());
        ASSERT_TRUE(fade_to(g.world, screens::menu));
        g.run(1);
        const int darkening = last_draw(g, is_whole_screen_rect);
        ASSERT_GE(darkening, 0);
        EXPECT_EQ(static_cast<std::size_t>(darkening), g.draws().size() - 1);  // the very last
        EXPECT_GE(first_draw(g, [&](const draw_cmd& c) { return is_text(d.text, c); }), 0);
        EXPECT_NEAR(std::get<rect_cmd>(g.draws().back()).alpha, 0.1, 1e-9);
    }
}

}  // namespace
}  // namespace pikuro::testing

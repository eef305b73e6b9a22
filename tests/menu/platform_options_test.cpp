#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_game.hpp"
#include "screens/menu/adult_check.hpp"
#include "screens/menu/menu.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/votar.hpp"
#include "shell/fade.hpp"
#include "shell/settings.hpp"

namespace pikuro::testing {
namespace {

// The entries' rows on the menu.
constexpr double noads_y = 250, votar_y = 430, masapps_y = 560, compartir_y = 690, musica_y = 820;

// A game on the menu of a platform, its grown-up's check off (it has tests of its own).
struct platform_game : menu_game {
    explicit platform_game(storefront store, std::filesystem::path save_folder = {})
        : menu_game(1, std::move(save_folder)) {
        device.store_kind = store;
        device.copies = store != storefront::phone_store;
        device.page = store == storefront::browser ? "https://example.org/pikuro/" : "";
        world.ask_adults = false;
        run_until(screens::menu, 15);
    }
    void open_options() {
        tap(options_button_menu_x, options_button_menu_y);
        run(menu_votar::arming_frames + 1);
    }
    void tap_entry(double y) {
        tap(300, y);
        run(1);
    }
    // Fades to the first question of the first level and runs `frames` of it.
    bool open_first_question(int frames) {
        state().nivel = 1;
        state().pantalla = 1;
        return fade_to(world, screens::pregunta) && run_until(screens::pregunta, frames);
    }
};

// Each platform offers only what does something real there: the phone its four entries, the
// desktop its homepage and a copied link, the browser its own page; the music everywhere.
TEST(PlatformOptions, EachPlatformOffersOnlyWhatWorksThere) {
    struct row {
        storefront store;
        std::vector<std::string> shown, hidden;
        std::string more_games, shared;
        bool says_copied;
    };
    const std::string try_this = "Try this app ";
    const row rows[] = {
        {storefront::phone_store,
         {"Without ads", "Rate us", "More games", "Share app", "Music: on"},
         {},
         settings::developer_page,
         try_this + settings::app_page,
         false},
        {storefront::desktop,
         {"More games", "Share app", "Music: on"},
         {"Without ads", "Rate us"},
         settings::homepage,
         try_this + settings::homepage,
         true},
        {storefront::browser,
         {"Share app", "Music: on"},
         {"Without ads", "Rate us", "More games"},
         "",
         try_this + "https://example.org/pikuro/",
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.store));
        platform_game g(r.store);
        g.open_options();
        for (const auto& text : r.shown) EXPECT_TRUE(g.shows_text(text)) << text;
        for (const auto& text : r.hidden) EXPECT_FALSE(g.shows_text(text)) << text;
        // Where there is no Rate, its row opens nothing (the press only closes the overlay).
        g.tap_entry(votar_y);
        EXPECT_EQ(g.device.opened, r.store == storefront::phone_store
                                       ? std::vector{settings::app_page}
                                       : std::vector<std::string>{});
        g.open_options();
        const auto opened = g.device.opened.size();
        g.tap_entry(masapps_y);
        EXPECT_EQ(g.device.opened.size() == opened ? "" : g.device.opened.back(), r.more_games);
        g.open_options();
        g.tap_entry(noads_y);
        EXPECT_EQ(std::count(g.device.opened.begin(), g.device.opened.end(), settings::noads_page),
                  r.store == storefront::phone_store ? 1 : 0);
        g.open_options();
        g.tap_entry(compartir_y);
        ASSERT_EQ(g.device.shared.size(), 1u);
        EXPECT_EQ(g.device.shared[0], r.shared);
        EXPECT_EQ(g.world.exists<aviso_copiado>(), r.says_copied);
        EXPECT_EQ(g.shows_text("Link copied:\npaste it to share"), r.says_copied);
        g.run(aviso_copiado::shown_frames);
        EXPECT_FALSE(g.world.exists<aviso_copiado>());
    }
}

// Where there is no store to rate the game in, the rate prompt never comes and its count
// stands still; on the phone it comes on the sixth entry.
TEST(PlatformOptions, TheRatePromptAsksOnlyWhereAStoreTakesTheRating) {
    for (const auto store : {storefront::phone_store, storefront::desktop, storefront::browser}) {
        SCOPED_TRACE(static_cast<int>(store));
        platform_game g(store);
        const int count = g.state().mostrar_ventana_votar;
        for (int entry = 2; entry <= 6; ++entry) g.reenter();
        const bool phone = store == storefront::phone_store;
        EXPECT_EQ(g.world.exists<ventana_votame>(), phone);
        if (!phone) {
            EXPECT_EQ(g.state().mostrar_ventana_votar, count);
        }
    }
}

// The music's switch is remembered on the device, from run to run, and behind no check.
TEST(MusicSwitch, IsRememberedAcrossRunsAndStopsOnlyTheMusic) {
    temp_folder saves;
    {
        platform_game g(storefront::desktop, saves.path);
        g.world.ask_adults = true;
        ASSERT_TRUE(g.audio.is_playing(snd_musica));
        g.open_options();
        g.tap_entry(musica_y);
        EXPECT_FALSE(g.world.exists<adult_check>());
        EXPECT_FALSE(options_open(g.world));  // the armed overlay closes as after any entry
        EXPECT_FALSE(g.audio.is_playing(snd_musica));
        g.open_options();
        EXPECT_TRUE(g.shows_text("Music: off"));
    }
    {
        platform_game g(storefront::desktop, saves.path);
        EXPECT_FALSE(g.audio.is_playing(snd_musica));
        // A question's sound is the game: it plays with the music off.
        ASSERT_TRUE(g.open_first_question(31));
        EXPECT_TRUE(g.audio.is_playing(g.state().sonido));
        g.back();
        ASSERT_TRUE(g.run_until(screens::menu, 15));
        EXPECT_FALSE(g.audio.is_playing(snd_musica));
        g.open_options();
        g.tap_entry(musica_y);
        EXPECT_TRUE(g.audio.is_playing(snd_musica));  // on again, from silence
    }
    {
        platform_game g(storefront::desktop, saves.path);
        EXPECT_TRUE(g.audio.is_playing(snd_musica));
        // Switched off on a play screen, the paused music is stopped: the menu does not
        // bring it back.
        ASSERT_TRUE(g.open_first_question(15));
        g.tap(options_button_play_x, options_button_play_y);
        g.run(menu_votar::arming_frames + 1);
        g.tap_entry(930);
        EXPECT_FALSE(music_on(g.files));
        g.back();
        ASSERT_TRUE(g.run_until(screens::menu, 15));
        EXPECT_FALSE(g.audio.is_playing(snd_musica));
    }
}

}  // namespace
}  // namespace pikuro::testing

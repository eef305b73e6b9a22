/*
 * Feeds made-up SDL events to a running app and checks which calls reach the target that has
 * captured the input. The app owns the services object, whose capture() hands it the recorder.
 * Each event is pushed on SDL's queue, one step() processes it, and the recorder's lines are
 * compared with the row. At the end the capture is lifted and the recorder must hear nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/none/no_services.hpp"
#include "platform/sdl/app.hpp"
#include "support/test_game.hpp"

namespace pikuro::sdl {
namespace {

// Writes down every input it is given.
struct recorder : input_target {
    // One line per call, in order of arrival. Coordinates are cut to whole numbers to keep the
    // text simple to compare.
    std::vector<std::string> got;
    void press(double x, double y) override {
        got.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void release(double x, double y) override {
        got.push_back("release " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    // No row expects this line, so a stray move makes a row fail.
    void move(double, double) override { got.push_back("move"); }
    void back() override { got.push_back("back"); }
    // The number is the enumerator's value, so reordering game_key changes what the rows must say.
    void key(game_key k) override { got.push_back("key " + std::to_string(static_cast<int>(k))); }
};

// No phone services, but something that takes all input while `taker` is set.
struct capturing_services : service_pair<no_ads, no_review> {
    // Not owned: the recorder must outlive every step taken while this is set.
    recorder* taker = nullptr;
    input_target* capture() override { return taker; }
};

SDL_Event key_down(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    // Derived from the keycode, so that the two fields name the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(AppInput, EachEventReachesWhatTakesTheInput) {
    testing::temp_folder scratch;
    auto owned = std::make_unique<capturing_services>();
    // Taken before ownership moves to the app. The object itself stays where it is, so the test
    // can still change its taker.
    capturing_services& services = *owned;
    // Declared before the app and so destroyed after it, which keeps the pointer in the services
    // valid.
    recorder taken;
    app_options options;
    options.offscreen_scale = 1;
    options.assets_folder = PIKURO_ASSETS_DIR;
    options.save_folder = scratch.path.string();
    app game(options, std::move(owned));
    ASSERT_TRUE(game.ok()) << game.failure();
    // Set once start-up has succeeded, so the recorder sees input from the rows alone.
    services.taker = &taken;

    struct row {
        SDL_Event event;
        std::vector<std::string> expected;
    };
    const std::vector<row> rows = {
        {key_down(SDLK_1), {"key 0"}},
        {key_down(SDLK_KP_2), {"key 1"}},
        {key_down(SDLK_3), {"key 2"}},
        {key_down(SDLK_KP_4), {"key 3"}},
        {key_down(SDLK_SPACE), {"key 4"}},
        {key_down(SDLK_RETURN), {"key 5"}},
        {key_down(SDLK_KP_ENTER), {"key 5"}},
        {key_down(SDLK_ESCAPE), {"back"}},
        {key_down(SDLK_AC_BACK), {"back"}},
        {key_down(SDLK_TAB), {"key 6"}},
        {key_down(SDLK_TAB, false, KMOD_LSHIFT), {"key 7"}},
        {key_down(SDLK_RIGHT), {"key 6"}},
        {key_down(SDLK_LEFT), {"key 7"}},
        {key_down(SDLK_UP), {"key 8"}},
        {key_down(SDLK_DOWN), {"key 9"}},
        {key_down(SDLK_0), {"key 10"}},
        {key_down(SDLK_5), {"key 11"}},
        {key_down(SDLK_KP_9), {"key 15"}},
        {key_down(SDLK_a), {}},
        {key_down(SDLK_1, true), {}},  // a held key does not repeat
        {mouse(SDL_MOUSEBUTTONDOWN, 120, 340), {"press 120 340"}},
        {mouse(SDL_MOUSEBUTTONUP, 121, 341), {"release 121 341"}},
        {mouse(SDL_MOUSEBUTTONDOWN, 120, 340, SDL_BUTTON_RIGHT), {}},
    };
    for (const auto& r : rows) {
        taken.got.clear();
        // SDL_PushEvent wants a pointer it may write through, and the rows are constant. It
        // returns 1 when the event was queued, 0 when a filter dropped it.
        SDL_Event e = r.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        game.step();
        EXPECT_EQ(taken.got, r.expected)
            << "event " << r.event.type << " key " << r.event.key.keysym.sym;
    }

    // Once nothing takes the input, it goes to the game and no longer here.
    services.taker = nullptr;
    taken.got.clear();
    SDL_Event e = key_down(SDLK_1);
    SDL_PushEvent(&e);
    game.step();
    EXPECT_TRUE(taken.got.empty());
}

}  // namespace
}  // namespace pikuro::sdl

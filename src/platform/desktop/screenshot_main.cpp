// Screenshots of the real game: the SDL renderer on an offscreen surface (software),
// a scripted road through the game, PNG files out.
//
//   pikuro_screenshot [--lang es] [--seed N] [--save DIR] [--scale S] [--demo-services] ACTION...
//   ACTION: shot F FILE.png | tap F X Y | press F X Y | release F X Y | move F X Y | back F
//           | key F K   (K: tab, backtab, up, down, enter, space or a digit)
// F is a frame number counted from the start of the run; the game runs to the last frame
// named. Actions of frame F are queued before frame F runs. Without --demo-services the
// pictures are the desktop game's, without ads; with it, the stand-ins' banner and
// interstitial show where the phone's would.
#include <SDL.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.hpp"
#include "platform/sdl/app.hpp"

namespace {

struct action {
    std::string kind, file;
    double x = 0, y = 0;
};

int usage() {
    SDL_Log(
        "usage: pikuro_screenshot [--lang es] [--seed N] [--save DIR] [--scale S] "
        "[--demo-services] "
        "shot F FILE | tap F X Y | press F X Y | release F X Y | move F X Y | back F | key F K "
        "...");
    return 2;
}

// The key of keyboard play that a script's key name stands for.
std::optional<pikuro::game_key> key_named(const std::string& name) {
    using pikuro::game_key;
    if (name == "tab") return game_key::forward;
    if (name == "backtab") return game_key::backward;
    if (name == "up") return game_key::up;
    if (name == "down") return game_key::down;
    if (name == "enter") return game_key::next;
    if (name == "space") return game_key::sound;
    constexpr game_key digits[] = {game_key::digit_0,  game_key::choose_1, game_key::choose_2,
                                   game_key::choose_3, game_key::choose_4, game_key::digit_5,
                                   game_key::digit_6,  game_key::digit_7,  game_key::digit_8,
                                   game_key::digit_9};
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return digits[name[0] - '0'];
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    pikuro::sdl::app_options options;
    options.offscreen_scale = 1;
    options.seed = 1;
    bool demo = false;
    std::multimap<long, action> script;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& a = args[i];
        auto need = [&](std::size_t n) { return i + n < args.size(); };
        if (a == "--lang" && need(1))
            options.language = args[++i];
        else if (a == "--seed" && need(1))
            options.seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        else if (a == "--save" && need(1))
            options.save_folder = args[++i];
        else if (a == "--scale" && need(1))
            options.offscreen_scale = std::atof(args[++i].c_str());
        else if (a == "--demo-services")
            demo = true;
        else if (a == "shot" && need(2)) {
            const long f = std::atol(args[i + 1].c_str());
            script.insert({f, {"shot", args[i + 2]}});
            i += 2;
        } else if ((a == "tap" || a == "press" || a == "release" || a == "move") && need(3)) {
            const long f = std::atol(args[i + 1].c_str());
            script.insert(
                {f, {a, "", std::atof(args[i + 2].c_str()), std::atof(args[i + 3].c_str())}});
            i += 3;
        } else if (a == "key" && need(2) && key_named(args[i + 2])) {
            script.insert({std::atol(args[i + 1].c_str()), {"key", args[i + 2], 0, 0}});
            i += 2;
        } else if (a == "back" && need(1)) {
            script.insert({std::atol(args[++i].c_str()), {"back", "", 0, 0}});
        } else {
            return usage();
        }
    }
    if (script.empty()) return usage();
    if (options.save_folder.empty()) {
        char tmpl[] = "/tmp/pikuro-shot-XXXXXX";
        if (char* dir = mkdtemp(tmpl)) options.save_folder = dir;
    }
    options.assets_folder = pikuro::desktop::assets_folder();
    options.assets_hint = pikuro::desktop::assets_hint();
    if (demo) options.store = pikuro::storefront::phone_store;
    pikuro::sdl::app game(options, pikuro::desktop::desktop_services(demo));
    if (!game.ok()) {
        SDL_Log("%s", game.failure().c_str());
        return 1;
    }
    const long last = script.rbegin()->first;
    int failures = 0;
    for (long frame = 1; frame <= last && !game.quit(); ++frame) {
        auto [from, to] = script.equal_range(frame);
        for (auto it = from; it != to; ++it) {
            auto& w = game.input();
            const auto& act = it->second;
            if (act.kind == "tap")
                w.press(act.x, act.y), w.release(act.x, act.y);
            else if (act.kind == "press")
                w.press(act.x, act.y);
            else if (act.kind == "release")
                w.release(act.x, act.y);
            else if (act.kind == "move")
                w.move(act.x, act.y);
            else if (act.kind == "back")
                w.back();
            else if (act.kind == "key")
                w.key(*key_named(act.file));
        }
        game.step();
        for (auto it = from; it != to; ++it)
            if (it->second.kind == "shot") {
                if (game.save_png(it->second.file))
                    SDL_Log("frame %ld -> %s", frame, it->second.file.c_str());
                else
                    ++failures;
            }
    }
    return failures ? 1 : 0;
}

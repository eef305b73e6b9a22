/*
 * Drives the headless game from one seeded generator, so that the same seed, frame count and
 * starting files give the same run. run_monkey loops over monkey::frame, which either acts at
 * random or works its way back to the plain menu, runs the game for one frame and then checks the
 * invariants. A broken rule is only written to report.fault, where the loop sees it and stops. The
 * save folder outlives the single games: when one ends, the next opens on the files it left or on
 * new random ones.
 */
#include "monkey/monkey.hpp"

#include <memory>
#include <random>
#include <vector>

#include "interfaces/ads.hpp"
#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "progress/progreso.hpp"
#include "screens/menu/opciones.hpp"
#include "screens/menu/reseteo.hpp"
#include "screens/menu/salir.hpp"
#include "screens/menu/votar.hpp"
#include "shell/fade.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

constexpr std::size_t element_bound = 600;
constexpr std::uint64_t recovery_limit = 900;  // 30 seconds of play
constexpr int back_every = 25;                 // frames between the recovery's keys

// act draws from these with equal chance. The last is not one of the ad_events constants, so the
// game also meets a kind outside that set.
const char* const event_kinds[] = {ad_events::initialised,
                                   ad_events::consent_info_updated,
                                   ad_events::consent_info_failed,
                                   ad_events::consent_form_loaded,
                                   ad_events::consent_form_load_failed,
                                   ad_events::consent_form_shown,
                                   ad_events::consent_form_show_failed,
                                   ad_events::banner_loaded,
                                   ad_events::banner_failed,
                                   ad_events::interstitial_loaded,
                                   ad_events::interstitial_failed,
                                   ad_events::interstitial_closed,
                                   ad_events::review,
                                   "unknown_kind"};

// The first broken rule of a progress file, or "" when the file is valid or missing.
std::string bad_file(const storage& files, const std::string& name, bool frontier) {
    if (!files.exists(name)) return "";
    const auto raw = files.read(name);
    // A file that exists but cannot be read leaves raw without a value and ends in the same fault
    // as bad Base64.
    const auto text = raw ? base64_decode(*raw) : std::nullopt;
    if (!text) return name + " is not Base64";
    if (frontier) {
        const std::string& t = *text;
        // Accepts 1 to 45 in plain decimal: "7" and "45" pass; "0", "07" and "46" do not. The
        // checks run left to right, so std::stoi sees just one or two digits and cannot throw.
        const bool ok = !t.empty() && t.size() <= 2 && t[0] != '0' &&
                        t.find_first_not_of("0123456789") == std::string::npos &&
                        std::stoi(t) <= 45;
        return ok ? "" : name + " holds no frontier: " + t;
    }
    const auto list = read_lista(*text);
    if (!list || list->size() != 44) return name + " holds no list of 44";
    for (int v : *list)
        if (v != 0 && v != 1) return name + " holds a " + std::to_string(v);
    return "";
}

}  // namespace

// Goes level by level, the frontier before the list, and returns at the first fault. It stands
// outside the unnamed namespace because the kill journal and the monkey's main call it too.
std::string bad_progress_file(const storage& files) {
    for (int nivel = 1; nivel <= 3; ++nivel) {
        const auto f = files_of_level(nivel);
        if (auto bad = bad_file(files, f.nom_fich, true); !bad.empty()) return bad;
        if (auto bad = bad_file(files, f.nom_fich_punt, false); !bad.empty()) return bad;
    }
    return "";
}

namespace {

bool plain_menu(game_world& w) {
    return w.screen() == screens::menu && !w.exists<fade>() && !options_open(w) &&
           !exit_screen_up(w) && !w.exists<ventana_votame>() && !w.exists<ventana_reseteo>();
}

// Members are built in the order declared: saves reads own_saves->path, so own_saves must come
// before it. They are destroyed in reverse, so the game is gone before its temporary folder.
struct monkey {
    std::mt19937_64 random;
    std::unique_ptr<temp_folder> own_saves;
    std::filesystem::path saves;
    std::unique_ptr<test_game> game;
    monkey_report report;
    std::uint64_t next_recovery = 0, recovery_started = 0;
    bool recovering = false;

    monkey(std::uint64_t seed, std::filesystem::path folder)
        : random(seed),
          own_saves(folder.empty() ? std::make_unique<temp_folder>() : nullptr),
          saves(folder.empty() ? own_saves->path : std::move(folder)) {
        new_game(seed);
        // new_game adds to a count that already begins at 1, so the first game would read as 2
        // without this.
        report.games = 1;
        next_recovery = between(300, 3000);
    }

    // A game on the run's saves; half the time they are first set to some random progress,
    // so that the late questions and the level-complete screen are reached too.
    void new_game(std::uint64_t seed) {
        // On a 0 the files stay as the last game left them and progress carries over. The random
        // values keep to bad_file's rules: a frontier of 1 to 45 and 44 marks of 0 or 1.
        if (between(0, 1)) {
            temp_storage files(saves);
            for (int nivel = 1; nivel <= 3; ++nivel) {
                std::vector<int> list(44);
                for (int& v : list) v = static_cast<int>(between(0, 1));
                const auto f = files_of_level(nivel);
                files.write(f.nom_fich, base64_encode(std::to_string(between(1, 45))));
                files.write(f.nom_fich_punt, base64_encode(write_lista(list)));
            }
        }
        // The old game goes first; otherwise make_unique would build the new one on the same
        // folder while the old one still lives.
        game.reset();
        game = std::make_unique<test_game>(seed, saves);
        ++report.games;
        // next_recovery is left alone: when an exit cuts a recovery short, the next frame starts
        // another with a fresh clock.
        recovering = false;
    }

    std::uint64_t between(std::uint64_t lo, std::uint64_t hi) {
        return std::uniform_int_distribution<std::uint64_t>(lo, hi)(random);
    }
    // Reaches 20 beyond both edges: anywhere(600) gives -20 to 620, so touches off the screen
    // occur too.
    double anywhere(double size) {
        return std::uniform_real_distribution<double>(-20, size + 20)(random);
    }

    // A point on the screen, half the time on some element that carries a picture.
    std::pair<double, double> point() {
        if (between(0, 1) == 0) {
            std::vector<element*> targets;
            for (auto* e : game->world.everything())
                if (!e->sprite.empty() && !e->frozen()) targets.push_back(e);
            // With no target, size() - 1 would wrap round to a huge index, so the free point below
            // is used instead.
            if (!targets.empty()) {
                auto* e = targets[between(0, targets.size() - 1)];
                return {e->x + anywhere(20) - 20, e->y + anywhere(20) - 20};
            }
        }
        return {anywhere(600), anywhere(1080)};
    }

    // A point is drawn even when the roll ends in a back key or a service event, which do not use
    // it. Adding, dropping or reordering a draw shifts the later ones, and an old seed then plays
    // a different run. Of 100 rolls, about 45 are taps, 10 presses, 10 releases, 15 moves, 3 back
    // keys and 17 service events.
    void act() {
        const auto [x, y] = point();
        const auto roll =
            between(0, 99);  // mostly taps; back keys rare, or the exit screen is all it sees
        if (roll < 45)
            game->tap(x, y);
        else if (roll < 55)
            game->press(x, y);
        else if (roll < 65)
            game->release(x, y);
        else if (roll < 80)
            game->move(x, y);
        else if (roll < 83)
            game->back();
        else {
            auto e = ad_event(event_kinds[between(0, std::size(event_kinds) - 1)]);
            if (between(0, 1)) e.fields["success"] = between(0, 1) ? "1" : "0";
            if (between(0, 3) == 0) e.fields.erase("type");  // a record without a kind
            game->world.post(std::move(e));
        }
        ++report.actions;
    }

    // The way home: the rate prompt's No when it is up, else the back key.
    void recover() {
        auto& w = game->world;
        if (plain_menu(w)) {
            ++report.recoveries;
            report.longest_recovery =
                std::max(report.longest_recovery, report.frames - recovery_started);
            recovering = false;
            next_recovery = report.frames + between(300, 3000);
            return;
        }
        if (report.frames - recovery_started > recovery_limit) {
            report.fault = "the plain menu was not reached within " +
                           std::to_string(recovery_limit) + " frames (screen " + w.screen() + ")";
            return;
        }
        // frame starts the clock and then runs a frame, so the first call here sees a difference
        // of 1. The keys fall at 25, 50 and so on up to 900, 36 at most.
        if ((report.frames - recovery_started) % back_every != 0) return;
        if (auto* no = w.find<boton_novota5>())
            game->tap(no->x, no->y);
        else
            game->back();
    }

    void check() {
        auto& w = game->world;
        int fades = 0;
        for (auto* e : w.everything()) fades += dynamic_cast<fade*>(e) && !e->frozen();
        if (fades > 1) report.fault = std::to_string(fades) + " fades run at once";
        const int frontier = game->state().max_pantalla;
        if (frontier < 0 || frontier > 45) report.fault = "frontier " + std::to_string(frontier);
        // Unlike the file, the state may hold a frontier of 0, but once a level is chosen only on
        // the menu.
        if (game->state().nivel != 0 && frontier == 0 && w.screen() != screens::menu)
            report.fault = "frontier 0 on " + w.screen();
        // The files are read only while the state is in order, so a fault on disk does not replace
        // one found in memory.
        if (report.fault.empty()) report.fault = bad_progress_file(game->files);
        ++report.screen_frames[w.screen()];
        const auto elements = w.everything().size();
        report.most_elements = std::max<std::uint64_t>(report.most_elements, elements);
        if (elements > element_bound) report.fault = std::to_string(elements) + " elements";
    }

    void frame() {
        if (recovering) {
            recover();
        } else if (report.frames >= next_recovery) {
            recovering = true;
            recovery_started = report.frames;
        } else {
            // A draw of 0 gives two actions, 1 gives one and 2 to 7 give none: on average 3
            // actions in 8 frames.
            for (auto n = between(0, 7); n < 2; ++n) act();  // 0, 1 or 2 actions, mostly none
        }
        // recover may have given up; the frame is then not run, and report.frames stays at the
        // moment of the fault.
        if (!report.fault.empty()) return;
        game->run(1);
        ++report.frames;
        if (game->world.ended()) {
            // The frame count as seed varies from game to game yet repeats on a replay. The frame
            // that ended the game counts in report.frames but is neither checked nor added to
            // screen_frames.
            new_game(report.frames);
            return;
        }
        check();
    }
};

}  // namespace

monkey_report run_monkey(std::uint64_t seed, std::uint64_t frames, std::filesystem::path saves) {
    monkey m(seed, std::move(saves));
    while (m.report.frames < frames && m.report.fault.empty()) m.frame();
    return m.report;
}

}  // namespace pikuro::testing

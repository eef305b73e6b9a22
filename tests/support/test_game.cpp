/*
 * Sets up the headless game for the tests and answers their questions about what it drew. The
 * constructor starts the splash screen but runs no frame, so there is nothing to query until run
 * or run_until has advanced the world. The queries read the calls of the last frame and return
 * copies, which stay valid when the next frame replaces them.
 */
#include "support/test_game.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pikuro::testing {

const manifest& assets() {
    // A local static is filled on the first call, and the reference returned stays valid for the
    // tests that share it.
    static const manifest m = [] {
        std::ifstream in(std::string(PIKURO_ASSETS_DIR) + "/manifest.txt");
        std::stringstream text;
        text << in.rdbuf();
        return manifest::parse(text.str());
    }();
    return m;
}

temp_folder::temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pikuro-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern is the real folder name only
    // after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path = pattern;
}

temp_folder::~temp_folder() {
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// The base class is built first, so the services exist before the world that uses them, and they
// are destroyed after it.
test_game::test_game(std::uint64_t seed, std::filesystem::path save_folder)
    : headless_services(std::move(save_folder)), world(services, assets(), seed) {
    world.start(screens::carga);
}

void test_game::run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame();
}

bool test_game::run_until(const std::string& screen, int frame, int limit) {
    // The check comes before the frame, so a condition already met runs nothing. After the last
    // allowed frame it is checked once more below.
    for (int i = 0; i < limit; ++i) {
        if (world.screen() == screen && static_cast<int>(world.screen_frame()) >= frame)
            return true;
        world.frame();
    }
    return world.screen() == screen && static_cast<int>(world.screen_frame()) >= frame;
}

std::vector<text_cmd> test_game::texts() const {
    std::vector<text_cmd> out;
    for (const auto& c : draws())
        if (auto* t = std::get_if<text_cmd>(&c)) out.push_back(*t);
    return out;
}

std::vector<sprite_cmd> test_game::sprites() const {
    std::vector<sprite_cmd> out;
    for (const auto& c : draws())
        if (auto* s = std::get_if<sprite_cmd>(&c)) out.push_back(*s);
    return out;
}

std::vector<sprite_cmd> test_game::sprites(const std::string& name) const {
    std::vector<sprite_cmd> out;
    for (const auto& s : sprites())
        if (s.name == name) out.push_back(s);
    return out;
}

bool test_game::shows_text(const std::string& s) const {
    for (const auto& t : texts())
        if (t.text == s) return true;
    return false;
}

std::vector<std::size_t> test_game::not_shown(const std::vector<draw_cmd>& drawn) const {
    const auto& shown = draws();
    std::vector<std::size_t> missing;
    // A draw must be equal in full, not just in name. Equal entries in drawn can all be matched by
    // a single shown draw.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (std::find(shown.begin(), shown.end(), drawn[i]) == shown.end()) missing.push_back(i);
    return missing;
}

std::size_t count_sprites(const std::vector<draw_cmd>& drawn, const std::string& name) {
    return static_cast<std::size_t>(
        std::count_if(drawn.begin(), drawn.end(), [&](const draw_cmd& c) {
            const auto* s = std::get_if<sprite_cmd>(&c);
            return s && s->name == name;
        }));
}

}  // namespace pikuro::testing

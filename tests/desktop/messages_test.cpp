/*
 * Checks what the player is told when the game cannot start or starts without something, and where
 * progress is saved without a home folder. The tests lay out asset folders in a temporary place,
 * set the environment, and only then build the app, which meets those conditions as it starts.
 * Results are read from failure(), the captured standard error, the log and the disk. scoped_env
 * puts changed variables back, so one test's settings do not reach the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.hpp"
#include "platform/sdl/app.hpp"
#include "platform/sdl/no_display.hpp"
#include "runtime/sha256.hpp"
#include "sdl/log_capture.hpp"
#include "support/log_lines.hpp"
#include "support/test_game.hpp"

namespace pikuro::desktop {
namespace {

// Sets an environment variable for the life of the object, then puts it back.
struct scoped_env {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one that was set but empty; old is empty in both cases.
    bool had;
    // A null value removes the variable instead of setting it.
    scoped_env(std::string n, const char* value) : name(std::move(n)) {
        // Uses the member, because the parameter has been moved from.
        const char* v = std::getenv(name.c_str());
        had = v != nullptr;
        // Copied at once: the text getenv points to may change when the variable is set below.
        if (had) old = v;
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~scoped_env() {
        if (had)
            ::setenv(name.c_str(), old.c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

// The one line that the game gives when it cannot start, for each cause.
TEST(StartUpMessages, OneLineNamesWhatIsMissing) {
    testing::temp_folder scratch;
    namespace fs = std::filesystem;
    const fs::path empty = scratch.path / "empty", incomplete = scratch.path / "incomplete";
    fs::create_directories(empty);
    fs::create_directories(incomplete);
    // The list itself is well formed: one sound entry, a checksum field of 64 digits and an end
    // line that counts one. What is left to complain about is the file, which does not exist.
    std::ofstream(incomplete / "manifest.txt")
        << "sound snd_musica sounds/gone.ogg 1 " << std::string(64, '0') << "\nend 1\n";
    const fs::path garbage = scratch.path / "garbage", cut = scratch.path / "cut";
    fs::create_directories(garbage);
    fs::create_directories(cut);
    std::ofstream(garbage / "manifest.txt") << "\x89PNG\r\n\x1a\n\x01\x02 not a list of assets\n";
    {
        // The shipped list, cut short at a line break: every line left is well formed.
        std::ifstream whole(std::string(PIKURO_ASSETS_DIR) + "/manifest.txt");
        // The enclosing block closes this stream, which writes out its buffer before the app reads
        // the file.
        std::ofstream part(cut / "manifest.txt");
        std::string line;
        for (int i = 0; i < 40 && std::getline(whole, line); ++i) part << line << "\n";
    }
    // Asset lists that are no list: a device without end, a pipe nobody writes to, a file far
    // longer than any list of assets, and one with a single fault.
    const fs::path device = scratch.path / "device", pipe = scratch.path / "pipe",
                   huge = scratch.path / "huge", one = scratch.path / "one";
    for (const auto& d : {device, pipe, huge, one}) fs::create_directories(d);
    // The kind of file must be looked at before reading. The device never ends, and an ordinary
    // open of the pipe for reading would wait for a writer, so the test would hang.
    fs::create_symlink("/dev/zero", device / "manifest.txt");
    ::mkfifo((pipe / "manifest.txt").c_str(), 0600);
    // 3 << 20 is 3145728 bytes, three times the limit of 1048576 named in the expected message.
    std::ofstream(huge / "manifest.txt") << std::string(3 << 20, '#') << "\nend 0\n";
    // The list of the game's own assets, with a font replaced: by bytes the list does not
    // describe, or by bytes that are no font at all but that the list was made from.
    const fs::path changed_font = scratch.path / "changed_font", no_font = scratch.path / "no_font";
    const std::string shipped_list = [] {
        std::ifstream in(std::string(PIKURO_ASSETS_DIR) + "/manifest.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    // The folders start as links to the shipped assets, which saves copying them; fonts is then
    // replaced by a real copy.
    for (const auto& d : {changed_font, no_font}) {
        fs::create_directories(d);
        for (const char* sub : {"images", "sounds", "fonts"})
            fs::create_directory_symlink(fs::path(PIKURO_ASSETS_DIR) / sub, d / sub);
    }
    // The link must go before the copy is made and written to, since writing through it would
    // overwrite the shipped font. Removing a link leaves its target alone.
    fs::remove(changed_font / "fonts");
    fs::copy(fs::path(PIKURO_ASSETS_DIR) / "fonts", changed_font / "fonts",
             fs::copy_options::recursive);
    // The false font has the 134916 bytes that the list gives for the real one, so its size raises
    // no complaint and the checksum has to find the change.
    std::ofstream(changed_font / "fonts/Comfortaa-Bold.ttf", std::ios::binary | std::ios::trunc)
        << std::string(134916, 'x');
    std::ofstream(changed_font / "manifest.txt") << shipped_list;
    {
        const std::string not_a_font(134916, 'x');
        std::string list = shipped_list;
        const std::string old_check =
            "134916 0b82ab5fdba8e0147e38e89237ea4a430f0d7017c313d9b8e56a309acde756c0";
        // The entry now carries the checksum of the false font, so the content check passes and
        // the failure comes from using it as a font. If the shipped font changes, old_check must
        // follow: the search would find nothing and replace would throw std::out_of_range.
        list.replace(list.find(old_check), old_check.size(),
                     "134916 " + sha256_hex(not_a_font) + " ");
        fs::remove(no_font / "fonts");
        fs::copy(fs::path(PIKURO_ASSETS_DIR) / "fonts", no_font / "fonts",
                 fs::copy_options::recursive);
        std::ofstream(no_font / "fonts/Comfortaa-Bold.ttf", std::ios::binary | std::ios::trunc)
            << not_a_font;
        std::ofstream(no_font / "manifest.txt") << list;
    }
    // The sound file is missing here too, yet the expected message speaks of the count: the list
    // is judged before the files it names.
    std::ofstream(one / "manifest.txt")
        << "sound snd_musica sounds/gone.ogg 1 " << std::string(64, '0') << "\nend 2\n";

    struct row {
        std::string name;
        // True asks for a real window, false for drawing off screen.
        bool window;
        std::string assets;
        // A null value means that the variable is removed for this row.
        std::vector<std::pair<std::string, const char*>> env;
        std::string expected;
    };
    // The first row removes four variables: SDL_VIDEODRIVER could name a driver that needs no
    // display, and XDG_RUNTIME_DIR is where a default Wayland socket would be found. Most expected
    // texts are just the start of the message.
    const std::vector<row> rows = {
        {"no display",
         true,
         PIKURO_ASSETS_DIR,
         {{"SDL_VIDEODRIVER", nullptr},
          {"DISPLAY", nullptr},
          {"WAYLAND_DISPLAY", nullptr},
          {"XDG_RUNTIME_DIR", nullptr}},
         "no display to open the game's window on: tried X11 (DISPLAY is not set) and Wayland "
         "(WAYLAND_DISPLAY is not set; no compositor at the default wayland-0)"},
        {"no assets folder",
         false,
         (scratch.path / "nowhere").string(),
         {},
         "the game's assets could not be read: no readable manifest.txt in " +
             (scratch.path / "nowhere").string() +
             "; set PIKURO_ASSETS to the folder that holds them"},
        {"no manifest",
         false,
         empty.string(),
         {},
         "the game's assets could not be read: no readable manifest.txt in " + empty.string()},
        {"a missing file",
         false,
         incomplete.string(),
         {},
         "the game's assets in " + incomplete.string() +
             " are incomplete: sounds/gone.ogg cannot be read; set " + "PIKURO_ASSETS"},
        {"a garbage asset list",
         false,
         garbage.string(),
         {},
         "the game's asset list manifest.txt in " + garbage.string() +
             " is damaged (line 1: not a manifest line"},
        {"an asset list cut short",
         false,
         cut.string(),
         {},
         "the game's asset list manifest.txt in " + cut.string() +
             " is damaged (line 40: no end line"},
        {"an asset list that is a device",
         false,
         device.string(),
         {},
         "the game's asset list manifest.txt in " + device.string() +
             " is not a regular file; set PIKURO_ASSETS"},
        {"an asset list that is a pipe",
         false,
         pipe.string(),
         {},
         "the game's asset list manifest.txt in " + pipe.string() + " is not a regular file"},
        {"an asset list too long",
         false,
         huge.string(),
         {},
         "the game's asset list manifest.txt in " + huge.string() +
             " is longer than any list of assets (1048576 bytes)"},
        {"an asset list with one fault",
         false,
         one.string(),
         {},
         "the game's asset list manifest.txt in " + one.string() +
             " is damaged (line 2: the end line counts 2 entries, 1 comes before it; 1 fault "
             "in all); set PIKURO_ASSETS to the folder that holds them"},
        {"a font that is not the one listed",
         false,
         changed_font.string(),
         {},
         "the game's font fonts/Comfortaa-Bold.ttf in " + changed_font.string() +
             " is damaged (its content is not the one listed (SHA-256 differs)); set "
             "PIKURO_ASSETS"},
        {"a font that cannot be drawn with",
         false,
         no_font.string(),
         {},
         "the game's font fonts/Comfortaa-Bold.ttf in " + no_font.string() + " is damaged ("},
    };
    for (const auto& r : rows) {
        // Begun before the app is built, so that lines logged during start-up are caught.
        sdl::log_capture log;
        // Held by pointer because a growing vector of plain scoped_env objects would copy them and
        // destroy the old ones, and those destructors would restore the variables too early.
        std::vector<std::unique_ptr<scoped_env>> env;
        for (const auto& [name, value] : r.env)
            env.push_back(std::make_unique<scoped_env>(name, value));
        sdl::app_options options;
        options.offscreen_scale = r.window ? 0 : 1;
        options.assets_folder = r.assets;
        options.assets_hint = assets_hint();
        options.save_folder = scratch.path.string();
        // The game's line is its failure(); nothing else reaches the terminal, not even
        // the Wayland client library's complaint about XDG_RUNTIME_DIR.
        ::testing::internal::CaptureStderr();
        // The optional lets the app be built while standard error is captured and still be
        // questioned afterwards.
        std::optional<sdl::app> game;
        game.emplace(options, desktop_services(false));
        // This also ends the capture, which must happen before the next row starts one: Google
        // Test allows one at a time.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << r.name;
        EXPECT_FALSE(game->ok()) << r.name;
        EXPECT_EQ(game->failure().rfind(r.expected, 0), 0u) << r.name << ": " << game->failure();
        EXPECT_EQ(game->failure().find('\n'), std::string::npos) << r.name;
        // The message part is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines.empty()) << r.name << ": " << log.lines.front();  // that one line
    }
}

// What the no-display line names, for each way the display can be missing.
TEST(StartUpMessages, NoDisplayNamesWhatWasTried) {
    const std::string start = "no display to open the game's window on: ";
    const std::string no_wayland =
        "Wayland (WAYLAND_DISPLAY is not set; no compositor at the default wayland-0)";
    struct row {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // The environment is a map handed over through a lookup function, so no variable of the
    // process changes and no display is needed.
    const std::vector<row> rows = {
        {{}, start + "tried X11 (DISPLAY is not set) and " + no_wayland},
        {{{"DISPLAY", ":77"}},
         start + "tried X11 (no X server answers at DISPLAY=:77) and " + no_wayland},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-9"}},
         start + "tried X11 (DISPLAY is not set) and Wayland (no compositor answers at "
                 "WAYLAND_DISPLAY=wayland-9)"},
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":0"}},
         start + "SDL_VIDEODRIVER=x11 asks for SDL's \"x11\" driver, which did not start "
                 "(x11 not available)"},
    };
    for (const auto& r : rows) {
        // Returns null for an absent name, as getenv does. The pointers lead into the row and stay
        // valid during the call.
        const auto get = [&](const char* name) -> const char* {
            auto it = r.env.find(name);
            return it == r.env.end() ? nullptr : it->second.c_str();
        };
        // The whole text is compared here. The second argument, SDL's own error, shows up in the
        // row that names a driver and not in the others.
        EXPECT_EQ(sdl::no_display_message(get, "x11 not available"), r.expected);
    }
}

// With no sound card the game plays on, and the terminal gets its one line, not ALSA's.
TEST(StartUpMessages, NoSoundCardIsOneLine) {
    testing::temp_folder scratch;
    const std::string no_config = (scratch.path / "asound.conf").string();
    std::ofstream(no_config).close();  // ALSA with an empty configuration: no default device
    // The dummy video driver leaves sound as the one thing lacking, and naming alsa keeps SDL from
    // trying its other sound drivers.
    scoped_env video("SDL_VIDEODRIVER", "dummy"), sound("SDL_AUDIODRIVER", "alsa"),
        alsa("ALSA_CONFIG_PATH", no_config.c_str());
    sdl::app_options options;
    options.offscreen_scale = 1;
    options.assets_folder = PIKURO_ASSETS_DIR;
    options.save_folder = scratch.path.string();
    // Makes run() return by itself after three frames.
    options.frame_limit = 3;
    ::testing::internal::CaptureStderr();
    {
        // The inner block destroys the app before the capture is read, so output at shutdown
        // counts as well.
        sdl::app game(options, desktop_services(false));
        ASSERT_TRUE(game.ok()) << game.failure();
        game.run();
    }
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.rfind("INFO: playing without sound: ALSA", 0), 0u) << out;
    // One line break in total: a second line from ALSA would fail here.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST(StartUpMessages, AWindowOnADriverAskedForByNameIsFine) {
    testing::temp_folder scratch;
    // The dummy driver opens windows without a display, so asking for it by name must not lead to
    // the no-display message.
    scoped_env video("SDL_VIDEODRIVER", "dummy");
    sdl::app_options options;
    options.assets_folder = PIKURO_ASSETS_DIR;
    options.save_folder = scratch.path.string();
    options.frame_limit = 3;
    sdl::app game(options, desktop_services(false));
    ASSERT_TRUE(game.ok()) << game.failure();
    game.run();
    // The limit is met exactly, with no frame missing or added.
    EXPECT_EQ(game.game().frame_number(), 3u);
}

// Where the saves go when no folder is given: an empty variable counts as none (SDL would
// take HOME="" for a home at the root and save under /.local/share).
TEST(StartUpMessages, AnEmptyHomeIsNoHome) {
    testing::temp_folder scratch;
    namespace fs = std::filesystem;
    // Remembered because the fallback folder lies under the current directory, which moves into
    // the scratch folder and must leave it again before that is deleted.
    const fs::path here = fs::current_path();
    fs::current_path(scratch.path);
    // Never created by the test: the app has to make the whole path below it.
    const std::string home = (scratch.path / "home").string();
    struct row {
        // A null xdg leaves XDG_DATA_HOME unset.
        const char *xdg, *home;
        fs::path folder;
        bool said;  // the log says where the saves go, there being no home folder
    };
    const row rows[] = {
        {nullptr, "", scratch.path / "pikuro-saves", true},
        {"", "", scratch.path / "pikuro-saves", true},
        {"", home.c_str(), fs::path(home) / ".local/share/pikuro/pikuro", false},
        {nullptr, home.c_str(), fs::path(home) / ".local/share/pikuro/pikuro", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") +
                     (r.xdg ? "\"" + std::string(r.xdg) + "\"" : "unset") + ", HOME \"" + r.home +
                     "\"");
        // Declared before the app, so the variables are in place when it starts and are put back
        // after it is gone, before the next row.
        scoped_env xdg("XDG_DATA_HOME", r.xdg), home_env("HOME", r.home);
        sdl::log_capture log;
        sdl::app_options options;
        options.offscreen_scale = 1;
        options.assets_folder = PIKURO_ASSETS_DIR;
        // No save folder is given in the options, which is what makes the app choose one.
        sdl::app game(options, desktop_services(false));
        ASSERT_TRUE(game.ok()) << game.failure();
        EXPECT_TRUE(fs::is_directory(r.folder)) << r.folder;
        // Counted exactly: the notice comes once without a home folder and not at all with one.
        EXPECT_EQ(
            testing::lines_naming(log, "no home folder: progress is saved in " + r.folder.string()),
            r.said ? 1 : 0);
    }
    fs::current_path(here);
}

}  // namespace
}  // namespace pikuro::desktop

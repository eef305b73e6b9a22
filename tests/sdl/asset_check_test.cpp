/*
 * Holds asset files against the size and hash their manifest lists, and picture bytes against
 * their own chunk structure, and expects a refused file to be logged once however often it is
 * asked for. check_assets_against puts a manifest in force for the whole process, and the canvas,
 * the audio, open_asset and read_asset_text then work under it. The tests that open files
 * therefore install theirs first and put an empty one back at the end, so that no later test is
 * held to a list whose files are gone. Reports are counted through a log_capture that is alive
 * while the files are used.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "runtime/painter.hpp"
#include "runtime/sha256.hpp"
#include "sdl/log_capture.hpp"
#include "sdl/wav_files.hpp"
#include "support/log_lines.hpp"

namespace pikuro::sdl {
namespace {

// Binary mode keeps the bytes as they are on disk, which the sizes and hashes depend on. A file
// that does not open gives an empty string, not an error.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing::lines_naming;

// A picture cut short inside its transparency chunk, and a sound cut short, listed with the
// size and hash of the whole files.
struct damaged_assets {
    wav_folder folder;
    manifest assets;
    damaged_assets() {
        const std::string png = bytes_of(std::string(PIKURO_ASSETS_DIR) + "/images/btn_base.png");
        const auto trns = png.find("tRNS");
        // find gives the place of the chunk's four type letters, so 13 bytes from there keep the
        // letters and nine bytes after them.
        std::ofstream(folder.path / "cut.png", std::ios::binary) << png.substr(0, trns + 13);
        const std::string wav = wav_folder::wav(16000);
        std::ofstream(folder.path / "cut.wav", std::ios::binary) << wav.substr(0, wav.size() / 2);
        // checked() is given the whole files' bytes while the cut ones are on disk, so neither
        // entry matches its file. The end line carries the number of entries.
        assets =
            manifest::parse("sprite spr_cut cut.png 250 120 1 250 120 " + wav_folder::checked(png) +
                            "sound snd_cut cut.wav " + wav_folder::checked(wav) + "end 2\n");
        check_assets_against(assets);
    }
    // This body runs before the members are destroyed, so the list is withdrawn while the folder
    // still exists.
    ~damaged_assets() { check_assets_against(manifest{}); }
};

TEST(AssetCheck, ADamagedPictureIsNeverDecodedAndIsReportedOnceByName) {
    damaged_assets d;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the canvas before the renderer it draws with is destroyed.
        log_capture log;
        sdl_canvas canvas(renderer, d.assets, 1);
        painter pen(canvas, d.assets);
        // Three frames ask for the same picture; a report made on each try would count 3.
        for (int frame = 0; frame < 3; ++frame) {
            canvas.begin_frame();
            pen.sprite("spr_cut", 0, 300, 300);  // the system's decoder would loop for ever on it
            canvas.end_frame();
        }
        EXPECT_EQ(lines_naming(log, "cut.png"), 1);
        EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();  // that line alone
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

TEST(AssetCheck, ADamagedSoundIsNeverDecodedAndIsReportedOnceByName) {
    damaged_assets d;
    // SDL picks its audio driver when audio starts, so this has to come before sdl_audio is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Capturing starts before the audio is built, so a report made while it loads is counted too.
    log_capture log;
    sdl_audio a(d.assets);
    // Without a working mixer nothing would play anyway, and the checks below would prove nothing
    // about the file.
    ASSERT_TRUE(a.has_sound());
    for (int i = 0; i < 3; ++i) a.play("snd_cut", false, 1);
    EXPECT_FALSE(a.is_playing("snd_cut"));
    EXPECT_EQ(lines_naming(log, "cut.wav"), 1) << (log.lines.empty() ? "no lines" : log.lines[0]);
    EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
}

// A picture cut inside its transparency chunk, listed under its own size and hash (a list
// made from the damaged file): the system's decoder would read past its end for ever. The
// game draws on without it, and says so once.
TEST(AssetCheck, ADamagedPictureThatTheListDescribesNeverHangsTheGame) {
    wav_folder folder;
    const std::string png = bytes_of(std::string(PIKURO_ASSETS_DIR) + "/images/btn_base.png");
    const std::string cut = png.substr(0, png.find("tRNS") + 13);
    std::ofstream(folder.path / "cut.png", std::ios::binary) << cut;
    std::ofstream(folder.path / "junk.png", std::ios::binary) << "\x89PNG not a picture";
    // Here the sizes and hashes are those of the damaged bytes, so that comparison passes and only
    // a look at the picture's own structure can refuse it.
    const auto assets =
        manifest::parse("sprite spr_cut cut.png 250 120 1 250 120 " + wav_folder::checked(cut) +
                        "sprite spr_junk junk.png 25 12 1 25 12 " +
                        wav_folder::checked("\x89PNG not a picture") + "end 2\n");
    check_assets_against(assets);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        log_capture log;
        sdl_canvas canvas(renderer, assets, 1);
        painter pen(canvas, assets);
        for (int frame = 0; frame < 3; ++frame) {
            canvas.begin_frame();
            pen.sprite("spr_cut", 0, 300, 300);
            pen.sprite("spr_junk", 0, 100, 100);
            canvas.end_frame();
        }
        EXPECT_EQ(lines_naming(log, "cut.png"), 1);
        EXPECT_EQ(lines_naming(log, "junk.png"), 1);
        EXPECT_EQ(log.lines.size(), 2u) << log.lines.back();
    }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    check_assets_against(manifest{});
}

TEST(AssetCheck, APictureIsWholeOnlyWithEveryChunkInsideAndRight) {
    const std::string png = bytes_of(std::string(PIKURO_ASSETS_DIR) + "/images/btn_base.png");
    std::string webp;
    // Directory order is unspecified: the last WebP met is used, and the rows below have to hold
    // for whichever that is.
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(PIKURO_ASSETS_DIR) + "/images"))
        if (e.path().extension() == ".webp") webp = bytes_of(e.path().string());
    ASSERT_FALSE(webp.empty());
    std::string bad_crc = png;
    // Offset 4 is the chunk's first data byte, so this flips one bit of the second and leaves the
    // stored CRC as it was.
    bad_crc[png.find("tRNS") + 5] ^= 1;
    struct row {
        const char* what;
        std::string bytes, fault;
    };
    // A chunk's length stands in the four bytes before its type. Cutting at IEND - 4 drops that
    // too, so the file ends cleanly between chunks and the fault is the missing IEND, not a chunk
    // cut short.
    const row rows[] = {
        {"a whole PNG", png, ""},
        {"a whole WebP", webp, ""},
        {"cut in its tRNS chunk", png.substr(0, png.find("tRNS") + 13),
         "the file ends inside its tRNS chunk"},
        {"a byte changed", bad_crc, "the CRC of its tRNS chunk is wrong"},
        {"no IEND", png.substr(0, png.find("IEND") - 4), "the file ends before its IEND chunk"},
        {"a WebP cut short", webp.substr(0, webp.size() / 2), "its RIFF size is not the file's"},
    };
    for (const auto& r : rows) EXPECT_EQ(picture_fault(r.bytes), r.fault) << r.what;
}

// The counterpart of the refusals: a check that turned every file away would pass the tests above
// but fail here.
TEST(AssetCheck, AFileAsListedOpens) {
    wav_folder folder;
    const auto assets = folder.sounds({"q0"});
    check_assets_against(assets);
    SDL_RWops* rw = open_asset("q0.wav");
    EXPECT_NE(rw, nullptr);
    // The caller owns the opened stream and has to close it.
    if (rw) SDL_RWclose(rw);
    check_assets_against(manifest{});
}

TEST(AssetCheck, AFileOpensOnlyWhenItsSizeAndHashAreTheListedOnes) {
    // One file on disk; the manifest lists it with a size and hash, right or wrong.
    const std::string content(100000, 'p');  // more than one read of the check's buffer
    std::string altered = content;
    altered[2500] = 'q';  // the same size, one byte other
    const std::string good_hash = sha256_hex(content);
    // A case can fail at two stages. A malformed hash makes the manifest refuse the line, so
    // listed_at_all is false; a well-formed entry that does not match is taken, and the file is
    // refused when it is opened. The altered file has the listed 100000 bytes but another hash:
    // its entry exists, the read gives nothing, and one line is logged.
    struct hash_case {
        const char* what;
        std::string on_disk;
        std::string listed;  // the manifest's size and hash, as written on its line
        bool listed_at_all;  // the manifest takes the line
        bool opens;
    };
    const std::vector<hash_case> cases{
        {"as listed", content, std::to_string(content.size()) + " " + good_hash, true, true},
        {"one byte other, same size", altered, std::to_string(content.size()) + " " + good_hash,
         true, false},
        {"one byte more", content + "p", std::to_string(content.size()) + " " + good_hash, true,
         false},
        {"one byte short", content.substr(1), std::to_string(content.size()) + " " + good_hash,
         true, false},
        {"the hash of another file", content,
         std::to_string(content.size()) + " " + sha256_hex(altered), true, false},
        {"a hash of 65 digits", content, std::to_string(content.size()) + " " + good_hash + "0",
         false, false},
        {"a hash that is not hex", content,
         std::to_string(content.size()) + " " + std::string(63, '0') + "g", false, false},
        {"a hash in capitals", content,
         std::to_string(content.size()) + " " +
             [&] {
                 // The manifest takes hash digits in lower case only, so the right value in
                 // capitals is still refused.
                 std::string up = good_hash;
                 for (auto& c : up)
                     c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 return up;
             }(),
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wav_folder folder;
        std::ofstream(folder.path / "f.png", std::ios::binary) << c.on_disk;
        const auto assets =
            manifest::parse("sprite spr_f f.png 10 10 1 10 10 " + c.listed + "\nend 1\n");
        EXPECT_EQ(assets.errors() == 0, c.listed_at_all) << assets.first_error();
        // An entry the manifest refuses is no asset at all: nothing asks for its file.
        EXPECT_EQ(assets.sprite("spr_f") != nullptr, c.listed_at_all);
        log_capture log;
        check_assets_against(assets);
        // The content is no picture at all, yet the matching case opens: reading as text compares
        // size and hash, not picture structure.
        const auto text = c.listed_at_all ? read_asset_text("f.png") : std::nullopt;
        EXPECT_EQ(text.has_value(), c.opens);
        if (text) {
            EXPECT_EQ(*text, c.on_disk);
        }
        if (c.listed_at_all) {
            EXPECT_EQ(lines_naming(log, "f.png"), c.opens ? 0 : 1);
        }
        check_assets_against(manifest{});
    }
}

}  // namespace
}  // namespace pikuro::sdl

/*
 * Checks how the desktop program reads its arguments, what its help says and where it looks for
 * its assets. Parsing goes from a list of strings to a struct with an action, an error message and
 * the options, so each row is one call. The assets test builds a folder tree bit by bit, and its
 * steps depend on their order: each added manifest sets up the next expected answer.
 */
#include "platform/desktop/command_line.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.hpp"
#include "support/test_game.hpp"

namespace pikuro::desktop {
namespace {

using action = command_line::action;

TEST(CommandLine, ReadsEachOption) {
    struct row {
        std::vector<std::string> args;
        action what;
        std::string error;  // the start of the message, for errors
    };
    // Help wins over version even when it comes second. An option after --lang is not taken as its
    // value, language codes are matched with their case, and a number must fill the whole
    // argument, so 12x is refused.
    const std::vector<row> rows = {
        {{}, action::play, ""},
        {{"--help"}, action::help, ""},
        {{"-h"}, action::help, ""},
        {{"--version"}, action::version, ""},
        {{"--version", "--help"}, action::help, ""},
        {{"--fullscreen", "--lang", "es", "--save", "/tmp/x", "--demo-services", "--verbose",
          "--frames", "30"},
         action::play,
         ""},
        {{"--bogus"}, action::error, "unknown option \"--bogus\""},
        {{"game.sav"}, action::error, "unknown option \"game.sav\""},
        {{"--lang"}, action::error, "--lang needs a value"},
        {{"--save", ""}, action::error, "--save needs a value"},
        {{"--lang", "--fullscreen"}, action::error, "--lang needs a value"},
        {{"--lang", "xx"}, action::error, "unknown language \"xx\" for --lang (known: es, en)"},
        {{"--lang", "ES"}, action::error, "unknown language \"ES\" for --lang (known: es, en)"},
        {{"--frames", "ten"}, action::error, "--frames needs a whole number above 0"},
        {{"--frames", "0"}, action::error, "--frames needs a whole number above 0"},
        {{"--frames", "12x"}, action::error, "--frames needs a whole number above 0"},
    };
    for (const auto& r : rows) {
        const command_line c = parse_command_line(r.args);
        // An empty list has no first argument to name the row by.
        const std::string name = r.args.empty() ? "(none)" : r.args[0];
        EXPECT_EQ(c.what, r.what) << name;
        // Searching backwards from 0 compares the start of the message alone, so a row may leave
        // out its tail.
        EXPECT_EQ(c.error.rfind(r.error, 0), 0u) << name << ": " << c.error;
    }
    // Index 5 is the sixth row, the one that gives the options together. A row inserted above it
    // shifts this index.
    const command_line all = parse_command_line(rows[5].args);
    EXPECT_TRUE(all.fullscreen && all.demo_services && all.verbose);
    EXPECT_EQ(all.language, "es");
    EXPECT_EQ(all.save_folder, "/tmp/x");
    EXPECT_EQ(all.frame_limit, 30u);
    const command_line none = parse_command_line({});
    EXPECT_FALSE(none.fullscreen || none.demo_services || none.verbose);
}

TEST(CommandLine, TheHelpNamesEveryOptionOfTheUsageLine) {
    const std::string help = help_text("1.2.3");
    EXPECT_NE(help.find("Pikuro 1.2.3"), std::string::npos);
    EXPECT_NE(help.find(usage_line()), std::string::npos);
    // The line break and two spaces require an entry that starts its own line; a mention in the
    // usage line does not count.
    for (const char* option : {"--fullscreen", "--lang", "--save", "--demo-services", "--verbose",
                               "--frames", "--help", "--version"})
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(help.find("PIKURO_ASSETS"), std::string::npos);
}

TEST(AssetsFolder, TheOverrideThenBesideTheExecutableThenUnderItsPrefix) {
    testing::temp_folder root;
    namespace fs = std::filesystem;
    // For an executable in bin, the prefix is the folder above it, and the assets lie under share
    // there.
    const fs::path bin = root.path / "bin", installed = root.path / "share" / "pikuro" / "assets";
    fs::create_directories(bin);
    // The folder is passed with its trailing slash, the form that SDL_GetBasePath returns.
    const std::string exe = bin.string() + "/";
    // Nothing anywhere: the install prefix's folder, to be named in the message.
    EXPECT_EQ(assets_folder(nullptr, exe), installed.string());
    EXPECT_EQ(assets_folder("", exe), installed.string());
    fs::create_directories(installed);
    // A manifest with nothing but a remark is enough here: the search does not judge the contents.
    std::ofstream(installed / "manifest.txt") << "# empty\n";
    EXPECT_EQ(assets_folder(nullptr, exe), installed.string());
    // Both places now hold a manifest, and the one beside the executable wins.
    fs::create_directories(bin / "assets");
    std::ofstream(bin / "assets" / "manifest.txt") << "# empty\n";
    EXPECT_EQ(assets_folder(nullptr, exe), (bin / "assets").string());
    // The override is returned as given, though this test never creates that folder and two usable
    // ones exist.
    EXPECT_EQ(assets_folder("/somewhere/else", exe), "/somewhere/else");
}

}  // namespace
}  // namespace pikuro::desktop

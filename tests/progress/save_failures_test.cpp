#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "play/play_driver.hpp"
#include "support/log_lines.hpp"

namespace pikuro::testing {
namespace {

TEST(SaveFailures, ACrashBetweenTheTwoWritesNeverLeavesARightAnswerMarkedWrong) {
    temp_folder folder;
    {
        play_game g(1, folder.path);
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        g.files.writes_before_crash = 1;  // the answer's first write lands, then the game dies
        g.answer(true);
    }
    play_game again(1, folder.path);
    again.to_menu();
    again.state().nivel = 1;
    primera_vez(again.state(), again.files);
    contar_resultados(again.state());
    // The question is asked again; it is not counted as answered wrong.
    EXPECT_EQ(again.state().perdidas, 0);
    EXPECT_EQ(again.state().max_pantalla, 1);
    EXPECT_EQ(again.stored_list(1)->at(0), 1);
}

TEST(SaveFailures, AFileThatCannotBeSavedIsLoggedOnceAndSavedOnceItCanBe) {
    play_game g;
    const std::string results = "zq_fcl_rcrd.dat";
    std::filesystem::create_directory(g.save_folder() / results);  // no file can go there
    g.to_menu();
    g.choose(1);
    for (int q = 1; q <= 3; ++q) {
        g.settle(screens::pregunta);
        g.answer(true);
        g.run(30);
        g.next();
    }
    EXPECT_EQ(lines_naming(g.log, results), 1);
    EXPECT_EQ(lines_naming(g.log, "zq_fcl.dat "), 0);  // the frontier file saved well
    const auto line = std::find_if(g.log.lines.begin(), g.log.lines.end(), [&](const auto& l) {
        return l.find(results) != std::string::npos;
    });
    ASSERT_NE(line, g.log.lines.end());
    EXPECT_NE(line->find(g.save_folder().string()), std::string::npos) << *line;

    // The game went on, and the next save after the way is clear writes the file.
    std::filesystem::remove(g.save_folder() / results);
    g.settle(screens::pregunta);
    g.answer(false);
    ASSERT_TRUE(g.stored_list(1));
    EXPECT_EQ(*g.stored_list(1), list_with_right({1, 2, 3}));
}

TEST(SaveFailures, AFolderThatCannotBeMadeIsLoggedAndEveryFileOnce) {
    temp_folder dir;
    std::ofstream(dir.path / "plain_file") << "x";
    memory_log log;
    temp_storage files(dir.path / "plain_file" / "saves", &log);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(files.write("zq_fcl.dat", "MQ=="));
        EXPECT_FALSE(files.write("zq_mdn.dat", "MQ=="));
    }
    EXPECT_EQ(lines_naming(log, "could not make the saves folder"), 1);
    EXPECT_EQ(lines_naming(log, "zq_fcl.dat"), 1);
    EXPECT_EQ(lines_naming(log, "zq_mdn.dat"), 1);
}

TEST(SaveFailures, AFileLongerThanAnySaveIsNotReadButSetAside) {
    play_game g;
    const auto frontier = g.save_folder() / "zq_fcl.dat";
    {
        std::ofstream out(frontier, std::ios::binary);
        out << "MQ==";
    }
    std::filesystem::resize_file(frontier, 200u << 20);  // sparse: 200 MB of zeros after "MQ=="
    EXPECT_FALSE(g.files.read("zq_fcl.dat"));
    g.state().nivel = 1;
    primera_vez(g.state(), g.files);
    EXPECT_EQ(g.state().max_pantalla, 1);
    EXPECT_EQ(g.files.read("zq_fcl.dat"), "MQ==");
    EXPECT_EQ(std::filesystem::file_size(g.save_folder() / "zq_fcl.dat.damaged1"), 200u << 20);
    EXPECT_EQ(lines_naming(g.log, "zq_fcl.dat"), 1);
}

TEST(SaveFailures, WithoutAHomeFolderTheSavesGoToAFolderOfTheirOwnHereAndTheLogSaysWhere) {
    memory_log log;
    EXPECT_EQ(saves_folder("/given", "/system/", log), "/given");
    EXPECT_EQ(saves_folder("", "/system/", log), "/system/");
    EXPECT_TRUE(log.lines.empty());
    const auto here = std::filesystem::current_path() / "pikuro-saves";
    EXPECT_EQ(saves_folder("", nullptr, log), here);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(here.string()), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace pikuro::testing

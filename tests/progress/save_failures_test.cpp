#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "play/play_driver.hpp"
#include "support/log_lines.hpp"

namespace pikuro::testing {
namespace {

constexpr uid_t nobody = 65534;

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

TEST(SaveFailures, AFirstSaveThatFailsIsMadeOnceThereIsRoom) {
    play_game g;
    g.to_menu();
    g.files.writes_before_crash = 0;  // a full disk: the level's first files cannot be made
    g.choose(1);
    g.settle(screens::pregunta);
    g.files.writes_before_crash = -1;  // room again
    for (int q = 1; q <= 5; ++q) {
        g.answer(q % 2 == 1);
        g.run(30);
        g.next();
        g.settle(screens::pregunta);
    }
    EXPECT_EQ(g.stored_frontier(1), 6);
    EXPECT_EQ(g.stored_list(1), list_with_right({1, 3, 5}));
    // The level chosen again goes on from question 6, in this run and the next.
    g.back();
    g.settle(screens::menu);
    g.choose(1);
    g.settle(screens::niveles);
    EXPECT_EQ(g.state().max_pantalla, 6);
    play_game again(1, g.save_folder());
    again.state().nivel = 1;
    primera_vez(again.state(), again.files);
    EXPECT_EQ(again.state().max_pantalla, 6);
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

// Runs `body` as a player who may not read what only its owner may read. As root, who reads
// everything, in a child process that has become the user "nobody" (what it returns comes
// back through a pipe); as anyone else, here.
std::string as_another_player(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const std::string said = ::setgid(nobody) == 0 && ::setuid(nobody) == 0
                                     ? body()
                                     : std::string("could not become nobody");
        ::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// The lines of a text, to count those that name something.
struct lines_of {
    std::vector<std::string> lines;
    explicit lines_of(const std::string& text) {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
};

// A folder that the other player owns (as root: nobody's), inside a temporary folder that
// everyone may pass through.
struct players_folder {
    temp_folder dir;
    std::filesystem::path saves = dir.path / "saves";
    players_folder() {
        std::filesystem::permissions(dir.path, std::filesystem::perms(0755));
        std::filesystem::create_directory(saves);
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ok = ::chown(saves.c_str(), nobody, nobody);
        }
    }
};

// What the other player's game makes of level 1 in `saves`: its frontier, then its log.
std::string level_one_as_another_player(const std::filesystem::path& saves) {
    return as_another_player([&] {
        memory_log log;
        file_storage files(saves, &log);
        game_state s;
        s.nivel = 1;
        primera_vez(s, files);
        s.max_pantalla += 1;
        guardar_lista(s, files);
        guardar_max_pantalla(s, files);
        std::string said = "frontier " + std::to_string(s.max_pantalla - 1) + "\n";
        for (const auto& l : log.lines) said += l + "\n";
        return said;
    });
}

TEST(SaveFailures, ProgressThePlayerMayNotReadIsKeptAsItIsAndSaidOnce) {
    players_folder p;
    // Frontier 10 with 9 right answers, left by a run as another user (sudo): only that user
    // may read the files.
    {
        temp_storage owner(p.saves);
        owner.write("zq_fcl.dat", base64_encode("10"));
        owner.write("zq_fcl_rcrd.dat",
                    base64_encode(write_lista(list_with_right({1, 2, 3, 4, 5, 6, 7, 8, 9}))));
    }
    for (const char* name : {"zq_fcl.dat", "zq_fcl_rcrd.dat"})
        std::filesystem::permissions(p.saves / name, std::filesystem::perms::owner_write);
    const auto before = std::filesystem::last_write_time(p.saves / "zq_fcl.dat");

    const std::string said = level_one_as_another_player(p.saves);
    EXPECT_EQ(said.rfind("frontier 1\n", 0), 0u) << said;
    EXPECT_EQ(lines_naming(lines_of(said), "played without saving"), 1) << said;

    // Untouched: nothing set aside, nothing written over.
    std::filesystem::permissions(p.saves / "zq_fcl.dat", std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::last_write_time(p.saves / "zq_fcl.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(p.saves / "zq_fcl.dat.damaged1"));
    temp_storage owner(p.saves);
    EXPECT_EQ(owner.read("zq_fcl.dat"), base64_encode("10"));
}

TEST(SaveFailures, ASavesFolderThatCannotBeReadIsSaidToBeSo) {
    players_folder p;
    std::filesystem::permissions(p.saves, std::filesystem::perms::none);
    const std::string said = level_one_as_another_player(p.saves);
    std::filesystem::permissions(p.saves, std::filesystem::perms::owner_all);
    EXPECT_NE(said.find("could not read zq_fcl.dat in " + p.saves.string()), std::string::npos)
        << said;
    EXPECT_EQ(lines_naming(lines_of(said), "played without saving"), 1) << said;
}

}  // namespace
}  // namespace pikuro::testing

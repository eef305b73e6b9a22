/*
 * Checks saving in a real temporary folder: what a write leaves after success, after a stop before
 * its rename, with links in its way, and with two processes writing at once. Each test opens a
 * temp_storage on a temp_folder, then looks both through the storage and at the file system
 * itself, since leftovers and links do not show in what read returns. The last two tests fork;
 * their children leave by _exit and so never run on into the rest of the test program.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

TEST(Storage, WriteReadReplaceDelete) {
    temp_folder dir;
    temp_storage s(dir.path);
    EXPECT_FALSE(s.exists("a.dat"));
    // No file gives an empty result, which callers can tell from the empty text that an empty file
    // gives below.
    EXPECT_FALSE(s.read("a.dat"));
    EXPECT_TRUE(s.write("a.dat", "MQ=="));
    EXPECT_EQ(s.read("a.dat"), "MQ==");
    EXPECT_TRUE(s.write("a.dat", "Mg=="));
    EXPECT_EQ(s.read("a.dat"), "Mg==");
    EXPECT_TRUE(s.write("empty.dat", ""));
    EXPECT_TRUE(s.exists("empty.dat"));
    EXPECT_EQ(s.read("empty.dat"), "");
    s.remove("a.dat");
    s.remove("a.dat");  // a second delete is harmless
    EXPECT_FALSE(s.exists("a.dat"));
}

TEST(Storage, AWriteInterruptedBeforeTheRenameLeavesTheOldContent) {
    temp_folder dir;
    temp_storage s(dir.path);
    ASSERT_TRUE(s.write("zq_fcl.dat", "MQ=="));
    s.crash_before_rename = true;
    EXPECT_FALSE(s.write("zq_fcl.dat", "Mg=="));
    EXPECT_EQ(s.read("zq_fcl.dat"), "MQ==");
    // Whatever the stopped write left behind must not hinder the next one.
    s.crash_before_rename = false;
    EXPECT_TRUE(s.write("zq_fcl.dat", "Mg=="));
    EXPECT_EQ(s.read("zq_fcl.dat"), "Mg==");
}

TEST(Storage, RefusesNamesOutsideItsFolder) {
    temp_folder dir;
    // The storage sits one folder down, so that "../escape.dat" would land in dir.path, where the
    // last check can look for it.
    temp_storage s(dir.path / "inner");
    for (const char* name : {"../escape.dat", "/tmp/abs.dat", "a/b.dat", "..", ""}) {
        EXPECT_FALSE(s.write(name, "x")) << name;
        EXPECT_FALSE(s.exists(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "escape.dat"));
}

std::string content_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary file of a write is made new, never through a link that stands in its place,
// whatever name the link has: the old shared name or this process's own next names.
TEST(Storage, AWriteNeverGoesThroughALinkWhereItsTemporaryFileWouldBe) {
    temp_folder dir;
    const auto outside = dir.path / "outside.txt", saves = dir.path / "saves";
    std::ofstream(outside) << "not the game's";
    // Opened before the links are made: opening clears stale temporary files, as the next test
    // shows, and could take the links away.
    temp_storage s(saves);
    std::vector<std::string> links = {"zq_fcl_rcrd.dat.tmp"};
    for (int n = 0; n < 4; ++n)
        links.push_back("zq_fcl_rcrd.dat.tmp." + std::to_string(::getpid()) + "." +
                        std::to_string(n));
    for (const auto& l : links) std::filesystem::create_symlink(outside, saves / l);
    EXPECT_TRUE(s.write("zq_fcl_rcrd.dat", "MQ=="));
    EXPECT_EQ(s.read("zq_fcl_rcrd.dat"), "MQ==");
    EXPECT_EQ(content_of(outside), "not the game's");
    // The rename must put a regular file in place; a link here would send later reads and writes
    // to the outside file.
    EXPECT_FALSE(std::filesystem::is_symlink(saves / "zq_fcl_rcrd.dat"));
}

// A game killed between making its temporary file and moving it into place leaves it behind:
// the next game removes those of games that no longer run, and only those.
TEST(Storage, TemporaryFilesOfGamesThatNoLongerRunAreRemoved) {
    temp_folder dir;
    // Once the child has ended and been waited for, its process id belongs to no running process,
    // so it can stand for a game that was killed.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The parent of the test process is still running, so its id stands for another game whose
    // temporary file may be in use.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {"zq_fcl.dat.tmp", "zq_mdn_rcrd.dat.tmp." + dead + ".0",
                                            "zq_hrd.dat.tmp." + dead + ".12"};
    // These stay for different reasons: a real save, a temporary file of a live process, a .tmp
    // name that is not a save's, and a damaged copy.
    const std::vector<std::string> kept = {"zq_fcl.dat", "zq_hrd.dat.tmp." + alive + ".0",
                                           "notes.tmp", "zq_fcl.dat.damaged1"};
    for (const auto& f : stale) std::ofstream(dir.path / f) << "MQ";
    for (const auto& f : kept) std::ofstream(dir.path / f) << "MQ==";
    // A stale name may be a link. The link itself must go, while the save it points to keeps its
    // content, as the loop over kept checks.
    std::filesystem::create_symlink(dir.path / "zq_fcl.dat",
                                    dir.path / ("ry.dat.tmp." + dead + ".1"));
    temp_storage s(dir.path);
    for (const auto& f : stale) EXPECT_FALSE(std::filesystem::exists(dir.path / f)) << f;
    // exists would follow the link and speak of its target; is_symlink looks at the name itself.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path / ("ry.dat.tmp." + dead + ".1")));
    for (const auto& f : kept) EXPECT_EQ(content_of(dir.path / f), "MQ==") << f;
}

// Two games on one folder, as two processes: every write of each lands whole, and a reader
// never finds a file empty or torn.
TEST(Storage, TwoGamesSavingInOneFolderNeverEmptyAFile) {
    temp_folder dir;
    {
        // The file is there, whole, before either game starts, so a reader that finds it missing
        // or empty has met a fault of the writing.
        temp_storage first(dir.path);
        first.write("zq_fcl.dat", "start");
    }
    constexpr int writes = 300;
    // Returns the process id in the parent only. The child opens its own storage, as a second game
    // would, and ends in _exit with 1 if a write failed.
    auto game = [&](char who) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        temp_storage s(dir.path);
        int failed = 0;
        for (int i = 0; i < writes; ++i) {
            std::string text(1, who);
            text += std::to_string(i);
            failed += !s.write("zq_fcl.dat", text);
        }
        ::_exit(failed > 0 ? 1 : 0);
    };
    const pid_t a = game('A'), b = game('B');
    temp_storage reader(dir.path);
    int reads = 0, bad = 0;
    std::string first_bad;
    for (int status = 0;
         ::waitpid(a, &status, WNOHANG) == 0 || ::waitpid(b, &status, WNOHANG) == 0;) {
        const auto text = reader.read("zq_fcl.dat");
        ++reads;
        // The shortest text a game writes is its letter and one digit, such as "A0", so an empty
        // text or a lone letter counts as bad.
        if (!text || (*text != "start" &&
                      (text->size() < 2 || (text->front() != 'A' && text->front() != 'B')))) {
            if (bad++ == 0) first_bad = text ? "\"" + *text + "\"" : "no file";
        }
    }
    int status_a = 0, status_b = 0;
    ::waitpid(a, &status_a, 0);
    ::waitpid(b, &status_b, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads; the first: " << first_bad;
    EXPECT_TRUE(WIFEXITED(status_a) && WEXITSTATUS(status_a) == 0) << "a write of game A failed";
    EXPECT_TRUE(WIFEXITED(status_b) && WEXITSTATUS(status_b) == 0) << "a write of game B failed";
    // Each temporary file must have been renamed or removed by now, leaving the one save.
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename(), "zq_fcl.dat") << "left behind";
}

}  // namespace
}  // namespace pikuro::testing

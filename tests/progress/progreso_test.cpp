/*
 * Checks how one level's progress is loaded, saved, counted and deleted. Progress is a frontier,
 * the number of the question to play next, and a list of 44 results, each in a Base64 file of its
 * own. The tests set up the game state and the files by hand, call the store, then compare both
 * sides. A load normally comes first, because it creates missing files and settles what happens to
 * bad ones: damaged content is set aside and replaced, while an unreadable file is left alone.
 * Writes that failed are made up for by later calls.
 */
#include "progress/progreso.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "progress/base64.hpp"
#include "progress/lista_text.hpp"
#include "support/log_lines.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// Storage whose reads of chosen files fail, as an unreadable file's would.
struct flaky_storage : temp_storage {
    using temp_storage::temp_storage;
    // File names whose reads fail from now on. A test can fill and clear this set between loads.
    std::set<std::string> unreadable;
    // Reports an unreadable file as its own outcome, distinct from a missing or damaged one,
    // because the store must treat the three differently.
    read_result read_file(const std::string& name) const override {
        if (unreadable.contains(name)) return {read_result::outcome::unreadable, {}};
        return temp_storage::read_file(name);
    }
};

// The progress store on a game state of its own, with files in a temporary folder.
struct ProgressStore : ::testing::Test, headless_services<flaky_storage> {
    // GoogleTest builds a new fixture for each test, so no state carries over from one test to
    // another.
    game_state s;

    const std::string frontier_file = "zq_fcl.dat";
    const std::string results_file = "zq_fcl_rcrd.dat";

    // Level 1 matches the two file names above. A test that changes the level must name the other
    // files itself.
    ProgressStore() { s.nivel = 1; }
    // Gives nullopt both for a missing file and for text that is not valid Base64.
    std::optional<std::string> decoded(const std::string& name) {
        const auto raw = files.read(name);
        return raw ? base64_decode(*raw) : std::nullopt;
    }
    // Writes the file directly, without the store's save functions, so a test can prepare a folder
    // that no load has seen.
    void put_frontier(int n) { files.write(frontier_file, base64_encode(std::to_string(n))); }
    void put_list(const std::vector<int>& list) {
        files.write(results_file, base64_encode(write_lista(list)));
    }
};

std::vector<int> zeros() { return std::vector<int>(44, 0); }
// The first n answers right, the rest unanswered.
std::vector<int> list_with_right_answers(std::size_t n) {
    // The list has a fixed 44 entries and the loop does not check bounds, so n must not exceed 44.
    std::vector<int> v(44, 0);
    for (std::size_t i = 0; i < n; ++i) v[i] = 1;
    return v;
}
// Ones at the even indexes 0 to 42, so questions 1, 3, up to 43 are right: 22 ones and 22 zeros.
std::vector<int> alternating() {
    std::vector<int> v(44, 0);
    for (std::size_t i = 0; i < v.size(); i += 2) v[i] = 1;
    return v;
}

TEST(ProgressFiles, EachLevelHasItsOwnPairAndLevelOneIsTheFallback) {
    struct row {
        int nivel;
        const char *frontier, *results;
    };
    // The last two rows use level numbers outside 1 to 3, which must give the files of level 1.
    const row rows[] = {{1, "zq_fcl.dat", "zq_fcl_rcrd.dat"},
                        {2, "zq_mdn.dat", "zq_mdn_rcrd.dat"},
                        {3, "zq_hrd.dat", "zq_hrd_rcrd.dat"},
                        {0, "zq_fcl.dat", "zq_fcl_rcrd.dat"},
                        {7, "zq_fcl.dat", "zq_fcl_rcrd.dat"}};
    for (const auto& r : rows) {
        EXPECT_EQ(files_of_level(r.nivel).nom_fich, r.frontier) << r.nivel;
        EXPECT_EQ(files_of_level(r.nivel).nom_fich_punt, r.results) << r.nivel;
    }
}

TEST_F(ProgressStore, AFirstLoadCreatesBothFilesWithTheirStartingContent) {
    // Leftovers that differ from a fresh start: the load must replace the list but leave both
    // counts as they are.
    s.ganadas = 7, s.perdidas = 3;
    s.lista = {1, 1, 1};
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 1);
    EXPECT_EQ(s.lista, zeros());
    EXPECT_EQ(files.read(frontier_file), "MQ==");
    EXPECT_EQ(read_lista(*decoded(results_file)), zeros());
    // Loading counts nothing.
    EXPECT_EQ(s.ganadas, 7);
    EXPECT_EQ(s.perdidas, 3);
}

TEST_F(ProgressStore, WhatIsSavedLoadsBackTheSame) {
    primera_vez(s, files);
    s.max_pantalla = 23;
    s.lista = alternating();
    guardar_max_pantalla(s, files);
    guardar_lista(s, files);
    EXPECT_EQ(files.read(frontier_file), "MjM=");
    // Wiped so that the values checked below can only come from the load.
    s.max_pantalla = 0;
    s.lista.clear();
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 23);
    EXPECT_EQ(s.lista, alternating());
}

TEST_F(ProgressStore, AMissingResultsFileIsCreatedAndTheFrontierKept) {
    put_frontier(12);
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 12);
    EXPECT_EQ(s.lista, zeros());
    EXPECT_EQ(read_lista(*decoded(results_file)), zeros());
}

TEST_F(ProgressStore, AMissingFrontierFileStartsAtOneAndTheListIsKept) {
    put_list(alternating());
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 1);
    EXPECT_EQ(files.read(frontier_file), "MQ==");
    EXPECT_EQ(s.lista, alternating());
    // With the frontier at 1 no entry lies below it, so the 22 ones in the kept list do not count.
    contar_resultados(s);
    EXPECT_EQ(s.ganadas, 0);
    EXPECT_EQ(s.perdidas, 0);
}

TEST_F(ProgressStore, CountsOnlyTheEntriesBelowTheFrontierAndOnlyOnesAsRight) {
    struct row {
        int max_pantalla;
        std::vector<int> lista;
        int ganadas, perdidas;
    };
    // Takes the list by value, so each row gets a changed copy of its own.
    auto with = [](std::vector<int> v, std::size_t i, int value) {
        v[i] = value;
        return v;
    };
    // Frontier n covers the entries at indexes 0 to n - 2. Frontier 5 counts four entries, and the
    // one at index 4 is left out. Frontier 45 counts all 44.
    const row rows[] = {
        {1, alternating(), 0, 0},       {2, with(zeros(), 0, 1), 1, 0}, {2, zeros(), 0, 1},
        {5, with(zeros(), 4, 1), 0, 4},  // the frontier's own entry is not counted
        {4, with(zeros(), 1, 2), 0, 3},  // a 2 counts as wrong
        {45, alternating(), 22, 22},
    };
    for (const auto& r : rows) {
        s.max_pantalla = r.max_pantalla;
        s.lista = r.lista;
        // The counts of the previous row are still in the state, so this passes only if counting
        // starts again from zero.
        contar_resultados(s);
        EXPECT_EQ(s.ganadas, r.ganadas) << r.max_pantalla;
        EXPECT_EQ(s.perdidas, r.perdidas) << r.max_pantalla;
    }
}

// With no load before it, a frontier save only updates a file that is already there. The case
// where a load tried to create the file and failed is tested further down.
TEST_F(ProgressStore, SavingTheFrontierNeverCreatesItsFile) {
    s.max_pantalla = 9;
    guardar_max_pantalla(s, files);
    EXPECT_FALSE(files.exists(frontier_file));
    EXPECT_EQ(s.max_pantalla, 9);
    put_frontier(3);
    guardar_max_pantalla(s, files);
    EXPECT_EQ(files.read(frontier_file), "OQ==");
}

TEST_F(ProgressStore, SavingTheListCreatesItsFile) {
    s.lista = alternating();
    guardar_lista(s, files);
    EXPECT_EQ(read_lista(*decoded(results_file)), alternating());
}

TEST_F(ProgressStore, DeletingRemovesOnlyThisLevelsFilesAndLeavesTheState) {
    borrar_progreso(s, files);  // nothing there: nothing happens
    // Loading each level creates its pair of files, so the checks below can tell which pair was
    // deleted.
    for (int nivel : {1, 2, 3}) {
        s.nivel = nivel;
        primera_vez(s, files);
    }
    s.nivel = 2;
    s.max_pantalla = 30;
    s.lista = alternating();
    borrar_progreso(s, files);
    EXPECT_FALSE(files.exists("zq_mdn.dat"));
    EXPECT_FALSE(files.exists("zq_mdn_rcrd.dat"));
    for (const char* other : {"zq_fcl.dat", "zq_fcl_rcrd.dat", "zq_hrd.dat", "zq_hrd_rcrd.dat"})
        EXPECT_TRUE(files.exists(other)) << other;
    // Deleting does not reset the state in memory. The caller has to load again to start the level
    // over.
    EXPECT_EQ(s.max_pantalla, 30);
    EXPECT_EQ(s.lista, alternating());
    primera_vez(s, files);  // the level starts over
    EXPECT_EQ(s.max_pantalla, 1);
    EXPECT_EQ(s.lista, zeros());
}

// A damaged file: what it holds, raw, as the file's one string.
struct damage {
    const char* what;
    bool frontier;  // which file of the pair
    std::string raw;
};

std::vector<damage> damages() {
    // Valid Base64 around bad content, so that these cases get past the decoding and fail on the
    // content itself.
    auto b64 = [](const std::string& s) { return base64_encode(s); };
    auto numbers = [](std::size_t count, int value) {
        return write_lista(std::vector<int>(count, value));
    };
    // A frontier may be 1 to 45, so 0 and 46 are the nearest bad values on either side. A list
    // must have 44 entries, each 0 or 1. The cases with a 2 or a -1 add it to 43 zeros, so the
    // length is right and only the value is wrong.
    return {
        {"frontier not Base64", true, "hello!"},
        {"frontier empty", true, ""},
        {"frontier padding wrong", true, "MQ="},
        {"frontier 0", true, b64("0")},
        {"frontier 46", true, b64("46")},
        {"frontier with a leading zero", true, b64("07")},
        {"frontier negative", true, b64("-3")},
        {"frontier not a number", true, b64("2x")},
        {"frontier with a blank", true, b64(" 5")},
        {"frontier empty text", true, b64("")},
        {"results not Base64", false, "%%%%"},
        {"results empty", false, ""},
        {"results 43 numbers", false, b64(numbers(43, 0))},
        {"results 45 numbers", false, b64(numbers(45, 1))},
        {"results with a 2", false, b64(numbers(43, 0) + ",2")},
        {"results with a -1", false, b64("-1," + numbers(43, 0))},
        {"results not a list", false, b64("zeros")},
    };
}

TEST_F(ProgressStore, ADamagedFileIsSetAsideAndReplacedByItsStartingContent) {
    for (const auto& d : damages()) {
        SCOPED_TRACE(d.what);
        // Also removes the copy set aside by the previous case, so that numbering starts at 1
        // again.
        for (const auto& e : std::filesystem::directory_iterator(files.folder()))
            std::filesystem::remove(e.path());
        log.lines.clear();
        // Both files start out sound and unlike the starting content, so the checks show which one
        // was reset and which survived.
        put_frontier(17);
        put_list(alternating());
        const auto& damaged = d.frontier ? frontier_file : results_file;
        files.write(damaged, d.raw);

        primera_vez(s, files);
        // The level is playable from where the sound file leaves it.
        EXPECT_EQ(s.max_pantalla, d.frontier ? 1 : 17);
        EXPECT_EQ(s.lista, d.frontier ? alternating() : zeros());
        // The damaged content is kept aside, the file is valid again.
        EXPECT_EQ(files.read(damaged + ".damaged1"), d.raw);
        EXPECT_EQ(files.read(frontier_file), d.frontier ? "MQ==" : base64_encode("17"));
        EXPECT_EQ(read_lista(*decoded(results_file)), d.frontier ? alternating() : zeros());

        // The log says where the damaged file went.
        EXPECT_EQ(lines_naming(log, damaged + ".damaged1"), 1);
        // The next load finds nothing more to repair.
        primera_vez(s, files);
        EXPECT_EQ(s.max_pantalla, d.frontier ? 1 : 17);
        EXPECT_FALSE(files.exists(damaged + ".damaged2"));
    }
}

TEST_F(ProgressStore, AFileThatCannotBeReadIsKeptAndItsLevelPlayedWithoutSaving) {
    // Frontier 10 with 9 answers: what a file that cannot be read may still hold.
    const auto nine = list_with_right_answers(9);
    for (const auto& unreadable : {frontier_file, results_file}) {
        SCOPED_TRACE(unreadable);
        for (const auto& e : std::filesystem::directory_iterator(files.folder()))
            std::filesystem::remove(e.path());
        log.lines.clear();
        put_frontier(10);
        put_list(nine);
        // Set after the files are written, so their real content is on disk but out of the store's
        // reach.
        files.unreadable = {unreadable};
        // The second pass shows that the saves of the first changed nothing on disk, not even in
        // the readable file, and that the warning is not repeated.
        for (int load = 0; load < 2; ++load) {
            primera_vez(s, files);
            // What can be read is shown; what cannot starts afresh, in memory only.
            EXPECT_EQ(s.max_pantalla, unreadable == frontier_file ? 1 : 10);
            EXPECT_EQ(s.lista, unreadable == frontier_file ? nine : zeros());
            // Moves the state away from the files, so a save that did write would show up in the
            // next load.
            s.max_pantalla += 1;
            s.lista[0] = 0;
            guardar_lista(s, files);
            guardar_max_pantalla(s, files);
        }
        EXPECT_EQ(lines_naming(log, "played without saving"), 1);
        EXPECT_EQ(lines_naming(log, unreadable), 1);
        // Nothing was set aside, rewritten or replaced: once it can be read, all is there.
        files.unreadable.clear();
        EXPECT_FALSE(files.exists(unreadable + ".damaged1"));
        primera_vez(s, files);
        EXPECT_EQ(s.max_pantalla, 10);
        EXPECT_EQ(s.lista, nine);
    }
}

TEST_F(ProgressStore, AWriteThatFailedIsMadeAtTheNextSaveAndNoLoadForgetsItMeanwhile) {
    files.writes_before_crash = 0;  // every write fails from here on (a full disk)
    // The load tries to create both files and fails, but still gives the state its starting
    // values.
    primera_vez(s, files);
    s.max_pantalla = 2;
    s.lista[0] = 1;
    guardar_lista(s, files);
    guardar_max_pantalla(s, files);
    EXPECT_FALSE(files.exists(frontier_file));
    EXPECT_FALSE(files.exists(results_file));
    // The level chosen again while nothing can be written: what was played is still known.
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 2);
    EXPECT_EQ(s.lista, list_with_right_answers(1));

    // A negative count lifts the limit, so writes succeed again.
    files.writes_before_crash = -1;  // room again
    s.max_pantalla = 3;
    guardar_lista(s, files);
    guardar_max_pantalla(s, files);  // creates the frontier file that was never made
    // The newest frontier is written, not the 2 whose save failed.
    EXPECT_EQ(decoded(frontier_file), "3");
    EXPECT_EQ(read_lista(*decoded(results_file)), list_with_right_answers(1));

    // A save of another level writes what this one could not.
    files.writes_before_crash = 0;
    // The file still holds 3, and the save of 4 fails.
    s.max_pantalla = 4;
    guardar_max_pantalla(s, files);
    files.writes_before_crash = -1;
    s.nivel = 2;
    // Creating the files of level 2 gives the store its chance to write the 4 still owed to level
    // 1, although the state now belongs to level 2.
    primera_vez(s, files);
    EXPECT_EQ(decoded(frontier_file), "4");
}

TEST_F(ProgressStore, EachNewDamageKeepsTheEarlierOnes) {
    files.write(frontier_file, "first");
    primera_vez(s, files);
    // The load above put a valid file back, so this is a second, separate damage and gets the next
    // free number.
    files.write(frontier_file, "second");
    primera_vez(s, files);
    EXPECT_EQ(files.read(frontier_file + ".damaged1"), "first");
    EXPECT_EQ(files.read(frontier_file + ".damaged2"), "second");
    EXPECT_EQ(s.max_pantalla, 1);
}

TEST_F(ProgressStore, DamagedCopiesStopAtNineAndTheNinthIsReused) {
    // Each pass damages the file that the previous load repaired. Passes 1 to 9 fill the nine
    // names, and pass 10 overwrites the ninth copy, so "damage 9" is lost.
    for (int n = 1; n <= 10; ++n) {
        files.write(frontier_file, "damage " + std::to_string(n));
        primera_vez(s, files);
    }
    EXPECT_EQ(files.read(frontier_file + ".damaged1"), "damage 1");
    EXPECT_EQ(files.read(frontier_file + ".damaged8"), "damage 8");
    EXPECT_EQ(files.read(frontier_file + ".damaged9"), "damage 10");  // the ninth, replaced
    EXPECT_FALSE(files.exists(frontier_file + ".damaged10"));
    // Gives the name the next copy would take. With all nine in use, that stays the ninth.
    EXPECT_EQ(damaged_name(files, frontier_file), frontier_file + ".damaged9");
}

TEST_F(ProgressStore, FilesThatCannotBeWrittenLeaveTheLevelPlayableInMemory) {
    // A folder where the frontier file should be: nothing can be written there.
    std::filesystem::create_directory(files.folder() / frontier_file);
    primera_vez(s, files);
    EXPECT_EQ(s.max_pantalla, 1);
    EXPECT_EQ(s.lista, zeros());
    s.max_pantalla = 2;
    guardar_max_pantalla(s, files);
    guardar_lista(s, files);
    contar_resultados(s);
    EXPECT_EQ(s.max_pantalla, 2);
    // The folder is still in place: neither the load nor the saves moved or replaced it.
    EXPECT_TRUE(std::filesystem::is_directory(files.folder() / frontier_file));
}

}  // namespace
}  // namespace pikuro::testing

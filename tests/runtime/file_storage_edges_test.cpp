// The saves folder at its edges: what a failed save leaves, the longest file read, names
// that reach outside the folder, and a failure logged again after the file recovered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

std::vector<std::string> entries_of(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStorageEdges, ASaveLeavesOnlyItsFileWhetherItIsPutInPlaceOrNot) {
    temp_folder dir;
    temp_storage s(dir.path);
    ASSERT_TRUE(s.write("a.dat", "MQ=="));
    EXPECT_EQ(entries_of(dir.path), std::vector<std::string>{"a.dat"});
    s.crash_before_rename = true;  // written out, but never put in place
    EXPECT_FALSE(s.write("a.dat", "Mg=="));
    EXPECT_FALSE(s.write("b.dat", "Mg=="));
    EXPECT_EQ(entries_of(dir.path), std::vector<std::string>{"a.dat"});
    EXPECT_EQ(s.read("a.dat"), "MQ==");
}

TEST(FileStorageEdges, AFileOfFourKilobytesIsReadAndOneByteMoreIsNot) {
    temp_folder dir;
    memory_log log;
    temp_storage s(dir.path, &log);
    struct size_case {
        std::size_t bytes;
        bool read;
    };
    for (const auto& c : {size_case{4095, true}, size_case{4096, true}, size_case{4097, false},
                          size_case{10000, false}}) {
        SCOPED_TRACE(c.bytes);
        const std::string text(c.bytes, 'x');
        std::ofstream(dir.path / "big.dat", std::ios::binary) << text;
        const auto got = s.read_file("big.dat");
        EXPECT_EQ(got.what, c.read ? read_result::outcome::read : read_result::outcome::too_long);
        if (c.read) {
            EXPECT_EQ(got.text, text);
        }
    }
    // A file too long is damaged, not a failure of the disk: whoever reads it says where it
    // goes, the storage's own log stays quiet.
    EXPECT_TRUE(log.lines.empty());
}

TEST(FileStorageEdges, TheFolderItselfAndItsParentAreNoFiles) {
    temp_folder dir;
    memory_log log;
    const auto folder = dir.path / "saves";
    temp_storage s(folder, &log);
    ASSERT_TRUE(s.write("a.dat", "MQ=="));
    std::ofstream(dir.path / "beside.dat") << "MQ==";
    for (const char* name : {"..", ".", "../beside.dat", "./a.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.read(name), std::nullopt);
        EXPECT_FALSE(s.exists(name));
        s.remove(name);
        EXPECT_FALSE(s.rename(name, "b.dat"));
    }
    // Nothing was touched, and nothing was tried: no failure to report.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_EQ(entries_of(folder), std::vector<std::string>{"a.dat"});
    EXPECT_TRUE(std::filesystem::exists(dir.path / "beside.dat"));
}

TEST(FileStorageEdges, AFailureAfterTheFileRecoveredIsLoggedAgain) {
    temp_folder dir;
    memory_log log;
    temp_storage s(dir.path, &log);
    s.crash_before_rename = true;
    EXPECT_FALSE(s.write("a.dat", "MQ=="));
    EXPECT_FALSE(s.write("a.dat", "MQ=="));  // still failing: said once
    EXPECT_EQ(log.lines.size(), 1u);
    s.crash_before_rename = false;
    EXPECT_TRUE(s.write("a.dat", "MQ=="));
    EXPECT_EQ(log.lines.size(), 1u);
    s.crash_before_rename = true;
    EXPECT_FALSE(s.write("a.dat", "Mg=="));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("a.dat"), std::string::npos) << log.lines[1];
    // Each file's failures are its own.
    EXPECT_FALSE(s.write("b.dat", "Mg=="));
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
}  // namespace pikuro::testing

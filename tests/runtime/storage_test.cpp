#include <gtest/gtest.h>

#include <fstream>

#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

TEST(Storage, WriteReadReplaceDelete) {
    temp_folder dir;
    temp_storage s(dir.path);
    EXPECT_FALSE(s.exists("a.dat"));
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
    s.crash_before_rename = false;
    EXPECT_TRUE(s.write("zq_fcl.dat", "Mg=="));
    EXPECT_EQ(s.read("zq_fcl.dat"), "Mg==");
}

TEST(Storage, RefusesNamesOutsideItsFolder) {
    temp_folder dir;
    temp_storage s(dir.path / "inner");
    for (const char* name : {"../escape.dat", "/tmp/abs.dat", "a/b.dat", "..", ""}) {
        EXPECT_FALSE(s.write(name, "x")) << name;
        EXPECT_FALSE(s.exists(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "escape.dat"));
}

}  // namespace
}  // namespace pikuro::testing

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "shell/settings.hpp"

namespace pikuro {
namespace {

// The desktop's More games and Share lead to the homepage that the AppStream description
// names; the two must not drift apart.
TEST(Homepage, IsTheOneTheAppStreamDescriptionNames) {
    std::ifstream in(std::string(PIKURO_TESTS_DIR) + "/../cmake/install.cmake");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string cmake = text.str();
    const std::string key = "set(PIKURO_HOMEPAGE \"";
    const auto at = cmake.find(key);
    ASSERT_NE(at, std::string::npos);
    const auto from = at + key.size();
    EXPECT_EQ(cmake.substr(from, cmake.find('"', from) - from), settings::homepage);
}

}  // namespace
}  // namespace pikuro

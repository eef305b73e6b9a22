#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sdl/sdl_device.hpp"

namespace pikuro::sdl {
namespace {

TEST(LocaleLanguage, TheFirstVariableSetInOrderOfPrecedenceDecides) {
    struct row {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::vector<row> rows = {
        {{}, ""},
        {{{"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "es_MX.UTF-8"}}, "es"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "es_AR.UTF-8"}}, "es"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "en"},
        {{{"LANGUAGE", "es:en"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es"}}, "en"},
        {{{"LC_ALL", ""}, {"LANG", "es"}}, "es"},           // set but empty: the next one
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "en"},  // the C locale is English
        {{{"LC_ALL", "POSIX"}}, "en"},
        {{{"LANG", "ES_es"}}, "es"},
        {{{"LANG", "es@euro"}}, "es"},
        {{{"LANG", "ast_ES.UTF-8"}}, "ast"},
        {{{"LANG", "x"}, {"LANGUAGE", "es"}}, "es"},  // not a language code: the next one
    };
    for (const auto& r : rows) {
        const auto get = [&](const char* name) -> const char* {
            auto it = r.env.find(name);
            return it == r.env.end() ? nullptr : it->second.c_str();
        };
        std::string which;
        for (const auto& [k, v] : r.env) which.append(k).append("=").append(v).append(" ");
        EXPECT_EQ(locale_language(get), r.expected) << which;
    }
}

}  // namespace
}  // namespace pikuro::sdl

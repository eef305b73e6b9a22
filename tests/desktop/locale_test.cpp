#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sdl/sdl_device.hpp"

namespace pikuro::sdl {
namespace {

TEST(LocaleLanguage, GettextsOrderOfTheVariablesDecides) {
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
        {{{"LANGUAGE", "es:en"}}, "en"},  // no locale is the C locale: LANGUAGE is not read
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es"}}, "es"},  // LANGUAGE first, as in gettext
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LANGUAGE", "es_MX:en"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:es:en"}}, "es"},  // the first the game speaks
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "fr:de"}}, "fr"},     // none: the first (English)
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", ""}}, "es"},          // set but empty: not read
        {{{"LC_ALL", ""}, {"LANG", "es"}}, "es"},                     // set but empty: the next one
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "en"},            // the C locale is English
        {{{"LC_ALL", "POSIX"}}, "en"},
        {{{"LANG", "ES_es"}}, "es"},
        {{{"LANG", "es@euro"}}, "es"},
        {{{"LANG", "ast_ES.UTF-8"}}, "ast"},
        {{{"LANG", "x"}, {"LC_MESSAGES", "es_ES"}}, "es"},  // not a language code: the next one
        {{{"LANG", "x"}, {"LANGUAGE", "es"}}, "en"},        // naming no language: the C locale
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

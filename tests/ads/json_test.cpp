/*
 * Pins down the JSON text that the ads log records are made of: how one string is quoted and
 * repaired, and how a map of strings becomes an object. The quoting cases sit in a table of input
 * and exact output bytes, and the object tests build on the same rules for keys and values.
 */
#include "ads/json.hpp"

#include <gtest/gtest.h>

namespace pikuro::testing {
namespace {

// `out` includes the surrounding quotes. Both texts are std::string so that they can hold a NUL
// byte.
struct quote_case {
    const char* name;
    std::string in, out;
};

TEST(Json, QuoteEscapesWhatMustBeAndReplacesIllFormedUtf8) {
    // U+FFFD, the Unicode replacement character, as UTF-8 bytes.
    const std::string fffd = "\xEF\xBF\xBD";
    // A sequence cut short gives one U+FFFD for the valid part it had: E2 82 becomes one. Where
    // the second byte can never follow the first, each byte is replaced: ED A0 80 becomes three.
    // Literals are split after some escapes because a following letter such as "a" or "b" would be
    // read as another hex digit, and the NUL case passes its length because the text would
    // otherwise end at the NUL.
    const quote_case cases[] = {
        {"plain", "banner_loaded", "\"banner_loaded\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other controls", std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {"nul inside", std::string("a\0b", 3), R"("a\u0000b")"},
        {"slash stays", "a/b", "\"a/b\""},
        {"two-byte",
         "\xC3\xB1"
         "and\xC3\xBA",
         "\"\xC3\xB1"
         "and\xC3\xBA\""},
        {"three-byte", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
        {"four-byte", "\xF0\x9F\x90\xB8", "\"\xF0\x9F\x90\xB8\""},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
        {"line separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         R"("a\u2028b\u2029")"},
        {"stray continuation",
         "a\x80"
         "b",
         "\"a" + fffd + "b\""},
        {"lead byte FF and F5", "\xFF\xF5", "\"" + fffd + fffd + "\""},
        {"overlong slash", "\xC0\xAF", "\"" + fffd + fffd + "\""},
        {"overlong three-byte", "\xE0\x80\xAF", "\"" + fffd + fffd + fffd + "\""},
        {"surrogate", "\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},
        {"truncated at the end", "ok\xE2\x82", "\"ok" + fffd + "\""},
        {"truncated before ASCII", "\xF0\x9F\x90\"", "\"" + fffd + "\\\"\""},
        {"truncated before a lead", "\xE2\x82\xC3\xB1", "\"" + fffd + "\xC3\xB1\""},
    };
    for (const auto& c : cases) EXPECT_EQ(json::quote(c.in), c.out) << c.name;
}

TEST(Json, ObjectQuotesKeysAndValuesInKeyOrder) {
    EXPECT_EQ(json::object({}), "{}");
    EXPECT_EQ(json::object({{"type", "review"}, {"success", "1"}}),
              R"({"success":"1","type":"review"})");
    // Keys go through the same escaping as values.
    EXPECT_EQ(json::object({{"k\"ey", "v\nal"}}), R"({"k\"ey":"v\nal"})");
}

TEST(Json, KeysThatRepairToTheSameTextAreEachWrittenOnce) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The key already ending in " (2)" sorts first, since its byte EF is below FE and FF. "a\xFE"
    // then takes the plain repaired name, and "a\xFF", which repairs to the same text, finds that
    // and " (2)" taken and gets " (3)".
    EXPECT_EQ(json::object({{"a\xFE", "1"}, {"a\xFF", "2"}, {"a" + fffd + " (2)", "3"}}),
              // In the map's byte order: the key that holds " (2)" already, then the two repaired.
              "{\"a" + fffd + " (2)\":\"3\",\"a" + fffd + "\":\"1\",\"a" + fffd + " (3)\":\"2\"}");
}

}  // namespace
}  // namespace pikuro::testing

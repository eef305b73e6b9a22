#include "progress/base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pikuro::testing {
namespace {

struct pair_case {
    std::string plain, encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const pair_case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"1", "MQ=="},
        {"2", "Mg=="},
        {"45", "NDU="},
        {"\xfb\xff", "+/8="},  // the last two letters of the alphabet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(base64_encode(c.plain), c.encoded);
        EXPECT_EQ(base64_decode(c.encoded), c.plain);
    }
}

TEST(Base64, EveryByteValueAndEveryPaddingLengthRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (std::size_t len = 0; len <= all.size(); len += 1 + len / 16) {
        const auto part = all.substr(all.size() - len);
        EXPECT_EQ(base64_decode(base64_encode(part)), part) << len;
    }
}

TEST(Base64, RejectsAnythingThatIsNotCanonical) {
    using namespace std::string_literals;
    const std::string bad[] = {
        "MQ",          // length not a multiple of 4
        "MQ=",         //
        "MQ===",       //
        "====",        // padding only
        "M===",        // three padding characters
        "MQ==MQ==",    // padding in the middle
        "Zg=a",        // a letter after padding
        "MR==",        // leftover bits not zero: the lowest of the four after two letters
        "MY==",        //   the highest of the four
        "Zm9=",        //   the lowest of the two after three letters
        "ZmC=",        //   the highest of the two
        "MQ==\n",      // a line break
        " MQ=",        // a blank
        "MQ-_",        // the URL-safe alphabet
        "Zm9v\0Zg="s,  // a NUL inside
        "\xc3\xa9MQ",  // non-ASCII
    };
    for (const auto& b : bad) EXPECT_FALSE(base64_decode(b)) << b;
}

}  // namespace
}  // namespace pikuro::testing

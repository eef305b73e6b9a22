/*
 * Checks the SHA-256 code and the manifest parser, first on text built in the tests and then on
 * the shipped list. Each parsed manifest is asked for its error count, its first error and its
 * entries, which are found by name, or by file path for the size and hash. The last test ties the
 * two parts together: it reads every listed file from PIKURO_ASSETS_DIR and compares its length
 * and digest with the list, so an asset changed without remaking the list fails here.
 */
#include "runtime/manifest.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runtime/sha256.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

// Has the form of a SHA-256 digest, 64 hex digits, which is what the parser asks of the last
// column.
const std::string zeros64(64, '0');

TEST(Sha256, GivesTheStandardDigests) {
    EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks, and a length that leaves no room for the padding in the first one.
    EXPECT_EQ(sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Input fed byte by byte must give the digest of the whole: where the text is cut may not
    // matter.
    sha256 pieces;
    for (char c : std::string("abc")) pieces.add(std::string(1, c));
    EXPECT_EQ(pieces.hex(), sha256_hex("abc"));
}

TEST(Manifest, ReadsEveryKindOfLineWithItsFileCheck) {
    // The comment line and the blank one are not entries, so the end line counts 3: sprite, sound
    // and font.
    const auto m =
        manifest::parse("# comment\n\nsprite spr_a images/a.png 100 50 2 400 100 123 " + zeros64 +
                        "\nsound snd_b sounds/b.ogg 7 " + std::string(64, 'a') +
                        "  # trailing\nfont fnt_c fonts/c.ttf 44 9 " + zeros64 + "\nend 3\n");
    EXPECT_EQ(m.errors(), 0) << m.first_error();
    ASSERT_TRUE(m.sprite("spr_a"));
    EXPECT_EQ(m.sprite("spr_a")->frames, 2);
    EXPECT_EQ(*m.sound("snd_b"), "sounds/b.ogg");
    EXPECT_EQ(m.font("fnt_c")->pixel_size, 44);
    ASSERT_TRUE(m.check("sounds/b.ogg"));
    // The size is the number just before the hash: 7 for the sound, and 123 for the sprite, which
    // has five other numbers ahead of it.
    EXPECT_EQ(m.check("sounds/b.ogg")->bytes, 7u);
    EXPECT_EQ(m.check("images/a.png")->bytes, 123u);
    // Checks are found by the path of a listed file; any other path gives an empty result.
    EXPECT_FALSE(m.check("manifest.txt"));
}

TEST(Manifest, AGarbageOrTruncatedListIsFaultedAtItsFirstBadLine) {
    const std::string good = "sound snd_b sounds/b.ogg 7 " + zeros64 + "\n";
    const std::string other = "sound snd_c sounds/c.ogg 7 " + zeros64 + "\n";
    struct row {
        const char* what;
        std::string text, first_error;
    };
    // The first error is compared as a whole, line number and wording included. Where a text has
    // two faults the earlier line wins: the row cut inside a line also lacks its end line, but is
    // faulted for the short hash. "260+50" is one column; read as 260 and then +50 it would fill
    // the row exactly, so a sign must not split a number. The binary row gives its length, 16,
    // because it holds zero bytes at which a plain C string would end.
    const row rows[] = {
        {"empty", "", "the manifest is empty"},
        {"only comments", "# nothing\n\n", "the manifest is empty"},
        {"cut at a line break", good + other, "line 2: no end line: the manifest is cut short"},
        {"cut inside a line", good + "sound snd_c sounds/c.ogg 7 0000",
         "line 2: not a manifest line"},
        {"end counts wrong", good + "end 2\n",
         "line 2: the end line counts 2 entries, 1 comes before it"},
        {"numbers joined by a sign",
         "sprite spr_a images/a.png 260+50 1 260 50 7 " + zeros64 + "\nend 1\n",
         "line 1: not a manifest line"},
        {"a size joined by a sign", "sound snd_b sounds/b.ogg 7+0 " + zeros64 + "\nend 1\n",
         "line 1: not a manifest line"},
        {"a fraction of a frame",
         "sprite spr_a images/a.png 26 50 1.5 26 50 7 " + zeros64 + "\nend 1\n",
         "line 1: not a manifest line"},
        {"a name twice", good + "sound snd_b sounds/c.ogg 7 " + zeros64 + "\nend 2\n",
         "line 2: snd_b is listed twice (first on line 1)"},
        {"a name twice across kinds", good + "font snd_b fonts/c.ttf 20 7 " + zeros64 + "\nend 2\n",
         "line 2: snd_b is listed twice (first on line 1)"},
        {"after the end", good + "end 1\n" + other, "line 3: text after the end line"},
        {"no check", "sound snd_b sounds/b.ogg\nend 1\n", "line 1: not a manifest line"},
        {"hash not hex", "sound snd_b sounds/b.ogg 7 " + std::string(64, 'G') + "\nend 1\n",
         "line 1: not a manifest line"},
        {"size not a number", "sound snd_b sounds/b.ogg -7 " + zeros64 + "\nend 1\n",
         "line 1: not a manifest line"},
        {"extra column", "sound snd_b sounds/b.ogg 7 " + zeros64 + " x\nend 1\n",
         "line 1: not a manifest line"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a manifest line"},
    };
    for (const auto& r : rows) {
        const auto m = manifest::parse(r.text);
        EXPECT_GT(m.errors(), 0) << r.what;
        EXPECT_EQ(m.first_error(), r.first_error) << r.what;
    }
}

TEST(Manifest, TheShippedListIsWholeAndEveryFileIsTheOneItDescribes) {
    const auto& m = assets();
    EXPECT_EQ(m.errors(), 0) << m.first_error();
    // Each entry has its own check, so the loop below leaves no listed file out.
    EXPECT_EQ(m.checks().size(), m.sprites().size() + m.sounds().size() + m.fonts().size());
    for (const auto& [file, want] : m.checks()) {
        // Opened as binary so that no platform translates line ends, which would change size and
        // digest. A file that cannot be opened reads as zero bytes and fails against a listed size
        // above zero.
        std::ifstream in(std::string(PIKURO_ASSETS_DIR) + "/" + file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str().size(), want.bytes) << file << ": run tools/make_manifest.py";
        EXPECT_EQ(sha256_hex(bytes.str()), want.sha256) << file << ": run tools/make_manifest.py";
    }
}

}  // namespace
}  // namespace pikuro::testing

/*
 * Looks up the pictures and sounds named by the question banks in the asset manifest, so that a
 * question naming an asset the manifest lacks fails here and not during play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/banks.hpp"
#include "content/content_cases.hpp"
#include "support/test_game.hpp"

namespace pikuro::testing {
namespace {

TEST(ContentAssets, EveryPictureAndSoundIsInTheManifest) {
    // Names are gathered before anything is reported, so one run lists all that is missing, and a
    // picture shared by several questions appears once.
    std::set<std::string> missing_pictures, missing_sounds;
    for (const auto& lv : levels)
        for (int n = 1; n <= 44; ++n) {
            const question_entry* q = find_question(lv.nivel, n);
            ASSERT_NE(q, nullptr);
            for (int p : q->pictures)
                if (!assets().sprite(picture_sprite(p))) missing_pictures.insert(picture_sprite(p));
            if (!assets().sound(q->sound)) missing_sounds.insert(q->sound);
        }
    std::string pictures, sounds;
    for (const auto& s : missing_pictures) pictures += " " + s;
    for (const auto& s : missing_sounds) sounds += " " + s;
    EXPECT_TRUE(missing_pictures.empty()) << "pictures missing from the manifest:" << pictures;
    EXPECT_TRUE(missing_sounds.empty()) << "sounds missing from the manifest:" << sounds;
}

}  // namespace
}  // namespace pikuro::testing

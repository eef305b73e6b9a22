#include <gtest/gtest.h>

#include "runtime/world_fixture.hpp"

namespace pikuro::testing {
namespace {

// The hit area is the sprite's rectangle, edges included, at the element's scale; a mirrored
// (negative) scale covers the same rectangle.
TEST(HitArea, TheSpritesRectangleEdgesIncluded) {
    struct hit_case {
        const char* what;
        double xscale, yscale, px, py;
        bool hit;
    };
    // "box" is 100 x 100, centred on (300, 300).
    const hit_case cases[] = {
        {"centre", 1, 1, 300, 300, true},
        {"right edge", 1, 1, 350, 300, true},
        {"just past the right edge", 1, 1, 350.01, 300, false},
        {"left edge", 1, 1, 250, 300, true},
        {"just past the left edge", 1, 1, 249.99, 300, false},
        {"bottom edge", 1, 1, 300, 350, true},
        {"just past the bottom edge", 1, 1, 300, 350.01, false},
        {"top edge", 1, 1, 300, 250, true},
        {"just past the top edge", 1, 1, 300, 249.99, false},
        {"corner", 1, 1, 350, 350, true},
        {"wider at scale 2", 2, 1, 399, 300, true},
        {"but not taller", 2, 1, 300, 351, false},
        {"mirrored, same rectangle", -1, 1, 349, 300, true},
        {"mirrored, same edge", -1, 1, 351, 300, false},
        {"flipped upside down", 1, -0.5, 300, 324, true},
        {"flipped, half as tall", 1, -0.5, 300, 326, false},
    };
    world_fixture f;
    f.w.start("a");
    auto& e = f.w.create<probe>(300, 300, 0, f, "p");
    e.sprite = "box";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e.xscale = c.xscale, e.yscale = c.yscale;
        EXPECT_EQ(f.w.hit(e, c.px, c.py), c.hit);
    }
    e.sprite.clear();
    EXPECT_FALSE(f.w.hit(e, 300, 300));  // no sprite, no hit area
    e.sprite = "not_in_the_manifest";
    EXPECT_FALSE(f.w.hit(e, 300, 300));
}

// A press on the edge reaches the element through the frame loop too.
TEST(HitArea, APressOnTheEdgeReachesTheElement) {
    world_fixture f;
    f.on_a = [&](world& w) { w.create<probe>(300, 300, 0, f, "p").sprite = "box"; };
    f.w.start("a");
    f.w.press(350, 250);
    f.w.press(350.5, 250);
    f.run(1);
    int presses = 0;
    for (const auto& ev : f.events) presses += ev == "p:press@1";
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace pikuro::testing

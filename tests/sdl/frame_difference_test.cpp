// The frame difference on its own: frames as tables of keys and extents, and the places it
// says to draw again, with no renderer.
#include "platform/sdl/frame_difference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pikuro::sdl {
namespace {

// SDL_Rect is a plain C struct with no == of its own, so the fields are compared one by one.
bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// Gives an empty string for an empty list, so a failure that prints nothing after its message
// means no places came back.
std::string show(const std::vector<SDL_Rect>& rs) {
    std::string s;
    for (const auto& r : rs)
        s += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) +
             "," + std::to_string(r.h) + "} ";
    return s;
}

// One item of a frame in a table: its key, where it lies and whether a cut draws it apart.
struct item_row {
    std::string key;
    SDL_Rect at;
    // Left false by the rows that do not name it: such an item may be cut, and a place that
    // overlaps it need not grow to hold it.
    bool whole = false;
};
struct difference_case {
    const char* what;
    // Row order is draw order, which the swapped case depends on.
    std::vector<item_row> before, now;
    bool draws_whole_frame;        // the places cover most of the screen
    std::vector<SDL_Rect> places;  // otherwise, in any order
};

// Runs places_to_draw on two tables. With `measured` the last frame hands over its extents as a
// list; without it the list is empty and the callback reads them from the table, so both routes
// must end in the same places. The current frame has no list in either run and is measured through
// its callback.
std::vector<SDL_Rect> places_of(const std::vector<item_row>& before,
                                const std::vector<item_row>& now, bool measured, bool& whole_frame,
                                std::vector<SDL_Rect>& extents) {
    std::vector<std::string> before_keys, now_keys;
    std::vector<SDL_Rect> before_at;
    std::vector<bool> whole;
    // Keys and extents are filled in one pass so that index i means the same item in both, and in
    // the callback's before[i].
    for (const auto& r : before) before_keys.push_back(r.key), before_at.push_back(r.at);
    for (const auto& r : now) now_keys.push_back(r.key), whole.push_back(r.whole);
    const std::vector<SDL_Rect> none;
    const auto places = places_to_draw(
        {before_keys, measured ? before_at : none, [&](std::size_t i) { return before[i].at; }},
        {now_keys, none, [&](std::size_t n) { return now[n].at; }}, whole, extents);
    // No value means draw everything, while an empty list means draw nothing. Both leave here as
    // an empty vector, so only this flag tells them apart.
    whole_frame = !places;
    return places.value_or(std::vector<SDL_Rect>{});
}

TEST(FrameDifference, DrawsAgainWhereTheItemsThatChangedLieNowAndBefore) {
    const SDL_Rect a{10, 10, 20, 20}, b{100, 100, 20, 20}, c{300, 300, 20, 20};
    // Overlap example: 10 to 30 and 25 to 45 join into 10 to 45, hence 35 a side. At 30 the edges
    // of the touching pair meet without sharing a pixel, so they stay two. In the growing case
    // {0,0,10,10} takes in m and becomes {0,0,55,15}, which now overlaps b's place and becomes
    // {0,0,60,30}, which reaches n and ends as {0,0,65,125}. One pass over the draws in a fixed
    // order could stop too early.
    const std::vector<difference_case> cases{
        {"nothing changed", {{"a", a}, {"b", b}}, {{"a", a}, {"b", b}}, false, {}},
        {"one moved: where it was and where it is",
         {{"a", a}, {"b", b}},
         {{"a", a}, {"b2", c}},
         false,
         {c, b}},
        {"a new one on top", {{"a", a}}, {{"a", a}, {"b", b}}, false, {b}},
        {"one gone", {{"a", a}, {"b", b}}, {{"a", a}}, false, {b}},
        // The draw found later in the last frame stays; the one now drawn after it moved.
        {"two swapped in order", {{"a", a}, {"b", b}}, {{"b", b}, {"a", a}}, false, {a}},
        {"equal keys are matched one to one",
         {{"x", a}, {"x", b}},
         {{"x", a}, {"x", b}, {"x", c}},
         false,
         {c}},
        {"places that overlap are one",
         {{"a", {10, 10, 20, 20}}},
         {{"a2", {25, 25, 20, 20}}},
         false,
         {{10, 10, 35, 35}}},
        {"places that only touch stay two",
         {{"a", {10, 10, 20, 20}}},
         {{"a2", {30, 10, 20, 20}}},
         false,
         {{30, 10, 20, 20}, {10, 10, 20, 20}}},
        {"a place takes in all of a draw a cut would draw apart",
         {{"a", {10, 10, 20, 20}}, {"m", {20, 20, 100, 100}, true}},
         {{"a2", {10, 10, 20, 20}}, {"m", {20, 20, 100, 100}, true}},
         false,
         {{10, 10, 110, 110}}},
        {"...unless it may be cut (a copy pixel for pixel)",
         {{"a", {10, 10, 20, 20}}, {"p", {20, 20, 100, 100}}},
         {{"a2", {10, 10, 20, 20}}, {"p", {20, 20, 100, 100}}},
         false,
         {{10, 10, 20, 20}}},
        {"growing reaches a place it did not touch, and a draw beyond that",
         {{"a", {0, 0, 10, 10}},
          {"m", {5, 5, 50, 10}, true},
          {"b", {50, 0, 10, 30}},
          {"n", {55, 25, 10, 100}, true}},
         {{"a2", {0, 0, 10, 10}},
          {"m", {5, 5, 50, 10}, true},
          {"b2", {50, 0, 10, 30}},
          {"n", {55, 25, 10, 100}, true}},
         false,
         {{0, 0, 65, 125}}},
        {"most of the screen: the whole frame",
         {{"bg", {0, 0, 600, 1080}}},
         {{"bg2", {0, 0, 600, 1080}}},
         true,
         {}},
        {"empty extents draw nothing again",
         {{"a", {5, 5, 0, 0}}},
         {{"a2", {9, 9, 0, 7}}},
         false,
         {}},
    };
    for (const auto& c : cases) {
        // Each table runs twice, since the places may not depend on whether the last frame's
        // extents were kept.
        for (const bool measured : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (measured ? "" : " (not measured before)"));
            bool whole_frame = false;
            // Made anew for each run, so extents left by the run before cannot pass for this
            // one's.
            std::vector<SDL_Rect> extents;
            const auto places = places_of(c.before, c.now, measured, whole_frame, extents);
            EXPECT_EQ(whole_frame, c.draws_whole_frame);
            // The count and the search below work together: as the wanted places of a case are all
            // different, equal sizes and every one found mean the same set, whatever the order.
            EXPECT_EQ(places.size(), c.places.size()) << show(places);
            for (const auto& want : c.places) {
                bool found = false;
                for (const auto& p : places) found = found || same(p, want);
                EXPECT_TRUE(found) << "missing " << show({want}) << " in " << show(places);
            }
            // Extents are wanted for every current item even when the whole frame is drawn. The
            // size is asserted first because the loop below indexes by it.
            ASSERT_EQ(extents.size(), c.now.size());
            for (std::size_t n = 0; n < c.now.size(); ++n)
                EXPECT_TRUE(same(extents[n], c.now[n].at)) << "item " << n;
        }
    }
}

TEST(FrameDifference, AnItemFoundAgainLiesWhereTheLastFrameMeasuredIt) {
    // The last frame's extents are taken as they were measured: the item is not measured
    // again (a text's lines are not laid out again).
    const std::vector<std::string> keys{"a"};
    const std::vector<SDL_Rect> was{{1, 2, 3, 4}};
    // Both callbacks add to this counter and return an empty rectangle, so measuring either frame
    // again would show up in the count, and an extent taken from a callback would not equal
    // {1,2,3,4}.
    int measured = 0;
    std::vector<SDL_Rect> extents;
    const auto places = places_to_draw(
        {keys, was, [&](std::size_t) { return ++measured, SDL_Rect{}; }},
        {keys, {}, [&](std::size_t) { return ++measured, SDL_Rect{}; }}, {false}, extents);
    // Nothing changed, so the result must hold a value, an empty list; no value would ask for the
    // whole frame. It is asserted because the next line dereferences it.
    ASSERT_TRUE(places);
    EXPECT_TRUE(places->empty());
    EXPECT_EQ(measured, 0);
    EXPECT_TRUE(same(extents[0], was[0]));
}

manifest one_box() {
    // A picture 40 x 20 virtual pixels, of two frames.
    return manifest::parse("sprite box box.png 40 20 2 80 20 10 " + std::string(64, '0') +
                           "\nend 1\n");
}

TEST(FrameDifference, AnExtentIsWholePixelsOutwardWithAMarginWithinTheScreen) {
    const auto assets = one_box();
    // A manifest that failed to parse would leave "box" unknown and make every sprite case below
    // fail for the wrong reason.
    ASSERT_EQ(assets.errors(), 0) << assets.first_error();
    const auto no_lines = [](const text_cmd&) { return std::vector<line_place>{}; };
    // Stands in for the text layout and ignores the command. The second line ends at 120.5, so the
    // bottom edge also tests rounding outward.
    const auto two_lines = [](const text_cmd&) {
        return std::vector<line_place>{{100, 100, 50, 10}, {110, 110.5, 30, 10}};
    };
    struct extent_case {
        const char* what;
        draw_cmd cmd;
        SDL_Rect want;
    };
    // The edges are rounded outward, widened by 2 and then clipped to 600 x 1080. The sprite at
    // 100.5 spans 80.5 to 120.5 across, which rounds to 80 and 121 and widens to 78 and 123, so it
    // is 45 wide. By the far corner 575 to 615 becomes 573 to 617 and is clipped at 600, leaving
    // 27. The line reaches 5 past its ends: its width of 3 and the margin of 2.
    const std::vector<extent_case> cases{
        {"a sprite about its centre", sprite_cmd{"box", 0, 100, 100}, {78, 88, 44, 24}},
        {"a sprite on a fraction", sprite_cmd{"box", 1, 100.5, 100.5}, {78, 88, 45, 25}},
        {"a sprite scaled and mirrored", sprite_cmd{"box", 0, 100, 100, -2, 0.5}, {58, 93, 84, 14}},
        {"a sprite turned a quarter", sprite_cmd{"box", 0, 100, 100, 1, 1, 90}, {88, 78, 24, 44}},
        {"a sprite by the screen's corner", sprite_cmd{"box", 0, 5, 5}, {0, 0, 27, 17}},
        {"a sprite by the far corner", sprite_cmd{"box", 0, 595, 1075}, {573, 1063, 27, 17}},
        {"an unknown sprite", sprite_cmd{"nothing", 0, 100, 100}, {0, 0, 0, 0}},
        {"a fill, its corners either way", rect_cmd{50, 60, 10, 20, white}, {8, 18, 44, 44}},
        {"a line and its width", line_cmd{10, 10, 20, 40, 3, white}, {5, 5, 20, 40}},
        {"a background", background_cmd{"bg"}, {0, 0, 600, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pair is the first draw and the number of draws, here the single command.
        const SDL_Rect got = extent_of({c.cmd}, {0, 1}, assets, no_lines);
        EXPECT_TRUE(same(got, c.want)) << show({got});
    }
    // A text: its lines as laid out, turned about its point.
    const std::vector<draw_cmd> text{text_cmd{"f", "two\nlines", 100, 100}};
    // Together the lines span 100 to 150 and 100 to 120.5; rounded and widened that is 98 to 152
    // and 98 to 123.
    EXPECT_TRUE(same(extent_of(text, {0, 1}, assets, two_lines), {98, 98, 54, 25}));
    const std::vector<draw_cmd> turned{
        text_cmd{"f", "x", 100, 100, halign::left, valign::top, 1, 1, 180}};
    // Half a turn about (100, 100) puts the lines at 50 to 100 across and 79.5 to 100 down, so the
    // box opens up and to the left of the point.
    EXPECT_TRUE(same(extent_of(turned, {0, 1}, assets, two_lines), {48, 77, 54, 25}))
        << show({extent_of(turned, {0, 1}, assets, two_lines)});
    // A group: all of its draws.
    const std::vector<draw_cmd> group{rect_cmd{10, 10, 20, 20, white},
                                      rect_cmd{100, 100, 110, 110, white}};
    EXPECT_TRUE(same(extent_of(group, {0, 2}, assets, no_lines), {8, 8, 104, 104}));
}

TEST(FrameDifference, OnlyStretchedOrMirroredCopiesAndLinesAreCutApart) {
    // Answers for the canvas whether a sprite is drawn scaled from its file; here the name alone
    // decides.
    const auto scaled = [](const sprite_cmd& s) { return s.name == "scaled"; };
    // One corner differs from the rest, so the colour is not flat.
    const corners tinted{colour::hex(0xFF0000), white, white, white};
    struct cut_case {
        const char* what;
        draw_cmd cmd;
        bool apart;
    };
    // Being scaled or mirrored makes a sprite one that is cut apart, but a turn, uneven corner
    // colours or an alpha of 0 outweighs that. The turn is judged by where it ends: 360 degrees
    // counts as none.
    const std::vector<cut_case> cases{
        {"a copy at its size", sprite_cmd{"copy", 0, 1, 1}, false},
        {"a picture drawn scaled from its file", sprite_cmd{"scaled", 0, 1, 1}, true},
        {"a mirrored copy", sprite_cmd{"copy", 0, 1, 1, -1, 1}, true},
        {"a picture upside down", sprite_cmd{"copy", 0, 1, 1, 1, -1}, true},
        {"a turned picture (triangles)", sprite_cmd{"scaled", 0, 1, 1, -1, 1, 30}, false},
        {"a whole turn is no turn", sprite_cmd{"copy", 0, 1, 1, -1, 1, 360}, true},
        {"tinted corner by corner (triangles)", sprite_cmd{"scaled", 0, 1, 1, 1, 1, 0, tinted},
         false},
        {"an unseen picture", sprite_cmd{"scaled", 0, 1, 1, 1, 1, 0, flat(white), 0}, false},
        {"a text", text_cmd{"f", "t"}, false},
        {"a mirrored text", text_cmd{"f", "t", 0, 0, halign::left, valign::top, -1}, true},
        {"a mirrored text turned", text_cmd{"f", "t", 0, 0, halign::left, valign::top, -1, 1, 5},
         false},
        {"a line", line_cmd{0, 0, 10, 10, 1, white}, true},
        {"a fill", rect_cmd{0, 0, 10, 10, white}, false},
        {"a background", background_cmd{"bg"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(cut_apart(c.cmd, scaled), c.apart) << c.what;
}

TEST(FrameDifference, AKeyChangesWithEveryFieldThatChangesThePixels) {
    const sprite_cmd s{"box", 1, 10, 20, 1, 1, 0, flat(white), 1};
    const text_cmd t{"f", "hola", 10, 20};
    const line_cmd l{0, 0, 10, 10, 2, white, 1};
    std::vector<std::pair<const char*, draw_cmd>> others;
    // The base is taken by value, so each change starts from the untouched command and differs
    // from it in what that one change sets.
    auto with = [&](const char* what, auto change, auto base) {
        change(base);
        others.push_back({what, base});
    };
    with(
        "sprite frame", [](sprite_cmd& c) { c.frame = 2; }, s);
    with(
        "sprite x", [](sprite_cmd& c) { c.x += 1; }, s);
    with(
        "sprite y", [](sprite_cmd& c) { c.y += 1; }, s);
    with(
        "sprite xscale", [](sprite_cmd& c) { c.xscale = -1; }, s);
    with(
        "sprite yscale", [](sprite_cmd& c) { c.yscale = 2; }, s);
    with(
        "sprite rotation", [](sprite_cmd& c) { c.rotation = 90; }, s);
    with(
        "sprite alpha", [](sprite_cmd& c) { c.alpha = 0.5; }, s);
    // Only one of the corners changes, so a key made from the first corner alone would fail.
    with(
        "sprite colour", [](sprite_cmd& c) { c.colours[2] = black; }, s);
    // The new name is as long as the old, so the characters have to count and not just the length;
    // the text "hole" below does the same for "hola".
    with(
        "sprite name", [](sprite_cmd& c) { c.name = "bix"; }, s);
    with(
        "text", [](text_cmd& c) { c.text = "hole"; }, t);
    with(
        "text font", [](text_cmd& c) { c.font = "g"; }, t);
    with(
        "text angle", [](text_cmd& c) { c.angle = 10; }, t);
    // This works only while left is not the default alignment, else the entry would equal the
    // plain text added at the end; the same holds for top below.
    with(
        "text alignment", [](text_cmd& c) { c.h = halign::left; }, t);
    with(
        "text vertical alignment", [](text_cmd& c) { c.v = valign::top; }, t);
    with(
        "text scale", [](text_cmd& c) { c.yscale = 2; }, t);
    with(
        "text colour", [](text_cmd& c) { c.colours = flat(black); }, t);
    with(
        "line width", [](line_cmd& c) { c.width = 3; }, l);
    with(
        "line end", [](line_cmd& c) { c.y2 = 11; }, l);
    // It shares the line's corners, colour and alpha, so the kind of command has to tell in the
    // key.
    others.push_back({"a fill at the line's place", rect_cmd{0, 0, 10, 10, white, 1}});
    // The unchanged commands join the list so that each change is also compared with its own base.
    others.push_back({"the sprite", s});
    others.push_back({"the text", t});
    others.push_back({"the line", l});
    // Starting j after i compares each pair once and no entry with itself: 22 entries make 231
    // pairs.
    for (std::size_t i = 0; i < others.size(); ++i)
        for (std::size_t j = i + 1; j < others.size(); ++j)
            EXPECT_NE(key_of(others[i].second), key_of(others[j].second))
                << others[i].first << " / " << others[j].first;
    // Equal fields in another object give the same key, so a command built again in the next frame
    // is still matched.
    EXPECT_EQ(key_of(s), key_of(sprite_cmd(s)));
    // Whether a picture's size is animated is part of its item's key, and only of sprites'.
    const std::vector<draw_cmd> cmds{s, t};
    // With no groups each draw is its own item, so index 0 is the sprite and 1 the text.
    const auto items = items_of(cmds, {});
    const auto settled = item_keys(cmds, items, [](const std::string&) { return false; });
    const auto animated = item_keys(cmds, items, [](const std::string&) { return true; });
    EXPECT_NE(settled[0], animated[0]);
    EXPECT_EQ(settled[1], animated[1]);
}

TEST(FrameDifference, AGroupIsOneItem) {
    const std::vector<draw_cmd> cmds(6, rect_cmd{});
    // Groups are given as first draw and count. Draws 0 and 3 lie outside both groups and become
    // items of one draw, in their place between them.
    const auto items = items_of(cmds, {{1, 2}, {4, 2}});
    ASSERT_EQ(items.size(), 4u);
    const std::vector<std::pair<std::size_t, std::size_t>> want{{0, 1}, {1, 2}, {3, 1}, {4, 2}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].first, want[i].first);
        EXPECT_EQ(items[i].count, want[i].second);
    }
    // A group's key is its draws', in order.
    const std::vector<draw_cmd> two{rect_cmd{1, 1, 2, 2, white}, rect_cmd{3, 3, 4, 4, white}};
    const std::vector<draw_cmd> swapped{two[1], two[0]};
    const auto none = [](const std::string&) { return false; };
    // The same two fills in the other order can leave other pixels where they overlap, so the
    // order must show in the key.
    EXPECT_NE(item_keys(two, items_of(two, {{0, 2}}), none)[0],
              item_keys(swapped, items_of(swapped, {{0, 2}}), none)[0]);
}

}  // namespace
}  // namespace pikuro::sdl

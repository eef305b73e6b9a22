/*
 * Drives a bare world frame by frame and fixes the rules for timers, the order of phases, drawing,
 * movement, input, freezing, screen changes and service events. A test sets the screen factories,
 * calls start, queues input or events and calls run; then it looks for entries such as "p:step@1"
 * in the fixture's log, or asks the world, canvas and audio for their state. Entering a screen
 * already logs the creation of its elements, so tests that compare a whole log clear it after
 * start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/world_fixture.hpp"

namespace pikuro::testing {
namespace {

// The match is exact, frame number included: a false result says only that the hook did not run in
// that frame.
bool saw(const world_fixture& f, const std::string& e) {
    return std::find(f.events.begin(), f.events.end(), e) != f.events.end();
}

// Keeps the order of the log. An rfind from position 0 can match only at the start, and an empty
// prefix matches every entry.
std::vector<std::string> only(const world_fixture& f, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : f.events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

TEST(Timers, CountFramesFromWhereTheyAreSet) {
    world_fixture f;
    f.on_a = [&](world& w) {
        auto& p = w.create<probe>(0, 0, 0, f, "p");
        p.set_timer(0, 3);  // in a creation step: runs in frame 3
        p.timer_action = [](probe& self, int n) {
            if (n == 0) self.set_timer(1, 4);    // during frame 3: runs in frame 7
            if (n == 1) self.set_timer(1, 2.5);  // a fraction rounds up: frame 10
        };
    };
    f.w.start("a");
    f.run(12);
    // The whole list is compared, so it also shows that a timer runs once: timer 0 runs in frame 3
    // and not again by frame 12.
    EXPECT_EQ(only(f, "p:timer"),
              (std::vector<std::string>{"p:timer0@3", "p:timer1@7", "p:timer1@10"}));
}

TEST(Timers, SetByAServiceEventCountFromTheNextFrame) {
    world_fixture f;
    struct listener : probe {
        using probe::probe;
        // Replaces the probe's own handler. The event is heard at the start of frame 3, yet that
        // frame is not counted: the five are frames 4 to 8.
        void on_service_event(const service_event&) override { set_timer(2, 5); }
    };
    f.on_a = [&](world& w) { w.create<listener>(0, 0, 0, f, "p"); };
    f.w.start("a");
    f.run(2);
    f.w.post({{{"type", "answer"}}});
    f.run(10);  // delivered in frame 3: runs in frame 8
    EXPECT_EQ(only(f, "p:timer"), std::vector<std::string>{"p:timer2@8"});
}

TEST(Timers, MinusOneCancels) {
    world_fixture f;
    probe* p = nullptr;
    f.on_a = [&](world& w) { p = &w.create<probe>(0, 0, 0, f, "p"); };
    f.w.start("a");
    // Set before frame 1, this would run in frame 5. It is cancelled after frame 2, and the run
    // goes on to frame 12, well past it.
    p->set_timer(4, 5);
    f.run(2);
    p->set_timer(4, -1);
    f.run(10);
    EXPECT_TRUE(only(f, "p:timer").empty());
}

TEST(Creation, AnElementMadeDuringAFrameJoinsFromTheNextPhase) {
    world_fixture f;
    probe* child = nullptr;
    f.on_a = [&](world& w) {
        auto& p = w.create<probe>(0, 0, 0, f, "parent");
        p.set_timer(0, 20);
        p.timer_action = [&](probe& self, int) {
            // Made in the timers of frame 20, with a 3-frame timer of its own: runs in 23.
            child = &self.w().create<probe>(0, 0, 0, f, "child");
            child->set_timer(0, 3);
        };
    };
    f.w.start("a");
    f.run(23);
    EXPECT_TRUE(saw(f, "child:create@20"));
    EXPECT_TRUE(saw(f, "child:step@20"));  // steps come after timers
    EXPECT_TRUE(saw(f, "child:draw@20"));
    EXPECT_TRUE(saw(f, "child:timer0@23"));
    // Frame 22 would be the result if the timer phase in progress had already counted frame 20 for
    // the new child.
    EXPECT_FALSE(saw(f, "child:timer0@22"));
}

TEST(Frame, PhasesRunInOrder) {
    world_fixture f;
    f.on_a = [&](world& w) {
        auto& p = w.create<probe>(50, 50, 0, f, "p");
        p.sprite = "box";
        // A timer of 1 set on entry runs in the very first frame, which puts a timer entry into
        // the order checked here.
        p.set_timer(2, 1);
    };
    f.w.start("a");
    // Input given between frames waits for the next one, where it comes after the timers and
    // before the steps.
    f.w.back();
    f.w.press(50, 50);
    f.events.clear();
    f.run(1);
    // The press lies on the centre of the box, so the element gets both hooks, its own press ahead
    // of press_anywhere.
    EXPECT_EQ(f.events, (std::vector<std::string>{"p:timer2@1", "p:back@1", "p:press@1",
                                                  "p:press_anywhere@1", "p:step@1", "p:draw@1"}));
}

TEST(Drawing, DeeperFirstTiesInCreationOrderSpriteBeneathDrawStep) {
    world_fixture f;
    f.on_a = [&](world& w) {
        w.create<probe>(0, 0, 5, f, "mid1");
        w.create<probe>(0, 0, 10, f, "far");
        w.create<probe>(0, 0, 5, f, "mid2");
        auto& near = w.create<probe>(0, 0, -100, f, "near");
        near.sprite = "box";
        auto& hidden = w.create<probe>(0, 0, 0, f, "hidden");
        hidden.sprite = "box";
        hidden.alpha = 0;  // an invisible hit area: no sprite drawn, draw step still runs
    };
    f.w.start("a");
    f.events.clear();
    f.run(1);
    // Steps go in creation order whatever the depth; draws go from depth 10 down to -100, so the
    // lowest depth ends up on top.
    EXPECT_EQ(only(f, ""),
              (std::vector<std::string>{"mid1:step@1", "far:step@1", "mid2:step@1", "near:step@1",
                                        "hidden:step@1", "far:draw@1", "mid1:draw@1", "mid2:draw@1",
                                        "hidden:draw@1", "near:draw@1"}));
    // Background, then the one visible sprite.
    ASSERT_EQ(f.canvas.calls().size(), 2u);
    EXPECT_EQ(std::get<background_cmd>(f.canvas.calls()[0]).name, "bg_a");
    EXPECT_EQ(std::get<sprite_cmd>(f.canvas.calls()[1]).name, "box");
}

TEST(Drawing, TiesStayInCreationOrderWithManyElementsAtOneDepth) {
    // More elements at one depth than a sort keeps in order by chance (a short run is sorted
    // by insertion, which keeps ties), mixed with others above and below.
    world_fixture f;
    const int depths[] = {2, 1, 3};
    std::vector<std::pair<int, std::string>> made;  // depth, name, in creation order
    f.on_a = [&](world& w) {
        for (int i = 0; i < 100; ++i) {
            // The i / 5 term shifts the pattern after every fifth element, so the depths do not
            // simply repeat in threes: elements 0 to 5 get 2, 1, 3, 2, 1, 2.
            const int depth = depths[(i * 7 + i / 5) % 3];
            std::string name = std::to_string(i);
            name.insert(name.begin(), 'e');  // not "e" + ...: GCC 12 warns falsely on it (-O2)
            made.push_back({depth, name});
            w.create<probe>(0, 0, depth, f, made.back().second);
        }
    };
    f.w.start("a");
    f.events.clear();
    f.run(1);
    std::vector<std::string> want;
    // Going through the list once per depth, deepest first, keeps creation order within each depth
    // without using a sort, whose handling of ties is the very thing under test.
    for (int depth : {3, 2, 1})
        for (const auto& [d, name] : made)
            if (d == depth) want.push_back(name + ":draw@1");
    std::vector<std::string> drawn;
    for (const auto& e : f.events)
        if (e.find(":draw@") != std::string::npos) drawn.push_back(e);
    EXPECT_EQ(drawn, want);
}

TEST(Movement, SpeedAndDirectionInScreenDegrees) {
    world_fixture f;
    element* up = nullptr;
    element* left = nullptr;
    f.on_a = [&](world& w) {
        up = &w.create<probe>(100, 100, 0, f, "up");
        // Direction 90 is up and y grows downward: two frames at speed 4 take y from 100 to 92.
        // The comparison allows for rounding in the sine and cosine.
        up->speed = 4, up->direction = 90;
        left = &w.create<probe>(100, 100, 0, f, "left");
        left->speed = 10, left->direction = 180;
    };
    f.w.start("a");
    f.run(2);
    EXPECT_NEAR(up->x, 100, 1e-9);
    EXPECT_NEAR(up->y, 92, 1e-9);
    EXPECT_NEAR(left->x, 80, 1e-9);
    EXPECT_NEAR(left->y, 100, 1e-9);
}

TEST(Input, PressReachesEveryElementUnderItThenAnywhereHandlers) {
    world_fixture f;
    f.on_a = [&](world& w) {
        // At y 100 the boxes span x 50 to 150, 90 to 190 and 350 to 450, so the press at 120 lies
        // in "a" and "b" but not in "c".
        for (auto [name, x] : {std::pair{"a", 100.0}, {"b", 140.0}, {"c", 400.0}}) {
            auto& p = w.create<probe>(x, 100, 0, f, name);
            p.sprite = "box";
        }
        auto& scaled = w.create<probe>(100, 300, 0, f, "scaled");
        scaled.sprite = "box";
        // The scaled box spans x 0 to 200. The press at 10 reaches it only because of the scale:
        // at scale 1 the box would begin at 50.
        scaled.xscale = -2;  // mirrored and wider: 200 wide
    };
    f.w.start("a");
    f.events.clear();
    f.w.press(120, 100);
    f.w.press(10, 300);
    f.run(1);
    EXPECT_TRUE(saw(f, "a:press@1"));
    EXPECT_TRUE(saw(f, "b:press@1"));
    EXPECT_FALSE(saw(f, "c:press@1"));
    EXPECT_TRUE(saw(f, "c:press_anywhere@1"));
    EXPECT_TRUE(saw(f, "scaled:press@1"));
    // Both presses are served in one frame, and the pointer stays where the last one was.
    EXPECT_DOUBLE_EQ(f.w.pointer_y(), 300);
}

// Who gets an input must be settled before its handlers run. Otherwise the tap that closes a
// dialog would also act on the elements the dialog had kept frozen.
TEST(Input, AHandlerThatUnfreezesOthersDoesNotHandThemTheSameInput) {
    world_fixture f;
    probe* beneath = nullptr;
    f.on_a = [&](world& w) {
        beneath = &w.create<probe>(0, 0, 0, f, "beneath");
        auto& dialog = w.create<probe>(0, 0, 0, f, "dialog");
        dialog.sprite = "box";
        dialog.press_action = [&](probe& self) { self.w().unfreeze_all(); };
    };
    f.w.start("a");
    f.w.freeze_all();
    // everything() lists elements in creation order, frozen ones too, so index 1 is the dialog and
    // "beneath" stays frozen.
    f.w.unfreeze(*f.w.everything()[1]);
    f.events.clear();
    f.w.press(0, 0);
    f.run(1);
    EXPECT_TRUE(saw(f, "dialog:press@1"));
    EXPECT_FALSE(saw(f, "beneath:press_anywhere@1"));
    f.w.back();
    f.run(1);
    // The unfreezing itself did work: the next input, a frame later, reaches the element.
    EXPECT_TRUE(saw(f, "beneath:back@2"));
}

TEST(Freezing, AFrozenElementDoesNothingAndIsNotFoundUntilUnfrozen) {
    world_fixture f;
    probe* p = nullptr;
    f.on_a = [&](world& w) {
        p = &w.create<probe>(0, 0, 0, f, "p");
        p->sprite = "box";
        p->speed = 1;
        p->set_timer(0, 5);
    };
    f.w.start("a");
    f.run(2);
    f.audio.play("music", true, 1);
    f.w.freeze_all();
    f.events.clear();
    f.w.press(0, 0);
    f.w.back();
    // The world goes on counting frames while elements are frozen: 2 + 10 = 12, so the three
    // frames left on the timer end in frame 15.
    f.run(10);
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(f.w.find<probe>(), nullptr);
    EXPECT_FALSE(f.w.exists<probe>());
    // Two frames of movement at speed 1, and none during the ten frozen frames.
    EXPECT_DOUBLE_EQ(p->x, 2);
    EXPECT_TRUE(f.audio.is_playing("music"));  // sounds go on
    f.w.unfreeze_all();
    f.run(3);
    EXPECT_EQ(f.w.find<probe>(), p);
    EXPECT_TRUE(saw(f, "p:timer0@15"));  // the timer had three frames left
    EXPECT_DOUBLE_EQ(p->x, 5);
}

// Adds no behaviour; it is a type of its own so that freeze_all_except can name it apart from a
// plain probe.
struct keeper : probe {
    using probe::probe;
};

TEST(Freezing, AllButNamedKinds) {
    world_fixture f;
    f.on_a = [&](world& w) {
        w.create<probe>(0, 0, 0, f, "p");
        w.create<keeper>(0, 0, 0, f, "k");
    };
    f.w.start("a");
    f.w.freeze_all_except<keeper>();
    EXPECT_EQ(f.w.all<probe>().size(), 1u);  // the keeper is a probe too, and only it is found
    EXPECT_NE(f.w.find<keeper>(), nullptr);
}

TEST(Screens, ASwitchTakesEffectAtTheEndOfTheFrame) {
    world_fixture f;
    f.on_a = [&](world& w) {
        auto& p = w.create<probe>(0, 0, 0, f, "old");
        p.set_timer(0, 2);
        // Asked for in the timers of frame 2, the switch waits until the frame is over, so the old
        // element still takes part in its later phases, such as drawing.
        p.timer_action = [](probe& self, int) { self.w().goto_screen("b"); };
        auto& ads = w.create<probe>(0, 0, 0, f, "lasting");
        ads.persistent = true;
    };
    f.on_b = [&](world& w) { w.create<probe>(0, 0, 0, f, "new"); };
    f.w.start("a");
    f.run(2);
    EXPECT_EQ(f.w.screen(), "b");
    EXPECT_EQ(f.w.background(), "bg_b");
    EXPECT_TRUE(saw(f, "old:draw@2"));
    EXPECT_TRUE(saw(f, "old:left@2"));
    EXPECT_FALSE(saw(f, "old:remove@2"));  // leaving a screen is not a removal
    EXPECT_TRUE(saw(f, "new:create@2"));
    f.run(1);
    // This count starts again with each screen: the world is in frame 3, but "b" has had one
    // frame.
    EXPECT_EQ(f.w.screen_frame(), 1u);
    EXPECT_TRUE(saw(f, "lasting:step@3"));
    EXPECT_FALSE(saw(f, "old:step@3"));
}

TEST(Screens, TheLookThatFollowsAScreenIsDrawnAheadOnceAtEachEntry) {
    world_fixture f;
    // Drawn with an ordinary painter, but the canvas keeps these draws apart, in ahead() rather
    // than calls(), so they never show in the frame itself.
    f.w.add_following_look("a", [](painter& p) { p.sprite("box", 0, 50, 50); });
    f.w.start("a");
    f.run(1);
    EXPECT_EQ(f.canvas.ahead_runs().size(), 1u);
    ASSERT_EQ(f.canvas.ahead().size(), 1u);
    EXPECT_EQ(std::get<sprite_cmd>(f.canvas.ahead()[0]).name, "box");
    const auto& drawn = f.canvas.calls();
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const draw_cmd& c) {
        return std::holds_alternative<sprite_cmd>(c);
    })) << "not among the frame's draws";
    f.run(5);
    EXPECT_EQ(f.canvas.ahead_runs().size(), 1u);
    f.w.goto_screen("b");
    f.run(3);
    EXPECT_EQ(f.canvas.ahead_runs().size(), 1u) << "b has none";
    f.w.goto_screen("a");
    // The switch comes at the end of the first of these frames; the second is the first frame of
    // "a", when its look is drawn ahead again.
    f.run(2);
    EXPECT_EQ(f.canvas.ahead_runs().size(), 2u);
}

// Being persistent carries an element over only if it is not frozen. The switch itself goes
// through although every element is frozen.
TEST(Screens, AFrozenPersistentElementEndsWithItsScreen) {
    world_fixture f;
    f.on_a = [&](world& w) {
        auto& lasting = w.create<probe>(0, 0, 0, f, "frozen_fade");
        lasting.persistent = true;
    };
    f.w.start("a");
    f.w.freeze_all();
    f.w.goto_screen("b");
    f.run(1);
    // Frozen elements are listed here too, so an empty list means the element is gone and not
    // merely hidden from searches.
    EXPECT_TRUE(f.w.everything().empty());
}

TEST(Screens, RestartScreenAndGame) {
    world_fixture f;
    int entries_a = 0;
    f.on_a = [&](world& w) {
        ++entries_a;
        auto& p = w.create<probe>(0, 0, 0, f, "lasting");
        p.persistent = true;
    };
    f.w.start("a");
    f.w.goto_screen("b");
    f.run(1);
    f.w.restart_screen();
    f.run(1);
    EXPECT_EQ(f.w.screen(), "b");
    EXPECT_EQ(f.w.everything().size(), 1u);  // the persistent one from "a" stays
    f.audio.play("music", true, 1);
    f.w.restart_game();
    f.run(1);
    EXPECT_EQ(f.w.screen(), "a");
    // One entry from start and one from restart_game; restarting "b" does not run the factory of
    // "a".
    EXPECT_EQ(entries_a, 2);
    EXPECT_EQ(f.w.everything().size(), 1u);  // a restart of the game removes everything
    EXPECT_FALSE(f.audio.is_playing("music"));
    // An end asked for after a restart, before the next frame, still ends the game.
    f.w.restart_game();
    f.w.end_game();
    f.run(1);
    EXPECT_TRUE(f.w.ended());
}

TEST(ServiceEvents, DeliveredBetweenFramesOneAtATimeInOrder) {
    world_fixture f;
    f.on_a = [&](world& w) { w.create<probe>(0, 0, 0, f, "ads"); };
    f.w.start("a");
    f.w.post({{{"type", "one"}}});
    f.w.post({{{"type", "two"}}});
    f.run(1);
    // Both events are heard in the one frame that follows, in the order they were posted.
    EXPECT_EQ(only(f, "ads:event"),
              (std::vector<std::string>{"ads:event one@1", "ads:event two@1"}));
    // Posted during a frame: heard at the start of the next one.
    f.events.clear();
    f.w.post({{{"type", "three"}}});
    f.run(1);
    // Being first in the cleared log shows that the event was handled ahead of the frame's own
    // step and draw.
    EXPECT_EQ(f.events.front(), "ads:event three@2");
}

}  // namespace
}  // namespace pikuro::testing

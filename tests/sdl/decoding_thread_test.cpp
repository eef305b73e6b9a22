#include "platform/sdl/decoding_thread.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pikuro::sdl {
namespace {

// A decoding that the test lets through one job at a time, and the order the jobs came in.
struct gate {
    SDL_sem* started = SDL_CreateSemaphore(0);
    SDL_sem* go = SDL_CreateSemaphore(0);
    std::vector<std::string> order;  // written by the thread, read once it has stopped
    ~gate() {
        SDL_DestroySemaphore(started);
        SDL_DestroySemaphore(go);
    }
};
gate* the_gate = nullptr;

std::string pass(const std::string& job) {
    the_gate->order.push_back(job);
    SDL_SemPost(the_gate->started);
    SDL_SemWait(the_gate->go);
    return job + " decoded";
}

TEST(DecodingThread, AJobHurriedGoesFirstAmongThoseStillQueued) {
    gate g;
    the_gate = &g;
    {
        decoding_thread<std::string, std::string> thread("test", &pass, [](std::string&) {});
        ASSERT_TRUE(thread.decodes_ahead());
        thread.ask("a", "a");
        SDL_SemWait(g.started);  // a is on the thread: b, c and d wait behind it
        thread.ask("b", "b");
        thread.ask("c", "c");
        thread.ask("d", "d");
        thread.hurry("c");
        thread.hurry("a");  // being decoded: nothing to move
        thread.hurry("e");  // never asked for
        for (int i = 0; i < 4; ++i) SDL_SemPost(g.go);
        for (int i = 0; i < 3; ++i) SDL_SemWait(g.started);  // the other three, in turn
        bool here = true;
        EXPECT_EQ(thread.take("d", here).value_or(""), "d decoded");
        EXPECT_FALSE(here);
        EXPECT_EQ(thread.pending(), 0u);
    }
    the_gate = nullptr;
    EXPECT_EQ(g.order, (std::vector<std::string>{"a", "c", "b", "d"}));
}

}  // namespace
}  // namespace pikuro::sdl

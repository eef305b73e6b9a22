#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "interfaces/storage.hpp"

namespace pikuro::testing {

// What a monkey run reached: how far it went and, when an invariant broke, which and where.
struct monkey_report {
    std::uint64_t frames = 0;      // frames run, over every game of the run
    std::uint64_t actions = 0;     // taps, presses, releases, moves, back keys, service events
    std::uint64_t games = 1;       // games started (the Exit button ends one; the next starts)
    std::uint64_t recoveries = 0;  // times the plain menu was asked for and reached
    std::uint64_t longest_recovery = 0;  // frames the slowest of them took
    std::uint64_t most_elements = 0;
    std::map<std::string, std::uint64_t> screen_frames;  // frames spent on each screen
    std::string fault;                                   // empty when every invariant held
};

// Plays the headless game with seeded random input for `frames` frames, on save files in
// `saves` (a temporary folder when none is given), and checks after every frame that at most one
// fade runs, the frontier is in range, every progress file is valid and the number of elements is
// bounded. Now and then it stops playing at random and asks for the plain menu (back keys, and No
// on the rate prompt), which must come within a bounded number of frames. Stops at the first fault.
monkey_report run_monkey(std::uint64_t seed, std::uint64_t frames,
                         std::filesystem::path saves = {});

// The first broken rule among the six progress files, or "" when every one present is valid.
std::string bad_progress_file(const storage& files);

}  // namespace pikuro::testing

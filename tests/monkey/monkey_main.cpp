// The monkey on its own: seeded random play of the headless game for as many frames as asked,
// every invariant checked after every frame.
//
//   pikuro_monkey [--seed N] [--frames N] [--saves DIR] [--journal FILE [--kill-at K]]
//   pikuro_monkey --check DIR [--journal FILE]
//
// Prints what it reached; exits with 1 and the fault, the seed and the frame at the first
// broken invariant, so that the same command replays it. --saves keeps the progress files in
// DIR (fuzz/kills kills the monkey at random moments there); --check only checks the
// progress files in DIR and exits with 1 when one is damaged. --journal writes every save to
// FILE before it begins, and --kill-at K kills the monkey at the K-th step of its saves (see
// kill_journal.hpp); --check with --journal checks that each file is old or new.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "monkey/kill_journal.hpp"
#include "monkey/monkey.hpp"
#include "platform/files/file_storage.hpp"

int main(int argc, char** argv) {
    std::uint64_t seed = 1, frames = 100000, kill_at = 0;
    std::string saves, check, journal;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = argv[i + 1];
        } else if (std::strcmp(argv[i], "--journal") == 0) {
            journal = argv[i + 1];
        } else if (std::strcmp(argv[i], "--kill-at") == 0) {
            kill_at = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--saves") == 0) {
            saves = argv[i + 1];
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::fprintf(
                stderr,
                "usage: pikuro_monkey [--seed N] [--frames N] [--saves DIR] [--journal FILE "
                "[--kill-at K]] | --check DIR [--journal FILE]\n");
            return 2;
        }
    }
    if (!check.empty()) {
        const pikuro::file_storage files(check);
        const auto bad = journal.empty() ? pikuro::testing::bad_progress_file(files)
                                         : pikuro::testing::check_against_journal(journal, check);
        if (!bad.empty()) std::printf("DAMAGED: %s\n", bad.c_str());
        return bad.empty() ? 0 : 1;
    }
    std::unique_ptr<pikuro::testing::kill_journal> watch;
    if (!journal.empty() && !saves.empty())
        watch = std::make_unique<pikuro::testing::kill_journal>(journal, saves, kill_at);
    const auto start = std::chrono::steady_clock::now();
    const auto r = pikuro::testing::run_monkey(seed, frames, saves);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "seed %llu: %llu frames, %llu actions, %llu games, %llu trips to the plain menu "
        "(slowest %llu frames), at most %llu elements, %.1f s\n",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(r.frames),
        static_cast<unsigned long long>(r.actions), static_cast<unsigned long long>(r.games),
        static_cast<unsigned long long>(r.recoveries),
        static_cast<unsigned long long>(r.longest_recovery),
        static_cast<unsigned long long>(r.most_elements), s);
    for (const auto& [screen, n] : r.screen_frames)
        std::printf("  %-15s %5.1f%% of the frames\n", screen.c_str(),
                    100.0 * static_cast<double>(n) / static_cast<double>(r.frames));
    if (r.fault.empty()) return 0;
    std::printf("FAULT at frame %llu: %s\n", static_cast<unsigned long long>(r.frames),
                r.fault.c_str());
    return 1;
}

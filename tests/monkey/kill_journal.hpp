#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_game.hpp"

namespace pikuro::testing {

// The kill runs of fuzz/kills: a watch on every save of the process that writes to a journal,
// first what each save file of `saves` holds, then each write (and delete) before it begins;
// and that kills the process with SIGKILL at the `kill_at`-th step of the saves (0: never).
// Each write has three steps: before its temporary file is made, when it is complete but not
// in place, and once it is in place.
class kill_journal : public save_watch {
public:
    kill_journal(const std::filesystem::path& journal, const std::filesystem::path& saves,
                 std::uint64_t kill_at);
    ~kill_journal() override;
    void writing(const std::string& name, const std::string& text) override;
    void stage() override;
    void removing(const std::string& name) override;

private:
    std::ofstream out_;
    std::uint64_t kill_at_, stages_ = 0;
};

// After a kill: "" when every save file in `saves` holds what the journal last wrote to it, or
// what it held before that write (old or new, never torn, never another), when no temporary
// file is left once the folder is opened again, and when every progress file is valid; else
// the first fault. With no journal (a kill before the watch began) only the last two hold.
std::string check_against_journal(const std::filesystem::path& journal,
                                  const std::filesystem::path& saves);

}  // namespace pikuro::testing

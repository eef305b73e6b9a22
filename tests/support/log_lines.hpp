#pragma once
#include <algorithm>
#include <string>

namespace pikuro::testing {

// How many of a captured log's lines mention `what` (a file name, a message's words).
template <class Log>
long lines_naming(const Log& log, const std::string& what) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
}

}  // namespace pikuro::testing

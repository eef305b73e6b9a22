#pragma once
#include <string>

namespace pikuro {

// The game's debug log: plain text lines.
class debug_log {
public:
    virtual ~debug_log() = default;
    virtual void line(const std::string& text) = 0;
};

}  // namespace pikuro

#pragma once
#include <span>

#include "content/banks.hpp"

namespace pikuro {

// A thing of tools/lists/things.tsv with the level and group it is listed under.
struct listed_thing {
    thing t;
    int level;
    int group;
};

// All 132 listed things, sorted by picture number (generated into things_table.inc).
std::span<const listed_thing> listed_things();

}  // namespace pikuro

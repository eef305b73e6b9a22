/*
 * Looks up a thing by picture number with a binary search, which relies on the included rows being
 * in ascending picture order.
 */
#include "content/things.hpp"

#include <algorithm>
#include <array>

namespace pikuro {
namespace {

constexpr listed_thing table[] = {
#include "content/things_table.inc"
};
static_assert(std::size(table) == 132, "tools/lists/things.tsv lists 132 things");

}  // namespace

std::span<const listed_thing> listed_things() { return table; }

const thing* find_thing(int picture) {
    const auto* it =
        std::lower_bound(std::begin(table), std::end(table), picture,
                         [](const listed_thing& row, int n) { return row.t.picture < n; });
    // A number in a gap lands on the next higher row, so equality must be checked too.
    return it != std::end(table) && it->t.picture == picture ? &it->t : nullptr;
}

}  // namespace pikuro

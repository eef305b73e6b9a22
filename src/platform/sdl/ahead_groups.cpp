/*
 * Records a run of draws between begin() and end(), then hands out its keyed groups one at a time
 * through next().
 */
#include "platform/sdl/ahead_groups.hpp"

#include "platform/sdl/text_cache.hpp"

namespace pikuro::sdl {

void ahead_groups::begin() {
    draws_.clear();
    marked_.clear();
    groups_.clear();
    drawing_ = true;
    grouping_ = false;
    next_ = 0;
}

void ahead_groups::end() {
    end_group();
    drawing_ = false;
    // Keys are made once the run is complete, since they are read from the stored draws; a group
    // that gets no key is left out.
    for (const auto& g : marked_)
        if (auto key = text_cache::group_key(draws_, g.first, g.count))
            groups_.push_back({g, std::move(*key)});
    marked_.clear();
}

void ahead_groups::draw(const draw_cmd& cmd) {
    draws_.push_back(cmd);
    if (grouping_) ++marked_.back().count;
}

void ahead_groups::begin_group() {
    if (grouping_) return;
    grouping_ = true;
    // A start index and a count: opened after 3 draws and given 2, the group is {3, 2}.
    marked_.push_back({draws_.size(), 0});
}

void ahead_groups::end_group() {
    grouping_ = false;
    if (!marked_.empty() && marked_.back().count == 0) marked_.pop_back();
}

std::set<std::string> ahead_groups::keys() const {
    std::set<std::string> out;
    for (const auto& g : groups_) out.insert(g.key);
    return out;
}

const ahead_groups::keyed* ahead_groups::next() {
    return next_ < groups_.size() ? &groups_[next_++] : nullptr;
}

}  // namespace pikuro::sdl

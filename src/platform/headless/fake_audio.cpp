/*
 * Imitates a sound mixer by bookkeeping alone. Playback requests are logged in calls_ and then
 * applied to instances_, which answers whether a sound is playing or paused. finish() changes
 * instances_ without a log entry, as no request was made.
 */
#include "platform/headless/fake_audio.hpp"

#include <algorithm>

namespace pikuro {

void fake_audio::play(const std::string& sound, bool loop, double gain) {
    calls_.push_back({"play", sound, loop, gain, 0});
    // Starting a sound discards its paused copies but not its running ones, so two plays in a row
    // leave two instances.
    std::erase_if(instances_, [&](const instance& i) { return i.sound == sound && i.paused; });
    instances_.push_back({sound, loop, false, gain});
}

void fake_audio::stop(const std::string& sound) {
    calls_.push_back({"stop", sound});
    std::erase_if(instances_, [&](const instance& i) { return i.sound == sound; });
}

void fake_audio::stop_all() {
    calls_.push_back({"stop_all", ""});
    instances_.clear();
}

void fake_audio::pause(const std::string& sound) {
    calls_.push_back({"pause", sound});
    for (auto& i : instances_)
        if (i.sound == sound) i.paused = true;
}

void fake_audio::resume(const std::string& sound) {
    calls_.push_back({"resume", sound});
    for (auto& i : instances_)
        if (i.sound == sound) i.paused = false;
}

void fake_audio::pause_all() {
    calls_.push_back({"pause_all", ""});
    for (auto& i : instances_) i.paused = true;
}

void fake_audio::resume_all() {
    calls_.push_back({"resume_all", ""});
    for (auto& i : instances_) i.paused = false;
}

// A paused instance still counts as playing here; is_paused() tells them apart.
bool fake_audio::is_playing(const std::string& sound) const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const instance& i) { return i.sound == sound; });
}

bool fake_audio::is_paused(const std::string& sound) const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const instance& i) { return i.sound == sound && i.paused; });
}

// The instances take the final gain at once; the duration is only recorded.
void fake_audio::fade_gain(const std::string& sound, double gain, int ms) {
    calls_.push_back({"fade", sound, false, gain, ms});
    for (auto& i : instances_)
        if (i.sound == sound) i.gain = gain;
}

// Looping instances stay, since they have no end to reach; a paused one that does not loop is
// removed too.
void fake_audio::finish(const std::string& sound) {
    std::erase_if(instances_, [&](const instance& i) { return i.sound == sound && !i.loop; });
}

// Counted from the log, so finished sounds are included and clear_calls() brings it back to zero.
int fake_audio::plays(const std::string& sound) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const call& c) {
        return c.what == "play" && c.sound == sound;
    }));
}

}  // namespace pikuro

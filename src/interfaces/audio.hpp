#pragma once
#include <string>

namespace pikuro {

// Sound playback by asset name. A paused sound counts as playing; play() starts a new
// instance and lets go of the sound's paused ones (the game plays a sound afresh, it never
// resumes one it played again, and paused instances would otherwise pile up over a run);
// stop() stops every instance of the sound.
class audio {
public:
    virtual ~audio() = default;
    virtual void play(const std::string& sound, bool loop, double gain) = 0;
    virtual void stop(const std::string& sound) = 0;
    virtual void stop_all() = 0;
    virtual void pause(const std::string& sound) = 0;
    virtual void resume(const std::string& sound) = 0;
    // Pauses every instance that is playing and not paused.
    virtual void pause_all() = 0;
    virtual void resume_all() = 0;
    // True while an instance plays or is paused.
    virtual bool is_playing(const std::string& sound) const = 0;
    // True while an instance is paused.
    virtual bool is_paused(const std::string& sound) const = 0;
    // Moves the gain of the playing instances of a sound to `gain` over `ms` milliseconds.
    virtual void fade_gain(const std::string& sound, double gain, int ms) = 0;
    // A sound that is about to be played (on a screen that can come next): a player may
    // decode it ahead, away from the frames, so that its first play starts at once.
    virtual void prepare(const std::string& sound) { static_cast<void>(sound); }
};

}  // namespace pikuro

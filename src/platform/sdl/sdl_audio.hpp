#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// Sounds through SDL_mixer, one mixer channel per playing instance. Sounds load on first
// use; sounds that are not playing are let go once more than a few are held.
class sdl_audio : public audio {
public:
    explicit sdl_audio(const manifest& assets);
    ~sdl_audio() override;

    void play(const std::string& sound, bool loop, double gain) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause(const std::string& sound) override;
    void resume(const std::string& sound) override;
    void pause_all() override;
    void resume_all() override;
    bool is_playing(const std::string& sound) const override;
    bool is_paused(const std::string& sound) const override;
    void fade_gain(const std::string& sound, double gain, int ms) override;

    // Moves running gain fades on; called every frame with the time in milliseconds.
    void update(Uint64 now_ms);
    // The app went to the background or came back.
    void suspend() { Mix_Pause(-1); }
    void wake() { Mix_Resume(-1); }

private:
    struct fade {
        double from, to;
        Uint64 start;
        int ms;
    };
    Mix_Chunk* chunk(const std::string& sound);
    std::vector<int> channels(const std::string& sound) const;
    void set_gain(int channel, double gain);
    void trim_cache();

    const manifest& assets_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> channel_sound_;  // which sound each channel was last given
    std::vector<double> channel_gain_;
    std::map<int, fade> fades_;
    std::set<std::string> reported_;
    Uint64 now_ = 0;
};

}  // namespace pikuro::sdl

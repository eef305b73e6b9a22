#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/asset_files.hpp"

namespace pikuro::sdl {
namespace {
constexpr int channel_count = 16;
constexpr std::size_t cache_limit = 12;
}  // namespace

sdl_audio::sdl_audio(const manifest& assets) : assets_(assets) {
    Mix_AllocateChannels(channel_count);
    channel_sound_.assign(channel_count, "");
    channel_gain_.assign(channel_count, 1.0);
}

sdl_audio::~sdl_audio() {
    Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_)
        if (c) Mix_FreeChunk(c);
}

Mix_Chunk* sdl_audio::chunk(const std::string& sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second;
    trim_cache();
    Mix_Chunk* c = nullptr;
    if (const auto* file = assets_.sound(sound))
        if (SDL_RWops* rw = open_asset(*file)) c = Mix_LoadWAV_RW(rw, 1);
    if (!c && reported_.insert(sound).second) SDL_Log("missing asset: %s", sound.c_str());
    if (c) chunks_[sound] = c;
    return c;
}

void sdl_audio::trim_cache() {
    if (chunks_.size() < cache_limit) return;
    for (auto it = chunks_.begin(); it != chunks_.end() && chunks_.size() >= cache_limit;) {
        if (is_playing(it->first)) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

std::vector<int> sdl_audio::channels(const std::string& sound) const {
    std::vector<int> out;
    for (int ch = 0; ch < channel_count; ++ch)
        if (channel_sound_[static_cast<std::size_t>(ch)] == sound && Mix_Playing(ch)) out.push_back(ch);
    return out;
}

void sdl_audio::set_gain(int ch, double gain) {
    channel_gain_[static_cast<std::size_t>(ch)] = gain;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void sdl_audio::play(const std::string& sound, bool loop, double gain) {
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;
    channel_sound_[static_cast<std::size_t>(ch)] = sound;
    fades_.erase(ch);
    set_gain(ch, gain);
}

void sdl_audio::stop(const std::string& sound) {
    for (int ch : channels(sound)) {
        Mix_HaltChannel(ch);
        fades_.erase(ch);
    }
}

void sdl_audio::stop_all() {
    Mix_HaltChannel(-1);
    fades_.clear();
}

void sdl_audio::pause(const std::string& sound) {
    for (int ch : channels(sound)) Mix_Pause(ch);
}

void sdl_audio::resume(const std::string& sound) {
    for (int ch : channels(sound)) Mix_Resume(ch);
}

void sdl_audio::pause_all() { Mix_Pause(-1); }
void sdl_audio::resume_all() { Mix_Resume(-1); }

// SDL_mixer counts a paused channel as playing, as the game does.
bool sdl_audio::is_playing(const std::string& sound) const { return !channels(sound).empty(); }

bool sdl_audio::is_paused(const std::string& sound) const {
    for (int ch : channels(sound))
        if (Mix_Paused(ch)) return true;
    return false;
}

void sdl_audio::fade_gain(const std::string& sound, double gain, int ms) {
    for (int ch : channels(sound)) {
        if (ms <= 0) {
            set_gain(ch, gain);
            fades_.erase(ch);
        } else {
            fades_[ch] = fade{channel_gain_[static_cast<std::size_t>(ch)], gain, now_, ms};
        }
    }
}

void sdl_audio::update(Uint64 now_ms) {
    now_ = now_ms;
    for (auto it = fades_.begin(); it != fades_.end();) {
        const auto& f = it->second;
        const double t = std::clamp(static_cast<double>(now_ms - f.start) / f.ms, 0.0, 1.0);
        set_gain(it->first, f.from + (f.to - f.from) * t);
        it = t >= 1.0 ? fades_.erase(it) : std::next(it);
    }
}

}  // namespace pikuro::sdl

#pragma once
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/audio.hpp"
#include "platform/sdl/sound_loader.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// Sounds through SDL_mixer. A sound played once is decoded into memory and given one mixer
// channel per instance; sounds load on first use, or ahead of it on a thread of their own
// when the game says they are about to play (prepare: one played before the thread is done
// with it starts once it is, a moment later, rather than be decoded or waited for while a
// frame is drawn), and those not playing are let go,
// the longest unused first, once more than a few are held. A looped sound (the menu music) is
// streamed from its file instead, so starting it costs no decoding of the whole piece.
//
// The class opens the audio device itself. Without a device the game plays on silent: this
// is said once in the log, and every call is then a no-op.
//
// The game's pauses and the app's trips to the background are kept apart: suspend() pauses
// the mixer, wake() resumes only what the game had playing, and what the game does in
// between (pauses, resumes, new sounds) takes effect on waking.
class sdl_audio : public audio {
public:
    static constexpr int channel_count = 16;

    // `quiet`: the sound libraries' own lines stay off the terminal while the output opens
    // (the game says "playing without sound" when there is none).
    // `decode`: how the loader's thread decodes a sound (the tests hold it back at will).
    explicit sdl_audio(const manifest& assets, bool quiet = true,
                       sound_loader::decode_fn decode = &sound_loader::decode);
    ~sdl_audio() override;
    sdl_audio(const sdl_audio&) = delete;
    sdl_audio& operator=(const sdl_audio&) = delete;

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
    void prepare(const std::string& sound) override;

    // Moves running gain fades on (and takes in the sounds decoded ahead); called every frame with
    // the time in milliseconds.
    void update(std::uint64_t now_ms);
    // The app went to the background or its window was minimised; the app came back. A second
    // suspend() before wake() changes nothing.
    void suspend();
    void wake();

    // True while a sound played once waits for its file to arrive (a browser still fetching
    // it): the app holds the game's frames meanwhile, so that the sound starts in its frame.
    // A looped sound (the music) waits without holding anything and starts when it arrives,
    // and so does a sound waiting for the loader to finish it (it is there, only not decoded).
    bool waits_for_files() const;

    // False when no audio device could be opened.
    bool has_sound() const { return open_; }
    // Channels and the music stream that hold a playing or paused instance.
    int voices_in_use() const;
    // True when an instance of the sound stands still in the mixer, by the game's pause or
    // by a suspension.
    bool mixer_paused(const std::string& sound) const;
    // True when the sound plays from the music stream.
    bool streaming(const std::string& sound) const;
    // The gain of the sound's first instance (0 when it is not playing).
    double gain(const std::string& sound) const;
    // How many sounds were decoded when they were played (rather than ahead).
    int decoded_at_play() const { return decoded_at_play_; }
    // Sounds held decoded in memory.
    std::size_t held() const { return chunks_.size(); }

private:
    // A voice is a mixer channel, or `music_voice` for the stream.
    static constexpr int music_voice = -1;
    struct voice {
        std::string sound;
        double gain = 1;
        bool paused = false;        // by the game
        std::uint64_t started = 0;  // when it was started, on the order clock
        std::uint64_t paused_at = 0;
    };
    struct fade {
        double from, to;
        std::uint64_t start;
        int ms;
    };
    // A sound asked for before its file arrived, or before the loader finished decoding it
    // (`decoding`); it counts as playing meanwhile.
    struct waiting_sound {
        std::string sound;
        bool loop = false;
        double gain = 1;
        bool paused = false;
        double fade_to = 0;
        int fade_ms = 0;  // a fade asked for meanwhile runs from its start
        bool decoding = false;
    };

    Mix_Chunk* chunk(const std::string& sound);
    // Keeps a decoded chunk (null: the sound could not be decoded).
    Mix_Chunk* hold(const std::string& sound, Mix_Chunk* c);
    void adopt_prepared();
    bool start_stream(const std::string& sound, double gain);
    int take_channel();
    void trim_cache();
    bool live(int v) const;
    voice& at(int v) { return v == music_voice ? stream_ : channels_[static_cast<std::size_t>(v)]; }
    const voice& at(int v) const {
        return v == music_voice ? stream_ : channels_[static_cast<std::size_t>(v)];
    }
    std::vector<int> voices(const std::string& sound) const;
    void set_gain(int v, double gain);
    void halt(int v);
    void mixer_pause(int v);
    void mixer_resume(int v);
    void report_missing(const std::string& sound);
    // Puts the sound among those waiting when its file has not arrived yet.
    bool wait_for_file(const std::string& sound, bool loop, double gain);
    // Puts the sound among those waiting when the loader is still decoding it.
    bool wait_for_decoding(const std::string& sound, bool loop, double gain);
    void start_arrived();
    waiting_sound* waiting(const std::string& sound);
    const waiting_sound* waiting(const std::string& sound) const;

    const manifest& assets_;
    bool open_ = false, suspended_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::uint64_t> used_;  // when each held sound was last asked for
    std::unique_ptr<sound_loader> loader_;
    int decoded_at_play_ = 0;
    std::array<voice, channel_count> channels_;
    voice stream_;
    Mix_Music* music_ = nullptr;
    std::string music_loaded_;  // the sound music_ was loaded from
    std::map<int, fade> fades_;
    std::vector<waiting_sound> waiting_;
    std::set<std::string> reported_;
    std::uint64_t now_ = 0, suspended_at_ = 0, order_ = 0;
};

}  // namespace pikuro::sdl

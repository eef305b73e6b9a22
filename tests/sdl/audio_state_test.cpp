// The SDL mixer as the game sees it, on SDL's dummy audio driver: what counts as playing and
// paused, and the gain fades, read back from the mixer's own volumes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.hpp"
#include "sdl/wav_files.hpp"

namespace pikuro::sdl {
namespace {

struct dummy_mixer {
    wav_folder folder;
    manifest assets;
    dummy_mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets = folder.sounds({"snd_musica", "snd_acierta", "snd_pato"});
    }
};

// The mixer's volumes (0..1) of every channel that plays; the music stream's when it plays.
std::vector<double> channel_volumes() {
    std::vector<double> out;
    for (int ch = 0; ch < sdl_audio::channel_count; ++ch)
        if (Mix_Playing(ch))
            out.push_back(Mix_Volume(ch, -1) / static_cast<double>(MIX_MAX_VOLUME));
    return out;
}
double music_volume() { return Mix_VolumeMusic(-1) / static_cast<double>(MIX_MAX_VOLUME); }

TEST(AudioState, PlayingAndPausedThroughEveryCall) {
    struct step {
        const char* what;
        std::function<void(sdl_audio&)> call;
        bool pato_playing, pato_paused, acierta_playing, acierta_paused;
    };
    const step steps[] = {
        {"nothing yet", [](sdl_audio&) {}, false, false, false, false},
        {"pausing a silent sound does nothing", [](sdl_audio& a) { a.pause("snd_pato"); }, false,
         false, false, false},
        {"play both",
         [](sdl_audio& a) { a.play("snd_pato", false, 1), a.play("snd_acierta", false, 1); }, true,
         false, true, false},
        {"pause one: it still counts as playing", [](sdl_audio& a) { a.pause("snd_pato"); }, true,
         true, true, false},
        {"pause it again", [](sdl_audio& a) { a.pause("snd_pato"); }, true, true, true, false},
        {"resume it", [](sdl_audio& a) { a.resume("snd_pato"); }, true, false, true, false},
        {"pause all", [](sdl_audio& a) { a.pause_all(); }, true, true, true, true},
        {"resume one of them", [](sdl_audio& a) { a.resume("snd_acierta"); }, true, true, true,
         false},
        {"resume all", [](sdl_audio& a) { a.resume_all(); }, true, false, true, false},
        {"stop one", [](sdl_audio& a) { a.stop("snd_pato"); }, false, false, true, false},
        {"pause, then stop all", [](sdl_audio& a) { a.pause_all(), a.stop_all(); }, false, false,
         false, false},
    };
    dummy_mixer m;
    sdl_audio a(m.assets);
    ASSERT_TRUE(a.has_sound());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.call(a);
        EXPECT_EQ(a.is_playing("snd_pato"), s.pato_playing);
        EXPECT_EQ(a.is_paused("snd_pato"), s.pato_paused);
        EXPECT_EQ(a.is_playing("snd_acierta"), s.acierta_playing);
        EXPECT_EQ(a.is_paused("snd_acierta"), s.acierta_paused);
        // The mixer itself holds a paused sound still.
        EXPECT_EQ(a.mixer_paused("snd_pato"), s.pato_paused);
        EXPECT_EQ(a.mixer_paused("snd_acierta"), s.acierta_paused);
    }
}

TEST(AudioState, TheMusicPausesAndResumesLikeAnyOtherSound) {
    dummy_mixer m;
    sdl_audio a(m.assets);
    a.play("snd_musica", true, 1);
    EXPECT_TRUE(a.is_playing("snd_musica"));
    a.pause_all();
    EXPECT_TRUE(a.is_paused("snd_musica"));
    EXPECT_TRUE(a.is_playing("snd_musica"));
    EXPECT_TRUE(Mix_PausedMusic());
    a.resume("snd_musica");
    EXPECT_FALSE(a.is_paused("snd_musica"));
    EXPECT_FALSE(Mix_PausedMusic());
    a.stop("snd_musica");
    EXPECT_FALSE(a.is_playing("snd_musica"));
}

TEST(AudioState, AGainFadeMovesInAStraightLineAndStopsAtItsTarget) {
    struct fade_case {
        const char* sound;
        bool loop;
        double from, to;
        int ms;
    };
    // Each sample: milliseconds after the start of the fade, and the gain expected then.
    struct sample {
        int at;
        double part;  // of the way from `from` to `to`
    };
    const sample samples[] = {{0, 0},       {250, 0.125}, {1000, 0.5},
                              {1500, 0.75}, {2000, 1},    {5000, 1}};
    for (const auto& c : {fade_case{"snd_musica", true, 0, 0.8, 2000},  // the menu music's fade-in
                          fade_case{"snd_pato", false, 1, 0.2, 2000}}) {  // and one going down
        SCOPED_TRACE(c.sound);
        dummy_mixer m;
        sdl_audio a(m.assets);
        a.update(10000);
        a.play(c.sound, c.loop, c.from);
        a.fade_gain(c.sound, c.to, c.ms);
        for (const auto& s : samples) {
            SCOPED_TRACE(s.at);
            a.update(10000 + static_cast<std::uint64_t>(s.at));
            const double want = c.from + (c.to - c.from) * s.part;
            EXPECT_NEAR(a.gain(c.sound), want, 1e-9);
            // What the mixer was told, to its own steps of 1/128.
            const double mixer = c.loop ? music_volume() : channel_volumes().at(0);
            EXPECT_NEAR(mixer, want, 1.0 / MIX_MAX_VOLUME);
        }
    }
}

TEST(AudioState, AFadeTouchesOnlyItsSoundAndAZeroLengthFadeIsImmediate) {
    dummy_mixer m;
    sdl_audio a(m.assets);
    a.update(0);
    a.play("snd_pato", false, 1);
    a.play("snd_acierta", false, 0.5);
    a.fade_gain("snd_pato", 0, 1000);
    a.update(500);
    EXPECT_NEAR(a.gain("snd_pato"), 0.5, 1e-9);
    EXPECT_NEAR(a.gain("snd_acierta"), 0.5, 1e-9);
    a.fade_gain("snd_acierta", 0.25, 0);
    EXPECT_NEAR(a.gain("snd_acierta"), 0.25, 1e-9);
    a.update(1000);
    EXPECT_NEAR(a.gain("snd_pato"), 0, 1e-9);
    EXPECT_NEAR(a.gain("snd_acierta"), 0.25, 1e-9);
    // A fade of a sound that is not playing does nothing, and playing it later starts afresh.
    a.fade_gain("snd_musica", 1, 1000);
    a.update(1500);
    a.play("snd_musica", true, 0.1);
    a.update(2000);
    EXPECT_NEAR(a.gain("snd_musica"), 0.1, 1e-9);
    // Gains beyond 0..1 reach the mixer clamped.
    a.fade_gain("snd_acierta", 3, 0);
    bool full = false;
    for (double v : channel_volumes()) full = full || v == 1.0;
    EXPECT_TRUE(full);
}

}  // namespace
}  // namespace pikuro::sdl

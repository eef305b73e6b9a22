#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "sdl/log_capture.hpp"
#include "sdl/wav_files.hpp"

namespace pikuro::sdl {
namespace {

// Question sound number i of the fixture: "q0", "q1", ...
std::string q(int i) {
    std::string name(1, 'q');
    name += std::to_string(i);
    return name;
}

// The mixer on SDL's dummy driver, with `count` short question sounds "q0" ... and a looped
// music "snd_musica", all small WAV files written to a temporary folder.
struct mixer_on_dummy {
    wav_folder folder;
    manifest assets;
    explicit mixer_on_dummy(int count = 2) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> names{"snd_musica"};
        for (int i = 0; i < count; ++i) names.push_back(q(i));
        assets = folder.sounds(names);
    }
};

// What the menu does to the sounds on each entry (see main_menu): everything is paused and
// only the music goes on.
void enter_menu(audio& a) {
    a.pause_all();
    if (a.is_paused("snd_musica"))
        a.resume("snd_musica");
    else if (!a.is_playing("snd_musica")) {
        a.stop_all();
        a.play("snd_musica", true, 0);
        a.fade_gain("snd_musica", 0.8, 2000);
    }
}

// A question left while its sound plays: the question pauses the music and plays its sound,
// the back key leads to the menu.
void leave_question_while_it_plays(audio& a, const std::string& sound) {
    if (a.is_playing("snd_musica")) a.pause("snd_musica");
    a.play(sound, false, 1);
    enter_menu(a);
}

TEST(SdlAudio, ThirtyQuestionsLeftWhilePlayingNeverSilenceTheNextOne) {
    mixer_on_dummy m(31);
    sdl_audio a(m.assets);
    ASSERT_TRUE(a.has_sound());
    enter_menu(a);
    for (int road = 0; road < 30; ++road) {
        leave_question_while_it_plays(a, q(road));
        EXPECT_LE(a.voices_in_use(), sdl_audio::channel_count + 1) << "road " << road;
    }
    // The next question's sound still starts, and the music still plays.
    if (a.is_playing("snd_musica")) a.pause("snd_musica");
    a.play("q30", false, 1);
    EXPECT_TRUE(a.is_playing("q30"));
    EXPECT_FALSE(a.is_paused("q30"));
    enter_menu(a);
    EXPECT_TRUE(a.is_playing("snd_musica"));
    EXPECT_FALSE(a.is_paused("snd_musica"));
}

TEST(SdlAudio, ASoundPlayedAfreshLetsGoOfItsPausedInstances) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    for (int i = 0; i < 5; ++i) leave_question_while_it_plays(a, "q0");
    // The music and one instance of the question's sound, which the menu left paused.
    EXPECT_EQ(a.voices_in_use(), 2);
    EXPECT_TRUE(a.is_paused("q0"));
}

TEST(SdlAudio, APlayThatFindsNoFreeChannelTakesTheOldestPausedOne) {
    mixer_on_dummy m(sdl_audio::channel_count + 1);
    sdl_audio a(m.assets);
    for (int i = 0; i < sdl_audio::channel_count; ++i) {
        a.play(q(i), false, 1);
        a.pause(q(i));
    }
    a.resume("q0");  // playing again: not a candidate
    const std::string last = q(sdl_audio::channel_count);
    a.play(last, false, 1);
    EXPECT_TRUE(a.is_playing(last));
    EXPECT_TRUE(a.is_playing("q0"));
    EXPECT_FALSE(a.is_playing("q1"));  // the oldest paused one gave its channel
    EXPECT_TRUE(a.is_playing("q2"));
}

TEST(SdlAudio, APlayThatFindsEveryChannelPlayingTakesTheOldestStarted) {
    mixer_on_dummy m(sdl_audio::channel_count + 2);
    sdl_audio a(m.assets);
    for (int i = 0; i < sdl_audio::channel_count; ++i) a.play(q(i), false, 1);
    // The first channel's sound goes and a newer one takes it: the oldest is now on the
    // second channel.
    a.stop("q0");
    const std::string newer = q(sdl_audio::channel_count), last = q(sdl_audio::channel_count + 1);
    a.play(newer, false, 1);
    ASSERT_EQ(a.voices_in_use(), sdl_audio::channel_count);
    a.play(last, false, 1);
    EXPECT_TRUE(a.is_playing(last));
    EXPECT_FALSE(a.is_playing("q1"));  // the oldest playing one gave its channel
    EXPECT_TRUE(a.is_playing(newer));
    for (int i = 2; i < sdl_audio::channel_count; ++i) EXPECT_TRUE(a.is_playing(q(i))) << i;
    EXPECT_EQ(a.voices_in_use(), sdl_audio::channel_count);
}

TEST(SdlAudio, AFadeStandsStillWhileTheAppIsAwayAndGoesOnFromWhereItWas) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    a.play("snd_musica", true, 0);
    a.fade_gain("snd_musica", 0.8, 1000);
    a.update(500);
    EXPECT_DOUBLE_EQ(a.gain("snd_musica"), 0.4);
    a.suspend();
    a.update(1500);  // a second away: the frames go on counting time
    EXPECT_DOUBLE_EQ(a.gain("snd_musica"), 0.4);
    a.wake();
    a.update(1750);  // a quarter of the fade after waking
    EXPECT_DOUBLE_EQ(a.gain("snd_musica"), 0.6);
    a.update(2000);
    EXPECT_DOUBLE_EQ(a.gain("snd_musica"), 0.8);
}

// What the app's trip to the background (or a minimised window) leaves behind.
struct suspend_case {
    const char* what;
    bool music_paused, sound_paused;
};
void PrintTo(const suspend_case& c, std::ostream* os) { *os << c.what; }

class SdlAudioSuspend : public ::testing::TestWithParam<suspend_case> {};

TEST_P(SdlAudioSuspend, WakingResumesOnlyWhatWasPlaying) {
    const auto c = GetParam();
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    a.play("snd_musica", true, 0.8);
    a.play("q0", false, 1);
    if (c.music_paused) a.pause("snd_musica");
    if (c.sound_paused) a.pause("q0");

    a.suspend();
    EXPECT_TRUE(a.mixer_paused("snd_musica"));
    EXPECT_TRUE(a.mixer_paused("q0"));
    // The game's own view does not change while the app is away.
    EXPECT_EQ(a.is_paused("snd_musica"), c.music_paused);
    EXPECT_EQ(a.is_paused("q0"), c.sound_paused);
    a.suspend();  // a minimised window that then goes to the background: still one suspension

    a.wake();
    EXPECT_EQ(a.mixer_paused("snd_musica"), c.music_paused);
    EXPECT_EQ(a.mixer_paused("q0"), c.sound_paused);
    EXPECT_EQ(a.is_paused("snd_musica"), c.music_paused);
    EXPECT_EQ(a.is_paused("q0"), c.sound_paused);
}

INSTANTIATE_TEST_SUITE_P(States, SdlAudioSuspend,
                         ::testing::Values(suspend_case{"both_playing", false, false},
                                           suspend_case{"music_paused", true, false},
                                           suspend_case{"sound_paused", false, true},
                                           suspend_case{"both_paused", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SdlAudio, WhatTheGameDoesWhileAwayTakesEffectOnWaking) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    a.play("snd_musica", true, 0.8);
    a.pause("snd_musica");
    a.suspend();
    a.resume("snd_musica");  // the menu came up while the window was minimised
    a.play("q0", false, 1);  // and a question's sound was due
    EXPECT_TRUE(a.mixer_paused("snd_musica"));
    EXPECT_TRUE(a.mixer_paused("q0"));
    EXPECT_FALSE(a.is_paused("q0"));
    a.wake();
    EXPECT_FALSE(a.mixer_paused("snd_musica"));
    EXPECT_FALSE(a.mixer_paused("q0"));
}

TEST(SdlAudio, TheMusicIsStreamedNotDecodedWhole) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    a.play("snd_musica", true, 0);
    EXPECT_TRUE(a.streaming("snd_musica"));
    EXPECT_FALSE(a.streaming("q0"));
    a.fade_gain("snd_musica", 0.8, 100);
    a.update(50);
    a.update(200);
    EXPECT_DOUBLE_EQ(a.gain("snd_musica"), 0.8);
    a.pause_all();
    EXPECT_TRUE(a.is_paused("snd_musica"));
    a.resume_all();
    EXPECT_FALSE(a.is_paused("snd_musica"));
    a.stop("snd_musica");
    EXPECT_FALSE(a.is_playing("snd_musica"));
}

TEST(SdlAudio, ASoundPreparedAheadIsDecodedOffItsFirstPlay) {
    mixer_on_dummy m(3);
    sdl_audio a(m.assets);
    a.prepare(q(0));
    a.prepare(q(1));
    a.prepare("not_a_sound");  // nothing to decode: said when it is played
    for (int i = 0; i < 200 && a.held() < 2; ++i) {
        SDL_Delay(5);
        a.update(0);
    }
    EXPECT_EQ(a.held(), 2u);
    a.play(q(0), false, 1);
    a.play(q(1), false, 1);
    EXPECT_TRUE(a.is_playing(q(0)));
    EXPECT_TRUE(a.is_playing(q(1)));
    EXPECT_EQ(a.decoded_at_play(), 0);
    a.play(q(2), false, 1);
    EXPECT_TRUE(a.is_playing(q(2)));
    EXPECT_EQ(a.decoded_at_play(), 1);
}

// The loader's decoding held back until the test lets it go, one sound at a time.
SDL_sem* decodings_let_through = nullptr;
Mix_Chunk* held_back_decode(const std::string& bytes) {
    SDL_SemWait(decodings_let_through);
    return sound_loader::decode(bytes);
}

TEST(SdlAudio, APreparedSoundPlayedBeforeTheLoaderIsDoneStartsOnceItIsNeverDecodedAtPlay) {
    // The frame that plays a sound still queued or being decoded neither decodes it nor
    // waits for it, nor holds the game: it counts as playing, goes first in the queue, and
    // starts from its beginning once the loader has it.
    decodings_let_through = SDL_CreateSemaphore(0);
    {
        mixer_on_dummy m(4);
        sdl_audio a(m.assets, true, &held_back_decode);
        ASSERT_TRUE(a.has_sound());
        for (int i = 0; i < 4; ++i) a.prepare(q(i));
        a.play(q(3), false, 0.5);
        a.play(q(2), false, 1);
        a.fade_gain(q(3), 0.25, 0);
        a.stop(q(2));  // stopped before it started: it never does
        EXPECT_TRUE(a.is_playing(q(3)));
        EXPECT_FALSE(a.is_playing(q(2)));
        EXPECT_FALSE(a.waits_for_files());
        a.update(0);
        EXPECT_EQ(a.voices_in_use(), 0);
        EXPECT_EQ(a.decoded_at_play(), 0);
        // q0 may be on the thread already; q2 and q3 come next, played last first, before q1.
        for (int i = 0; i < 3; ++i) SDL_SemPost(decodings_let_through);
        for (int i = 0; i < 400 && a.voices_in_use() == 0; ++i) {
            SDL_Delay(5);
            a.update(0);
        }
        EXPECT_EQ(a.voices_in_use(), 1);
        EXPECT_DOUBLE_EQ(a.gain(q(3)), 0.25);
        EXPECT_EQ(a.decoded_at_play(), 0);
        SDL_SemPost(decodings_let_through);  // q1, before the loader closes
    }
    SDL_DestroySemaphore(decodings_let_through);
    decodings_let_through = nullptr;
}

TEST(SdlAudio, TooManySoundsHeldLetGoOfTheLongestUnusedOne) {
    mixer_on_dummy m(13);
    sdl_audio a(m.assets);
    for (int i = 0; i < 12; ++i) a.play(q(i), false, 1);
    a.stop_all();
    a.play(q(0), false, 1);  // used again: the longest unused is now q1
    a.stop_all();
    a.play(q(12), false, 1);
    a.stop_all();
    const int decoded = a.decoded_at_play();
    a.play(q(0), false, 1);
    EXPECT_EQ(a.decoded_at_play(), decoded) << "q0 was let go";
    a.stop_all();
    a.play(q(1), false, 1);
    EXPECT_EQ(a.decoded_at_play(), decoded + 1) << "q1 was kept";
}

TEST(SdlAudio, AFadeEndsWithItsSoundAndNeverMovesTheNextOneOnItsChannel) {
    mixer_on_dummy m;
    const std::string blip = wav_folder::wav(80);  // 10 ms
    std::ofstream(m.folder.path / "blip.wav", std::ios::binary) << blip;
    const auto assets =
        manifest::parse("sound blip blip.wav " + wav_folder::checked(blip) + "sound q0 q0.wav " +
                        wav_folder::checked(wav_folder::wav(16000)) + "end 2\n");
    sdl_audio a(assets);
    a.play("blip", false, 1);
    a.fade_gain("blip", 0, 10000);
    for (int i = 0; i < 100 && a.is_playing("blip"); ++i) SDL_Delay(10);
    ASSERT_FALSE(a.is_playing("blip"));
    a.play("q0", false, 0.9);  // on the channel the blip had
    a.update(5000);
    EXPECT_DOUBLE_EQ(a.gain("q0"), 0.9);
}

TEST(SdlAudio, WithoutADeviceTheGamePlaysOnSilentAndSaysSoOnce) {
    wav_folder folder;
    const auto assets = folder.sounds({"snd_musica", "q0", "q1"});
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    log_capture log;
    {
        sdl_audio a(assets);
        EXPECT_FALSE(a.has_sound());
        for (const char* s : {"snd_musica", "q0", "q1", "q0"}) a.play(s, false, 1);
        a.pause_all();
        a.suspend();
        a.wake();
        EXPECT_FALSE(a.is_playing("q0"));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines[1]);
    EXPECT_NE(log.lines[0].find("without sound"), std::string::npos) << log.lines[0];
}

// Files that arrive while the game runs (a browser fetching them): `late` are not there yet.
struct late_files {
    std::set<std::string> late;
    std::vector<std::pair<std::string, bool>> wanted;  // file, whether the game waits for it
    late_files() {
        set_arrivals(
            [this](const std::string& f) { return !late.contains(f); },
            [this](const std::string& f, bool waiting) { wanted.emplace_back(f, waiting); });
    }
    ~late_files() { set_arrivals(nullptr, nullptr); }
    late_files(const late_files&) = delete;
    late_files& operator=(const late_files&) = delete;
};

TEST(SdlAudio, ASoundPlayedBeforeItsFileArrivesWaitsAndThenStartsAsAsked) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    ASSERT_TRUE(a.has_sound());
    late_files files;
    files.late = {"q0.wav", "snd_musica.wav"};
    a.play(q(0), false, 1);
    a.play("snd_musica", true, 0);
    a.fade_gain("snd_musica", 0.8, 2000);
    a.pause("snd_musica");
    // Both count as playing, the music as paused; only the sound played once holds the game,
    // and only it is asked for ahead of the rest.
    EXPECT_TRUE(a.is_playing(q(0)));
    EXPECT_TRUE(a.is_playing("snd_musica"));
    EXPECT_TRUE(a.is_paused("snd_musica"));
    EXPECT_TRUE(a.waits_for_files());
    EXPECT_EQ(a.voices_in_use(), 0);
    EXPECT_EQ(files.wanted, (std::vector<std::pair<std::string, bool>>{{"q0.wav", true}}));

    a.update(1000);  // nothing has come: nothing starts
    EXPECT_EQ(a.voices_in_use(), 0);
    files.late.erase("q0.wav");
    a.update(1100);
    EXPECT_FALSE(a.waits_for_files());
    EXPECT_EQ(a.voices_in_use(), 1);
    EXPECT_FALSE(a.streaming("snd_musica"));

    // The music comes later; it starts paused, as it was left, its fade from its start.
    files.late.clear();
    a.update(1200);
    EXPECT_TRUE(a.streaming("snd_musica"));
    EXPECT_TRUE(a.mixer_paused("snd_musica"));
    a.resume("snd_musica");
    a.update(2200);
    EXPECT_NEAR(a.gain("snd_musica"), 0.4, 0.05);
}

TEST(SdlAudio, ASoundStoppedWhileItsFileIsOnItsWayNeverStarts) {
    mixer_on_dummy m;
    sdl_audio a(m.assets);
    ASSERT_TRUE(a.has_sound());
    late_files files;
    files.late = {"q0.wav", "q1.wav"};
    a.play(q(0), false, 1);
    a.play(q(1), false, 1);
    a.stop(q(0));
    a.stop_all();
    EXPECT_FALSE(a.is_playing(q(0)));
    EXPECT_FALSE(a.waits_for_files());
    files.late.clear();
    a.update(100);
    EXPECT_EQ(a.voices_in_use(), 0);
}

}  // namespace
}  // namespace pikuro::sdl

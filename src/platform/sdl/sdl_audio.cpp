#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/quiet_stderr.hpp"

namespace pikuro::sdl {
namespace {
constexpr std::size_t cache_limit = 12;
}  // namespace

sdl_audio::sdl_audio(const manifest& assets, bool quiet, sound_loader::decode_fn decode)
    : assets_(assets) {
    std::optional<quiet_stderr> hush(std::in_place, quiet);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        hush.reset();
        SDL_Log("playing without sound: %s", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        hush.reset();
        SDL_Log("playing without sound: %s", Mix_GetError());
        return;
    }
    hush.reset();
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channel_count);
    loader_ = std::make_unique<sound_loader>(decode);
    open_ = true;
}

sdl_audio::~sdl_audio() {
    if (!open_) return;
    loader_.reset();  // its thread decodes with the mixer's format: it stops first
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sdl_audio::report_missing(const std::string& sound) {
    // A damaged file has had its line already, by name.
    const auto* file = assets_.sound(sound);
    if (file && !asset_fault(*file).empty()) return;
    if (reported_.insert(sound).second) SDL_Log("missing asset: %s", sound.c_str());
}

Mix_Chunk* sdl_audio::chunk(const std::string& sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) {
        used_[sound] = ++order_;
        return it->second;
    }
    Mix_Chunk* c = nullptr;
    if (const auto* file = assets_.sound(sound))
        if (SDL_RWops* rw = open_asset(*file)) c = Mix_LoadWAV_RW(rw, 1);
    ++decoded_at_play_;
    return hold(sound, c);
}

Mix_Chunk* sdl_audio::hold(const std::string& sound, Mix_Chunk* c) {
    if (!c) {
        report_missing(sound);
        return nullptr;
    }
    if (auto it = chunks_.find(sound); it != chunks_.end()) {
        Mix_FreeChunk(c);  // decoded twice: the one held already stays
        return it->second;
    }
    trim_cache();
    chunks_[sound] = c;
    used_[sound] = ++order_;
    return c;
}

void sdl_audio::prepare(const std::string& sound) {
    if (!open_ || !loader_->decodes_ahead() || chunks_.contains(sound) || loader_->asked(sound))
        return;
    const auto* file = assets_.sound(sound);
    SDL_RWops* rw = file ? open_asset(*file) : nullptr;
    if (!rw) return;  // reported when it is played
    std::string bytes(static_cast<std::size_t>(std::max<Sint64>(SDL_RWsize(rw), 0)), '\0');
    const bool read = SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    SDL_RWclose(rw);
    if (read) loader_->ask(sound, std::move(bytes));
}

void sdl_audio::adopt_prepared() {
    for (auto& [sound, c] : loader_->take_ready()) hold(sound, c);
}

// Lets go of the sounds not playing, the longest unused first, while too many are held.
void sdl_audio::trim_cache() {
    while (chunks_.size() >= cache_limit) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
            if (!is_playing(it->first) &&
                (oldest == chunks_.end() || used_[it->first] < used_[oldest->first]))
                oldest = it;
        if (oldest == chunks_.end()) return;
        Mix_FreeChunk(oldest->second);
        used_.erase(oldest->first);
        chunks_.erase(oldest);
    }
}

bool sdl_audio::live(int v) const {
    if (at(v).sound.empty()) return false;
    return v == music_voice ? Mix_PlayingMusic() != 0 : Mix_Playing(v) != 0;
}

std::vector<int> sdl_audio::voices(const std::string& sound) const {
    std::vector<int> out;
    if (live(music_voice) && stream_.sound == sound) out.push_back(music_voice);
    for (int ch = 0; ch < channel_count; ++ch)
        if (live(ch) && channels_[static_cast<std::size_t>(ch)].sound == sound) out.push_back(ch);
    return out;
}

void sdl_audio::set_gain(int v, double gain) {
    at(v).gain = gain;
    const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (v == music_voice)
        Mix_VolumeMusic(volume);
    else
        Mix_Volume(v, volume);
}

void sdl_audio::halt(int v) {
    if (v == music_voice)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(v);
    at(v).sound.clear();
    fades_.erase(v);
}

void sdl_audio::mixer_pause(int v) {
    if (v == music_voice)
        Mix_PauseMusic();
    else
        Mix_Pause(v);
}

void sdl_audio::mixer_resume(int v) {
    if (v == music_voice)
        Mix_ResumeMusic();
    else
        Mix_Resume(v);
}

// A free channel, or else the one whose sound was paused longest ago, or else the one
// started longest ago: a new sound always finds a channel.
int sdl_audio::take_channel() {
    int oldest_paused = -1, oldest = -1;
    for (int ch = 0; ch < channel_count; ++ch) {
        if (!live(ch)) return ch;
        const auto& v = channels_[static_cast<std::size_t>(ch)];
        if (v.paused && (oldest_paused < 0 || v.paused_at < at(oldest_paused).paused_at))
            oldest_paused = ch;
        if (oldest < 0 || v.started < at(oldest).started) oldest = ch;
    }
    const int ch = oldest_paused >= 0 ? oldest_paused : oldest;
    halt(ch);
    return ch;
}

// Streams a looped sound when the stream is free; false leaves it to a channel.
bool sdl_audio::start_stream(const std::string& sound, double gain) {
    if (live(music_voice)) return false;
    if (music_ && music_loaded_ != sound) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (!music_) {
        const auto* file = assets_.sound(sound);
        SDL_RWops* rw = file ? open_asset(*file) : nullptr;
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            report_missing(sound);
            return true;
        }
        music_loaded_ = sound;
    }
    stream_ = voice{sound, gain, false, ++order_, 0};
    fades_.erase(music_voice);
    set_gain(music_voice, gain);
    if (Mix_PlayMusic(music_, -1) != 0) {
        stream_.sound.clear();
        return true;
    }
    if (suspended_) Mix_PauseMusic();
    return true;
}

sdl_audio::waiting_sound* sdl_audio::waiting(const std::string& sound) {
    for (auto& w : waiting_)
        if (w.sound == sound) return &w;
    return nullptr;
}

const sdl_audio::waiting_sound* sdl_audio::waiting(const std::string& sound) const {
    for (const auto& w : waiting_)
        if (w.sound == sound) return &w;
    return nullptr;
}

bool sdl_audio::wait_for_file(const std::string& sound, bool loop, double gain) {
    // A sound played once is waited for, and asked for first; the music starts whenever
    // it comes, in its turn.
    const auto* file = assets_.sound(sound);
    if (!file || (loop ? asset_here(*file) : asset_arrived(*file))) return false;
    if (auto* w = waiting(sound))
        *w = waiting_sound{sound, loop, gain};
    else
        waiting_.push_back(waiting_sound{sound, loop, gain});
    return true;
}

// The sounds whose files have arrived, and that the loader has finished, start as they were
// asked for.
void sdl_audio::start_arrived() {
    for (std::size_t i = 0; i < waiting_.size();) {
        const auto& sound = waiting_[i].sound;
        if (!asset_here(*assets_.sound(sound)) || (waiting_[i].decoding && loader_->asked(sound))) {
            ++i;
            continue;
        }
        const waiting_sound w = waiting_[i];
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        play(w.sound, w.loop, w.gain);
        if (w.fade_ms > 0) fade_gain(w.sound, w.fade_to, w.fade_ms);
        if (w.paused) pause(w.sound);
    }
}

bool sdl_audio::wait_for_decoding(const std::string& sound, bool loop, double gain) {
    // A sound the loader has not finished yet starts as soon as it has (update() starts it),
    // from its beginning: the frame that plays it neither decodes it nor waits for it, and
    // it goes first among the sounds still queued.
    if (chunks_.contains(sound) || !loader_->asked(sound)) return false;
    adopt_prepared();
    if (chunks_.contains(sound) || !loader_->asked(sound)) return false;
    loader_->hurry(sound);
    const waiting_sound w{sound, loop, gain, false, 0, 0, true};
    if (auto* old = waiting(sound))
        *old = w;
    else
        waiting_.push_back(w);
    return true;
}

bool sdl_audio::waits_for_files() const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [](const waiting_sound& w) { return !w.loop && !w.decoding; });
}

void sdl_audio::play(const std::string& sound, bool loop, double gain) {
    if (!open_) return;
    // The game plays a sound afresh rather than resume it: its paused instances give their
    // voices back, or sounds left paused would fill the mixer over a run.
    for (int v : voices(sound))
        if (at(v).paused) halt(v);
    if (wait_for_file(sound, loop, gain)) return;
    if (loop && start_stream(sound, gain)) return;
    if (wait_for_decoding(sound, loop, gain)) return;
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int ch = take_channel();
    fades_.erase(ch);    // a fade of a sound that ended by itself stays with its channel
    set_gain(ch, gain);  // before it starts, so that nothing sounds at the last sound's gain
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return;
    channels_[static_cast<std::size_t>(ch)] = voice{sound, gain, false, ++order_, 0};
    if (suspended_) Mix_Pause(ch);
}

void sdl_audio::stop(const std::string& sound) {
    for (int v : voices(sound)) halt(v);
    std::erase_if(waiting_, [&](const waiting_sound& w) { return w.sound == sound; });
}

void sdl_audio::stop_all() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& v : channels_) v.sound.clear();
    stream_.sound.clear();
    fades_.clear();
    waiting_.clear();
}

void sdl_audio::pause(const std::string& sound) {
    if (auto* w = waiting(sound)) w->paused = true;
    for (int v : voices(sound)) {
        auto& it = at(v);
        if (it.paused) continue;
        it.paused = true;
        it.paused_at = ++order_;
        mixer_pause(v);
    }
}

void sdl_audio::resume(const std::string& sound) {
    if (auto* w = waiting(sound)) w->paused = false;
    for (int v : voices(sound)) {
        at(v).paused = false;
        if (!suspended_) mixer_resume(v);
    }
}

void sdl_audio::pause_all() {
    for (int v = music_voice; v < channel_count; ++v)
        if (live(v)) pause(at(v).sound);
    for (auto& w : waiting_) w.paused = true;
}

void sdl_audio::resume_all() {
    for (int v = music_voice; v < channel_count; ++v)
        if (live(v)) resume(at(v).sound);
    for (auto& w : waiting_) w.paused = false;
}

// A paused instance counts as playing, as the game expects.
bool sdl_audio::is_playing(const std::string& sound) const {
    return !voices(sound).empty() || waiting(sound);
}

bool sdl_audio::is_paused(const std::string& sound) const {
    if (const auto* w = waiting(sound); w && w->paused) return true;
    const auto vs = voices(sound);
    return std::any_of(vs.begin(), vs.end(), [&](int v) { return at(v).paused; });
}

void sdl_audio::fade_gain(const std::string& sound, double gain, int ms) {
    if (auto* w = waiting(sound)) {
        if (ms <= 0) w->gain = gain;
        w->fade_to = gain;
        w->fade_ms = std::max(ms, 0);
    }
    for (int v : voices(sound)) {
        if (ms <= 0) {
            set_gain(v, gain);
            fades_.erase(v);
        } else {
            fades_[v] = fade{at(v).gain, gain, now_, ms};
        }
    }
}

void sdl_audio::update(std::uint64_t now_ms) {
    now_ = now_ms;
    if (open_) adopt_prepared();
    if (!waiting_.empty()) start_arrived();
    if (suspended_) return;  // fades stand still with the sound
    for (auto it = fades_.begin(); it != fades_.end();) {
        const auto& f = it->second;
        const double t = std::clamp(static_cast<double>(now_ms - f.start) / f.ms, 0.0, 1.0);
        set_gain(it->first, f.from + (f.to - f.from) * t);
        it = t >= 1.0 ? fades_.erase(it) : std::next(it);
    }
}

void sdl_audio::suspend() {
    if (!open_ || suspended_) return;
    suspended_ = true;
    suspended_at_ = now_;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void sdl_audio::wake() {
    if (!suspended_) return;
    suspended_ = false;
    for (auto& [_, f] : fades_) f.start += now_ - suspended_at_;
    for (int v = music_voice; v < channel_count; ++v)
        if (live(v) && !at(v).paused) mixer_resume(v);
}

int sdl_audio::voices_in_use() const {
    int n = 0;
    for (int v = music_voice; v < channel_count; ++v) n += live(v) ? 1 : 0;
    return n;
}

bool sdl_audio::mixer_paused(const std::string& sound) const {
    const auto vs = voices(sound);
    return std::any_of(vs.begin(), vs.end(), [](int v) {
        return v == music_voice ? Mix_PausedMusic() != 0 : Mix_Paused(v) != 0;
    });
}

bool sdl_audio::streaming(const std::string& sound) const {
    return live(music_voice) && stream_.sound == sound;
}

double sdl_audio::gain(const std::string& sound) const {
    const auto vs = voices(sound);
    return vs.empty() ? 0 : at(vs.front()).gain;
}

}  // namespace pikuro::sdl

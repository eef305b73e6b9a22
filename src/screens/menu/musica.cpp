#include "screens/menu/musica.hpp"

#include "shell/game_world.hpp"

namespace pikuro {

bool music_on(const storage& files) { return !files.exists(no_music_marker); }

void start_music(audio& sound) {
    sound.play(snd_musica, true, 0);
    sound.fade_gain(snd_musica, 0.8, 2000);
}

void switch_music(game_world& g, bool on) {
    auto& files = g.services().files;
    auto& sound = g.services().sound;
    if (on) {
        files.remove(no_music_marker);
        if (g.screen() == screens::menu && !sound.is_playing(snd_musica)) start_music(sound);
        return;
    }
    if (!files.exists(no_music_marker)) files.write(no_music_marker, "");
    // Paused under a play screen counts as playing: stopped, the menu does not resume it.
    if (sound.is_playing(snd_musica)) sound.stop(snd_musica);
}

}  // namespace pikuro

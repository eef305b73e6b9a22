#pragma once
#include <string>

namespace pikuro {

class audio;
class game_world;
class storage;

inline const std::string snd_musica = "snd_musica";

// The menu's music can be switched off from the options, for good: the marker's existence
// means off, on this device, until it is switched on again. The question sounds, being the
// game, always play.
inline const std::string no_music_marker = "sin_musica.dat";

bool music_on(const storage& files);
// Starts the music from silence, fading in to its gain over two seconds.
void start_music(audio& sound);
// Remembers the choice; off stops the music at once, on starts it if the menu is shown
// (elsewhere the next entry to the menu starts it).
void switch_music(game_world& g, bool on);

}  // namespace pikuro

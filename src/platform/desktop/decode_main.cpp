// Decodes asset files as the game does, for tools/make_manifest.py: each picture with the
// game's own check and SDL_image, each sound with SDL_mixer (as a whole chunk, which decodes it
// through) after a check of its Ogg pages, as a cut file decodes without a word. A file that fails,
// or whose decoding writes anything (a library's warning), is named with what was said; nothing is
// hashed or listed from it.
//
//   pikuro_decode FILE...     exits with 1 when a file does not decode cleanly
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/sound_check.hpp"

namespace {

std::string bytes_of(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool is_picture(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".webp");
}

// Decodes the bytes; "" when they decoded, else why not.
std::string decode(const std::string& path, const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (is_picture(path)) {
        if (auto fault = pikuro::sdl::picture_fault(bytes); !fault.empty()) return fault;
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) return IMG_GetError();
        SDL_FreeSurface(s);
        return "";
    }
    if (auto fault = pikuro::sdl::sound_fault(bytes); !fault.empty()) {
        SDL_RWclose(rw);
        return fault;
    }
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
    if (!c) return Mix_GetError();
    Mix_FreeChunk(c);
    return "";
}

// What the decoders wrote to the standard error while `work` ran.
template <class Work>
std::string said_while(Work work) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(fileno(capture), 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string said;
    std::rewind(capture);
    for (int ch; (ch = std::fgetc(capture)) != EOF;) said += static_cast<char>(ch);
    std::fclose(capture);
    return said;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "pikuro_decode: no audio to decode sounds with: %s\n", SDL_GetError());
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    Mix_Init(MIX_INIT_OGG);
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i], bytes = bytes_of(argv[i]);
        std::string fault;
        const std::string said = said_while(
            [&] { fault = bytes.empty() ? "empty or unreadable" : decode(path, bytes); });
        if (fault.empty() && !said.empty()) fault = said.substr(0, said.find('\n'));
        if (fault.empty()) continue;
        ++bad;
        std::fprintf(stderr, "%s: %s\n", argv[i], fault.c_str());
    }
    Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
    return bad > 0 ? 1 : 0;
}

/*
 * Puts itself in as SDL's log output, with its own address as the user data, and hands the output
 * back to the former function when destroyed.
 */
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace pikuro::sdl {

// Collects what SDL_Log writes while the object lives.
struct log_capture {
    std::vector<std::string> lines;
    SDL_LogOutputFunction previous = nullptr;
    void* previous_data = nullptr;

    log_capture() {
        SDL_LogGetOutputFunction(&previous, &previous_data);
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority, const char* text) {
                static_cast<log_capture*>(self)->lines.emplace_back(text);
            },
            this);
    }
    ~log_capture() { SDL_LogSetOutputFunction(previous, previous_data); }
    // SDL holds this object's address, and a copy's destructor would end the capture early.
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;
};

}  // namespace pikuro::sdl

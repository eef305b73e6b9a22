#pragma once
#include <SDL.h>

namespace pikuro::sdl {

// A surface's pixels made safe to read and write while this lives: locked where the surface
// asks for it (SDL_MUSTLOCK), unlocked again at the end. False when the lock failed.
class locked_surface {
public:
    explicit locked_surface(SDL_Surface* s)
        : s_(s), ok_(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
    ~locked_surface() {
        if (ok_ && SDL_MUSTLOCK(s_)) SDL_UnlockSurface(s_);
    }
    locked_surface(const locked_surface&) = delete;
    locked_surface& operator=(const locked_surface&) = delete;
    explicit operator bool() const { return ok_; }

private:
    SDL_Surface* s_;
    bool ok_;
};

}  // namespace pikuro::sdl

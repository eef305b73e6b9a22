#pragma once
#include <SDL.h>

#include <string>

namespace pikuro::sdl {

// A picture decoded at the size it is drawn at, so that drawing it is a plain copy.
struct decoded_picture {
    SDL_Surface* surface = nullptr;  // ARGB8888, straight alpha; nullptr when undecodable
    bool opaque = false;             // every pixel fully opaque
    SDL_Rect visible{};              // the bounds of the pixels not fully transparent
};

// Decodes a picture file held in `bytes` (any format the picture library reads) at w x h
// pixels, or at its own size when w or h is 0 or less. `frames`: the picture is a strip of
// that many frames side by side, each scaled on its own. Uses no renderer and no shared
// state, so any thread may call it.
decoded_picture decode_picture(const std::string& bytes, int w, int h, int frames = 1);

// `src` at w x h pixels, as a new ARGB8888 surface with straight alpha (nullptr if it
// cannot be made). Each output pixel is the average of the source area it covers, weighed
// by alpha (transparent pixels lend no colour to the edges); an axis that grows is
// interpolated linearly between pixel centres. `frames` as for decode_picture.
SDL_Surface* scale_picture(SDL_Surface* src, int w, int h, int frames = 1);

}  // namespace pikuro::sdl

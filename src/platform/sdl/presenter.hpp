#pragma once
// How a frame the canvas drew reaches the display.
//
//   presenter        a renderer that draws straight into its output: an accelerated one
//                    presents the whole picture; SDL's software renderer on a window's
//                    surface sends the display only the places that changed
#include <SDL.h>

#include <vector>

namespace pikuro::sdl {

class presenter {
public:
    virtual ~presenter() = default;
    // Shows the whole picture `renderer` drew.
    virtual void whole(SDL_Renderer* renderer);
    // Shows the picture `renderer` drew, where only `places` (virtual pixels) changed since
    // the last one shown.
    virtual void places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places);
    // The pixel format pictures are best kept in to be copied to the output.
    virtual Uint32 pixel_format(SDL_Renderer* renderer) const;
    // The pixels `renderer` draws into, where they can be reached (SDL's software renderer
    // drawing into a window's surface); null elsewhere.
    virtual SDL_Surface* surface(SDL_Renderer* renderer) const;
};

// Where `renderer` puts the virtual screen in its output, in output pixels, as SDL fits a
// logical size into it (bars on two sides where the shapes differ). SDL_RenderGetViewport
// gives it in virtual pixels, each cut toward zero: at 2.4, 599 x 1079.
SDL_Rect output_viewport(SDL_Renderer* renderer);

// The places' pixels in the output of `renderer` (scaled, and moved by the borders), a pixel
// more on each side, cut to the output.
std::vector<SDL_Rect> output_places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places);

}  // namespace pikuro::sdl

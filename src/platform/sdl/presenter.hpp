#pragma once
// How a frame the canvas drew reaches the display.
//
//   presenter        a renderer that draws straight into its output: an accelerated one
//                    presents the whole picture; SDL's software renderer on a window's
//                    surface sends the display only the places that changed
//   picture_window   a window smaller than the virtual screen: the canvas draws a picture of
//                    the virtual screen's own size, where drawing only what changed works
//                    as at any other size, and only the changed places are scaled down
//                    into the window and sent to the display
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/sdl/area_scale.hpp"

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

// True when the virtual screen would be drawn smaller than its own size in `window`.
bool smaller_than_virtual(SDL_Window* window);

class picture_window : public presenter {
public:
    // Null when the picture or its renderer cannot be made.
    static std::unique_ptr<picture_window> open(SDL_Window* window);
    ~picture_window() override;
    picture_window(const picture_window&) = delete;
    picture_window& operator=(const picture_window&) = delete;

    // Draws the picture: the virtual screen, one pixel per virtual pixel.
    SDL_Renderer* renderer() const { return renderer_; }
    void whole(SDL_Renderer* renderer) override;
    void places(SDL_Renderer* renderer, const std::vector<SDL_Rect>& places) override;
    Uint32 pixel_format(SDL_Renderer* renderer) const override;
    SDL_Surface* surface(SDL_Renderer*) const override { return picture_; }
    // A point of the window (its pixels) on the virtual screen.
    SDL_FPoint to_virtual(float x, float y) const;

private:
    picture_window(SDL_Window* window, SDL_Surface* picture, SDL_Renderer* renderer);
    // Where the picture lands in the window's surface, as big as fits with borders around.
    static pixel_box placed(int window_w, int window_h);
    // The window's surface as pixel rows (empty when it is not of the picture's format).
    pixel_rows rows_of(SDL_Surface* window) const;

    SDL_Window* window_;
    SDL_Surface* picture_;
    SDL_Renderer* renderer_;
};

}  // namespace pikuro::sdl

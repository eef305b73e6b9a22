#pragma once
#include <SDL.h>

namespace pikuro::sdl {

// True when an OpenGL renderer's name (GL_RENDERER) is one of Mesa's software rasterisers
// (llvmpipe, softpipe, swrast): the machine has no graphics card to draw with.
bool software_gl(const char* gl_renderer);

// True when `renderer` is SDL's software renderer (it draws into memory that keeps the last
// picture).
bool software_renderer(SDL_Renderer* renderer);

// SDL's software renderer for `window`, presenting straight to the window: its picture is
// not handed to OpenGL on the way (on X11 SDL otherwise presents it through a texture
// drawn by OpenGL, which on a software rasteriser costs more than the frame itself).
SDL_Renderer* software_window_renderer(SDL_Window* window);

// An accelerated renderer for `window` that draws with a graphics card; null when there is
// none, or when it would be OpenGL on a software rasteriser (it redraws every frame whole,
// where the software renderer draws again only what changed).
SDL_Renderer* accelerated_window_renderer(SDL_Window* window);

// The renderer a desktop window draws with: an accelerated one where the machine has a
// graphics card to draw with, else SDL's software renderer. An accelerated renderer that
// is OpenGL on a software rasteriser redraws every frame whole and is passed over: the
// software renderer draws again only what changed. Null when there is none.
SDL_Renderer* window_renderer(SDL_Window* window);

}  // namespace pikuro::sdl

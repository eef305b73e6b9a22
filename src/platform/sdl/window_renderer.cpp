/*
 * Makes an accelerated SDL renderer first and keeps it unless it turns out to be OpenGL on a
 * software rasteriser. To find out, the GL_RENDERER string is read from the context the new
 * renderer has just made current, so the check can only follow its creation. A renderer turned
 * down is destroyed and gives null, on which window_renderer makes the software one. The caller
 * owns the renderer it gets.
 */
#include "platform/sdl/window_renderer.hpp"

#include <cstring>
#include <string>

namespace pikuro::sdl {
namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER

// The name of the OpenGL implementation behind `renderer` ("" when it does not draw with
// OpenGL). SDL's OpenGL renderers leave their context current once they are made.
std::string gl_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    // The prefix covers SDL's opengl, opengles and opengles2 drivers; with any other no GL
    // function is called.
    if (std::strncmp(info.name, "opengl", 6) != 0) return "";
    using get_string = const unsigned char*(SDLCALL*)(unsigned);
    auto* gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = gl_get_string ? gl_get_string(gl_renderer_name) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool software_gl(const char* gl_renderer) {
    if (!gl_renderer) return false;
    std::string name(gl_renderer);
    for (char& c : name) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(rasteriser) != std::string::npos) return true;
    return false;
}

bool software_renderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* software_window_renderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* accelerated_window_renderer(SDL_Window* window) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        const std::string gl = gl_name(r);
        if (!software_gl(gl.c_str())) return r;
        // SDL allows a window one renderer at a time, so this one must go before the software one
        // can be made.
        SDL_DestroyRenderer(r);
    }
    return nullptr;
}

SDL_Renderer* window_renderer(SDL_Window* window) {
    if (SDL_Renderer* r = accelerated_window_renderer(window)) return r;
    return software_window_renderer(window);
}

}  // namespace pikuro::sdl

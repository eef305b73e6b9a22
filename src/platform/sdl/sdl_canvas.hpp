#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/canvas.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// Draws straight to the window's renderer in virtual coordinates (the renderer's logical
// size is the virtual screen). Pictures load on first use; each distinct text line is
// rasterised once, white, and then drawn tinted and scaled. A frame whose draw list equals
// the last one presented is not drawn again.
class sdl_canvas : public canvas {
public:
    sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double text_density);
    ~sdl_canvas() override;

    void begin_frame() override;
    void draw(const draw_cmd& cmd) override;
    void end_frame() override;

    // Drawn over every frame after the game (the desktop stand-ins of phone services).
    std::function<void(canvas&)> overlay;
    // Makes the next frame draw even if it looks the same (after the window was exposed).
    void invalidate() { last_.clear(); }
    // True when the last end_frame() presented a new picture.
    bool presented() const { return presented_; }
    // How many text lines have been rasterised so far.
    int rasterised_lines() const { return rasterised_; }

private:
    struct text_line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    void render(const draw_cmd& cmd);
    void render_sprite(const sprite_cmd& s);
    void render_text(const text_cmd& t);
    void render_round_rect(const round_rect_cmd& r);
    SDL_Texture* texture(const std::string& name);
    TTF_Font* font(const std::string& name);
    const text_line& line(const std::string& font_name, const std::string& text);
    // A textured (or plain) quad with a colour per corner, rotated about (cx, cy).
    void quad(SDL_Texture* tex, const SDL_FRect& src_uv, double left, double top, double w,
              double h, double cx, double cy, double angle, const corners& colours, double alpha);
    void missing(const std::string& what);

    SDL_Renderer* renderer_;
    const manifest& assets_;
    double density_;
    std::vector<draw_cmd> frame_, last_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, TTF_Font*> fonts_;
    std::map<std::pair<std::string, std::string>, text_line> lines_;
    std::set<std::string> reported_;
    bool presented_ = false;
    int rasterised_ = 0;
};

}  // namespace pikuro::sdl

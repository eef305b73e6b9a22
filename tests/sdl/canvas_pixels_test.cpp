// What the SDL canvas puts on the screen, read back pixel by pixel from the software renderer:
// rotation, mirroring, frames, tints, alignment of text, and the colours of plain shapes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace pikuro::sdl {
namespace {

struct rgb {
    int r, g, b;
    friend bool operator==(const rgb&, const rgb&) = default;
    friend std::ostream& operator<<(std::ostream& o, const rgb& c) {
        return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};
constexpr rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white_px{255, 255, 255},
    black_px{0, 0, 0};

// Writes a PNG of w x h pixels, given row by row.
void write_png(const std::filesystem::path& file, int w, int h, const std::vector<rgb>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("no surface");
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        const auto& c = pixels[static_cast<std::size_t>(i)];
        px[i] = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                            static_cast<Uint8>(c.b), 255);
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// An assets folder of its own with three pictures, each 100 x 100 virtual pixels:
//   "quads": red top left, green top right, blue bottom left, white bottom right;
//   "strip": two frames side by side, the first red, the second green;
//   "plain": white;
// and the game's body-text font as "fnt". The canvas draws on a 600 x 1080 surface through the
// software renderer, one pixel per virtual pixel.
struct offscreen {
    std::filesystem::path folder;
    manifest assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    offscreen() {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pikuro-px-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder = pattern;
        std::vector<rgb> quads;  // 16 x 16 pixels, 8 x 8 of each colour
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                quads.push_back(y < 8 ? (x < 8 ? red : green) : (x < 8 ? blue : white_px));
        write_png(folder / "quads.png", 16, 16, quads);
        write_png(folder / "strip.png", 4, 2, {red, red, green, green, red, red, green, green});
        write_png(folder / "plain.png", 1, 1, {white_px});
        std::filesystem::copy_file(
            std::filesystem::path(PIKURO_ASSETS_DIR) / "fonts/PikuroLectura-Bold.ttf",
            folder / "font.ttf");
        set_asset_root(folder.string());
        // Every entry ends with its file's size and hash, which these tests do not check.
        std::string list;
        for (const char* entry :
             {"sprite quads quads.png 100 100 1 16 16", "sprite strip strip.png 100 100 2 4 2",
              "sprite plain plain.png 100 100 1 1 1", "font fnt font.ttf 44"}) {
            list += entry;
            list += " 0 ";
            list.append(64, '0');
            list += '\n';
        }
        list += "end 4\n";
        assets = manifest::parse(list);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        TTF_Quit();
        SDL_Quit();
    }
    offscreen(const offscreen&) = delete;
    offscreen& operator=(const offscreen&) = delete;

    // Draws one frame of these commands on a fresh canvas.
    void draw(std::initializer_list<draw_cmd> cmds) {
        sdl_canvas canvas(renderer, assets, 1);
        canvas.begin_frame();
        for (const auto& c : cmds) canvas.draw(c);
        canvas.end_frame();
    }
    rgb at(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->w + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, surface->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    // The box of pixels brighter than mid-grey within rows [y0, y1).
    struct box {
        int left = 10000, top = 10000, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
        double cx() const { return (left + right) / 2.0; }
        double cy() const { return (top + bottom) / 2.0; }
    };
    box lit(int y0 = 0, int y1 = 1080) const {
        box b;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 600; ++x) {
                const auto c = at(x, y);
                if (c.r + c.g + c.b < 3 * 128) continue;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
        return b;
    }
};

sprite_cmd sprite(const char* name, double xscale, double yscale, double rotation, int frame = 0) {
    return sprite_cmd{name, frame, 300, 300, xscale, yscale, rotation, flat(white), 1};
}

// The colour at the middle of each quarter of a 100 x 100 sprite centred on (300, 300).
struct quarters {
    rgb top_left, top_right, bottom_left, bottom_right;
};
quarters quarters_of(const offscreen& o) {
    return {o.at(275, 275), o.at(325, 275), o.at(275, 325), o.at(325, 325)};
}

TEST(CanvasPixels, RotationIsCounterClockwiseAndNegativeScalesMirror) {
    struct pose_case {
        const char* what;
        double xscale, yscale, rotation;
        quarters seen;
    };
    const pose_case cases[] = {
        {"as drawn", 1, 1, 0, {red, green, blue, white_px}},
        {"90: a quarter turn counter-clockwise", 1, 1, 90, {green, white_px, red, blue}},
        {"-90: a quarter turn clockwise", 1, 1, -90, {blue, red, white_px, green}},
        {"180", 1, 1, 180, {white_px, blue, green, red}},
        {"mirrored left to right", -1, 1, 0, {green, red, white_px, blue}},
        {"mirrored top to bottom", 1, -1, 0, {blue, white_px, red, green}},
        {"mirrored both ways", -1, -1, 0, {white_px, blue, green, red}},
        {"mirrored, then turned 90", -1, 1, 90, {red, blue, green, white_px}},
    };
    offscreen o;
    ASSERT_NE(o.renderer, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        o.draw({sprite("quads", c.xscale, c.yscale, c.rotation)});
        const auto q = quarters_of(o);
        EXPECT_EQ(q.top_left, c.seen.top_left);
        EXPECT_EQ(q.top_right, c.seen.top_right);
        EXPECT_EQ(q.bottom_left, c.seen.bottom_left);
        EXPECT_EQ(q.bottom_right, c.seen.bottom_right);
        // Outside the picture: the cleared screen.
        EXPECT_EQ(o.at(300, 240), black_px);
        EXPECT_EQ(o.at(360, 300), black_px);
    }
}

TEST(CanvasPixels, ScaleSizeAndFramesOfAStrip) {
    offscreen o;
    struct frame_case {
        int frame;
        rgb seen;
    };
    for (const auto& c : {frame_case{0, red}, frame_case{1, green}, frame_case{2, red},
                          frame_case{3, green}, frame_case{-1, green}}) {
        SCOPED_TRACE(c.frame);
        o.draw({sprite("strip", 1, 1, 0, c.frame)});
        EXPECT_EQ(o.at(300, 300), c.seen);  // one frame fills the whole sprite
        EXPECT_EQ(o.at(260, 260), c.seen);
        EXPECT_EQ(o.at(340, 340), c.seen);
    }
    o.draw({sprite("plain", 2, 0.5, 0)});  // 200 x 50
    EXPECT_EQ(o.at(205, 300), white_px);
    EXPECT_EQ(o.at(395, 300), white_px);
    EXPECT_EQ(o.at(300, 270), black_px);
    EXPECT_EQ(o.lit().left, 200);
    EXPECT_EQ(o.lit().right, 399);
    EXPECT_EQ(o.lit().top, 275);
    EXPECT_EQ(o.lit().bottom, 324);
}

TEST(CanvasPixels, TintsCornerColoursAndAlpha) {
    offscreen o;
    auto tinted = [](corners c, double alpha) {
        return sprite_cmd{"plain", 0, 300, 300, 1, 1, 0, c, alpha};
    };
    o.draw({tinted(flat(colour::hex(0xFF0000)), 1)});
    EXPECT_EQ(o.at(300, 300), red);  // white picture times the blend colour
    o.draw({tinted(flat(white), 0.5)});
    const auto half = o.at(300, 300);
    EXPECT_NEAR(half.r, 128, 2);  // over the black screen
    EXPECT_EQ(half.r, half.g);
    o.draw({tinted(vertical(colour::hex(0xFF0000), colour::hex(0x0000FF)), 1)});
    const auto top = o.at(300, 252), bottom = o.at(300, 347);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    o.draw({tinted(corners{colour::hex(0xFF0000), colour::hex(0x00FF00), colour::hex(0x00FF00),
                           colour::hex(0xFF0000)},
                   1)});
    EXPECT_GT(o.at(252, 300).r, 240);  // top left and bottom left: red at the left
    EXPECT_GT(o.at(347, 300).g, 240);  // top right and bottom right: green at the right
}

TEST(CanvasPixels, RectanglesAndRoundedRectanglesInTheirColour) {
    offscreen o;
    o.draw({rect_cmd{100, 200, 200, 300, colour::hex(0x00FF00), 1},
            rect_cmd{400, 300, 300, 200, colour::hex(0x0000FF), 1},  // corners either way round
            rect_cmd{100, 600, 200, 700, colour::hex(0xFF0000), 0.5},
            round_rect_cmd{300, 600, 500, 800, 50, 50, white, 1}});
    EXPECT_EQ(o.at(150, 250), green);
    EXPECT_EQ(o.at(101, 201), green);
    EXPECT_EQ(o.at(99, 250), black_px);
    EXPECT_EQ(o.at(350, 250), blue);
    const auto half = o.at(150, 650);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(o.at(400, 700), white_px);  // the rounded rectangle's middle
    EXPECT_EQ(o.at(400, 602), white_px);  // its straight edges
    EXPECT_EQ(o.at(302, 700), white_px);
    EXPECT_EQ(o.at(303, 603), black_px);  // but not its corners
    EXPECT_EQ(o.at(497, 797), black_px);
}

TEST(CanvasPixels, TheBackgroundFillsTheScreen) {
    offscreen o;
    o.draw({background_cmd{"quads"}});
    EXPECT_EQ(o.at(150, 270), red);
    EXPECT_EQ(o.at(450, 270), green);
    EXPECT_EQ(o.at(150, 810), blue);
    EXPECT_EQ(o.at(450, 810), white_px);
    EXPECT_EQ(o.at(0, 0), red);
    EXPECT_EQ(o.at(599, 1079), white_px);
}

// A translucent rounded box is filled once into a texture of its own and copied from there:
// it covers the very pixels the opaque box (drawn as the renderer's triangles) covers, at
// each window scale, and blends them all alike.
TEST(CanvasPixels, ATranslucentRoundedBoxCoversThePixelsOfTheOpaqueOne) {
    offscreen o;  // for the assets
    const round_rect_cmd boxes[] = {
        {28, 300, 570, 700, 50, 50, black, 1},             // a dialog's plate
        {240.5, 500.25, 359.5, 619.75, 60, 60, white, 1},  // round, on fractional corners
        {100, 900, 130, 920, 48, 48, white, 1},            // radii larger than the box
    };
    for (const double scale : {1.0, 1.8, 2.4}) {
        const int w = static_cast<int>(600 * scale), h = static_cast<int>(1080 * scale);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(surface && renderer);
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        const rect_cmd grey{0, 0, 600, 1080, colour::hex(0x808080), 1};
        auto drawn = [&](const round_rect_cmd& box) {
            sdl_canvas canvas(renderer, o.assets, scale);
            canvas.begin_frame();
            canvas.draw(grey);
            canvas.draw(box);
            canvas.end_frame();
            const auto* px = static_cast<const Uint32*>(surface->pixels);
            return std::vector<Uint32>(px, px + w * h);
        };
        for (const auto& box : boxes) {
            const auto opaque = drawn(box);
            auto see_through = box;
            see_through.alpha = 0.5;
            const auto blended = drawn(see_through);
            const Uint32 background = opaque[0];
            std::optional<Uint32> blend;
            int covered = 0, wrong = 0;
            for (std::size_t i = 0; i < opaque.size(); ++i) {
                const bool in = opaque[i] != background;
                covered += in;
                if (in && !blend) blend = blended[i];
                if (in ? blended[i] != blend : blended[i] != background) ++wrong;
            }
            EXPECT_GT(covered, 0) << scale;
            EXPECT_EQ(wrong, 0) << "scale " << scale << ", box at " << box.x1 << ", " << box.y1;
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

text_cmd text(const std::string& s, double x, double y, halign h, valign v, double angle = 0) {
    return text_cmd{"fnt", s, x, y, h, v, 1, 1, angle, flat(white), 1};
}

TEST(CanvasPixels, TextIsAlignedOnItsAnchor) {
    struct align_case {
        halign h;
        valign v;
    };
    constexpr double x = 300, y = 500;
    offscreen o;
    o.draw({text("HIH", x, y, halign::center, valign::middle)});
    const auto size = o.lit();
    ASSERT_FALSE(size.empty());
    const int w = size.right - size.left, h = size.bottom - size.top;
    ASSERT_GT(w, 40);
    EXPECT_NEAR(size.cx(), x, 2);
    EXPECT_NEAR(size.cy(), y, h / 4.0);
    std::map<int, double> shifts;
    for (const auto& c :
         {align_case{halign::left, valign::top}, align_case{halign::center, valign::middle},
          align_case{halign::right, valign::bottom}, align_case{halign::left, valign::bottom},
          align_case{halign::right, valign::top}}) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        o.draw({text("HIH", x, y, c.h, c.v)});
        const auto b = o.lit();
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.right - b.left, w);  // the same text, only moved
        EXPECT_EQ(b.bottom - b.top, h);
        switch (c.h) {
            case halign::left:
                EXPECT_NEAR(b.left, x, 6);
                break;
            case halign::center:
                EXPECT_NEAR(b.cx(), x, 2);
                break;
            case halign::right:
                EXPECT_NEAR(b.right, x, 6);
                break;
        }
        // The line's box: its top at the anchor, its middle, or its bottom; the glyphs sit
        // inside it with room above and below.
        const double line_shift = b.top - size.top;  // from the middle-aligned drawing
        switch (c.v) {
            case valign::top:
                EXPECT_GE(b.top, y);
                EXPECT_GT(line_shift, h / 2.0);
                break;
            case valign::middle:
                EXPECT_EQ(line_shift, 0);
                break;
            case valign::bottom:
                EXPECT_LE(b.bottom, y);
                EXPECT_LT(line_shift, -h / 2.0);
                break;
        }
        shifts[static_cast<int>(c.v)] = line_shift;
    }
    // Top and bottom are half a line's height either side of the middle.
    EXPECT_NEAR(shifts[static_cast<int>(valign::top)], -shifts[static_cast<int>(valign::bottom)],
                1);
}

TEST(CanvasPixels, EachLineOfATextIsCentredByItself) {
    offscreen o;
    o.draw({text("HIHIHIH\nI", 300, 500, halign::center, valign::middle)});
    const auto all = o.lit();
    ASSERT_FALSE(all.empty());
    const int mid = (all.top + all.bottom) / 2;
    const auto first = o.lit(all.top, mid), second = o.lit(mid, all.bottom + 1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(first.cx(), 300, 2);
    EXPECT_NEAR(second.cx(), 300, 2);
    EXPECT_LT(second.right - second.left, (first.right - first.left) / 3);
    EXPECT_NEAR(all.cy(), 500, (all.bottom - all.top) / 4.0);  // the block is centred

    o.draw({text("HIHIHIH\nI", 100, 500, halign::left, valign::top)});
    const auto left = o.lit();
    const int lmid = (left.top + left.bottom) / 2;
    EXPECT_NEAR(o.lit(left.top, lmid).left, o.lit(lmid, left.bottom + 1).left, 2);
}

TEST(CanvasPixels, TextTurnsCounterClockwiseAboutItsAnchorAndTakesItsColour) {
    offscreen o;
    o.draw({text("HIHIHIH", 300, 500, halign::left, valign::middle)});
    const auto flat_box = o.lit();
    o.draw({text("HIHIHIH", 300, 500, halign::left, valign::middle, 90)});
    const auto up = o.lit();
    ASSERT_FALSE(up.empty());
    // A quarter turn counter-clockwise about the anchor: the text now reads upwards from it.
    EXPECT_NEAR(up.bottom - up.top, flat_box.right - flat_box.left, 3);
    EXPECT_LE(up.bottom, 500 - (flat_box.left - 300) + 3);
    EXPECT_NEAR(up.cx(), 300, 6);
    EXPECT_LT(up.top, 500 - 40);
    o.draw({text_cmd{"fnt", "HIH", 300, 500, halign::center, valign::middle, 1, 1, 0,
                     flat(colour::hex(0x00FF00)), 1}});
    const auto b = o.lit();  // nothing is brighter than mid-grey in pure green
    EXPECT_TRUE(b.empty());
    int greens = 0;
    for (int yy = 450; yy < 550; ++yy)
        for (int xx = 200; xx < 400; ++xx) {
            const auto c = o.at(xx, yy);
            EXPECT_EQ(c.r, 0);
            EXPECT_EQ(c.b, 0);
            greens += c.g > 200;
        }
    EXPECT_GT(greens, 100);
}

}  // namespace
}  // namespace pikuro::sdl

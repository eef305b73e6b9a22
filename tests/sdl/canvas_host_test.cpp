/*
 * Runs a canvas_host over a real sdl_canvas and reads the surface back to see what it does when
 * files are late, when drawing is done ahead and when the output is replaced. late_output plays
 * the file source: its late set answers whether a file is there, and wanted records what the host
 * side asks for. A test fills late before the frame that needs the file and empties it to let the
 * file arrive. To change canvases, drop_output comes first, then replace_output.
 */
#include "platform/sdl/canvas_host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "runtime/painter.hpp"
#include "sdl/support/real_assets_output.hpp"
#include "shell/text_styles.hpp"

namespace pikuro::sdl {
namespace {

// The game's assets on a software renderer, some of whose files have not arrived yet.
struct late_output : real_assets_output {
    // Looked up on each query, so changing the set in mid-test takes effect at the next one.
    std::set<std::string> late;
    std::vector<std::pair<std::string, bool>> wanted;
    late_output() {
        SDL_RenderSetLogicalSize(renderer, 600, 1080);
        set_arrivals(
            [this](const std::string& f) { return !late.contains(f); },
            [this](const std::string& f, bool waiting) { wanted.emplace_back(f, waiting); });
    }
    // The callbacks hold this object's address, so they are withdrawn before it goes; copying is
    // deleted for the same reason.
    ~late_output() { set_arrivals(nullptr, nullptr); }
    late_output(const late_output&) = delete;
    late_output& operator=(const late_output&) = delete;
    // The canvas draws with this object's renderer, so a host holding one is declared after the
    // late_output and destroyed before it.
    std::unique_ptr<sdl_canvas> canvas() {
        return std::make_unique<sdl_canvas>(renderer, assets, 1);
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x];
    }
    void clear() { SDL_FillRect(surface, nullptr, 0); }
};

void frame(canvas& c, const std::string& background) {
    c.begin_frame();
    c.draw(background_cmd{background});
    c.end_frame();
}

TEST(CanvasHost, AFrameWhoseFileHasNotArrivedIsHeldAndShownOnceItIsThere) {
    late_output o;
    o.late = {"images/fondo_juego.webp"};
    canvas_host host(o.assets, o.canvas());
    frame(host, "spr_fondo_menu");
    EXPECT_FALSE(host.holding());
    const Uint32 menu = o.pixel(300, 300);

    frame(host, "spr_fondo_juego");
    EXPECT_TRUE(host.holding());
    // The menu background was there at once and left no request, so the first one recorded is for
    // the late file.
    EXPECT_EQ(o.wanted.front(), std::make_pair(std::string("images/fondo_juego.webp"), true));
    EXPECT_EQ(o.pixel(300, 300), menu) << "the last frame stays";
    for (int i = 0; i < canvas_host::sign_after + 5; ++i) host.keep_waiting();
    EXPECT_TRUE(host.holding());
    EXPECT_TRUE(host.output().presented()) << "the waiting sign moves";
    EXPECT_EQ(o.pixel(300, 300), menu);

    o.late.clear();
    host.keep_waiting();
    EXPECT_FALSE(host.holding());
    const Uint32 play = o.pixel(300, 300);
    EXPECT_NE(play, menu) << "the held frame is shown";
    // The call that finds the file counts as well: sign_after + 5 in the loop and one after the
    // file arrived.
    EXPECT_EQ(host.steps_waited(), static_cast<std::size_t>(canvas_host::sign_after + 6));

    // A new canvas (after a lost device) shows the last frame at once, made from its files.
    host.drop_output();
    // Wiping the surface means the pixel below can only come from the new canvas.
    o.clear();
    host.replace_output(o.canvas());
    EXPECT_EQ(o.pixel(300, 300), play);
}

TEST(CanvasHost, AFrameDrawnAheadMakesItsPicturesAndTheNextFrameIsDrawnWhole) {
    late_output o;
    canvas_host host(o.assets, o.canvas());
    host.draw_ahead({background_cmd{"spr_fondo_menu"}});
    const auto made = host.output().resident_textures();
    EXPECT_GE(made, 1U);
    // With the surface wiped, a lit pixel shows that this frame was really drawn, and not skipped
    // as already shown.
    o.clear();
    frame(host, "spr_fondo_menu");
    EXPECT_TRUE(host.output().presented());
    EXPECT_NE(o.pixel(300, 300), 0U);
    EXPECT_EQ(host.output().resident_textures(), made) << "nothing made again";
}

TEST(CanvasHost, GroupsDrawnAheadReachTheOutputOnceTheirFontIsThereAndANewOneToo) {
    late_output o;
    const std::string font = o.assets.font("fnt_titulos")->file;
    o.late = {font};
    canvas_host host(o.assets, o.canvas());
    painter pen(host, o.assets);
    // What is drawn between begin_ahead and end_ahead is kept by the host until its font arrives,
    // so the count stays 0 over the next two frames.
    host.begin_ahead();
    draw_outlined(pen, 300, 430, "Vótanos", 0.9, 0.9, pink_set, 4);
    host.end_ahead();
    frame(host, "spr_fondo_menu");
    EXPECT_FALSE(host.holding()) << "what is drawn ahead holds no frame";
    EXPECT_TRUE(o.wanted.empty()) << "nor asks for its files";
    frame(host, "spr_fondo_menu");
    EXPECT_EQ(host.output().composed_groups(), 0);
    o.late.clear();
    frame(host, "spr_fondo_menu");  // given to the output with it, composed as it begins
    EXPECT_EQ(host.output().composed_groups(), 1);
    // A new canvas (after a lost device) composes it again, ahead.
    host.drop_output();
    host.replace_output(o.canvas());
    frame(host, "spr_fondo_menu");
    // The count belongs to the new canvas, which starts from none, so 1 means the host handed the
    // group over again.
    EXPECT_EQ(host.output().composed_groups(), 1);
}

}  // namespace
}  // namespace pikuro::sdl

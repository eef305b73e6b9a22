/*
 * Checks software_gl against a table of OpenGL renderer names, software rasterisers and graphics
 * cards.
 */
#include "platform/sdl/window_renderer.hpp"

#include <gtest/gtest.h>

namespace pikuro::sdl {
namespace {

TEST(WindowRenderer, PassesOverOpenGLOnlyWhereItIsASoftwareRasteriser) {
    // The AMD row names LLVM as llvmpipe's does, so that word alone must not decide. An empty or
    // null name gives false.
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 (SWRAST)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(software_gl(c.name), c.software) << (c.name ? c.name : "(none)");
}

}  // namespace
}  // namespace pikuro::sdl

// The texture store: what it keeps within its budget, which textures go first, and how it
// counts their bytes.
#include "platform/sdl/texture_store.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pikuro::sdl {
namespace {

// A software renderer drawing into a small surface in memory, so the tests need no window. Each
// test declares it before its store: the store is then destroyed first, while the renderer its
// textures belong to still exists. The renderer goes before the surface for the same reason, as it
// draws into it.
struct renderer_only {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~renderer_only() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A texture of w x h pixels: w * h * 4 bytes.
    SDL_Texture* texture(int w, int h) const {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w,
                                 h);
    }
};

// Each step is one frame: the keys it finds (marking them used), then the 10 x 10 textures
// (400 bytes) it puts; the store holds 1,000 bytes.
struct frame_step {
    std::vector<std::string> finds, puts;
};
// What must be in the store, and what must not, once the last frame has run.
struct order_case {
    const char* what;
    std::vector<frame_step> frames;
    std::vector<std::string> kept, gone;
};

// Two textures (800 bytes) fit in 1,000 and a third (1,200) does not. In the last case "a" is used
// in frame 1 and again in 3, "b" in 2. Putting "c" in frame 4 drops "b", and "d" in frame 5 drops
// "a", by then the one used longest ago.
TEST(TextureStore, TheTexturesUsedLongestAgoGoFirstAndTheFramesOwnStay) {
    const std::vector<order_case> cases{
        {"the oldest goes", {{{}, {"a"}}, {{}, {"b"}}, {{}, {"c"}}}, {"b", "c"}, {"a"}},
        {"one found again is used again",
         {{{}, {"a"}}, {{}, {"b"}}, {{"a"}, {"c"}}},
         {"a", "c"},
         {"b"}},
        {"the frame's own stay over the budget", {{{}, {"a", "b", "c"}}}, {"a", "b", "c"}, {}},
        {"...and go once other frames need the room",
         {{{}, {"a", "b", "c"}}, {{"b"}, {"d"}}},
         {"b", "d"},
         {"a", "c"}},
        {"the oldest of several goes first",
         {{{}, {"a"}}, {{}, {"b"}}, {{"a"}, {}}, {{}, {"c"}}, {{}, {"d"}}},
         {"c", "d"},
         {"a", "b"}},
    };
    renderer_only r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        texture_store store(1000);
        for (const auto& f : c.frames) {
            // The frame must advance before its finds and puts. Without this, everything would
            // count as the current frame's own and nothing would be let go.
            store.next_frame();
            for (const auto& k : f.finds) EXPECT_NE(store.find(k), nullptr) << k;
            for (const auto& k : f.puts) store.put(k, r.texture(10, 10), false);
        }
        for (const auto& k : c.kept) EXPECT_TRUE(store.has(k)) << k;
        for (const auto& k : c.gone) EXPECT_FALSE(store.has(k)) << k;
        // The bytes of what was dropped must have been taken off too, even in the case that ends
        // over the budget with 1,200.
        EXPECT_EQ(store.bytes(), 400 * c.kept.size());
        EXPECT_EQ(store.count(), c.kept.size());
    }
}

TEST(TextureStore, TexturesKeptForWhatCanSoonBeShownStayOutsideTheBudgetUntilOthersAre) {
    renderer_only r;
    texture_store store(1000);
    auto frame_putting = [&](const std::string& key) {
        store.next_frame();
        store.put(key, r.texture(10, 10), false);
    };
    frame_putting("a");
    // From here "a" does not count against the budget: "b", "c" and "d" alone make 1,200 bytes, so
    // "b" goes, and the store then holds 1,200 in all, 400 of them kept.
    store.keep({"a"});
    for (const char* k : {"b", "c", "d"}) frame_putting(k);
    EXPECT_TRUE(store.has("a")) << "the oldest, but kept, and outside the budget";
    EXPECT_FALSE(store.has("b")) << "the oldest of the others goes";
    EXPECT_TRUE(store.has("c"));
    EXPECT_TRUE(store.has("d"));
    frame_putting("e");
    EXPECT_TRUE(store.has("a"));
    EXPECT_FALSE(store.has("c"));
    // The new list replaces the old one, so "a" counts again and "d" no longer does. With "f" put,
    // "a", "e" and "f" make 1,200 bytes, and "a" is the oldest.
    store.keep({"d"});
    frame_putting("f");
    EXPECT_FALSE(store.has("a")) << "no longer kept: the oldest goes";
    EXPECT_TRUE(store.has("d"));
    EXPECT_TRUE(store.has("e"));
    EXPECT_TRUE(store.has("f"));
    store.drop_if([](const std::string& k) { return k == "d"; });
    EXPECT_FALSE(store.has("d")) << "kept from the budget, not from being let go";
}

TEST(TextureStore, AskingWhetherATextureIsKeptDoesNotUseIt) {
    renderer_only r;
    texture_store store(1000);
    store.put("a", r.texture(10, 10), false);
    store.next_frame();
    store.put("b", r.texture(10, 10), false);
    store.next_frame();
    // Had this marked "a" as used, it would be the current frame's own and "b" would go in its
    // place when "c" is put.
    EXPECT_TRUE(store.has("a"));
    store.put("c", r.texture(10, 10), false);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.find("a"), nullptr);
}

TEST(TextureStore, ATextureIsCountedWithThePixelsKeptBesideItAndReplacedWhole) {
    renderer_only r;
    texture_store store(1u << 20);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 10, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are counted by their pitch, the bytes a row really takes in memory, which may be more
    // than its pixels need.
    const std::size_t kept_bytes = static_cast<std::size_t>(pixels->pitch) * 5;
    // The entry is checked before the same key is put again, since that replaces it and this
    // reference must not be read afterwards.
    const auto& e = store.put("a", r.texture(10, 5), true, pixels);
    EXPECT_EQ(e.w, 10);
    EXPECT_EQ(e.h, 5);
    EXPECT_TRUE(e.opaque);
    EXPECT_EQ(e.pixels, pixels);
    // The texture is 10 * 5 * 4 = 200 bytes, and the surface's own bytes come on top.
    EXPECT_EQ(e.bytes, 200 + kept_bytes);
    EXPECT_EQ(store.bytes(), 200 + kept_bytes);
    // Put again under the same key: the old entry and its bytes go.
    const auto& again = store.put("a", r.texture(20, 20), false);
    EXPECT_EQ(store.count(), 1u);
    // Only the new 20 * 20 * 4 = 1,600 bytes remain: neither the old texture nor its pixels are
    // still counted.
    EXPECT_EQ(store.bytes(), 1600u);
    EXPECT_FALSE(again.opaque);
    EXPECT_EQ(again.pixels, nullptr);
    EXPECT_EQ(store.find("a"), &again);
    // No texture (a picture that could not be had): kept, as nothing.
    store.put("none", nullptr, false);
    EXPECT_EQ(store.count(), 2u);
    EXPECT_EQ(store.bytes(), 1600u);
    // An entry without a texture is found all the same, so a picture that could not be had can be
    // told from one never asked for.
    EXPECT_EQ(store.find("none")->bytes, 0u);
    store.drop_if([](const std::string& k) { return k == "a"; });
    EXPECT_EQ(store.bytes(), 0u);
    // The entry left is "none", which takes no bytes but still counts as one.
    EXPECT_EQ(store.count(), 1u);
    store.clear();
    EXPECT_EQ(store.count(), 0u);
}

}  // namespace
}  // namespace pikuro::sdl

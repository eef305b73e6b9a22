// The ways of opening an address and sharing a text that a composition root hands the device
// (the browser's new tab and share sheet): used when given, and only for the game's own
// secure addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_device.hpp"

namespace pikuro::sdl {
namespace {

TEST(DeviceHooks, TheRootsWaysOfOpeningAndSharingAreUsedWhenGiven) {
    sdl_device device("en");
    std::vector<std::string> opened, shared;
    device.open_link = [&](const std::string& url) { opened.push_back(url); };
    device.share_text = [&](const std::string& text) { shared.push_back(text); };
    device.open_url("https://example.org/store", "_blank", "");
    device.open_url("http://example.org/plain", "_blank", "");  // not a secure address
    device.open_url("javascript:alert(1)", "_blank", "");       // nor anything else
    device.share("Pikuro");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
    EXPECT_EQ(shared, std::vector<std::string>{"Pikuro"});
}

}  // namespace
}  // namespace pikuro::sdl

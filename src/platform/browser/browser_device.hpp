#pragma once
#include <string>

namespace pikuro::browser {

// The browser's ways of doing what the device does elsewhere; the web build's root hands
// them to sdl_device. Both are asked from the frame after a tap, while the browser still counts the
// tap as the player's gesture (it allows new tabs and sharing only then).

// Opens the address in a new tab that cannot reach back into the game's page.
void open_in_new_tab(const std::string& url);
// The system share sheet (Web Share) where the browser has one, else the clipboard.
void share_text(const std::string& text);
// Whether share_text copies (the browser has no share sheet).
bool shares_by_copying();
// The address of the game's page, without its query or fragment.
std::string page_address();

}  // namespace pikuro::browser

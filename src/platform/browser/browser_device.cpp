#include "platform/browser/browser_device.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace pikuro::browser {
namespace {

// The bodies are JavaScript: clang-format would break them.
// clang-format off
EM_JS(void, js_open, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

// A cancelled share sheet is the player's answer; any other refusal (no share target, no
// gesture) falls back to the clipboard.
EM_JS(void, js_share, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const copy = function() {
        if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
    };
    if (navigator.share) {
        navigator.share({ text: text }).catch(function(err) {
            if (!err || err.name !== 'AbortError') copy();
        });
    } else {
        copy();
    }
});
EM_JS(int, js_has_share_sheet, (), { return navigator.share ? 1 : 0; });

EM_JS(char*, js_page_address, (), {
    return stringToNewUTF8(location.origin + location.pathname);
});
// clang-format on

}  // namespace

void open_in_new_tab(const std::string& url) { js_open(url.c_str()); }
void share_text(const std::string& text) { js_share(text.c_str()); }
bool shares_by_copying() { return js_has_share_sheet() == 0; }

std::string page_address() {
    char* raw = js_page_address();
    std::string out = raw ? raw : "";
    std::free(raw);
    return out;
}

}  // namespace pikuro::browser

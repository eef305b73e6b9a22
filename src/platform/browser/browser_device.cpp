#include "platform/browser/browser_device.hpp"

#include <emscripten.h>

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
// clang-format on

}  // namespace

void open_in_new_tab(const std::string& url) { js_open(url.c_str()); }
void share_text(const std::string& text) { js_share(text.c_str()); }

}  // namespace pikuro::browser

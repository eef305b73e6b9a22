#pragma once
#include <functional>
#include <string>

#include "interfaces/debug_log.hpp"
#include "interfaces/device.hpp"

namespace pikuro::sdl {

// The language of the desktop's locale variables, in their order of precedence: LC_ALL,
// LC_MESSAGES, LANG, then the first entry of LANGUAGE. The first one set and not empty
// decides: its two- or three-letter code ("es" from "es_ES.UTF-8"), or "en" for the C and
// POSIX locales. Empty when none is set. `get` reads a variable (getenv).
std::string locale_language(const std::function<const char*(const char*)>& get);

// Device services on SDL. On the desktop, a web address opens in the system's browser,
// sharing puts the text on the clipboard and logs it, and the age check does nothing; a
// composition root may give other ways of opening and sharing (the browser's).
class sdl_device : public device {
public:
    // `language_override` replaces the system language when not empty.
    explicit sdl_device(std::string language_override = {});
    std::string language() const override;
    std::string device_id() const override { return id_; }
    void open_url(const std::string& url, const std::string& target,
                  const std::string& options) override;
    void share(const std::string& text) override;
    void age_check() override {}
    void set_display_mode() override;
    // What the splash's display settings do to the window (full screen on the phone).
    std::function<void()> on_display_mode;
    // How a web address opens and a text is shared, when not as on the desktop.
    std::function<void(const std::string&)> open_link, share_text;

private:
    std::string language_, id_;
};

// The debug log on SDL's log output, when asked for (quiet by default).
class sdl_log : public debug_log {
public:
    bool verbose = false;
    void line(const std::string& text) override;
};

}  // namespace pikuro::sdl

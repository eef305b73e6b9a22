#pragma once
#include <functional>
#include <string>

#include "interfaces/debug_log.hpp"
#include "interfaces/device.hpp"

namespace pikuro::sdl {

// The language of the desktop's locale variables, by GNU gettext's rule: the locale is the
// first of LC_ALL, LC_MESSAGES and LANG that names one; unless it is the C (or POSIX) locale,
// or none is set, LANGUAGE's list comes first, and from it the first language that the game
// speaks (else its first). The result is a two- or three-letter code ("es" from
// "es_ES.UTF-8"), "en" for the C locale, or empty when nothing is set. `get` reads a variable.
std::string locale_language(const std::function<const char*(const char*)>& get);

// Device services on SDL. On the desktop, sharing puts the text on the clipboard and
// logs it, and the age check does nothing.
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

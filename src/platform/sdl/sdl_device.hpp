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

// Device services on SDL. On the desktop, a web address opens in the system's browser,
// sharing puts the text on the clipboard and logs it, and the age check does nothing; a
// composition root may give other ways of opening and sharing (the browser's).
class sdl_device : public device {
public:
    // `language_override` replaces the system language when not empty.
    explicit sdl_device(std::string language_override = {}, storefront store = storefront::desktop);
    std::string language() const override;
    std::string device_id() const override { return id_; }
    void open_url(const std::string& url, const std::string& target,
                  const std::string& options) override;
    void share(const std::string& text) override;
    storefront store() const override { return store_; }
    bool share_copies() const override;
    std::string page_address() const override;
    void age_check() override {}
    void set_display_mode() override;
    // What the splash's display settings do to the window (full screen on the phone).
    std::function<void()> on_display_mode;
    // How a web address opens and a text is shared, when not as on the desktop.
    std::function<void(const std::string&)> open_link, share_text;
    // Whether sharing copies, and the game's own page, when not as on the desktop.
    std::function<bool()> copies_when_sharing;
    std::function<std::string()> own_address;

private:
    std::string language_, id_;
    storefront store_;
};

// The debug log on SDL's log output, when asked for (quiet by default).
class sdl_log : public debug_log {
public:
    bool verbose = false;
    void line(const std::string& text) override;
};

}  // namespace pikuro::sdl

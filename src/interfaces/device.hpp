#pragma once
#include <array>
#include <string>
#include <string_view>

namespace pikuro {

// The languages the game speaks, by their device codes; any other plays in English.
inline constexpr std::array<std::string_view, 2> game_languages{"es", "en"};

// Device services. Results of opening an address and of sharing are not reported.
class device {
public:
    virtual ~device() = default;
    // Two-letter language code of the device ("es", "en", ...), possibly empty.
    virtual std::string language() const = 0;
    // An identifier of this device, only ever compared with the ads service's test devices.
    virtual std::string device_id() const = 0;
    virtual void open_url(const std::string& url, const std::string& target,
                          const std::string& options) = 0;
    virtual void share(const std::string& text) = 0;
    // The platform's age check, started once on the splash; the game needs nothing from it.
    virtual void age_check() = 0;
    // Switches to full screen and keeps the display awake (the splash asks on every start).
    virtual void set_display_mode() = 0;
};

}  // namespace pikuro

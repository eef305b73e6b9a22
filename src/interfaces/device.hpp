#pragma once
#include <array>
#include <string>
#include <string_view>

namespace pikuro {

// The languages the game speaks, by their device codes; any other plays in English.
inline constexpr std::array<std::string_view, 2> game_languages{"es", "en"};

// Where the game was got from, which decides what its options can really do: the phone's
// app store (ads, an ad-free edition, ratings, the maker's page), a desktop package (its
// AppStream homepage), or a web page (its own address).
enum class storefront { phone_store, desktop, browser };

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
    virtual storefront store() const { return storefront::phone_store; }
    // True when share() copies the text for the player to paste, rather than opening the
    // system's share sheet: the game then says that it copied it.
    virtual bool share_copies() const { return false; }
    // The address of the page the game runs in (in a browser), else empty.
    virtual std::string page_address() const { return {}; }
    // The platform's age check, started once on the splash; the game needs nothing from it.
    virtual void age_check() = 0;
    // Switches to full screen and keeps the display awake (the splash asks on every start).
    virtual void set_display_mode() = 0;
};

}  // namespace pikuro

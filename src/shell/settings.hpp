#pragma once
#include <array>
#include <string>

// The game's fixed settings. There is no other configuration at run time.
namespace pikuro::settings {

// Whether a grown-up's check stands in front of everything that leaves the game (store pages,
// sharing) or wipes progress. Off only for builds that never reach a child.
inline constexpr bool ask_adults = true;

// This app's page on the phone's store (rate, share, a failed review prompt).
inline const std::string app_page =
    "https://play.google.com/store/apps/details?id=com.tintalino.pikuro";
// The ad-free edition's page.
inline const std::string noads_page =
    "https://play.google.com/store/apps/details?id=com.tintalino.pikuroplus";
// The maker's developer page on the store.
inline const std::string developer_page =
    "https://play.google.com/store/apps/developer?id=Tintalino+Juegos";

// The game's homepage off the phone, the one its AppStream description names
// (PIKURO_HOMEPAGE in cmake/install.cmake): the maker's page, with its other games.
inline const std::string homepage = developer_page;

// The four apps promoted on the exit screen, one per tile, left to right and top to bottom.
inline const std::array<std::string, 4> promoted_pages = {
    "https://play.google.com/store/apps/details?id=com.tintalino.pintapato",
    "https://play.google.com/store/apps/details?id=com.tintalino.cuentaranas",
    "https://play.google.com/store/apps/details?id=com.tintalino.letrabus",
    "https://play.google.com/store/apps/details?id=com.tintalino.puzlenube",
};

// The ads service's test devices: hashed device identifiers, 32 upper-case hexadecimal
// digits each. A device on this list gets test ads only.
inline const std::array<std::string, 6> test_devices = {
    "7DAF2DA043B5800645459C933353EF91", "727569DBA05F1626B8312B189E687AFC",
    "A6360DDB4CE6FAC4DA767EABC8DD2791", "079DDE3C82CD74D1F97FADC4A07B515C",
    "275FF64CD77F23854752C594F5556657", "17E3B1AB200BF4EC56B4D6B9358D72B1",
};

}  // namespace pikuro::settings

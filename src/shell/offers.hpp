#pragma once
#include <string>

#include "interfaces/device.hpp"

namespace pikuro {

// What the options overlay and the rate prompt can really do where the game runs. An empty
// address means the entry is not offered there.
struct options_offer {
    std::string noads_page;       // the ad-free edition: only where there are ads
    std::string rate_page;        // Rate: only where a store takes ratings
    std::string more_games_page;  // More games: the store's maker page, or the homepage
    std::string share_address;    // the address that Share passes on
    // The rate prompt asks only where there is a store to rate the game in.
    bool asks_rating() const { return !rate_page.empty(); }
};

// On the phone, the store's pages and the share sheet; on the desktop, the AppStream
// homepage for More games and Share; in a browser, the page's own address for Share.
options_offer offer_of(const device& dev);

}  // namespace pikuro

#include "shell/offers.hpp"

#include "shell/settings.hpp"

namespace pikuro {

options_offer offer_of(const device& dev) {
    switch (dev.store()) {
        case storefront::phone_store:
            return {settings::noads_page, settings::app_page, settings::developer_page,
                    settings::app_page};
        case storefront::desktop:
            return {{}, {}, settings::homepage, settings::homepage};
        case storefront::browser:
            break;
    }
    // The maker's store page would be the phone's, of no use on a laptop or another phone.
    const auto page = dev.page_address();
    return {{}, {}, {}, page.empty() ? settings::homepage : page};
}

}  // namespace pikuro

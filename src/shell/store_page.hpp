#pragma once
#include <string>

#include "interfaces/device.hpp"

namespace pikuro {

// Opens a page of the store (the settings' addresses): in a new window, not resizable.
inline void open_store_page(device& dev, const std::string& address) {
    dev.open_url(address, "_blank", "resizable=0");
}

}  // namespace pikuro

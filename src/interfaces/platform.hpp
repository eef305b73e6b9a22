#pragma once
#include "interfaces/ads.hpp"
#include "interfaces/audio.hpp"
#include "interfaces/canvas.hpp"
#include "interfaces/debug_log.hpp"
#include "interfaces/device.hpp"
#include "interfaces/storage.hpp"

namespace pikuro {

// The services a platform hands to the game, in one place. The game never owns them.
struct platform {
    canvas& screen;
    audio& sound;
    storage& files;
    device& dev;
    ads& ad_service;
    review& reviews;
    debug_log& log;
};

}  // namespace pikuro

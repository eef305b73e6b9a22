#pragma once
#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/debug_log.hpp"
#include "platform/device.hpp"
#include "platform/storage.hpp"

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

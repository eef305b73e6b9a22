#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

// The ads manager: created once by the splash, lives for the whole run.
class gestion_publi : public game_element {
public:
    int contador_publi = 0;   // screen changes since the last interstitial
    int num_fades_publi = 0;  // the interstitial threshold, 10 from the first notice on

    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace pikuro

#pragma once

namespace pikuro {

class game_world;

// Registers the six screens, each with its background and the factory of its elements.
void register_screens(game_world& g);

}  // namespace pikuro

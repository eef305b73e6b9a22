#include "screens/play/pantalla_final.hpp"

namespace pikuro {

void make_pantalla_final(world& w) { w.create<main_pantalla_final>(0, 0); }

}  // namespace pikuro

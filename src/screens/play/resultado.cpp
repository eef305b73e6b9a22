#include "screens/play/resultado.hpp"

namespace pikuro {

void make_resultado(world& w) { w.create<main_resultado>(0, 0); }

}  // namespace pikuro

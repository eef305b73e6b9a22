#include "screens/play/pregunta.hpp"

namespace pikuro {

void make_pregunta(world& w) { w.create<main_pregunta>(0, 0); }

}  // namespace pikuro

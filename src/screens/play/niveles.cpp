#include "screens/play/niveles.hpp"

namespace pikuro {

void make_niveles(world& w) { w.create<main_niveles>(0, 0); }

}  // namespace pikuro

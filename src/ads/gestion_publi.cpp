#include "ads/gestion_publi.hpp"

namespace pikuro {

void gestion_publi::on_create() {
    persistent = true;
    set_timer(0, 3);
    contador_publi = 0;
    num_fades_publi = 0;
}

void gestion_publi::on_timer(int n) {
    if (n == 10) {
        // Screen-change notice.
        num_fades_publi = 10;
        ++contador_publi;
    }
}

}  // namespace pikuro

#include "screens/menu/votar.hpp"

#include "ads/gestion_publi.hpp"
#include "screens/menu/adult_check.hpp"
#include "shell/game_world.hpp"
#include "shell/offers.hpp"

namespace pikuro {

void rate_check(game_world& g) {
    auto& files = g.services().files;
    // Where there is no store to rate the game in, nothing is asked and nothing counted.
    if (!offer_of(g.services().dev).asks_rating() || files.exists(rating_marker)) return;
    auto& s = g.state;
    const auto* ads = g.find<gestion_publi>();
    const bool interstitial_due = !ads || ads->contador_publi >= ads->num_fades_publi;
    if (s.mostrar_ventana_votar >= 5 && !interstitial_due) {
        s.mostrar_ventana_votar = 0;
        g.freeze_all_except<gestion_publi>();
        g.set_background("spr_fondo_pizarra");
        auto& window = g.create<ventana_votame>(s.posicionx, 450, layer::dialog);
        add_button_pair<boton_sivota5, boton_novota5>(g, window.plate());
    } else {
        ++s.mostrar_ventana_votar;
    }
}

// A plain question, neither leading nor predicting an opinion: the store's review card that
// Yes opens asks for the rating itself. Its face runs from a pale to a full cyan, so that both
// lines stand out from the green board at 5 : 1 or more (the blue set's dark end did not).
ventana_votame::ventana_votame()
    : dialog_window(0.2, "¿Quieres valorar\nPikuro?", "Would you like\nto rate Pikuro?",
                    rate_message_set) {}

void ventana_votame::on_remove() {
    w().unfreeze_all();
    w().set_background("spr_fondo_menu");
    w().remove_all<boton_sivota5>();
    w().remove_all<boton_novota5>();
}

void boton_sivota5::on_press(double, double) {
    ask_adult(g(), [&g = g()] {
        g.services().reviews.show_review();
        auto& files = g.services().files;
        if (!files.exists(rating_marker)) files.write(rating_marker, "");
        if (auto* win = g.find<ventana_votame>()) win->remove();
    });
}

void boton_novota5::on_press(double, double) {
    if (auto* win = w().find<ventana_votame>()) win->remove();
}

}  // namespace pikuro

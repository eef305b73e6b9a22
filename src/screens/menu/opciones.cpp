#include "screens/menu/opciones.hpp"

#include "ads/gestion_publi.hpp"
#include "screens/menu/adult_check.hpp"
#include "screens/menu/musica.hpp"
#include "screens/menu/reseteo.hpp"
#include "shell/game_world.hpp"
#include "shell/offers.hpp"
#include "shell/store_page.hpp"

namespace pikuro {
namespace {

const std::string spr_entrada = "spr_entrada";
const std::string spr_fondo_menu = "spr_fondo_menu";
const std::string spr_fondo_menu_2 = "spr_fondo_menu_2";

// The Reset entry's colours: the green set with a lighter top.
constexpr colour_set reset_set{colour::hex(0x00FF44), green_set.bottom, green_set.outline};

// The entries' places: all at x = 300; y on the menu and on the other screens.
constexpr double entry_x = 300;
struct entry_rows {
    double on_menu, elsewhere;
};
constexpr entry_rows reset_y{0, 180};  // not offered on the menu
constexpr entry_rows noads_y{250, 360};
constexpr entry_rows votar_y{430, 540};
constexpr entry_rows masapps_y{560, 670};
constexpr entry_rows compartir_y{690, 800};
constexpr entry_rows musica_y{820, 930};  // under the four, which keep their places

template <class T>
void create_entry(world& w, bool on_menu, entry_rows rows) {
    w.create<T>(entry_x, on_menu ? rows.on_menu : rows.elsewhere, layer::overlay);
}

// After an entry's action, as the press on it would have done: closes the overlay once armed.
void close_if_armed(game_world& g) {
    if (auto* votar = g.find<menu_votar>(); votar && votar->activado == 1) votar->remove();
}

// An entry's action, once a grown-up has passed the check; then the overlay closes if armed.
void act_for_adult(game_world& g, std::function<void(game_world&)> action) {
    ask_adult(g, [&g, action = std::move(action)] {
        action(g);
        close_if_armed(g);
    });
}

void open_page(game_world& g, const std::string& address) {
    open_store_page(g.services().dev, address);
}

}  // namespace

// The options button.

void btn_menu::on_create() { sprite = w().screen() == screens::menu ? "spr_menu1" : "spr_menu2"; }

void btn_menu::on_press(double, double) {
    sv().ad_service.hide_banner();
    // The button itself freezes too, so the overlay cannot be opened twice.
    w().freeze_all_except<gestion_publi>();
    const bool on_menu = w().screen() == screens::menu;
    if (on_menu) {
        w().set_background(spr_fondo_menu_2);
    } else {
        create_entry<menu_reset>(w(), false, reset_y);
    }
    // Only what does something real here; the others leave their rows empty.
    const auto offer = offer_of(sv().dev);
    if (!offer.noads_page.empty()) create_entry<menu_noads>(w(), on_menu, noads_y);
    create_entry<menu_votar>(w(), on_menu, votar_y);
    if (!offer.more_games_page.empty()) create_entry<menu_masapps>(w(), on_menu, masapps_y);
    create_entry<menu_compartir>(w(), on_menu, compartir_y);
    create_entry<menu_musica>(w(), on_menu, musica_y);
}

// The entries.

void options_entry::on_create() {
    sprite = spr_entrada;
    alpha = 0;  // an invisible hit area beneath the text
    on_menu_ = w().screen() == screens::menu;
}

void options_entry::on_draw(painter& p) {
    const auto text = label();
    if (on_menu_)
        draw_outlined(p, x, y, text, 0.9, 0.9, colours_, 4);
    else
        draw_shadowed(p, x, y, text, 1.4, colours_, face_offset_);
}

menu_reset::menu_reset() : options_entry("Reiniciar nivel", "Reset level", reset_set, 1) {}

void menu_reset::on_create() {
    options_entry::on_create();
    xscale = 1.4;
}

void menu_reset::on_press(double, double) {
    ask_adult(g(), [&g = g()] {
        // Closing the overlay shows the banner and removes this entry too; the banner stays
        // shown under the reset window.
        if (auto* votar = g.find<menu_votar>()) votar->remove();
        g.freeze_all_except<gestion_publi>();
        open_reset_window(g);
    });
}

menu_noads::menu_noads() : options_entry("Sin anuncios", "Without ads", blue_set) {}

void menu_noads::on_press(double, double) {
    act_for_adult(g(), [](game_world& g) { open_page(g, offer_of(g.services().dev).noads_page); });
}

menu_votar::menu_votar() : options_entry("Vótanos", "Rate us", pink_set) {}

void menu_votar::on_create() {
    options_entry::on_create();
    offered_ = offer_of(sv().dev).asks_rating();
    if (!offered_) sprite.clear();  // no hit area
    set_timer(0, arming_frames);
}

void menu_votar::on_draw(painter& p) {
    if (offered_) options_entry::on_draw(p);
}

void menu_votar::on_timer(int n) {
    if (n == 0) activado = 1;
}

void menu_votar::on_press(double, double) {
    act_for_adult(g(), [](game_world& g) { open_page(g, offer_of(g.services().dev).rate_page); });
}

void menu_votar::on_press_anywhere(double, double) {
    if (activado == 1) remove();
}

void menu_votar::on_back() { remove(); }

void menu_votar::on_remove() {
    sv().ad_service.show_banner();
    w().unfreeze_all();
    w().remove_all<menu_masapps>();
    w().remove_all<menu_noads>();
    w().remove_all<menu_compartir>();
    w().remove_all<menu_reset>();
    w().remove_all<menu_musica>();
    if (w().screen() == screens::menu) w().set_background(spr_fondo_menu);
}

menu_masapps::menu_masapps() : options_entry("Más juegos", "More games", pink_set) {}

void menu_masapps::on_press(double, double) {
    act_for_adult(g(),
                  [](game_world& g) { open_page(g, offer_of(g.services().dev).more_games_page); });
}

menu_compartir::menu_compartir() : options_entry("Compartir app", "Share app", pink_set) {}

void menu_compartir::on_press(double, double) {
    act_for_adult(g(), [](game_world& g) {
        auto& dev = g.services().dev;
        dev.share(share_text(g));
        if (dev.share_copies() && !g.exists<aviso_copiado>())
            g.create<aviso_copiado>(300, 500, layer::overlay);
    });
}

std::string share_text(const game_world& g) {
    return g.tr("Prueba esta app ", "Try this app ") + offer_of(g.services().dev).share_address;
}

void aviso_copiado::on_draw(painter& p) {
    p.round_rect(10, 430, 590, 570, 50, 50, black, 0.9);
    draw_plain(p, 300, 500,
               tr("Enlace copiado:\npégalo para compartirlo", "Link copied:\npaste it to share"),
               1);
}

menu_musica::menu_musica() : options_entry("Música", "Music", blue_set) {}

std::string menu_musica::label() const {
    return music_on(sv().files) ? tr("Música: sí", "Music: on") : tr("Música: no", "Music: off");
}

void menu_musica::on_press(double, double) { switch_music(g(), !music_on(sv().files)); }

bool options_open(const world& w) { return w.exists<menu_votar>(); }

btn_menu& add_options_button(world& w, double x, double y) { return w.create<btn_menu>(x, y); }

}  // namespace pikuro

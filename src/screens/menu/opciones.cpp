#include "screens/menu/opciones.hpp"

#include <vector>

#include "ads/gestion_publi.hpp"
#include "screens/menu/adult_check.hpp"
#include "screens/menu/musica.hpp"
#include "screens/menu/reseteo.hpp"
#include "shell/fade.hpp"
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

// The entries, all at x = 300. Music is under the four, which keep their places; Reset is
// not offered on the menu.
constexpr double entry_x = 300;
const entry_look reset_look{"Reiniciar nivel", "Reset level", reset_set, 1, 0, 180};
const entry_look noads_look{"Sin anuncios", "Without ads", blue_set, 0, 250, 360};
const entry_look votar_look{"Vótanos", "Rate us", pink_set, 0, 430, 540};
const entry_look masapps_look{"Más juegos", "More games", pink_set, 0, 560, 670};
const entry_look compartir_look{"Compartir app", "Share app", pink_set, 0, 690, 800};
const entry_look musica_look{"Música", "Music", blue_set, 0, 820, 930};

double entry_y(const entry_look& look, bool on_menu) {
    return on_menu ? look.y_on_menu : look.y_elsewhere;
}

// An entry of the overlay as it opens: how it looks, and how it is made.
struct overlay_row {
    const entry_look* look;
    void (*make)(world& w, double y);
};

template <class T>
void make_entry(world& w, double y) {
    w.create<T>(entry_x, y, layer::overlay);
}

// The entries the overlay opens with here, in order: only what does something real here
// (the others leave their rows empty).
std::vector<overlay_row> overlay_rows(const game_world& g, bool on_menu) {
    const auto offer = offer_of(g.services().dev);
    std::vector<overlay_row> rows;
    if (!on_menu) rows.push_back({&reset_look, &make_entry<menu_reset>});
    if (!offer.noads_page.empty()) rows.push_back({&noads_look, &make_entry<menu_noads>});
    rows.push_back({&votar_look, &make_entry<menu_votar>});  // it keeps the overlay, shown or not
    if (!offer.more_games_page.empty()) rows.push_back({&masapps_look, &make_entry<menu_masapps>});
    rows.push_back({&compartir_look, &make_entry<menu_compartir>});
    rows.push_back({&musica_look, &make_entry<menu_musica>});
    return rows;
}

// The Music entry's text: what it switches from.
std::string music_label(const game_world& g) {
    return music_on(g.services().files) ? g.tr("Música: sí", "Music: on")
                                        : g.tr("Música: no", "Music: off");
}

// An entry's text in its style: outlined on the menu, shadowed elsewhere.
void draw_entry(painter& p, double y, const std::string& text, const entry_look& look,
                bool on_menu) {
    if (on_menu)
        draw_outlined(p, entry_x, y, text, 0.9, 0.9, look.colours, 4);
    else
        draw_shadowed(p, entry_x, y, text, 1.4, look.colours, look.face_offset);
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
    if (on_menu) w().set_background(spr_fondo_menu_2);
    for (const auto& row : overlay_rows(g(), on_menu)) row.make(w(), entry_y(*row.look, on_menu));
    ahead_in_ = -1;  // the texts may read otherwise once it closes (the music's)
}

void btn_menu::on_draw(painter& p) {
    // Only the menu's entries, outlined, take long to compose, and the menu's frames have
    // time to spare: on the play screens the overlay's shadowed entries are composed as it
    // opens, and their frames go to the pictures and the fades.
    const bool on_menu = w().screen() == screens::menu;
    if (!on_menu || w().exists<fade>()) return;  // the screen does not stand yet
    const int language = g().spanish() ? 1 : 0;
    if (ahead_in_ == language) return;
    ahead_in_ = language;
    const bool rated = offer_of(sv().dev).asks_rating();
    p.target().begin_ahead();
    for (const auto& row : overlay_rows(g(), on_menu)) {
        const auto& look = *row.look;
        if (&look == &votar_look && !rated) continue;  // shows nothing
        draw_entry(p, entry_y(look, on_menu),
                   &look == &musica_look ? music_label(g()) : tr(look.es, look.en), look, on_menu);
    }
    if (g().ask_adults) draw_adult_check_ahead(p, language == 1);  // the overlay's entries open it
    p.target().end_ahead();
}

// The entries.

void options_entry::on_create() {
    sprite = spr_entrada;
    alpha = 0;  // an invisible hit area beneath the text
    on_menu_ = w().screen() == screens::menu;
}

void options_entry::on_draw(painter& p) { draw_entry(p, y, label(), look_, on_menu_); }

menu_reset::menu_reset() : options_entry(reset_look) {}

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

menu_noads::menu_noads() : options_entry(noads_look) {}

void menu_noads::on_press(double, double) {
    act_for_adult(g(), [](game_world& g) { open_page(g, offer_of(g.services().dev).noads_page); });
}

menu_votar::menu_votar() : options_entry(votar_look) {}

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

menu_masapps::menu_masapps() : options_entry(masapps_look) {}

void menu_masapps::on_press(double, double) {
    act_for_adult(g(),
                  [](game_world& g) { open_page(g, offer_of(g.services().dev).more_games_page); });
}

menu_compartir::menu_compartir() : options_entry(compartir_look) {}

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

menu_musica::menu_musica() : options_entry(musica_look) {}

std::string menu_musica::label() const { return music_label(g()); }

void menu_musica::on_press(double, double) { switch_music(g(), !music_on(sv().files)); }

bool options_open(const world& w) { return w.exists<menu_votar>(); }

btn_menu& add_options_button(world& w, double x, double y) { return w.create<btn_menu>(x, y); }

}  // namespace pikuro

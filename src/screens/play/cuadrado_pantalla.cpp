/*
 * Runs one numbered square of the question grid, from touch to drawing. The page builder sets the
 * number, lock and mark right after creation, so on_create leaves them alone. A press arms the
 * square, on_step disarms it when the pointer strays up or down, and the release acts on what is
 * left: an open square stores its number in the shared state and fades to the question, while a
 * locked one raises the notice.
 */
#include "screens/play/cuadrado_pantalla.hpp"

#include <cmath>
#include <string>

#include "screens/play/niveles.hpp"
#include "shell/fade.hpp"
#include "shell/game_world.hpp"
#include "shell/layers.hpp"
#include "shell/text_styles.hpp"

namespace pikuro {
namespace {

// The square's number: fnt_letras at scale 1.1, centred both ways.
void number(painter& p, double x, double y, const std::string& text, const corners& colours) {
    // The painter is shared, so its font and alignment are put back below for whatever draws next.
    const auto font = p.font();
    const auto h = p.h_align();
    const auto v = p.v_align();
    p.set_font(fnt_letras);
    p.set_align(halign::center, valign::middle);
    p.text(x, y, text, 1.1, 1.1, 0, colours, 1);
    p.set_font(font);
    p.set_align(h, v);
}

}  // namespace

level_colours colours_of_level(int nivel) {
    switch (nivel) {
        case 2:
            return {colour::hex(0x00B3FF), colour::hex(0x0000FF)};
        case 3:
            return {colour::hex(0xFFA0FF), colour::hex(0x800080)};
        default:
            return {colour::hex(0x00EB48), colour::hex(0x208028)};
    }
}

void cuadrado_pantalla::on_create() {
    sprite = "spr_cuadrado_fondo";
    xscale = yscale = scale;
    // Until the first press, vertical drift is measured from the square's own centre.
    posi_iniy = y;
}

void cuadrado_pantalla::on_press(double, double py) {
    posi_iniy = py;
    pulsa = 1;
}

void cuadrado_pantalla::on_step() {
    // Sideways movement is ignored. After a press at y 180, a pointer at 190 keeps the tap and one
    // at 191 drops it; moving back does not arm it again.
    if (std::abs(w().pointer_y() - posi_iniy) > slide_limit) pulsa = 0;
}

void cuadrado_pantalla::on_release(double, double) {
    // The fade test keeps a second tap from changing pantalla while the question screen is on its
    // way.
    if (activado == 1 && pulsa == 1 && !w().exists<fade>()) {
        st().pantalla = num_pantalla;
        fade_to(w(), screens::pregunta);
    } else if (activado == 0 && pulsa == 1 && !w().exists<ventana_bloqueo_pantalla>()) {
        w().create<ventana_bloqueo_pantalla>(300, 300,
                                             layer::overlay);  // over squares and page buttons
    }
    // Stays armed for a finger that slides on to it from a neighbour of its row.
    pulsa = 1;
}

void cuadrado_pantalla::on_draw(painter& p) {
    const auto [c1, c2] = colours_of_level(st().nivel);
    const auto text = std::to_string(num_pantalla);
    number(p, x + 2, y + 7, text, flat(black));
    number(p, x + 1, y + 6, text, flat(white));
    const bool frontier = activado == 1 && num_pantalla == st().max_pantalla;
    if (frontier) {
        blend = c1;
        p.sprite(sprite, frame, x, y, xscale, yscale, rotation, blend, alpha);
        number(p, x, y + 5, text, flat(c1));
        pulse_step();
    } else if (activado == 1) {
        number(p, x, y + 5, text, vertical(c1, c2));
        // This call takes the top left corner while x and y are the centre, hence half the scaled
        // size comes off: a picture 100 wide at scale 0.7 starts 35 left of x.
        const double w_ = p.sprite_width(sprite) * xscale, h_ = p.sprite_height(sprite) * yscale;
        p.sprite_top_left("spr_cuadrado_nivel", 0, x - w_ / 2, y - h_ / 2, xscale, yscale,
                          vertical(c1, c2), 1);
    } else {
        p.sprite("spr_cuadrado_nivel", 0, x + 2, y + 2, xscale, yscale, 0, black, 1);
        p.sprite("spr_cuadrado_nivel", 0, x + 1, y + 1, xscale, yscale, 0, locked_grey, 1);
        number(p, x, y + 5, text, flat(locked_grey));
    }
    draw_mark(p);
}

void cuadrado_pantalla::draw_mark(painter& p) {
    if (acierto != 0 && acierto != 1) return;
    const bool right = acierto == 1;
    const std::string name = right ? "spr_correcto" : "spr_incorrecto";
    const double s = right ? 0.3 : 0.4;
    p.sprite(name, 0, x + 37, y + 37, s, s, 0, black, 1);
    p.sprite(name, 0, x + 36, y + 36, s, s, 0, white, 1);
    p.sprite(name, 0, x + 35, y + 35, s, s, 0, right ? mark_green : mark_red, 1);
}

void cuadrado_pantalla::pulse_step() {
    // Between about 0.668 and 0.724, one breath every 30 frames; the hit area follows.
    if (v_bandera_ultimo == 1) {
        // From 0.7, eight calls bring the scale to 0.668; the ninth finds it under 0.67 and only
        // turns the direction, so the size holds for that frame.
        if (xscale < 0.67)
            v_bandera_ultimo = 0;
        else
            xscale -= 0.004;
    } else {
        if (xscale > 0.72)
            v_bandera_ultimo = 1;
        else
            xscale += 0.004;
    }
    yscale = xscale;
}

}  // namespace pikuro

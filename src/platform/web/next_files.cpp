#include "platform/web/next_files.hpp"

#include "content/banks.hpp"
#include "platform/sdl/asset_files.hpp"

namespace pikuro::web {

void next_files::look(game_world& world) {
    // From the first frame on: a first game goes from the menu to Easy's first question.
    if (!started_) {
        started_ = true;
        want_question(world.assets(), 1, 1);
    }
    const auto& s = world.state;
    if (s.nivel == nivel_ && s.pantalla == pantalla_ && s.max_pantalla == max_pantalla_) return;
    nivel_ = s.nivel, pantalla_ = s.pantalla, max_pantalla_ = s.max_pantalla;
    if (nivel_ < 1) return;
    // Each file asked for goes to the front of the page's queue: the current question last.
    for (int n : {max_pantalla_, pantalla_ + 1, pantalla_})
        want_question(world.assets(), nivel_, n);
}

void next_files::want_question(const manifest& assets, int nivel, int pantalla) {
    const question_entry* q = find_question(nivel, pantalla);
    if (!q) return;
    for (int picture : q->pictures)
        if (const auto* info = assets.sprite(picture_sprite(picture))) sdl::ask_ahead(info->file);
    if (const auto* file = assets.sound(q->sound)) sdl::ask_ahead(*file);
}

}  // namespace pikuro::web

/*
 * Turns the compact group table into three banks of 44 questions and serves the current one to its
 * callers. The banks are built on the first valid lookup and only read afterwards. A load or
 * answer call goes from the level to find_question and then copies the result out; both also write
 * the sound into the game state, so either can run first. A failed lookup writes nothing, so the
 * caller keeps whatever its fields held before.
 */
#include "content/banks.hpp"

#include <array>

#include "content/groups.hpp"
#include "shell/game_state.hpp"

namespace pikuro {
namespace {

constexpr int groups_per_level = 11;

using level_bank = std::array<question_entry, questions_per_level>;

// Builds the three banks from the groups: question n asks group ((n - 1) mod 11) + 1 in round
// (n - 1) / 11; its sound is the sound of the picture that is right in that round.
std::array<level_bank, 3> build_banks() {
    std::array<level_bank, 3> banks;  // not "{}": clang 14 crashes on that aggregate in C++20
    for (const question_group& grp : question_groups()) {
        for (int round = 0; round < 4; ++round) {
            // Spreads a group over its four questions: group 3 in round 2 gives 3 + 2 * 11 = 25,
            // stored at index 24. Group 11 in round 3 gives 44, the last slot.
            const int n = grp.group + round * groups_per_level;
            question_entry& q = banks[grp.level - 1][n - 1];
            q.prompt_es = grp.es[round];
            q.prompt_en = grp.en[round];
            q.pictures = grp.pictures;
            // The table stores a position from 1 to 4, not a picture number. Level 1, group 1,
            // round 0 holds 2, so the answer is pictures[1], which is 74.
            q.correct = grp.pictures[grp.correct[round] - 1];
            const thing* t = find_thing(q.correct);
            // A picture missing from the things table leaves the question with an empty sound name
            // instead of stopping the build.
            q.sound = t ? t->sound : "";
        }
    }
    return banks;
}

const std::array<level_bank, 3>& banks() {
    // Built once and never changed, so the pointers that find_question hands out stay valid for
    // the rest of the run.
    static const std::array<level_bank, 3> all = build_banks();
    return all;
}

void load(game_state& s, bool spanish, int nivel, question_fields& caller) {
    const question_entry* q = find_question(nivel, s.pantalla);
    if (!q) return;
    caller.pregunta = spanish ? q->prompt_es : q->prompt_en;
    caller.resp1 = picture_sprite(q->pictures[0]);
    caller.resp2 = picture_sprite(q->pictures[1]);
    caller.resp3 = picture_sprite(q->pictures[2]);
    caller.resp4 = picture_sprite(q->pictures[3]);
    s.sonido = q->sound;
}

void answer(game_state& s, int nivel, std::string& resp) {
    const question_entry* q = find_question(nivel, s.pantalla);
    if (!q) return;
    resp = picture_sprite(q->correct);
    s.sonido = q->sound;
}

}  // namespace

const question_entry* find_question(int nivel, int pantalla) {
    // Both numbers count from 1 and index the arrays unchecked below, so this test must come
    // first.
    if (nivel < 1 || nivel > 3 || pantalla < 1 || pantalla > questions_per_level) return nullptr;
    return &banks()[nivel - 1][pantalla - 1];
}

std::string picture_sprite(int picture) { return "spr_opc" + std::to_string(picture); }

void preguntas_facil(game_state& s, bool spanish, question_fields& caller) {
    load(s, spanish, 1, caller);
}
void preguntas_medio(game_state& s, bool spanish, question_fields& caller) {
    load(s, spanish, 2, caller);
}
void preguntas_dificil(game_state& s, bool spanish, question_fields& caller) {
    load(s, spanish, 3, caller);
}
void resultados_facil(game_state& s, std::string& resp) { answer(s, 1, resp); }
void resultados_medio(game_state& s, std::string& resp) { answer(s, 2, resp); }
void resultados_dificil(game_state& s, std::string& resp) { answer(s, 3, resp); }

void load_question(game_state& s, bool spanish, question_fields& caller) {
    switch (s.nivel) {
        case 1:
            preguntas_facil(s, spanish, caller);
            break;
        case 2:
            preguntas_medio(s, spanish, caller);
            break;
        case 3:
            preguntas_dificil(s, spanish, caller);
            break;
        default:
            break;
    }
}

void load_answer(game_state& s, std::string& resp) {
    switch (s.nivel) {
        case 1:
            resultados_facil(s, resp);
            break;
        case 2:
            resultados_medio(s, resp);
            break;
        case 3:
            resultados_dificil(s, resp);
            break;
        default:
            break;
    }
}

}  // namespace pikuro

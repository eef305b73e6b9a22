#pragma once
#include <array>
#include <string>

namespace pikuro {

struct game_state;

// What a bank loader fills in on the element that calls it (the question screen).
struct question_fields {
    std::string pregunta;                    // the prompt, in the device's language
    std::string resp1, resp2, resp3, resp4;  // the four option pictures ("spr_opcN"), listed order
};

// The six lookups. Each reads the current question `pantalla` from the game state; for a
// number outside 1 to 44 it changes nothing. Loaders set the caller's prompt (in Spanish when
// `spanish`, the language rule's answer, else in English) and pictures and the game state's
// `sonido`; answer keys set the correct picture `resp` and `sonido` (to the same sound as the
// loader).
void preguntas_facil(game_state& s, bool spanish, question_fields& caller);
void preguntas_medio(game_state& s, bool spanish, question_fields& caller);
void preguntas_dificil(game_state& s, bool spanish, question_fields& caller);
void resultados_facil(game_state& s, std::string& resp);
void resultados_medio(game_state& s, std::string& resp);
void resultados_dificil(game_state& s, std::string& resp);

// The pair chosen by the game state's `nivel` (1, 2, 3); any other level calls neither.
void load_question(game_state& s, bool spanish, question_fields& caller);
void load_answer(game_state& s, std::string& resp);

// The content itself, for checks and tools: one entry per level and question number.
struct question_entry {
    std::string prompt_es, prompt_en;
    std::array<int, 4> pictures{};  // picture numbers in listed order
    int correct = 0;                // the picture number that makes the sound
    std::string sound;              // "snd_..."
};
// Level 1 to 3, question 1 to 44; nullptr outside.
const question_entry* find_question(int nivel, int pantalla);

// A picture number's names, for the contact sheet and tests; nullptr for an unused number.
struct thing {
    int picture;
    const char* name_es;
    const char* name_en;
    const char* sound;
};
const thing* find_thing(int picture);

std::string picture_sprite(int picture);  // "spr_opc<N>"

}  // namespace pikuro

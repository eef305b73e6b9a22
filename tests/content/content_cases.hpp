#pragma once
#include <ostream>
#include <string>

#include "content/banks.hpp"
#include "shell/game_state.hpp"

namespace pikuro::testing {

// A level with its own bank loader and answer key, for tests run over the three levels.
struct level_case {
    int nivel;
    const char* name;
    void (*loader)(game_state&, bool, question_fields&);
    void (*key)(game_state&, std::string&);
};

inline const level_case levels[] = {
    {1, "easy", preguntas_facil, resultados_facil},
    {2, "medium", preguntas_medio, resultados_medio},
    {3, "hard", preguntas_dificil, resultados_dificil},
};

inline std::string level_name(const level_case& c) { return c.name; }
inline void PrintTo(const level_case& c, std::ostream* os) { *os << c.name; }

// Characters, not bytes: "¿" and "é" count once.
inline int char_count(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace pikuro::testing

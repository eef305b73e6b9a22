#pragma once
#include <string>

#include "shell/game_world.hpp"

namespace pikuro::web {

// Asks the page for the files the next screens of a level will need, ahead of the rest:
// whenever the chosen level, the question or the frontier changes, the pictures and sounds
// of the current question, the one after it and the frontier's question; from the start,
// those of Easy's first question.
class next_files {
public:
    void look(game_world& world);

private:
    void want_question(const manifest& assets, int nivel, int pantalla);
    bool started_ = false;
    int nivel_ = 0, pantalla_ = 0, max_pantalla_ = 0;
};

}  // namespace pikuro::web

/*
 * Runs the heart and note effects as chains of countdown timers on a controller element: a start
 * function arms the timers, and a firing in a chain spawns one object and sets the next delay. A
 * handler returns true for a timer number of its own and false otherwise, leaving that number to
 * the caller. The chains keep no state here, only in the controller's timers. Numbers 5 and 6
 * serve both hearts and menu notes, so one controller cannot run both at once.
 */
#include "fx/spawners.hpp"

#include "fx/minicorazon.hpp"
#include "fx/mininota.hpp"
#include "runtime/world.hpp"
#include "shell/layers.hpp"

namespace pikuro {
namespace {

struct note_spawner {
    int timer;
    double first_min, first_max;
    double x, y;
    int dir_min, dir_max;
    double scale;  // replaces the note's own 0.8 when not 0.8
    double next_min, next_max;
};

constexpr note_spawner note_spawners[] = {
    {5, 1, 15, 50, 760, 80, 105, 0.8, 60, 100},
    {6, 1, 15, 540, 740, 75, 105, 0.8, 60, 100},
    {7, 15, 30, 200, 600, 75, 105, 0.5, 80, 120},
    {8, 15, 30, 370, 600, 75, 105, 0.5, 80, 120},
};

double heart_delay(element& c) { return c.w().random().U(5, 15); }

// The controllers' timers that the heart chains run on, and the one that stops them.
constexpr int heart_chain_a = 5, heart_chain_b = 6, hearts_stop = 10;
constexpr int result_hearts_frames = 120;

}  // namespace

void start_result_hearts(element& c) {
    c.set_timer(hearts_stop, result_hearts_frames);
    start_final_hearts(c);
}

bool result_hearts_timer(element& c, int n) {
    switch (n) {
        case heart_chain_a:
        case heart_chain_b:
            spawn_heart(c.w());
            // Re-arming n itself keeps the two chains apart; with 5 to 15 frames between hearts,
            // each spawns roughly 8 to 24 in the 120 frames.
            c.set_timer(n, heart_delay(c));
            return true;
        case hearts_stop:
            c.set_timer(heart_chain_a, -1);
            c.set_timer(heart_chain_b, -1);
            return true;
        default:
            return false;
    }
}

void start_final_hearts(element& c) {
    c.set_timer(heart_chain_a, 1);
    c.set_timer(heart_chain_b, 1);
}

bool final_hearts_timer(element& c, int n) {
    if (n != heart_chain_a && n != heart_chain_b) return false;
    spawn_heart(c.w());
    // Both run on into one chain: the second hands over to the first.
    c.set_timer(heart_chain_a, heart_delay(c));
    return true;
}

void arm_menu_notes(element& c) {
    auto& r = c.w().random();
    for (const auto& s : note_spawners) c.set_timer(s.timer, r.U(s.first_min, s.first_max));
}

bool menu_notes_timer(element& c, int n) {
    for (const auto& s : note_spawners) {
        if (s.timer != n) continue;
        auto& r = c.w().random();
        auto& note = c.w().create<mininota>(s.x, s.y, layer::play);
        note.direction = r.I(s.dir_min, s.dir_max);
        note.speed = 4;
        note.xscale = note.yscale = s.scale;
        c.set_timer(n, r.U(s.next_min, s.next_max));
        return true;
    }
    return false;
}

void stop_menu_notes(element& c) {
    // Without this, a timer still counting down would add a new note after the removal.
    for (const auto& s : note_spawners) c.set_timer(s.timer, -1);
    c.w().remove_all<mininota>();  // frozen by then, and removed all the same
}

}  // namespace pikuro

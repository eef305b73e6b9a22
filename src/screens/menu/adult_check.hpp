#pragma once
#include <functional>
#include <string>

#include "runtime/freeze_set.hpp"
#include "shell/dialog.hpp"

namespace pikuro {

// The grown-up's check in front of everything that leaves the game or wipes progress: a
// number written out in words, to be typed on a keypad. A child who cannot read yet cannot
// pass it, and tapping at random does not either: each wrong number rests the keypad twice
// as long as the one before (2 seconds, 4, 8 ... at most 5 minutes, for the whole run), so
// that random taps get under twenty tries an hour at one chance in a thousand each. It
// stands over the frozen screen and gives it back as it found it; the back key and Cancel
// close it and nothing runs.
class adult_check : public game_element {
public:
    static constexpr int digits = 3;
    static constexpr int frames_per_second = 30;
    static constexpr int first_rest = 2 * frames_per_second, longest_rest = 300 * frames_per_second;
    // The check's plate: the texts above, the keypad in the middle, Clear and Cancel in the band.
    static constexpr dialog_plate plate{170, 740, 840, 0.5};

    adult_check(std::function<void()> on_pass, freeze_set woken)
        : on_pass_(std::move(on_pass)), woken_(std::move(woken)) {}

    void on_create() override;
    void on_draw(painter& p) override;
    void on_back() override { remove(); }
    // Typed digits go to the keypad.
    bool on_key(game_key k) override;
    // Wakes the screen it froze and removes its keys and buttons.
    void on_remove() override;

    // A key's digit; the last of a number judges it.
    void type(int digit);
    void clear() { typed_.clear(); }
    // The number asked, what has been typed of it, and whether the keypad rests.
    int asked() const { return asked_; }
    const std::string& typed() const { return typed_; }
    bool resting() const;

private:
    void ask_new_number();
    void draw_entry(painter& p) const;

    std::function<void()> on_pass_;
    freeze_set woken_;
    int asked_ = 0;
    std::string typed_;
};

// What the check shows that takes long to make the first time (its heading, its keys,
// shaded, with their digits, its entry slots and its buttons), drawn ahead by a screen that
// can open it, so that the frame that opens it finds them ready.
void draw_adult_check_ahead(painter& p, bool spanish);

// A key of the check's keypad.
class adult_check_key : public game_element {
public:
    explicit adult_check_key(int digit) : digit_(digit) {}
    void on_create() override;
    void on_draw(painter& p) override;
    void on_press(double, double) override;
    int focus_group() const override { return focus_own; }
    int digit() const { return digit_; }

private:
    int digit_;
};

// Clears the digits typed so far.
class adult_check_clear : public dialog_button {
public:
    adult_check_clear() : dialog_button("Borrar", "Clear", pink_set, 0.95) {}
    void on_press(double, double) override;
};

// Closes the check; nothing runs.
class adult_check_cancel : public dialog_button {
public:
    adult_check_cancel() : dialog_button("Cancelar", "Cancel", pink_set, 0.95) {}
    void on_press(double, double) override;
};

// Runs `action` once a grown-up has passed the check, at once when the check is turned off
// (settings::ask_adults). The action must find what it needs by kind when it runs, since it
// may run frames later.
void ask_adult(game_world& g, std::function<void()> action);

// The keypad's places: digits 1 to 5 on the upper row, 6 to 9 and 0 on the lower.
double key_x(int digit);
double key_y(int digit);

}  // namespace pikuro

#pragma once

namespace pikuro::sdl {

// While it lives, what the libraries under SDL write to the standard error stream goes
// nowhere: the Wayland client library's complaint when it finds no compositor, ALSA's lines
// when there is no sound card. SDL reports the failure itself, and the game says it in one
// line of its own. Does nothing when `quiet` is false (--verbose), on the phone or in the browser.
class quiet_stderr {
public:
    explicit quiet_stderr(bool quiet);
    ~quiet_stderr();
    quiet_stderr(const quiet_stderr&) = delete;
    quiet_stderr& operator=(const quiet_stderr&) = delete;

private:
    int saved_ = -1;  // the stream's own descriptor, put back at the end
};

}  // namespace pikuro::sdl

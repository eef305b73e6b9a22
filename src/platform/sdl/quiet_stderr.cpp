/*
 * Points the process's standard error descriptor at /dev/null on desktop Linux and restores it on
 * destruction; elsewhere both steps are empty.
 */
#include "platform/sdl/quiet_stderr.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace pikuro::sdl {

#if defined(__linux__) && !defined(__ANDROID__)
quiet_stderr::quiet_stderr(bool quiet) {
    if (!quiet) return;
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // A failed redirect resets saved_ to -1, which tells the destructor there is nothing to put
    // back.
    if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(nowhere);
}

quiet_stderr::~quiet_stderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}
#else
quiet_stderr::quiet_stderr(bool) {}
quiet_stderr::~quiet_stderr() {}
#endif

}  // namespace pikuro::sdl

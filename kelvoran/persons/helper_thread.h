// A thread that works beside the program's own during a load. Every signal
// is blocked in it, so that signals reach the program's own thread, where
// the terminal's handlers expect them.
#pragma once

#include <signal.h>

#include <thread>
#include <utility>

namespace kelvoran::persons {

template <typename Work>
std::jthread start_helper_thread(Work&& work) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);   // the new thread starts with this mask
    std::jthread helper;
    try {
        helper = std::jthread{std::forward<Work>(work)};
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return helper;
}

}  // namespace kelvoran::persons

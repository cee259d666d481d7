/*
 * Turns process signals into a flag that the game thread polls once a frame.
 */
#include "platform/app/QuitSignals.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>

namespace ek {
namespace {

std::atomic<int> g_raised{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a flag");

extern "C" void NoteQuitSignal(int signal) {
    // Relaxed order is enough, as no other data is handed over with the number. A later signal
    // overwrites an earlier one.
    g_raised.store(signal, std::memory_order_relaxed);
}

constexpr int kQuitSignals[] = {SIGHUP, SIGTERM, SIGINT};

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are restarted where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) {
        if (sigaction(signal, &action, nullptr) != 0)
            spdlog::warn("Could not catch signal {}: it will end the game without saving", signal);
    }
}

int QuitSignals::Raised() {
    return g_raised.load(std::memory_order_relaxed);
}

void QuitSignals::Clear() {
    g_raised.store(0, std::memory_order_relaxed);
}

}  // namespace ek

#include "RemovalOnInterrupt.h"

#ifndef _WIN32
#include <csignal>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#endif

namespace kerfan {

#ifndef _WIN32

namespace {

enum SlotState : int { kFree, kFilling, kArmed };

// The handler may only read what is complete: a slot is armed after its path is written.
constexpr std::size_t kMaxPath = 4096;

struct Slot {
    std::atomic<int> state{kFree};
    std::array<char, kMaxPath> path{};
};

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
std::array<Slot, 16> g_slots;
std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void RemoveArmedAndReraise(int signal) {
    for (Slot& slot : g_slots) {
        if (slot.state.load() == kArmed)
            ::unlink(slot.path.data());
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    }
    ::raise(signal);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            struct sigaction current {};
            ::sigaction(kSignals[i], nullptr, &current);
            g_previous[i] = current;
            if (current.sa_handler == SIG_IGN)
                continue;
            struct sigaction handler {};
            handler.sa_handler = RemoveArmedAndReraise;
            sigemptyset(&handler.sa_mask);
            ::sigaction(kSignals[i], &handler, nullptr);
        }
    });
}

} // namespace

void RemovalOnInterrupt::Arm(const std::filesystem::path& path) {
    Cancel();
    const std::string& text = path.native();
    if (text.size() >= kMaxPath)
        return;
    InstallHandlers();
    for (std::size_t i = 0; i < g_slots.size(); ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(g_slots[i].path.data(), text.c_str(), text.size() + 1);
        g_slots[i].state.store(kArmed);
        m_nSlot = static_cast<int>(i);
        return;
    }
}

void RemovalOnInterrupt::Cancel() {
    if (m_nSlot >= 0)
        g_slots[static_cast<std::size_t>(m_nSlot)].state.store(kFree);
    m_nSlot = -1;
}

#else

void RemovalOnInterrupt::Arm(const std::filesystem::path&) {}

void RemovalOnInterrupt::Cancel() {}

#endif

RemovalOnInterrupt::~RemovalOnInterrupt() {
    Cancel();
}

} // namespace kerfan

#include "platform/jet/MappedFile.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace jet {

namespace {

// The live maps the SIGBUS handler knows. A slot is published by storing
// its end last and withdrawn by clearing its begin first, so the handler
// never sees a half-written range.
struct Slot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> taken{false};
};

// More maps than this at once are made without the guard's slot: they are
// read with pread instead.
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> slots;

struct sigaction previousAction;
std::once_flag handlerInstalled;

void passOn(int signal, siginfo_t* info, void* context) {
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    // The default action: returning re-runs the faulting access, which now
    // ends the process as it would have without this handler.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
}

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& s : slots) {
        const std::uintptr_t begin = s.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= s.end.load(std::memory_order_acquire)) {
            continue;
        }
        const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
        // mmap is not on POSIX's list of async-signal-safe functions, but on
        // Linux it is a plain system call.
        if (mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            s.failed.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    passOn(signal, info, context);
}

void installHandler() {
    struct sigaction action {};
    action.sa_sigaction = &onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousAction);
}

}  // namespace

MappedFile::MappedFile(int fd, std::uint64_t size) {
    if (size == 0 || size > static_cast<std::uint64_t>(SIZE_MAX)) return;
    std::call_once(handlerInstalled, installHandler);
    for (std::size_t k = 0; k < kSlots; ++k) {
        bool expected = false;
        if (slots[k].taken.compare_exchange_strong(expected, true)) {
            slot_ = static_cast<int>(k);
            break;
        }
    }
    if (slot_ < 0) return;
    void* p = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    Slot& s = slots[static_cast<std::size_t>(slot_)];
    if (p == MAP_FAILED) {
        s.taken.store(false);
        slot_ = -1;
        return;
    }
    data_ = static_cast<const char*>(p);
    size_ = size;
    s.failed.store(false, std::memory_order_relaxed);
    s.begin.store(reinterpret_cast<std::uintptr_t>(data_), std::memory_order_relaxed);
    s.end.store(reinterpret_cast<std::uintptr_t>(data_) + size, std::memory_order_release);
}

MappedFile::~MappedFile() {
    if (slot_ < 0) return;
    Slot& s = slots[static_cast<std::size_t>(slot_)];
    s.begin.store(0, std::memory_order_release);
    munmap(const_cast<char*>(data_), static_cast<std::size_t>(size_));
    s.end.store(0, std::memory_order_relaxed);
    s.taken.store(false, std::memory_order_release);
}

bool MappedFile::failed() const {
    return slot_ >= 0 &&
           slots[static_cast<std::size_t>(slot_)].failed.load(std::memory_order_acquire);
}

}  // namespace jet

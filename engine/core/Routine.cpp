/*
 * Carries a chain of nested coroutines through one shared entry and recycles their frames.
 * Awaiting a routine hands it the parent's entry and starts it; when it finishes, control jumps
 * straight back to the parent, or the entry is marked finished if there is none. Each wait records
 * its condition and the innermost suspended handle in that entry. The free lists take no lock, so
 * frames must be created and freed on one thread.
 */
#include "engine/core/Routine.h"

#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Routines.h"

namespace engine {
namespace {

// Coroutine frames recycled by size class (64-byte steps up to 4 KiB); larger frames use the heap.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[kClasses + 1] = {};

// Rounds up: 65 bytes give class 2, 4096 give 64, the last pooled one, and 4097 give 65, which
// goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls > kClasses) return ::operator new(size);
    if (FreeBlock* block = freeLists[cls]) {
        freeLists[cls] = block->next;
        return block;
    }
    // The full class size, not just size, so the block can later serve any frame of its class.
    return ::operator new(cls * kClassSize);
}

void Routine::promise_type::operator delete(void* block, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls > kClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeLists[cls];
    freeLists[cls] = free;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        // Without this, current would still name the child that has just finished.
        if (promise.entry) promise.entry->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.entry) promise.entry->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string message = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    Debug::LogError("Exception in a routine: " + message);
    // The whole routine ends, nested callers included.
    if (entry) entry->stopped = true;
    // With no continuation, the final suspend marks the entry finished instead of resuming the
    // parent.
    continuation = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // Copied before the child starts, since its own waits are recorded through this entry.
    handle_.promise().entry = parent.promise().entry;
    handle_.promise().continuation = parent;
    return handle_;
}

namespace detail {

void SuspendOn(Routine::Handle routine, WaitKind kind, double seconds, bool (*predicate)(void*), void* context) {
    RoutineEntry* entry = routine.promise().entry;
    if (!entry) return;
    entry->current = routine;
    entry->wait = kind;
    entry->suspendFrame = Time::frameCount();
    entry->predicate = predicate;
    entry->context = context;
    // An absolute time: waiting 1.5 at game time 10 gives 11.5.
    if (kind == WaitKind::Seconds) entry->deadline = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::SecondsRealtime) entry->deadline = Time::unscaledTimeAsDouble() + seconds;
}

}  // namespace detail
}  // namespace engine

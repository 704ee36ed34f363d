#include "WorkAside.h"

#include "EventsMeanwhile.h"
#include "Exceptions.h"
#include "ProcessMemory.h"
#include "WorkProgress.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// What the UI thread and the work's thread share for one job.
struct AsideWork {
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
    std::exception_ptr Error;
    std::atomic<bool> StopAsked{false};
};

// Stops the work at its next progress once a stop is asked.
class StopWhenAsked final : public ProgressWatcher {
public:
    explicit StopWhenAsked(const std::atomic<bool>& Asked) : FAsked(Asked) {}

    void Advanced(std::int64_t /*Done*/, std::int64_t /*Total*/) override {
        if (FAsked.load(std::memory_order_relaxed)) throw EAbort("The work was stopped");
    }

private:
    const std::atomic<bool>& FAsked;
};

void RunWatched(AsideWork& State, const std::function<void()>& Work) {
    StopWhenAsked Stop(State.StopAsked);
    const ProgressWatch Watch(Stop);
    try {
        Work();
    } catch (...) {
        State.Error = std::current_exception();
    }
}

// Ends the process as closing its window would, without waiting for work
// stuck in a system call. Files are as a kill at this moment leaves them.
[[noreturn]] void EndProcessNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

void WorkAside::Run(const std::function<void()>& Work) {
    AsideWork State;
    EventsMeanwhile Events;  // outlives the work's thread, which is joined or left to the process's end
    std::thread Worker([&] {
        RunWatched(State, Work);
        {
            const std::lock_guard Held(State.Lock);
            State.Done = true;
        }
        State.Ended.notify_all();
        Events.Wake();
    });
    Events.Answer();
    {
        std::unique_lock Held(State.Lock);
        if (!State.Done) {  // the events ended first: the application quits
            State.StopAsked = true;
            if (!State.Ended.wait_for(Held, kStopWait, [&] { return State.Done; })) EndProcessNow();
        }
    }
    Worker.join();
    // What the work freed goes back to the system, not kept for the next click.
    GiveFreedMemoryBack();
    if (State.Error) std::rethrow_exception(State.Error);
}

#pragma once

#include "SmallStackThread.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// Threads that work tasks handed to them, in any order; the owner waits for
// each task it needs. A finished task wakes a waiting owner only once few
// tasks are left to start, so that the owner wakes once for several of them:
// waking a thread costs the worker that does it. A Task has an atomic<bool>
// Done. Threads that cannot be started (a process or address-space limit)
// are done without: with none at all, Submit does the work itself. Job must
// not throw. Stops and joins when destroyed.
template <class Task>
class WorkerPool {
public:
    using Job = std::function<void(Task&)>;

    WorkerPool(unsigned Threads, Job Work) : FWork(std::move(Work)), FWanted(Threads) {}

    ~WorkerPool() {
        {
            const std::lock_guard Lock(FMutex);
            FStopping = true;
        }
        FQueued.notify_all();
        for (SmallStackThread Thread : FThreads) Thread.Join();
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(Task& Item) {
        if (!FStarted) Start();
        if (FThreads.empty()) {
            FWork(Item);
            Item.Done = true;
            return;
        }
        Item.Done = false;
        {
            const std::lock_guard Lock(FMutex);
            FQueue.push_back(&Item);
        }
        FQueued.notify_one();
    }

    void WaitFor(Task& Item) {
        std::unique_lock Lock(FMutex);
        FFinished.wait(Lock, [&] { return Item.Done.load(); });
    }

    // Tasks still to start when a finished one wakes the owner: while the
    // owner hands out more, the workers go on with these.
    static constexpr std::size_t kQueuedWhenOwnerWakes = 2;

private:
    static constexpr std::size_t kStackBytes = 512 * 1024;

    // Threads start with the first task, so that a small job starts none.
    void Start() {
        FStarted = true;
        FThreads.reserve(FWanted);
        for (unsigned I = 0; I < FWanted; ++I) {
            SmallStackThread Thread;
            if (!Thread.Start(kStackBytes, &WorkerPool::Serve, this)) break;
            FThreads.push_back(Thread);
        }
    }

    static void* Serve(void* Self) {
        static_cast<WorkerPool*>(Self)->Serve();
        return nullptr;
    }

    void Serve() {
        for (;;) {
            Task* Item;
            {
                std::unique_lock Lock(FMutex);
                FQueued.wait(Lock, [&] { return FStopping || !FQueue.empty(); });
                if (FStopping) return;
                Item = FQueue.front();
                FQueue.pop_front();
            }
            FWork(*Item);
            bool WakeOwner;
            {
                const std::lock_guard Lock(FMutex);
                Item->Done = true;
                WakeOwner = FQueue.size() <= kQueuedWhenOwnerWakes;
            }
            if (WakeOwner) FFinished.notify_all();
        }
    }

    Job FWork;
    std::mutex FMutex;
    std::condition_variable FQueued;
    std::condition_variable FFinished;
    std::deque<Task*> FQueue;
    bool FStopping = false;
    unsigned FWanted;
    bool FStarted = false;
    std::vector<SmallStackThread> FThreads;
};

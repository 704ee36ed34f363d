/*
 * Hands chunks from their owner to worker threads through a queue of pointers. Submit queues a
 * chunk and wakes one worker; Serve takes the oldest, runs the job on it outside the lock and
 * marks it done, which ends the owner's WaitFor. One mutex guards the queue and the stop flag. The
 * chunks stay the owner's, so each must outlive its job.
 */
#include "ChunkWorkers.h"

#include "ChunkAhead.h"
#include "SmallStackThread.h"

namespace {
constexpr std::size_t kStackBytes = 512 * 1024;
}  // namespace

ChunkWorkers::ChunkWorkers(unsigned Threads, Job Work) : FWork(std::move(Work)), FWanted(Threads) {}

// Threads start with the first chunk, so that a small table starts none.
void ChunkWorkers::Start() {
    FStarted = true;
    FThreads.reserve(FWanted);
    for (unsigned I = 0; I < FWanted; ++I) {
        pthread_t Thread;
        if (!StartSmallStackThread(Thread, kStackBytes, &ChunkWorkers::Serve, this)) break;
        FThreads.push_back(Thread);
    }
}

ChunkWorkers::~ChunkWorkers() {
    {
        const std::lock_guard Lock(FMutex);
        FStopping = true;
    }
    FQueued.notify_all();
    for (const pthread_t Thread : FThreads) pthread_join(Thread, nullptr);
}

void ChunkWorkers::Submit(ChunkAhead& Chunk) {
    if (!FStarted) Start();
    if (FThreads.empty()) {
        FWork(Chunk);
        Chunk.Done = true;
        return;
    }
    // Cleared before the chunk is queued: afterwards a worker may already have set it, and WaitFor
    // would never return.
    Chunk.Done = false;
    {
        const std::lock_guard Lock(FMutex);
        FQueue.push_back(&Chunk);
    }
    FQueued.notify_one();
}

void ChunkWorkers::WaitFor(ChunkAhead& Chunk) {
    std::unique_lock Lock(FMutex);
    FFinished.wait(Lock, [&] { return Chunk.Done.load(); });
}

void* ChunkWorkers::Serve(void* Self) {
    static_cast<ChunkWorkers*>(Self)->Serve();
    return nullptr;
}

void ChunkWorkers::Serve() {
    for (;;) {
        ChunkAhead* Chunk;
        {
            std::unique_lock Lock(FMutex);
            FQueued.wait(Lock, [&] { return FStopping || !FQueue.empty(); });
            // Stopping goes before the queue, so chunks still waiting are dropped unconverted.
            if (FStopping) return;
            Chunk = FQueue.front();
            FQueue.pop_front();
        }
        FWork(*Chunk);
        {
            // Under the mutex, Done cannot change between WaitFor's check and its sleep, which
            // would lose the wake-up.
            const std::lock_guard Lock(FMutex);
            Chunk->Done = true;
        }
        FFinished.notify_all();
    }
}

#include "ChunkWorkers.h"

#include "SpeculativeChunk.h"

ChunkWorkers::ChunkWorkers(unsigned Threads, Job Work) : FWork(std::move(Work)) {
    FThreads.reserve(Threads);
    for (unsigned I = 0; I < Threads; ++I) FThreads.emplace_back([this] { Serve(); });
}

ChunkWorkers::~ChunkWorkers() {
    {
        const std::lock_guard Lock(FMutex);
        FStopping = true;
    }
    FQueued.notify_all();
    for (auto& Thread : FThreads) Thread.join();
}

void ChunkWorkers::Submit(SpeculativeChunk& Chunk) {
    Chunk.Done = false;
    {
        const std::lock_guard Lock(FMutex);
        FQueue.push_back(&Chunk);
    }
    FQueued.notify_one();
}

void ChunkWorkers::WaitFor(SpeculativeChunk& Chunk) {
    std::unique_lock Lock(FMutex);
    FFinished.wait(Lock, [&] { return Chunk.Done.load(); });
}

void ChunkWorkers::Serve() {
    for (;;) {
        SpeculativeChunk* Chunk;
        {
            std::unique_lock Lock(FMutex);
            FQueued.wait(Lock, [&] { return FStopping || !FQueue.empty(); });
            if (FStopping) return;
            Chunk = FQueue.front();
            FQueue.pop_front();
        }
        FWork(*Chunk);
        {
            const std::lock_guard Lock(FMutex);
            Chunk->Done = true;
        }
        FFinished.notify_all();
    }
}

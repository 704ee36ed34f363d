#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <vector>

struct ChunkAhead;

// Threads that convert chunks handed to them, in any order; the owner waits
// for each chunk it needs. Threads that cannot be started (a process or
// address-space limit) are done without: with none at all, Submit does the
// work itself. Stops and joins when destroyed.
class ChunkWorkers {
public:
    using Job = std::function<void(ChunkAhead&)>;

    ChunkWorkers(unsigned Threads, Job Work);
    ~ChunkWorkers();
    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;

    void Submit(ChunkAhead& Chunk);
    void WaitFor(ChunkAhead& Chunk);

private:
    void Start();
    static void* Serve(void* Self);
    void Serve();

    Job FWork;
    std::mutex FMutex;
    std::condition_variable FQueued;
    std::condition_variable FFinished;
    std::deque<ChunkAhead*> FQueue;
    bool FStopping = false;
    unsigned FWanted;
    bool FStarted = false;
    std::vector<pthread_t> FThreads;
};

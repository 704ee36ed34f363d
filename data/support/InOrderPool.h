#pragma once

#include "WorkerPool.h"

#include <cstddef>
#include <deque>
#include <list>
#include <utility>
#include <vector>

// A fixed pool of tasks that workers do ahead, taken back in the order they
// were handed in. Tasks are reused: a task's turn comes when the owner needs
// one and none is free, when it asks for the finished ones, or at the end.
// Take, the owner's handling of a task whose turn has come, may throw; the
// task is then not reused.
template <class Task>
class InOrderPool {
public:
    template <class... TaskArgs>
    InOrderPool(unsigned Threads, std::size_t Count, typename WorkerPool<Task>::Job Work, const TaskArgs&... Args)
        : FWorkers(Threads, std::move(Work)) {
        for (std::size_t I = 0; I < Count; ++I) FFree.push_back(&FPool.emplace_back(Args...));
    }

    // A free task, which stays free until it is submitted; when there is
    // none, the oldest submitted one takes its turn first.
    template <class Take>
    Task& Free(const Take& TakeTurn) {
        if (FFree.empty()) TakeOldest(TakeTurn);
        return *FFree.back();
    }

    // Hands the chunk that Free gave to the workers.
    void Submit(Task& Item) {
        FFree.pop_back();
        FWorkers.Submit(Item);
        FPending.push_back(&Item);
    }

    // The chunks whose workers have finished take their turn, in order, up
    // to the first still being worked on.
    template <class Take>
    void TakeFinished(const Take& TakeTurn) {
        while (!FPending.empty() && FPending.front()->Done) TakeOldest(TakeTurn);
    }

    // Every chunk submitted takes its turn.
    template <class Take>
    void TakeAll(const Take& TakeTurn) {
        while (!FPending.empty()) TakeOldest(TakeTurn);
    }

private:
    template <class Take>
    void TakeOldest(const Take& TakeTurn) {
        Task& Item = *FPending.front();
        FPending.pop_front();
        FWorkers.WaitFor(Item);
        TakeTurn(Item);
        FFree.push_back(&Item);
    }

    std::list<Task> FPool;
    std::deque<Task*> FPending;
    std::vector<Task*> FFree;
    // Declared after the chunks, so that its threads stop before the chunks go.
    WorkerPool<Task> FWorkers;
};

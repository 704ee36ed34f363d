#pragma once

#include <cstddef>
#include <cstdint>

// A thread started with a stack of the size asked for, small frames needing
// little, so that address space stays free. A value, like the system's own
// thread handle: each thread started is joined or detached once.
class SmallStackThread {
public:
    // Starts Body(Argument) on a new thread with a stack of StackBytes. False
    // when the system cannot start one (a process or address-space limit).
    bool Start(std::size_t StackBytes, void* (*Body)(void*), void* Argument);
    // Waits for the thread's end.
    void Join();
    // Lets the thread run to its end with nobody waiting for it.
    void Detach();

private:
    std::uintptr_t FHandle = 0;
};

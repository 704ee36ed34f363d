#pragma once

#include <cstddef>
#include <pthread.h>

// Starts Body(Argument) on a thread with a stack of StackBytes, small frames
// needing little, so that address space stays free. False when the system
// cannot start one (a process or address-space limit).
inline bool StartSmallStackThread(pthread_t& Thread, std::size_t StackBytes, void* (*Body)(void*),
                                  void* Argument) {
    pthread_attr_t Attributes;
    if (pthread_attr_init(&Attributes) != 0) return false;
    pthread_attr_setstacksize(&Attributes, StackBytes);
    const bool Started = pthread_create(&Thread, &Attributes, Body, Argument) == 0;
    pthread_attr_destroy(&Attributes);
    return Started;
}

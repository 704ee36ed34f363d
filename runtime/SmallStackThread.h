#pragma once

#include <cstddef>
#include <pthread.h>

// Starts Body(Argument) on a thread with a stack of StackBytes, small frames
// needing little, so that address space stays free. False when the system
// cannot start one (a process or address-space limit).
bool StartSmallStackThread(pthread_t& Thread, std::size_t StackBytes, void* (*Body)(void*), void* Argument);

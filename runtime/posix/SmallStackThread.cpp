/*
 * Runs a pthread with a stack of a chosen size and keeps its pthread_t as bytes in the integer
 * FHandle. After a Start that returned true, exactly one of Join and Detach must be called, once.
 */
#include "SmallStackThread.h"

#include <cstring>
#include <pthread.h>

namespace {

static_assert(sizeof(pthread_t) <= sizeof(std::uintptr_t));

pthread_t Native(std::uintptr_t Handle) {
    pthread_t Thread{};
    std::memcpy(&Thread, &Handle, sizeof Thread);
    return Thread;
}

}  // namespace

bool SmallStackThread::Start(std::size_t StackBytes, void* (*Body)(void*), void* Argument) {
    pthread_attr_t Attributes;
    if (pthread_attr_init(&Attributes) != 0) return false;
    // A size the system refuses leaves the default one in place, and the thread still starts.
    pthread_attr_setstacksize(&Attributes, StackBytes);
    pthread_t Thread{};
    const bool Started = pthread_create(&Thread, &Attributes, Body, Argument) == 0;
    pthread_attr_destroy(&Attributes);
    if (Started) std::memcpy(&FHandle, &Thread, sizeof Thread);
    return Started;
}

void SmallStackThread::Join() { pthread_join(Native(FHandle), nullptr); }

void SmallStackThread::Detach() { pthread_detach(Native(FHandle)); }

#include "SmallStackThread.h"

bool StartSmallStackThread(pthread_t& Thread, std::size_t StackBytes, void* (*Body)(void*), void* Argument) {
    pthread_attr_t Attributes;
    if (pthread_attr_init(&Attributes) != 0) return false;
    pthread_attr_setstacksize(&Attributes, StackBytes);
    const bool Started = pthread_create(&Thread, &Attributes, Body, Argument) == 0;
    pthread_attr_destroy(&Attributes);
    return Started;
}

/*
 * Hands a descriptor to a detached thread that closes it, or closes it in the caller when that
 * thread does not start, so that just one of the two closes it.
 */
#include "CloseInBackground.h"

#include <cstdint>
#include <pthread.h>
#include <unistd.h>

namespace {

// A close needs few frames; a small stack keeps address space free.
constexpr std::size_t kStackBytes = 128 * 1024;

// The descriptor travels as the pointer's own value, so there is no memory to free here.
void* CloseHandle(void* Handle) {
    ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(Handle)));
    return nullptr;
}

}  // namespace

void CloseInBackground(int Handle) {
    pthread_attr_t Attributes;
    bool Started = false;
    if (pthread_attr_init(&Attributes) == 0) {
        pthread_attr_setstacksize(&Attributes, kStackBytes);
        // Detached, since nobody joins it: its resources go when it ends.
        pthread_attr_setdetachstate(&Attributes, PTHREAD_CREATE_DETACHED);
        pthread_t Thread;
        Started = pthread_create(&Thread, &Attributes, CloseHandle,
                                 reinterpret_cast<void*>(static_cast<std::intptr_t>(Handle))) == 0;
        pthread_attr_destroy(&Attributes);
    }
    if (!Started) ::close(Handle);
}

#include "InBackground.h"

#include <memory>
#include <pthread.h>

namespace {

// The work queued so far needs few frames; a small stack keeps address space free.
constexpr std::size_t kStackBytes = 128 * 1024;

void* Run(void* Work) {
    const std::unique_ptr<std::function<void()>> Owned(static_cast<std::function<void()>*>(Work));
    (*Owned)();
    return nullptr;
}

}  // namespace

void InBackground(std::function<void()> Work) {
    auto Owned = std::make_unique<std::function<void()>>(std::move(Work));
    pthread_attr_t Attributes;
    if (pthread_attr_init(&Attributes) == 0) {
        pthread_attr_setstacksize(&Attributes, kStackBytes);
        pthread_attr_setdetachstate(&Attributes, PTHREAD_CREATE_DETACHED);
        pthread_t Thread;
        const bool Started = pthread_create(&Thread, &Attributes, Run, Owned.get()) == 0;
        pthread_attr_destroy(&Attributes);
        if (Started) {
            Owned.release();  // the thread's now
            return;
        }
    }
    (*Owned)();
}

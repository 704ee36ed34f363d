#include "InBackground.h"

#include "SmallStackThread.h"

#include <memory>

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
    SmallStackThread Thread;
    if (Thread.Start(kStackBytes, Run, Owned.get())) {
        Thread.Detach();
        Owned.release();  // the thread's now
        return;
    }
    (*Owned)();
}

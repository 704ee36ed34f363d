/*
 * Keeps one watcher pointer per thread, so progress reaches the watcher set on the thread that
 * does the work.
 */
#include "WorkProgress.h"

namespace {
thread_local TProgressWatcher* Watching = nullptr;
}  // namespace

TProgressWatch::TProgressWatch(TProgressWatcher& Watcher) : FPrevious(Watching) { Watching = &Watcher; }

TProgressWatch::~TProgressWatch() { Watching = FPrevious; }

void TellProgress(std::int64_t Done, std::int64_t Total) {
    if (Watching) Watching->Advanced(Done, Total);
}

#pragma once

#include "ThreadCurrent.h"

#include <cstdint>

// Hears how far long work on its thread has come, such as a conversion's
// bytes read.
class ProgressWatcher {
public:
    // Done of Total bytes; Total is -1 when not known. May raise, EAbort for
    // instance, to stop the work at this point.
    virtual void Advanced(std::int64_t Done, std::int64_t Total) = 0;

protected:
    ~ProgressWatcher() = default;
};

// Makes a watcher hear the progress of the work on this thread for the
// object's life.
using ProgressWatch = ThreadCurrent<ProgressWatcher>;

// Tells this thread's watcher, if it has one, how far its work has come.
// Long work calls it now and then, at points where it may stop.
inline void TellProgress(std::int64_t Done, std::int64_t Total) {
    if (ProgressWatcher* Watcher = ProgressWatch::Get()) Watcher->Advanced(Done, Total);
}

#pragma once

#include <cstdint>

// Hears how far long work on its thread has come, such as a conversion's
// bytes read.
class TProgressWatcher {
public:
    // Done of Total bytes; Total is -1 when not known. May raise, EAbort for
    // instance, to stop the work at this point.
    virtual void Advanced(std::int64_t Done, std::int64_t Total) = 0;

protected:
    ~TProgressWatcher() = default;
};

// Makes Watcher hear the progress of the work on this thread for the
// object's life; the watcher before it hears again afterwards.
class TProgressWatch {
public:
    explicit TProgressWatch(TProgressWatcher& Watcher);
    ~TProgressWatch();
    TProgressWatch(const TProgressWatch&) = delete;
    TProgressWatch& operator=(const TProgressWatch&) = delete;

private:
    TProgressWatcher* FPrevious;
};

// Tells this thread's watcher, if it has one, how far its work has come.
// Long work calls it now and then, at points where it may stop.
void TellProgress(std::int64_t Done, std::int64_t Total);

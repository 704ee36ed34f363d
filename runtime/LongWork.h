#pragma once

#include "ThreadCurrent.h"

#include <functional>

// Runs work that may take long, or wait on others for good (a named pipe
// with no writer), for the thread that starts it.
class LongWorkRunner {
public:
    // Runs Work to its end, or until it is stopped, and raises what it raised.
    virtual void Run(const std::function<void()>& Work) = 0;

protected:
    ~LongWorkRunner() = default;
};

// Makes a runner run the long work started on this thread for the object's
// life.
using LongWorkRunnerScope = ThreadCurrent<LongWorkRunner>;

// Runs Work through this thread's runner, or in place when it has none, and
// raises what Work raised.
inline void RunLongWork(const std::function<void()>& Work) {
    if (LongWorkRunner* Runner = LongWorkRunnerScope::Get()) {
        Runner->Run(Work);
    } else {
        Work();
    }
}

#pragma once

#include <functional>

// Runs work that may take long, or wait on others for good (a named pipe
// with no writer), for the thread that starts it.
class TLongWorkRunner {
public:
    // Runs Work to its end, or until it is stopped, and raises what it raised.
    virtual void Run(const std::function<void()>& Work) = 0;

protected:
    ~TLongWorkRunner() = default;
};

// Makes Runner run the long work started on this thread for the object's
// life; the runner before it does again afterwards.
class TLongWorkRunnerScope {
public:
    explicit TLongWorkRunnerScope(TLongWorkRunner& Runner);
    ~TLongWorkRunnerScope();
    TLongWorkRunnerScope(const TLongWorkRunnerScope&) = delete;
    TLongWorkRunnerScope& operator=(const TLongWorkRunnerScope&) = delete;

private:
    TLongWorkRunner* FPrevious;
};

// Runs Work through this thread's runner, or in place when it has none, and
// raises what Work raised.
void RunLongWork(const std::function<void()>& Work);

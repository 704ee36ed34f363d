/*
 * A per-thread pointer names the runner in force; scopes save and restore it, so they must end in
 * reverse order.
 */
#include "LongWork.h"

namespace {
thread_local TLongWorkRunner* Running = nullptr;
}  // namespace

TLongWorkRunnerScope::TLongWorkRunnerScope(TLongWorkRunner& Runner) : FPrevious(Running) { Running = &Runner; }

TLongWorkRunnerScope::~TLongWorkRunnerScope() { Running = FPrevious; }

void RunLongWork(const std::function<void()>& Work) {
    if (Running) {
        Running->Run(Work);
    } else {
        Work();
    }
}

#pragma once

#include "LongWork.h"

#include <chrono>

// The runner of the long work started on the UI thread, for the object's
// life: the work runs on a thread of its own while the UI thread goes on
// answering the window system's events (EventsMeanwhile), so that the
// windows repaint and the main window can be closed. When the application quits meanwhile, the work is
// asked to stop (EAbort at its next progress). Work that has not stopped
// within kStopWait, such as one waiting for a named pipe's writer, is not
// waited for: the process ends there with exit code 0.
class WorkAside final : public LongWorkRunner {
public:
    static constexpr std::chrono::milliseconds kStopWait{500};

    WorkAside() = default;

    void Run(const std::function<void()>& Work) override;

private:
    LongWorkRunnerScope FScope{*this};
};

#pragma once

#include "WorkProgress.h"

#include <chrono>
#include <string>

// One line of progress on a terminal for long work: the bytes read, of how
// many where that is known, and MB/s. It shows once the work has run for
// kQuietTime, is rewritten in place at most every kRedrawTime, and is erased
// when the object goes, so that the terminal is left as it was.
class TProgressLine final : public TProgressWatcher {
public:
    static constexpr std::chrono::milliseconds kQuietTime{1000};
    static constexpr std::chrono::milliseconds kRedrawTime{100};

    // Draws on the terminal Handle, each line led by Program's name.
    TProgressLine(int Handle, std::string Program);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    void Advanced(std::int64_t Done, std::int64_t Total) override;

private:
    using Clock = std::chrono::steady_clock;

    void Put(const std::string& Text) const;

    int FHandle;
    std::string FProgram;
    Clock::time_point FStart;
    Clock::time_point FNextDraw;
    bool FShown = false;
};

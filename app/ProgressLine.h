#pragma once

#include "WorkProgress.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// One line of progress on a terminal for long work: the bytes read, of how
// many where that is known, and the rate. It shows once the work has run for
// kQuietTime, is rewritten in place at most every kRedrawTime, as wide as
// the terminal is at that moment allows, and is erased when the object goes,
// so that the terminal is left as it was.
class ProgressLine final : public ProgressWatcher {
public:
    static constexpr std::chrono::milliseconds kQuietTime{1000};
    static constexpr std::chrono::milliseconds kRedrawTime{100};

    // Draws on the terminal Handle, each line led by Program's name.
    ProgressLine(int Handle, std::string Program);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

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

// The line's text for Done of Total bytes (Total -1, or 0 for a file that
// claims no size: not known) read in Seconds: the longest of its forms,
// from "Program: 476.4 MB of 1079.7 MB read, 350 MB/s" down to "44%", that
// leaves the last of Columns free, so that the cursor never wraps; empty
// where even the shortest does not.
std::string ProgressText(std::string_view Program, std::int64_t Done, std::int64_t Total, double Seconds,
                         int Columns);

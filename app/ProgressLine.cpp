#include "ProgressLine.h"

#include "StandardStreams.h"

#include <cstdio>

namespace {

// The cursor back to the line's start, and the rest of the line cleared.
constexpr const char* kBackToStart = "\r";
constexpr const char* kClearToEnd = "\033[K";

std::string Megabytes(std::int64_t Bytes) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f MB", static_cast<double>(Bytes) / 1e6);
    return Text;
}

}  // namespace

TProgressLine::TProgressLine(int Handle, std::string Program)
    : FHandle(Handle), FProgram(std::move(Program)), FStart(Clock::now()), FNextDraw(FStart + kQuietTime) {}

TProgressLine::~TProgressLine() {
    if (FShown) Put(std::string(kBackToStart) + kClearToEnd);
}

void TProgressLine::Advanced(std::int64_t Done, std::int64_t Total) {
    const Clock::time_point Now = Clock::now();
    if (Now < FNextDraw) return;
    FNextDraw = Now + kRedrawTime;
    const double Seconds = std::chrono::duration<double>(Now - FStart).count();
    char Speed[32];
    std::snprintf(Speed, sizeof Speed, "%.0f MB/s", static_cast<double>(Done) / 1e6 / Seconds);
    const std::string Of = Total >= 0 ? " of " + Megabytes(Total) : "";
    Put(kBackToStart + FProgram + ": " + Megabytes(Done) + Of + " read, " + Speed + kClearToEnd);
    FShown = true;
}

// Best effort: a line that cannot be written is not worth an error.
void TProgressLine::Put(const std::string& Text) const { WriteAllBestEffort(FHandle, Text); }

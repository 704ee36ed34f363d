/*
 * Draws one line of progress and overwrites it in place. Advanced returns at once until the next
 * drawing is due; it then has ProgressText pick the longest form that fits the terminal and sends
 * it through Put. FShown records whether a line stands on the terminal, so that an erase is
 * written only where there is something to erase.
 */
#include "ProgressLine.h"

#include "StandardStreams.h"
#include "Terminal.h"

#include <algorithm>
#include <cstdio>

namespace {

// The cursor back to the line's start, and the rest of the line cleared.
constexpr const char* kBackToStart = "\r";
constexpr const char* kClearToEnd = "\033[K";

// The width of a terminal that does not tell its own.
constexpr int kUsualColumns = 80;

int Columns(int Handle) {
    const int Told = TerminalColumns(Handle);
    return Told > 0 ? Told : kUsualColumns;
}

std::string Megabytes(std::int64_t Bytes) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f MB", static_cast<double>(Bytes) / 1e6);
    return Text;
}

// In the largest unit that shows at least 1, with one decimal below 10.
std::string Rate(double BytesPerSecond) {
    struct Unit {
        double Bytes;
        const char* Name;
    };
    constexpr Unit Units[] = {{1e6, "MB/s"}, {1e3, "kB/s"}, {1, "B/s"}};
    // The search leaves out the last unit, so a rate below 1e3, even 0, falls to B/s. 1500 gives
    // 1.5 kB/s and 350e6 gives 350 MB/s.
    const Unit* Chosen = std::find_if(std::begin(Units), std::end(Units) - 1,
                                      [&](const Unit& Each) { return BytesPerSecond >= Each.Bytes; });
    const double Value = BytesPerSecond / Chosen->Bytes;
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.*f %s", Value < 10 ? 1 : 0, Value, Chosen->Name);
    return Text;
}

}  // namespace

std::string ProgressText(std::string_view Program, std::int64_t Done, std::int64_t Total, double Seconds,
                         int Columns) {
    const std::string Amount = Megabytes(Done);
    const std::string Read = Total > 0 ? Amount + " of " + Megabytes(Total) + " read" : Amount + " read";
    // Done is capped at Total so that the share never passes 100%; it is rounded down, so 476.4 of
    // 1079.7 MB gives 44%.
    const std::string Part =
        Total > 0 ? std::to_string(std::min<std::int64_t>(Done, Total) * 100 / Total) + "%" : Amount;
    // Seconds must be above 0; Advanced gets here only after kQuietTime, so there it is at least
    // 1.
    const std::string Speed = Rate(static_cast<double>(Done) / Seconds);
    const std::string Forms[] = {std::string(Program) + ": " + Read + ", " + Speed, Read + ", " + Speed,
                                 Part + ", " + Speed, Part};
    for (const std::string& Form : Forms) {
        if (static_cast<int>(Form.size()) < Columns) return Form;
    }
    return "";
}

// FNextDraw is computed from FStart, so FStart must stay declared before it.
ProgressLine::ProgressLine(int Handle, std::string Program)
    : FHandle(Handle), FProgram(std::move(Program)), FStart(Clock::now()), FNextDraw(FStart + kQuietTime) {}

ProgressLine::~ProgressLine() {
    if (FShown) Put(std::string(kBackToStart) + kClearToEnd);
}

void ProgressLine::Advanced(std::int64_t Done, std::int64_t Total) {
    const Clock::time_point Now = Clock::now();
    if (Now < FNextDraw) return;
    FNextDraw = Now + kRedrawTime;
    const double Seconds = std::chrono::duration<double>(Now - FStart).count();
    const std::string Text = ProgressText(FProgram, Done, Total, Seconds, Columns(FHandle));
    // Where no form fits, a line shown earlier still has to be erased, so this returns only when
    // none is shown.
    if (Text.empty() && !FShown) return;
    Put(kBackToStart + Text + kClearToEnd);
    FShown = !Text.empty();
}

// Best effort: a line that cannot be written is not worth an error.
void ProgressLine::Put(const std::string& Text) const { WriteAll(FHandle, Text); }

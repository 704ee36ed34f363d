#pragma once

#include <cstdint>

// The accepted integer notation: an optional '+' or '-', then one or more
// decimal digits (leading zeros allowed), within the signed 32-bit range.
// Text is fed in pieces of any size, so a value may arrive split across
// buffers; the scanner keeps constant state however long the text is.
class IntegerScanner {
public:
    // Consumes the longest run from First that continues the notation and
    // returns where it stopped: Last, or the first character that does not fit.
    const char* Consume(const char* First, const char* Last) {
        if (First == Last || FState == State::Bad) return First;
        if (FState == State::Start) {
            if (*First == '+' || *First == '-') {
                FNegative = *First == '-';
                ++First;
            }
            FState = State::Sign;
        }
        const char* Start = First;
        for (; First != Last; ++First) {
            const unsigned Digit = static_cast<unsigned char>(*First) - unsigned{'0'};
            if (Digit > 9) break;
            // Saturates just above the largest magnitude, so no length overflows.
            const std::uint64_t Next = FMagnitude * 10 + Digit;
            FMagnitude = Next > kOverRange ? kOverRange : Next;
        }
        if (First != Start) FState = State::Digits;
        return First;
    }

    // Takes First..Last as part of the text; anything outside the notation
    // makes the whole text invalid.
    void Feed(const char* First, const char* Last) {
        if (Consume(First, Last) != Last) FState = State::Bad;
    }

    void Feed(char Ch) { Feed(&Ch, &Ch + 1); }

    // True and the value when everything fed so far is one valid integer.
    bool Finish(std::int32_t& Value) const {
        if (FState != State::Digits) return false;
        const std::uint64_t Limit = FNegative ? kOverRange - 1 : kOverRange - 2;
        if (FMagnitude > Limit) return false;
        const auto Signed = static_cast<std::int64_t>(FMagnitude);
        Value = static_cast<std::int32_t>(FNegative ? -Signed : Signed);
        return true;
    }

private:
    enum class State : std::uint8_t { Start, Sign, Digits, Bad };
    static constexpr std::uint64_t kOverRange = std::uint64_t{1} << 31 | 1;  // 2^31 + 1

    std::uint64_t FMagnitude = 0;
    State FState = State::Start;
    bool FNegative = false;
};

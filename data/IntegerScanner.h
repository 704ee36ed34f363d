#pragma once

#include <cstddef>
#include <cstdint>

// The accepted integer notation: an optional '+' or '-', then one or more
// decimal digits (leading zeros allowed), within the signed 32-bit range.
// Text is fed in pieces of any size, so a value may arrive split across
// buffers; the scanner keeps constant state however long the text is.
class IntegerScanner {
public:
    // Takes First..Last as part of the text; anything outside the notation
    // makes the whole text invalid.
    void Feed(const char* First, const char* Last) {
        if (First == Last || FState == State::Bad) return;
        if (FState == State::Start) {
            if (*First == '+' || *First == '-') {
                FNegative = *First == '-';
                ++First;
            }
            FState = State::Sign;
            if (First == Last) return;
        }
        for (; First != Last; ++First) {
            const unsigned Digit = static_cast<unsigned char>(*First) - unsigned{'0'};
            if (Digit > 9) {
                FState = State::Bad;
                return;
            }
            // Saturates just above the largest magnitude, so no length overflows.
            const std::uint64_t Next = FMagnitude * 10 + Digit;
            FMagnitude = Next > kOverRange ? kOverRange : Next;
        }
        FState = State::Digits;
    }

    void Feed(char Ch) { Feed(&Ch, &Ch + 1); }

    // True and the value when everything fed so far is one valid integer.
    bool Result(std::int32_t& Value) const {
        return FState == State::Digits && WithSign(FMagnitude, FNegative, Value);
    }

    // Value as Magnitude with the sign, when that is within the range; one
    // more below zero than above. Free of branches on the sign.
    static bool WithSign(std::uint64_t Magnitude, std::uint64_t Negative, std::int32_t& Value) {
        if (Magnitude > kOverRange - 2 + Negative) return false;
        Value = static_cast<std::int32_t>((Magnitude ^ (0 - Negative)) + Negative);
        return true;
    }

private:
    static constexpr std::uint64_t kOverRange = std::uint64_t{1} << 31 | 1;  // 2^31 + 1

    enum class State : std::uint8_t { Start, Sign, Digits, Bad };

    std::uint64_t FMagnitude = 0;
    State FState = State::Start;
    bool FNegative = false;
};

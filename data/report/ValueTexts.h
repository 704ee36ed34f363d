#pragma once

#include <cstddef>
#include <cstdint>

// The value and line end of report lines: each value in decimal, then '\n',
// written from the start of a slot of 16 bytes whose last byte holds the
// text's length, so that a line takes its value in one 16-byte copy.
namespace ValueTexts {

struct Slot {
    static constexpr std::size_t kLengthAt = 15;

    char Text[16];

    std::size_t Length() const { return static_cast<unsigned char>(Text[kLengthAt]); }
};

// Fills Slots[0..Count) with the texts of Values[0..Count).
using Writer = void (*)(const std::int32_t* Values, std::int32_t Count, Slot* Slots);

// One value at a time, on any processor.
void Write(const std::int32_t* Values, std::int32_t Count, Slot* Slots);

// Eight values at a time with AVX2, which the processor must have.
void WriteAvx2(const std::int32_t* Values, std::int32_t Count, Slot* Slots);

// The fastest writer this processor has.
Writer Fastest();

}  // namespace ValueTexts

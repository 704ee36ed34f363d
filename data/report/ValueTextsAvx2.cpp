// Value texts eight at a time with AVX2: the digits of eight values are
// worked out side by side in the lanes of a few registers, and each text is
// then cut out of its ten digits by one byte shuffle. Only this unit is built
// for AVX2, and only when the processor has it is it called.

#include "ProcessorFeatures.h"
#include "ValueTexts.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)

#include <immintrin.h>

RAWDATAFILE_AVX2_BEGIN

namespace {

// A value's text is cut out of a 16-byte lane that holds its ten digits with
// leading zeros in bytes 0..9, '-' in byte 10, '\n' in byte 11 and the
// text's length in byte 15.
constexpr std::uint8_t kMinusByte = 10;
constexpr std::uint8_t kLineEndByte = 11;
constexpr std::uint8_t kLengthByte = 15;

struct alignas(16) Cut {
    std::uint8_t From[16];  // the lane's byte for each byte of the slot; 0x80 for a zero
};

// The cuts by the leading zeros skipped (0..9), plus 10 for a negative value.
constexpr std::array<Cut, 20> kCuts = [] {
    std::array<Cut, 20> Cuts{};
    for (int Negative = 0; Negative < 2; ++Negative) {
        for (int Skipped = 0; Skipped < 10; ++Skipped) {
            Cut& Each = Cuts[static_cast<std::size_t>(10 * Negative + Skipped)];
            for (std::uint8_t& Byte : Each.From) Byte = 0x80;
            std::size_t At = 0;
            if (Negative != 0) Each.From[At++] = kMinusByte;
            for (int Digit = Skipped; Digit < 10; ++Digit) Each.From[At++] = static_cast<std::uint8_t>(Digit);
            Each.From[At] = kLineEndByte;
            Each.From[ValueTexts::Slot::kLengthAt] = kLengthByte;
        }
    }
    return Cuts;
}();

constexpr std::uint32_t kPowersOfTen[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The value in the low 32 bits of each 64-bit lane, below 2^32, divided by
// 10^8, and its other eight digits as two numbers of four digits, the first
// in bits 0..15 and the second in bits 16..31.
struct LaneDigits {
    __m256i Lead;
    __m256i Quads;
};

LaneDigits SplitLanes(__m256i Value) {
    // x / 10^8 is x * 1441151881 >> 57 for x < 2^32, and y / 10^4 is
    // y * 109951163 >> 40 for y < 10^8.
    const __m256i Lead = _mm256_srli_epi64(_mm256_mul_epu32(Value, _mm256_set1_epi64x(1441151881)), 57);
    const __m256i Low = _mm256_sub_epi32(Value, _mm256_mul_epu32(Lead, _mm256_set1_epi64x(100000000)));
    const __m256i First = _mm256_srli_epi64(_mm256_mul_epu32(Low, _mm256_set1_epi64x(109951163)), 40);
    const __m256i Second = _mm256_sub_epi32(Low, _mm256_mul_epu32(First, _mm256_set1_epi64x(10000)));
    return {Lead, _mm256_or_si256(First, _mm256_slli_epi64(Second, 16))};
}

// Each 16-bit lane's value below 100 as two digit characters, the tens first.
__m256i DigitPair(__m256i Value) {
    // y / 10 is y * 103 >> 10 for y < 100.
    const __m256i Tens = _mm256_srli_epi16(_mm256_mullo_epi16(Value, _mm256_set1_epi16(103)), 10);
    const __m256i Ones = _mm256_sub_epi16(Value, _mm256_mullo_epi16(Tens, _mm256_set1_epi16(10)));
    return _mm256_add_epi8(_mm256_or_si256(Tens, _mm256_slli_epi16(Ones, 8)), _mm256_set1_epi8('0'));
}

__m256i LoadCuts(std::int32_t Low, std::int32_t High) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(&kCuts[static_cast<std::size_t>(High)]),
                               reinterpret_cast<const __m128i*>(&kCuts[static_cast<std::size_t>(Low)]));
}

// Values K and K + 4: their lanes, laid out for the cut, in the low and the
// high half of a register, then their texts into their slots. Digits holds
// their eight low digits in bytes 0..7 (even K) or 8..15 (odd K) of each
// half; LeadAndLength holds value k's two lead digits and length in bytes
// 4k..4k + 2 of each half, for k < 4.
template <int K>
void CutPair(__m256i Digits, __m256i LeadAndLength, const std::int32_t* CutOf, ValueTexts::Slot* Slots) {
    constexpr char D = K % 2 == 0 ? 0 : 8;
    constexpr char L = 4 * K;
    constexpr char Z = -1;  // a zero byte
    const __m256i ToDigits = _mm256_setr_epi8(Z, Z, D, D + 1, D + 2, D + 3, D + 4, D + 5, D + 6, D + 7, Z, Z, Z, Z, Z, Z,
                                              Z, Z, D, D + 1, D + 2, D + 3, D + 4, D + 5, D + 6, D + 7, Z, Z, Z, Z, Z, Z);
    const __m256i ToLead = _mm256_setr_epi8(L, L + 1, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, L + 2,
                                            L, L + 1, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, L + 2);
    const __m256i Marks = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '-', '\n', 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '-', '\n', 0, 0, 0, 0);
    const __m256i Lanes = _mm256_or_si256(
        _mm256_or_si256(_mm256_shuffle_epi8(Digits, ToDigits), _mm256_shuffle_epi8(LeadAndLength, ToLead)), Marks);
    const __m256i Texts = _mm256_shuffle_epi8(Lanes, LoadCuts(CutOf[K], CutOf[K + 4]));
    _mm256_storeu2_m128i(reinterpret_cast<__m128i*>(Slots[K + 4].Text), reinterpret_cast<__m128i*>(Slots[K].Text),
                         Texts);
}

void WriteEight(const std::int32_t* Values, ValueTexts::Slot* Slots) {
    const __m256i Value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Values));
    const __m256i Negative = _mm256_srai_epi32(Value, 31);  // all ones where negative
    const __m256i Magnitude = _mm256_abs_epi32(Value);      // -2^31 gives 2^31, read as unsigned

    // 32-bit lane k for value k: its magnitude / 10^8 (at most 21), and its
    // other eight digits as two 16-bit lanes of four.
    const LaneDigits Even = SplitLanes(_mm256_and_si256(Magnitude, _mm256_set1_epi64x(0xFFFFFFFF)));
    const LaneDigits Odd = SplitLanes(_mm256_srli_epi64(Magnitude, 32));
    const __m256i Lead = _mm256_or_si256(Even.Lead, _mm256_slli_epi64(Odd.Lead, 32));
    const __m256i Quads = _mm256_or_si256(Even.Quads, _mm256_slli_epi64(Odd.Quads, 32));

    // Each four digits as two pairs (x / 100 is x * 5243 >> 19 for x < 10^4),
    // then all eight in order, 8 bytes per value: values 0, 1 | 4, 5 and 2, 3 | 6, 7.
    const __m256i Hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(Quads, _mm256_set1_epi16(5243)), 3);
    const __m256i Rest = _mm256_sub_epi16(Quads, _mm256_mullo_epi16(Hundreds, _mm256_set1_epi16(100)));
    const __m256i First = DigitPair(Hundreds);
    const __m256i Second = DigitPair(Rest);
    const __m256i Digits01 = _mm256_unpacklo_epi16(First, Second);
    const __m256i Digits23 = _mm256_unpackhi_epi16(First, Second);

    // Digits beyond the first: the powers of ten 10..10^9 at or below the
    // magnitude, counted down from zero.
    __m256i MinusMore = _mm256_setzero_si256();
    for (const std::uint32_t Power : kPowersOfTen) {
        const __m256i Ten = _mm256_set1_epi32(static_cast<std::int32_t>(Power));
        MinusMore = _mm256_add_epi32(MinusMore, _mm256_cmpeq_epi32(_mm256_max_epu32(Magnitude, Ten), Magnitude));
    }
    // Leading zeros skipped: 9 - more; the text: a '-', 1 + more digits and '\n'.
    alignas(32) std::int32_t CutOf[8];
    const __m256i Skipped = _mm256_add_epi32(_mm256_set1_epi32(9), MinusMore);
    _mm256_store_si256(reinterpret_cast<__m256i*>(CutOf),
                       _mm256_add_epi32(Skipped, _mm256_and_si256(Negative, _mm256_set1_epi32(10))));
    const __m256i Length = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(2), MinusMore), Negative);
    const __m256i LeadAndLength = _mm256_or_si256(_mm256_and_si256(DigitPair(Lead), _mm256_set1_epi32(0xFFFF)),
                                                  _mm256_slli_epi32(Length, 16));

    CutPair<0>(Digits01, LeadAndLength, CutOf, Slots);
    CutPair<1>(Digits01, LeadAndLength, CutOf, Slots);
    CutPair<2>(Digits23, LeadAndLength, CutOf, Slots);
    CutPair<3>(Digits23, LeadAndLength, CutOf, Slots);
}

}  // namespace

void ValueTexts::WriteAvx2(const std::int32_t* Values, std::int32_t Count, Slot* Slots) {
    std::int32_t I = 0;
    for (; I + 8 <= Count; I += 8) WriteEight(Values + I, Slots + I);
    if (I < Count) {
        // The last few through eight values of which the rest are zeros.
        const auto Left = static_cast<std::size_t>(Count - I);
        std::int32_t Last[8] = {};
        Slot Texts[8];
        std::memcpy(Last, Values + I, Left * sizeof *Last);
        WriteEight(Last, Texts);
        std::memcpy(Slots + I, Texts, Left * sizeof *Texts);
    }
}

RAWDATAFILE_AVX2_END

#else

void ValueTexts::WriteAvx2(const std::int32_t* Values, std::int32_t Count, Slot* Slots) {
    Write(Values, Count, Slots);
}

#endif

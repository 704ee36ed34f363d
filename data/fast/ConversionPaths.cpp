#include "ConversionPaths.h"

#include "BlockReaders.h"
#include "ProcessorFeatures.h"
#include "ScratchLayout.h"
#include "SwarIntegers.h"

namespace {

using namespace TokenBytes;

// SwarIntegers::ReadInteger looks at up to 17 bytes, and then the byte after the digits.
constexpr std::ptrdiff_t kIntegerReach = 18;

// Separators by the rule and integers a word at a time, with ReadBlocks, where
// given, taking every stretch it can first. Stops at anything else, or at a
// token too near Last to read in one go. WithBlocks says whether ReadBlocks is
// given: the hardened build does not take a function's address as a constant.
template <bool WithBlocks, FastReader ReadBlocks = nullptr>
const char* ReadStretch(const char* P, const char* Last, BetweenTokens& At) {
    BetweenTokens Here = At;  // in registers while the loop runs
    const char* IntegersEnd = Last - P > kIntegerReach ? Last - kIntegerReach : P;
    const char* BlocksEnd = WithBlocks && Last - P > BlockReaders::kReach ? Last - BlockReaders::kReach : P;
    while (P != Last) {
        if constexpr (WithBlocks) {
            if (P < BlocksEnd) {
                P = ReadBlocks(P, Last, Here);
                if (P == Last) break;
            }
        }
        if (Of(*P) == kText) {
            if (P >= IntegersEnd) break;
            std::int32_t Value;
            const char* End = SwarIntegers::ReadInteger(P, Value);
            if (End == nullptr || !EndsUnquoted(*End)) break;
            ScratchLayout::EncodeCell(Value, Here.Out);
            Here.Out += ScratchLayout::kCellSize;
            Here.AfterToken = true;
            Here.AfterCR = false;
            P = End;
            continue;
        }
        if (!TakeSeparator(*P, Here)) break;
        ++P;
    }
    At = Here;
    return P;
}

struct PathReader {
    ConversionPath Path;
    FastReader Reader;
};

// In the enumeration's order.
constexpr PathReader kReaders[] = {
    {ConversionPath::Plain, nullptr},
    {ConversionPath::Swar, ReadStretch<false>},
    {ConversionPath::Blocks, ReadStretch<true, BlockReaders::ReadBaseline>},
    {ConversionPath::Avx2, ReadStretch<true, BlockReaders::ReadAvx2>},
    {ConversionPath::Avx512, ReadStretch<true, BlockReaders::ReadAvx512>},
};

}  // namespace

ConversionPath FastestPath() {
    if (HasAvx512()) return ConversionPath::Avx512;
    if (HasAvx2()) return ConversionPath::Avx2;
    return BlockReaders::kBaselineHasVectors ? ConversionPath::Blocks : ConversionPath::Swar;
}

bool ProcessorHas(ConversionPath Path) {
    if (Path == ConversionPath::Avx512) return HasAvx512();
    if (Path == ConversionPath::Avx2) return HasAvx2();
    return true;
}

namespace {
// Path as this processor can take it: in place of a path whose instructions
// it lacks, the fastest it has (the AVX-512 path is the default setting).
ConversionPath OnThisProcessor(ConversionPath Path) { return ProcessorHas(Path) ? Path : FastestPath(); }
}  // namespace

FastReader ReaderFor(ConversionPath Path) { return kReaders[static_cast<std::size_t>(OnThisProcessor(Path))].Reader; }

ConversionPath PathOf(FastReader Reader) {
    for (const PathReader& Each : kReaders) {
        if (Each.Reader == Reader) return Each.Path;
    }
    return ConversionPath::Plain;
}

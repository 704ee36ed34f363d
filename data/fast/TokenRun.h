#pragma once

// Runs of regular tokens, read in two passes: the blocks are scanned first
// and the start of every token is listed, then all the listed tokens are
// read in one loop. Neither pass takes a branch per token that depends on the
// text, which the token-by-token block loop cannot avoid.
//
// Like BlockLoop.h, which includes it, this is for each classifier's
// unit to build with its own instructions, and everything here is local to
// that unit.

#include "BlockBits.h"
#include "BlockMasks.h"
#include "SwarIntegers.h"
#include "BlockReaders.h"
#include "ScratchLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// A run's tokens, each an optional sign then digits: token I is the bytes
// from Starts[I] up to Ends[I] + EndOffset (offsets from the run's first
// byte). In a run of tokens with one separator after each, Ends are the next
// token's starts and EndOffset is -1; there two separators with at most one
// comma between them (a CR LF pair, ", ", ",\n", a blank line) count as one,
// the token after them is listed from the second, to be read as a leading
// zero, and no other of its bytes is a separator.
struct TokenRun {
    static constexpr int kBlocks = 64;  // scanned at most before the tokens are read
    // At most one entry for each byte of the blocks, and the listing writes up
    // to 16 entries past the last.
    static constexpr int kMaxStarts = kBlocks * BlockMasks::kBytes + 16;

    const char* First;
    const std::uint32_t* Starts;
    const std::uint32_t* Ends;
    std::int32_t EndOffset;
    int Count;  // tokens

    std::size_t Length(int I) const {
        return static_cast<std::size_t>(std::int64_t{Ends[I]} + EndOffset - std::int64_t{Starts[I]});
    }
};

// A block's line ends: each CR, and each LF but one after a CR (ReturnBefore:
// the block before ended on one).
inline std::uint64_t LineEndsOf(const BlockMasks& Masks, std::uint64_t ReturnBefore) {
    return Masks.Returns | (Masks.LineFeeds & ~(Masks.Returns << 1 | ReturnBefore));
}

// How many blocks a run from P scans at most: kBlocks, each with kReach
// bytes from its start before Last.
inline int RunBlocks(const char* P, const char* Last) {
    const std::ptrdiff_t Room = Last - P - BlockReaders::kReach;
    return Room < 0 ? 0 : static_cast<int>(std::min<std::ptrdiff_t>(TokenRun::kBlocks, Room / BlockMasks::kBytes + 1));
}

// Lists the offsets of Bits' set bits from Base at Out, Count of them, writing
// kAtOnce or 16 entries whether or not that many bits are set: kAtOnce where
// a block seldom has more. Classifier::LowestOfAny(Mask) is the offset of
// Mask's lowest set bit, and any offset up to 64 for 0.
// A classifier's own Classifier::ListBits(Out, Base, Bits, Count) stands in,
// where it has one, writing up to 16 entries past the last.
template <typename Classifier, int kAtOnce = 8>
inline void ListBits(std::uint32_t* Out, std::uint32_t Base, std::uint64_t Bits, int Count) {
    if constexpr (requires { Classifier::ListBits(Out, Base, Bits, Count); }) {
        Classifier::ListBits(Out, Base, Bits, Count);
    } else {
        const auto Next = [&](int I) {
            Out[I] = Base + static_cast<std::uint32_t>(Classifier::LowestOfAny(Bits));
            Bits &= Bits - 1;
        };
        for (int I = 0; I < kAtOnce; ++I) Next(I);
        if (Count > kAtOnce) {
            for (int I = kAtOnce; I < 16; ++I) Next(I);
            for (int I = 16; I < Count; ++I) Next(I);
        }
    }
}

// The line ends before offset End of a run, from those of each of its blocks.
inline int LineEndsBefore(const std::uint64_t* LineEnds, std::uint32_t End) {
    const std::uint32_t EndBlock = End / BlockMasks::kBytes;
    int Count = 0;
    for (std::uint32_t Block = 0; Block < EndBlock; ++Block) Count += BitCount(LineEnds[Block]);
    return Count + BitCount(LineEnds[EndBlock] & ((std::uint64_t{1} << (End % BlockMasks::kBytes)) - 1));
}

// A run's reader for classifiers without one of their own: each token as
// the block loop reads it, false at the first that cannot be read that way.
inline bool ReadRunByTokens(const TokenRun& Run, char* Out) {
    for (int I = 0; I < Run.Count; ++I) {
        std::int32_t Value;
        const char* Token = Run.First + Run.Starts[I];
        const bool AfterPair = TokenBytes::EndsUnquoted(*Token);
        const std::size_t Length = Run.Length(I) - AfterPair;
        if (!SwarIntegers::ReadToken(Token + AfterPair, Length, Value)) return false;
        ScratchLayout::EncodeCell(Value, Out + ScratchLayout::kCellSize * I);
    }
    return true;
}

// Reads the values of a run listed by their first bytes, each a sign or a
// digit then digits up to the first other byte, all but the last, which ends
// the run: whether that one is regular up to its end is not known.
// Parsers::ReadValues reads them all or is false; then they are read one by
// one up to the first that cannot be read that way, which ends the run
// before its token. Returns how many were read to Out.
template <typename Parsers>
int ReadListedValues(const char* P, const std::uint32_t* Starts, int Count, char* Out) {
    const int Values = Count - 1;
    if (Values < 1) return 0;
    if (Parsers::ReadValues(P, Starts, Values, Out)) return Values;
    int Read = 0;
    for (std::int32_t Value; Read < Values && SwarIntegers::ReadInteger(P + Starts[Read], Value) != nullptr; ++Read) {
        ScratchLayout::EncodeCell(Value, Out + ScratchLayout::kCellSize * Read);
    }
    return Read;
}

// The offset of the byte after the value listed from Start, a sign or a digit
// then digits.
inline std::uint32_t ValueEnd(const char* P, std::uint32_t Start) {
    std::uint32_t End = Start + 1;
    while (static_cast<unsigned char>(P[End] - '0') < 10) ++End;
    return End;
}

// Moves P and At past a run of Read tokens that ends right after a token, at
// offset End.
inline void PassRun(const char*& P, BetweenTokens& At, const std::uint64_t* LineEnds, std::uint32_t End, int Read) {
    At.Line += LineEndsBefore(LineEnds, End);
    At.Out += ScratchLayout::kCellSize * Read;
    At.AfterCR = false;
    At.AfterToken = true;
    P += End;
}

// Converts the run of regular tokens from P, which must stand at a token's
// first byte or at the second of two separators, and advances P and At past
// it; false, with nothing changed, where no token can be converted that way.
// The run ends before the first byte that breaks the pattern (a quote, an
// empty token, three separators in a row, a byte other than a digit or a
// leading sign), or after kBlocks blocks, or where fewer than kReach bytes
// would be left; it ends where a token is listed from.
// Parsers::ReadRun converts a run's tokens, or is false if it cannot convert
// them all; it may read 17 bytes from each token's start and, from the run's
// third token on, the 4 bytes that end each token.
template <typename Classifier, typename Parsers>
bool ConvertTokenRun(const char*& P, const char* Last, BetweenTokens& At) {
    std::uint32_t Starts[TokenRun::kMaxStarts];
    std::uint64_t LineEnds[TokenRun::kBlocks];
    int Count = 0;
    // The last byte of the block before: text, a separator, a comma, a sign,
    // a CR, the second of two separators. Before P stands a separator, or
    // nothing that a token continues; a comma where a token should begin.
    std::uint64_t TextBefore = 0, SeparatorBefore = 1, CommaBefore = !At.AfterToken, SignBefore = 0,
                  ReturnBefore = At.AfterCR, SecondBefore = 0;
    for (int Blocks = 0, Most = RunBlocks(P, Last); Blocks < Most; ++Blocks) {
        const BlockMasks Masks = Classifier::Of(P + BlockMasks::kBytes * Blocks);
        const std::uint64_t Text = ~Masks.Separators;
        const std::uint64_t TokenStarts = Text & ~(Text << 1 | TextBefore);
        const std::uint64_t Signs = Masks.Signs & TokenStarts;
        // The second of two separators is listed as the start of the token
        // after them, to be read as a leading zero.
        const std::uint64_t Seconds = Masks.Separators & (Masks.Separators << 1 | SeparatorBefore);
        const std::uint64_t Irregular = (Text & ~Masks.Digits & ~Signs) | (Seconds & (Seconds << 1 | SecondBefore)) |
                                        (Masks.Commas & (Masks.Commas << 1 | CommaBefore)) |
                                        ((Signs << 1 | SignBefore) & ~Masks.Digits);
        LineEnds[Blocks] = LineEndsOf(Masks, ReturnBefore);
        const std::uint64_t Listed =
            ((TokenStarts & ~(Seconds << 1 | SecondBefore)) | Seconds) & BelowLowest(Irregular);
        const int Found = BitCount(Listed);
        ListBits<Classifier>(Starts + Count, static_cast<std::uint32_t>(BlockMasks::kBytes * Blocks), Listed, Found);
        Count += Found;
        if (Irregular != 0) break;
        TextBefore = Text >> 63;
        SeparatorBefore = Masks.Separators >> 63;
        CommaBefore = Masks.Commas >> 63;
        SignBefore = Signs >> 63;
        ReturnBefore = Masks.Returns >> 63;
        SecondBefore = Seconds >> 63;
    }
    // The last start found ends the run: whether its token is regular up to
    // its separator is not known.
    if (Count < 2) return false;
    const TokenRun Run{P, Starts, Starts + 1, -1, Count - 1};
    if (!Parsers::ReadRun(Run, At.Out)) return false;

    const std::uint32_t End = Starts[Count - 1];
    At.Line += LineEndsBefore(LineEnds, End);
    At.Out += ScratchLayout::kCellSize * Run.Count;
    // The separator before the run's end; a second one there is still to read.
    At.AfterCR = P[End - 1] == '\r';
    At.AfterToken = P[End - 1] != ',';
    P += End;
    return true;
}

}  // namespace

#pragma once

// The block reader's loop, for each classifier to instantiate in its own
// translation unit, built for the instructions that the classifier needs.
// Everything here is local to the unit that includes it, so that no unit's
// build of it stands in for another's; a unit built for other instructions
// includes the headers below before it selects them.

#include "BlockBits.h"
#include "BlockMasks.h"
#include "BlockReaders.h"
#include "SwarIntegers.h"
#include "ScratchLayout.h"
#include "QuotedRun.h"
#include "SeparatedRun.h"
#include "TokenRun.h"

#include <algorithm>
#include <cstddef>

namespace {

// For classifiers without parsers of their own.
struct ScalarParsers {
    static bool ReadTwo(const char*, std::size_t, const char*, std::size_t, std::int32_t&, std::int32_t&) {
        return false;
    }
    static bool ReadRun(const TokenRun& Run, char* Out) { return ReadRunByTokens(Run, Out); }
    // None of their own: ReadListedValues reads the values one by one.
    static bool ReadValues(const char*, const std::uint32_t*, int, char*) { return false; }
};

// One block from P token by token, as far as it can go; false where the
// block reader must stop.
template <typename Classifier, typename Parsers>
bool ConvertBlock(const char*& P, BetweenTokens& At) {
    std::int64_t Line = At.Line;
    char* Out = At.Out;
    bool AfterCR = At.AfterCR;
    bool AfterToken = At.AfterToken;
    const BlockMasks Masks = Classifier::Of(P);
    const std::uint64_t Blanks = Masks.Separators & ~Masks.Commas;
    std::uint64_t Clean = BelowLowest(Masks.Quotes | EmptyTokens(Masks.Commas, Blanks, AfterToken));
    std::uint64_t Text = ~Masks.Separators & Clean;
    std::uint64_t Starts = Text & ~(Text << 1);
    // Up to the token that holds the first byte other than a digit or a leading sign.
    if (const std::uint64_t Odd = Text & ~Masks.Digits & ~(Starts & Masks.Signs); Odd != 0) {
        const std::uint64_t Holder = Starts & (Odd ^ (Odd - 1));
        const std::uint64_t Before = BelowLowest(std::uint64_t{1} << Highest(Holder));
        Clean &= Before;
        Text &= Before;
        Starts &= Before;
    }
    std::uint64_t Ends = Masks.Separators & (Text << 1);  // the byte after each token

    // Converts the tokens in order up to the first that cannot be read here.
    std::uint64_t Done = Clean;
    bool RunsOn = false;  // the last token goes on past the block
    while (Starts != 0) {
        const std::uint64_t NextStarts = Starts & (Starts - 1);
        const std::uint64_t NextEnds = Ends & (Ends - 1);
        if (NextEnds != 0) {  // two tokens, both ending in the block, read at once where they can be
            const int Start = Lowest(Starts), Next = Lowest(NextStarts);
            const std::size_t Length = std::size_t(Lowest(Ends) - Start);
            const std::size_t NextLength = std::size_t(Lowest(NextEnds) - Next);
            std::int32_t First, Second;
            const bool Read =
                Length <= 4 ? SwarIntegers::ReadTwoShortTokens(P + Start, Length, P + Next, NextLength, First, Second)
                            : Parsers::ReadTwo(P + Start, Length, P + Next, NextLength, First, Second);
            if (Read) {
                ScratchLayout::EncodeCell(First, Out);
                ScratchLayout::EncodeCell(Second, Out + ScratchLayout::kCellSize);
                Out += 2 * ScratchLayout::kCellSize;
                Starts = NextStarts & (NextStarts - 1);
                Ends = NextEnds & (NextEnds - 1);
                continue;
            }
        }
        const int Start = Lowest(Starts);
        std::int32_t Value;
        if (Ends == 0 ||
            !SwarIntegers::ReadToken(P + Start, std::size_t(Lowest(Ends) - Start), Value)) {
            RunsOn = Ends == 0 && Clean == ~std::uint64_t{0} && Start > 0;
            Done = BelowLowest(Starts);
            break;
        }
        ScratchLayout::EncodeCell(Value, Out);
        Out += ScratchLayout::kCellSize;
        Starts &= Starts - 1;
        Ends &= Ends - 1;
    }

    const std::uint64_t LineEnds =
        (Masks.Returns | (Masks.LineFeeds & ~(Masks.Returns << 1 | std::uint64_t{AfterCR}))) & Done;
    Line += BitCount(LineEnds);
    const int Stop = Done == ~std::uint64_t{0} ? BlockMasks::kBytes : Lowest(~Done);
    if (Stop > 0) AfterCR = (Masks.Returns >> (Stop - 1)) & 1;
    if (const std::uint64_t Marks = (Text | Masks.Commas) & Done; Marks != 0) {
        AfterToken = ((Masks.Commas >> Highest(Marks)) & 1) == 0;
    }
    P += Stop;
    At = BetweenTokens{Line, Out, AfterCR, AfterToken};
    return Stop == BlockMasks::kBytes || RunsOn;
}

// Where runs keep breaking off soon, as with quoted tokens or blanks around
// the commas, scanning for them costs more than it saves: after each run
// shorter than kShortRun bytes, twice as many blocks go token by token
// before the next is tried, up to kMostBlocksBetweenRuns.
constexpr std::ptrdiff_t kShortRun = 4 * BlockMasks::kBytes;
constexpr int kMostBlocksBetweenRuns = 64;

// Parsers::ReadTwo reads two tokens, each an optional sign then digits, to
// the values the byte rule gives them, needing 17 readable bytes from each,
// and is false unless it can read both; Parsers::ReadRun is as
// ConvertTokenRun describes; Parsers::ReadValues(First, Starts, Count, Out)
// reads the Count values from First + Starts[I], each a sign or a digit then
// digits up to the first other byte, needing 17 readable bytes from each, or
// is false unless it can read all (ReadListedValues then reads them one by
// one).
template <typename Classifier, typename Parsers>
const char* ReadBlocks(const char* P, const char* Last, BetweenTokens& At) {
    // The reader is entered after every token that it left to the byte rule;
    // a run is tried only once a block has gone well.
    int BlocksBetweenRuns = 1;
    int BlocksBeforeRun = 1;
    while (Last - P >= BlockReaders::kReach) {
        if (BlocksBeforeRun == 0) {
            const char* RunStart = P;
            bool Converted = ConvertTokenRun<Classifier, Parsers>(P, Last, At);
            // Where the tokens have more than one separator (", ", blank
            // lines, a comma at the line's end, blanks around values), a run
            // that takes any blanks with one comma among them goes on.
            if (P - RunStart < kShortRun) {
                Converted = ConvertSeparatedRun<Classifier, Parsers>(P, Last, At) || Converted;
            }
            if (P - RunStart >= kShortRun) {
                BlocksBetweenRuns = 1;
                continue;
            }
            BlocksBetweenRuns = std::min(2 * BlocksBetweenRuns, kMostBlocksBetweenRuns);
            BlocksBeforeRun = BlocksBetweenRuns;
            if (Converted) continue;
        }
        --BlocksBeforeRun;
        if (ConvertBlock<Classifier, Parsers>(P, At)) continue;
        // The block stopped before a token: from a quote on, a run of quoted
        // tokens is tried; the byte rule has the rest, with no scan ahead
        // for tokens that a run cannot read either.
        if (*P != '"' || !ConvertQuotedRun<Classifier, Parsers>(P, Last, At)) break;
    }
    return P;
}

}  // namespace

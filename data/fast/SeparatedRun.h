#pragma once

// Runs of bare integers where the separators are any blanks and line ends
// with at most one comma among them (", ", blank lines, a comma at the line's
// end, blanks around the values). The blocks are scanned first and the first
// byte of every token listed; then the values are read, each up to its first
// byte other than a digit.
//
// Like TokenRun.h, this is for each classifier's unit to build with its own
// instructions, and everything here is local to that unit.

#include "BlockBits.h"
#include "BlockMasks.h"
#include "BlockReaders.h"
#include "ScratchLayout.h"
#include "TokenRun.h"

#include <cstddef>
#include <cstdint>

namespace {

// Converts the run of bare integers from P, which must stand between tokens,
// and advances P and At past it; false, with nothing changed, where no token
// can be converted that way. The run ends before anything that the byte rule
// must read: an empty token, a byte other than a digit, a blank, a comma or
// a leading sign; a value that Parsers::ReadValues cannot read; or after
// TokenRun::kBlocks blocks, or where fewer than kReach bytes would be left.
// It ends right after a token.
template <typename Classifier, typename Parsers>
bool ConvertSeparatedRun(const char*& P, const char* Last, BetweenTokens& At) {
    std::uint32_t Starts[TokenRun::kMaxStarts];
    std::uint64_t LineEnds[TokenRun::kBlocks];
    int Count = 0;
    // From the block before, each its last byte: text, a sign, a CR.
    std::uint64_t TextBefore = 0, SignBefore = 0, ReturnBefore = At.AfterCR;
    std::uint64_t BeforeToken = !At.AfterToken;
    for (int Blocks = 0, Most = RunBlocks(P, Last); Blocks < Most; ++Blocks) {
        const BlockMasks Masks = Classifier::Of(P + BlockMasks::kBytes * Blocks);
        const std::uint64_t Blanks = Masks.Separators & ~Masks.Commas;
        const std::uint64_t Text = ~Masks.Separators;
        const std::uint64_t TextAfter = Text << 1 | TextBefore;
        const std::uint64_t TokenStarts = Text & ~TextAfter;
        const std::uint64_t Signs = Masks.Signs & TokenStarts;
        const std::uint64_t Irregular = (Text & ~Masks.Digits & ~Signs) |
                                        ((Signs << 1 | SignBefore) & ~Masks.Digits) |
                                        EmptyTokensOn(Masks.Commas, Blanks, BeforeToken);
        const std::uint64_t Regular = BelowLowest(Irregular);
        const std::uint64_t Listed = TokenStarts & Regular;
        const int Found = BitCount(Listed);
        ListBits<Classifier>(Starts + Count, static_cast<std::uint32_t>(BlockMasks::kBytes * Blocks), Listed, Found);
        Count += Found;
        LineEnds[Blocks] = LineEndsOf(Masks, ReturnBefore);
        if (Irregular != 0) break;
        TextBefore = Text >> 63;
        SignBefore = Signs >> 63;
        ReturnBefore = Masks.Returns >> 63;
    }
    const int Read = ReadListedValues<Parsers>(P, Starts, Count, At.Out);
    if (Read == 0) return false;
    PassRun(P, At, LineEnds, ValueEnd(P, Starts[Read - 1]), Read);
    return true;
}

}  // namespace

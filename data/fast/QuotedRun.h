#pragma once

// Runs of tokens where some or all are quoted integers ("12", " -5 ") and
// the separators are any blanks with at most one comma among them. The
// blocks are scanned first, the quoted stretches found by a prefix xor of the
// quotes carried from block to block, and the first byte of every value's
// sign and digits listed; then the values are read, each up to its first byte
// other than a digit.
//
// Like TokenRun.h, this is for each classifier's unit to build with its own
// instructions, and everything here is local to that unit.

#include "BlockBits.h"
#include "BlockMasks.h"
#include "BlockReaders.h"
#include "BytesBefore.h"
#include "ScratchLayout.h"
#include "TokenRun.h"

#include <cstddef>
#include <cstdint>

namespace {

// Converts the run of integers, bare or quoted, from P, which must stand
// between tokens outside quotes, and advances P and At past it; false, with
// nothing changed, where no token can be converted that way. The run ends
// before anything that the byte rule must read: a quote that is doubled,
// unterminated, not after a separator or followed by text; anything in quotes
// but blanks around one value; a line end in quotes; an empty token; a byte
// other than a digit or a leading sign; a value that Parsers::ReadValues
// cannot read; or after TokenRun::kBlocks blocks, or where fewer than kReach bytes
// would be left. It ends right after a token. Classifier::PrefixXor gives
// each bit the exclusive or of the bits up to it.
template <typename Classifier, typename Parsers>
bool ConvertQuotedRun(const char*& P, const char* Last, BetweenTokens& At) {
    std::uint32_t Starts[TokenRun::kMaxStarts];
    std::uint64_t LineEnds[TokenRun::kBlocks];
    std::uint64_t Quoted[TokenRun::kBlocks];  // in quotes, opening quote included
    int Count = 0;
    // From the block before, each its last byte: in quotes (all ones or
    // none); a comma or an opening quote, or a blank that follows one through
    // blanks (at first: the run starts where a token should, as for
    // EmptyTokensOn).
    std::uint64_t InQuotes = 0, BeforeToken = !At.AfterToken;
    BytesBefore<Classifier> Before(At.AfterCR);
    const int Most = RunBlocks(P, Last);
    int Blocks = 0;
    // Blocks where quotes hold only blanks other than line ends around one
    // value, and values and separators stand between them: there the first
    // byte other than a blank after each opening quote is the first of a
    // value, and every quoted value's first byte is one of those. The first
    // block that is not so goes by the rule below, from the same state.
    for (; Blocks < Most; ++Blocks) {
        // Each mask is used up as soon as it can be, so that fewer values are
        // held on the stack: the irregular bytes are gathered in this order, and
        // the block's line ends and quoted bytes stored before it is known
        // whether it is taken (the rule below stores them again where not).
        const BlockMasks Masks = Classifier::Of(P + BlockMasks::kBytes * Blocks);
        const AfterMasks After = Before.Of(P + BlockMasks::kBytes * Blocks, Masks, Blocks == 0);
        const std::uint64_t Inside = Classifier::PrefixXor(Masks.Quotes) ^ InQuotes;
        LineEnds[Blocks] = Masks.Returns | (Masks.LineFeeds & ~After.Returns);  // as LineEndsOf
        Quoted[Blocks] = Inside;
        // In quotes a comma or a line end; bytes of no token or separator.
        std::uint64_t Irregular = Inside & (Masks.Commas | Masks.LineFeeds | Masks.Returns);
        const std::uint64_t Values = Masks.Digits | Masks.Signs;
        Irregular |= ~(Values | Masks.Quotes | Masks.Separators);
        const std::uint64_t Blanks = Masks.Separators & ~Masks.Commas;
        // A sign before a byte other than a digit; an opening quote or a sign
        // right after a value byte.
        Irregular |= After.Signs & ~Masks.Digits;
        const std::uint64_t Opening = Masks.Quotes & Inside;
        Irregular |= (Opening | Masks.Signs) & After.Values;
        // A quote after a quote, a value right after a closing quote.
        Irregular |= After.Quotes & (Masks.Quotes | (Values & ~Inside));
        // The first byte other than a blank after each comma and each opening
        // quote, in one addition. After a comma it must be neither a comma
        // (an empty token) nor a closing quote (a comma in quotes); after an
        // opening quote it must be the first of a value, and every quoted
        // value's first byte must be one of those. A quoted value's first
        // byte follows a comma that way only where the comma is in quotes,
        // which is irregular already.
        const std::uint64_t Seeds = Masks.Commas | Opening;
        const std::uint64_t ValueStarts = Values & ~After.Values;
        std::uint64_t Ahead = BeforeToken;
        const std::uint64_t Past = PastBlanks(Seeds << 1, Blanks, Ahead);
        Irregular |= (Past & (Masks.Commas | (Masks.Quotes & ~Inside))) | (ValueStarts & Inside & ~Past);
        if (Irregular != 0) break;
        const int Found = BitCount(ValueStarts);
        // Quoted values with blanks around them seldom come more than five to a block.
        ListBits<Classifier, 5>(Starts + Count, static_cast<std::uint32_t>(BlockMasks::kBytes * Blocks), ValueStarts,
                                Found);
        Count += Found;
        InQuotes = 0 - (Inside >> 63);
        BeforeToken = Ahead | Seeds >> 63;
        Before.Pass(Masks);
    }
    // The state below from that above: a block taken above ends on a value
    // byte, a quote or a separator, and blanks that go on past it follow an
    // opening quote where it ends in quotes, else a comma.
    const AfterMasks LastByte = Before.Last(P + BlockMasks::kBytes * Blocks, Blocks == 0);
    std::uint64_t ValueBefore = LastByte.Values, SignBefore = LastByte.Signs, ReturnBefore = LastByte.Returns;
    std::uint64_t SeparatorBefore = (ValueBefore | LastByte.Quotes) ^ 1, ClosingBefore = LastByte.Quotes & ~InQuotes;
    std::uint64_t AwaitingBefore = 0 - (BeforeToken & InQuotes);
    BeforeToken &= ~InQuotes;
    for (; Blocks < Most; ++Blocks) {
        const BlockMasks Masks = Classifier::Of(P + BlockMasks::kBytes * Blocks);
        const std::uint64_t Blanks = Masks.Separators & ~Masks.Commas;
        const std::uint64_t Values = Masks.Digits | Masks.Signs;
        const std::uint64_t Inside = Classifier::PrefixXor(Masks.Quotes) ^ InQuotes;
        const std::uint64_t Opening = Masks.Quotes & Inside;
        const std::uint64_t Closing = Masks.Quotes & ~Inside;
        const std::uint64_t ValueAfter = Values << 1 | ValueBefore;
        // Where each quoted token holds one value, opening quotes and the
        // first bytes of values in quotes take turns: Awaiting holds the
        // bytes from each opening quote up to its value.
        const std::uint64_t QuotedStarts = Inside & Values & ~ValueAfter;
        const std::uint64_t Awaiting = Classifier::PrefixXor(Opening | QuotedStarts) ^ AwaitingBefore;
        const std::uint64_t Irregular =
            ~(Values | Masks.Separators | Masks.Quotes) |
            (Inside & (Masks.Commas | Masks.LineFeeds | Masks.Returns)) |
            ((Closing << 1 | ClosingBefore) & ~Masks.Separators) |
            (Opening & ~(Masks.Separators << 1 | SeparatorBefore)) | (Masks.Signs & ValueAfter) |
            ((Masks.Signs << 1 | SignBefore) & ~Masks.Digits) | ((Opening | QuotedStarts) & (Awaiting ^ Opening)) |
            (Closing & Awaiting) |
            EmptyTokensOn(Masks.Commas, Blanks, BeforeToken);
        const std::uint64_t Regular = BelowLowest(Irregular);
        const std::uint64_t Listed = Values & ~ValueAfter & Regular;
        const int Found = BitCount(Listed);
        ListBits<Classifier>(Starts + Count, static_cast<std::uint32_t>(BlockMasks::kBytes * Blocks), Listed, Found);
        Count += Found;
        LineEnds[Blocks] = LineEndsOf(Masks, ReturnBefore);
        Quoted[Blocks] = Inside;
        if (Irregular != 0) break;
        InQuotes = 0 - (Inside >> 63);
        ValueBefore = Values >> 63;
        SignBefore = Masks.Signs >> 63;
        SeparatorBefore = Masks.Separators >> 63;
        ClosingBefore = Closing >> 63;
        ReturnBefore = Masks.Returns >> 63;
        AwaitingBefore = 0 - (Awaiting >> 63);
    }
    const int Read = ReadListedValues<Parsers>(P, Starts, Count, At.Out);
    if (Read == 0) return false;

    // Right after the last token read: past its closing quote where it is quoted.
    std::uint32_t End = ValueEnd(P, Starts[Read - 1]);
    const std::uint32_t LastDigit = End - 1;
    if ((Quoted[LastDigit / BlockMasks::kBytes] >> (LastDigit % BlockMasks::kBytes)) & 1) {
        while (P[End] != '"') ++End;
        ++End;
    }
    PassRun(P, At, LineEnds, End, Read);
    return true;
}

}  // namespace

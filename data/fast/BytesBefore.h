#pragma once

// What the byte before each byte of a run's blocks is, for the checks of
// pairs of bytes. A classifier that can classify a block read from one byte
// earlier gives it at once (Classifier::AfterOf), and nothing is carried
// from block to block; for the others each block's own masks are shifted by
// one, with the last byte of the block before carried in.
//
// Like TokenRun.h, this is for each classifier's unit to build with its own
// instructions, and everything here is local to that unit.

#include "BlockMasks.h"

#include <cstdint>

namespace {

// Of a block, one bit per byte: the bytes that come right after a value byte
// (a digit or a sign), a sign, a quote, a CR.
struct AfterMasks {
    std::uint64_t Values;
    std::uint64_t Signs;
    std::uint64_t Quotes;
    std::uint64_t Returns;
};

// Gives each block's AfterMasks. Classifier::AfterOf(Block, Readable)
// classifies the 64 bytes from Block - 1, reading only those whose bit is set
// in Readable; the others count as no class.
template <typename Classifier>
class BytesBefore {
public:
    // Before the run's first byte stands nothing of a token: a separator, or
    // a CR where AfterCR; the byte before the run is never read.
    explicit BytesBefore(bool AfterCR) : FFirst{0, 0, 0, AfterCR} {}

    // For the block at Block, whose masks are Masks, once the blocks before it
    // have been passed; First for the run's first block.
    AfterMasks Of(const char* Block, const BlockMasks& Masks, bool First) const {
        if constexpr (kReadsBack) {
            AfterMasks After = Classifier::AfterOf(Block, First ? ~std::uint64_t{1} : ~std::uint64_t{0});
            After.Returns |= First ? FFirst.Returns : 0;
            return After;
        } else {
            return AfterMasks{(Masks.Digits | Masks.Signs) << 1 | FFirst.Values, Masks.Signs << 1 | FFirst.Signs,
                              Masks.Quotes << 1 | FFirst.Quotes, Masks.Returns << 1 | FFirst.Returns};
        }
    }

    // Passes the block whose masks are Masks.
    void Pass(const BlockMasks& Masks) {
        if constexpr (!kReadsBack) {
            FFirst = AfterMasks{(Masks.Digits | Masks.Signs) >> 63, Masks.Signs >> 63, Masks.Quotes >> 63,
                                Masks.Returns >> 63};
        }
    }

    // For the byte before Next, the block after those passed, each 0 or 1;
    // First where none was.
    AfterMasks Last(const char* Next, bool First) const {
        if constexpr (kReadsBack) {
            if (!First) return Classifier::AfterOf(Next, 1);
        }
        return FFirst;
    }

private:
    static constexpr bool kReadsBack = requires(const char* Block) {
        Classifier::AfterOf(Block, std::uint64_t{0});
    };

    // What the next block's first byte has before it; where read back, only
    // for the run's first block.
    AfterMasks FFirst;
};

}  // namespace

#pragma once

#include "CellBuffer.h"
#include "ConversionPaths.h"
#include "Exceptions.h"
#include "ScratchLayout.h"
#include "TableLines.h"
#include "ValueTokenizer.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the tokenizer makes of a body: its cells, and its error or the line
// count it ends on.
struct TokenizedBody {
    std::string Cells;
    std::string Error;
    std::int64_t Line = 0;
    bool operator==(const TokenizedBody&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TokenizedBody& R) {
    return Out << "cells " << R.Cells.size() / 4 << ", error '" << R.Error << "', line " << R.Line;
}

// Feeds Body cut at the given points, which must be ascending.
inline TokenizedBody TokenizeBody(std::string_view Body, const std::vector<std::size_t>& Cuts,
                                  ConversionPath Path = FastestPath()) {
    CellBuffer Cells(ScratchLayout::kCellSize * (Body.size() + 1));
    ValueTokenizer Tokenizer(Cells, "TEST.TXT", TableLines::kBodyLine, false, ReaderFor(Path));
    TokenizedBody Out;
    try {
        std::size_t From = 0;
        for (std::size_t Cut : Cuts) {
            Tokenizer.Feed(Body.data() + From, Body.data() + Cut);
            From = Cut;
        }
        Tokenizer.Feed(Body.data() + From, Body.data() + Body.size());
        Tokenizer.Finish();
        Out.Line = Tokenizer.Line();
    } catch (const EConvertError& Error) {
        Out.Error = Error.Message();
    }
    Out.Cells.assign(Cells.Data(), Cells.Size());
    return Out;
}

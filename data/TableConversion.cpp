/*
 * Streams a text table into binary cells, 512 KiB at a time. Bytes up to the first line end go to
 * the field counter, later ones to a tokenizer that appends values to a buffer, flushed to the
 * scratch file between pieces. The table's shape is worked out last, from the tokenizer's line
 * number and the header's count.
 */
#include "TableConversion.h"

#include "CellBuffer.h"
#include "ConversionErrors.h"
#include "Exceptions.h"
#include "FieldCounter.h"
#include "FileStream.h"
#include "ValueTokenizer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr std::int64_t kPieceSize = 512 * 1024;
// A piece of N bytes yields at most N values, 4 bytes each.
constexpr std::size_t kCellBufferSize = 2 * 1024 * 1024 + ScratchLayout::kCellSize * kPieceSize;

bool IsLineEnd(char Ch) { return Ch == '\r' || Ch == '\n'; }

std::int32_t CheckedCount(std::int64_t Count, AnsiString (*Error)(std::string_view),
                          const AnsiString& InputName) {
    if (Count > std::numeric_limits<std::int32_t>::max()) throw EConvertError(Error(InputName));
    return static_cast<std::int32_t>(Count);
}

}  // namespace

TableShape ConvertTable(TFileStream& Input, TFileStream& Scratch, const AnsiString& InputName) {
    const auto Piece = std::make_unique<char[]>(kPieceSize);
    CellBuffer Cells(kCellBufferSize);
    FieldCounter Header;
    std::optional<ValueTokenizer> Body;  // set once the header's line end is read
    bool Empty = true;
    char LastByte = 0;

    try {
        for (;;) {
            const std::int64_t Got = Input.Read(Piece.get(), kPieceSize);
            if (Got == 0) break;
            const char* First = Piece.get();
            const char* Last = First + Got;
            Empty = false;
            LastByte = Last[-1];
            if (!Body) {
                const char* End = std::find_if(First, Last, IsLineEnd);
                Header.Feed(First, End);
                if (End == Last) continue;
                Body.emplace(Cells, InputName, 2, *End == '\r');
                First = End + 1;
            }
            // Checked for the worst case before feeding: a full piece may need 4 x 512 KiB = 2 MiB
            // of the 4 MiB buffer.
            if (Cells.Room() < static_cast<std::size_t>(ScratchLayout::kCellSize * (Last - First))) {
                Cells.FlushTo(Scratch);
            }
            Body->Feed(First, Last);
        }
        if (Body) Body->Finish();
    } catch (...) {  // keep every value read before the error
        Cells.FlushTo(Scratch);
        throw;
    }
    Cells.FlushTo(Scratch);

    std::int64_t Lines = 0;
    if (!Empty) Lines = Body ? Body->Line() - (IsLineEnd(LastByte) ? 1 : 0) : 1;
    TableShape Shape;
    Shape.DataCount = CheckedCount(Lines > 0 ? Lines - 1 : 0, ConversionErrors::TooManyRows, InputName);
    Shape.FieldCount = CheckedCount(Header.Count(), ConversionErrors::TooManyFields, InputName);
    return Shape;
}

#include "SequentialTable.h"

#include "ConversionErrors.h"
#include "Exceptions.h"
#include "TableLines.h"

#include <limits>
#include <string_view>

namespace {

std::int32_t CheckedCount(std::int64_t Count, AnsiString (*Error)(std::string_view), const AnsiString& FileName) {
    if (Count > std::numeric_limits<std::int32_t>::max()) throw EConvertError(Error(FileName));
    return static_cast<std::int32_t>(Count);
}

}  // namespace

SequentialTable::SequentialTable(CellBuffer& Cells, AnsiString FileName, FastReader Reader)
    : FCells(Cells), FFileName(std::move(FileName)), FReader(Reader) {}

void SequentialTable::Feed(const char* First, const char* Last) {
    if (First == Last) return;
    FLastByte = Last[-1];
    if (!FBody) {
        const char* End = TableLines::HeaderEnd(First, Last);
        FHeader.Feed(First, End);
        if (End == Last) return;
        FBody.emplace(FCells, FFileName, TableLines::kBodyLine, *End == '\r', FReader);
        First = End + 1;
    }
    FBody->Feed(First, Last);
}

void SequentialTable::ContinueAfter(const ValueTokenizer::Continuation& Piece, char LastByte) {
    FBody->ContinueAfter(Piece);
    FLastByte = LastByte;
}

void SequentialTable::Finish() {
    if (FBody) FBody->Finish();
}

void SequentialTable::CheckCounts() const {
    if (FBody) CheckedCount(TableLines::RowsBegun(FBody->Line()), ConversionErrors::TooManyRows, FFileName);
    FieldCount();  // raises past its limit, as the row count above
}

// Without a line end after the header there is no body, and no row.
std::int32_t SequentialTable::DataCount() const {
    const std::int64_t Rows = FBody ? TableLines::Rows(FBody->Line(), FLastByte) : 0;
    return CheckedCount(Rows, ConversionErrors::TooManyRows, FFileName);
}

std::int32_t SequentialTable::FieldCount() const {
    return CheckedCount(FHeader.Count(), ConversionErrors::TooManyFields, FFileName);
}

#include "RawDataFile.h"

#include "Exceptions.h"
#include "FieldCounter.h"
#include "SysUtils.h"
#include "TableConversion.h"

#include <limits>

TRawDataFile::TRawDataFile(const AnsiString& FileName) {
    Reset();
    try {
        LoadTextFile(FileName);
    } catch (...) {
        try {
            CutScratchFile();
        } catch (const Exception&) {
            // The first error is the one to report.
        }
        throw;
    }
    CutScratchFile();
}

TRawDataFile::~TRawDataFile() = default;

void TRawDataFile::Reset() {
    FStream.reset();  // closes, and unlocks, the previous scratch file first
    FStream = std::make_unique<TFileStream>(kScratchFileName, fmRewrite);
    FDataCount = 0;
    FFieldCount = 0;
}

void TRawDataFile::LoadTextFile(const AnsiString& FileName) {
    if (!FileExists(FileName)) return;
    Reset();
    TFileStream Input(FileName, fmOpenRead);
    const TableShape Shape = ConvertTable(Input, *FStream, FileName);
    FDataCount = Shape.DataCount;
    FFieldCount = Shape.FieldCount;
}

void TRawDataFile::CutScratchFile() {
    if (FStream) FStream->Size(FStream->Position());
}

std::int32_t TRawDataFile::CountFields(const AnsiString& Header) {
    FieldCounter Counter;
    Counter.Feed(Header.data(), Header.data() + Header.size());
    const std::int64_t Count = Counter.Count();
    return Count > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                             : static_cast<std::int32_t>(Count);
}

std::int32_t TRawDataFile::GetData(std::int32_t Row, std::int32_t Col) {
    if (Row < 0 || Row >= FDataCount || Col < 0 || Col >= FFieldCount) return kMissingCell;
    char Bytes[ScratchLayout::kCellSize];
    ScratchLayout::EncodeCell(kMissingCell, Bytes);
    FStream->Position(ScratchLayout::CellOffset(FFieldCount, Row, Col));
    // Bytes past the end of the file keep the missing cell's bytes.
    FStream->Read(Bytes, sizeof Bytes);
    return ScratchLayout::DecodeCell(Bytes);
}

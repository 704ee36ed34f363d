#include "RawDataFile.h"

#include "Exceptions.h"
#include "FieldCounter.h"
#include "FileIdentity.h"
#include "FileStream.h"
#include "LongWork.h"
#include "Messages.h"
#include "OutOfMemory.h"
#include "SysUtils.h"
#include "TableConversion.h"

#include <algorithm>
#include <limits>

TRawDataFile::TRawDataFile(const AnsiString& FileName)
    : TRawDataFile(FileName, ConversionSettings::Default()) {}

TRawDataFile::TRawDataFile(const AnsiString& FileName, const ConversionSettings& Settings,
                           ReleaseBy EarlierRelease)
    : FEarlierRelease(EarlierRelease) {
    // It may take long, or wait for a named pipe's writer: a window runs it aside.
    RunLongWork([&] {
        NamingOutOfMemory("converting " + FileName, [&] {
            Reset(FileName);
            LoadTextFile(FileName, Settings);
        });
    });
}

TRawDataFile::~TRawDataFile() = default;

void TRawDataFile::Reset(const AnsiString& FileName) {
    if (SameFile(kScratchFileName, FileName.c_str())) {
        throw EFCreateError(Messages::CannotCreateFile(kScratchFileName, Messages::SameFileAs(FileName)));
    }
    // The scratch file's owner closes, and unlocks, the previous file first.
    if (FStream) {
        FStream->Renew();
    } else {
        FStream = std::make_unique<ScratchFile>(kScratchFileName, FEarlierRelease);
    }
    FDataCount = 0;
    FFieldCount = 0;
}

void TRawDataFile::LoadTextFile(const AnsiString& FileName, const ConversionSettings& Settings) {
    if (!FileExists(FileName)) return;
    Reset(FileName);
    TFileStream Input(FileName, fmOpenRead);
    const TableShape Shape = ConvertTable(Input, *FStream, FileName, Settings);
    FDataCount = Shape.DataCount;
    FFieldCount = Shape.FieldCount;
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
    FStream->Position(ScratchLayout::CellOffset(FFieldCount, Row, Col));
    return ScratchLayout::DecodeAvailable(Bytes, FStream->Read(Bytes, sizeof Bytes));
}

void TRawDataFile::ReadColumn(std::int32_t Col, std::int32_t FirstRow, std::int32_t Rows,
                              std::int32_t* Cells) const {
    if (Col < 0 || Col >= FFieldCount) {
        std::fill_n(Cells, Rows, kMissingCell);
        return;
    }
    constexpr std::int64_t kWindowBytes = 64 * 1024;
    // On the heap: a thread's stack may be small.
    const auto WindowBuffer = std::make_unique_for_overwrite<char[]>(kWindowBytes);
    char* const Window = WindowBuffer.get();
    std::int64_t WindowStart = 0;
    std::int64_t WindowLength = 0;
    std::int64_t FileEnd = ScratchLayout::kBeyondAnyFile;  // known once a read comes back short
    const std::int64_t LastRow = std::min<std::int64_t>(std::int64_t{FirstRow} + Rows, FDataCount) - 1;
    // The end of the last cell wanted, where no read need go past.
    const std::int64_t Through =
        ScratchLayout::CellOffset(FFieldCount, static_cast<std::int32_t>(std::max<std::int64_t>(LastRow, 0)), Col) +
        ScratchLayout::kCellSize;
    // Rows before the table and past it have no cells; those between do.
    std::int32_t I = 0;
    for (; I < Rows && std::int64_t{FirstRow} + I < 0; ++I) Cells[I] = kMissingCell;
    const std::int32_t InTable = static_cast<std::int32_t>(std::max<std::int64_t>(LastRow - FirstRow + 1, 0));
    const std::int64_t Stride = ScratchLayout::kCellSize * std::int64_t{FFieldCount};
    while (I < InTable) {
        const std::int64_t Offset =
            ScratchLayout::CellOffset(FFieldCount, static_cast<std::int32_t>(std::int64_t{FirstRow} + I), Col);
        const bool Held = Offset >= WindowStart && Offset + ScratchLayout::kCellSize <= WindowStart + WindowLength;
        if (!Held && Offset < FileEnd) {
            // From this cell up to the last one wanted, as far as the window goes.
            const std::int64_t Wanted = std::min(kWindowBytes, Through - Offset);
            WindowStart = Offset;
            WindowLength = FStream->ReadAt(Offset, Window, Wanted);
            if (WindowLength < Wanted) FileEnd = Offset + WindowLength;
        }
        // Offsets only grow, so the window never starts past this cell.
        const std::int64_t Inside = WindowStart + WindowLength - Offset;
        const char* Cell = Window + (Inside > 0 ? Offset - WindowStart : 0);
        if (Inside < ScratchLayout::kCellSize) {
            Cells[I++] = ScratchLayout::DecodeAvailable(Cell, Inside);
            continue;
        }
        // This cell and those of the next rows that the window holds whole.
        const std::int64_t Whole = std::min<std::int64_t>(InTable - I, (Inside - ScratchLayout::kCellSize) / Stride + 1);
        for (std::int64_t K = 0; K < Whole; ++K, Cell += Stride) Cells[I++] = ScratchLayout::DecodeCell(Cell);
    }
    std::fill(Cells + I, Cells + Rows, kMissingCell);
}

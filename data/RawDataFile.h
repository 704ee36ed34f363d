#pragma once

#include "AnsiString.h"
#include "ConversionSettings.h"
#include "FileRelease.h"
#include "Persistent.h"
#include "ScratchFile.h"
#include "ScratchLayout.h"

#include <cstdint>
#include <memory>

// A comma-separated table converted, while the instance is constructed, into
// the scratch file "TEMP.DAT" in the current directory: one little-endian
// 32-bit cell per value of the body. Cells are then read back by row and
// column. The scratch file stays open, and locked, for the instance's life
// and is left on disk when the instance is destroyed. The file that had the
// name before is released once the instance is destroyed, off the caller's
// path, or as soon as the cells run short of room on the device.
class TRawDataFile : public TPersistent {
public:
    static constexpr const char* kScratchFileName = "TEMP.DAT";
    // The table the programs convert, in the folder they work in.
    static constexpr const char* kTableFileName = "TEST.TXT";
    static constexpr std::int32_t kMissingCell = ScratchLayout::kMissingCell;

    // Makes "TEMP.DAT" anew (ScratchFile.h) and converts the table
    // FileName into it. A missing table gives an empty scratch file and both
    // counts 0. Raises EConvertError for a value that is not an integer or a
    // setting that is not valid (before "TEMP.DAT" is touched), EFCreateError
    // when "TEMP.DAT" cannot be created, is in use by another instance, is a
    // symbolic link or is the table itself, EFOpenError or EReadError when the
    // table cannot be read, EWriteError when the scratch file cannot take all
    // the values, EOutOfMemory when memory runs out.
    explicit TRawDataFile(const AnsiString& FileName);
    // The same with the given settings in place of ConversionSettings::Default(),
    // and the file that had the scratch file's name before released by
    // EarlierRelease: a program that ends right after its report asks for a
    // process of its own, so that its end does not wait for the release.
    TRawDataFile(const AnsiString& FileName, const ConversionSettings& Settings,
                 ReleaseBy EarlierRelease = ReleaseBy::Thread);
    ~TRawDataFile() override;

    // The cell at Row, Col; kMissingCell outside 0 <= Row < DataCount and
    // 0 <= Col < FieldCount, and for a cell beyond the stored values.
    std::int32_t GetData(std::int32_t Row, std::int32_t Col);

    // The cells that GetData answers for Col of Rows rows from FirstRow on,
    // into Cells, read from the scratch file in reads of up to 64 KiB. Safe to call
    // from several threads at once. Raises EReadError.
    void ReadColumn(std::int32_t Col, std::int32_t FirstRow, std::int32_t Rows, std::int32_t* Cells) const;

    std::int32_t DataCount() const { return FDataCount; }
    std::int32_t FieldCount() const { return FFieldCount; }

    // The field count of one header line.
    static std::int32_t CountFields(const AnsiString& Header);

private:
    // Makes "TEMP.DAT" anew and empty, and zeroes both counts; raises
    // EFCreateError where "TEMP.DAT" is the table FileName itself, which is
    // left untouched.
    void Reset(const AnsiString& FileName);
    void LoadTextFile(const AnsiString& FileName, const ConversionSettings& Settings);

    const ReleaseBy FEarlierRelease;
    std::unique_ptr<ScratchFile> FStream;
    std::int32_t FDataCount = 0;
    std::int32_t FFieldCount = 0;
};

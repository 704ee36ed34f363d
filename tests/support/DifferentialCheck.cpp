/*
 * Converts a table both with TRawDataFile and with the oracle, and describes the first
 * disagreement as text, where an empty string means they agree. One check writes the table to
 * disk, constructs the instance, and compares the outcome, the scratch bytes, the counts, a sample
 * of cells and the report, stopping at the first mismatch. A second entry point repeats this under
 * several thread, chunk and path settings. Every check uses the same two file names in the working
 * directory, so checks sharing a directory must not overlap.
 */
#include "DifferentialCheck.h"

#include "CellBytes.h"

#include "Exceptions.h"
#include "ListBasedOracle.h"
#include "MandatoryLock.h"
#include "RawDataFile.h"
#include "Report.h"
#include "WorkingDirectory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace differential {

namespace {

constexpr const char* kTableName = "TEST.TXT";
constexpr const char* kScratchName = "TEMP.DAT";
// Counted in bytes, not characters, which is why ShownToken has to look for a split UTF-8
// character.
constexpr std::size_t kShownTokenLimit = 40;
// As a signed value this is -2147483647, one above the smallest 32-bit integer.
constexpr std::int32_t kMissingCell = static_cast<std::int32_t>(0x80000001u);
// Both limits are held in 64 bits so that candidates such as Count + 1 can be compared with them
// before narrowing.
constexpr std::int64_t kIndexMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIndexMax = std::numeric_limits<std::int32_t>::max();

// Text with every byte outside printable ASCII written as an escape.
std::string Printable(std::string_view Text) {
    std::string Out;
    for (const char Ch : Text) {
        const auto Code = static_cast<unsigned char>(Ch);
        // The backslash is escaped too, as \x5c, so that a literal backslash in the text cannot be
        // mistaken for the start of an escape.
        if (Code >= 32 && Code < 127 && Ch != '\\') {
            Out += Ch;
        } else {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\x%02x", Code);
            Out += Escape;
        }
    }
    return Out;
}

// A token as error messages hold it: when longer than the limit, its first
// bytes as they stand, less the start of a UTF-8 character whose bytes go on
// past the limit, then "...".
std::string ShownToken(const std::string& Token) {
    if (Token.size() <= kShownTokenLimit) return Token;
    std::size_t Cut = kShownTokenLimit;
    // Visits bytes 39, 38 and 37 only. A character of at most four bytes that starts at 36 or
    // earlier ends within the limit of 40.
    for (std::size_t Lead = Cut; Lead-- > Cut - 3;) {
        const auto Byte = static_cast<unsigned char>(Token[Lead]);
        if ((Byte & 0xC0) == 0x80) continue;
        // The lead byte gives the character's length. A three-byte character starting at 39 would
        // end at 42, so the cut moves back to 39; a two-byte one starting at 38 ends at 40 and
        // stays whole.
        const std::size_t Ends = Lead + (Byte >= 0xF0 ? 4 : Byte >= 0xE0 ? 3 : Byte >= 0xC0 ? 2 : 1);
        if (Ends > kShownTokenLimit) Cut = Lead;
        break;
    }
    return Token.substr(0, Cut) + "...";
}

// "" for success, otherwise the exception class and message the library must raise.
std::string ExpectedFailure(const oracle::Outcome& Expected) {
    const std::string Where = " (TEST.TXT, line " + std::to_string(Expected.Line) + ")";
    switch (Expected.Error) {
    case oracle::Failure::None:
        return "";
    case oracle::Failure::UnterminatedQuote:
        return "EConvertError: Quoted value has no closing quote" + Where;
    case oracle::Failure::InvalidValue:
        break;
    }
    // Only an invalid value gets here, since the other outcomes have returned inside the switch.
    return "EConvertError: '" + ShownToken(Expected.Token) + "' is not a valid integer value" + Where;
}

std::string Outcome(const std::string& Failure) { return Failure.empty() ? "success" : Printable(Failure); }

std::int32_t ExpectedCell(const oracle::Outcome& Expected, std::int32_t Row, std::int32_t Col) {
    if (Row < 0 || Row >= Expected.DataCount || Col < 0 || Col >= Expected.FieldCount) return kMissingCell;
    // Widened before multiplying, because a row times the field count can exceed 32 bits.
    const std::int64_t Index = std::int64_t{Row} * Expected.FieldCount + Col;
    // The counts can span more cells than there are values. With 2 rows, 2 fields and 3 values,
    // cell (1, 1) has index 3 and is expected to be missing.
    return Index < std::ssize(Expected.Values) ? Expected.Values[static_cast<std::size_t>(Index)]
                                               : kMissingCell;
}

// Indices at and around both edges of 0..Count-1, its middle and the ends of
// the index type.
std::vector<std::int32_t> SampleIndices(std::int64_t Count) {
    const std::int64_t Candidates[] = {kIndexMin, -1,        0,         1,     2,         Count / 2,
                                       Count - 2, Count - 1, Count,     Count + 1, kIndexMax};
    std::vector<std::int32_t> Indices;
    for (const std::int64_t Index : Candidates) {
        // Drops candidates that the index type cannot hold, such as Count + 1 when Count is
        // already the largest index.
        if (Index >= kIndexMin && Index <= kIndexMax) Indices.push_back(static_cast<std::int32_t>(Index));
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first. A Count of 1
    // leaves the two limits and -1, 0, 1 and 2.
    std::sort(Indices.begin(), Indices.end());
    Indices.erase(std::unique(Indices.begin(), Indices.end()), Indices.end());
    return Indices;
}

std::string ScratchDifference(const std::string& Actual, const std::string& Expected) {
    // With both ends given, the search stops at the shorter string. If one is a prefix of the
    // other, the reported byte is the shorter length.
    const auto Mismatch = std::mismatch(Actual.begin(), Actual.end(), Expected.begin(), Expected.end());
    return "TEMP.DAT: library " + std::to_string(Actual.size()) + " bytes, oracle " +
           std::to_string(Expected.size()) + " bytes, first difference at byte " +
           std::to_string(Mismatch.first - Actual.begin());
}

std::string CountDifference(const char* Name, std::int64_t Actual, std::int64_t Expected) {
    if (Actual == Expected) return "";
    return std::string(Name) + ": library " + std::to_string(Actual) + ", oracle " + std::to_string(Expected);
}

std::string CellDifference(TRawDataFile& Data, const oracle::Outcome& Expected, std::int32_t Row,
                           std::int32_t Col) {
    const std::int32_t Actual = Data.GetData(Row, Col);
    const std::int32_t Wanted = ExpectedCell(Expected, Row, Col);
    if (Actual == Wanted) return "";
    return "GetData(" + std::to_string(Row) + ", " + std::to_string(Col) + "): library " +
           std::to_string(Actual) + ", oracle " + std::to_string(Wanted);
}

// Each axis gives at most 11 indices, so at most 123 cells are asked for however large the table
// is. Many lie outside it on purpose, to check the answer for missing cells.
std::string SampledCellDifference(TRawDataFile& Data, const oracle::Outcome& Expected) {
    std::vector<std::pair<std::int32_t, std::int32_t>> Cells;
    for (const std::int32_t Row : SampleIndices(Expected.DataCount)) {
        for (const std::int32_t Col : SampleIndices(Expected.FieldCount)) Cells.emplace_back(Row, Col);
    }
    // The last stored value and the cell after it.
    const auto Stored = std::ssize(Expected.Values);
    for (const std::int64_t Index : {Stored - 1, Stored}) {
        // Skips what has no cell to ask for: no fields to divide by, no last value in an empty
        // table, or a row past the index type.
        if (Expected.FieldCount == 0 || Index < 0 || Index / Expected.FieldCount > kIndexMax) continue;
        // With 5 values and 3 fields, the last value is at (1, 1) and the cell after it at (1, 2).
        Cells.emplace_back(static_cast<std::int32_t>(Index / Expected.FieldCount),
                           static_cast<std::int32_t>(Index % Expected.FieldCount));
    }
    for (const auto& [Row, Col] : Cells) {
        std::string Difference = CellDifference(Data, Expected, Row, Col);
        if (!Difference.empty()) return Difference;
    }
    return "";
}

// The report, against its lines built the plain way from the oracle's cells.
std::string ReportDifference(const TRawDataFile& Data, unsigned Threads, const oracle::Outcome& Expected) {
    std::string Actual;
    // Pieces are joined in the order they arrive, so text delivered out of order shows up as a
    // difference.
    WriteReport(Data, Threads, [&](std::string_view Text) { Actual += Text; });
    std::string Wanted = "DataCount=" + std::to_string(Expected.DataCount) +
                         "\nFieldCount=" + std::to_string(Expected.FieldCount) + "\n\n";
    for (std::int32_t Row = 0; Row < Expected.DataCount; ++Row) {
        Wanted += "Data[" + std::to_string(Row) + "][0]=" + std::to_string(ExpectedCell(Expected, Row, 0)) + "\n";
    }
    if (Actual == Wanted) return "";
    const auto Mismatch = std::mismatch(Actual.begin(), Actual.end(), Wanted.begin(), Wanted.end());
    return "report: first difference at byte " + std::to_string(Mismatch.first - Actual.begin()) + " of " +
           std::to_string(Wanted.size());
}

// What the instance answers against the oracle: counts, a sample of cells, the report.
std::string AnswerDifference(TRawDataFile& Data, unsigned Threads, const oracle::Outcome& Expected) {
    // Counts are compared before cells, since a wrong count would otherwise surface as a less
    // telling cell mismatch.
    for (const std::string& Difference :
         {CountDifference("DataCount", Data.DataCount(), Expected.DataCount),
          CountDifference("FieldCount", Data.FieldCount(), Expected.FieldCount)}) {
        if (!Difference.empty()) return Difference;
    }
    std::string Difference = SampledCellDifference(Data, Expected);
    return Difference.empty() ? ReportDifference(Data, Threads, Expected) : Difference;
}

}  // namespace

std::string FirstDifference(std::string_view Table, const ConversionSettings& Settings) {
    const oracle::Outcome Expected = oracle::Convert(Table);
    // Also needed when the conversion is expected to fail: the scratch file left behind is then
    // compared with the values the oracle gives for that outcome.
    const std::string ExpectedScratch = ScratchBytes(Expected.Values);
    WorkingDirectory::Write(kTableName, Table);

    // Optional, so that the instance can be constructed inside the try block, outlive it, and be
    // destroyed before the last read.
    std::optional<TRawDataFile> Data;
    std::string Failure;
    try {
        Data.emplace(kTableName, Settings);
    } catch (const EConvertError& Error) {
        Failure = "EConvertError: " + Error.Message();
    } catch (const Exception& Error) {
        // No expected text begins this way, so any exception other than EConvertError counts as a
        // difference.
        Failure = "other error: " + Error.Message();
    }

    const std::string ExpectedFailureText = ExpectedFailure(Expected);
    // Past this check, Data holds an instance exactly when the oracle expects success.
    if (Failure != ExpectedFailureText) {
        return "outcome: library " + Outcome(Failure) + ", oracle " + Outcome(ExpectedFailureText);
    }
    if (Data) {
        // Where the lock is mandatory, the file is not read while the instance exists; the read
        // after the reset covers it.
        if (!kLockIsMandatory) {
            const std::string Scratch = WorkingDirectory::Read(kScratchName);
            if (Scratch != ExpectedScratch) return ScratchDifference(Scratch, ExpectedScratch);
        }
        std::string Difference = AnswerDifference(*Data, Settings.Threads, Expected);
        if (!Difference.empty()) return Difference;
        Data.reset();
    }
    // Read again once the instance has let the file go, as every system allows.
    const std::string Scratch = WorkingDirectory::Read(kScratchName);
    return Scratch == ExpectedScratch ? "" : ScratchDifference(Scratch, ExpectedScratch);
}

std::string FirstDifferenceOnEachPath(std::string_view Table) {
    std::string Difference = FirstDifference(Table, ConversionSettings::Default());
    if (!Difference.empty()) return "settings of this process: " + Difference;
    // Hashing the table varies the chunk sizes from one table to the next, yet gives the same
    // table the same sizes on each run, so a difference can be reproduced.
    std::uint32_t Hash = 2166136261u;
    for (const char Ch : Table) Hash = (Hash ^ static_cast<unsigned char>(Ch)) * 16777619u;
    // The remainder plus one keeps the small chunks between 1 and 31 bytes, never zero: a hash of
    // 100 gives 8. Chunks this short make tokens and line ends fall across chunk borders, while
    // the Swar and Avx2 entries get 131072 bytes. The last entry shifts the hash to draw its size
    // from other bits.
    for (const ConversionSettings& Each : {ConversionSettings{1, 1 + Hash % 31, ConversionPath::Plain},
                                           ConversionSettings{1, 1 << 17, ConversionPath::Swar},
                                           ConversionSettings{1, 1 << 17, ConversionPath::Avx2},
                                           ConversionSettings{3, 1 + (Hash >> 8) % 31}}) {
        Difference = FirstDifference(Table, Each);
        if (!Difference.empty()) return Describe(Each) + ": " + Difference;
    }
    return "";
}

// Serves as the prefix of a reported difference, so it carries the settings needed to repeat the
// failing check, as in "1 thread(s), 8-byte chunks".
std::string Describe(const ConversionSettings& Settings) {
    return std::to_string(Settings.Threads) + " thread(s), " + std::to_string(Settings.ChunkBytes) +
           "-byte chunks, " + NameOf(Settings.Path) + " path";
}

}  // namespace differential

// Cells read a column at a time must be what GetData answers, cell by cell,
// wherever the large reads begin and end and however another program
// shortens the file, where the system lets it.

#include "MandatoryLock.h"
#include "RawDataFile.h"
#include "ScratchLayout.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct ColumnCase {
    const char* Name;
    std::int32_t Fields;         // in the header
    std::int32_t ValuesPerRow;   // in the body: fewer than Fields for a ragged table, more
                                 // for rows longer than the header, whose cells run past the last row
    std::int32_t Rows;
    std::int64_t CutScratchTo;   // bytes left by another program, or -1
};

void PrintTo(const ColumnCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Strides of 4, 12 and 80,000 bytes, so that cells fall on every side of the
// reads' edges, and a stride wider than any one read.
const ColumnCase kColumnCases[] = {
    {"OneColumn", 1, 1, 40000, -1},
    {"CellsAcrossReadEdges", 3, 3, 30000, -1},
    {"RowWiderThanARead", 20000, 20000, 3, -1},
    {"RaggedRows", 5, 2, 9000, -1},
    {"RowsLongerThanTheHeader", 2, 5, 9000, -1},
    {"CutInsideACell", 3, 3, 30000, 65536 + 6},
    {"CutAtTheStart", 3, 3, 100, 0},
    {"WideRowsCut", 20000, 20000, 3, 80000 + 3},
};

class ColumnRead : public ::testing::TestWithParam<ColumnCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(ColumnRead, AnswersWhatGetDataAnswers) {
    const ColumnCase& Case = GetParam();
    std::string Table;
    for (std::int32_t Col = 0; Col < Case.Fields; ++Col) Table += Col == 0 ? "h" : ",h";
    Table += "\n";
    for (std::int32_t Row = 0; Row < Case.Rows; ++Row) {
        for (std::int32_t Col = 0; Col < Case.ValuesPerRow; ++Col) {
            if (Col > 0) Table += ',';
            Table += std::to_string((Row % 2 ? -1 : 1) * (Row * 7 + Col));
        }
        Table += "\n";
    }
    WorkingDirectory::Write("TEST.TXT", Table);
    TRawDataFile Data("TEST.TXT");
    if (Case.CutScratchTo >= 0) {
        std::error_code Refused;
        std::filesystem::resize_file("TEMP.DAT", static_cast<std::uintmax_t>(Case.CutScratchTo), Refused);
        // Where the lock binds other handles, the file stays whole.
        ASSERT_EQ(static_cast<bool>(Refused), kLockIsMandatory) << Refused.message();
    }

    // Rows from before the first to past the last, in one run and from a row inside.
    for (const std::int32_t FirstRow : {-2, Data.DataCount() / 2}) {
        const std::int32_t Rows = Data.DataCount() + 2 - FirstRow;
        for (std::int32_t Col : {-1, 0, 1, Case.Fields / 2, Case.Fields - 1, Case.Fields}) {
            // Filled with a value no cell holds here, so that a cell left unwritten shows.
            std::vector<std::int32_t> Cells(static_cast<std::size_t>(Rows), 0x5A5A5A5A);
            Data.ReadColumn(Col, FirstRow, Rows, Cells.data());
            for (std::int32_t I = 0; I < Rows; ++I) {
                ASSERT_EQ(Cells[static_cast<std::size_t>(I)], Data.GetData(FirstRow + I, Col))
                    << "row " << FirstRow + I << ", col " << Col;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ColumnRead, ::testing::ValuesIn(kColumnCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

// A click on Button1: the report it lists for typical tables, and what a
// second click does.

#include "UiFixtures.h"

#include <filesystem>
#include <optional>

namespace {

// Clicks Button1 on a form whose working directory holds the test's TEST.TXT, then compares the
// list box with the expected lines: the two counts, an empty line and a line for each row. The
// parameterised test covers single clicks on different tables and expects no error shown. The
// others click twice, look at the scratch file, or measure the rows as the list view lays them
// out.
struct ReportCase {
    const char* Name;
    std::optional<std::string> Table;  // TEST.TXT; none: no such file
    std::vector<std::string> Report;
    friend void PrintTo(const ReportCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ReportClickTest : public FormFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportClickTest, ListsTheReport) {
    // Without a table no file is written, and the click must then list zero counts rather than
    // show an error.
    if (GetParam().Table) WorkingDirectory::Write("TEST.TXT", *GetParam().Table);
    ClickButton1();
    EXPECT_EQ(ListedItems(), GetParam().Report);
    EXPECT_TRUE(Shown.empty());
}

// Listed for a row with no field in column 0. With a blank header there are no columns, so the
// rows 1,2 and 3,4 list it too; a blank last line counts as a row and lists it as well.
const char* const kMissing = "-2147483647";

INSTANTIATE_TEST_SUITE_P(
    Tables, ReportClickTest,
    ::testing::Values(
        ReportCase{"WorkedExample", WorkedExample::Table(), WorkedExample::ReportLines()},
        ReportCase{"NoTable", std::nullopt, {"DataCount=0", "FieldCount=0", ""}},
        ReportCase{"HeaderOnly", "a,b,c\n", {"DataCount=0", "FieldCount=3", ""}},
        ReportCase{"BlankHeader",
                   " \n1,2\n3,4\n",
                   {"DataCount=2", "FieldCount=0", "", std::string("Data[0][0]=") + kMissing,
                    std::string("Data[1][0]=") + kMissing}},
        ReportCase{"BodyEndingInBlankLine",
                   "a,b\n1,2\n\n",
                   {"DataCount=2", "FieldCount=2", "", "Data[0][0]=1", std::string("Data[1][0]=") + kMissing}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

using ClickTest = FormFixture;

TEST_F(ClickTest, WithoutTableLeavesAnEmptyScratchFile) {
    ClickButton1();
    // Asserted first, as file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::is_regular_file("TEMP.DAT"));
    EXPECT_EQ(std::filesystem::file_size("TEMP.DAT"), 0U);
}

TEST_F(ClickTest, SecondClickListsTheSameItemsNotTwiceAsMany) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    ClickButton1();
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
    // The message is evaluated only when the check fails, and Shown then has a front to read.
    EXPECT_TRUE(Shown.empty()) << "the first click left TEMP.DAT held: " << ShownMessages().front();
}

TEST_F(ClickTest, SecondClickReadsTheChangedTable) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    WorkingDirectory::Write("TEST.TXT", "a\n7\n");
    ClickButton1();
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"DataCount=1", "FieldCount=1", "", "Data[0][0]=7"}));
}

TEST_F(ClickTest, RowsAreThirteenPixelsHigh) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    QListView* List = Form1->ListBox1;
    for (int Row = 0; Row < List->model()->rowCount(); ++Row) {
        EXPECT_EQ(List->visualRect(List->model()->index(Row, 0)).height(), 13) << "row " << Row;
    }
}

// As a user's style sheet gives it: rows as high as their text, one below
// the other, none drawn over the next.
TEST_F(ClickTest, RowsAtALargeFontAreAsHighAsTheirText) {
    // Qt keeps the application's style sheet from one application to the next.
    struct StyleSheet {
        explicit StyleSheet(const char* Sheet) { qApp->setStyleSheet(Sheet); }
        // Also runs when an ASSERT leaves the test early, so the large font does not reach later
        // tests.
        ~StyleSheet() { qApp->setStyleSheet(QString()); }
    } Large("* { font-size: 20pt; }");
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    QListView* List = Form1->ListBox1;
    const int TextHeight = List->fontMetrics().height();
    // If the text fitted into 13 pixels, rows of that fixed height would pass the checks below
    // unnoticed.
    ASSERT_GT(TextHeight, 13);
    int Top = 0;
    for (int Row = 0; Row < List->model()->rowCount(); ++Row) {
        const QRect Rect = List->visualRect(List->model()->index(Row, 0));
        EXPECT_GE(Rect.height(), TextHeight) << "row " << Row;
        EXPECT_EQ(Rect.top(), Top) << "row " << Row;
        // The point in the middle of a row must belong to that row, which fails where another lies
        // over it.
        EXPECT_EQ(List->indexAt(Rect.center()).row(), Row);
        // QRect's bottom is the last pixel inside: a row at 0 that is 30 high has its bottom at
        // 29, and the next must start at 30.
        Top = Rect.bottom() + 1;
    }
}

}  // namespace

// The list box as a user works it on a long list: keys, the scroll bar, the
// wheel, a click on a row, copying the current row and what accessibility
// tools read.

#include "ListFixtures.h"
#include "UiFixtures.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kRows = 1'000'000;
// The head is the two count lines and an empty line, so data row R is list row R + 3 and the last
// list row is 1000002.
constexpr int kHeadLines = 3;

// ListBox1 of the shown form holding a report of kRows rows.
class ListBoxViewTest : public FormFixture {
protected:
    ListBoxViewTest() {
        List->Items->AddText(ReportLines::Head(kRows, 1));
        // Each value is three times its row number, so a misplaced row shows in the text: row
        // 654321 reads 1962963.
        AddRowLines(*List->Items, 0, kRows, [](std::int32_t Row) { return Row * 3; });
        List->setFocus();
        // Lets the pending events of the shown form and the focus change be handled before a test
        // measures the viewport.
        QCoreApplication::processEvents();
    }

    // The division drops a row that fits only in part: a viewport 200 pixels high with rows of 13
    // counts 15.
    int RowsInView() const { return List->viewport()->height() / List->itemHeight(); }
    int CurrentRow() const { return List->currentIndex().row(); }
    void MakeCurrent(int Row) { List->setCurrentIndex(List->model()->index(Row, 0)); }
    int TopRow() const { return List->indexAt(QPoint(1, 1)).row(); }
    // The whole row must lie inside the viewport; one cut off at an edge does not count as in
    // view.
    bool InView(int Row) const {
        return List->viewport()->rect().contains(List->visualRect(List->model()->index(Row, 0)));
    }

    // Initialized after the FormFixture base has created Form1 and before the constructor body
    // above uses it.
    TListBox* List = Form1->ListBox1;
};

// No row has the number -1, so it can mark the last row in the table of cases.
constexpr int kLast = -1;

struct KeyCase {
    const char* Name;
    Qt::Key Key;
    int From;   // kLast: the last row
    int To;     // kLast: the last row
    int Pages;  // pages of rows in view added to To
    friend void PrintTo(const KeyCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ListBoxKeyTest : public ListBoxViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeyTest, MovesTheCurrentRowAndKeepsItInView) {
    const KeyCase& Case = GetParam();
    const int Last = kRows + kHeadLines - 1;
    MakeCurrent(Case.From == kLast ? Last : Case.From);
    QTest::keyClick(List, Case.Key);
    // Worked out at run time because a page depends on the viewport's height: with 15 rows in
    // view, PageDown from 500000 must reach 500015 and PageUp 499985.
    const int Expected = (Case.To == kLast ? Last : Case.To) + Case.Pages * RowsInView();
    EXPECT_EQ(CurrentRow(), Expected);
    EXPECT_TRUE(InView(Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeyTest,
    ::testing::Values(KeyCase{"Down", Qt::Key_Down, 0, 1, 0}, KeyCase{"Up", Qt::Key_Up, 500000, 499999, 0},
                      KeyCase{"UpAtTheTop", Qt::Key_Up, 0, 0, 0}, KeyCase{"DownAtTheEnd", Qt::Key_Down, kLast, kLast, 0},
                      KeyCase{"End", Qt::Key_End, 0, kLast, 0}, KeyCase{"Home", Qt::Key_Home, kLast, 0, 0},
                      KeyCase{"PageDown", Qt::Key_PageDown, 500000, 500000, 1},
                      KeyCase{"PageUp", Qt::Key_PageUp, 500000, 500000, -1},
                      KeyCase{"PageUpNearTheTop", Qt::Key_PageUp, 3, 0, 0},
                      KeyCase{"PageDownNearTheEnd", Qt::Key_PageDown, kLast, kLast, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ListBoxViewTest, ScrollBarMovesByWholeRowsOverTheWholeList) {
    QScrollBar* Bar = List->verticalScrollBar();
    // The bar counts rows, not pixels, and stops when the last row is at the bottom: with 15 rows
    // in view the maximum is 999988.
    EXPECT_EQ(Bar->maximum(), kRows + kHeadLines - RowsInView());
    Bar->setValue(Bar->maximum());
    EXPECT_EQ(TopRow(), kRows + kHeadLines - RowsInView());
    EXPECT_TRUE(InView(kRows + kHeadLines - 1));
    Bar->setValue(123456);
    EXPECT_EQ(TopRow(), 123456);
    // With rows 13 pixels high, y = 27 is the first row's height twice and one pixel more, so it
    // hits the third row in view.
    EXPECT_EQ(List->indexAt(QPoint(1, 13 * 2 + 1)).row(), 123458);
}

TEST_F(ListBoxViewTest, WheelScrollsDown) {
    // An angle delta of -120 is one notch of a common wheel turned towards the user; the pixel
    // delta stays empty, so only the angle can scroll.
    QWheelEvent Wheel(QPointF(10, 10), List->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(List->viewport(), &Wheel);
    // The list starts at row 0, so the top row equals the number of lines scrolled by one notch.
    EXPECT_EQ(TopRow(), QApplication::wheelScrollLines());
}

TEST_F(ListBoxViewTest, ClickMakesTheRowUnderThePointerCurrent) {
    List->verticalScrollBar()->setValue(700000);
    // y = 58 lies in the fifth row in view, which covers 52 to 64, hence row 700000 + 4.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 13 * 4 + 6));
    EXPECT_EQ(CurrentRow(), 700004);
    EXPECT_TRUE(List->selectionModel()->isSelected(List->currentIndex()));
}

TEST_F(ListBoxViewTest, CtrlCCopiesTheCurrentRow) {
    MakeCurrent(kHeadLines + 654321);
    QTest::keyClick(List, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Data[654321][0]=1962963");
}

TEST_F(ListBoxViewTest, AccessibilityToolsReadTheRowsAsTexts) {
    QAccessibleInterface* Access = QAccessible::queryAccessibleInterface(List);
    ASSERT_NE(Access, nullptr);
    EXPECT_EQ(Access->childCount(), kRows + kHeadLines);
    // The list row and the number in the text differ by the three head lines: list row 3 is
    // Data[0], and kRows + 2 is the last row, with the value 999999 * 3.
    const std::vector<std::pair<int, std::string>> Rows{
        {0, "DataCount=1000000"}, {1, "FieldCount=1"}, {3, "Data[0][0]=0"}, {kRows + 2, "Data[999999][0]=2999997"}};
    for (const auto& [Row, Text] : Rows) {
        QAccessibleInterface* Child = Access->child(Row);
        ASSERT_NE(Child, nullptr) << "row " << Row;
        EXPECT_EQ(Child->text(QAccessible::Name).toStdString(), Text);
    }
}

}  // namespace

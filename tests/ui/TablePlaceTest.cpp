// The window says where it works: the full path of the table it converts, in
// Button1's tool tip and the list's accessible texts, and a notice at the
// button when a click finds no table.

#include "UiFixtures.h"

#include <QAccessible>
#include <QToolTip>

namespace {

class TablePlaceTest : public FormFixture {
protected:
    std::string TablePath() const { return (Dir.Path() / "TEST.TXT").string(); }
};

TEST_F(TablePlaceTest, ButtonToolTipNamesTheTableByItsFullPath) {
    EXPECT_EQ(Form1->Button1->toolTip().toStdString(), "Converts " + TablePath() + " into TEMP.DAT");
}

TEST_F(TablePlaceTest, ListHasAnAccessibleNameAndADescriptionNamingTheTable) {
    QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Form1->ListBox1);
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->text(QAccessible::Name).toStdString(), "Report");
    EXPECT_NE(List->text(QAccessible::Description).toStdString().find(TablePath()), std::string::npos)
        << List->text(QAccessible::Description).toStdString();
}

TEST_F(TablePlaceTest, ClickWithoutTableListsTheEmptyReportAndSaysWhichFileItLookedFor) {
    ClickButton1();
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"DataCount=0", "FieldCount=0", ""}));
    EXPECT_TRUE(Shown.empty()) << "a modal box: " << ShownMessages().front();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "No table " + TablePath() + "; the report is empty");
}

TEST_F(TablePlaceTest, ClickOnATableGivesNoNotice) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

}  // namespace

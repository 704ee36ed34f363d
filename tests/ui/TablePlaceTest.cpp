// The window says where it works: the full path of the table it converts, in
// Button1's tool tip and the list's accessible texts, and a notice at the
// button when a click finds no table.

#include "ControlTexts.h"
#include "Messages.h"
#include "Notice.h"
#include "UiFixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

#include <cerrno>
#include <filesystem>

namespace {

// Checks the texts that tell the user which table the window works on. TablePlaceTest clicks
// Button1, by mouse or key, in a plain folder with or without TEST.TXT, then reads the list, the
// tool tips and the notice at the button. FolderNameTest creates the form inside a folder whose
// name is hard to show and expects one spelling of it in the tool tip, the accessible texts, the
// notice and the error box.
std::string NoticeText() {
    const QLabel* Notice = ShownNotice(*Form1->Button1);
    return Notice ? Notice->text().toStdString() : "(no notice)";
}

std::string AccessibleDescription(QWidget* Widget) { return AccessibleText(*Widget, QAccessible::Description); }

class TablePlaceTest : public FormFixture {
protected:
    std::string TablePath() const { return (Dir.Path() / "TEST.TXT").string(); }
};

TEST_F(TablePlaceTest, ButtonToolTipNamesTheTableByItsFullPath) {
    EXPECT_EQ(ShownToolTip(*Form1->Button1), "Converts " + TablePath() + " into TEMP.DAT");
}

TEST_F(TablePlaceTest, ListHasAnAccessibleNameAndADescriptionNamingTheTableButNoToolTip) {
    EXPECT_EQ(AccessibleText(*Form1->ListBox1, QAccessible::Name), "Report");
    const std::string Description = AccessibleDescription(Form1->ListBox1);
    EXPECT_NE(Description.find(TablePath()), std::string::npos) << Description;
    EXPECT_EQ(ShownToolTip(*Form1->ListBox1), "");
}

TEST_F(TablePlaceTest, ClickWithoutTableListsTheEmptyReportAndSaysWhichFileItLookedFor) {
    ClickButton1();
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"DataCount=0", "FieldCount=0", ""}));
    EXPECT_TRUE(Shown.empty()) << "a modal box: " << ShownMessages().front();
    EXPECT_EQ(NoticeText(), "No table " + TablePath() + "; the report is empty");
}

TEST_F(TablePlaceTest, ClickOnATableGivesNoNotice) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
    EXPECT_EQ(ShownNotice(*Form1->Button1), nullptr) << NoticeText();
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

// The button takes the focus back once its click is done, and the user may
// move it on: the notice stays.
TEST_F(TablePlaceTest, NoticeOfAKeyPressStaysWhileTheFocusMoves) {
    Form1->activateWindow();
    Form1->Button1->setFocus();
    // The button can have the focus only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form1->Button1->hasFocus());
    Form1->ListBox1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(NoticeText(), "No table " + TablePath() + "; the report is empty");
}

TEST_F(TablePlaceTest, NoticeGivesWayToTheNextClick) {
    ClickButton1();
    // Makes sure there is a notice to remove; otherwise the last check would pass without showing
    // anything.
    ASSERT_NE(ShownNotice(*Form1->Button1), nullptr);
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
    EXPECT_EQ(ShownNotice(*Form1->Button1), nullptr) << NoticeText();
}

struct FolderNameCase {
    const char* Name;
    const char* Folder;
    const char* Shown;  // as every text of the window shows it
    friend void PrintTo(const FolderNameCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// The window made in a folder of an awkward name.
class FolderNameTest : public ApplicationFixture, public ::testing::WithParamInterface<FolderNameCase> {
protected:
    FolderNameTest() {
        std::filesystem::create_directory(GetParam().Folder);
        // The folder is entered before the form is created, so the form works there from its
        // start.
        std::filesystem::current_path(GetParam().Folder);
        App.CreateForm(Form1);
        Form1->show();
    }
    // Form1 is a global: it is cleared before App, a member of the base, is destroyed, so no later
    // test meets this form's pointer.
    ~FolderNameTest() override { Form1 = nullptr; }

    // The table's path as the window shows it.
    std::string ShownTablePath() const { return Dir.Path().string() + "/" + GetParam().Shown + "/TEST.TXT"; }

    // The text of the error box that an error naming the table shows.
    std::string ErrorBoxText() {
        // The fixture's collector gives way to the display that App had at first, so that a real
        // box opens.
        App.OnShowError = DefaultDisplay;
        QString Text;
        // The timer is set before the error is shown, because the modal box runs its own event
        // loop and holds up the call. The timer fires in that loop, reads the text and accepts the
        // box; with no box, Text stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Box) return;
            Text = Box->text();
            Box->accept();
        });
        // This is the folder's raw name, not Shown: turning the byte FF into the four characters
        // \xFF is left to the code under test.
        const AnsiString Table = (Dir.Path() / GetParam().Folder / "TEST.TXT").string();
        App.ShowException(Exception(Messages::CannotOpenFile(Table, Messages::SystemReason(ENOENT))));
        return Text.toStdString();
    }
};

TEST_P(FolderNameTest, EveryTextNamesTheTableAsMessagesDo) {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const std::string Converts = "Converts " + ShownTablePath() + " into TEMP.DAT";
    EXPECT_EQ(ShownToolTip(*Form1->Button1), Converts);
    EXPECT_EQ(AccessibleDescription(Form1->Button1), Converts);
    EXPECT_EQ(AccessibleDescription(Form1->ListBox1),
              "The report of " + ShownTablePath() + ", as read back from TEMP.DAT");
    EXPECT_EQ(NoticeText(), "No table " + ShownTablePath() + "; the report is empty");
    EXPECT_EQ(ErrorBoxText(), "Cannot open file \"" + ShownTablePath() + "\": No such file or directory");
}

// The byte FF cannot occur in UTF-8, so it is expected as an escape. Markup must come out with its
// tag and entity as plain characters, and Blanks must keep both blanks, which HTML would join into
// one.
INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest,
                         ::testing::Values(FolderNameCase{"OutsideUtf8", "d\xFF", "d\\xFF"},
                                           FolderNameCase{"Markup", "<b>d&amp;", "<b>d&amp;"},
                                           FolderNameCase{"Blanks", "d  e", "d  e"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

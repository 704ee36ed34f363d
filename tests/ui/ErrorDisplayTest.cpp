// Errors of a click: shown once through the application object, the list
// box left empty, the window still there for the next click.

#include "AddressSpace.h"
#include "ChildProcess.h"
#include "RawDataFile.h"
#include "SanitizerBuild.h"
#include "TableWriter.h"
#include "UiFixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct ErrorCase {
    const char* Name;
    std::function<void()> Provoke;  // after a good click on the worked example
    AnsiString Message;
    friend void PrintTo(const ErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ClickErrorTest : public FormFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ClickErrorTest, IsShownOnceAndLeavesTheListEmpty) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    ASSERT_EQ(ListedItems(), WorkedExampleReport());

    GetParam().Provoke();
    ClickButton1();

    EXPECT_EQ(ShownMessages(), std::vector<AnsiString>{GetParam().Message});
    EXPECT_TRUE(ListedItems().empty());
    EXPECT_TRUE(Form1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ClickErrorTest,
    ::testing::Values(
        ErrorCase{"BadValue", [] { WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n4,x,6\n"); },
                  "'x' is not a valid integer value (TEST.TXT, line 3)"},
        ErrorCase{"NulInABadValue",
                  [] { WorkingDirectory::Write("TEST.TXT", std::string("a\n1\0002\n", 7)); },
                  "'1\\x002' is not a valid integer value (TEST.TXT, line 2)"},
        ErrorCase{"ScratchFileLinksToTheTable",
                  [] {
                      std::filesystem::remove("TEMP.DAT");
                      std::filesystem::create_symlink("TEST.TXT", "TEMP.DAT");
                  },
                  "Cannot create file \"TEMP.DAT\": It is the same file as \"TEST.TXT\""},
        ErrorCase{"UnterminatedQuote", [] { WorkingDirectory::Write("TEST.TXT", "a,b\n1,\"2\n3,4\n"); },
                  "Quoted value has no closing quote (TEST.TXT, line 2)"},
        ErrorCase{"ScratchFileIsADirectory",
                  [] {
                      std::filesystem::remove("TEMP.DAT");
                      std::filesystem::create_directory("TEMP.DAT");
                  },
                  "Cannot create file \"TEMP.DAT\": Is a directory"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

using ErrorDisplayTest = FormFixture;

TEST_F(ErrorDisplayTest, ClickAfterTheTableIsMendedListsTheFullReport) {
    WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n4,x,6\n");
    ClickButton1();
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    EXPECT_EQ(ShownMessages().size(), 1U);
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
}

TEST_F(ErrorDisplayTest, ErrorOfAScratchFileHeldElsewhereIsShown) {
    const TRawDataFile Holder("TEST.TXT");
    ClickButton1();
    EXPECT_EQ(ShownMessages(), std::vector<AnsiString>{"Cannot create file \"TEMP.DAT\": File is in use by another instance"});
}

// Too little address space for the list of a long table: the error says so
// and what was being done, the list stays empty, and once memory is there
// again the next click lists the report.
TEST_F(ErrorDisplayTest, OutOfMemoryWhileListingIsShownAndTheNextClickWorks) {
    if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    // 50,000,000 blank rows: little to convert, 200 MB of values to list.
    TableWriter("TEST.TXT").Text("a\n").Repeat(std::string(1'000'000, '\n'), 50);

    // Drawn before the cap, as a window is before the user clicks: the
    // toolkit's glyph rendering, run first in the click, is not made to run
    // out of memory, and crashed there now and then.
    QCoreApplication::processEvents();
    Form1->repaint();
    const ChildOutcome Outcome = RunInChild({}, [&] {
        rlimit Unlimited{};
        ::getrlimit(RLIMIT_AS, &Unlimited);
        const rlimit Low{static_cast<rlim_t>(MappedBytes() + 96 * (1 << 20)), Unlimited.rlim_max};
        if (::setrlimit(RLIMIT_AS, &Low) != 0) return std::string("setrlimit failed");
        ClickButton1();
        std::string Report;
        for (const AnsiString& Message : ShownMessages()) Report += Message + "|";
        Report += std::to_string(ListedItems().size()) + " lines listed";
        ::setrlimit(RLIMIT_AS, &Unlimited);
        WorkingDirectory::Write("TEST.TXT", kWorkedExample);
        ClickButton1();
        return Report + (ListedItems() == WorkedExampleReport() ? ", then the report" : ", then no report");
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "Out of memory while listing the report|0 lines listed, then the report");
}

TEST_F(ErrorDisplayTest, IsTitledWithTheExecutableName) {
    WorkingDirectory::Write("TEST.TXT", "a\nx\n");
    ClickButton1();
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown.front().Title, kExecutableName);
}

// What the error box of a click showed, as the program shows it: a modal
// box over the window, closed here as soon as it shows.
struct ShownBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    Qt::TextFormat Format = Qt::AutoText;
};

class ErrorBoxTest : public FormFixture {
protected:
    ShownBox ClickAndCloseTheBox() {
        App.OnShowError = DefaultDisplay;
        ShownBox Shown;
        QTimer CloseBox;
        QObject::connect(&CloseBox, &QTimer::timeout, [&] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Box) return;
            Shown = {Box->windowTitle(), Box->text(), Box->icon(), Box->textFormat()};
            Box->accept();
        });
        CloseBox.start(10);
        ClickButton1();
        CloseBox.stop();
        return Shown;
    }
};

TEST_F(ErrorBoxTest, IsModalOverTheWindow) {
    WorkingDirectory::Write("TEST.TXT", "a\nx\n");

    const ShownBox Box = ClickAndCloseTheBox();

    EXPECT_EQ(Box.Title.toStdString(), kExecutableName);
    EXPECT_EQ(Box.Text.toStdString(), "'x' is not a valid integer value (TEST.TXT, line 2)");
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(ListedItems().empty());
}

// Control characters, bytes outside UTF-8 and markup in a bad value: the box
// shows the text the console tool prints, as plain text.
TEST_F(ErrorBoxTest, ShowsHostileBytesAsTheConsoleDoes) {
    WorkingDirectory::Write("TEST.TXT", "a\n\"<b>1</b>\x1B[31m\r\n\xC2\x9B\xFF\"\n");

    const ShownBox Box = ClickAndCloseTheBox();

    EXPECT_EQ(Box.Text.toStdString(),
              "'<b>1</b>\\x1B[31m\\x0D\\x0A\\xC2\\x9B\\xFF' is not a valid integer value (TEST.TXT, line 2)");
    EXPECT_EQ(Box.Format, Qt::PlainText);
}

}  // namespace

// Button1 pressed from the keyboard, and the busy cursor while its click
// works: shown during the click, gone after it and before an error is shown.

#include "UiFixtures.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

namespace {

// One key press and how many clicks it must cause, 1 or 0. PrintTo makes a failing case show up
// under its name instead of as raw bytes.
struct KeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Clicks;
    friend void PrintTo(const KeyCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ButtonKeyTest : public FormFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, PressesTheFocusedButton) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    int Clicks = 0;
    // The handler is wrapped rather than replaced: it counts the click, then passes it on to
    // Button1Click, so one key press is checked both by the count and by the report it lists.
    Form1->Button1->OnClick = [&](TObject* Sender) {
        ++Clicks;
        Form1->Button1Click(Sender);
    };
    Form1->Button1->setFocus();
    QTest::keyClick(Form1->Button1, GetParam().Key, GetParam().Modifiers);
    EXPECT_EQ(Clicks, GetParam().Clicks);
    // Where no click is expected the list must stay empty, although a good table is there to be
    // read.
    EXPECT_EQ(ListedItems(), GetParam().Clicks ? WorkedExampleReport() : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, 1},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                                           KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                                           KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, 0},
                                           KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

using ButtonTest = FormFixture;

TEST_F(ButtonTest, HeldEnterPressesOnce) {
    int Clicks = 0;
    Form1->Button1->OnClick = [&](TObject*) { ++Clicks; };
    Form1->Button1->setFocus();
    // A held key sends one fresh press and then presses flagged as auto-repeat. The events are
    // built by hand to set that flag: three reach the button, and just the first may count.
    for (const bool Repeated : {false, true, true}) {
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", Repeated);
        QCoreApplication::sendEvent(Form1->Button1, &Press);
    }
    EXPECT_EQ(Clicks, 1);
}

// The shape of the application-wide override cursor. Without one Qt returns null, which becomes
// nullopt, so that no override is kept apart from an override with some ordinary shape.
std::optional<Qt::CursorShape> OverrideShape() {
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    if (!Cursor) return std::nullopt;
    return Cursor->shape();
}

// The cursor the click's handler and the error display see.
class BusyCursorTest : public FormFixture {
protected:
    BusyCursorTest() {
        Form1->Button1->OnClick = [this](TObject* Sender) {
            DuringClick = OverrideShape();
            Form1->Button1Click(Sender);
        };
        // This handler takes the place of the display set before, so it has to record the message
        // in Shown itself; the title is left empty because these tests do not check it.
        App.OnShowError = [this](const AnsiString&, const AnsiString& Message) {
            Shown.push_back({"", Message});
            WhileShown = OverrideShape();
        };
    }

    std::optional<Qt::CursorShape> DuringClick;
    // Starts at the value that fails the test: if the error display never ran, this would still be
    // WaitCursor and not pass for a cursor that had gone.
    std::optional<Qt::CursorShape> WhileShown = Qt::WaitCursor;
};

TEST_F(BusyCursorTest, ShowsDuringTheClickAndGoesAfterIt) {
    WorkingDirectory::Write("TEST.TXT", kWorkedExample);
    ClickButton1();
    EXPECT_EQ(DuringClick, Qt::WaitCursor);
    EXPECT_EQ(OverrideShape(), std::nullopt);
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
}

TEST_F(BusyCursorTest, GoesBeforeAnErrorIsShown) {
    WorkingDirectory::Write("TEST.TXT", "a\nx\n");
    ClickButton1();
    EXPECT_EQ(DuringClick, Qt::WaitCursor);
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(WhileShown, std::nullopt);
    EXPECT_EQ(OverrideShape(), std::nullopt);
}

}  // namespace

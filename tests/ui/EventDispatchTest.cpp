// Whatever an event handler throws stops at the event dispatch and is shown
// by the application object: a click's handler, and any other event through
// the Qt application's delivery.

#include "Button.h"
#include "Exceptions.h"
#include "UiFixtures.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// Each case pairs a function that throws with the one message the application object must record
// for it. Both parameterised tests run over the same cases: one throws from a button's click
// handler, the other from the event handler of a bare QObject reached through sendEvent. Both
// compare with the fixture's ShownMessages, so a message shown twice fails as much as a missing
// one.
struct ThrowCase {
    const char* Name;
    std::function<void()> Throw;
    AnsiString Shown;
    friend void PrintTo(const ThrowCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// An object whose handler of user events runs a given function.
class EventTarget : public QObject {
public:
    std::function<void()> OnUserEvent;

    bool event(QEvent* Event) override {
        // Other event types keep QObject's handling, as OnUserEvent is empty until a test sets it.
        if (Event->type() != QEvent::User) return QObject::event(Event);
        OnUserEvent();
        return true;
    }
};

class EventDispatchTest : public ApplicationFixture, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(EventDispatchTest, ClickHandlerErrorIsShownAndTheNextClickRuns) {
    TButton Button(nullptr);
    Button.OnClick = [this](TObject*) { GetParam().Throw(); };
    Button.click();
    EXPECT_EQ(ShownMessages(), std::vector<AnsiString>{GetParam().Shown});

    // This handler throws nothing: it shows that the button still dispatches, with itself as the
    // sender, and that the first error is not shown again.
    TObject* Sender = nullptr;
    Button.OnClick = [&](TObject* From) { Sender = From; };
    Button.click();
    EXPECT_EQ(Sender, &Button);
    EXPECT_EQ(Shown.size(), 1U);
}

TEST_P(EventDispatchTest, ErrorOfAnyOtherEventIsShown) {
    EventTarget Target;
    Target.OnUserEvent = GetParam().Throw;
    QEvent Event(QEvent::User);
    // The handler throws before it can return true, so the false comes from the delivery that
    // stopped the exception.
    EXPECT_FALSE(QCoreApplication::sendEvent(&Target, &Event));
    EXPECT_EQ(ShownMessages(), std::vector<AnsiString>{GetParam().Shown});
}

// An int carries no text, so it shares the fallback message of an Exception whose text is empty.
INSTANTIATE_TEST_SUITE_P(
    Thrown, EventDispatchTest,
    ::testing::Values(ThrowCase{"Exception", [] { throw Exception("plain error"); }, "plain error"},
                      ThrowCase{"DerivedException", [] { throw EReadError("Cannot read file"); }, "Cannot read file"},
                      ThrowCase{"EmptyException", [] { throw Exception(""); },
                                "An error occurred that has no text of its own"},
                      ThrowCase{"StandardException", [] { throw std::runtime_error("vector too long"); },
                                "vector too long"},
                      ThrowCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                                "Out of memory while handling an event of the window"},
                      ThrowCase{"AnythingElse", [] { throw 42; }, "An error occurred that has no text of its own"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

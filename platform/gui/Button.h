#pragma once

#include "Component.h"

#include <QPushButton>

// A push button whose click runs OnClick under the busy cursor. Enter, on
// the keypad too, presses it while it has the focus, as Space does. An
// error leaving OnClick goes no further: the cursor is restored, the
// application object shows it and the event loop goes on.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* Parent);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Click();
};

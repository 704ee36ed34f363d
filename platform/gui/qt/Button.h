#pragma once

#include "Component.h"
#include "Control.h"

#include <QPushButton>

// A push button whose click runs OnClick under the busy cursor, disabled
// meanwhile so that it takes no further clicks. Enter, on the keypad too,
// presses it while it has the focus, as Space does. An error leaving OnClick
// goes no further: the button and the cursor are restored, the application
// object shows it and the event loop goes on.
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* Parent);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Click();
};

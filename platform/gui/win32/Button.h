#pragma once

#include "Component.h"
#include "Control.h"

class TForm;

// A push button (the system's BUTTON) whose click runs OnClick under the
// busy cursor, disabled meanwhile so that it takes no further clicks. Enter,
// on the keypad too, presses it while it has the focus, as Space does. An
// error leaving OnClick goes no further: the button and the cursor are
// restored, the application object shows it and the message loop goes on.
class TButton : public TComponent, public TControl {
public:
    explicit TButton(TForm* Parent);

    void Caption(const AnsiString& Text);

    TNotifyEvent OnClick;

    bool Notified(WORD Code) override;

protected:
    LRESULT Message(UINT Code, WPARAM W, LPARAM L) override;

private:
    void Click();
};

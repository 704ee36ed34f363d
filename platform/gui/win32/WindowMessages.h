#pragma once

#include <windows.h>

// Hands Message to its window as a dialog does: Tab and Shift+Tab move the
// focus between the controls of a form, Space presses a button.
void DeliverMessage(MSG& Message);

// The application object shows the error being handled; inside a catch
// block.
void ShowHandledError();

// Runs Answer, a window's answer to a message, and lets no error leave it
// (none may pass through the system's code): the application object shows
// it, and the message gets Failed.
template <class Answering>
LRESULT Guarded(Answering&& Answer, LRESULT Failed = 0) noexcept {
    try {
        return Answer();
    } catch (...) {
        ShowHandledError();
        return Failed;
    }
}

// Pixels at 96 dots per inch, the form description's, at Dpi.
inline int Scaled(int Pixels, UINT Dpi) { return ::MulDiv(Pixels, static_cast<int>(Dpi), 96); }

/*
 * Routes a message through dialog handling first, then ordinary dispatch.
 */
#include "WindowMessages.h"

#include "Application.h"

void DeliverMessage(MSG& Message) {
    const HWND Form = Message.hwnd ? ::GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    // On TRUE the message is already processed; dispatching it again would handle it twice.
    if (Form && ::IsDialogMessageW(Form, &Message)) return;
    ::TranslateMessage(&Message);
    ::DispatchMessageW(&Message);
}

void ShowHandledError() {
    try {
        Application->HandleException();
    } catch (...) {
        // Nothing is left to show it.
    }
}

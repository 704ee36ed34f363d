/*
 * Keeps the calling thread's windows answering while it waits for an event that another thread may
 * set.
 */
#include "EventsMeanwhile.h"

#include "Exceptions.h"
#include "WindowMessages.h"

// Manual reset: once set, the event stays set, so a Wake that comes before Answer is not lost.
EventsMeanwhile::EventsMeanwhile() : FWoken(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!FWoken) throw Exception("Cannot make an event for the work aside");
}

EventsMeanwhile::~EventsMeanwhile() { ::CloseHandle(FWoken); }

void EventsMeanwhile::Wake() { ::SetEvent(FWoken); }

void EventsMeanwhile::Answer() {
    HANDLE Woken = FWoken;
    for (;;) {
        // MWMO_INPUTAVAILABLE also reports messages that an earlier peek has seen but left in the
        // queue.
        const DWORD Ready = ::MsgWaitForMultipleObjectsEx(1, &Woken, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (Ready == WAIT_OBJECT_0) return;
        MSG Message;
        while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
            if (Message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(Message.wParam));
                return;
            }
            DeliverMessage(Message);
        }
        if (::WaitForSingleObject(Woken, 0) == WAIT_OBJECT_0) return;
    }
}

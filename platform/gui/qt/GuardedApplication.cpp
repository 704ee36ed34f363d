/*
 * Catches around Qt's delivery, so HandleException runs while the exception is still current.
 */
#include "GuardedApplication.h"

#include "Application.h"

bool GuardedApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        Application->HandleException();
        return false;
    }
}

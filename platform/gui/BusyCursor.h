#pragma once

#include <QGuiApplication>

// The busy cursor over every window of the application for the object's
// life. The window system gets it at once, so it shows while the work that
// follows holds up the event loop.
class TBusyCursor {
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

#pragma once

#include <QGuiApplication>

// The busy cursor over every window of the application for the object's
// life, so it shows for the whole of a click's handler, however it waits.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

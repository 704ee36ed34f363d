#pragma once

#include <QEventLoop>

// The UI thread's events answered while it waits: in a local event loop,
// which quitting the application ends too.
class EventsMeanwhile {
public:
    // Answers events until Wake is called or the application quits.
    void Answer() { FLoop.exec(); }
    // Ends Answer; from any thread.
    void Wake() { QMetaObject::invokeMethod(&FLoop, &QEventLoop::quit, Qt::QueuedConnection); }

private:
    QEventLoop FLoop;
};

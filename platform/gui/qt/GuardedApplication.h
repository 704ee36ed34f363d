#pragma once

#include <QApplication>

// The Qt application whose event delivery lets no error through: whatever an
// event handler throws is shown by the application object, and the event
// counts as not handled. The last line of defence behind the controls' own
// event dispatch.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* Receiver, QEvent* Event) override;
};

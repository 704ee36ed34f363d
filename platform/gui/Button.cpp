/*
 * Routes mouse clicks and Enter alike through the clicked signal to one handler, which runs
 * OnClick.
 */
#include "Button.h"

#include "Application.h"
#include "BusyCursor.h"

#include <QKeyEvent>

TButton::TButton(QWidget* Parent) : QPushButton(Parent) {
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::keyPressEvent(QKeyEvent* Event) {
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (!Enter) return QPushButton::keyPressEvent(Event);
    // A held key presses the button once, not again and again.
    if (!Event->isAutoRepeat()) click();
    Event->accept();
}

void TButton::Click() {
    if (!OnClick) return;
    try {
        // Unwinding destroys Busy before the catch block runs, so the error is handled without
        // this busy cursor.
        const TBusyCursor Busy;
        OnClick(this);
    } catch (...) {
        Application->HandleException();
    }
}

#include "Button.h"

#include "Application.h"
#include "BusyCursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// Button disabled for the object's life. Disabling it moves the focus on;
// the button takes the focus back afterwards unless the user moved it since.
class ClicksHeld {
public:
    explicit ClicksHeld(QWidget& Button) : FButton(Button), FHadFocus(Button.hasFocus()) {
        FButton.setEnabled(false);
        FFocusMovedTo = QApplication::focusWidget();
    }
    ~ClicksHeld() {
        FButton.setEnabled(true);
        if (FHadFocus && QApplication::focusWidget() == FFocusMovedTo) FButton.setFocus();
    }
    ClicksHeld(const ClicksHeld&) = delete;
    ClicksHeld& operator=(const ClicksHeld&) = delete;

private:
    QWidget& FButton;
    bool FHadFocus;
    QPointer<QWidget> FFocusMovedTo;
};

}  // namespace

TButton::TButton(QWidget* Parent) : QPushButton(Parent), TControl(static_cast<QWidget&>(*this)) {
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
        const BusyCursor Busy;
        const ClicksHeld Held(*this);
        OnClick(this);
    } catch (...) {
        Application->HandleException();
    }
}

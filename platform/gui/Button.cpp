#include "Button.h"

#include "Application.h"

TButton::TButton(QWidget* Parent) : QPushButton(Parent) {
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::Click() {
    if (!OnClick) return;
    try {
        OnClick(this);
    } catch (...) {
        Application->HandleException();
    }
}

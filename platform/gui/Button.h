#pragma once

#include "Component.h"

#include <QPushButton>

// A push button whose click runs OnClick. An error leaving OnClick goes no
// further: the application object shows it and the event loop goes on.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* Parent);

    TNotifyEvent OnClick;

private:
    void Click();
};

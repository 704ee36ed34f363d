#pragma once

#include "Component.h"

#include <QWidget>

// A top-level window owned by a component, usually the application object.
// The window's layout comes from the form description that a derived form
// applies in its constructor.
class TForm : public QWidget, public TComponent {
public:
    explicit TForm(TComponent* Owner);
};

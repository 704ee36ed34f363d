#pragma once

#include "AnsiString.h"

class QWidget;

// What every control offers beside its own kind: a hint, the text that says
// what the control is for. Every text given here shows as VisibleText shows
// it, the way of every message.
class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The control's accessible description, and its tool tip while
    // ShowHint is set.
    const AnsiString& Hint() const { return FHint; }
    void Hint(const AnsiString& Value);
    // Off for a new control: the hint describes it but does not pop up.
    bool ShowHint() const { return FShowHint; }
    void ShowHint(bool Value);

    // Sets the name by which assistive technology calls the control.
    void AccessibleName(const AnsiString& Value);

    // The window-system object that the control is.
    QWidget& Widget() const { return FWidget; }

protected:
    // Widget is the derived control itself.
    explicit TControl(QWidget& Widget) : FWidget(Widget) {}
    ~TControl() = default;

private:
    // Gives the widget the tool tip that Hint and ShowHint make.
    void FollowHint();

    QWidget& FWidget;
    AnsiString FHint;
    bool FShowHint = false;
};

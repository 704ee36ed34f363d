#include "Control.h"

#include "QtText.h"

#include <QWidget>

void TControl::Hint(const AnsiString& Value) {
    FHint = Value;
    FWidget.setAccessibleDescription(ToVisibleQString(FHint));
    FollowHint();
}

void TControl::ShowHint(bool Value) {
    FShowHint = Value;
    FollowHint();
}

void TControl::AccessibleName(const AnsiString& Value) { FWidget.setAccessibleName(ToVisibleQString(Value)); }

void TControl::FollowHint() {
    if (!FShowHint || FHint.empty()) return FWidget.setToolTip(QString());
    // A tool tip that looks like markup is shown as rich text: given as rich
    // text of its own, the hint shows its characters as they are.
    FWidget.setToolTip("<p style='white-space:pre'>" + ToVisibleQString(FHint).toHtmlEscaped() + "</p>");
}

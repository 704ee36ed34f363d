#pragma once

#include <QAccessible>
#include <QTextDocument>
#include <QWidget>

#include <string>

// Widget's tool tip as a tool tip shows it: as rich text where it looks like
// markup.
inline std::string ShownToolTip(const QWidget& Widget) {
    const QString Tip = Widget.toolTip();
    if (!Qt::mightBeRichText(Tip)) return Tip.toStdString();
    QTextDocument Shown;
    Shown.setHtml(Tip);
    return Shown.toPlainText().toStdString();
}

inline std::string AccessibleText(QWidget& Widget, QAccessible::Text Kind) {
    QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(&Widget);
    return Accessible ? Accessible->text(Kind).toStdString() : "(no accessible interface)";
}

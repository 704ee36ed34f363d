/*
 * Shows a tool tip from the control's lower left corner, in the global coordinates showText takes.
 */
#include "Notice.h"

#include "QtText.h"

#include <QToolTip>
#include <QWidget>

void ShowNotice(QWidget& Control, const AnsiString& Text) {
    const QPoint Below = Control.mapToGlobal(QPoint(0, Control.height()));
    QToolTip::showText(Below, ToQString(Text), &Control, QRect(), kNoticeMilliseconds);
}

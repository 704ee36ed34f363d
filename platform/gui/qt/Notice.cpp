#include "Notice.h"

#include "Control.h"
#include "QtText.h"

#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr const char* kNoticeName = "notice";

// A plain-text label drawn as the style draws a tool tip, a window of its
// own owned by the control it is shown at. The toolkit's tool tip is not
// used: it closes as soon as any widget gains or loses the focus, as the
// button does when it takes the focus back after its click.
class NoticeLabel : public QLabel {
public:
    explicit NoticeLabel(QWidget& Control) : QLabel(&Control, Qt::ToolTip) {
        setObjectName(kNoticeName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setTextFormat(Qt::PlainText);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setIndent(1);
        setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
        FEnd.setSingleShot(true);
        QObject::connect(&FEnd, &QTimer::timeout, this, &QWidget::hide);
    }

    // Shows Text with its top left corner at Place on the screen, moved left
    // as far as it takes to fit on the screen.
    void Show(const QString& Text, QPoint Place) {
        setText(Text);
        adjustSize();
        if (const QScreen* Screen = parentWidget()->screen()) {
            const QRect Area = Screen->availableGeometry();
            Place.setX(std::max(Area.left(), std::min(Place.x(), Area.right() + 1 - width())));
        }
        move(Place);
        show();
        raise();
        FEnd.start(kNoticeMilliseconds);
    }

protected:
    void paintEvent(QPaintEvent* Event) override {
        QStylePainter Painter(this);
        QStyleOptionFrame Panel;
        Panel.initFrom(this);
        Painter.drawPrimitive(QStyle::PE_PanelTipLabel, Panel);
        Painter.end();
        QLabel::paintEvent(Event);
    }

private:
    QTimer FEnd;
};

NoticeLabel* NoticeAt(const QWidget& Control) {
    return static_cast<NoticeLabel*>(Control.findChild<QLabel*>(kNoticeName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void ShowNotice(TControl& Control, const AnsiString& Text) {
    QWidget& Widget = Control.Widget();
    NoticeLabel* Notice = NoticeAt(Widget);
    if (!Notice) Notice = new NoticeLabel(Widget);
    Notice->Show(ToVisibleQString(Text), Widget.mapToGlobal(QPoint(0, Widget.height())));
}

void HideNotice(TControl& Control) {
    if (NoticeLabel* Notice = NoticeAt(Control.Widget())) Notice->hide();
}

const QLabel* ShownNotice(const TControl& Control) {
    const NoticeLabel* Notice = NoticeAt(Control.Widget());
    return Notice && Notice->isVisible() ? Notice : nullptr;
}

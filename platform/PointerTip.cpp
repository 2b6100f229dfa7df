#include "platform/PointerTip.h"

#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QToolTip>
#include <QWidget>

namespace {

// What the last tip said; empty once hidden (the tip itself fades out a
// moment later).
QString& ShownText()
{
    static QString text;
    return text;
}

} // namespace

void QxShowPointerTip(CWnd* pWnd, CPoint clientPoint, const CString& text)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget || text.IsEmpty()) {
        QxHidePointerTip();
        return;
    }
    const QPoint global = pWidget->mapToGlobal(QPoint(clientPoint.x, clientPoint.y));
    // Showing the same text again at the same place keeps the tip as it is.
    if (QToolTip::isVisible() && ShownText() == QxToQString(text))
        return;
    ShownText() = QxToQString(text);
    QToolTip::showText(global, ShownText(), pWidget);
}

void QxHidePointerTip()
{
    if (ShownText().isEmpty())
        return;
    ShownText().clear();
    QToolTip::hideText();
}

CString QxPointerTipText()
{
    return QToolTip::isVisible() ? QxFromQString(ShownText()) : CString();
}

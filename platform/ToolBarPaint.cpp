/*
 * Finds where a tool bar's items lie, reads its background colour and lets a caller draw over its
 * separators. QxSetToolBarPaintHook gives the Qt bar one QxSeparatorPainter as a child object,
 * which filters the bar's events to find separators and each separator's events to catch its
 * painting. On a paint event the separator draws itself first, then the hook draws into a cleared
 * 32-bit bitmap, and that bitmap is blended over the separator.
 */
#include "platform/ToolBarPaint.h"

#include "platform/Dib.h"
#include "platform/WndQt.h"

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// Qt keeps the separator's class private, so there is no type to cast to and the class name has to
// be compared.
bool QxIsSeparatorWidget(const QObject* pObject)
{
    return pObject && pObject->isWidgetType() && qstrcmp(pObject->metaObject()->className(), "QToolBarSeparator") == 0;
}

// Watches the bar for separators and paints the hook over each of them.
class QxSeparatorPainter : public QObject
{
public:
    QxSeparatorPainter(QToolBar* pBar, std::function<void(CDC*)> hook)
        : QObject(pBar), m_pBar(pBar), m_hook(std::move(hook))
    {
        pBar->installEventFilter(this);
        // Separators added before the hook was set send no ChildAdded any more, so they are picked
        // up here.
        for (QObject* pChild : pBar->children())
            Watch(pChild);
    }

    void SetHook(std::function<void(CDC*)> hook) { m_hook = std::move(hook); }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pBar) {
            // At ChildAdded a child may still be under construction and not yet answer to its
            // final class name; ChildPolished comes later and catches it.
            if (pEvent->type() == QEvent::ChildAdded || pEvent->type() == QEvent::ChildPolished)
                Watch(static_cast<QChildEvent*>(pEvent)->child());
            return false;
        }
        if (pEvent->type() != QEvent::Paint || m_bPainting || !m_hook || !QxIsSeparatorWidget(pWatched))
            return false;
        auto* pSeparator = static_cast<QWidget*>(pWatched);
        // The separator's own look first, then the hook's drawing over it.
        m_bPainting = true;
        // event() is public in QObject, and the direct call goes past the event filters.
        static_cast<QObject*>(pSeparator)->event(pEvent);
        m_bPainting = false;
        const int w = pSeparator->width(), h = pSeparator->height();
        CDibSection bitmap;
        if (w <= 0 || h <= 0 || !bitmap.Create(w, h))
            return true;
        // Words the hook leaves alone keep alpha 0 and let the separator show.
        std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(w) * h, 0u);
        CDC dc;
        dc.SelectObject(&bitmap);
        // With the separator's position as origin, a hook drawing at bar x 120 lands in column 0
        // when the separator stands at x 120.
        dc.SetWindowOrg(pSeparator->x(), pSeparator->y());
        dc.QxSetClipBox(CRect(0, 0, w, h));
        m_hook(&dc);
        dc.SelectObject(static_cast<CDibSection*>(nullptr));
        const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), w, h, w * 4, QImage::Format_ARGB32);
        QPainter painter(pSeparator);
        painter.drawImage(0, 0, image);
        return true;
    }

private:
    void Watch(QObject* pChild)
    {
        if (!QxIsSeparatorWidget(pChild))
            return;
        // One separator can come through here at both ChildAdded and ChildPolished.
        pChild->removeEventFilter(this);
        pChild->installEventFilter(this);
        // Beneath the bar's child windows, as the bar's own face is.
        static_cast<QWidget*>(pChild)->lower();
    }

    QToolBar* m_pBar;
    std::function<void(CDC*)> m_hook;
    bool m_bPainting = false;
};

} // namespace

BOOL QxGetToolBarItemRect(const CToolBar* pBar, int nIndex, CRect& rc)
{
    auto* pWidget = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (!pWidget || nIndex < 0 || nIndex >= pBar->GetCount())
        return FALSE;
    const QList<QAction*> actions = pWidget->actions();
    if (nIndex >= actions.size())
        return FALSE;
    QWidget* pItem = pWidget->widgetForAction(actions[nIndex]);
    if (!pItem || pItem->isHidden() || pItem->parentWidget() != pWidget)
        return FALSE;
    rc = QxFromQRect(pItem->geometry());
    return TRUE;
}

BOOL QxGetToolBarBackground(const CToolBar* pBar, COLORREF& cr)
{
    const QWidget* pWidget = pBar ? pBar->GetWidget() : nullptr;
    if (!pWidget)
        return FALSE;
    const QColor colour = pWidget->palette().color(pWidget->backgroundRole());
    cr = RGB(colour.red(), colour.green(), colour.blue());
    return TRUE;
}

void QxSetToolBarPaintHook(CToolBar* pBar, std::function<void(CDC*)> hook)
{
    auto* pWidget = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (!pWidget)
        return;
    QxSeparatorPainter* pPainter = nullptr;
    for (QObject* pChild : pWidget->children())
        if (auto* p = dynamic_cast<QxSeparatorPainter*>(pChild))
            pPainter = p;
    // An existing painter stays on the bar even for an empty hook; its event filter then leaves
    // the separators to Qt.
    if (pPainter)
        pPainter->SetHook(std::move(hook));
    else if (hook)
        new QxSeparatorPainter(pWidget, std::move(hook));
    pWidget->update();
}

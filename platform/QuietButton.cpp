/*
 * Makes a painted button whose left mouse button goes to its own handlers and not to the Qt
 * widget. Create installs an event filter on the widget; the filter finds the CQuietButton behind
 * it, turns the event into MK_ flags and a client point, calls OnLButtonDown or OnLButtonUp and
 * swallows the event.
 */
#include "platform/QuietButton.h"

#include "platform/View.h"
#include "platform/WndQt.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

IMPLEMENT_DYNAMIC(CQuietButton, CPaintedButton)

namespace {

// Hands the left button to the owner and keeps it from the button itself.
class QxQuietPress : public QObject
{
public:
    // The widget is the filter's parent and deletes it, so Create can drop the pointer.
    explicit QxQuietPress(QWidget* pWidget) : QObject(pWidget) { pWidget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (pObject != parent() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
             type != QEvent::MouseButtonDblClick))
            return QObject::eventFilter(pObject, pEvent);
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return QObject::eventFilter(pObject, pEvent);
        auto* pOwner = dynamic_cast<CQuietButton*>(CWnd::FromWidget(qobject_cast<QWidget*>(pObject)));
        if (!pOwner)
            return QObject::eventFilter(pObject, pEvent);
        const QPoint at = pMouse->position().toPoint();
        UINT nFlags = MK_LBUTTON;
        if (pMouse->modifiers() & Qt::ShiftModifier)
            nFlags |= MK_SHIFT;
        if (pMouse->modifiers() & Qt::ControlModifier)
            nFlags |= MK_CONTROL;
        // A release reports the button as no longer held, hence MK_LBUTTON is taken out. A double
        // click arrives as another press.
        if (type == QEvent::MouseButtonRelease)
            pOwner->OnLButtonUp(nFlags & ~MK_LBUTTON, CPoint(at.x(), at.y()));
        else
            pOwner->OnLButtonDown(nFlags, CPoint(at.x(), at.y()));
        return true;
    }
};

} // namespace

BOOL CQuietButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CPaintedButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    new QxQuietPress(GetWidget());
    return TRUE;
}

#include "platform/SystemInfo.h"

#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

BOOL GetWorkArea(RECT& rect)
{
    QScreen* pScreen = PrimaryScreen();
    if (!pScreen)
        return FALSE;
    const QRect area = pScreen->availableGeometry();
    rect.left = area.left();
    rect.top = area.top();
    rect.right = area.left() + area.width();
    rect.bottom = area.top() + area.height();
    return TRUE;
}

CString GetMessageFontFaceName()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return CString();
    return QxFromQString(QFontInfo(QGuiApplication::font()).family());
}

WORD GetSystemDefaultLangID()
{
    // Primary language ids of the desktop platform, sublanguage "default" (1).
    struct Entry { QLocale::Language language; WORD primary; };
    static const Entry kTable[] = {
        {QLocale::Arabic, 0x01}, {QLocale::Bulgarian, 0x02}, {QLocale::Chinese, 0x04}, {QLocale::Czech, 0x05},
        {QLocale::Danish, 0x06}, {QLocale::German, 0x07}, {QLocale::Greek, 0x08}, {QLocale::English, 0x09},
        {QLocale::Spanish, 0x0A}, {QLocale::Finnish, 0x0B}, {QLocale::French, 0x0C}, {QLocale::Hebrew, 0x0D},
        {QLocale::Hungarian, 0x0E}, {QLocale::Italian, 0x10}, {QLocale::Japanese, 0x11}, {QLocale::Korean, 0x12},
        {QLocale::Dutch, 0x13}, {QLocale::NorwegianBokmal, 0x14}, {QLocale::Polish, 0x15},
        {QLocale::Portuguese, 0x16}, {QLocale::Romanian, 0x18}, {QLocale::Russian, 0x19},
        {QLocale::Swedish, 0x1D}, {QLocale::Thai, 0x1E}, {QLocale::Turkish, 0x1F}, {QLocale::Ukrainian, 0x22},
    };
    const QLocale::Language language = QLocale::system().language();
    for (const Entry& entry : kTable) {
        if (entry.language == language)
            return static_cast<WORD>((1 << 10) | entry.primary);
    }
    return 0x0400;
}

BOOL GetVersionEx(OSVERSIONINFOEX* /*pInfo*/)
{
    return FALSE;
}

BOOL GetWindowPlacement(const CWnd* pWnd, WINDOWPLACEMENT* pPlacement)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget || !pPlacement)
        return FALSE;
    *pPlacement = WINDOWPLACEMENT();
    const Qt::WindowStates states = pWidget->windowState();
    if (pWidget->isHidden())
        pPlacement->showCmd = SW_HIDE;
    else if (states & Qt::WindowMinimized)
        pPlacement->showCmd = SW_SHOWMINIMIZED;
    else if (states & Qt::WindowMaximized)
        pPlacement->showCmd = SW_SHOWMAXIMIZED;
    else
        pPlacement->showCmd = SW_SHOWNORMAL;
    if ((states & Qt::WindowMinimized) && (states & Qt::WindowMaximized))
        pPlacement->flags |= WPF_RESTORETOMAXIMIZED;
    const QRect normal = pWidget->normalGeometry().isValid() ? pWidget->normalGeometry() : pWidget->geometry();
    pPlacement->rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                    normal.top() + normal.height()};
    return TRUE;
}

BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget || !pPlacement)
        return FALSE;
    const RECT& rc = pPlacement->rcNormalPosition;
    if (rc.right > rc.left && rc.bottom > rc.top) {
        pWidget->move(rc.left, rc.top);
        pWidget->resize(rc.right - rc.left, rc.bottom - rc.top);
    }
    pWnd->ShowWindow(static_cast<int>(pPlacement->showCmd));
    return TRUE;
}

namespace {

// Calls its function on the close request of the widget it watches.
class QxCloseWatcher : public QObject
{
public:
    QxCloseWatcher(QWidget* pWidget, std::function<void()> fn) : QObject(pWidget), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close && m_fn)
            m_fn();
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    std::function<void()> m_fn;
};

} // namespace

void QxWhenWindowCloses(CWnd* pWnd, std::function<void()> fn)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return;
    pWidget->installEventFilter(new QxCloseWatcher(pWidget, std::move(fn)));
}

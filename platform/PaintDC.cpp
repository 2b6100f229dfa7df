/*
 * Turns a widget's Qt events into window messages and gives WM_PAINT handlers a bitmap to draw on.
 * An event filter sends the messages; for a paint, QxPaintInto prepares the bitmap, makes it known
 * through g_pPaint and sends WM_PAINT. A CPaintDC built on that window during the send picks the
 * bitmap up and marks the paint as taken. The filter then shows the bitmap, or lets the widget
 * paint itself if the paint was not taken. QxPaintWindowInto uses the same steps but leaves the
 * pixels with its caller.
 */
#include "platform/PaintDC.h"

#include "platform/Dib.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/MouseFlags.h"
#include "platform/Cursor.h"
#include "platform/View.h"
#include "platform/WndQt.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <QFontInfo>

#include <algorithm>
#include <cstring>

namespace {

// The paint in progress: the window, its bitmap, the part to renew and
// whether a CPaintDC took it.
struct QxPaintScope
{
    CWnd* pWnd = nullptr;
    CDibSection* pBitmap = nullptr;
    CRect rcUpdate;
    // Set by the CPaintDC constructor and returned by QxPaintInto as its result.
    bool bOpened = false;
};
// Points to a local variable of the innermost QxPaintInto call and is null outside a paint.
QxPaintScope* g_pPaint = nullptr;

DWORD QxWordOf(const QColor& c)
{
    return 0xFF000000u | (static_cast<DWORD>(c.red()) << 16) | (static_cast<DWORD>(c.green()) << 8) |
           static_cast<DWORD>(c.blue());
}

// Sends WM_PAINT with a fresh bitmap; true when a CPaintDC drew on it.
bool QxPaintInto(CWnd* pWnd, QWidget* pWidget, const QRect& update, CDibSection& bitmap)
{
    const int w = std::max(1, pWidget->width()), h = std::max(1, pWidget->height());
    if (!bitmap.Create(w, h))
        return false;
    std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(w) * h,
              QxWordOf(pWidget->palette().color(pWidget->backgroundRole())));
    QxPaintScope scope;
    scope.pWnd = pWnd;
    scope.pBitmap = &bitmap;
    // An empty rectangle, as QxPaintWindowInto passes, stands for the whole window.
    scope.rcUpdate = QxFromQRect(update.isEmpty() ? QRect(0, 0, w, h) : update);
    // Kept and put back after the message, so that a paint started from inside a WM_PAINT handler
    // does not cut the outer one off from its bitmap.
    QxPaintScope* pOuter = g_pPaint;
    g_pPaint = &scope;
    pWnd->SendMessage(WM_PAINT, 0, 0);
    g_pPaint = pOuter;
    return scope.bOpened;
}

// Packs x into the low word and y into the high word. Going through short keeps negative
// positions, as when the mouse is dragged out of the window: (-5, 10) gives words 0xFFFB and
// 0x000A, and 0xFFFB read as a short is -5 again.
LPARAM QxPointParam(const QPoint& p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

// Event filter that sends the messages for one widget. It is a child of that widget, so it dies
// with it, even in the middle of a handler.
class QxMessageRouter : public QObject
{
public:
    QxMessageRouter(QWidget* pWidget) : QObject(pWidget), m_pWidget(pWidget) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        CWnd* pWnd = CWnd::FromWidget(m_pWidget);
        if (pWatched != m_pWidget || !pWnd)
            return QObject::eventFilter(pWatched, pEvent);
        switch (pEvent->type()) {
        case QEvent::Paint: {
            CDibSection bitmap;
            // Without a CPaintDC the event goes on to the widget, which paints as usual.
            if (!QxPaintInto(pWnd, m_pWidget, static_cast<QPaintEvent*>(pEvent)->rect(), bitmap))
                break;
            const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), bitmap.GetWidth(),
                               bitmap.GetHeight(), bitmap.GetWidth() * 4, QImage::Format_RGB32);
            QPainter painter(m_pWidget);
            painter.drawImage(0, 0, image);
            // Keeps the widget's own painting from covering the image.
            return true;
        }
        case QEvent::MouseMove: {
            // A cursor the window sets while it handles the move is its own.
            QxSetCursorWindow(m_pWidget);
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            pWnd->SendMessage(WM_MOUSEMOVE, QxMouseFlags(pMouse) & (MK_LBUTTON | MK_SHIFT | MK_CONTROL),
                              QxPointParam(pMouse->position().toPoint()));
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            if (pMouse->button() == Qt::LeftButton) {
                // If the handler destroys the widget, this filter goes too, and the call at the
                // end of the function would use a dead object. The guard is a local variable, so
                // it can still be asked.
                const QPointer<QWidget> guard(m_pWidget);
                pWnd->SendMessage(pEvent->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                                  QxMouseFlags(pMouse) & (MK_LBUTTON | MK_SHIFT | MK_CONTROL),
                                  QxPointParam(pMouse->position().toPoint()));
                if (!guard)
                    return true; // the handler closed the window
            } else if (pMouse->button() == Qt::RightButton && pEvent->type() == QEvent::MouseButtonPress) {
                const QPointer<QWidget> guard(m_pWidget);
                pWnd->SendMessage(WM_RBUTTONDOWN,
                                  QxMouseFlags(pMouse) & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL),
                                  QxPointParam(pMouse->position().toPoint()));
                if (!guard)
                    return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            // The mouse's right button came as WM_RBUTTONDOWN; the menu key
            // asks without a point.
            if (static_cast<QContextMenuEvent*>(pEvent)->reason() == QContextMenuEvent::Keyboard) {
                pWnd->SendMessage(WM_CONTEXTMENU, 0, static_cast<LPARAM>(-1));
                return true;
            }
            break;
        case QEvent::Leave:
            pWnd->SendMessage(WM_MOUSELEAVE, 0, 0);
            break;
        case QEvent::Resize: {
            const QSize size = static_cast<QResizeEvent*>(pEvent)->size();
            // Width goes in the low word and height in the high word: 800 x 600 gives 0x02580320.
            // The filter runs before the widget handles its own resize event.
            pWnd->SendMessage(WM_SIZE, 0,
                              MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QWidget* m_pWidget;
};

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    CreateCompatibleDC(nullptr);
    // The bitmap goes to the first CPaintDC opened on the window being painted. One for another
    // window, or a second one in the same paint, gets none, and IsPainting is then FALSE unless a
    // bitmap is selected later.
    if (g_pPaint && g_pPaint->pWnd == pWnd && !g_pPaint->bOpened) {
        g_pPaint->bOpened = true;
        SelectObject(g_pPaint->pBitmap);
        QxSetClipBox(g_pPaint->rcUpdate);
    }
}

CPaintDC::~CPaintDC()
{
    // Lets go of the bitmap, which belongs to the code that started the paint and outlives this
    // context.
    SelectObject(static_cast<CDibSection*>(nullptr));
}

void QxRouteWindowMessages(CWnd* pWnd)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    // Once per widget.
    if (!pWidget || pWidget->property("qxRoutesMessages").toBool())
        return;
    // The mark is stored on the widget itself, so a new widget for the same window is routed
    // afresh.
    pWidget->setProperty("qxRoutesMessages", true);
    // Without tracking, Qt reports moves just while a button is held down.
    pWidget->setMouseTracking(true);
    pWidget->installEventFilter(new QxMessageRouter(pWidget));
}

BOOL QxPaintWindowInto(CWnd* pWnd, CDibSection& pixels)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return FALSE;
    return QxPaintInto(pWnd, pWidget, QRect(), pixels) ? TRUE : FALSE;
}

BOOL QxGetWindowFont(const CWnd* pWnd, LOGFONT& logFont)
{
    const QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return FALSE;
    const QFont font = pWidget->font();
    // Clears the whole structure first; the face name copied below relies on it for its final
    // zero.
    logFont = LOGFONT{};
    const QFontInfo info(font);
    // A negative height means character height rather than cell height, so 16 pixels become -16.
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() gives -1.
    logFont.lfHeight = -info.pixelSize();
    logFont.lfWeight = static_cast<LONG>(font.weight());
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    const QByteArray face = font.family().toUtf8();
    // Copies at most LF_FACESIZE - 1 bytes, so a long name is cut short and the last byte stays
    // zero.
    std::strncpy(logFont.lfFaceName, face.constData(), LF_FACESIZE - 1);
    return TRUE;
}

/*
 * Puts a trackbar and an up-down pair on Qt widgets. Movements of the thumb leave QSlider as
 * signals and reach HScroll as scroll codes. Where the class paints itself, paint and mouse events
 * go from the widget to the window's virtual handlers first, and the mouse defaults hand the event
 * back to QSlider; for that round trip the widget keeps the current event while the handler runs.
 * The up-down control keeps its position itself, and its arrows end in Step, which tells the
 * parent before it moves.
 */
#include "platform/Slider.h"

#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/MouseFlags.h"
#include "platform/View.h"
#include "platform/WndQt.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

// ---------------------------------------------------------------------------
// The slider's widget: a plain slider unless its window paints itself, in
// which case the paint and the left-button events go through the window.

class QxSlider : public QSlider
{
public:
    explicit QxSlider(QWidget* pParent) : QSlider(Qt::Horizontal, pParent) {}

    // The default handling of the event being dispatched, if any.
    void DefaultPress()
    {
        // The type check makes a default called from the wrong handler do nothing: DefaultPress
        // during a move, say, passes nothing on. Outside a dispatch m_pEvent is null and the call
        // has no effect either.
        if (m_pEvent && m_pEvent->type() == QEvent::MouseButtonPress)
            QSlider::mousePressEvent(m_pEvent);
    }
    void DefaultRelease()
    {
        if (m_pEvent && m_pEvent->type() == QEvent::MouseButtonRelease)
            QSlider::mouseReleaseEvent(m_pEvent);
    }
    void DefaultMove()
    {
        if (m_pEvent && m_pEvent->type() == QEvent::MouseMove)
            QSlider::mouseMoveEvent(m_pEvent);
    }

    QRect HandleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
    QRect GrooveRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    }

protected:
    // Null means that QSlider handles the event alone, either because no CSliderCtrl belongs to
    // the widget or because its PaintsItself answers FALSE.
    CSliderCtrl* Owner() const
    {
        auto* pSlider = dynamic_cast<CSliderCtrl*>(CWnd::FromWidget(this));
        return pSlider && pSlider->PaintsItself() ? pSlider : nullptr;
    }

    void paintEvent(QPaintEvent* pEvent) override
    {
        CSliderCtrl* pSlider = Owner();
        if (!pSlider) {
            QSlider::paintEvent(pEvent);
            return;
        }
        const int w = width(), h = height();
        CDibSection bitmap;
        if (w <= 0 || h <= 0 || !bitmap.Create(w, h))
            return;
        const QColor window = palette().color(QPalette::Window);
        // The pixel is packed as 0x00RRGGBB, the layout QImage::Format_RGB32 reads below: red 255,
        // green 128, blue 0 gives 0x00FF8000.
        const DWORD px = (static_cast<DWORD>(window.red()) << 16) | (static_cast<DWORD>(window.green()) << 8) |
                         static_cast<DWORD>(window.blue());
        std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(w) * static_cast<size_t>(h), px);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        pSlider->OnPaintSlider(&dc);
        dc.SelectObject(static_cast<CDibSection*>(nullptr));
        // The image only wraps the bitmap's memory, w * 4 bytes a row without padding, so the
        // bitmap has to live until drawImage is done.
        const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), w, h, w * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        CSliderCtrl* pSlider = Owner();
        if (!pSlider || pEvent->button() != Qt::LeftButton) {
            QSlider::mousePressEvent(pEvent);
            return;
        }
        Dispatch(pEvent, [&] { pSlider->OnLButtonDown(QxMouseFlags(pEvent), QxMousePoint(pEvent)); });
    }
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        CSliderCtrl* pSlider = Owner();
        if (!pSlider || pEvent->button() != Qt::LeftButton) {
            QSlider::mouseReleaseEvent(pEvent);
            return;
        }
        Dispatch(pEvent, [&] { pSlider->OnLButtonUp(QxMouseFlags(pEvent), QxMousePoint(pEvent)); });
    }
    // Moves are passed on whichever button is down, also with none: a move event names no button
    // of its own, and Create turns mouse tracking on for a slider that paints itself.
    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        CSliderCtrl* pSlider = Owner();
        if (!pSlider) {
            QSlider::mouseMoveEvent(pEvent);
            return;
        }
        Dispatch(pEvent, [&] { pSlider->OnMouseMove(QxMouseFlags(pEvent), QxMousePoint(pEvent)); });
    }

private:
    template <class F>
    void Dispatch(QMouseEvent* pEvent, F handler)
    {
        // The outer event is put back afterwards, so that a handler during which another mouse
        // event reaches this widget still finds its own event when it then calls a default.
        QMouseEvent* pOuter = m_pEvent;
        m_pEvent = pEvent;
        QxSetCursorWindow(this);
        handler();
        m_pEvent = pOuter;
    }

    QMouseEvent* m_pEvent = nullptr;
};

// ---------------------------------------------------------------------------
// CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pSlider = new QxSlider(pParent);
    if (PaintsItself())
        pSlider->setMouseTracking(true);
    pSlider->setTickPosition(QSlider::NoTicks);
    pSlider->setGeometry(QxToQRect(rect));
    // On a slider that paints itself, a handler that leaves out its default keeps the event from
    // QSlider; without the default press no drag starts, and these signals do not come from it.
    QObject::connect(pSlider, &QSlider::sliderMoved, pSlider,
                     [this](int nPos) { HScroll(SB_THUMBTRACK, static_cast<UINT>(nPos)); });
    QObject::connect(pSlider, &QSlider::sliderReleased, pSlider,
                     [this, pSlider] { HScroll(SB_THUMBPOSITION, static_cast<UINT>(pSlider->value())); });
    // Keys and clicks beside the thumb: reported once the value moved.
    QObject::connect(pSlider, &QSlider::actionTriggered, pSlider, [this, pSlider](int nAction) {
        // The code is chosen now, but the position is read in the queued call: at 40 with a page
        // step of 20, SliderPageStepAdd sends SB_PAGEDOWN with 60. The call is bound to pSlider,
        // so it is dropped if the widget is deleted first.
        UINT nCode = SB_ENDSCROLL;
        switch (nAction) {
        case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
        default: return; // dragging is told by sliderMoved
        }
        // The action is triggered before the value changes.
        QMetaObject::invokeMethod(
            pSlider, [this, pSlider, nCode] { HScroll(nCode, static_cast<UINT>(pSlider->value())); },
            Qt::QueuedConnection);
    });
    AttachWidget(pSlider, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL /*bRedraw*/)
{
    if (auto* pSlider = qobject_cast<QSlider*>(GetWidget())) {
        QSignalBlocker block(pSlider);
        pSlider->setRange(nMin, nMax);
        // A page is a fifth of the range in whole numbers, but at least 1: 0 to 100 gives 20,
        // while 0 to 3 would give 0 and takes 1.
        pSlider->setPageStep(std::max(1, (nMax - nMin) / 5));
    }
}

// Like GetRangeMax and GetPos, this answers 0 while there is no widget, which a caller cannot tell
// from a real 0.
int CSliderCtrl::GetRangeMin() const
{
    auto* pSlider = qobject_cast<QSlider*>(GetWidget());
    return pSlider ? pSlider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    auto* pSlider = qobject_cast<QSlider*>(GetWidget());
    return pSlider ? pSlider->maximum() : 0;
}

int CSliderCtrl::GetPos() const
{
    auto* pSlider = qobject_cast<QSlider*>(GetWidget());
    return pSlider ? pSlider->value() : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
    if (auto* pSlider = qobject_cast<QSlider*>(GetWidget())) {
        // While the thumb is held down, setValue emits sliderMoved; unblocked, the program's own
        // change would come back through HScroll as a drag.
        QSignalBlocker block(pSlider);
        pSlider->setValue(nPos);
    }
}

void CSliderCtrl::HScroll(UINT /*nSBCode*/, UINT /*nPos*/) {}

void CSliderCtrl::OnPaintSlider(CDC* /*pDC*/) {}

// The arguments go unused because QSlider gets the original event: a class that calls this default
// with another point does not move the press.
void CSliderCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (auto* pSlider = dynamic_cast<QxSlider*>(GetWidget()))
        pSlider->DefaultPress();
}

void CSliderCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (auto* pSlider = dynamic_cast<QxSlider*>(GetWidget()))
        pSlider->DefaultRelease();
}

void CSliderCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    if (auto* pSlider = dynamic_cast<QxSlider*>(GetWidget()))
        pSlider->DefaultMove();
}

void CSliderCtrl::GetThumbRect(LPRECT lpRect) const
{
    auto* pSlider = dynamic_cast<QxSlider*>(GetWidget());
    *lpRect = pSlider ? QxFromQRect(pSlider->HandleRect()) : CRect();
}

void CSliderCtrl::GetChannelRect(LPRECT lpRect) const
{
    auto* pSlider = dynamic_cast<QxSlider*>(GetWidget());
    if (!pSlider) {
        *lpRect = CRect();
        return;
    }
    // The thumb's centre cannot come nearer to a groove end than half its width, so the band is
    // drawn in by nHalf and then widened by 2. A groove from 0 to 99 with a thumb 10 wide gives 3
    // to 97; the + 1 is there because QRect::right() is the last pixel inside.
    const QRect handle = pSlider->HandleRect();
    const QRect groove = pSlider->GrooveRect();
    const int nHalf = handle.width() / 2;
    const int yMid = handle.top() + handle.height() / 2;
    *lpRect = CRect(groove.left() + nHalf - 2, yMid - 2, groove.right() + 1 - nHalf + 2, yMid + 2);
}

// ---------------------------------------------------------------------------
// CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pFrame = new QWidget(pParent);
    auto* pLayout = new QVBoxLayout(pFrame);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    // The up arrow is added first and so lies on top. Auto-repeat clicks again while an arrow is
    // held, each time through Step, and without a focus policy the arrows leave the keyboard focus
    // where it was.
    for (int nDelta : {1, -1}) {
        auto* pArrow = new QToolButton(pFrame);
        pArrow->setArrowType(nDelta > 0 ? Qt::UpArrow : Qt::DownArrow);
        pArrow->setAutoRepeat(true);
        pArrow->setFocusPolicy(Qt::NoFocus);
        pArrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(pArrow, &QToolButton::clicked, pArrow, [this, nDelta] { Step(nDelta); });
        pLayout->addWidget(pArrow);
    }
    pFrame->setGeometry(QxToQRect(rect));
    AttachWidget(pFrame, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

// The position is left as it is; the next SetPos or Step brings it into the new range.
void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CSpinButtonCtrl::SetPos(int nPos)
{
    // std::clamp needs the smaller bound first, so a range given as 100 to 0 is turned round here;
    // a position of 120 then becomes 100.
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

// Only the pointer is stored while either side has no widget, so both must be created before this
// call for the arrows to be placed. Both geometries are relative to a parent widget, and line up
// when that parent is the same.
void CSpinButtonCtrl::SetBuddy(CWnd* pBuddy)
{
    m_pBuddy = pBuddy;
    QWidget* pArrows = GetWidget();
    QWidget* pBox = pBuddy ? pBuddy->GetWidget() : nullptr;
    if (!pArrows || !pBox)
        return;
    // The arrows sit inside the box's right edge, as tall as the box.
    const QRect box = pBox->geometry();
    // With a box at 10, 100 wide, and arrows 16 wide, the arrows take 94 to 109 and the box
    // shrinks to 84, ending at 93.
    const int cx = std::max(12, pArrows->width());
    pArrows->setGeometry(box.right() - cx + 1, box.top(), cx, box.height());
    pBox->setGeometry(box.left(), box.top(), box.width() - cx, box.height());
}

void CSpinButtonCtrl::Step(int nDelta)
{
    if (!GetWidget())
        return;
    // The step is stored before the notification so that the parent's handler can read it with
    // GetLastDelta; GetPos still gives the old position there. A position the handler sets is the
    // one the step is then added to.
    m_nLastDelta = nDelta;
    QxNotifyParent(GetWidget(), UDN_DELTAPOS);
    SetPos(m_nPos + nDelta);
}

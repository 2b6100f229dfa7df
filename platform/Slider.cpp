#include "platform/Slider.h"

#include "platform/View.h"
#include "platform/WndQt.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

// ---------------------------------------------------------------------------
// CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pSlider = new QSlider(Qt::Horizontal, pParent);
    pSlider->setTickPosition(QSlider::NoTicks);
    pSlider->setGeometry(QxToQRect(rect));
    QObject::connect(pSlider, &QSlider::sliderMoved, pSlider,
                     [this](int nPos) { HScroll(SB_THUMBTRACK, static_cast<UINT>(nPos)); });
    QObject::connect(pSlider, &QSlider::sliderReleased, pSlider,
                     [this, pSlider] { HScroll(SB_THUMBPOSITION, static_cast<UINT>(pSlider->value())); });
    // Keys and clicks beside the thumb: reported once the value moved.
    QObject::connect(pSlider, &QSlider::actionTriggered, pSlider, [this, pSlider](int nAction) {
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
        pSlider->setPageStep(std::max(1, (nMax - nMin) / 5));
    }
}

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
        QSignalBlocker block(pSlider);
        pSlider->setValue(nPos);
    }
}

void CSliderCtrl::HScroll(UINT /*nSBCode*/, UINT /*nPos*/) {}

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

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CSpinButtonCtrl::SetPos(int nPos)
{
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

void CSpinButtonCtrl::SetBuddy(CWnd* pBuddy)
{
    m_pBuddy = pBuddy;
    QWidget* pArrows = GetWidget();
    QWidget* pBox = pBuddy ? pBuddy->GetWidget() : nullptr;
    if (!pArrows || !pBox)
        return;
    // The arrows sit inside the box's right edge, as tall as the box.
    const QRect box = pBox->geometry();
    const int cx = std::max(12, pArrows->width());
    pArrows->setGeometry(box.right() - cx + 1, box.top(), cx, box.height());
    pBox->setGeometry(box.left(), box.top(), box.width() - cx, box.height());
}

void CSpinButtonCtrl::Step(int nDelta)
{
    if (!GetWidget())
        return;
    m_nLastDelta = nDelta;
    QxNotifyParent(GetWidget(), UDN_DELTAPOS);
    SetPos(m_nPos + nDelta);
}

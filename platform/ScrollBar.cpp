#include "platform/ScrollBar.h"

#include "platform/WndQt.h"

#include <QAbstractSlider>
#include <QScrollBar>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

QScrollBar* ScrollBarOf(const CWnd* pWnd)
{
    return qobject_cast<QScrollBar*>(pWnd->GetWidget());
}

} // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pBar = new QScrollBar((dwStyle & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, pParent);
    pBar->setGeometry(QxToQRect(rect));
    pBar->setRange(0, 0);
    pBar->setPageStep(0);
    // A disabled arrow cancels the single step it would make.
    QObject::connect(pBar, &QAbstractSlider::actionTriggered, pBar, [this, pBar](int action) {
        const bool bBack = action == QAbstractSlider::SliderSingleStepSub;
        const bool bForward = action == QAbstractSlider::SliderSingleStepAdd;
        if ((bBack && (m_nArrows & ESB_DISABLE_LTUP)) || (bForward && (m_nArrows & ESB_DISABLE_RTDN))) {
            pBar->setSliderPosition(pBar->value());
            return;
        }
        if (!m_bOwnerPlaces)
            return;
        UINT nCode = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINELEFT; break;
        case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINERIGHT; break;
        case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGELEFT; break;
        case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGERIGHT; break;
        case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: nCode = SB_THUMBTRACK; break;
        default: break;
        }
        const int nAsked = pBar->sliderPosition();
        // The thumb goes back first: only the owner's SetScrollPos moves it.
        {
            const QSignalBlocker quiet(pBar);
            pBar->setSliderPosition(pBar->value());
        }
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(pBar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL,
                                 MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nAsked)),
                                 reinterpret_cast<LPARAM>(this));
        const QSignalBlocker quiet(pBar);
        pBar->setSliderPosition(pBar->value());
    });
    // Changes by the program are made with the signals blocked, so this
    // tells only the user's moves.
    QObject::connect(pBar, &QAbstractSlider::valueChanged, pBar, [pBar] { QxNotifyParent(pBar, static_cast<int>(SB_THUMBPOSITION)); });
    AttachWidget(pBar, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL /*bRedraw*/)
{
    if (QScrollBar* pBar = ScrollBarOf(this)) {
        const QSignalBlocker quiet(pBar);
        pBar->setRange(nMinPos, std::max(nMinPos, nMaxPos));
    }
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    QScrollBar* pBar = ScrollBarOf(this);
    if (lpMinPos)
        *lpMinPos = pBar ? pBar->minimum() : 0;
    if (lpMaxPos)
        *lpMaxPos = pBar ? pBar->maximum() : 0;
}

int CScrollBar::SetScrollPos(int nPos, BOOL /*bRedraw*/)
{
    QScrollBar* pBar = ScrollBarOf(this);
    if (!pBar)
        return 0;
    const int nPrevious = pBar->value();
    const QSignalBlocker quiet(pBar);
    pBar->setValue(nPos);
    return nPrevious;
}

void CScrollBar::SetPageSize(UINT nPage)
{
    if (QScrollBar* pBar = ScrollBarOf(this)) {
        const QSignalBlocker quiet(pBar);
        pBar->setPageStep(static_cast<int>(nPage));
    }
}

UINT CScrollBar::GetPageSize() const
{
    QScrollBar* pBar = ScrollBarOf(this);
    return pBar ? static_cast<UINT>(pBar->pageStep()) : 0;
}

int CScrollBar::GetScrollPos() const
{
    QScrollBar* pBar = ScrollBarOf(this);
    return pBar ? pBar->value() : 0;
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    QScrollBar* pBar = ScrollBarOf(this);
    if (!pBar)
        return FALSE;
    m_nArrows = nArrowFlags & ESB_DISABLE_BOTH;
    pBar->setEnabled(m_nArrows != ESB_DISABLE_BOTH);
    return TRUE;
}

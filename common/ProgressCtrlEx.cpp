#include "common/ProgressCtrlEx.h"

#include "common/MemDC.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CProgressCtrlEx, CProgressCtrl)

CProgressCtrlEx::CProgressCtrlEx() : m_crBar(RGB(240, 230, 220)), m_crBack(GetSysColor(COLOR_BTNFACE))
{
    MapMessage(WM_PAINT, &CProgressCtrlEx::OnPaint);
    MapMessage(WM_ERASEBKGND, &CProgressCtrlEx::OnEraseBkgnd);
    MapMessage(WM_SIZE, &CProgressCtrlEx::OnSize);
}

BOOL CProgressCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CProgressCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    RouteMessages();
    return TRUE;
}

BOOL CProgressCtrlEx::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    RouteMessages();
    return TRUE;
}

void CProgressCtrlEx::RouteMessages()
{
    QxRouteWindowMessages(this);
}

void CProgressCtrlEx::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CProgressCtrlEx::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CProgressCtrlEx::SetPos(int nPos)
{
    if (!GetSafeHwnd())
        return -1;
    const int nOld = m_nPos;
    m_nPos = nPos;
    CRect rc;
    GetClientRect(&rc);
    const int nSpan = m_nUpper - m_nLower;
    const int nWidth =
        nSpan != 0 ? static_cast<int>(static_cast<double>(rc.Width()) * (m_nPos - m_nLower) / nSpan) : 0;
    if (nWidth != m_nLastWidth) {
        m_nLastWidth = nWidth;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
    return nOld;
}

int CProgressCtrlEx::StepIt()
{
    return SetPos(m_nPos + m_nStep);
}

int CProgressCtrlEx::OffsetPos(int nPos)
{
    return SetPos(m_nPos + nPos);
}

int CProgressCtrlEx::SetStep(int nStep)
{
    const int nOld = m_nStep;
    m_nStep = nStep;
    return nOld;
}

LRESULT CProgressCtrlEx::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    // An empty range draws nothing; the paint still ends.
    if (m_nLower >= m_nUpper)
        return 0;
    const double fraction = static_cast<double>(m_nPos - m_nLower) / (m_nUpper - m_nLower);
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CMemDC memDC(&dc, rcClip);
    CRect rc;
    GetClientRect(&rc);
    const int x = rc.left + static_cast<int>(rc.Width() * fraction);
    CRect rcDone = rc, rcLeft = rc;
    rcDone.right = std::clamp(x, static_cast<int>(rc.left), static_cast<int>(rc.right));
    rcLeft.left = rcDone.right;
    memDC.FillSolidRect(rcDone, m_crBar);
    memDC.FillSolidRect(rcLeft, m_crBack);
    return 0;
}

LRESULT CProgressCtrlEx::OnEraseBkgnd(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CProgressCtrlEx::OnSize(WPARAM, LPARAM)
{
    m_nLastWidth = -1;
    return 0;
}

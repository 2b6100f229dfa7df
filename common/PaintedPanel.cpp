/*
 * Hands the panel's paints to a callback that is stored once the window has been created; without
 * a callback nothing is drawn.
 */
#include "common/PaintedPanel.h"

#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CPaintedPanel, CStatic)

CPaintedPanel::CPaintedPanel()
{
    MapMessage(WM_PAINT, &CPaintedPanel::OnPaint);
}

CPaintedPanel::~CPaintedPanel() = default;

BOOL CPaintedPanel::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, Painter painter)
{
    if (!CStatic::Create("", WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID))
        return FALSE;
    m_painter = std::move(painter);
    QxRouteWindowMessages(this);
    return TRUE;
}

LRESULT CPaintedPanel::OnPaint(WPARAM, LPARAM)
{
    // Constructed before the painter is checked, so that the paint request is answered even when
    // nothing is drawn.
    CPaintDC dc(this);
    if (!dc.IsPainting() || !m_painter)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    m_painter(dc, rc);
    return 0;
}

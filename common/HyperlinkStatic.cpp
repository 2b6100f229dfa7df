/*
 * Draws a caption as a link and answers the mouse messages mapped in the constructor. Create and
 * SubclassDlgItem both end in Subclassed, which reads the caption from the window and routes its
 * messages. The font is made late, at the first paint or click; MeasureText then stores the
 * caption's extent, and HitTest answers from it. Until a measurement exists, or after SetCaption
 * has dropped it, HitTest is false.
 */
#include "common/HyperlinkStatic.h"

#include "platform/DC.h"
#include "platform/PaintDC.h"
#include "platform/UrlOpen.h"

IMPLEMENT_DYNAMIC(CHyperlinkStatic, CStatic)

namespace {

constexpr UINT kLinkCursor = 4630;

} // namespace

CHyperlinkStatic::CHyperlinkStatic()
    : m_hLinkCursor(AfxLoadCursor(kLinkCursor)), m_hArrowCursor(LoadStandardCursor(IDC_ARROW))
{
    // The standard hand stands in when the program's own cursor cannot be loaded.
    if (!m_hLinkCursor)
        m_hLinkCursor = LoadStandardCursor(IDC_HAND);
    MapMessage(WM_PAINT, &CHyperlinkStatic::OnPaint);
    MapMessage(WM_MOUSEMOVE, &CHyperlinkStatic::OnMouseMove);
    MapMessage(WM_MOUSELEAVE, &CHyperlinkStatic::OnMouseLeave);
    MapMessage(WM_LBUTTONDOWN, &CHyperlinkStatic::OnLButtonDown);
}

CHyperlinkStatic::~CHyperlinkStatic() = default;

BOOL CHyperlinkStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    Subclassed();
    return TRUE;
}

BOOL CHyperlinkStatic::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    Subclassed();
    return TRUE;
}

void CHyperlinkStatic::Subclassed()
{
    GetWindowText(m_strCaption);
    m_bMeasured = 0;
    QxRouteWindowMessages(this);
}

void CHyperlinkStatic::SetCaption(const CString& caption)
{
    m_strCaption = caption;
    m_bMeasured = 0;
    if (GetSafeHwnd())
        Invalidate();
}

void CHyperlinkStatic::SetHelpId(int nHelpId)
{
    m_nHelpId = nHelpId;
    m_bHelp = TRUE;
}

void CHyperlinkStatic::CreateLinkFont()
{
    // The parent's font, underlined; without one there is no link font
    // (and the caption is never measured, so clicks do nothing).
    LOGFONT lf{};
    CWnd* pParent = GetParent();
    if (!pParent || !QxGetWindowFont(pParent, lf))
        return;
    lf.lfUnderline = 1;
    m_fontLink.DeleteObject();
    // On failure the flag stays 0, so the next paint or click tries again.
    if (m_fontLink.CreateFontIndirect(&lf))
        m_bFontCreated = 1;
}

void CHyperlinkStatic::MeasureText()
{
    if (m_bMeasured || !m_fontLink.IsCreated())
        return;
    CDC dc;
    CFont* pOld = dc.SelectObject(&m_fontLink);
    m_sizeCaption = dc.GetTextExtent(m_strCaption);
    dc.SelectObject(pOld);
    m_bMeasured = 1;
}

BOOL CHyperlinkStatic::HitTest(CPoint point) const
{
    // The right and bottom edges are outside: for an extent of 80 by 16, x from 0 to 79 and y from
    // 0 to 15 hit, while x = 80 misses.
    return m_bMeasured && point.x >= 0 && point.x < m_sizeCaption.cx && point.y >= 0 && point.y < m_sizeCaption.cy;
}

LRESULT CHyperlinkStatic::OnPaint(WPARAM, LPARAM)
{
    if (!m_bFontCreated)
        CreateLinkFont();
    CPaintDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontLink);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    // The text starts at the client origin, as HitTest assumes; moving it here means moving the
    // test too.
    dc.TextOut(0, 0, m_strCaption);
    dc.SelectObject(pOld);
    return 0;
}

LRESULT CHyperlinkStatic::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (!m_bHovering) {
        // The first move only starts watching for the mouse to leave.
        m_bHovering = 1;
        return 0;
    }
    MeasureText();
    SetCursor(HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) ? m_hLinkCursor : m_hArrowCursor);
    return 0;
}

LRESULT CHyperlinkStatic::OnMouseLeave(WPARAM, LPARAM)
{
    // The next move over the window is again a first move, which leaves the cursor alone.
    m_bHovering = 0;
    SetCursor(m_hArrowCursor);
    return 0;
}

LRESULT CHyperlinkStatic::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // A click may come before any paint or second move, so the font and the extent are made ready
    // here as well.
    if (!m_bFontCreated)
        CreateLinkFont();
    MeasureText();
    if (!HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
        return 0;
    if (m_bHelp) {
        OpenHelp();
    } else {
        QxOpenUrl(m_strURL); // a failure to open is not reported
    }
    return 0;
}

void CHyperlinkStatic::OnDestroy()
{
    CStatic::OnDestroy();
    m_fontLink.DeleteObject();
}

#include "common/ResizingDialog.h"

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/View.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CResizingDialog, CDialog)

// ---------------------------------------------------------------------------
// CResizingLayout

void CResizingLayout::SetControlInfo(WORD nControlId, WORD nAnchorFlags)
{
    if (nAnchorFlags == 0)
        return;
    m_ControlInfo.Add(static_cast<DWORD>(nAnchorFlags) << 16 | nControlId);
}

CString CResizingLayout::FormatProfileSection() const
{
    CString section;
    section.Format("%x", m_nProfileId ? m_nProfileId : m_nIDTemplate);
    return section;
}

LRESULT CResizingLayout::LayoutOnCreate(LPARAM lParam)
{
    // The outer size the window was made with is the smallest it can get.
    if (const auto* pCreate = reinterpret_cast<const CREATESTRUCT*>(lParam)) {
        m_nMinTrackWidth = pCreate->cx;
        m_nMinTrackHeight = pCreate->cy;
    }
    return 0;
}

void CResizingLayout::LayoutOnGetMinMaxInfo(LPARAM lParam) const
{
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    if (!pInfo || m_nMinTrackWidth == 0)
        return;
    pInfo->ptMinTrackSize.x = m_nMinTrackWidth;
    pInfo->ptMinTrackSize.y = m_nMinTrackHeight;
}

void CResizingLayout::LayoutOnSize(CWnd* pDialog, UINT nType, int cx, int cy)
{
    if (nType == SIZE_MINIMIZED)
        return;
    const int dx = cx - m_nLastWidth;
    const int dy = cy - m_nLastHeight;
    if (m_nLastWidth != 0) {
        m_bResized = TRUE;
        for (int i = 0; i < m_ControlInfo.GetSize(); ++i) {
            const DWORD info = m_ControlInfo.GetAt(i);
            const WORD nFlags = HIWORD(info);
            CWnd* pControl = pDialog->GetDlgItem(LOWORD(info));
            if (!pControl || nFlags == 0)
                continue;
            CRect rc;
            pControl->GetWindowRect(&rc);
            pDialog->ScreenToClient(&rc);
            if (nFlags & ANCHOR_SIZE_X) {
                rc.right += dx;
            } else if (nFlags & ANCHOR_MOVE_X) {
                rc.left += dx;
                rc.right += dx;
            }
            if (nFlags & ANCHOR_SIZE_Y) {
                rc.bottom += dy;
            } else if (nFlags & ANCHOR_MOVE_Y) {
                rc.top += dy;
                rc.bottom += dy;
            }
            pControl->MoveWindow(&rc, TRUE);
        }
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    if (m_bDrawGripper)
        pDialog->InvalidateRect(&m_rcGrip, TRUE);
}

void CResizingLayout::LayoutOnPaint(CWnd* pDialog)
{
    if (!m_bDrawGripper)
        return;
    CRect client;
    pDialog->GetClientRect(&client);
    m_rcGrip = client;
    m_rcGrip.left = client.right - GetSystemMetrics(SM_CXVSCROLL);
    m_rcGrip.top = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
    QxDrawSizeGrip(pDialog, m_rcGrip);
}

LRESULT CResizingLayout::LayoutOnNcHitTest(CWnd* pDialog, LPARAM lParam) const
{
    // Only presses on the dialog's surface are asked about: the default
    // answer is the client area.
    const LRESULT nHit = HTCLIENT;
    if (!m_bDrawGripper)
        return nHit;
    const CPoint point(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                       static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))));
    CRect rc;
    pDialog->GetWindowRect(&rc);
    rc.left = rc.right - GetSystemMetrics(SM_CXVSCROLL);
    rc.top = rc.bottom - GetSystemMetrics(SM_CYHSCROLL);
    return rc.PtInRect(point) ? HTBOTTOMRIGHT : nHit;
}

void CResizingLayout::RestoreSize(CDialog* pDialog, const CString& section)
{
    if (!m_bRememberSize)
        return;
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    const int cx = static_cast<int>(pApp->GetProfileInt(section, "CX", 0));
    const int cy = static_cast<int>(pApp->GetProfileInt(section, "CY", 0));
    if (cx != 0 && cy != 0)
        pDialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE);
}

void CResizingLayout::SaveSizeAndReset(CWnd* pDialog, const CString& section)
{
    if (m_bRememberSize && m_bResized && m_nLastWidth != 0 && m_nLastHeight != 0) {
        if (CWinApp* pApp = AfxGetApp()) {
            CRect rc;
            pDialog->GetWindowRect(&rc);
            pApp->WriteProfileInt(section, "CX", rc.Width());
            pApp->WriteProfileInt(section, "CY", rc.Height());
        }
    }
    m_nLastWidth = m_nLastHeight = 0;
    m_nMinTrackWidth = m_nMinTrackHeight = 0;
    m_bResized = FALSE;
}

// ---------------------------------------------------------------------------
// CResizingDialog

CResizingDialog::CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), CResizingLayout(nIDTemplate)
{
    MapMessage(WM_CREATE, &CResizingDialog::OnCreateMessage);
    MapMessage(WM_SIZE, &CResizingDialog::OnSizeMessage);
    MapMessage(WM_GETMINMAXINFO, &CResizingDialog::OnGetMinMaxInfoMessage);
    MapMessage(WM_PAINT, &CResizingDialog::OnPaintMessage);
    MapMessage(WM_NCHITTEST, &CResizingDialog::OnNcHitTestMessage);
}

CResizingDialog::~CResizingDialog()
{
    m_ControlInfo.RemoveAll();
    DestroyWindow();
}

void CResizingDialog::GetProfileSection(CString& section)
{
    section = FormatProfileSection();
}

BOOL CResizingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString section;
    GetProfileSection(section);
    RestoreSize(this, section);
    return FALSE;
}

void CResizingDialog::OnSize(UINT nType, int cx, int cy)
{
    LayoutOnSize(this, nType, cx, cy);
}

LRESULT CResizingDialog::OnNcHitTest(CPoint point)
{
    return LayoutOnNcHitTest(
        this, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<short>(point.x)),
                                           static_cast<WORD>(static_cast<short>(point.y)))));
}

void CResizingDialog::OnDestroy()
{
    CString section;
    GetProfileSection(section);
    SaveSizeAndReset(this, section);
    CDialog::OnDestroy();
}

LRESULT CResizingDialog::OnCreateMessage(WPARAM, LPARAM lParam)
{
    return LayoutOnCreate(lParam);
}

LRESULT CResizingDialog::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const auto size = static_cast<DWORD_PTR>(lParam);
    OnSize(static_cast<UINT>(wParam), LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT CResizingDialog::OnGetMinMaxInfoMessage(WPARAM, LPARAM lParam)
{
    LayoutOnGetMinMaxInfo(lParam);
    return 0;
}

LRESULT CResizingDialog::OnPaintMessage(WPARAM, LPARAM)
{
    LayoutOnPaint(this);
    return 0;
}

LRESULT CResizingDialog::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    return LayoutOnNcHitTest(this, lParam);
}

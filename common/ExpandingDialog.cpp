#include "common/ExpandingDialog.h"

#include "platform/Gdi.h"

IMPLEMENT_DYNAMIC(CExpandingDialog, CDialog)

CExpandingDialog::CExpandingDialog(UINT nIDTemplate, CWnd* pParentWnd, int nMarkerId, int nToggleId,
                                   BOOL bToggleBothWays)
    : CDialog(nIDTemplate, pParentWnd), m_nMarkerId(nMarkerId), m_nToggleId(nToggleId),
      m_bToggleBothWays(bToggleBothWays)
{
}

CExpandingDialog::~CExpandingDialog() = default;

BOOL CExpandingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCollapsed.LoadString(2800); // "Advanced >>"
    m_strExpanded.LoadString(2801);  // "Advanced <<"
    ShowExpanded(FALSE);
    return TRUE;
}

BOOL CExpandingDialog::CanChangeExpansion(BOOL /*bExpanded*/)
{
    return TRUE;
}

void CExpandingDialog::ExpansionChanged(BOOL /*bExpanded*/) {}

BOOL CExpandingDialog::SetExpanded(BOOL bExpand)
{
    bExpand = bExpand ? TRUE : FALSE;
    if (bExpand == m_bExpanded)
        return TRUE;
    if (CanChangeExpansion(m_bExpanded)) {
        ShowExpanded(bExpand);
        if (CWnd* pToggle = GetDlgItem(m_nToggleId)) {
            if (CWnd* pNext = QxGetWindow(pToggle, GW_HWNDNEXT))
                GotoDlgCtrl(pNext);
        }
        ExpansionChanged(m_bExpanded);
    }
    return m_bExpanded == bExpand;
}

BOOL CExpandingDialog::ToggleExpanded()
{
    return SetExpanded(!m_bExpanded);
}

void CExpandingDialog::ShowExpanded(BOOL bExpand)
{
    bExpand = bExpand ? TRUE : FALSE;
    if (bExpand == m_bExpanded)
        return;
    CWnd* pToggle = GetDlgItem(m_nToggleId);
    CWnd* pMarker = GetDlgItem(m_nMarkerId);
    if (!pToggle || !pMarker)
        return;

    CRect rcMarker;
    pMarker->GetWindowRect(&rcMarker);
    // Controls clear of the marker work only while expanded; those that
    // touch it keep their state.
    for (CWnd* pChild = QxGetWindow(this, GW_CHILD); pChild; pChild = QxGetWindow(pChild, GW_HWNDNEXT)) {
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        CRect rcCommon;
        if (!rcCommon.IntersectRect(&rcChild, &rcMarker))
            pChild->EnableWindow(bExpand);
    }

    CRect rcDialog;
    GetWindowRect(&rcDialog);
    if (!bExpand) {
        if (!m_pFullSize) {
            m_pFullSize = std::make_unique<CSize>(rcDialog.Width(), rcDialog.Height());
            pMarker->ShowWindow(SW_HIDE);
        }
        // The client area ends with the marker; the frame keeps its size.
        // (Measured against the client area: before the window first shows,
        // its frame is not yet placed around it.)
        CRect rcInMarker = rcMarker;
        ScreenToClient(&rcInMarker);
        CRect rcClient;
        GetClientRect(&rcClient);
        SetWindowPos(nullptr, 0, 0, rcDialog.Width() - rcClient.Width() + rcInMarker.right,
                     rcDialog.Height() - rcClient.Height() + rcInMarker.bottom, SWP_NOMOVE | SWP_NOZORDER);
        pToggle->SetWindowText(m_strCollapsed);
        m_bExpanded = FALSE;
        return;
    }

    if (m_pFullSize)
        SetWindowPos(nullptr, 0, 0, m_pFullSize->cx, m_pFullSize->cy, SWP_NOMOVE | SWP_NOZORDER);
    // Back inside the screen when the grown window reaches past it.
    CRect rcGrown;
    GetWindowRect(&rcGrown);
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    const int x = std::max(0, std::min<int>(rcGrown.left, cxScreen - rcGrown.Width()));
    const int y = std::max(0, std::min<int>(rcGrown.top, cyScreen - rcGrown.Height()));
    if (!(GetStyle() & WS_CHILD) && (x != rcGrown.left || y != rcGrown.top))
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (m_bToggleBothWays)
        pToggle->SetWindowText(m_strExpanded);
    else
        pToggle->EnableWindow(FALSE);
    m_bExpanded = TRUE;
}

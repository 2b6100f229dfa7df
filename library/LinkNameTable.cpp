#include "library/LinkNameTable.h"

#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CLinkNameTable, CDialog)
IMPLEMENT_DYNAMIC(CLinkNameTableAS1, CLinkNameTable)
IMPLEMENT_DYNAMIC(CLinkNameTableAS3, CLinkNameTable)

namespace {

// The height of the row of tabs above the pages.
constexpr int kTabRowHeight = 24;

} // namespace

// ---------------------------------------------------------------------------
// The sheet

CLinkNameSheet::CLinkNameSheet(CZivDoc* pDoc) : m_fontsPage(pDoc) {}

CLinkNameSheet::~CLinkNameSheet() = default;

CDialog* CLinkNameSheet::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

CLinkNameSheetAS3::CLinkNameSheetAS3(CZivDoc* pDoc) : CLinkNameSheet(pDoc)
{
    AddPage(&m_fontsPage);
}

CRect CLinkNameSheet::DisplayArea() const
{
    return CRect(m_rect.left, m_rect.top + kTabRowHeight, m_rect.right, m_rect.bottom);
}

BOOL CLinkNameSheet::Create(CLinkNameTable* pTable, const CRect& rect)
{
    m_rect = rect;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(rect.left, rect.top, rect.right, rect.top + kTabRowHeight), pTable, IDC_TABS))
        return FALSE;
    const CRect area = DisplayArea();
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = m_pages[static_cast<size_t>(i)];
        if (pPage == &m_fontsPage)
            m_fontsPage.SetOwner(pTable);
        if (!pPage->Create(pPage->GetTemplateID(), pTable))
            return FALSE;
        CString caption;
        pPage->GetWindowText(caption);
        m_tabs.InsertItem(i, caption);
        pPage->MoveWindow(area.left, area.top, area.Width(), area.Height());
        pPage->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CLinkNameSheet::SetActivePage(int nIndex)
{
    CDialog* pPage = GetPage(nIndex);
    if (!pPage)
        return;
    if (CDialog* pShown = GetPage(m_nActive); pShown && pShown != pPage)
        pShown->ShowWindow(SW_HIDE);
    m_nActive = nIndex;
    m_tabs.SetCurSel(nIndex);
    pPage->ShowWindow(SW_SHOW);
    const CRect area = DisplayArea();
    if (pPage == &m_fontsPage)
        m_fontsPage.OnSheetSize(area.Width(), area.Height());
}

// ---------------------------------------------------------------------------
// The table

CLinkNameTable::CLinkNameTable(CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    MapNotify(TCN_SELCHANGE, CLinkNameSheet::IDC_TABS, &CLinkNameTable::OnSelChangeTabs);
}

void CLinkNameTable::BuildControls()
{
    SetTemplate("Link Names", 408, 204);
    AddStatic("", IDC_FRAME, 0, 0, 407, 186)->ShowWindow(SW_HIDE);
    AddButton("Close", IDCANCEL, 353, 186, 50, 14);
}

BOOL CLinkNameTable::OnInitDialog()
{
    CDialog::OnInitDialog();
    CLinkNameSheet* pSheet = GetSheet();
    if (pSheet) {
        CRect frame;
        GetDlgItem(IDC_FRAME)->GetWindowRect(&frame);
        ScreenToClient(&frame);
        pSheet->Create(this, frame);
        // Every page once, so that each lays itself out, then the first.
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            pSheet->SetActivePage(i);
        pSheet->SetActivePage(0);
    }
    if (IsAS3())
        SetWindowText(AfxLoadStringOr(kClassesId, "Classes"));
    return TRUE;
}

void CLinkNameTable::OnSelChangeTabs()
{
    if (CLinkNameSheet* pSheet = GetSheet())
        pSheet->SetActivePage(pSheet->GetTabCtrl().GetCurSel());
}

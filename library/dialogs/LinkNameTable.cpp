#include "library/dialogs/LinkNameTable.h"

#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <initializer_list>

IMPLEMENT_DYNAMIC(CLinkNameTable, CDialog)
IMPLEMENT_DYNAMIC(CLinkNameTableAS1, CLinkNameTable)
IMPLEMENT_DYNAMIC(CLinkNameTableAS3, CLinkNameTable)

// ---------------------------------------------------------------------------
// The sheet

CLinkNameSheet::CLinkNameSheet(CZivProjectFile* pDoc)
    : m_movieClipsPage(QxProjectOf(pDoc)), m_soundsPage(QxProjectOf(pDoc)), m_imagesPage(QxProjectOf(pDoc)),
      m_binariesPage(QxProjectOf(pDoc)), m_fontsPage(pDoc), m_componentsPage(QxProjectOf(pDoc)),
      m_buttonsPage(QxProjectOf(pDoc))
{
}

CLinkNameSheet::~CLinkNameSheet() = default;

CLinkNameSheetAS1::CLinkNameSheetAS1(CZivProjectFile* pDoc) : CLinkNameSheet(pDoc)
{
    for (CDialog* pPage : std::initializer_list<CDialog*>{&m_imagesPage, &m_soundsPage, &m_movieClipsPage,
                                                          &m_buttonsPage, &m_componentsPage})
        AddPage(pPage);
}

CLinkNameSheetAS3::CLinkNameSheetAS3(CZivProjectFile* pDoc) : CLinkNameSheet(pDoc)
{
    for (CDialog* pPage :
         std::initializer_list<CDialog*>{&m_imagesPage, &m_soundsPage, &m_binariesPage, &m_fontsPage,
                                         &m_movieClipsPage, &m_buttonsPage, &m_componentsPage})
        AddPage(pPage);
}

BOOL CLinkNameSheet::Create(CLinkNameTable* pTable, const CRect& rect)
{
    return CPageTabs::Create(pTable, rect, IDC_TABS);
}

void CLinkNameSheet::OnCreatePage(CDialog* pPage, CWnd* pParent)
{
    auto* pTable = dynamic_cast<CLinkNameTable*>(pParent);
    if (pPage == &m_fontsPage)
        m_fontsPage.SetOwner(pTable);
    else if (auto* pLinkPage = dynamic_cast<CLinkNamePage*>(pPage))
        pLinkPage->SetOwner(pTable);
}

void CLinkNameSheet::OnPageShown(CDialog* pPage, int cx, int cy)
{
    if (pPage == &m_fontsPage)
        m_fontsPage.OnSheetSize(cx, cy);
    else if (auto* pLinkPage = dynamic_cast<CLinkNamePage*>(pPage))
        pLinkPage->OnSheetSize(cx, cy);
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

#include "text/dialogs/FontsPage.h"

#include "library/dialogs/LibraryExportDlg.h"
#include "library/dialogs/LinkNameTable.h"
#include "model/ZivProject.h"
#include "platform/ListCtrl.h"
#include "platform/StringTable.h"
#include "text/fonts/ShapeFont.h"

#include <memory>

IMPLEMENT_DYNAMIC(CFontsPage, CFontListPage)

CFontsPage::CFontsPage(CZivProjectFile* pDoc, CWnd* pParentWnd) : CFontListPage(IDD, pDoc, pParentWnd)
{
    MapCommand(IDC_ADD, &CFontsPage::OnAdd);
    MapCommand(IDC_LINKAGE, &CFontsPage::OnLinkage);
    MapCommand(IDC_DELETE, &CFontsPage::OnDelete);
    MapCommand(IDC_EXPORT, &CFontsPage::OnExport);
}

BOOL CFontsPage::IsAS3() const
{
    return m_pOwner && m_pOwner->IsAS3();
}

void CFontsPage::BuildControls()
{
    SetTemplate("Fonts", 407, 186, WS_CHILD);
    CRect rect(0, 0, 348, 186);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
    AddButton("Add", IDC_ADD, 352, 4, 50, 14);
    AddButton("Linkage ID", IDC_LINKAGE, 352, 22, 50, 14);
    AddButton("Delete", IDC_DELETE, 352, 40, 50, 14);
    AddButton("Export", IDC_EXPORT, 352, 58, 50, 14);
}

BOOL CFontsPage::OnInitDialog()
{
    CFontListPage::OnInitDialog();
    if (IsAS3()) {
        SetDlgItemText(IDC_LINKAGE, AfxLoadStringOr(kClassNameId, "Class Name"));
    } else {
        GetDlgItem(IDC_EXPORT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_EXPORT)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CFontsPage::OnSheetSize(int cx, int cy)
{
    CWnd* pLinkage = GetDlgItem(IDC_LINKAGE);
    if (!pLinkage || !GetList())
        return;
    CRect button;
    pLinkage->GetWindowRect(&button);
    const int bw = button.Width(), bh = button.Height();
    const int listWidth = cx - bw - 22;
    PlaceList(listWidth, cy - 8);
    const UINT order[] = {IDC_ADD, IDC_LINKAGE, IDC_DELETE, IDC_EXPORT};
    const int y[] = {8, bh + 13, 2 * bh + 18, 3 * bh + 23};
    for (int i = 0; i < 4; ++i)
        if (CWnd* pButton = GetDlgItem(static_cast<int>(order[i])))
            pButton->MoveWindow(listWidth + 13, y[i], bw, bh);
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

void CFontsPage::InsertColumns(float scale)
{
    CListCtrl* pList = GetList();
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    const CString description = AfxLoadStringOr(kSymbolDescriptionId, "Symbol Description");
    if (IsAS3()) {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(220));
        pList->InsertColumn(1, AfxLoadStringOr(kClassNameId, "Class Name"), LVCFMT_LEFT, width(150));
        pList->InsertColumn(2, AfxLoadStringOr(kExportId, "Export"), LVCFMT_LEFT, width(50));
    } else {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(235));
        pList->InsertColumn(1, AfxLoadStringOr(kLinkageIdId, "Linkage ID"), LVCFMT_LEFT, width(185));
    }
}

void CFontsPage::OnAdd()
{
    // The linkage of the new font is asked next.
    if (AddFont())
        PostMessage(WM_COMMAND, IDC_LINKAGE);
}

void CFontsPage::OnExport()
{
    const int nRow = GetSelectedRow();
    CShapeFont* pFont = GetSelectedFont();
    if (!pFont || !m_pDoc)
        return;
    CLibraryExportDlg dlg(FALSE, 0, pFont->IsIncludedInExport(), this);
    if (dlg.DoModal() != IDOK)
        return;
    pFont->SetIncludeInExport(dlg.m_bIncludeInExport ? 1 : 0);
    RefreshRow(nRow);
    m_pDoc->SetModifiedFlag(TRUE);
}

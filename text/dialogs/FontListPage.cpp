#include "text/dialogs/FontListPage.h"

#include "common/Globals.h"
#include "library/dialogs/LinkNameDlg.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/EmbedChars.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFontListPage, CDialog)

namespace {

constexpr char kFontBaseClass[] = "flash.text.Font";

} // namespace

CFontListPage::CFontListPage(UINT nIDTemplate, CZivProjectFile* pDoc, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_pDoc(QxProjectOf(pDoc))
{
}

CListCtrl* CFontListPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

void CFontListPage::PlaceList(int cx, int cy)
{
    CListCtrl* pList = GetList();
    if (!pList || cx <= 0 || cy <= 0)
        return;
    pList->MoveWindow(3, 5, cx, cy);
    if (m_bLayoutPending) {
        InsertColumns(static_cast<float>(cx) / 423.0f);
        FillList();
        m_bLayoutPending = FALSE;
    }
}

void CFontListPage::FillList()
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc)
        return;
    pList->DeleteAllItems();
    for (int i = 0; i < m_pDoc->GetLibFontCount(); ++i) {
        CShapeFont* pFont = m_pDoc->GetLibFont(i);
        const int nRow = pList->InsertItem(pList->GetItemCount(), pFont->GetFontName());
        pList->SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pFont));
        RefreshRow(nRow);
    }
}

void CFontListPage::RefreshRow(int nRow)
{
    CListCtrl* pList = GetList();
    auto* pFont = pList ? reinterpret_cast<CShapeFont*>(pList->GetItemData(nRow)) : nullptr;
    if (!pFont)
        return;
    const BOOL bAS3 = IsAS3();
    pList->SetItemText(nRow, 1, pFont->GetExportName(bAS3));
    if (bAS3 && ShowsExportColumn()) {
        const BOOL bInclude = pFont->IsIncludedInExport();
        pList->SetItemText(nRow, 2, AfxLoadStringOr(bInclude ? kYesId : kNoId, bInclude ? "yes" : "no"));
    }
}

int CFontListPage::GetRowCount() const
{
    CListCtrl* pList = GetList();
    return pList ? pList->GetItemCount() : 0;
}

CString CFontListPage::GetRowText(int nRow, int nColumn) const
{
    CListCtrl* pList = GetList();
    return pList ? pList->GetItemText(nRow, nColumn) : CString();
}

int CFontListPage::GetSelectedRow() const
{
    CListCtrl* pList = GetList();
    int nLast = -1;
    for (int nRow = pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1; nRow >= 0;
         nRow = pList->GetNextItem(nRow, LVNI_SELECTED))
        nLast = nRow;
    return nLast;
}

CShapeFont* CFontListPage::GetSelectedFont() const
{
    const int nRow = GetSelectedRow();
    return nRow < 0 ? nullptr : reinterpret_cast<CShapeFont*>(GetList()->GetItemData(nRow));
}

CShapeFont* CFontListPage::AddFont()
{
    if (!m_pDoc)
        return nullptr;
    CShapeFont* pFont = QxModelHost().ChooseLibraryFont();
    if (!pFont)
        return nullptr;

    m_pDoc->AddLibFont(pFont);
    FillList();
    CListCtrl* pList = GetList();
    for (int i = 0; pList && i < pList->GetItemCount(); ++i)
        if (reinterpret_cast<CShapeFont*>(pList->GetItemData(i)) == pFont)
            pList->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    m_pDoc->SetModifiedFlag(TRUE);
    return pFont;
}

BOOL CFontListPage::IsNameUsedByOther(const CShapeFont* pFont, const CString& name, BOOL bAS3) const
{
    for (int i = 0; i < m_pDoc->GetLibFontCount(); ++i) {
        const CShapeFont* pOther = m_pDoc->GetLibFont(i);
        if (pOther != pFont && pOther->GetExportName(bAS3) == name)
            return TRUE;
    }
    return FALSE;
}

void CFontListPage::EditLinkage()
{
    const int nRow = GetSelectedRow();
    CShapeFont* pFont = GetSelectedFont();
    if (!pFont || !m_pDoc)
        return;
    if (IsAS3()) {
        CString linkage, className, baseClass;
        int nExportOrder = 0;
        BOOL bInclude = FALSE;
        pFont->GetClassDetails(linkage, className, baseClass, nExportOrder, bInclude);
        if (baseClass.IsEmpty())
            baseClass = kFontBaseClass;
        CFontClassDetailsDlg dlg(linkage, className, baseClass, nExportOrder, bInclude, this);
        if (dlg.DoModal() != IDOK)
            return;
        if (IsNameUsedByOther(pFont, dlg.m_strClassName, TRUE)) {
            AfxMessageBox(AfxLoadStringOr(kClassNameUsedId, "Class name is already used."), MB_OK);
            return;
        }
        // Fonts have no export order: the font's own stays.
        pFont->SetClassDetails(dlg.m_strClassName, dlg.m_strBaseClass, nExportOrder, dlg.m_bIncludeInExport);
    } else {
        CLinkNameDlg dlg(pFont->GetLinkageName(), this);
        if (dlg.DoModal() != IDOK)
            return;
        if (IsNameUsedByOther(pFont, dlg.m_strName, FALSE)) {
            AfxMessageBox(AfxLoadStringOr(kLinkageUsedId, "Linkage ID is already being used."), MB_OK);
            return;
        }
        pFont->SetExportName(FALSE, dlg.m_strName);
    }
    RefreshRow(nRow);
    m_pDoc->SetModifiedFlag(TRUE);
}

void CFontListPage::DeleteFont()
{
    CShapeFont* pFont = GetSelectedFont();
    if (!pFont || !m_pDoc || !m_pDoc->RemoveLibFont(pFont))
        return;
    // Nothing else reaches a font taken out of the library: release it.
    if (pFont->GetUseCount() <= 0)
        delete pFont;
    FillList();
    m_pDoc->SetModifiedFlag(TRUE);
}

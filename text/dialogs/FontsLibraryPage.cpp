#include "text/dialogs/FontsLibraryPage.h"

#include "library/dialogs/SymbolLibrary.h"
#include "platform/ListCtrl.h"
#include "platform/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CFontsLibraryPage, CFontListPage)

CFontsLibraryPage::CFontsLibraryPage(CZivProjectFile* pDoc, CWnd* pParentWnd) : CFontListPage(IDD, pDoc, pParentWnd) {}

BOOL CFontsLibraryPage::IsAS3() const
{
    return m_pOwner && m_pOwner->IsAS3();
}

void CFontsLibraryPage::BuildControls()
{
    SetTemplate("Fonts", 289, 188, WS_CHILD);
    CRect rect(0, 0, 289, 188);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
}

void CFontsLibraryPage::OnSheetSize(int cx, int cy)
{
    PlaceList(cx - 6, cy - 8);
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

void CFontsLibraryPage::OnSetActive()
{
    if (m_bFirstActivation)
        m_bFirstActivation = FALSE;
    else if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
}

void CFontsLibraryPage::InsertColumns(float scale)
{
    CListCtrl* pList = GetList();
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    const CString description = AfxLoadStringOr(kSymbolDescriptionId, "Symbol Description");
    if (IsAS3()) {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(150));
        pList->InsertColumn(1, AfxLoadStringOr(kClassNameId, "Class Name"), LVCFMT_LEFT, width(270));
    } else {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(185));
        pList->InsertColumn(1, AfxLoadStringOr(kUsedId, "Used"), LVCFMT_LEFT, width(235));
    }
}

void CFontsLibraryPage::OnNew()
{
    if (!AddFont())
        return;
    // The window opens the Linkage ID dialog of the new font next.
    m_nRememberedRow = GetSelectedRow();
    if (m_pOwner)
        m_pOwner->PostMessage(WM_COMMAND, CSymbolLibrary::IDC_LINKAGE);
}

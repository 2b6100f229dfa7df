#include "library/dialogs/LinkNamePages.h"

#include "library/LibraryTexts.h"
#include "library/dialogs/LibraryAssetDialogs.h"
#include "library/dialogs/LibraryExportDlg.h"
#include "library/dialogs/LinkNameTable.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CLinkNamePage, CLibraryListPage)

namespace {

using Kind = CLinkNamePage::Kind;

using namespace qx_library_texts;

constexpr UINT kExportId = 3909;
constexpr UINT kYesId = 2356, kNoId = 2380;

const char* Caption(Kind kind)
{
    switch (kind) {
    case Kind::MovieClips: return "Movie Clips";
    case Kind::Buttons: return "Buttons";
    case Kind::Components: return "Components";
    case Kind::Images: return "Images";
    case Kind::Sounds: return "Sounds";
    case Kind::Binaries: return "Binaries";
    }
    return "";
}

// The asset kind of a page that takes files.
LibraryAssetKind PageAssetKind(Kind kind)
{
    switch (kind) {
    case Kind::Images: return LibraryAssetKind::Images;
    case Kind::Sounds: return LibraryAssetKind::Sounds;
    default: return LibraryAssetKind::Binaries;
    }
}

BOOL IsClipKind(Kind kind)
{
    return kind == Kind::MovieClips || kind == Kind::Buttons || kind == Kind::Components;
}

// The linkage fields of one entry: what the row shows and the name editors
// write.
LibraryLinkFields FieldsOf(Kind kind, CObject* pAsset)
{
    if (!IsClipKind(kind))
        return LibraryAssetFields(PageAssetKind(kind), pAsset);
    LibraryLinkFields f;
    if (auto* p = dynamic_cast<CZivMovie*>(pAsset))
        f = {p->m_Description, &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClassName, &p->m_bIncludeInExport,
             &p->m_nExportOrder};
    return f;
}

std::unique_ptr<CSymbolClassDetailsDlg> MakeClassDialog(Kind kind, const LibraryLinkFields& f, CWnd* pParent)
{
    if (!IsClipKind(kind))
        return MakeAssetClassDialog(PageAssetKind(kind), f, pParent);
    const int nOrder = *f.pExportOrder;
    if (kind == Kind::Buttons)
        return std::make_unique<CButtonClassDetailsDlg>(*f.pLinkage, *f.pClassName, *f.pBaseClass, nOrder, *f.pExport,
                                                        pParent);
    return std::make_unique<CMovieClassDetailsDlg>(*f.pLinkage, *f.pClassName, *f.pBaseClass, nOrder, *f.pExport,
                                                   pParent);
}

CString YesNo(BOOL b)
{
    return b ? AfxLoadStringOr(kYesId, "yes") : AfxLoadStringOr(kNoId, "no");
}

} // namespace

CLinkNamePage::CLinkNamePage(UINT nIDTemplate, Kind kind, CZivProject* pDoc)
    : CLibraryListPage(nIDTemplate, Caption(kind), 407, 186, 348), m_kind(kind), m_pDoc(pDoc)
{
    MapCommand(IDC_ADD, &CLinkNamePage::OnAdd);
    MapCommand(IDC_LINKAGE, &CLinkNamePage::OnLinkage);
    MapCommand(IDC_DELETE, &CLinkNamePage::OnDelete);
    MapCommand(IDC_EXPORT, &CLinkNamePage::OnExport);
}

BOOL CLinkNamePage::IsAS3() const
{
    return m_pOwner && m_pOwner->IsAS3();
}

BOOL CLinkNamePage::TakesFiles() const
{
    return m_kind == Kind::Images || m_kind == Kind::Sounds || m_kind == Kind::Binaries;
}

BOOL CLinkNamePage::IsClipPage() const
{
    return IsClipKind(m_kind);
}

void CLinkNamePage::BuildControls()
{
    CLibraryListPage::BuildControls();
    if (TakesFiles())
        AddButton("Add", IDC_ADD, 352, 4, 50, 14);
    AddButton("Linkage ID", IDC_LINKAGE, 352, 22, 50, 14);
    if (TakesFiles())
        AddButton("Delete", IDC_DELETE, 352, 40, 50, 14);
    AddButton("Export", IDC_EXPORT, 352, 58, 50, 14);
}

BOOL CLinkNamePage::OnInitDialog()
{
    CLibraryListPage::OnInitDialog();
    if (IsAS3())
        SetDlgItemText(IDC_LINKAGE, AfxLoadStringOr(kClassNameId, "Class Name"));
    // Without classes there is nothing to export; the Components page only
    // lists.
    const BOOL bComponents = m_kind == Kind::Components;
    for (UINT nID : {IDC_EXPORT, IDC_LINKAGE}) {
        if (nID == IDC_LINKAGE ? !bComponents : (IsAS3() && !bComponents))
            continue;
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nID))) {
            pButton->ShowWindow(SW_HIDE);
            pButton->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

void CLinkNamePage::OnSheetSize(int cx, int cy)
{
    CWnd* pLinkage = GetDlgItem(IDC_LINKAGE);
    CListCtrl* pList = GetList();
    if (!pLinkage || !pList)
        return;
    CRect button;
    pLinkage->GetWindowRect(&button);
    const int bw = button.Width(), bh = button.Height();
    const int listWidth = cx - bw - 22;
    if (listWidth <= 0 || cy <= 8)
        return;
    pList->MoveWindow(3, 5, listWidth, cy - 8);
    const int y[] = {8, bh + 13, 2 * bh + 18, 3 * bh + 23};
    std::vector<UINT> order;
    if (TakesFiles())
        order = {IDC_ADD, IDC_LINKAGE, IDC_DELETE, IDC_EXPORT};
    else if (m_kind == Kind::Components)
        order = {IDC_EXPORT, 0, IDC_LINKAGE};
    else
        order = {IDC_LINKAGE, IDC_EXPORT};
    for (size_t i = 0; i < order.size(); ++i)
        if (CWnd* pButton = order[i] ? GetDlgItem(static_cast<int>(order[i])) : nullptr)
            pButton->MoveWindow(listWidth + 13, y[i], bw, bh);
    if (!m_bLayoutPending)
        return;
    InsertColumns(static_cast<float>(listWidth) / 423.0f);
    FillList();
    m_bLayoutPending = FALSE;
}

void CLinkNamePage::InsertColumns(float scale)
{
    CListCtrl* pList = GetList();
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    const CString description = AfxLoadStringOr(kSymbolDescriptionId, "Symbol Description");
    if (!IsAS3()) {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(235));
        pList->InsertColumn(1, AfxLoadStringOr(kLinkageIdId, "Linkage ID"), LVCFMT_LEFT, width(185));
    } else if (m_kind == Kind::Components) {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(220));
        pList->InsertColumn(1, AfxLoadStringOr(kClassNameId, "Class Name"), LVCFMT_LEFT, width(200));
    } else {
        pList->InsertColumn(0, description, LVCFMT_LEFT, width(220));
        pList->InsertColumn(1, AfxLoadStringOr(kClassNameId, "Class Name"), LVCFMT_LEFT, width(150));
        pList->InsertColumn(2, AfxLoadStringOr(kExportId, "Export"), LVCFMT_LEFT, width(50));
    }
}

int CLinkNamePage::EntryCount() const
{
    if (!m_pDoc)
        return 0;
    return IsClipPage() ? m_pDoc->GetLibMovieClipCount() : LibraryAssetCount(*m_pDoc, PageAssetKind(m_kind));
}

CObject* CLinkNamePage::Entry(int i) const
{
    return IsClipPage() ? m_pDoc->GetLibMovieClip(i) : LibraryAssetAt(*m_pDoc, PageAssetKind(m_kind), i);
}

BOOL CLinkNamePage::Keeps(CObject* pEntry) const
{
    if (!FieldsOf(m_kind, pEntry).pLinkage)
        return FALSE;
    const auto* pMovie = dynamic_cast<const CZivMovie*>(pEntry);
    switch (m_kind) {
    case Kind::MovieClips: return !pMovie->m_bButtonMovie && !pMovie->m_bComponentMovie;
    case Kind::Buttons: return pMovie->m_bButtonMovie && !pMovie->m_bComponentMovie;
    case Kind::Components:
        // The component clips that no script reaches by a name of the
        // other kind.
        return pMovie->m_bComponentMovie && (IsAS3() ? pMovie->m_LinkageName.IsEmpty() : pMovie->m_ClassName.IsEmpty());
    default: return TRUE;
    }
}

void CLinkNamePage::ShowRow(int nRow, CObject* pAsset)
{
    CListCtrl* pList = GetList();
    const LibraryLinkFields f = FieldsOf(m_kind, pAsset);
    if (!pList || !f.pLinkage || nRow < 0)
        return;
    pList->SetItemText(nRow, 1, IsAS3() ? *f.pClassName : *f.pLinkage);
    if (IsAS3() && m_kind != Kind::Components)
        pList->SetItemText(nRow, 2, YesNo(*f.pExport));
}

void CLinkNamePage::FillList()
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc)
        return;
    pList->DeleteAllItems();
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pEntry = Entry(i);
        if (!Keeps(pEntry))
            continue;
        const int nRow = pList->InsertItem(0, FieldsOf(m_kind, pEntry).description);
        pList->SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pEntry));
        ShowRow(nRow, pEntry);
    }
}

CObject* CLinkNamePage::AssetOfRow(int nRow) const
{
    if (!m_pDoc)
        return nullptr;
    return ListedEntryOfRow(nRow, EntryCount(), [this](int i) { return Entry(i); });
}

BOOL CLinkNamePage::IsNameUsedByOther(const CObject* pAsset, const CString& name) const
{
    // The clip pages share one list: a clip, a button and a component are
    // told apart by name as well.
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pOther = Entry(i);
        const LibraryLinkFields f = FieldsOf(m_kind, pOther);
        if (pOther != pAsset && f.pLinkage && (IsAS3() ? *f.pClassName : *f.pLinkage) == name)
            return TRUE;
    }
    return FALSE;
}

void CLinkNamePage::OnLinkage()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const LibraryLinkFields f = FieldsOf(m_kind, pAsset);
    if (!pAsset || !f.pLinkage || m_kind == Kind::Components)
        return;
    const auto isTaken = [this, pAsset](const CString& name) { return IsNameUsedByOther(pAsset, name); };
    if (IsAS3()) {
        auto pDlg = MakeClassDialog(m_kind, f, this);
        if (!AskClassDetails(*pDlg, isTaken))
            return;
        *f.pClassName = pDlg->m_strClassName;
        *f.pBaseClass = pDlg->m_strBaseClass;
        *f.pExport = pDlg->m_bIncludeInExport ? 1 : 0;
        if (f.pExportOrder)
            *f.pExportOrder = pDlg->m_nExportOrder;
    } else {
        CString linkage;
        if (!AskLinkageName(*f.pLinkage, isTaken, this, linkage))
            return;
        *f.pLinkage = linkage;
    }
    ShowRow(nRow, pAsset);
    m_pDoc->SetModifiedFlag(TRUE);
}

void CLinkNamePage::OnAdd()
{
    if (!m_pDoc || !TakesFiles())
        return;
    // The table takes MP3 sounds only.
    CObject* pAsset = AddLibraryAssetFile(*m_pDoc, PageAssetKind(m_kind), FALSE, this);
    if (!pAsset)
        return;
    FillList();
    SelectRowsOf(pAsset);
    m_pDoc->SetModifiedFlag(TRUE);
    // The new entry's name is asked next.
    PostMessage(WM_COMMAND, IDC_LINKAGE);
}

void CLinkNamePage::OnDelete()
{
    CObject* pAsset = AssetOfRow(GetSelectedRow());
    if (!pAsset || !m_pDoc || !TakesFiles())
        return;
    if (!RemoveLibraryAsset(*m_pDoc, PageAssetKind(m_kind), pAsset))
        return;
    FillList();
    m_pDoc->SetModifiedFlag(TRUE);
}

void CLinkNamePage::OnExport()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const LibraryLinkFields f = FieldsOf(m_kind, pAsset);
    if (!pAsset || !f.pExport || !IsAS3() || m_kind == Kind::Components)
        return;
    const BOOL bShowOrder = m_kind == Kind::MovieClips || m_kind == Kind::Buttons;
    CLibraryExportDlg dlg(bShowOrder, bShowOrder ? *f.pExportOrder : 0, *f.pExport, this);
    if (dlg.DoModal() != IDOK)
        return;
    *f.pExport = dlg.m_bIncludeInExport ? 1 : 0;
    if (bShowOrder)
        *f.pExportOrder = dlg.m_nExportOrder;
    ShowRow(nRow, pAsset);
    m_pDoc->SetModifiedFlag(TRUE);
}

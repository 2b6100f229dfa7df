#include "library/LinkNamePages.h"

#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImportImageDlg.h"
#include "library/LibraryExportDlg.h"
#include "library/LibraryTexts.h"
#include "library/LinkNameDlg.h"
#include "library/LinkNameTable.h"
#include "library/SwfBinary.h"
#include "library/SymbolClassDetailsDlg.h"
#include "media/MP3Sound.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FileDialog.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CLinkNamePage, CDialog)

namespace {

using Kind = CLinkNamePage::Kind;

using namespace qx_library_texts;

constexpr UINT kExportId = 3909;
constexpr UINT kYesId = 2356, kNoId = 2380;
constexpr char kNotAnImage[] = "Not a supported image format";
constexpr char kImageFilter[] = "All Formats|*.gif;*.jpg;*.png|GIF (Graphics Interchange Format)|*.gif|JPG "
                                "(JPEG)|*.jpg|PNG (Portable Network Graphics)|*.png||";
constexpr char kSoundFilter[] = "All Formats|*.mp3|*.mp3|*.mp3||";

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

// The linkage fields of one asset: what the row shows and the name
// editors write.
struct LinkFields
{
    CString description;
    CString* pLinkage = nullptr;
    CString* pClassName = nullptr;
    CString* pBaseClass = nullptr;
    BOOL* pExport = nullptr;
    int* pExportOrder = nullptr;   // clips only
};

LinkFields FieldsOf(Kind kind, CObject* pAsset)
{
    LinkFields f;
    switch (kind) {
    case Kind::MovieClips:
    case Kind::Buttons:
    case Kind::Components:
        if (auto* p = dynamic_cast<CZivMovie*>(pAsset))
            f = {p->m_Description, &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClassName, &p->m_bIncludeInExport,
                 &p->m_nExportOrder};
        break;
    case Kind::Images:
        if (auto* p = dynamic_cast<CShapeBitmap*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case Kind::Sounds:
        if (auto* p = dynamic_cast<CSwfSound*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case Kind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    }
    return f;
}

std::unique_ptr<CSymbolClassDetailsDlg> MakeClassDialog(Kind kind, const LinkFields& f, CWnd* pParent)
{
    const int nOrder = f.pExportOrder ? *f.pExportOrder : 0;
    const CString& linkage = *f.pLinkage;
    const CString& className = *f.pClassName;
    const CString& baseClass = *f.pBaseClass;
    const BOOL bExport = *f.pExport;
    switch (kind) {
    case Kind::Buttons:
        return std::make_unique<CButtonClassDetailsDlg>(linkage, className, baseClass, nOrder, bExport, pParent);
    case Kind::Images:
        return std::make_unique<CBitmapClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case Kind::Sounds:
        return std::make_unique<CSoundClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case Kind::Binaries:
        return std::make_unique<CBinaryClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case Kind::MovieClips:
    case Kind::Components: break;
    }
    return std::make_unique<CMovieClassDetailsDlg>(linkage, className, baseClass, nOrder, bExport, pParent);
}

CString YesNo(BOOL b)
{
    return b ? AfxLoadStringOr(kYesId, "yes") : AfxLoadStringOr(kNoId, "no");
}

// The entry of a library list whose file is the path, or null.
template <class Asset, class Count, class Get>
Asset* FindByFile(const CZivProject& project, Count count, Get get, const CString& path)
{
    for (int i = 0; i < (project.*count)(); ++i)
        if (auto* pAsset = dynamic_cast<Asset*>((project.*get)(i)); pAsset && pAsset->GetFileName() == path)
            return pAsset;
    return nullptr;
}

// Takes the removed asset's list use back; it goes when nothing else uses it.
template <class Asset>
BOOL ReleaseRemoved(Asset* pAsset, BOOL bRemoved)
{
    if (bRemoved && pAsset->GetUseCount() < 1)
        delete pAsset;
    return bRemoved;
}

} // namespace

CLinkNamePage::CLinkNamePage(UINT nIDTemplate, Kind kind, CZivProject* pDoc)
    : CDialog(nIDTemplate, nullptr), m_kind(kind), m_pDoc(pDoc)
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
    return m_kind == Kind::MovieClips || m_kind == Kind::Buttons || m_kind == Kind::Components;
}

void CLinkNamePage::BuildControls()
{
    SetTemplate(Caption(m_kind), 407, 186, WS_CHILD);
    CRect rect(0, 0, 348, 186);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_CHILD |
                          WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
    if (TakesFiles())
        AddButton("Add", IDC_ADD, 352, 4, 50, 14);
    AddButton("Linkage ID", IDC_LINKAGE, 352, 22, 50, 14);
    if (TakesFiles())
        AddButton("Delete", IDC_DELETE, 352, 40, 50, 14);
    AddButton("Export", IDC_EXPORT, 352, 58, 50, 14);
}

BOOL CLinkNamePage::OnInitDialog()
{
    CDialog::OnInitDialog();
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

CListCtrl* CLinkNamePage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

int CLinkNamePage::GetSelectedRow() const
{
    CListCtrl* pList = GetList();
    return pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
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
    switch (m_kind) {
    case Kind::MovieClips:
    case Kind::Buttons:
    case Kind::Components: return m_pDoc->GetLibMovieClipCount();
    case Kind::Images: return m_pDoc->GetLibBitmapCount();
    case Kind::Sounds: return m_pDoc->GetLibSoundCount();
    case Kind::Binaries: return m_pDoc->GetLibBinaryCount();
    }
    return 0;
}

CObject* CLinkNamePage::Entry(int i) const
{
    switch (m_kind) {
    case Kind::MovieClips:
    case Kind::Buttons:
    case Kind::Components: return m_pDoc->GetLibMovieClip(i);
    case Kind::Images: return m_pDoc->GetLibBitmap(i);
    case Kind::Sounds: return m_pDoc->GetLibSound(i);
    case Kind::Binaries: return m_pDoc->GetLibBinary(i);
    }
    return nullptr;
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
    const LinkFields f = FieldsOf(m_kind, pAsset);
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
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc || nRow < 0 || nRow >= pList->GetItemCount())
        return nullptr;
    auto* pAsset = reinterpret_cast<CObject*>(pList->GetItemData(nRow));
    for (int i = 0; i < EntryCount(); ++i)
        if (Entry(i) == pAsset)
            return pAsset;
    return nullptr;
}

BOOL CLinkNamePage::IsNameUsedByOther(const CObject* pAsset, const CString& name) const
{
    // The clip pages share one list: a clip, a button and a component are
    // told apart by name as well.
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pOther = Entry(i);
        const LinkFields f = FieldsOf(m_kind, pOther);
        if (pOther != pAsset && f.pLinkage && (IsAS3() ? *f.pClassName : *f.pLinkage) == name)
            return TRUE;
    }
    return FALSE;
}

void CLinkNamePage::SelectAsset(CObject* pAsset)
{
    CListCtrl* pList = GetList();
    for (int nRow = 0; pList && nRow < pList->GetItemCount(); ++nRow)
        if (reinterpret_cast<CObject*>(pList->GetItemData(nRow)) == pAsset)
            pList->SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
}

void CLinkNamePage::OnLinkage()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const LinkFields f = FieldsOf(m_kind, pAsset);
    if (!pAsset || !f.pLinkage || m_kind == Kind::Components)
        return;
    if (IsAS3()) {
        auto pDlg = MakeClassDialog(m_kind, f, this);
        if (pDlg->DoModal() != IDOK)
            return;
        if (IsNameUsedByOther(pAsset, pDlg->m_strClassName)) {
            AfxMessageBox(kClassNameUsed, MB_OK);
            return;
        }
        *f.pClassName = pDlg->m_strClassName;
        *f.pBaseClass = pDlg->m_strBaseClass;
        *f.pExport = pDlg->m_bIncludeInExport ? 1 : 0;
        if (f.pExportOrder)
            *f.pExportOrder = pDlg->m_nExportOrder;
    } else {
        CLinkNameDlg dlg(*f.pLinkage, this);
        if (dlg.DoModal() != IDOK)
            return;
        // An empty identifier takes the linkage away; it clashes with nothing.
        if (!dlg.m_strName.IsEmpty() && IsNameUsedByOther(pAsset, dlg.m_strName)) {
            AfxMessageBox(kLinkageUsed, MB_OK);
            return;
        }
        *f.pLinkage = dlg.m_strName;
    }
    ShowRow(nRow, pAsset);
    m_pDoc->SetModifiedFlag(TRUE);
}

void CLinkNamePage::OnAdd()
{
    if (!m_pDoc || !TakesFiles())
        return;
    CString chosen;
    if (m_kind == Kind::Images) {
        CImportImageDlg dialog("Import Image Graphic", TRUE, nullptr, nullptr,
                               OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kImageFilter, this);
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.GetPathName();
    } else {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           m_kind == Kind::Sounds ? kSoundFilter : nullptr, this);
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.GetPathName();
    }
    if (chosen.IsEmpty())
        return;
    CString stored = m_pDoc->MakeRelativePath(chosen);
    if (stored.IsEmpty())
        stored = chosen;

    CObject* pAsset = nullptr;
    switch (m_kind) {
    case Kind::Images:
        pAsset = FindByFile<CShapeBitmap>(*m_pDoc, &CZivProject::GetLibBitmapCount, &CZivProject::GetLibBitmap, stored);
        if (!pAsset) {
            if (!CZivProject::HasExtension(chosen, "jpg") && !CZivProject::HasExtension(chosen, "png") &&
                !CZivProject::HasExtension(chosen, "gif")) {
                AfxMessageBox(kNotAnImage, MB_OK);
                return;
            }
            auto pBitmap = std::make_unique<CDavBitmap>(stored);
            if (!pBitmap->LoadImage(m_pDoc, 1, 1, 1) || !m_pDoc->AddLibBitmap(pBitmap.get()))
                return;
            pAsset = pBitmap.release();
        }
        break;
    case Kind::Sounds:
        pAsset = FindByFile<CSwfSound>(*m_pDoc, &CZivProject::GetLibSoundCount, &CZivProject::GetLibSound, stored);
        if (!pAsset) {
            // The library takes MP3 sounds; another file is passed over.
            if (!CZivProject::HasExtension(chosen, "mp3"))
                return;
            auto pSound = std::make_unique<CMP3Sound>(stored);
            if (!pSound->Load(m_pDoc, 1) || !m_pDoc->AddLibSound(pSound.get()))
                return;
            pAsset = pSound.release();
        }
        break;
    case Kind::Binaries:
        pAsset = FindByFile<CSwfBinary>(*m_pDoc, &CZivProject::GetLibBinaryCount, &CZivProject::GetLibBinary, stored);
        if (!pAsset) {
            auto pBinary = std::make_unique<CSwfBinary>(stored);
            if (!m_pDoc->AddLibBinary(pBinary.get()))
                return;
            pAsset = pBinary.release();
        }
        break;
    default: return;
    }
    FillList();
    SelectAsset(pAsset);
    m_pDoc->SetModifiedFlag(TRUE);
    // The new entry's name is asked next.
    PostMessage(WM_COMMAND, IDC_LINKAGE);
}

void CLinkNamePage::OnDelete()
{
    CObject* pAsset = AssetOfRow(GetSelectedRow());
    if (!pAsset || !m_pDoc)
        return;
    BOOL bRemoved = FALSE;
    switch (m_kind) {
    case Kind::Images:
        if (auto* p = dynamic_cast<CShapeBitmap*>(pAsset))
            bRemoved = ReleaseRemoved(p, m_pDoc->RemoveLibBitmap(p));
        break;
    case Kind::Sounds:
        if (auto* p = dynamic_cast<CSwfSound*>(pAsset))
            bRemoved = ReleaseRemoved(p, m_pDoc->RemoveLibSound(p));
        break;
    case Kind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            bRemoved = ReleaseRemoved(p, m_pDoc->RemoveLibBinary(p));
        break;
    default: break;
    }
    if (!bRemoved)
        return;
    FillList();
    m_pDoc->SetModifiedFlag(TRUE);
}

void CLinkNamePage::OnExport()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const LinkFields f = FieldsOf(m_kind, pAsset);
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

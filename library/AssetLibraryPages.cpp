/*
 * Shows the library assets of one kind in a sorted two-column list and runs New, Linkage and
 * Delete on them, with m_kind choosing which list of the document is used. Each row carries the
 * address of its asset as item data, and AssetOfRow checks that address against the document
 * before a command uses it. AssetFieldsOf gives the three kinds one shape by handing out pointers
 * into the asset itself. OnSheetSize makes the columns and fills the rows once; later New and
 * Delete rebuild the rows through FillList, while Linkage changes a single cell.
 */
#include "library/AssetLibraryPages.h"

#include "app/ZivDoc.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImportImageDlg.h"
#include "library/SwfBinary.h"
#include "library/SymbolClassDetailsDlg.h"
#include "library/SymbolLibrary.h"
#include "media/MP3Sound.h"
#include "media/SwfSound.h"
#include "media/WavSound.h"
#include "platform/FileDialog.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CAssetLibraryPage, CDialog)

namespace {

constexpr UINT kAssetDescriptionId = 3188, kAssetClassNameId = 3882;
constexpr char kAssetClassNameUsed[] = "Class name is already used.";
constexpr char kAssetNotAnImage[] = "Not a supported image format";
// Pairs of label and pattern separated by bars, with a double bar at the end; a label without its
// pattern would shift every pair after it.
constexpr char kAssetImageFilter[] = "All Formats|*.gif;*.jpg;*.png|GIF (Graphics Interchange Format)|*.gif|JPG "
                                "(JPEG)|*.jpg|PNG (Portable Network Graphics)|*.png||";
constexpr char kAssetSoundFilter[] = "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||";

// The fields of an asset that its class details edit.
struct AssetClassFields
{
    // The file name is a copy, but the pointers below lead into the asset, so they must not be
    // used after it is deleted. They are set together or all stay null, which is why callers test
    // only pClassName.
    CString file;
    CString* pLinkage = nullptr;
    CString* pClassName = nullptr;
    CString* pBaseClass = nullptr;
    BOOL* pExport = nullptr;
};

// A null asset, or one whose class does not fit the kind, fails the dynamic_cast and gives back
// the empty fields.
AssetClassFields AssetFieldsOf(CAssetLibraryPage::Kind kind, CObject* pAsset)
{
    AssetClassFields f;
    switch (kind) {
    case CAssetLibraryPage::Kind::Sounds:
        if (auto* p = dynamic_cast<CSwfSound*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case CAssetLibraryPage::Kind::Bitmaps:
        if (auto* p = dynamic_cast<CShapeBitmap*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case CAssetLibraryPage::Kind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    }
    return f;
}

const char* AssetPageCaption(CAssetLibraryPage::Kind kind)
{
    switch (kind) {
    case CAssetLibraryPage::Kind::Sounds: return "Sounds";
    case CAssetLibraryPage::Kind::Bitmaps: return "Bitmaps";
    case CAssetLibraryPage::Kind::Binaries: return "Binaries";
    }
    return "";
}

// All four pointers are read without a test, so the caller must have found pClassName set. The
// dialog starts from the present values and writes nothing back itself; OnLinkage does that after
// OK.
std::unique_ptr<CSymbolClassDetailsDlg> MakeAssetClassDialog(CAssetLibraryPage::Kind kind, const AssetClassFields& f,
                                                        CWnd* pParent)
{
    const CString& linkage = *f.pLinkage;
    const CString& className = *f.pClassName;
    const CString& baseClass = *f.pBaseClass;
    const BOOL bExport = *f.pExport;
    switch (kind) {
    case CAssetLibraryPage::Kind::Sounds:
        return std::make_unique<CSoundClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case CAssetLibraryPage::Kind::Bitmaps:
        return std::make_unique<CBitmapClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case CAssetLibraryPage::Kind::Binaries: break;
    }
    return std::make_unique<CBinaryClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
}

// Takes the listed asset out of its list; it goes when nothing else uses it.
template <class Asset>
BOOL ReleaseRemovedAsset(Asset* pAsset, BOOL bRemoved)
{
    // The removal has already run as the caller's argument, so the use count is read after it.
    // With a count of 1 or more the object stays alive for its other users; the result still tells
    // that the list changed.
    if (bRemoved && pAsset->GetUseCount() < 1)
        delete pAsset;
    return bRemoved;
}

} // namespace

CAssetLibraryPage::CAssetLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc)
    : CDialog(nIDTemplate, nullptr), m_kind(kind), m_pDoc(pDoc)
{
}

void CAssetLibraryPage::BuildControls()
{
    SetTemplate(AssetPageCaption(m_kind), 289, 188, WS_CHILD);
    CRect rect(0, 0, 289, 188);
    // The template size is in dialog units, the list needs pixels; the same 289 by 188 therefore
    // covers the whole page.
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    // Only a list that was really created is handed to the dialog. Otherwise it is freed here and
    // GetList gives null, which the methods below allow for.
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_CHILD |
                          WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
}

CListCtrl* CAssetLibraryPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

void CAssetLibraryPage::OnSheetSize(int cx, int cy)
{
    CListCtrl* pList = GetList();
    // The margins take 6 pixels of the width and 8 of the height; a smaller area would give the
    // list no size, so the first layout waits for a later call.
    if (!pList || cx <= 6 || cy <= 8)
        return;
    pList->MoveWindow(3, 5, cx - 6, cy - 8);
    if (!m_bLayoutPending)
        return;
    // Column widths are given for a list 423 pixels wide and grow with it: at cx = 852 the scale
    // is 846 / 423 = 2, so 150 and 270 become 300 and 540. Later size changes leave the columns as
    // they are.
    const float scale = static_cast<float>(cx - 6) / 423.0f;
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    pList->InsertColumn(0, AfxLoadStringOr(kAssetDescriptionId, "Symbol Description"), LVCFMT_LEFT, width(150));
    pList->InsertColumn(1, AfxLoadStringOr(kAssetClassNameId, "Class Name"), LVCFMT_LEFT, width(270));
    // The columns must exist before this, since each row also writes text into column 1.
    FillList();
    m_bLayoutPending = FALSE;
}

void CAssetLibraryPage::OnSetActive()
{
    if (m_bFirstActivation)
        m_bFirstActivation = FALSE;
    else if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
}

int CAssetLibraryPage::EntryCount() const
{
    if (!m_pDoc)
        return 0;
    switch (m_kind) {
    case Kind::Sounds: return m_pDoc->GetLibSoundCount();
    case Kind::Bitmaps: return m_pDoc->GetLibBitmapCount();
    case Kind::Binaries: return m_pDoc->GetLibBinaryCount();
    }
    return 0;
}

// Reads m_pDoc without a test. Loops bounded by EntryCount are covered, because it gives 0 when
// there is no document.
CObject* CAssetLibraryPage::Entry(int i) const
{
    switch (m_kind) {
    case Kind::Sounds: return m_pDoc->GetLibSound(i);
    case Kind::Bitmaps: return m_pDoc->GetLibBitmap(i);
    case Kind::Binaries: return m_pDoc->GetLibBinary(i);
    }
    return nullptr;
}

void CAssetLibraryPage::FillList()
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc)
        return;
    pList->DeleteAllItems();
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pAsset = Entry(i);
        const AssetClassFields f = AssetFieldsOf(m_kind, pAsset);
        // An entry whose class does not fit the page gets no row, so row numbers and library
        // indexes need not agree.
        if (!f.pClassName)
            continue;
        // The list sorts as it inserts, so the row can land elsewhere than at the end asked for.
        // The text and the address must go to the returned row.
        const int nRow = pList->InsertItem(pList->GetItemCount(), f.file);
        pList->SetItemText(nRow, 1, *f.pClassName);
        pList->SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pAsset));
    }
}

int CAssetLibraryPage::GetSelectedRow() const
{
    CListCtrl* pList = GetList();
    int nLast = -1;
    // Starting at -1 searches from the first row. The list is single-selection, so the loop finds
    // one row at most.
    for (int nRow = pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1; nRow >= 0;
         nRow = pList->GetNextItem(nRow, LVNI_SELECTED))
        nLast = nRow;
    return nLast;
}

CObject* CAssetLibraryPage::AssetOfRow(int nRow) const
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc || nRow < 0 || nRow >= pList->GetItemCount())
        return nullptr;
    // The stored address is only compared here, not followed, because the asset may have left the
    // library since the rows were filled.
    auto* pAsset = reinterpret_cast<CObject*>(pList->GetItemData(nRow));
    for (int i = 0; i < EntryCount(); ++i)
        if (Entry(i) == pAsset)
            return pAsset;
    return nullptr;
}

BOOL CAssetLibraryPage::IsCommandEnabled(UINT nID) const
{
    // An open symbol blocks New and Delete, which change the list, but not Linkage, which edits an
    // entry in place.
    const BOOL bOpen = m_pOwner && m_pOwner->IsSymbolOpen();
    const BOOL bRow = AssetOfRow(GetSelectedRow()) != nullptr;
    switch (nID) {
    case CSymbolLibrary::IDC_NEW: return !bOpen;
    case CSymbolLibrary::IDC_LINKAGE: return bRow;
    case CSymbolLibrary::IDC_DELETE: return bRow && !bOpen;
    default: return FALSE;
    }
}

void CAssetLibraryPage::RunCommand(UINT nID)
{
    switch (nID) {
    case CSymbolLibrary::IDC_NEW: OnNew(); break;
    case CSymbolLibrary::IDC_LINKAGE: OnLinkage(); break;
    case CSymbolLibrary::IDC_DELETE: OnDelete(); break;
    default: break;
    }
}

void CAssetLibraryPage::OnNew()
{
    if (!m_pDoc)
        return;
    CString chosen;
    if (m_kind == Kind::Bitmaps) {
        CImportImageDlg dialog("Import Image Graphic", TRUE, nullptr, nullptr,
                               OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kAssetImageFilter, this);
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.GetPathName();
    } else {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           m_kind == Kind::Sounds ? kAssetSoundFilter : nullptr, this);
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.GetPathName();
    }
    if (chosen.IsEmpty())
        return;
    // The stored path is both the name the asset keeps and the key it is looked up by. When no
    // relative path comes back, the full path takes its place.
    CString stored = m_pDoc->MakeRelativePath(chosen);
    if (stored.IsEmpty())
        stored = chosen;

    CObject* pAsset = nullptr;
    switch (m_kind) {
    case Kind::Bitmaps:
        // A file already in the library is not loaded again; its present entry is selected and its
        // details are asked, as for a new one.
        pAsset = m_pDoc->FindLibBitmap(stored);
        if (!pAsset) {
            if (!CZivDoc::HasExtension(chosen, "jpg") && !CZivDoc::HasExtension(chosen, "png") &&
                !CZivDoc::HasExtension(chosen, "gif")) {
                AfxMessageBox(kAssetNotAnImage, MB_OK);
                return;
            }
            auto pBitmap = std::make_unique<CDavBitmap>(stored);
            // Until the document has accepted the bitmap, the unique_ptr owns it and frees it on a
            // failed load or add. The release afterwards keeps it from deleting a listed entry;
            // binaries and sounds follow the same order.
            if (!pBitmap->LoadImage(m_pDoc, 1, 1, 1) || !m_pDoc->AddLibBitmap(pBitmap.get()))
                return;
            pAsset = pBitmap.release();
        }
        break;
    case Kind::Binaries:
        pAsset = m_pDoc->FindLibBinary(stored);
        if (!pAsset) {
            auto pBinary = std::make_unique<CSwfBinary>(stored);
            if (!m_pDoc->AddLibBinary(pBinary.get()))
                return;
            pAsset = pBinary.release();
        }
        break;
    case Kind::Sounds:
        pAsset = m_pDoc->FindLibSound(stored);
        if (!pAsset) {
            std::unique_ptr<CSwfSound> pSound;
            // The extension picks the class. Any other file leaves pSound null and ends the
            // command below without a message.
            if (CZivDoc::HasExtension(chosen, "wav"))
                pSound = std::make_unique<CWavSound>(stored);
            else if (CZivDoc::HasExtension(chosen, "mp3"))
                pSound = std::make_unique<CMP3Sound>(stored);
            if (!pSound || !pSound->Load(m_pDoc, 1) || !m_pDoc->AddLibSound(pSound.get()))
                return;
            pAsset = pSound.release();
        }
        break;
    }
    FillList();
    // Refilling dropped the selection and sorting decides the row, so the entry is found again by
    // its address. It must be selected, because the posted Linkage command works on the selected
    // row.
    CListCtrl* pList = GetList();
    for (int nRow = 0; pList && nRow < pList->GetItemCount(); ++nRow)
        if (reinterpret_cast<CObject*>(pList->GetItemData(nRow)) == pAsset)
            pList->SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    m_pDoc->SetModifiedFlag();
    // The class details of the new entry are asked next.
    if (m_pOwner)
        m_pOwner->PostMessage(WM_COMMAND, CSymbolLibrary::IDC_LINKAGE);
}

BOOL CAssetLibraryPage::IsClassNameUsedByOther(const CObject* pAsset, const CString& name) const
{
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pOther = Entry(i);
        const AssetClassFields f = AssetFieldsOf(m_kind, pOther);
        // The asset being edited is skipped, so confirming its unchanged name is not taken for a
        // clash.
        if (pOther != pAsset && f.pClassName && *f.pClassName == name)
            return TRUE;
    }
    return FALSE;
}

void CAssetLibraryPage::OnLinkage()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const AssetClassFields f = AssetFieldsOf(m_kind, pAsset);
    if (!pAsset || !f.pClassName || !m_pDoc)
        return;
    auto pDlg = MakeAssetClassDialog(m_kind, f, this);
    if (pDlg->DoModal() != IDOK)
        return;
    // Checked before anything is written: the fields are the asset's own members, so a refused
    // name leaves all of them, base class and export flag included, as they were.
    if (IsClassNameUsedByOther(pAsset, pDlg->m_strClassName)) {
        AfxMessageBox(kAssetClassNameUsed, MB_OK);
        return;
    }
    *f.pClassName = pDlg->m_strClassName;
    *f.pBaseClass = pDlg->m_strBaseClass;
    *f.pExport = pDlg->m_bIncludeInExport;
    // The list is not tested for null here, since AssetOfRow found the asset through it.
    GetList()->SetItemText(nRow, 1, pDlg->m_strClassName);
    m_pDoc->SetModifiedFlag();
}

void CAssetLibraryPage::OnDelete()
{
    CObject* pAsset = AssetOfRow(GetSelectedRow());
    if (!pAsset || !m_pDoc)
        return;
    BOOL bRemoved = FALSE;
    switch (m_kind) {
    case Kind::Sounds: {
        // The cast needs no check: FillList makes rows only for entries that passed the
        // dynamic_cast for this kind.
        auto* p = static_cast<CSwfSound*>(pAsset);
        bRemoved = ReleaseRemovedAsset(p, m_pDoc->RemoveLibSound(p));
        break;
    }
    case Kind::Bitmaps: {
        auto* p = static_cast<CShapeBitmap*>(pAsset);
        bRemoved = ReleaseRemovedAsset(p, m_pDoc->RemoveLibBitmap(p));
        break;
    }
    case Kind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            bRemoved = ReleaseRemovedAsset(p, m_pDoc->RemoveLibBinary(p));
        break;
    }
    if (!bRemoved)
        return;
    // The removed asset may be deleted by now while its row still holds the address; rebuilding
    // the rows gets rid of it.
    FillList();
    m_pDoc->SetModifiedFlag();
}

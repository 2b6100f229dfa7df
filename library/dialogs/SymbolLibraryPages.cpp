/*
 * Drives the tabs of the symbol library window: one page class lists movie clips, buttons and
 * component clips, the other sounds, bitmaps and binaries, and both carry out the window's
 * commands. The first OnSheetSize that can place the list builds the columns and fills the rows. A
 * row carries a raw pointer to its entry as item data, and the document is asked again before a
 * row is turned back into an entry. RunCommand hands a command to its handler, which changes the
 * document, refreshes the list or a single cell, and sets the modified flag. The main window and
 * the shared preview are reached through m_pOwner, which may be null.
 */
#include "library/dialogs/SymbolLibraryPages.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentClips.h"
#include "library/LibraryTexts.h"
#include "library/dialogs/LibraryAssetDialogs.h"
#include "library/dialogs/LibraryUseage.h"
#include "library/dialogs/NameSymbolLibrary.h"
#include "library/dialogs/ReplaceLibMovieClip.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "library/dialogs/SymbolLibrary.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

IMPLEMENT_DYNAMIC(CSymbolLibraryPage, CLibraryListPage)

namespace {

using namespace qx_library_texts;

constexpr UINT kUsedId = 3189;
constexpr char kRecursive[] =
    "This libary movie clip is the same as the movie clip you are trying to add it to. This is recursive.";
constexpr char kNoComponentTool[] =
    "Add this component using action script. The gui does not support adding this component to the canvas.";
constexpr char kCleanupQuestion[] =
    "Do you want to delete all library items which are no longer referenced in the movie?";

// Gives the tab text while the base class is still being constructed, so it is a free function of
// the kind and needs no page object.
const char* Caption(CSymbolLibraryPage::Kind kind)
{
    switch (kind) {
    case CSymbolLibraryPage::Kind::MovieClips: return "Movie Clips";
    case CSymbolLibraryPage::Kind::Buttons: return "Buttons";
    case CSymbolLibraryPage::Kind::Components: return "Components";
    }
    return "";
}

// The class details dialog of a clip or a button, on its values.
std::unique_ptr<CSymbolClassDetailsDlg> MakeClassDialog(BOOL bButton, const CString& linkage,
                                                        const CString& className, const CString& baseClass,
                                                        int nExportOrder, BOOL bInclude)
{
    if (bButton)
        return std::make_unique<CButtonClassDetailsDlg>(linkage, className, baseClass, nExportOrder, bInclude);
    return std::make_unique<CMovieClassDetailsDlg>(linkage, className, baseClass, nExportOrder, bInclude);
}

} // namespace

CSymbolLibraryPage::CSymbolLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc)
    : CLibraryListPage(nIDTemplate, Caption(kind)), m_kind(kind), m_pDoc(pDoc)
{
    // A row selected by code sends no NM_CLICK, so the selection made at the end of FillList does
    // not reach OnListClick; a real mouse click does.
    MapNotify(NM_CLICK, IDC_LIST, &CSymbolLibraryPage::OnListClick);
}

BOOL CSymbolLibraryPage::OnInitDialog()
{
    CLibraryListPage::OnInitDialog();
    return TRUE;
}

// Answers for the variant of the window, not for the document. Without an owner the answer is
// false, so m_pOwner has to be set before the columns are built, or they get the linkage layout.
BOOL CSymbolLibraryPage::IsAS3() const
{
    return m_pOwner && m_pOwner->IsAS3();
}

// Called for each new size, but the columns and rows are made once: m_bLayoutPending stays set
// until PlaceList has succeeded, and after that a resize just places the list again. The columns
// have to exist before FillList writes the cells of columns 1 and 2.
void CSymbolLibraryPage::OnSheetSize(int cx, int cy)
{
    float scale = 1.0f;
    if (!PlaceList(cx, cy, scale) || !m_bLayoutPending)
        return;
    InsertColumns(scale);
    FillList();
    m_bLayoutPending = FALSE;
}

// The nominal widths add up to 420 in both variants: 150 + 50 + 220 with class names, 185 + 50 +
// 185 with linkage identifiers. A change to one column should be balanced in another to keep that
// total.
void CSymbolLibraryPage::InsertColumns(float scale)
{
    CListCtrl* pList = GetList();
    // The cast cuts off the fraction: at a scale of 1.5 the nominal 185 gives 277.5 and so 277
    // pixels.
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    const BOOL bAS3 = IsAS3();
    pList->InsertColumn(0, AfxLoadStringOr(kSymbolDescriptionId, "Symbol Description"), LVCFMT_LEFT,
                        width(bAS3 ? 150 : 185));
    pList->InsertColumn(1, AfxLoadStringOr(kUsedId, "Used"), LVCFMT_LEFT, width(50));
    pList->InsertColumn(2, bAS3 ? AfxLoadStringOr(kClassNameId, "Class Name") : AfxLoadStringOr(kLinkageIdId, "Linkage ID"),
                        LVCFMT_LEFT, width(bAS3 ? 220 : 185));
}

void CSymbolLibraryPage::OnSetActive()
{
    // The first activation just uses up the flag and leaves the preview alone. Later ones wipe
    // what the previous tab left there and then draw this page's own selection.
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        return;
    }
    if (!m_pOwner)
        return;
    m_pOwner->ClearLibraryPreview();
    // Component clips get no preview, so their tab shows the background alone.
    if (m_kind != Kind::Components)
        ShowPreview();
}

// Sorts a library clip to one tab at most. The component flag outranks the button flag: a clip
// with both is never listed under Buttons. A component clip that does have the name tested below
// appears on none of the three tabs.
BOOL CSymbolLibraryPage::Keeps(const CZivMovie* pMovie) const
{
    if (!pMovie)
        return FALSE;
    switch (m_kind) {
    case Kind::MovieClips: return !pMovie->m_bButtonMovie && !pMovie->m_bComponentMovie;
    case Kind::Buttons: return pMovie->m_bButtonMovie && !pMovie->m_bComponentMovie;
    case Kind::Components:
        // The component clips that a script cannot reach by a name of their own.
        return pMovie->m_bComponentMovie && (IsAS3() ? pMovie->m_LinkageName.IsEmpty() : pMovie->m_ClassName.IsEmpty());
    }
    return FALSE;
}

// Rebuilds the list from the document and leaves the first row selected, whatever was selected
// before. Handlers that must keep the selection, such as OnDescribe and OnLinkage, change one cell
// instead of calling this.
void CSymbolLibraryPage::FillList()
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc)
        return;
    pList->DeleteAllItems();
    // The preview may still point at a clip that is no longer listed, so it is emptied together
    // with the rows.
    if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
    // The names a script knows the clips by (GetLinkageName): which of the
    // two the movie's version asks for is found once for the whole list.
    const BOOL bClassNames = m_pDoc->IsAS3();
    for (int i = 0; i < m_pDoc->GetLibMovieClipCount(); ++i) {
        CZivMovie* pMovie = m_pDoc->GetLibMovieClip(i);
        if (!Keeps(pMovie))
            continue;
        // Row numbers and library indexes drift apart as soon as a clip is skipped. With a clip, a
        // button and a clip in the library, the second row of Movie Clips is library entry 2. That
        // is why the row stores the pointer and not the index.
        const int nRow = pList->InsertItem(pList->GetItemCount(), pMovie->m_Description);
        CString uses;
        // The count starts at the main movie, not at the timeline that is open. OnCleanup later
        // reads this text back, so its format matters there too.
        uses.Format("%d", m_pDoc->CountSymbolUses(m_pDoc->GetMainMovie(), pMovie));
        pList->SetItemText(nRow, 1, uses);
        pList->SetItemText(nRow, 2, bClassNames ? pMovie->m_ClassName : pMovie->m_LinkageName);
        pList->SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pMovie));
    }
    // Gives the row commands a target at once. It draws no preview: that takes a click or a call
    // to ShowPreview.
    if (pList->GetItemCount() > 0)
        pList->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

// The one way from a row to its clip. The stored pointer may be out of date, so it goes to
// IsLibraryMovie before it is used, and a clip that has left the library gives null. Null also
// comes back for a row out of range, such as the -1 of an empty selection.
CZivMovie* CSymbolLibraryPage::ClipOfRow(int nRow) const
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc || nRow < 0 || nRow >= pList->GetItemCount())
        return nullptr;
    auto* pMovie = reinterpret_cast<CZivMovie*>(pList->GetItemData(nRow));
    return m_pDoc->IsLibraryMovie(pMovie) ? pMovie : nullptr;
}

CZivMovie* CSymbolLibraryPage::GetSelectedClip() const
{
    return ClipOfRow(GetSelectedRow());
}

// The clicked row is used just to tell a hit from a click on the empty part of the list, which
// leaves the preview as it was. The drawing goes through the window, which previews the selected
// row of the active page.
void CSymbolLibraryPage::OnListClick()
{
    CListCtrl* pList = GetList();
    if (!pList)
        return;
    const int nRow = pList->GetClickedItem();
    if (nRow < 0 || nRow >= pList->GetItemCount())
        return;
    if (m_pOwner)
        m_pOwner->RefreshPreview();
}

// Measures the first key frame and hands the clip to the window with the size of a box around its
// origin. With no valid selection it returns without touching the preview, so a caller that wants
// it blank clears it first, as OnSetActive does.
void CSymbolLibraryPage::ShowPreview()
{
    CZivMovie* pMovie = GetSelectedClip();
    if (!m_pOwner || !pMovie)
        return;
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    // The box is centred on the clip's origin: twice the farthest reach of
    // the shapes on either side.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        CRect rc;
        // Unit scale and no offset keep the bounds in the clip's own coordinates, with the origin
        // at 0, 0; the box arithmetic below depends on that.
        pShape->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        left = std::min(left, static_cast<int>(rc.left));
        right = std::max(right, static_cast<int>(rc.right));
        top = std::min(top, static_cast<int>(rc.top));
        bottom = std::max(bottom, static_cast<int>(rc.bottom));
    }
    // The limits start out crossed, INT_MAX against INT_MIN, and stay so when there is no key
    // frame or no shape. Doubling them would overflow, so the clip is shown with an empty box.
    if (left > right || top > bottom) {
        m_pOwner->ShowPreview(pMovie, 0, 0);
        return;
    }
    // With left = -30 and right = 50 the width is max(100, 60) = 100, which reaches 50 to each
    // side of the origin. With left = -80 and right = -20 it is max(-40, 160) = 160, so a clip
    // lying wholly on one side still fits.
    const int width = std::max(2 * right, 2 * std::abs(left));
    const int height = std::max(2 * bottom, 2 * std::abs(top));
    m_pOwner->ShowPreview(pMovie, width, height);
}

// ---------------------------------------------------------------------------
// The commands

BOOL CSymbolLibraryPage::IsCommandEnabled(UINT nID) const
{
    const BOOL bRow = GetSelectedClip() != nullptr;
    const BOOL bOpen = m_pOwner && m_pOwner->IsSymbolOpen();
    const BOOL bClips = m_kind != Kind::Components;
    switch (nID) {
    case CSymbolLibrary::IDC_ADD:
    case CSymbolLibrary::IDC_USAGE: return bRow;
    // Component clips can be added to the movie and have their usage listed, but they cannot be
    // edited, renamed, replaced or deleted from this page.
    case CSymbolLibrary::IDC_EDIT: return bClips && bRow && !bOpen;
    case CSymbolLibrary::IDC_LINKAGE:
    case CSymbolLibrary::IDC_DESCRIBE: return bClips && bRow;
    case CSymbolLibrary::IDC_PLAY:
    // Replace stays available while a symbol is open, because OnReplace goes back to the main
    // movie by itself.
    case CSymbolLibrary::IDC_REPLACE: return bClips && bRow;
    case CSymbolLibrary::IDC_DELETE:
    case CSymbolLibrary::IDC_CLEANUP: return bClips && bRow && !bOpen;
    case CSymbolLibrary::IDC_NEW: return bClips && !bOpen;
    default: return FALSE;
    }
}

void CSymbolLibraryPage::RunCommand(UINT nID)
{
    switch (nID) {
    case CSymbolLibrary::IDC_ADD: OnAddToMovie(); break;
    case CSymbolLibrary::IDC_EDIT: OnEdit(); break;
    case CSymbolLibrary::IDC_NEW: OnNew(); break;
    case CSymbolLibrary::IDC_DESCRIBE: OnDescribe(); break;
    case CSymbolLibrary::IDC_LINKAGE: OnLinkage(); break;
    case CSymbolLibrary::IDC_DELETE: OnDelete(); break;
    case CSymbolLibrary::IDC_CLEANUP: OnCleanup(); break;
    case CSymbolLibrary::IDC_USAGE: OnUsage(); break;
    case CSymbolLibrary::IDC_PLAY: OnPlay(); break;
    case CSymbolLibrary::IDC_REPLACE: OnReplace(); break;
    default: break;
    }
}

// Two roads lead to the canvas. In the ActionScript 3 window a component is placed by its drawing
// tool, found by class name. Anything else, components of the ActionScript 1 window included, is
// placed as a library symbol after the recursion test.
void CSymbolLibraryPage::OnAddToMovie()
{
    CZivMovie* pMovie = GetSelectedClip();
    CMainFrame* pFrame = m_pOwner ? m_pOwner->GetMainFrame() : nullptr;
    if (!pMovie || !pFrame || !m_pDoc)
        return;
    if (m_kind == Kind::Components && IsAS3()) {
        // The component's own drawing tool places it at its default size;
        // a component without one is made by script only.
        if (!pFrame->PlaceComponentByTool(QxComponentCommandOfClass(pMovie->m_ClassName))) {
            AfxMessageBox(kNoComponentTool, MB_OK);
            return;
        }
        // The component has just gained a use, so the list is filled again to bring the Used
        // column up to date.
        FillList();
        return;
    }
    // A clip does not go into itself, nor into a clip inside it.
    int bNested = 0;
    // Searches the selected clip for the timeline that is open now. If A contains B and B is open,
    // placing A in B would make B contain itself, so the command stops with a message.
    pMovie->FindNestedMovie(m_pDoc->GetCurrentMovie(), bNested);
    if (bNested) {
        AfxMessageBox(kRecursive, MB_OK);
        return;
    }
    pFrame->PlaceLibrarySymbol(pMovie);
}

void CSymbolLibraryPage::OnEdit()
{
    CZivMovie* pMovie = GetSelectedClip();
    CMainFrame* pFrame = m_pOwner ? m_pOwner->GetMainFrame() : nullptr;
    if (!pMovie || !pFrame || m_kind == Kind::Components)
        return;
    pFrame->EditLibrarySymbol(pMovie, m_kind == Kind::Buttons);
}

// Asks for a name and, if wanted, class details before anything is created, so that leaving early
// has nothing to undo. Then it builds the timeline, adds it to the library, refills the list and
// opens the symbol.
void CSymbolLibraryPage::OnNew()
{
    if (!m_pDoc || m_kind == Kind::Components)
        return;
    const BOOL bButton = m_kind == Kind::Buttons;
    CNameSymbolLibrary nameDlg(m_pDoc->GetNewLibrarySymbolName(), this);
    if (nameDlg.DoModal() != IDOK || nameDlg.m_strName.IsEmpty())
        return;
    CString className, baseClass;
    int nExportOrder = 0;
    BOOL bInclude = TRUE;
    if (m_pDoc->IsAS3() && nameDlg.m_bAssignClass) {
        auto pClassDlg = MakeClassDialog(bButton, CString(), CString(), CString(), 0, TRUE);
        // Cancelling the class dialog does not cancel the new symbol: it is made with empty class
        // names, export order 0 and the include flag set. A class name already in use does end the
        // command.
        if (pClassDlg->DoModal() == IDOK) {
            if (IsNameUsedByOther(nullptr, pClassDlg->m_strClassName)) {
                AfxMessageBox(kClassNameUsed, MB_OK);
                return;
            }
            className = pClassDlg->m_strClassName;
            baseClass = pClassDlg->m_strBaseClass;
            nExportOrder = pClassDlg->m_nExportOrder;
            bInclude = pClassDlg->m_bIncludeInExport;
        }
    }
    auto* pMovie = new CZivMovie;
    pMovie->m_bMainMovie = 0;
    pMovie->m_bButtonMovie = bButton;
    pMovie->SetDocument(m_pDoc);
    pMovie->AppendNewKeyFrame();
    // One key frame exists already, so the two added here bring a button to three.
    if (bButton) {
        // Up, Over and Down, without tween frames.
        pMovie->AppendNewKeyFrame();
        pMovie->AppendNewKeyFrame();
        for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i)
            pMovie->GetKeyFrame(i)->SetTweenCount(0);
    }
    pMovie->m_nMovieNumber = m_pDoc->NextMovieNumber();
    pMovie->m_Description = nameDlg.m_strName;
    pMovie->SetClassNames(className, baseClass, nExportOrder, bInclude);
    // From here the document's library holds the timeline. It is complete by now, with its number,
    // description and class names, because FillList reads those fields straight afterwards.
    m_pDoc->AddLibMovieClip(pMovie);
    FillList();
    m_pDoc->SetModifiedFlag();
    // The new symbol opens on the canvas at once.
    if (CMainFrame* pFrame = m_pOwner ? m_pOwner->GetMainFrame() : nullptr)
        pFrame->EditLibrarySymbol(pMovie, bButton);
}

void CSymbolLibraryPage::OnDescribe()
{
    CZivMovie* pMovie = GetSelectedClip();
    if (!pMovie)
        return;
    CNameSymbolLibrary dlg(pMovie->m_Description, this);
    if (dlg.DoModal() != IDOK)
        return;
    pMovie->m_Description = dlg.m_strName;
    // Patching the cell keeps the selection and the preview, which FillList would reset.
    GetList()->SetItemText(GetSelectedRow(), 0, dlg.m_strName);
    m_pDoc->SetModifiedFlag();
}

// Tells whether another library clip goes by this name. Pass the clip being renamed so that its
// own name does not count as taken, or null for a symbol that does not exist yet, which compares
// with the whole clip library.
BOOL CSymbolLibraryPage::IsNameUsedByOther(const CZivMovie* pMovie, const CString& name) const
{
    for (int i = 0; i < m_pDoc->GetLibMovieClipCount(); ++i) {
        const CZivMovie* pOther = m_pDoc->GetLibMovieClip(i);
        if (pOther && pOther != pMovie && pOther->GetLinkageName() == name)
            return TRUE;
    }
    return FALSE;
}

// Edits the name a script knows the clip by: full class details in an ActionScript 3 movie, a
// single linkage identifier otherwise. Each branch leaves the new name in the same variable for
// the list cell, and a cancelled dialog returns before the clip is changed.
void CSymbolLibraryPage::OnLinkage()
{
    CZivMovie* pMovie = GetSelectedClip();
    if (!pMovie || m_kind == Kind::Components)
        return;
    // Leaves the clip itself out of the comparison, so its present name can be confirmed
    // unchanged.
    const auto isTaken = [this, pMovie](const CString& taken) { return IsNameUsedByOther(pMovie, taken); };
    CString name;
    if (m_pDoc->IsAS3()) {
        CString linkage, className, baseClass;
        int nExportOrder = 0;
        BOOL bInclude = TRUE;
        pMovie->GetClassDetails(linkage, className, baseClass, nExportOrder, bInclude);
        auto pDlg = MakeClassDialog(m_kind == Kind::Buttons, linkage, className, baseClass, nExportOrder, bInclude);
        if (!AskClassDetails(*pDlg, isTaken))
            return;
        pMovie->SetClassNames(pDlg->m_strClassName, pDlg->m_strBaseClass, pDlg->m_nExportOrder,
                              pDlg->m_bIncludeInExport);
        name = pDlg->m_strClassName;
    } else {
        if (!AskLinkageName(pMovie->GetLinkageName(), isTaken, this, name))
            return;
        pMovie->SetLinkageName(name);
    }
    GetList()->SetItemText(GetSelectedRow(), 2, name);
    m_pDoc->SetModifiedFlag();
}

// Takes the clip out of the library and frees it if nothing refers to it any more. After TRUE the
// pointer may be dead: callers must not use it again and have to refill the list, whose row still
// stores it. FALSE means that the clip was not removed and nothing was freed.
BOOL CSymbolLibraryPage::RemoveClip(CZivMovie* pMovie)
{
    if (!m_pDoc->RemoveLibMovieClip(pMovie))
        return FALSE;
    // Placed clips keep the timeline through their own use of it; one that
    // nothing uses any more goes.
    if (pMovie->GetRefCount() < 1) {
        pMovie->DeleteContents();
        delete pMovie;
    }
    return TRUE;
}

void CSymbolLibraryPage::OnDelete()
{
    CZivMovie* pMovie = GetSelectedClip();
    if (!pMovie || m_kind == Kind::Components)
        return;
    // The preview does not own the timeline it shows, so it has to let go before RemoveClip can
    // delete it.
    if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
    if (!RemoveClip(pMovie))
        return;
    FillList();
    m_pDoc->SetModifiedFlag();
}

// Works through the rows of this page, so clips and buttons are each cleaned up from their own
// tab. The list is not touched during the loop, which keeps the row numbers steady while clips
// disappear from the library.
void CSymbolLibraryPage::OnCleanup()
{
    CListCtrl* pList = GetList();
    if (!pList || m_kind == Kind::Components)
        return;
    if (AfxMessageBox(kCleanupQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
    BOOL bRemoved = FALSE;
    for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow) {
        CZivMovie* pMovie = ClipOfRow(nRow);
        // The number was written with "%d", so a clip without uses reads exactly "0". A row whose
        // clip is no longer in the library gives null and is passed over.
        if (pMovie && pList->GetItemText(nRow, 1) == "0")
            bRemoved = RemoveClip(pMovie) || bRemoved;
    }
    if (bRemoved) {
        m_pDoc->SetModifiedFlag();
        FillList();
    }
}

void CSymbolLibraryPage::OnUsage()
{
    CZivMovie* pMovie = GetSelectedClip();
    if (!pMovie)
        return;
    std::vector<CString> lines;
    m_pDoc->FindMovieUsagePaths(m_pDoc->GetMainMovie(), "Main Movie", pMovie, lines);
    // The dialog is given the address of the local vector, which is sound because DoModal returns
    // before the vector goes out of scope.
    CLibraryUseage dlg(&lines, this);
    dlg.DoModal();
}

// Movie clips of an ActionScript 3 movie take the first road, with TRUE. Other clips, and buttons
// in either kind of movie, take the second with FALSE.
void CSymbolLibraryPage::OnPlay()
{
    CZivMovie* pMovie = GetSelectedClip();
    CMainFrame* pFrame = m_pOwner ? m_pOwner->GetMainFrame() : nullptr;
    if (!pMovie || !pFrame || !m_pDoc || m_kind == Kind::Components)
        return;
    if (m_pDoc->IsAS3() && m_kind == Kind::MovieClips) {
        pFrame->PlayClipInBrowser(*pMovie, TRUE);
        return;
    }
    // A button plays on the ActionScript 1/2 road, at version 8 in an
    // ActionScript 3 movie; the movie's own version comes back after.
    const int version = m_pDoc->m_nSwfVersion;
    if (m_pDoc->IsAS3())
        m_pDoc->m_nSwfVersion = 8;
    pFrame->PlayClipInBrowser(*pMovie, FALSE);
    m_pDoc->m_nSwfVersion = version;
}

// Swaps one library symbol for another wherever the main movie shows it. The steps are to pick the
// replacement, return to the main timeline, gather the holders, register undo and redo, swap, and
// rebuild the windows. The old symbol itself stays in the library.
void CSymbolLibraryPage::OnReplace()
{
    CZivMovie* pMovie = GetSelectedClip();
    CMainFrame* pFrame = m_pOwner ? m_pOwner->GetMainFrame() : nullptr;
    if (!pMovie || !pFrame || !m_pDoc || m_kind == Kind::Components)
        return;
    CReplaceLibMovieClip dlg(m_pDoc, pMovie, this);
    if (dlg.DoModal() != IDOK || !dlg.m_pReplacement || !m_pDoc->IsLibraryMovie(dlg.m_pReplacement))
        return;
    CZivMovie* pReplacement = dlg.m_pReplacement;
    // The replacement is made from the main movie, whatever timeline is open.
    CZivMovieHolder* pMain = m_pDoc->GetMainMovieHolder();
    if (pMain && m_pDoc->GetCurrentMovieHolder() != pMain)
        pFrame->EditSymbolTimeline(pMain, pMain->GetMovie() ? pMain->GetMovie()->GetKeyFrame(0) : nullptr);
    // The usage list belongs to the document, so leftovers of an earlier search are dropped first.
    // It is emptied again once the holders have been copied out.
    m_pDoc->m_MovieUsages.clear();
    m_pDoc->CollectMovieUsages(nullptr, nullptr, m_pDoc->GetMainMovie(), pMovie);
    // The list windows are closed for the time of the swap and opened again near the end; an early
    // return added in between would leave them closed.
    pFrame->CloseListWindows();
    std::vector<CZivMovieHolder*> holders;
    for (const std::unique_ptr<CMovieUsage>& pUsage : m_pDoc->m_MovieUsages) {
        CShapeParent* pParent = pUsage ? pUsage->GetShapeParent() : nullptr;
        CZivMovieHolder* pHolder = pParent ? pParent->GetClipHolder() : nullptr;
        // Keeps a holder only if it shows the replaced symbol itself. Usages without a shape
        // parent or a clip holder are passed over.
        if (pHolder && pHolder->GetMovie() == pMovie)
            holders.push_back(pHolder);
    }
    m_pDoc->m_MovieUsages.clear();
    // Edit > Undo shows the replaced symbol again where it was, as long as
    // both symbols are still in the library.
    CZivDoc* pDoc = m_pDoc;
    // Serves the swap, the undo and the redo, with the two symbols in turn. It captures the
    // document and its own copy of the holder list, not the page, because the page goes away with
    // the window while the edit may remain.
    const auto show = [pDoc, holders](CZivMovie* pFrom, CZivMovie* pTo) {
        if (!pDoc->IsLibraryMovie(pFrom) || !pDoc->IsLibraryMovie(pTo))
            return;
        for (CZivMovieHolder* pHolder : holders) {
            // A holder that shows something else by now is left alone. If three holders went from
            // A to B and one was later set to C, undoing B to A changes the other two.
            if (pHolder->GetMovie() != pFrom)
                continue;
            pHolder->ReplaceMovie(pTo);
            // The holder has a different timeline now, so its links to child clips are made anew
            // after the change, not before.
            pHolder->LinkChildMovies();
        }
    };
    // The first function undoes, from replacement to old symbol; the second does the swap again.
    // Exchanging them would turn Undo and Redo around.
    pFrame->AddDefinitionEdit([show, pMovie, pReplacement] { show(pReplacement, pMovie); },
                              [show, pMovie, pReplacement] { show(pMovie, pReplacement); });
    show(pMovie, pReplacement);
    // What the movie shows changed: it has to be saved again.
    m_pDoc->SetModifiedFlag();
    pFrame->ReopenListWindows();
    FillList();
    pFrame->InvalidateView(TRUE);
}

// ---------------------------------------------------------------------------
// The asset pages

IMPLEMENT_DYNAMIC(CAssetLibraryPage, CLibraryListPage)

namespace {

// Translates the page's kind into the one the shared asset functions take. Binaries leaves the
// switch and uses the final return, which also covers a value outside the enum.
LibraryAssetKind AssetKindOf(CAssetLibraryPage::Kind kind)
{
    switch (kind) {
    case CAssetLibraryPage::Kind::Sounds: return LibraryAssetKind::Sounds;
    case CAssetLibraryPage::Kind::Bitmaps: return LibraryAssetKind::Images;
    case CAssetLibraryPage::Kind::Binaries: break;
    }
    return LibraryAssetKind::Binaries;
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

} // namespace

CAssetLibraryPage::CAssetLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc)
    : CLibraryListPage(nIDTemplate, AssetPageCaption(kind)), m_kind(kind), m_pDoc(pDoc)
{
}

// Sets up the list once, as on the clip pages. There is no Used column here, and the two nominal
// widths, 150 and 270, make the same total of 420.
void CAssetLibraryPage::OnSheetSize(int cx, int cy)
{
    float scale = 1.0f;
    if (!PlaceList(cx, cy, scale) || !m_bLayoutPending)
        return;
    CListCtrl* pList = GetList();
    const auto width = [scale](int nominal) { return static_cast<int>(static_cast<float>(nominal) * scale); };
    pList->InsertColumn(0, AfxLoadStringOr(kSymbolDescriptionId, "Symbol Description"), LVCFMT_LEFT, width(150));
    pList->InsertColumn(1, AfxLoadStringOr(kClassNameId, "Class Name"), LVCFMT_LEFT, width(270));
    FillList();
    m_bLayoutPending = FALSE;
}

// Assets have no preview, so coming back to the tab just blanks what a clip or button page left
// there.
void CAssetLibraryPage::OnSetActive()
{
    if (m_bFirstActivation)
        m_bFirstActivation = FALSE;
    else if (m_pOwner)
        m_pOwner->ClearLibraryPreview();
}

int CAssetLibraryPage::EntryCount() const
{
    return m_pDoc ? LibraryAssetCount(*m_pDoc, AssetKindOf(m_kind)) : 0;
}

// Needs a document, since m_pDoc is dereferenced unchecked. Loops bounded by EntryCount keep to
// this, because the count is 0 without a document.
CObject* CAssetLibraryPage::Entry(int i) const
{
    return LibraryAssetAt(*m_pDoc, AssetKindOf(m_kind), i);
}

// No row is selected afterwards, unlike on the clip pages, so the commands that need a row stay
// disabled until one is chosen.
void CAssetLibraryPage::FillList()
{
    CListCtrl* pList = GetList();
    if (!pList || !m_pDoc)
        return;
    pList->DeleteAllItems();
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pAsset = Entry(i);
        const LibraryLinkFields f = LibraryAssetFields(AssetKindOf(m_kind), pAsset);
        // An entry that offers no class name field is not listed, so row numbers can differ from
        // entry indexes here too.
        if (!f.pClassName)
            continue;
        const int nRow = pList->InsertItem(pList->GetItemCount(), f.description);
        pList->SetItemText(nRow, 1, *f.pClassName);
        pList->SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pAsset));
    }
}

// The row is resolved against the library's present count and entries, not by trusting the stored
// pointer alone. Null means no document or no matching entry.
CObject* CAssetLibraryPage::AssetOfRow(int nRow) const
{
    if (!m_pDoc)
        return nullptr;
    return ListedEntryOfRow(nRow, EntryCount(), [this](int i) { return Entry(i); });
}

// Knows three commands; the window's other buttons are disabled while an asset page shows. Linkage
// stays available with a symbol open, whereas New and Delete do not.
BOOL CAssetLibraryPage::IsCommandEnabled(UINT nID) const
{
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
    // The window's sounds may be WAV files as well as MP3 ones.
    CObject* pAsset = AddLibraryAssetFile(*m_pDoc, AssetKindOf(m_kind), TRUE, this);
    if (!pAsset)
        return;
    FillList();
    // The refill dropped the selection. The new row must be selected before the posted command
    // arrives, because OnLinkage works on the selected row.
    SelectRowsOf(pAsset);
    m_pDoc->SetModifiedFlag();
    // The class details of the new entry are asked next.
    if (m_pOwner)
        m_pOwner->PostMessage(WM_COMMAND, CSymbolLibrary::IDC_LINKAGE);
}

// Compares with the entries of this page's kind. The asset itself is left out, so it may keep its
// own name.
BOOL CAssetLibraryPage::IsClassNameUsedByOther(const CObject* pAsset, const CString& name) const
{
    for (int i = 0; i < EntryCount(); ++i) {
        CObject* pOther = Entry(i);
        const LibraryLinkFields f = LibraryAssetFields(AssetKindOf(m_kind), pOther);
        if (pOther != pAsset && f.pClassName && *f.pClassName == name)
            return TRUE;
    }
    return FALSE;
}

void CAssetLibraryPage::OnLinkage()
{
    const int nRow = GetSelectedRow();
    CObject* pAsset = AssetOfRow(nRow);
    const LibraryLinkFields f = LibraryAssetFields(AssetKindOf(m_kind), pAsset);
    if (!pAsset || !f.pClassName || !m_pDoc)
        return;
    // The fields in f are pointers to the asset's own values, so the assignments after the dialog
    // change the asset directly. They come after AskClassDetails has succeeded, which leaves the
    // asset as it was on cancel.
    auto pDlg = MakeAssetClassDialog(AssetKindOf(m_kind), f, this);
    if (!AskClassDetails(*pDlg, [this, pAsset](const CString& name) { return IsClassNameUsedByOther(pAsset, name); }))
        return;
    *f.pClassName = pDlg->m_strClassName;
    *f.pBaseClass = pDlg->m_strBaseClass;
    *f.pExport = pDlg->m_bIncludeInExport;
    // Only the class name has a column, so this one cell is enough, and the row stays selected.
    GetList()->SetItemText(nRow, 1, pDlg->m_strClassName);
    m_pDoc->SetModifiedFlag();
}

void CAssetLibraryPage::OnDelete()
{
    CObject* pAsset = AssetOfRow(GetSelectedRow());
    if (!pAsset || !m_pDoc)
        return;
    // After a successful removal pAsset is not used again. The refill then drops the row that
    // still stored it.
    if (!RemoveLibraryAsset(*m_pDoc, AssetKindOf(m_kind), pAsset))
        return;
    FillList();
    m_pDoc->SetModifiedFlag();
}

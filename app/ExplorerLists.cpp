/*
 * Fills the trees of the explorer windows from the open document and turns selections made there
 * into changes of the document. A fill records each entry and its object's tree id in two tables,
 * and later calls go through those ids instead of the pointers kept in the tree. For frames and
 * scenes a click first copies the entries' selection to the objects, then a posted settle command
 * makes an object selected alone the current one. The movie overview keeps its entries in its own
 * dialog and acts at once, so it has to notice when its own action rebuilds the tree under it.
 */
#include "app/ExplorerLists.h"

#include "components/dialogs/TreeContentsDlg.h"

#include "app/AllObjectsDlg.h"
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/ShapeList.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/dialogs/TreeContentsDlg.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

namespace {

constexpr int kOverviewRootImage = 37;
// The commands that show one state of a button's timeline.
constexpr UINT kButtonStateCommands[] = {504, 505, 506};

template <class T>
T* Live(std::uint64_t nId)
{
    return nId ? dynamic_cast<T*>(CTreeItem::FindByTreeId(nId)) : nullptr;
}

// Used when an overview entry that is still alive no longer leads to its frame or object. It only
// informs: the caller must return afterwards. Without a document the two messages still appear and
// just the bug report is skipped.
void ReportBadPointer(CZivDoc* pDoc)
{
    AfxMessageBox("Bad shape pointer -- what operation occurred before select?");
    if (pDoc)
        pDoc->WriteBugReport("Bad shape pointer");
    AfxMessageBox(AfxLoadStringOr(2026, "Changes cannot be saved."));
}

} // namespace

// ---------------------------------------------------------------------------
// CExplorerList

CExplorerListDlg* CExplorerList::Window() const
{
    // The main frame's dialog pointer is used only while its matching open flag is set. Ids not
    // listed in the switch give null, so Tree() is null too and a model with such an id has
    // nothing to fill through this path.
    if (!m_pMainFrame)
        return nullptr;
    CWnd* pWindow = nullptr;
    switch (m_nID) {
    case kListOfKeyFrames: pWindow = m_pMainFrame->m_bFramesDlgOpen ? m_pMainFrame->m_pFramesDlg : nullptr; break;
    case kListOfScenes: pWindow = m_pMainFrame->m_bScenesDlgOpen ? m_pMainFrame->m_pScenesDlg : nullptr; break;
    case kListOfPages: pWindow = m_pMainFrame->m_bPagesDlgOpen ? m_pMainFrame->m_pPagesDlg : nullptr; break;
    case kMovieOverview:
        pWindow = m_pMainFrame->m_bAllObjectsDlgOpen ? m_pMainFrame->m_pAllObjectsDlg : nullptr;
        break;
    default: break;
    }
    auto* pList = dynamic_cast<CExplorerListDlg*>(pWindow);
    // A dialog object without a window handle counts as closed, so callers may post to the result
    // or use its tree without a further check.
    return pList && pList->GetSafeHwnd() ? pList : nullptr;
}

CTreeCtrlEx* CExplorerList::Tree() const
{
    // Null when the window is closed or its tree control does not exist yet. The methods below
    // test this first, which makes them harmless to call at any time.
    CExplorerListDlg* pWindow = Window();
    CTreeCtrlEx* pTree = pWindow ? pWindow->GetTree() : nullptr;
    return pTree && pTree->GetSafeHwnd() ? pTree : nullptr;
}

CZivDoc* CExplorerList::Doc() const
{
    return m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
}

HTREEITEM CExplorerList::StartFill(CTreeCtrlEx* pTree, const CString& rootText, int nImage)
{
    // Both tables must be emptied together with the tree. A pair left over from the earlier fill
    // would let EntryOf() return a handle that the tree has already deleted.
    m_EntryIds.clear();
    m_Entries.clear();
    pTree->DeleteAllItems();
    pTree->ResetSelectionState();
    m_hRoot = pTree->InsertItem(rootText, nImage, nImage, TVI_ROOT, TVI_LAST);
    return m_hRoot;
}

HTREEITEM CExplorerList::InsertObjectEntry(CTreeCtrlEx* pTree, CTreeItem* pObject, const CString& text,
                                           HTREEITEM hParent, int nImage, BOOL bFirst)
{
    HTREEITEM hItem = pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, nImage, nImage,
                                        0, 0, reinterpret_cast<LPARAM>(pObject), hParent,
                                        bFirst ? TVI_FIRST : TVI_LAST);
    if (!hItem)
        return nullptr;
    // The object's own handle names just the entry inserted last in any window, while the two
    // tables belong to this model alone. If one object were inserted twice in a fill, both entries
    // would lead to it, but EntryOf() would give the later one.
    pObject->SetHTreeItem(hItem);
    m_EntryIds[hItem] = pObject->GetTreeId();
    m_Entries[pObject->GetTreeId()] = hItem;
    return hItem;
}

void CExplorerList::PostSettle()
{
    // Posted and not sent, so the command is handled after the current tree notification has
    // returned. With the window closed there is nothing to settle and the request is dropped.
    if (CExplorerListDlg* pWindow = Window())
        pWindow->PostMessage(WM_COMMAND, CExplorerListDlg::kSettleCommand, 0);
}

HTREEITEM CExplorerList::EntryOf(const CTreeItem* pObject) const
{
    // Reads the id from the object itself, so pObject must be live or null. Null simply gives no
    // entry, which lets callers pass the result of a failed lookup.
    const auto it = pObject ? m_Entries.find(pObject->GetTreeId()) : m_Entries.end();
    return it == m_Entries.end() ? nullptr : it->second;
}

CTreeItem* CExplorerList::ObjectOf(HTREEITEM hItem) const
{
    const auto it = m_EntryIds.find(hItem);
    return it == m_EntryIds.end() ? nullptr : CTreeItem::FindByTreeId(it->second);
}

// ---------------------------------------------------------------------------
// CFrameList

void CExplorerList::TakeTreeSelection(CTreeCtrlEx* pTree, int nFirst, int nEnd,
                                      const std::function<CTreeItem*(int)>& objectAt, LPCTSTR lpszMissing)
{
    // nEnd is exclusive. With the range 10 to 14 and no entry for object 12, objects 10 and 11
    // have already taken their selection, 13 keeps its old one, and neither the repaint nor the
    // settling takes place.
    for (int i = nFirst; i < nEnd; ++i) {
        CTreeItem* pObject = objectAt(i);
        if (!pObject)
            continue;
        HTREEITEM hEntry = EntryOf(pObject);
        if (!hEntry) {
            AfxMessageBox(lpszMissing);
            return;
        }
        if (pTree->IsItemSelected(hEntry))
            pObject->Select();
        else
            pObject->Deselect();
    }
    pTree->Invalidate();
    PostSettle();
}

CTreeItem* CExplorerList::OnlySelectedObject(CTreeCtrlEx* pTree) const
{
    // Two or more selected entries, none at all, or the root alone all give null, so settling acts
    // only on an unambiguous choice.
    HTREEITEM hOnly = pTree->GetSelectedCount() == 1 ? pTree->GetFirstSelectedItem() : nullptr;
    return hOnly && hOnly != m_hRoot ? ObjectOf(hOnly) : nullptr;
}

void CFrameList::Rebuild(BOOL bFull)
{
    CExplorerListDlg* pWindow = Window();
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    // Forgets the frame settled last, so that the next frame selected alone counts as a change
    // even if it is the same one.
    m_nCurrentId = 0;
    pWindow->RefillScenes();
    StartFill(pTree, AfxLoadStringOr(2287, "Key frames"), 0);
    // Remembers the scene this fill shows, or -1 without scenes. ShowSelection() compares it with
    // the current scene to decide whether the entries can still be used.
    m_nShownScene = pDoc->UsesScenes() ? pDoc->GetCurrentScene() : -1;
    const CString last = AfxLoadStringOr(21133, "last");
    int nGroups = 0, nFrames = 0;
    const int nEnd = pDoc->GetCurrentSceneEndFrame();
    for (int i = pDoc->GetCurrentSceneFirstFrame(); i < nEnd; ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (!pFrame)
            continue;
        const BOOL bGroup = pFrame->IsMarked();
        // Groups and plain frames are numbered separately, and a named frame still uses up its
        // number. For a plain frame, a group, a frame named "Intro" and another plain frame the
        // labels are "1", "Scene 1", "Intro" and "3".
        const int n = bGroup ? ++nGroups : ++nFrames;
        CString label;
        if (bFull) {
            if (!pFrame->GetUserName().IsEmpty())
                label = pFrame->GetUserName();
            else if (bGroup)
                label.Format("Scene %d", n);
            else
                label.Format("%d", n);
            pFrame->SetTreeName(label);
            // A full build makes the present label the reference for later partial builds, so no
            // entry carries a bracketed old label right after it.
            pFrame->m_strPrevListLabel = label;
        } else {
            // Between full builds a frame shows the place it had before.
            if (!pFrame->GetUserName().IsEmpty())
                label = pFrame->GetUserName();
            else if (bGroup)
                label.Format("Scene %d", n);
            else
                label.Format("%d", n);
        }
        CString text = label;
        // If the third frame of the last full build is now first, its label is "1" and the
        // remembered one "3", which gives "1 [3 last]" with the default text. The remembered label
        // is left alone here, so further partial builds keep comparing with the last full one.
        if (!pFrame->m_strPrevListLabel.IsEmpty() && pFrame->m_strPrevListLabel != label)
            text = label + " [" + pFrame->m_strPrevListLabel + " " + last + "]";
        // A frame of a group goes under the group's entry (filled before it).
        HTREEITEM hParent = m_hRoot;
        // Without a group, or when the group has no entry in this fill, the frame goes directly
        // under the root.
        if (HTREEITEM hGroup = EntryOf(pFrame->GetGroup()))
            hParent = hGroup;
        InsertObjectEntry(pTree, pFrame, text, hParent);
    }
    pTree->Expand(m_hRoot, TVE_EXPAND);
    for (HTREEITEM h = pTree->GetRootItem(); h; h = QxNextTreeEntry(*pTree, h))
        if (pTree->ItemHasChildren(h))
            pTree->Expand(h, TVE_EXPAND);
    SelectSelectedFrames(pTree, TRUE);
    pTree->Invalidate();
}

void CFrameList::SelectSelectedFrames(CTreeCtrlEx* pTree, BOOL bKeepFirst)
{
    CZivDoc* pDoc = Doc();
    BOOL bFirst = TRUE;
    const int nFirst = pDoc->GetCurrentSceneFirstFrame();
    const int nEnd = pDoc->GetCurrentSceneEndFrame();
    for (int i = nFirst; i < nEnd; ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        // A missing frame has no entry either, so the test below also protects the uses of pFrame
        // that follow.
        HTREEITEM hFrame = EntryOf(pFrame);
        if (!hFrame)
            continue;
        BOOL bSelect = pFrame->IsSelected();
        if (pFrame->IsMarked()) {
            // A group is selected when none of its later members is unselected.
            BOOL bAny = FALSE;
            // A group's own selected flag is ignored and its members decide. With members
            // selected, selected and unselected the group stays unselected; a group with no later
            // members is not selected either, because bAny stays FALSE.
            bSelect = TRUE;
            for (int j = i + 1; j < nEnd; ++j)
                if (CKeyFrame* pMember = pDoc->GetKeyFrame(j); pMember && pMember->GetGroup() == pFrame) {
                    bAny = TRUE;
                    if (!pMember->IsSelected())
                        bSelect = FALSE;
                }
            bSelect = bSelect && bAny;
        }
        if (!bSelect)
            continue;
        // Only the first selected entry gets the caller's bKeepFirst, later ones always get TRUE.
        // For three selected frames ShowSelection() passes 0, 1, 1 and Rebuild() passes 1, 1, 1.
        pTree->ToggleSelect(hFrame, bKeepFirst || !bFirst, 1);
        bFirst = FALSE;
    }
}

void CFrameList::ShowSelection()
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    // The window shows another scene: it is built again for the current one.
    if ((pDoc->UsesScenes() ? pDoc->GetCurrentScene() : -1) != m_nShownScene) {
        // The entries belong to the old scene, so there is nothing useful to select in them; the
        // refresh takes the place of the steps below.
        m_pMainFrame->RefreshKeyFrameViews(1);
        return;
    }
    // Every entry loses its selection without telling anyone, then the
    // selected key frames are selected again.
    pTree->SelectItem(nullptr);
    for (HTREEITEM h = pTree->GetRootItem(); h; h = QxNextTreeEntry(*pTree, h))
        if (pTree->IsItemSelected(h))
            pTree->SetItemState(h, 0, TVIS_SELECTED);
    SelectSelectedFrames(pTree, FALSE);
    pTree->Invalidate();
}

void CFrameList::OnTreeSelection(HTREEITEM hItem)
{
    (void)hItem;
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    // Every key frame of the scene takes its entry's selection.
    TakeTreeSelection(
        pTree, pDoc->GetCurrentSceneFirstFrame(), pDoc->GetCurrentSceneEndFrame(),
        [pDoc](int i) -> CTreeItem* { return pDoc->GetKeyFrame(i); },
        "Bad frame pointer -- what operation occurred before select?");
}

void CFrameList::SettleSelection()
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    // One key frame alone becomes the current one.
    auto* pFrame = dynamic_cast<CKeyFrame*>(OnlySelectedObject(pTree));
    if (pFrame && !pFrame->IsMarked()) {
        // Settling may run several times for the same choice. The remembered id lets the frame be
        // made current only the first time, so a later repeat does not pull the user back after
        // moving to another frame.
        const BOOL bChanged = pFrame->GetTreeId() != m_nCurrentId;
        m_nCurrentId = pFrame->GetTreeId();
        const int nIndex = pDoc->GetKeyFrameIndex(pFrame);
        if (bChanged && nIndex >= 0 && nIndex != m_pMainFrame->m_nCurrentKeyFrame)
            m_pMainFrame->SetCurrentKeyFrame(nIndex, 0, 0, 1, 1, 1, 0);
    } else {
        // A group, several entries or no entry clears the memory, so picking the earlier frame
        // alone again counts as a new choice.
        m_nCurrentId = 0;
    }
    // The tree is fetched again because making a frame current runs main frame code, after which
    // the pointer from the start of the method may no longer hold.
    if (CTreeCtrlEx* pNow = Tree())
        pNow->Invalidate();
}

// ---------------------------------------------------------------------------
// CSceneList, CPageList

CString CSceneList::RootText() const
{
    return AfxLoadStringOr(3186, "Scenes");
}

void CSceneList::Rebuild(BOOL /*bFull*/)
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    m_nCurrentSceneId = 0;
    StartFill(pTree, RootText(), 0);
    for (int i = 0; i < pDoc->GetSceneCount(); ++i) {
        CScene* pScene = pDoc->GetScene(i);
        if (!pScene)
            continue;
        // Building the list also resets the selection of the scenes themselves: with three scenes
        // and index 1 current, scene 1 is selected and scenes 0 and 2 are deselected, whatever the
        // user had picked before.
        if (i == pDoc->GetCurrentScene())
            pScene->Select();
        else
            pScene->Deselect();
        InsertObjectEntry(pTree, pScene, pScene->GetSceneName(), m_hRoot);
    }
    pTree->Expand(m_hRoot, TVE_EXPAND);
    // A second pass, so that selecting begins only when every entry is in place and the root is
    // open.
    for (int i = 0; i < pDoc->GetSceneCount(); ++i)
        if (CScene* pScene = pDoc->GetScene(i); pScene && pScene->m_bSelected && EntryOf(pScene))
            pTree->ToggleSelect(EntryOf(pScene), 1, 1);
    pTree->Invalidate();
}

void CSceneList::ShowSelection()
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    // Clears scenes and entries alike before the current scene is selected, so a selection of
    // several scenes shrinks to the current one. A scene without an entry is still deselected.
    for (int i = 0; i < pDoc->GetSceneCount(); ++i)
        if (CScene* pScene = pDoc->GetScene(i)) {
            pScene->Deselect();
            if (HTREEITEM h = EntryOf(pScene))
                pTree->SetItemState(h, 0, TVIS_SELECTED);
        }
    CScene* pCurrent = pDoc->GetScene(pDoc->GetCurrentScene());
    // An invalid current index that yields no scene ends here as well, because EntryOf() accepts
    // null; pCurrent is therefore valid inside the block.
    if (HTREEITEM h = EntryOf(pCurrent)) {
        pCurrent->Select();
        pTree->ToggleSelect(h, 0, 1);
    }
    pTree->Invalidate();
}

void CSceneList::OnTreeSelection(HTREEITEM /*hItem*/)
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    TakeTreeSelection(
        pTree, 0, pDoc->GetSceneCount(), [pDoc](int i) -> CTreeItem* { return pDoc->GetScene(i); },
        "Bad scene pointer -- what operation occurred before select?");
}

void CSceneList::SettleSelection()
{
    CTreeCtrlEx* pTree = Tree();
    CZivDoc* pDoc = Doc();
    if (!pTree || !pDoc)
        return;
    auto* pScene = dynamic_cast<CScene*>(OnlySelectedObject(pTree));
    if (pScene) {
        const BOOL bChanged = pScene->GetTreeId() != m_nCurrentSceneId;
        m_nCurrentSceneId = pScene->GetTreeId();
        const int nScene = pDoc->GetSceneIndex(pScene);
        // The scene changes only for a new choice that is still in the document, is not already
        // current, and while nothing is playing.
        if (bChanged && nScene >= 0 && nScene != pDoc->GetCurrentScene() && !m_pMainFrame->m_bPlaying) {
            pDoc->SetCurrentScene(nScene);
            pDoc->ShowCurrentScene();
            // The key frame views show the frames of one scene, so they have to follow the change.
            m_pMainFrame->RefreshKeyFrameViews(1);
        }
    }
    if (CTreeCtrlEx* pNow = Tree())
        pNow->Invalidate();
}

// ---------------------------------------------------------------------------
// CMovieList

CAllObjectsDlg* CMovieList::Overview() const
{
    return dynamic_cast<CAllObjectsDlg*>(Window());
}

void CMovieList::Rebuild(BOOL /*bFull*/)
{
    CAllObjectsDlg* pOverview = Overview();
    CZivDoc* pDoc = Doc();
    if (!pOverview || !pDoc)
        return;
    // OnTreeSelection() compares this counter before and after changing the frame to learn whether
    // its entries were replaced in between.
    ++m_nRebuilds;
    m_bFilled = 1;
    // Every clip listed at the top level starts from the main movie;
    // otherwise the chain of timelines down to the one being edited.
    const CZivApp* pApp = QxGetZivApp();
    // Either setting is enough. Without both, the fill starts from the timeline being edited, and
    // from the main movie if there is no such holder.
    const BOOL bAllClips = QxApp().bFlatObjectTree || (pApp && pApp->bViewSprites);
    CZivMovieHolder* pStart = bAllClips ? pDoc->GetMainMovieHolder() : pDoc->GetCurrentMovieHolder();
    if (!pStart)
        pStart = pDoc->GetMainMovieHolder();
    CString title = pDoc->GetTitle();
    if (title.IsEmpty())
        title = "Untitled";
    pOverview->Fill(pStart, title);
}

void CMovieList::ShowSelection()
{
    if (CAllObjectsDlg* pOverview = Overview()) {
        // Unlike the frame and scene lists, the overview does not select anything again here; it
        // only drops what was selected.
        pOverview->GetOverviewTree().ClearAllSelection();
        pOverview->GetOverviewTree().Invalidate();
    }
}

void CMovieList::OnTreeSelection(HTREEITEM hItem)
{
    CAllObjectsDlg* pOverview = Overview();
    CZivDoc* pDoc = Doc();
    if (!pOverview || !pDoc || !hItem)
        return;
    CTreeCtrlAllObjects& tree = pOverview->GetOverviewTree();
    // A notification for an entry that has just lost its selection changes nothing in the
    // document.
    if (!tree.IsItemSelected(hItem))
        return;
    CMovieItem* pItem = tree.GetMovieItem(hItem);
    int nKind = pItem ? pItem->GetItemKind() : kMovieItemNone;
    if (pItem && !pItem->IsAlive()) {
        AfxMessageBox(tree.GetItemText(hItem) + " has CMovieItem pointer which was previously deleted." +
                      " Please report this.");
        // An item whose object is gone is treated like an entry without an item, so the return
        // below is taken before its frame or shape is asked for. Past that return pItem is known
        // to be non-null and alive.
        nKind = kMovieItemNone;
    }
    if (nKind == kMovieItemNone || nKind == kMovieItemClip || nKind == kMovieItemFile)
        return;
    CKeyFrame* pFrame = pItem->GetKeyFrame();

    // An entry of another timeline: that timeline is entered, with the
    // entry's frame and (for an object) its selection.
    CZivMovieHolder* pHolder = pItem->GetMovieHolder();
    // This test comes before the frame lookups below because those search the current movie, where
    // a frame of another timeline would not be found.
    if (pHolder && pHolder->GetMovie() != pDoc->GetCurrentMovie()) {
        pDoc->ResetFrames();
        if (pFrame)
            pFrame->SetOverviewFlag(1);
        m_pMainFrame->SwitchToSelectTool(pFrame);
        // The shapes take their selection from the entries before the timeline is entered, while
        // the tree still shows what the user picked. Entries other than objects enter the timeline
        // without selecting any shape.
        if (nKind == kMovieItemObject && pFrame)
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pFrame->GetShape(i)) {
                    HTREEITEM h = tree.FindShapeEntry(pShape->GetTreeId());
                    if (h && tree.IsItemSelected(h))
                        pShape->Select();
                }
        m_pMainFrame->EditSymbolTimeline(pHolder, pFrame);
        return;
    }

    // Taken before anything below can change the current frame, so that a rebuild in between shows
    // up as a different count.
    const int nRebuilds = m_nRebuilds;
    switch (nKind) {
    case kMovieItemObjectsBlock:
    case kMovieItemFrameBlock:
    case kMovieItemFrameActions:
    case kMovieItemFrameSounds:
    case kMovieItemSceneBlock:
    case kMovieItemButtonState: {
        if (!pFrame) {
            // The frame the entry showed is gone.
            ReportBadPointer(pDoc);
            return;
        }
        const int nIndex = pDoc->GetKeyFrameIndex(pFrame);
        // Nothing happens for a frame that is not in the current timeline or that is already the
        // current one.
        if (nIndex < 0 || nIndex == m_pMainFrame->m_nCurrentKeyFrame)
            return;
        if (m_pMainFrame->IsEditingButtonMovie()) {
            // In a button's timeline the frame index picks the command: index 1 posts 505. The
            // array has three commands, so the limit of 3 also keeps the access in range.
            if (nIndex < 3)
                m_pMainFrame->PostMessage(WM_COMMAND, kButtonStateCommands[nIndex], 0);
        } else {
            m_pMainFrame->SetCurrentKeyFrame(nIndex, 0, 0, 0, 1, 0, 0);
        }
        return;
    }
    case kMovieItemObject: break;
    default: return;
    }

    // An object: its frame becomes the current one and it is selected there.
    const int nIndex = pFrame ? pDoc->GetKeyFrameIndex(pFrame) : -1;
    if (nIndex < 0)
        return;
    ShapeByFrame* pObject = pItem->GetShape();
    if (!pObject) {
        // The object was deleted while the overview still listed it.
        ReportBadPointer(pDoc);
        return;
    }
    m_pMainFrame->m_bReactivateOverlay = 0;
    m_pMainFrame->MarkSelectionForOtherFrames();
    pFrame->SetOverviewFlag(1);
    // Makes the shapes of one frame match the tree: a selected entry selects its shape, and a
    // shape whose entry is unselected or missing is deselected. It reads the tree, so it may run
    // only while the entries of this fill exist.
    const auto takeSelection = [&](CKeyFrame* pKeyFrame) {
        for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pKeyFrame->GetShape(i);
            if (!pShape)
                continue;
            HTREEITEM h = tree.FindShapeEntry(pShape->GetTreeId());
            if (h && tree.IsItemSelected(h)) {
                CGlobalSelectShape(pDoc, pShape).Execute();
                pDoc->m_bSelectionMade = 1;
            } else {
                pShape->Deselect();
            }
        }
    };
    if (nIndex != m_pMainFrame->m_nCurrentKeyFrame) {
        // On a frame change the order matters: the frame being left reads its selection from the
        // tree, then everything is unselected, and only then does the current frame change. The
        // target frame is selected after that, or the global unselect would wipe it out again.
        if (CKeyFrame* pCurrent = pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame))
            takeSelection(pCurrent);
        CGlobalUnselectShapes(m_pMainFrame).Execute();
        m_pMainFrame->SetCurrentKeyFrame(nIndex, 0, 0, 0, 1, 0, 0);
        // Changing the frame may have rebuilt the overview: its entries are gone.
        if (m_nRebuilds != nRebuilds)
            return;
    }
    m_pMainFrame->SwitchToSelectTool(pFrame);
    takeSelection(pFrame);
    // The main frame, the view and the other lists are updated only now that the shapes have their
    // final selection.
    m_pMainFrame->UpdateSelectionState();
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    m_pMainFrame->RefreshListSelections(0);
    m_pMainFrame->UpdateFromSelectedShape(nullptr);
    // Hands the keyboard focus from the overview to the drawing view.
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->SetFocus();
}

// ---------------------------------------------------------------------------

CTreeList* QxMakeListModel(UINT nID, CMainFrame* pMainFrame)
{
    // The id also ends up in the model, where Window() uses it to find the dialog, so a new
    // explorer list needs a case in both switches. An unknown id still yields a plain CTreeList,
    // never null. Each call allocates a new model and keeps no reference to it.
    switch (nID) {
    case kListOfObjects: return new CShapeList(pMainFrame);
    case kListOfKeyFrames: return new CFrameList(pMainFrame);
    case kListOfScenes: return new CSceneList(pMainFrame);
    case kListOfPages: return new CPageList(pMainFrame);
    case kMovieOverview: return new CMovieList(pMainFrame);
    case 30100: return new CScriptList(pMainFrame);
    case 6194: return new CTreeComponentList(pMainFrame);
    default: return new CTreeList(nID, pMainFrame);
    }
}

void CTreeComponentList::Rebuild(BOOL bFull)
{
    (void)bFull;
    // Uses the window bound through SetTreeContentsWindow(), as Window() knows no dialog for this
    // id. The cast inspects the object, so the bound pointer must be null or a living window;
    // null, or a window of another type, means nothing is filled.
    if (auto* pDialog = dynamic_cast<CTreeContentsDlg*>(m_pWindow))
        pDialog->Refill();
}

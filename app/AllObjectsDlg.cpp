#include "app/AllObjectsDlg.h"

#include "app/TitleBarDlg.h"
#include "common/ContextHelpDlg.h"
#include "platform/Menu.h"

#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/TreeList.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CTreeCtrlAllObjects, CTreeCtrlEx)
IMPLEMENT_DYNAMIC(CAllObjectsDlg, CExplorerListDlg)
IMPLEMENT_DYNAMIC(CAllObjectsFindDlg, CDialog)

namespace {

constexpr UINT kTreeStrip = 4410, kCurrentFrameMarker = 4433, kSelectedMarker = 4434;
constexpr COLORREF kHighlight = RGB(255, 225, 180);
constexpr int kSlideShowImage = 22;   // the tree strip's slide show picture
constexpr int kComponentsImage = 16;  // the components heading shows the push button
// The buttons at the right of the overview: control id, top in dialog
// units, the cell of the main window's strip and the tip. The three view
// switches show pushed while on; the library switch is hidden and disabled.
struct OverviewButton
{
    UINT nID;
    int y;
    int nCell;
    UINT nTip;
    const char* pszTip;
};
constexpr OverviewButton kOverviewButtons[] = {
    {CAllObjectsDlg::IDC_EDIT, 11, 0, 2748, "Show Properties of Selected Item"},
    {CAllObjectsDlg::IDC_ACTIONS, 26, 21, 4306, "View All Actions"},
    {CAllObjectsDlg::IDC_SOUNDS, 41, 22, 4310, "View All Sounds"},
    {CAllObjectsDlg::IDC_ALL_CLIPS, 56, 33, 2795, "Display All Movie Clips"},
    {CAllObjectsDlg::IDC_FIND, 71, 45, 21132, "Find"},
    {CAllObjectsDlg::IDC_HELP, 86, 28, 2793, "Help"},
    {CAllObjectsDlg::IDC_LIBRARY, 101, 48, 3977, "View Movie Clips in Symbol Library"},
};
constexpr int kOverviewButtonCount = static_cast<int>(std::size(kOverviewButtons));
// The window in dialog units: the tree at the left, the buttons at the right.
constexpr int kOverviewWidth = 150, kOverviewHeight = 200, kTreeCx = 128, kOverviewButtonX = 131;
constexpr int kCollapseX = 139, kCollapseY = 2;
// Resizing: the buttons keep to the right edge, the tree stretches.
constexpr WORD kMoveRight = 1, kStretchWidth = 4, kStretchHeight = 8;
// At most this many occurrences of the search text are highlighted in one line.
constexpr int kMaxHighlights = 100;

CString Text(UINT nId, const char* pszFallback)
{
    return AfxLoadStringOr(nId, pszFallback);
}

} // namespace

// ---------------------------------------------------------------------------
// CTreeCtrlAllObjects: items, lazy branches

CTreeCtrlAllObjects::CTreeCtrlAllObjects() = default;

CTreeCtrlAllObjects::~CTreeCtrlAllObjects()
{
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        delete *it;
}

void CTreeCtrlAllObjects::AddItem(CMovieItem* pItem)
{
    if (pItem)
        m_Items.push_back(pItem);
}

CMovieItem* CTreeCtrlAllObjects::GetMovieItem(HTREEITEM hItem) const
{
    return hItem ? dynamic_cast<CMovieItem*>(GetItemObject(hItem)) : nullptr;
}

HTREEITEM CTreeCtrlAllObjects::InsertEntry(CMovieItem* pItem, const CString& label, HTREEITEM hParent)
{
    AddItem(pItem);
    HTREEITEM hItem = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, label, pItem->m_nImage,
                                 pItem->m_nImage, 0, 0,
                                 reinterpret_cast<LPARAM>(static_cast<CTreeItem*>(pItem)), hParent, TVI_LAST);
    if (!hItem)
        return nullptr;
    pItem->SetHTreeItem(hItem);
    if (pItem->IsShape())
        m_ShapeEntries[static_cast<CMovieShape*>(pItem)->GetShapeId()] = hItem;
    return hItem;
}

HTREEITEM CTreeCtrlAllObjects::FindShapeEntry(std::uint64_t nShapeId) const
{
    const auto it = m_ShapeEntries.find(nShapeId);
    return it == m_ShapeEntries.end() ? nullptr : it->second;
}

void CTreeCtrlAllObjects::ReleaseItems()
{
    // The open branches of the frames the document still holds are kept
    // on the frames for the next fill. The registered items are walked, not
    // the tree: only the blocks of a frame matter, and an item counts only
    // while its entry is in the tree.
    for (CMovieItem* pItem : m_Items) {
        if (!pItem->IsAlive()) {
            AfxMessageBox(GetItemText(pItem->GetHTreeItem()) + " has CMovieItem pointer which was previously deleted." +
                          " Please report this.");
            break;
        }
        const int nKind = pItem->GetItemKind();
        if (nKind != kMovieItemObjectsBlock && nKind != kMovieItemFrameActions && nKind != kMovieItemFrameSounds)
            continue;
        const HTREEITEM h = pItem->GetHTreeItem();
        if (!h || GetItemObject(h) != static_cast<CTreeItem*>(pItem))
            continue;
        CKeyFrame* pFrame = pItem->GetKeyFrame();
        if (!pFrame || pItem->m_bClipboard)
            continue;
        const BOOL bOpen = (GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (nKind == kMovieItemObjectsBlock)
            pFrame->SetOverviewFlag(bOpen);
        else if (nKind == kMovieItemFrameActions)
            pFrame->SetOverviewActionsFlag(bOpen);
        else
            pFrame->SetOverviewSoundsFlag(bOpen);
    }
    m_Pending.clear();
    m_ShapeEntries.clear();
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        delete *it;
    m_Items.clear();
}

void CTreeCtrlAllObjects::DeferFill(HTREEITEM hBranch, std::function<void()> fill)
{
    if (!hBranch)
        return;
    if (!m_bLazyFill) {
        fill();
        return;
    }
    // A child without item shows the branch as one that can be opened.
    HTREEITEM hPlaceholder = InsertItem("", 0, 0, hBranch, TVI_LAST);
    m_Pending[hBranch] = PendingFill{hPlaceholder, std::move(fill)};
}

void CTreeCtrlAllObjects::FillBranch(HTREEITEM hBranch)
{
    const auto it = m_Pending.find(hBranch);
    if (it == m_Pending.end())
        return;
    PendingFill pending = std::move(it->second);
    m_Pending.erase(it);
    DeleteItem(pending.hPlaceholder);
    pending.fill();
}

void CTreeCtrlAllObjects::FillAllPending()
{
    // Filling a branch may leave new branches waiting; go on until none does.
    while (!m_Pending.empty())
        FillBranch(m_Pending.begin()->first);
}

void CTreeCtrlAllObjects::OnItemExpanded(HTREEITEM hItem, UINT nAction)
{
    CTreeCtrlEx::OnItemExpanded(hItem, nAction);
    if (nAction == TVE_EXPAND)
        FillBranch(hItem);
}

BOOL CTreeCtrlAllObjects::OnContextMenu(CPoint point)
{
    // The right button selects as the left one does, then the entry's menu.
    UINT nHit = 0;
    const HTREEITEM hItem = HitTest(point, &nHit);
    if (hItem) {
        OnLButtonDown(0, point);
        OnLButtonUp(0, point);
    }
    if (m_pOwner && hItem)
        m_pOwner->ShowItemMenu(point, hItem);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Search

BOOL CTreeCtrlAllObjects::IsSearched(const CMovieItem* pItem, BOOL bObjects, BOOL bFrames, BOOL bActions)
{
    return (bFrames && pItem->IsFrameBlock()) || (bObjects && pItem->IsShape()) ||
           (bActions && (pItem->IsFrameActionBlock() || pItem->IsButtonActionBlock() || pItem->IsActionText()));
}

void CTreeCtrlAllObjects::MarkSearchHits(const CString& text, BOOL bObjects, BOOL bFrames, BOOL bActions,
                                         int nCurrentHit)
{
    for (CMovieItem* pItem : m_Items)
        pItem->m_bHit = pItem->m_bShow = 0;
    if (text.IsEmpty())
        return;
    // A search looks at every entry, also those of branches not opened yet.
    FillAllPending();
    int nHit = 0;
    for (CMovieItem* pItem : m_Items) {
        if (!IsSearched(pItem, bObjects, bFrames, bActions) || !pItem->MatchesText(text))
            continue;
        pItem->m_bHit = 1;
        if (++nHit == nCurrentHit)
            pItem->m_bShow = 1;
    }
}

void CTreeCtrlAllObjects::ShowCurrentItem()
{
    MarkSearchHits(m_strSearch, m_bMatchObjects, m_bMatchFrames, m_bMatchActions, m_nCurrentHit);
    for (CMovieItem* pItem : m_Items) {
        if (!pItem->m_bShow)
            continue;
        pItem->m_bShow = 0;
        if (HTREEITEM h = pItem->GetHTreeItem()) {
            EnsureVisible(h);
            if (pItem->IsFrameActionBlock() || pItem->IsButtonActionBlock())
                Expand(h, TVE_EXPAND);
        }
        break;
    }
}

BOOL CTreeCtrlAllObjects::FindHit(const CString& text, BOOL bObjects, BOOL bFrames, BOOL bActions, int n)
{
    if (text.IsEmpty() || n <= 0)
        return 0;
    FillAllPending();
    int nHit = 0;
    for (CMovieItem* pItem : m_Items) {
        // With actions searched, the lines of the actions are what counts.
        const BOOL bCategory = (bFrames && pItem->IsFrameBlock()) || (bObjects && pItem->IsShape()) ||
                               (bActions && pItem->IsActionText());
        if (!bCategory || !pItem->MatchesText(text) || ++nHit != n)
            continue;
        if (HTREEITEM h = pItem->GetHTreeItem())
            EnsureVisible(h);
        Invalidate();
        return 1;
    }
    return 0;
}

CMovieItem* CTreeCtrlAllObjects::GetFirstSelectedObject()
{
    HTREEITEM hRoot = GetRootItem();
    HTREEITEM h = hRoot && IsItemSelected(hRoot) ? hRoot : GetFirstSelectedItem();
    CMovieItem* pItem = GetMovieItem(h);
    if (pItem && !pItem->IsAlive()) {
        AfxMessageBox(GetItemText(h) + " has CMovieItem pointer which was previously deleted." + " Please report this.");
        return nullptr;
    }
    return pItem;
}

void CTreeCtrlAllObjects::ClearAllSelection()
{
    ResetSelectionState();
    SelectItem(nullptr);
    for (HTREEITEM h = GetRootItem(); h; h = QxNextTreeEntry(*this, h))
        if (IsItemSelected(h))
            SetItemState(h, 0, TVIS_SELECTED);
}

// ---------------------------------------------------------------------------
// Selection and painting

void CTreeCtrlAllObjects::OnItemSelected(HTREEITEM hItem, BOOL bSelected)
{
    if (!hItem || hItem == GetRootItem())
        return;
    // Selection passes between a group and its members only.
    if (bSelected) {
        HTREEITEM hParent = GetParentItem(hItem);
        const CMovieItem* pParent = GetMovieItem(hParent);
        if (hParent && hParent != GetRootItem() && pParent && pParent->IsGroup() && !IsItemSelected(hParent)) {
            BOOL bAll = TRUE;
            for (HTREEITEM h = GetChildItem(hParent); h && bAll; h = GetNextSiblingItem(h))
                bAll = IsItemSelected(h);
            if (bAll)
                ToggleSelect(hParent, 1, 1);
        }
        const CMovieItem* pItem = GetMovieItem(hItem);
        if (pItem && pItem->IsGroup())
            for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
                if (!IsItemSelected(h))
                    ToggleSelect(h, 1, 1);
    } else {
        for (HTREEITEM h = GetParentItem(hItem); h; h = GetParentItem(h)) {
            const CMovieItem* pUp = GetMovieItem(h);
            if (pUp && pUp->IsGroup() && IsItemSelected(h))
                SetItemState(h, 0, TVIS_SELECTED);
        }
    }
    if (CMainFrame* pMainFrame = MainFrame())
        if (CTreeList* pList = pMainFrame->FindListWindow(static_cast<UINT>(m_nListId)))
            pList->OnTreeSelection(hItem);
}

void CTreeCtrlAllObjects::PaintTree(CTreePaintDC& dc)
{
    CTreeCtrlEx::PaintTree(dc);
    const CMainFrame* pMainFrame = MainFrame();
    const CKeyFrame* pCurrentFrame =
        m_pDoc && pMainFrame ? m_pDoc->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame) : nullptr;
    CString lowerSearch = m_strSearch;
    lowerSearch.MakeLower();
    const int nRows = static_cast<int>(GetVisibleCount()) + 1;
    int nRow = 0;
    for (HTREEITEM h = GetFirstVisibleItem(); h && nRow < nRows; h = GetNextVisibleItem(h), ++nRow) {
        CMovieItem* pItem = GetMovieItem(h);
        CRect rc;
        if (!pItem || !GetItemRect(h, &rc, TRUE))
            continue;
        const CString label = GetItemText(h);
        if (!m_strSearch.IsEmpty() && !IsItemSelected(h)) {
            dc.SetTextColor(RGB(0, 0, 0));
            const int y = rc.top + (rc.Height() - dc.GetTextExtent(label).cy) / 2;
            if (pItem->IsActionText()) {
                // Each occurrence of the search text stands out, as typed.
                CString lowerLabel = label;
                lowerLabel.MakeLower();
                int x = rc.left + 2, from = 0;
                for (int n = 0; n < kMaxHighlights; ++n) {
                    const int at = lowerLabel.Find(lowerSearch, from);
                    if (at < 0)
                        break;
                    const CString before = label.Mid(from, at - from);
                    dc.SetBkColor(RGB(255, 255, 255));
                    dc.TextOut(x, y, before);
                    x += dc.GetTextExtent(before).cx;
                    dc.SetBkColor(kHighlight);
                    dc.TextOut(x, y, m_strSearch);
                    x += dc.GetTextExtent(m_strSearch).cx;
                    from = at + lowerSearch.GetLength();
                }
                if (from > 0) {
                    dc.SetBkColor(RGB(255, 255, 255));
                    dc.TextOut(x, y, label.Mid(from));
                }
            } else if (pItem->MatchesText(m_strSearch)) {
                dc.SetBkColor(kHighlight);
                dc.TextOut(rc.left + 2, y, label);
            }
        }
        const auto centred = [&rc](const CBitmap* pBitmap) { return rc.top + (rc.Height() - pBitmap->GetHeight()) / 2; };
        if (m_pCurrentFrameBitmap && (pItem->IsFrameBlock() || pItem->IsButtonStateBlock()) && pCurrentFrame &&
            pItem->GetKeyFrame() == pCurrentFrame)
            dc.DrawBitmap(rc.right + 2, centred(m_pCurrentFrameBitmap), m_pCurrentFrameBitmap);
        if (m_pSelectedBitmap && pItem->IsShape() && pItem->IsSelectedObject())
            dc.DrawBitmap(rc.right + 1, centred(m_pSelectedBitmap), m_pSelectedBitmap);
    }
}

// ---------------------------------------------------------------------------
// CAllObjectsDlg

CAllObjectsDlg::CAllObjectsDlg(CMainFrame* pMainFrame, CZivDoc* pDoc)
    : CExplorerListDlg(IDD, pMainFrame, 33150, pMainFrame ? &pMainFrame->m_pAllObjectsDlg : nullptr,
                       pMainFrame ? &pMainFrame->m_bAllObjectsDlgOpen : nullptr),
      m_pDoc(pDoc)
{
    MapCommandRange(IDC_ACTIONS, IDC_SOUNDS, &CAllObjectsDlg::OnToggle);
    MapCommand(IDC_ALL_CLIPS, [this] { OnToggle(IDC_ALL_CLIPS); });
    MapCommand(IDC_FIND, [this] { OnFind(); });
    MapCommand(IDC_EDIT, [this] { OnEditSelected(); });
    MapCommand(IDC_HELP, [this] { OnHelp(); });
    MapCommand(IDC_COLLAPSE, [this] { OnCollapseToTitleBar(); });
    for (const OverviewButton& b : kOverviewButtons)
        SetControlInfo(static_cast<WORD>(b.nID), kMoveRight);
    SetControlInfo(static_cast<WORD>(IDC_COLLAPSE), kMoveRight);
    SetControlInfo(static_cast<WORD>(IDC_TREE), kStretchWidth | kStretchHeight);
    MapCommand(kItemEdit, [this] { OnItemEdit(); });
    MapUpdate(kItemEdit, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(kItemRename, [this] { OnItemRename(); });
    MapUpdate(kItemRename, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(kClearSelection, [this] { m_Tree.ClearAllSelection(); });
    // The movie menu's size, speed, colour, background image, loading message (the preloader),
    // statistics and dependencies go to the main window, for the main movie
    // only, and only where the main window carries them out.
    for (UINT nID : {269u, 268u, 1055u, 32896u, 32933u, 32977u, 33070u}) {
        MapCommand(nID, [this, nID] {
            if (m_pMainFrame)
                m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        });
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) {
            CMainFrame* f = m_pMainFrame;
            AFX_CMDHANDLERINFO info;
            pCmdUI->Enable(f && m_pDoc && m_pDoc->GetCurrentMovie() == m_pDoc->GetMainMovie() && !f->m_bPlaying &&
                           !f->IsEditingButtonMovie() && !f->m_bBonesMode &&
                           f->OnCmdMsg(nID, CN_COMMAND, nullptr, &info));
        });
    }
}

CAllObjectsDlg::~CAllObjectsDlg() = default;

void CAllObjectsDlg::BuildControls()
{
    SetTemplate("Movie Overview", kOverviewWidth, kOverviewHeight,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // The tree and the buttons exist before the window's first size is
    // recorded, so that a remembered size moves and stretches them too.
    const int nTreeCy = kOverviewHeight - 4;
    CRect rcTree(1, 2, 1 + kTreeCx, 2 + nTreeCy);
    MapDialogRect(&rcTree);
    m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS |
                      TVS_DISABLEDRAGDROP | TVS_NOTOOLTIPS | TVS_TRACKSELECT,
                  rcTree, this, IDC_TREE);
    AddTemplateItem(IDC_TREE, 1, 2, kTreeCx, nTreeCy);
    for (int i = 0; i < kOverviewButtonCount; ++i)
        AddPictureButton(m_buttons[i], kOverviewButtons[i].nID, kOverviewButtonX, kOverviewButtons[i].y, 16, 14);
    AddPictureButton(m_buttons[kOverviewButtonCount], IDC_COLLAPSE, kCollapseX, kCollapseY, 8, 6);
    if (CWnd* pLibrary = GetDlgItem(IDC_LIBRARY)) {
        pLibrary->ShowWindow(SW_HIDE);
        pLibrary->EnableWindow(FALSE);
    }
}

CBmpButton* CAllObjectsDlg::GetButton(UINT nID)
{
    for (int i = 0; i < kOverviewButtonCount; ++i)
        if (kOverviewButtons[i].nID == nID)
            return &m_buttons[i];
    return nID == IDC_COLLAPSE ? &m_buttons[kOverviewButtonCount] : nullptr;
}

UINT CAllObjectsDlg::MenuOfItem(const CMovieItem* pItem)
{
    if (!pItem)
        return 0;
    if (pItem->IsFileItem())
        return 4428;
    if (pItem->IsActionText())
        return 4429;
    if (pItem->IsSceneBlock())
        return 4608;
    if (pItem->IsFrameBlock())
        return 4432;
    if (pItem->IsFrameActionBlock() || pItem->IsFrameSoundBlock())
        return 4491;
    if (pItem->IsClipItem())
        return 4431;
    if (pItem->IsShapeBlock())
        return 4430;
    if (pItem->IsShape())
        return 4442;
    if (pItem->IsSoundText() || pItem->IsButtonStateBlock())
        return 0;
    return 4426;
}

void CAllObjectsDlg::ShowItemMenu(CPoint point, HTREEITEM hEntry)
{
    m_Tree.m_strSearch.Empty();
    CMovieItem* pItem = m_Tree.GetMovieItem(m_Tree.GetSelectedItem());
    if (!pItem)
        pItem = m_Tree.GetMovieItem(hEntry);
    if (!pItem || pItem->m_bClipboard)
        return;
    m_pPopupItem = pItem;
    const UINT nMenu = MenuOfItem(pItem);
    CMenu menu;
    CMenu* pPopup = nMenu && menu.LoadMenu(nMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!pPopup)
        return;
    if (point.x == -1 && point.y == -1) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    } else {
        m_Tree.ClientToScreen(&point);
    }
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

void CAllObjectsDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        const UINT nID = pPopupMenu->GetMenuItemID(i);
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
        state.m_nID = nID;
        state.DoUpdate(this, nID < 0xF000);
    }
}

void CAllObjectsDlg::OnEditSelected()
{
    CMovieItem* pItem = m_Tree.GetMovieItem(m_Tree.GetSelectedItem());
    if (!pItem || pItem->m_bClipboard)
        return;
    if (pItem->Edit(m_pMainFrame, this) && m_pMainFrame)
        m_pMainFrame->RefreshMovieOverview(1);
}

void CAllObjectsDlg::OnItemEdit()
{
    CMovieItem* pItem = m_pPopupItem;
    if (!pItem || pItem->m_bClipboard)
        return;
    if (pItem->Edit(m_pMainFrame, this) && m_pMainFrame)
        m_pMainFrame->RefreshMovieOverview(1);
}

void CAllObjectsDlg::OnItemRename()
{
    CMovieItem* pItem = m_pPopupItem;
    if (!pItem || pItem->m_bClipboard)
        return;
    // The rename rebuilds the overview, which deletes the item.
    m_pPopupItem = nullptr;
    pItem->Rename(m_pMainFrame, this);
}

void CAllObjectsDlg::OnHelp()
{
    m_Tree.m_strSearch.Empty();
    CContextHelpDlg dlg(kHelpPage, kHelpTemplate, this);
    dlg.DoModal();
}

void CAllObjectsDlg::OnCollapseToTitleBar()
{
    m_Tree.m_strSearch.Empty();
    if (auto* pTitle = m_pMainFrame ? dynamic_cast<CTitleBarDlg*>(m_pMainFrame->m_pExplorerTitle) : nullptr;
        pTitle && pTitle->GetSafeHwnd())
        pTitle->StandInFor(this);
}

void CAllObjectsDlg::OnFind()
{
    CAllObjectsFindDlg dialog(this);
    dialog.m_strText = m_Tree.m_strLastFind;
    dialog.m_bObjects = m_Tree.m_bMatchObjects;
    dialog.m_bFrames = m_Tree.m_bMatchFrames;
    dialog.m_bActions = m_Tree.m_bMatchActions;
    dialog.m_nOccurrence = m_Tree.m_nCurrentHit;
    if (dialog.DoModal() != IDOK) {
        m_Tree.m_strSearch.Empty();
        m_Tree.Invalidate();
        return;
    }
    if (dialog.m_strText.IsEmpty())
        return;
    m_Tree.m_nCurrentHit = dialog.m_nOccurrence;
    m_Tree.m_bMatchObjects = dialog.m_bObjects;
    m_Tree.m_bMatchFrames = dialog.m_bFrames;
    m_Tree.m_bMatchActions = dialog.m_bActions;
    m_Tree.m_strLastFind = dialog.m_strText;
    if (!dialog.m_bObjects && !dialog.m_bFrames && !dialog.m_bActions)
        return;
    m_Tree.m_strSearch = dialog.m_strText;
    if (!m_Tree.FindHit(dialog.m_strText, dialog.m_bObjects, dialog.m_bFrames, dialog.m_bActions,
                        dialog.m_nOccurrence)) {
        m_Tree.m_strSearch.Empty();
        m_Tree.Invalidate();
        AfxMessageBox(Text(21134, "Not found"));
    }
}

// ---------------------------------------------------------------------------
// CAllObjectsFindDlg

void CAllObjectsFindDlg::BuildControls()
{
    SetTemplate("Find", 196, 96);
    AddStatic("Find", IDC_STATIC, 7, 9, 24, 8);
    AddEdit(IDC_TEXT, 34, 7, 100, 14);
    AddStatic("Search Space", IDC_STATIC, 7, 28, 120, 8);
    AddButton("Object names", IDC_OBJECTS, 12, 40, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Key frame labels", IDC_FRAMES, 12, 54, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Action script variables", IDC_ACTIONS, 12, 68, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Find", IDOK, 140, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Find Next", IDC_NEXT, 140, 25, 50, 14);
    AddButton("Find Previous", IDC_PREVIOUS, 140, 43, 50, 14);
    AddButton("Cancel", IDCANCEL, 140, 75, 50, 14);
}

BOOL CAllObjectsFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pNext = GetDlgItem(IDC_NEXT))
        pNext->EnableWindow(m_nOccurrence > 0);
    if (CWnd* pPrevious = GetDlgItem(IDC_PREVIOUS))
        pPrevious->EnableWindow(m_nOccurrence > 1);
    if (const CZivApp* pApp = QxGetZivApp())
        SetWindowPos(nullptr, pApp->nXExplorerFindDlg, pApp->nYExplorerFindDlg, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CAllObjectsFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Check(pDX, IDC_OBJECTS, m_bObjects);
    DDX_Check(pDX, IDC_FRAMES, m_bFrames);
    DDX_Check(pDX, IDC_ACTIONS, m_bActions);
}

void CAllObjectsFindDlg::OnOK()
{
    m_nOccurrence = 1;
    CDialog::OnOK();
}

void CAllObjectsFindDlg::Step(int nStep)
{
    if (nStep > 0 && m_nOccurrence > 0)
        ++m_nOccurrence;
    else if (nStep < 0 && m_nOccurrence > 1)
        --m_nOccurrence;
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CAllObjectsFindDlg::OnDestroy()
{
    // The dialog opens next time where it stands now.
    if (CZivApp* pApp = QxGetZivApp()) {
        CRect rc;
        GetWindowRect(&rc);
        pApp->nXExplorerFindDlg = rc.left;
        pApp->nYExplorerFindDlg = rc.top;
    }
    CDialog::OnDestroy();
}

BOOL CAllObjectsDlg::OnInitDialog()
{
    m_Tree.SetMainFrame(m_pMainFrame);
    for (int i = 0; i < kOverviewButtonCount; ++i)
        SetStripPicture(m_buttons[i], kOverviewButtons[i].nID, kOverviewButtons[i].nCell, FALSE,
                        kOverviewButtons[i].nTip, kOverviewButtons[i].pszTip);
    SetCollapsePicture(m_buttons[kOverviewButtonCount], IDC_COLLAPSE);
    m_Tree.SetOwnerWindow(this);
    m_Tree.SetDocument(m_pDoc);
    // The pictures of the entries: 41 cells of 16 x 15.
    if (m_bmpStrip.LoadBitmap(kTreeStrip))
        m_Tree.SetImageStrip(&m_bmpStrip, 16, 15, RGB(255, 0, 255));
    m_Tree.SetBkColor(RGB(255, 255, 255));
    if (m_bmpCurrentFrame.LoadBitmap(kCurrentFrameMarker))
        m_Tree.SetCurrentFrameBitmap(&m_bmpCurrentFrame);
    if (m_bmpSelected.LoadBitmap(kSelectedMarker))
        m_Tree.SetSelectedBitmap(&m_bmpSelected);
    const CZivApp* pApp = QxGetZivApp();
    if (pApp) {
        GetButton(IDC_ACTIONS)->SetChecked(pApp->bViewActions);
        GetButton(IDC_SOUNDS)->SetChecked(pApp->bViewSounds);
        GetButton(IDC_ALL_CLIPS)->SetChecked(pApp->bViewSprites);
    }
    return CExplorerListDlg::OnInitDialog();
}

void CAllObjectsDlg::OnToggle(UINT nID)
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    BOOL* pSetting = nID == IDC_ACTIONS ? &pApp->bViewActions : nID == IDC_SOUNDS ? &pApp->bViewSounds
                                                                                  : &pApp->bViewSprites;
    if (nID == IDC_ALL_CLIPS)
        m_Tree.m_strSearch.Empty();
    *pSetting = !*pSetting;
    if (nID == IDC_ALL_CLIPS)
        QxApp().bFlatObjectTree = *pSetting;
    if (CBmpButton* pButton = GetButton(nID))
        pButton->SetChecked(*pSetting);
    if (m_pMainFrame)
        m_pMainFrame->RefreshMovieOverview(1);
}

void CAllObjectsDlg::OnDestroy()
{
    m_Tree.ReleaseItems();
    CExplorerListDlg::OnDestroy();
}

void CAllObjectsDlg::PostNcDestroy()
{
    CExplorerListDlg::PostNcDestroy();
}

int* CAllObjectsDlg::PlaceX() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nXExplorerDlg : nullptr;
}

int* CAllObjectsDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nYExplorerDlg : nullptr;
}

// --- filling ------------------------------------------------------------------

void CAllObjectsDlg::Fill(CZivMovieHolder* pStart, const CString& rootLabel)
{
    m_Tree.ReleaseItems();
    m_Tree.DeleteAllItems();
    m_Tree.ResetSelectionState();
    HTREEITEM hRoot = m_Tree.InsertEntry(new CZivFileItem(), rootLabel, TVI_ROOT);
    if (pStart)
        pStart->FillMovieTree(this, nullptr, CString(), hRoot);
    m_Tree.Expand(hRoot, TVE_EXPAND);
    m_Tree.ShowCurrentItem();
    m_Tree.Invalidate();
}

void CAllObjectsDlg::Expand(HTREEITEM hItem)
{
    if (hItem)
        m_Tree.Expand(hItem, TVE_EXPAND);
}

HTREEITEM CAllObjectsDlg::InsertClipItem(CZivMovieHolder* pHolder, const CString& label, int image,
                                         HTREEITEM hParent)
{
    (void)image;
    // The main movie's picture is 35, a clip's 3.
    const int nImage = pHolder && pHolder->m_bRoot ? 35 : 3;
    return m_Tree.InsertEntry(new CMovieClipItem(pHolder, nImage), label, hParent);
}

namespace {

// The branch's name: "Main movie" or the clip's; and, when every clip is
// listed at the top level, the chain of clips that hold it ("in B in Main
// movie").
CString BranchName(CZivMovieHolder* pHolder)
{
    CString name;
    if (CShapeParent* pHolding = pHolder ? pHolder->FindHoldingParent() : nullptr)
        pHolding->GetName(name);
    else
        name = Text(2557, "Main movie");
    return name;
}

CString BranchPath(CZivMovieHolder* pHolder)
{
    CString path;
    int nDepth = 0;
    for (CZivMovieHolder* pUp = pHolder ? pHolder->GetParentHolder() : nullptr; pUp && nDepth < 64;
         pUp = pUp->GetParentHolder(), ++nDepth) {
        if (!path.IsEmpty())
            path += " ";
        path += Text(2713, "in") + " " + BranchName(pUp);
    }
    return path;
}

} // namespace

void CAllObjectsDlg::FillObjects(CZivMovieHolder* pHolder, CShapeParent* pParent, const CString& path,
                                 HTREEITEM hParent)
{
    (void)pParent;
    (void)path;
    CZivMovie* pMovie = pHolder ? pHolder->GetMovie() : nullptr;
    if (!pMovie || !m_pDoc)
        return;
    CString label = BranchName(pHolder);
    if (QxApp().bFlatObjectTree)
        if (const CString chain = BranchPath(pHolder); !chain.IsEmpty())
            label += " (" + chain + ")";
    HTREEITEM hBranch = InsertClipItem(pHolder, label, 0, hParent);
    // The clip's clip-event actions.
    CShapeParent* pClip = pHolder->FindHoldingParent();
    if (pClip && pClip->GetActionCount() > 0) {
        HTREEITEM hEvents = m_Tree.InsertEntry(new CMovieButtonBlock(pHolder->GetParentHolder(), pClip,
                                                                     kMovieItemButtonActions),
                                               Text(2714, "on clip events"), hBranch);
        for (int a = 0; a < pClip->GetActionCount(); ++a)
            AddActionEntries(pClip->GetAction(a), a, nullptr, pClip, pHolder->GetParentHolder(), pHolder, hEvents);
        if (const CZivApp* pApp = QxGetZivApp(); pApp && pApp->bViewActions)
            m_Tree.Expand(hEvents, TVE_EXPAND);
    }

    if (pHolder->m_bRoot && m_pDoc->GetMainMovie() == pMovie) {
        // The main movie: its key frames by scene, numbered within each.
        CCurrentMovieSaver saver(m_pDoc);
        saver.SetMovie(pHolder);
        const int nScenes = m_pDoc->GetSceneCount();
        for (int s = 0; s < nScenes; ++s) {
            CScene* pScene = m_pDoc->GetScene(s);
            if (!pScene)
                continue;
            const int nFirst = m_pDoc->GetSceneFirstFrame(s);
            const int nEnd = m_pDoc->GetSceneEndFrame(s);
            auto* pBlock = new CMovieSceneBlock(pHolder, pScene, pMovie->GetKeyFrame(nFirst));
            HTREEITEM hScene = m_Tree.InsertEntry(pBlock, pScene->GetSceneName(), hBranch);
            const std::uint64_t nSceneId = pScene->GetTreeId();
            auto fill = [this, pHolder, nSceneId, hScene] {
                // The scene's frames as they are when the branch opens.
                CScene* pNow = dynamic_cast<CScene*>(CTreeItem::FindByTreeId(nSceneId));
                const int nIndex = pNow ? m_pDoc->GetSceneIndex(pNow) : -1;
                if (nIndex < 0)
                    return;
                CCurrentMovieSaver keep(m_pDoc);
                keep.SetMovie(pHolder);
                const int nFrom = m_pDoc->GetSceneFirstFrame(nIndex), nTo = m_pDoc->GetSceneEndFrame(nIndex);
                for (int f = nFrom; f < nTo; ++f)
                    AddKeyFrameBranch(f, f - nFrom, pHolder, hScene);
                keep.Restore();
            };
            if (s == m_pDoc->GetCurrentScene()) {
                fill();
                m_Tree.Expand(hScene, TVE_EXPAND);
            } else if (nEnd > nFirst) {
                m_Tree.DeferFill(hScene, fill);
            }
        }
        if (nScenes == 0)
            for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f)
                AddKeyFrameBranch(f, f, pHolder, hBranch);
        saver.Restore();
    } else {
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f)
            AddKeyFrameBranch(f, f, pHolder, hBranch);
    }
    AddClipboardBranch(pHolder, hBranch);
    AddButtonsBranch(pHolder, hBranch);
    AddComponentsBranch(pHolder, hBranch);
    m_Tree.Expand(hBranch, TVE_EXPAND);
}

HTREEITEM CAllObjectsDlg::AddKeyFrameBranch(int nIndex, int nNumber, CZivMovieHolder* pHolder, HTREEITEM hParent)
{
    CZivMovie* pMovie = pHolder ? pHolder->GetMovie() : nullptr;
    CKeyFrame* pFrame = pMovie ? pMovie->GetKeyFrame(nIndex) : nullptr;
    if (!pFrame)
        return nullptr;
    CString label = pFrame->GetUserName();
    if (label.IsEmpty())
        label.Format("%s%d", static_cast<LPCTSTR>(Text(2288, "Key frame ")), nNumber + 1);
    HTREEITEM hFrame = m_Tree.InsertEntry(new CMovieFrameBlock(pHolder, pFrame), label, hParent);
    const CZivApp* pApp = QxGetZivApp();

    if (pFrame->GetActionCount() > 0) {
        HTREEITEM hActions = m_Tree.InsertEntry(new CMovieFrameBlock(pHolder, pFrame, kMovieItemFrameActions),
                                                Text(2715, "Actions"), hFrame);
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            AddActionEntries(pFrame->GetAction(a), a, pFrame, nullptr, nullptr, pHolder, hActions);
        if ((pApp && pApp->bViewActions) || pFrame->GetOverviewActionsFlag())
            m_Tree.Expand(hActions, TVE_EXPAND);
    }
    if (pFrame->GetSoundCount() > 0) {
        HTREEITEM hSounds = m_Tree.InsertEntry(new CMovieFrameBlock(pHolder, pFrame, kMovieItemFrameSounds),
                                               Text(2716, "Sounds"), hFrame);
        if (const CSwfSound* pSound = pFrame->GetSound(0)) {
            const CString name = pSound->GetDisplayName();
            m_Tree.InsertEntry(new CMovieActionText(pHolder, pFrame, name, TRUE), name, hSounds);
        }
        if ((pApp && pApp->bViewSounds) || pFrame->GetOverviewSoundsFlag())
            m_Tree.Expand(hSounds, TVE_EXPAND);
    }
    AddObjectsBlock(pFrame, pHolder, hFrame, FALSE);
    m_Tree.Expand(hFrame, TVE_EXPAND);
    return hFrame;
}

void CAllObjectsDlg::AddActionEntries(CAction* pAction, int nAction, CKeyFrame* pFrame, CShapeParent* pOwner,
                                      CZivMovieHolder* pOwnerHolder, CZivMovieHolder* pHolder, HTREEITEM hParent)
{
    if (!pAction)
        return;
    CStringArray lines;
    pAction->GetObjectsTreeLines(lines, pHolder ? pHolder->GetMovie() : nullptr);
    for (int l = 0; l < lines.GetSize(); ++l) {
        auto* pLine = new CMovieActionText(pHolder, pFrame, lines[l], FALSE);
        pLine->SetAction(nAction, pOwner, pOwnerHolder);
        m_Tree.InsertEntry(pLine, lines[l], hParent);
    }
}

void CAllObjectsDlg::AddObjectsBlock(CKeyFrame* pFrame, CZivMovieHolder* pHolder, HTREEITEM hParent,
                                     BOOL bClipboard)
{
    if (pFrame->GetShapeCount() <= 0)
        return;
    auto* pBlock = new CMovieFrameBlock(pHolder, pFrame, kMovieItemObjectsBlock);
    pBlock->m_bClipboard = bClipboard;
    HTREEITEM hObjects = m_Tree.InsertEntry(pBlock, Text(2289, "Objects"), hParent);
    if (pFrame->GetOverviewFlag() && !bClipboard) {
        AddObjectsEntries(pFrame, pHolder, hObjects);
        m_Tree.Expand(hObjects, TVE_EXPAND);
        return;
    }
    const std::uint64_t nFrameId = pFrame->GetTreeId();
    m_Tree.DeferFill(hObjects, [this, nFrameId, pHolder, hObjects] {
        if (auto* pNow = dynamic_cast<CKeyFrame*>(CTreeItem::FindByTreeId(nFrameId)))
            AddObjectsEntries(pNow, pHolder, hObjects);
    });
}

void CAllObjectsDlg::AddClipboardBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch)
{
    CZivMovie* pMovie = pHolder->GetMovie();
    if (pMovie->GetWorkShapeCount() == 0 && pMovie->GetFrameBufferCount() == 0)
        return;
    HTREEITEM hClipboard = m_Tree.InsertItem(Text(2717, "Paste clipboard"), 36, 36, hBranch, TVI_LAST);
    if (pMovie->GetWorkShapeCount() > 0) {
        auto* pBlock = new CMovieFrameBlock(pHolder, nullptr, kMovieItemObjectsBlock);
        pBlock->m_bClipboard = 1;
        HTREEITEM hObjects = m_Tree.InsertEntry(pBlock, Text(2289, "Objects"), hClipboard);
        for (int i = pMovie->GetWorkShapeCount() - 1; i >= 0; --i)
            if (ShapeByFrame* pShape = pMovie->GetWorkShape(i))
                AddShapeEntry(pShape, nullptr, pHolder, hObjects);
        // The clipboard's entries are marked so: no menu, edit or rename.
        for (HTREEITEM h = m_Tree.GetChildItem(hObjects); h; h = m_Tree.GetNextSiblingItem(h))
            if (CMovieItem* pItem = m_Tree.GetMovieItem(h))
                pItem->m_bClipboard = 1;
    }
    for (int i = 0; i < pMovie->GetFrameBufferCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetFrameBufferFrame(i);
        if (!pFrame)
            continue;
        CString label = pFrame->GetUserName();
        if (label.IsEmpty())
            label.Format("%s%d", static_cast<LPCTSTR>(Text(2288, "Key frame ")), i + 1);
        auto* pBlock = new CMovieFrameBlock(pHolder, pFrame);
        pBlock->m_bClipboard = 1;
        HTREEITEM hFrame = m_Tree.InsertEntry(pBlock, label, hClipboard);
        AddObjectsBlock(pFrame, pHolder, hFrame, TRUE);
    }
}

void CAllObjectsDlg::AddButtonsBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch)
{
    CZivMovie* pMovie = pHolder->GetMovie();
    const CZivApp* pApp = QxGetZivApp();
    HTREEITEM hButtons = nullptr;
    static const UINT kStateNames[] = {3347, 3348, 3349};
    static const char* const kStateTexts[] = {"Up State", "Over State", "Down State"};
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pButton = pMovie->GetShapeParent(i);
        if (!pButton || !pButton->IsButton() || pButton->GetRefCount() <= 0 || !pMovie->IsShapeParentUsed(pButton))
            continue;
        if (!hButtons)
            hButtons = m_Tree.InsertItem(Text(2718, "Buttons"), 0, 0, hBranch, TVI_LAST);
        CString name;
        pButton->GetName(name);
        HTREEITEM hButton = m_Tree.InsertEntry(new CMovieButtonBlock(pHolder, pButton), name, hButtons);
        if (pButton->GetActionCount() > 0) {
            HTREEITEM hActions = m_Tree.InsertEntry(
                new CMovieButtonBlock(pHolder, pButton, kMovieItemButtonActions), Text(2715, "Actions"), hButton);
            for (int a = 0; a < pButton->GetActionCount(); ++a)
                AddActionEntries(pButton->GetAction(a), a, nullptr, pButton, pHolder, pHolder, hActions);
            if (pApp && pApp->bViewActions)
                m_Tree.Expand(hActions, TVE_EXPAND);
        }
        const CSwfSound* sounds[] = {pButton->GetUpSound(), pButton->GetOverSound(), pButton->GetDownSound()};
        if (sounds[0] || sounds[1] || sounds[2]) {
            HTREEITEM hSounds = m_Tree.InsertEntry(
                new CMovieButtonBlock(pHolder, pButton, kMovieItemButtonSounds), Text(2716, "Sounds"), hButton);
            static const UINT kSuffixes[] = {2719, 2720, 2721};
            static const char* const kSuffixTexts[] = {" (up)", " (over)", " (down)"};
            for (int s = 0; s < 3; ++s)
                if (sounds[s]) {
                    const CString text = sounds[s]->GetDisplayName() + Text(kSuffixes[s], kSuffixTexts[s]);
                    m_Tree.InsertEntry(new CMovieActionText(pHolder, nullptr, text, TRUE), text, hSounds);
                }
            if (pApp && pApp->bViewSounds)
                m_Tree.Expand(hSounds, TVE_EXPAND);
        }
        // The three states of the button's own timeline.
        CZivMovieHolder* pStates = pButton->GetClipHolder();
        CZivMovie* pStateMovie = pStates ? pStates->GetMovie() : nullptr;
        for (int state = 0; pStateMovie && state < 3 && state < pStateMovie->GetKeyFrameCount(); ++state) {
            CKeyFrame* pFrame = pStateMovie->GetKeyFrame(state);
            if (!pFrame)
                continue;
            HTREEITEM hState = m_Tree.InsertEntry(new CMovieFrameBlock(pStates, pFrame, kMovieItemButtonState),
                                                  Text(kStateNames[state], kStateTexts[state]), hButton);
            AddObjectsBlock(pFrame, pStates, hState, FALSE);
            m_Tree.Expand(hState, TVE_EXPAND);
        }
        m_Tree.Expand(hButton, TVE_EXPAND);
    }
    if (hButtons)
        m_Tree.Expand(hButtons, TVE_EXPAND);
}

void CAllObjectsDlg::AddComponentsBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch)
{
    CZivMovie* pMovie = pHolder->GetMovie();
    const CZivApp* pApp = QxGetZivApp();
    HTREEITEM hComponents = nullptr;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pComponent = pMovie->GetShapeParent(i);
        if (!pComponent || !pComponent->IsComponentDefinition() || pComponent->GetRefCount() <= 0 ||
            !pMovie->IsShapeParentUsed(pComponent))
            continue;
        // The picture of its kind, as its objects show it.
        int nImage = 14, nSelected = 14;
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f)
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(f))
                if (ShapeByFrame* pShape = pFrame->FindShapeByParent(pComponent)) {
                    pShape->GetTreeImages(nImage, nSelected, 0);
                    if (pShape->IsMediaPlayer())
                        nImage = kSlideShowImage;
                    break;
                }
        if (!hComponents)
            hComponents = m_Tree.InsertItem("Components", kComponentsImage, kComponentsImage, hBranch, TVI_LAST);
        CString name;
        pComponent->GetName(name);
        HTREEITEM hComponent = m_Tree.InsertEntry(
            new CMovieComponentBlock(pHolder, pComponent, kMovieItemComponentBlock, nImage), name, hComponents);
        if (pComponent->GetActionCount() > 0) {
            HTREEITEM hActions = m_Tree.InsertEntry(
                new CMovieComponentBlock(pHolder, pComponent, kMovieItemComponentActions, 12), Text(2715, "Actions"),
                hComponent);
            for (int a = 0; a < pComponent->GetActionCount(); ++a)
                AddActionEntries(pComponent->GetAction(a), a, nullptr, pComponent, pHolder, pHolder, hActions);
            if (pApp && pApp->bViewActions)
                m_Tree.Expand(hActions, TVE_EXPAND);
        }
        m_Tree.Expand(hComponent, TVE_EXPAND);
    }
    if (hComponents)
        m_Tree.Expand(hComponents, TVE_EXPAND);
}

void CAllObjectsDlg::AddObjectsEntries(CKeyFrame* pFrame, CZivMovieHolder* pHolder, HTREEITEM hBlock)
{
    // The top-most object first.
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            AddShapeEntry(pShape, pFrame, pHolder, hBlock);
}

void CAllObjectsDlg::AddShapeEntry(ShapeByFrame* pShape, CKeyFrame* pFrame, CZivMovieHolder* pHolder,
                                   HTREEITEM hParent)
{
    CString name;
    if (const CShapeParent* pDefinition = pShape->GetParentShape())
        pDefinition->GetName(name);
    const BOOL bGroup = pShape->GetMemberCount() > 0;
    int nImage = 14, nSelected = 14;
    if (bGroup)
        nImage = 34;
    else
        pShape->GetTreeImages(nImage, nSelected, 0);
    // The browser's strip has no picture of its own for a media player: it
    // shares the slide show's.
    if (pShape->IsMediaPlayer())
        nImage = nSelected = kSlideShowImage;
    HTREEITEM hItem = m_Tree.InsertEntry(new CMovieShape(pHolder, pShape, pFrame, nImage, bGroup), name, hParent);
    // A group's members follow as its children, the top-most first.
    for (int m = pShape->GetMemberCount() - 1; m >= 0; --m)
        if (ShapeByFrame* pMember = pShape->GetMember(m))
            AddShapeEntry(pMember, pFrame, pHolder, hItem);
}

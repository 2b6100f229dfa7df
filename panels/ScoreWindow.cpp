/*
 * Turns the key frames of the current scene into a grid of marks, shows it among tabbed pages, and
 * turns clicks on it back into object selections. CollectRows reads the grid from the document,
 * and RebuildRows stores it in m_rows with the movie, scene bounds and key frame count it came
 * from. The idle handler compares those with the document to choose between a full rebuild and a
 * refresh of one column. Rows hold bare pointers to definitions, so ClearRows has to run before
 * definitions go away. Sizes travel as differences from m_sizeClient, which must be updated after
 * each use.
 */
#include "panels/ScoreWindow.h"

#include "panels/ScoreActionsPage.h"
#include "panels/ScoreEffectsPage.h"
#include "panels/ScoreListBox.h"
#include "panels/ScorePage.h"
#include "panels/StoryBoardPage.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/IdleUpdate.h"
#include "platform/StringTable.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CScoreDlg, CTabbedDialog)
IMPLEMENT_DYNAMIC(CScoreTitleDlg, CDialog)

namespace {

// The page's size in dialog units, and the width of the name column in characters.
constexpr int kPageWidth = 241, kPageHeight = 66, kTabHeight = 14;
constexpr int kNameWidth = 16;
// The most rows and frame columns the window grows to show when it opens.
constexpr int kMostRowsShown = 12, kMostColumnsShown = 96;
// The value of GetSelectionScope() for which SelectFromScore leaves the selections of the other
// key frames alone.
constexpr int kAllFramesScope = 1;

// The tabs: their pages and captions.
struct Tab
{
    // The page's template id, which is also what m_pApp->nScorePage remembers between openings.
    UINT nPageId;
    // A string resource id; pszCaption goes with it as the text to use when the string cannot be
    // loaded.
    UINT nCaption;
    const char* pszCaption;
};
// An entry's position is its tab index and also the index of its picture in the kTabIcons strip,
// so moving an entry means moving its picture too.
constexpr Tab kTabs[] = {
    {CScoreDlg::kSelectionPage, 2784, "Score/Timeline"},
    {CScoreDlg::kEffectsPage, 2785, "Effects"},
    {CScoreDlg::kActionsPage, 2786, "Actions and Sounds"},
    {CScoreDlg::kStoryBoardPage, 2787, "Story Board"},
};

// Visits the objects of a key frame: its own, and the members of its groups.
template <class Fn>
void ForEachObject(const CKeyFrame* pFrame, Fn fn)
{
    // A std::function, because the visitor has to call itself for members of nested groups. A
    // group is visited before its members, which fixes what "the first object in a frame" means
    // for the callers.
    const std::function<void(ShapeByFrame*)> visit = [&](ShapeByFrame* pShape) {
        if (!pShape)
            return;
        fn(pShape);
        for (int m = 0; m < pShape->GetMemberCount(); ++m)
            visit(pShape->GetMember(m));
    };
    // A null frame fails the loop condition, so callers may pass the result of GetKeyFrame without
    // checking it.
    for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
        visit(pFrame->GetShape(s));
}

// How many groups enclose the definition; -1 when one of them is closed.
int OpenDepth(const CShapeParent* pParent, const std::set<const CShapeParent*>& openGroups)
{
    // Walks up the chain of enclosing groups. A definition in group B, itself in group A, gets 2
    // when both are open, and -1 as soon as either is closed; one outside any group gets 0.
    int nDepth = 0;
    // The depth limit ends the walk should the parent chain ever loop back on itself; such a
    // definition counts as hidden.
    for (const CShapeParent* p = pParent->m_pGroupParent; p; p = p->m_pGroupParent, ++nDepth)
        if (!openGroups.count(p) || nDepth > 64)
            return -1;
    return nDepth;
}

} // namespace

// ---------------------------------------------------------------------------
// CScoreDlg

CScoreDlg::CScoreDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp)
    : CTabbedDialog(IDC_PAGES, IDD, pMainFrame), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp)
{
    MapNotify(TCN_SELCHANGE, IDC_TABS, &CScoreDlg::OnTabChanged);
    MapCommand(IDC_COLLAPSE, [this] {
        // Collapses into the main window's title bar, which stands where the
        // window's top right corner stood.
        CWnd* pTitle = m_pMainFrame ? m_pMainFrame->m_pScoreTitle : nullptr;
        if (!pTitle || !pTitle->GetSafeHwnd())
            return;
        CRect rc, rcTitle;
        GetWindowRect(&rc);
        pTitle->GetWindowRect(&rcTitle);
        CString caption;
        GetWindowText(caption);
        // The window is hidden, not destroyed, so its rows, page and scroll position are still
        // there when the title bar brings it back.
        ShowWindow(SW_HIDE);
        pTitle->SetWindowText(caption);
        // Right edges line up: a window whose right edge is at 900 and a title bar 150 wide put
        // the bar at x = 750, with the same top.
        pTitle->SetWindowPos(nullptr, rc.right - rcTitle.Width(), rc.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pTitle->ShowWindow(SW_SHOWNA);
    });
}

CScoreDlg::~CScoreDlg() = default;

void CScoreDlg::BuildControls()
{
    const CString caption = AfxLoadStringOr(2784, "Score/Timeline");
    SetTemplate(caption, kPageWidth, kPageHeight + kTabHeight,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // The collapse button shows the main window's title-bar picture.
    CRect rcCollapse(kPageWidth - 10, 1, kPageWidth - 2, 7);
    MapDialogRect(&rcCollapse);
    // The button is created in pixels, from the mapped rectangle, while the template item is
    // recorded in dialog units; both describe the same 8 by 6 box.
    if (m_btnCollapse.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcCollapse, this, IDC_COLLAPSE))
        AddTemplateItem(IDC_COLLAPSE, kPageWidth - 10, 1, 8, 6);
    // Where the pages stand.
    AddStatic("", IDC_PAGES, 0, kTabHeight, kPageWidth, kPageHeight, SS_LEFT)->ShowWindow(SW_HIDE);
}

// Makes the page object for a template id, or returns null for an id that is not one of the four.
TStackedPage* CScoreDlg::CreatePage(UINT nPageId)
{
    CScorePage* pPage = nullptr;
    switch (nPageId) {
    case kSelectionPage: pPage = new CSelectionScorePage; break;
    case kEffectsPage: pPage = new CEffectsScorePage; break;
    case kActionsPage: pPage = new CActionSoundPage; break;
    case kStoryBoardPage: pPage = new CStoryBoardPage; break;
    default: return nullptr;
    }
    // Both back pointers are set before the page is handed back, so the page's own code can count
    // on them.
    pPage->m_pScoreDlg = this;
    pPage->m_pMainFrame = m_pMainFrame;
    return pPage;
}

// Nothing to do here: ShowTab already updates the caption, the tab and the remembered page.
void CScoreDlg::OnPageChanged(UINT /*nPageId*/, BOOL /*bShown*/) {}

CScorePage* CScoreDlg::GetScorePage() const
{
    return GetScorePage(kSelectionPage);
}

CScorePage* CScoreDlg::GetScorePage(UINT nPageId) const
{
    // The cast turns both a page that does not exist and one of another type into null, so callers
    // need a single check.
    return dynamic_cast<CScorePage*>(GetPage(nPageId));
}

void CScoreDlg::ShowTab(int nTab)
{
    // An index outside the table falls back to the object rows. That covers -1, which a tab
    // control reports when no tab is selected.
    if (nTab < 0 || nTab >= static_cast<int>(std::size(kTabs)))
        nTab = 0;
    const Tab& tab = kTabs[nTab];
    ActivatePage(tab.nPageId);
    // Calls that do not come from the tab strip, such as the one in OnInitDialog, still have to
    // move the selected tab; after a click it already matches and is left alone.
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() != nTab)
        m_tabs.SetCurSel(nTab);
    SetWindowText(AfxLoadStringOr(tab.nCaption, tab.pszCaption));
    if (m_pApp)
        m_pApp->nScorePage = tab.nPageId;
    if (tab.nPageId == kStoryBoardPage)
        if (auto* pBoard = dynamic_cast<CStoryBoardPage*>(GetScorePage(kStoryBoardPage)))
            pBoard->InvalidateBoard();
}

void CScoreDlg::OnTabChanged()
{
    ShowTab(m_tabs.GetCurSel());
}

// Does for the effects, actions and story board pages what OnInitDialog does itself for the
// selection page. The fonts must exist by then, since a font not created yet is skipped without
// notice.
void CScoreDlg::SetUpPage(CScorePage* pPage)
{
    if (!pPage)
        return;
    if (m_fontHeader.IsCreated())
        pPage->GetHeader().SetFont(&m_fontHeader);
    auto* pList = dynamic_cast<CScoreRowList*>(pPage->GetDlgItem(CSelectionScorePage::IDC_ROWS));
    if (!pList)
        return;
    if (m_fontRows.IsCreated())
        pList->SetRowFont(&m_fontRows);
    CRect rcHeader, rcList;
    pPage->GetHeader().GetWindowRect(&rcHeader);
    pList->GetWindowRect(&rcList);
    // The distance from the list's left edge to the ruler's, less one pixel: a ruler at 120 and a
    // list at 10 give 109. Without it the cells would not stand under their ruler numbers.
    pList->SetFrameOrigin(rcHeader.left - rcList.left - 1);
    pList->SetScoreWindow(this);
}

// Pages and lists that do not exist yet are passed over, so this may run at any stage of the
// window's life.
void CScoreDlg::ClearOtherPages()
{
    if (auto* pEffects = dynamic_cast<CEffectsScorePage*>(GetScorePage(kEffectsPage)))
        if (CEffectsListBox* pList = pEffects->GetEffectsList())
            pList->ClearRows();
    if (auto* pActions = dynamic_cast<CActionSoundPage*>(GetScorePage(kActionsPage)))
        if (CActionSoundListBox* pList = pActions->GetActionList())
            pList->ClearRows();
}

// RebuildRows calls this last, because the other pages should read the new rows and column count,
// not the old ones.
void CScoreDlg::RebuildOtherPages()
{
    for (const UINT nPageId : {kEffectsPage, kActionsPage, kStoryBoardPage})
        if (CScorePage* pPage = GetScorePage(nPageId))
            pPage->GetHeader().Invalidate();
    if (auto* pEffects = dynamic_cast<CEffectsScorePage*>(GetScorePage(kEffectsPage)))
        if (CEffectsListBox* pList = pEffects->GetEffectsList())
            pList->BuildRows();
    if (auto* pActions = dynamic_cast<CActionSoundPage*>(GetScorePage(kActionsPage)))
        if (CActionSoundListBox* pList = pActions->GetActionList())
            pList->BuildRows();
    if (auto* pBoard = dynamic_cast<CStoryBoardPage*>(GetScorePage(kStoryBoardPage)))
        pBoard->InvalidateBoard();
}

void CScoreDlg::SetFirstVisibleFrame(int nFrame)
{
    // Negative positions are raised to 0; there is no upper limit here, so callers keep the value
    // within the scene.
    m_nFirstFrame = std::max(nFrame, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CScorePage*>(m_PageList.GetAt(i)->GetPage());
        if (!pPage)
            continue;
        pPage->GetScrollBar().SetScrollPos(m_nFirstFrame, TRUE);
        pPage->GetHeader().Invalidate();
    }
    // The rows themselves stay as they are; the lists just draw their marks from another column
    // on, so a repaint is enough and nothing is rebuilt.
    if (CScoreListBox* pList = GetRowList())
        pList->MarksChanged();
    for (const UINT nPageId : {kEffectsPage, kActionsPage})
        if (CScorePage* pPage = GetScorePage(nPageId))
            if (CWnd* pList = pPage->GetDlgItem(CSelectionScorePage::IDC_ROWS))
                pList->Invalidate(FALSE);
    if (auto* pBoard = dynamic_cast<CStoryBoardPage*>(GetScorePage(kStoryBoardPage)))
        pBoard->InvalidateBoard();
}

void CScoreDlg::ScrollToFrame(int nFrame)
{
    // Only the story board follows a click of the ruler: the frame comes to
    // the middle of the board.
    if (GetActivePageId() != kStoryBoardPage)
        return;
    auto* pBoard = dynamic_cast<CStoryBoardPage*>(GetScorePage(kStoryBoardPage));
    if (!pBoard || !m_pDoc)
        return;
    const int nCells = pBoard->GetCellCount();
    // Half the cells go before the frame: with 8 cells, frame 20 makes 16 the first one shown.
    // Near the start the result would be negative (frame 2 gives -2) and becomes 0.
    const int nFirst = std::max(std::min(nFrame - nCells / 2, m_pDoc->GetKeyFrameCount() - nCells), 0);
    if (nFirst != m_nFirstFrame)
        SetFirstVisibleFrame(nFirst);
}

BOOL CScoreDlg::OnInitDialog()
{
    CTabbedDialog::OnInitDialog();
    // The size the pages are laid out for; a remembered size applies below.
    CRect rcTemplate(0, 0, kPageWidth, kPageHeight + kTabHeight);
    MapDialogRect(&rcTemplate);
    // Until this is set the width is 0 and WindowProc ignores WM_SIZE, so no page is stretched by
    // a difference taken from an empty size.
    m_sizeClient = rcTemplate.Size();

    for (const Tab& tab : kTabs)
        AddPage(tab.nPageId);
    // Activated directly and not through ShowTab, which would overwrite the remembered page in
    // m_pApp before it is read further down.
    ActivatePage(kSelectionPage);
    auto* pPage = GetScorePage();
    LOGFONT lf{};
    if (!QxGetMenuFont(lf))
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
    // A width of 0 lets the font mapper choose one that suits the height; the menu font's own
    // width would distort the smaller sizes set below.
    lf.lfWidth = 0;
    lf.lfWeight = 500;
    if (pPage) {
        // The ruler's numbers in a small face, the rows' names in a plain one.
        LOGFONT header = lf;
        // A negative height asks GDI for a character height and not a cell height, so this means 7
        // pixels without the internal leading.
        header.lfHeight = -7;
        if (m_fontHeader.CreateFontIndirect(&header))
            pPage->GetHeader().SetFont(&m_fontHeader);
    }
    CScoreListBox* pList = GetRowList();
    if (pList && pPage) {
        LOGFONT rows = lf;
        rows.lfHeight = -11;
        if (m_fontRows.CreateFontIndirect(&rows))
            pList->SetRowFont(&m_fontRows);
        // The frame cells of the rows begin under the ruler's first cell.
        CRect rcHeader, rcList;
        pPage->GetHeader().GetWindowRect(&rcHeader);
        pList->GetWindowRect(&rcList);
        pList->SetFrameOrigin(rcHeader.left - rcList.left - 1);
        pList->SetScoreWindow(this);
    }
    CRect rcTabs(0, 0, kPageWidth, kTabHeight);
    MapDialogRect(&rcTabs);
    // Each tab shows its picture, on the face colour of the window.
    if (m_bmpTabIcons.LoadBitmap(kTabIcons)) {
        // The background is recoloured before the strip goes into the image list, because the list
        // is created without a mask and has no transparency of its own.
        if (m_pMainFrame)
            m_pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpTabIcons, 0);
        if (m_tabImages.Create(16, 16, ILC_COLOR24, 4, 4))
            m_tabImages.Add(m_bmpTabIcons.GetSection());
    }
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, rcTabs, this, IDC_TABS)) {
        // The tab control uses the list without owning it, which is why m_tabImages is a member
        // and lives as long as the window.
        m_tabs.SetImageList(&m_tabImages);
        for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
            const CString caption = AfxLoadStringOr(kTabs[i].nCaption, kTabs[i].pszCaption);
            m_tabs.InsertItem(i, caption);
            m_tabs.SetItemImage(i, i);
            m_tabs.SetItemTip(i, caption);
        }
    }
    if (m_btnCollapse.GetSafeHwnd()) {
        if (m_pMainFrame)
            m_btnCollapse.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, 0, 9, IDC_COLLAPSE);
        m_btnCollapse.SetTip(AfxLoadStringOr(2733, "Collapse to Title Bar"));
    }
    // Runs after both fonts are created and before RebuildRows, so that the lists already know
    // this window when their rows are built.
    for (const UINT nPageId : {kEffectsPage, kActionsPage, kStoryBoardPage})
        SetUpPage(GetScorePage(nPageId));
    // Must come before FitToRows, which sizes the window from m_rows and m_nColumns.
    RebuildRows();
    // A few of the main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    // The page follows a remembered size, then the window grows to its rows.
    CRect rcClient;
    GetClientRect(&rcClient);
    // The controls still stand where the template put them, so the difference between the actual
    // client size and the template size is applied once here.
    OnSizeChanged(rcClient.Width() - m_sizeClient.cx, rcClient.Height() - m_sizeClient.cy);
    m_sizeClient = rcClient.Size();
    FitToRows();
    // The page shown last time.
    int nTab = 0;
    // A remembered id that matches no tab leaves nTab at 0, the object rows.
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
        if (m_pApp && kTabs[i].nPageId == m_pApp->nScorePage)
            nTab = i;
    ShowTab(nTab);
    if (m_pApp)
        SetWindowPos(nullptr, m_pApp->nXScoreDlg, m_pApp->nYScoreDlg, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set last, so that OnDestroy does not store the position of a window that was torn down
    // before it got this far.
    m_bInitialized = TRUE;
    return TRUE;
}

void CScoreDlg::FitToRows()
{
    CScoreListBox* pList = GetRowList();
    if (!pList)
        return;
    CRect rcList;
    pList->GetClientRect(&rcList);
    // Long scenes are capped: 30 rows count as 12 and 200 columns as 96, and the rest is reached
    // by scrolling.
    const int nRows = std::min(static_cast<int>(m_rows.size()), kMostRowsShown);
    const int nColumns = std::min(m_nColumns, kMostColumnsShown);
    // Room for every row, and for every frame column after the names with
    // the list's scroll bar beside them.
    const int cy = CScoreListBox::HeightForRows(std::max(nRows, 1));
    // The client width the list needs. Since pages grow by the same amount as the window, the
    // shortfall of the list can be added straight to the window's size.
    const int cx = pList->GetFrameOrigin() + 3 + CScoreListBox::kCellWidth * nColumns +
                   CScoreListBox::kScrollBarWidth;
    int dx = std::max(cx - rcList.Width(), 0);
    const int dy = std::max(cy - rcList.Height(), 0);
    // And room for every tab with its picture.
    if (m_tabs.GetSafeHwnd()) {
        CRect rcTabs;
        m_tabs.GetWindowRect(&rcTabs);
        dx = std::max(dx, m_tabs.GetIdealWidth() - rcTabs.Width());
    }
    if (dx == 0 && dy == 0)
        return;
    CRect rc;
    GetWindowRect(&rc);
    const int cxMost = GetSystemMetrics(SM_CXSCREEN), cyMost = GetSystemMetrics(SM_CYSCREEN);
    // A screen metric of 0 means the size is unknown, and then no cap is applied.
    const int cxWindow = cxMost > 0 ? std::min(rc.Width() + dx, cxMost) : rc.Width() + dx;
    const int cyWindow = cyMost > 0 ? std::min(rc.Height() + dy, cyMost) : rc.Height() + dy;
    SetWindowPos(nullptr, 0, 0, cxWindow, cyWindow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    GetClientRect(&rcClient);
    // If SetWindowPos has already led to a WM_SIZE, WindowProc has updated m_sizeClient and both
    // differences are 0 here; otherwise this call does the layout.
    OnSizeChanged(rcClient.Width() - m_sizeClient.cx, rcClient.Height() - m_sizeClient.cy);
    m_sizeClient = rcClient.Size();
}

// Works by differences: when the client grows from 400 to 460, the tab strip and pages become 60
// wider and the collapse button moves 60 to the right. Calling it twice for one change would apply
// it twice, so callers store the new client size right after.
void CScoreDlg::OnSizeChanged(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (m_tabs.GetSafeHwnd()) {
        CRect rc;
        m_tabs.GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_tabs.SetWindowPos(nullptr, 0, 0, rc.Width() + dx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CWnd* pCollapse = GetDlgItem(IDC_COLLAPSE)) {
        CRect rc;
        pCollapse->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pCollapse->SetWindowPos(nullptr, rc.left + dx, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CScorePage*>(m_PageList.GetAt(i)->GetPage());
        if (pPage && pPage->GetSafeHwnd())
            pPage->GrowBy(dx, dy);
    }
}

CScoreListBox* CScoreDlg::GetRowList() const
{
    const CScorePage* pPage = GetScorePage();
    return pPage ? pPage->GetScoreList() : nullptr;
}

std::vector<QxScoreRow> CScoreDlg::CollectRows(CZivDoc* pDoc, const std::set<const CShapeParent*>& openGroups)
{
    std::vector<QxScoreRow> rows;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return rows;
    const int first = std::max(pDoc->GetCurrentSceneFirstFrame(), 0);
    // The end is exclusive and limited to existing key frames: a scene from 10 to 14 in a document
    // of 13 key frames has 3 columns, and key frame 12 is column 2.
    const int end = std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount());
    const int nColumns = std::max(end - first, 0);

    // The movie marks the definitions that lie under a mask afresh.
    pDoc->GetCurrentMovie()->MarkMaskedLayers();

    // The definitions from the highest stacking level down; of two on one
    // level the later one first, both with rows. The members of a closed
    // group show in their group's row.
    std::map<int, std::vector<CShapeParent*>> byLevel;
    std::unordered_map<const CShapeParent*, int> depthOf;
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        // Null entries and members of closed groups both come out as -1 and are left out.
        const int nDepth = pParent ? OpenDepth(pParent, openGroups) : -1;
        if (nDepth < 0)
            continue;
        byLevel[pParent->GetLevel()].push_back(pParent);
        depthOf[pParent] = nDepth;
    }
    std::vector<QxScoreRow> candidates;
    std::unordered_map<const CShapeParent*, size_t> rowOf;
    // The map sorts levels upward, hence the reverse walk, and reversing each list puts later
    // definitions first. With A on level 1, and B then C on level 3, the order is C, B, A.
    for (auto it = byLevel.rbegin(); it != byLevel.rend(); ++it) {
        for (auto p = it->second.rbegin(); p != it->second.rend(); ++p) {
            QxScoreRow row;
            row.pParent = *p;
            row.pParent->GetName(row.strName);
            // An object that is a mask and is itself masked shows as a mask. The masked mark is
            // current because MarkMaskedLayers ran above.
            if (row.pParent->IsMask())
                row.layer = QxScoreRow::kMask;
            else if (row.pParent->m_bMaskedMark)
                row.layer = QxScoreRow::kMasked;
            row.marks.assign(static_cast<size_t>(nColumns), QxScoreRow::kAbsent);
            row.bGroup = row.pParent->IsGroup() != 0;
            row.bOpen = row.bGroup && openGroups.count(row.pParent) != 0;
            row.nKindIcon = QxScoreKindIcon(row.pParent);
            row.nDepth = depthOf[row.pParent];
            // Stores the index, not a pointer, because candidates may move its elements while it
            // still grows.
            rowOf.emplace(row.pParent, candidates.size());
            candidates.push_back(std::move(row));
        }
    }
    // One walk over the objects of each key frame: an object marks the row
    // of its definition, the first one of a definition in a frame counts.
    std::vector<bool> bAny(candidates.size(), false);
    for (int c = 0; c < nColumns; ++c) {
        ForEachObject(pDoc->GetKeyFrame(first + c), [&](const ShapeByFrame* pShape) {
            const auto it = rowOf.find(pShape->GetParentShape());
            if (it == rowOf.end())
                return;
            char& mark = candidates[it->second].marks[static_cast<size_t>(c)];
            // Later objects of the same definition in this frame find the mark already set and
            // leave it, even if they are selected.
            if (mark == QxScoreRow::kAbsent)
                mark = pShape->IsSelected() ? QxScoreRow::kSelected : QxScoreRow::kPresent;
            bAny[it->second] = true;
        });
    }
    // A definition that was found in none of the scene's frames is dropped here, so a scene
    // without columns yields no rows at all.
    for (size_t r = 0; r < candidates.size(); ++r)
        if (bAny[r])
            rows.push_back(std::move(candidates[r]));
    return rows;
}

CString CScoreDlg::RowText(const QxScoreRow& row)
{
    CString name = row.strName;
    if (name.GetLength() > kNameWidth)
        name = name.Left(kNameWidth);
    CString text;
    // The name is cut or padded to 16, so the marks begin at the same position in every text.
    // "Ball" as a mask over four frames gives "Ball", 12 spaces, then "M..o#".
    text.Format("%-*s%c", kNameWidth, static_cast<const char*>(name), row.layer);
    text += CString(std::string(row.marks.begin(), row.marks.end()).c_str());
    return text;
}

BOOL CScoreDlg::IsGroupOpen(const CShapeParent* pGroup)
{
    return pGroup && pGroup->m_bExpandedInScore;
}

void CScoreDlg::OpenGroup(CShapeParent* pGroup, BOOL bOpen)
{
    // Only a definition of the document open now is touched.
    BOOL bKnown = FALSE;
    // The pointer is compared with the document's definitions and not dereferenced, so one that
    // outlived its definition does no harm.
    for (int i = 0; m_pDoc && i < m_pDoc->GetShapeParentCount() && !bKnown; ++i)
        bKnown = m_pDoc->GetShapeParent(i) == pGroup;
    if (!bKnown)
        return;
    // The open state lives on the definition, so that it lasts while the
    // document is open, whatever happens to the window.
    pGroup->m_bExpandedInScore = bOpen;
    if (!bOpen) {
        // The groups inside a closed one close with it.
        for (int i = 0; i < m_pDoc->GetShapeParentCount(); ++i) {
            // Each definition's whole chain of parents is checked, so one pass is enough in any
            // order: with A just closed, C inside B inside A is closed through A even while B
            // still reads as open.
            CShapeParent* pParent = m_pDoc->GetShapeParent(i);
            int nDepth = 0;
            for (const CShapeParent* p = pParent ? pParent->m_pGroupParent : nullptr; p && nDepth < 64;
                 p = p->m_pGroupParent, ++nDepth)
                if (!p->m_bExpandedInScore) {
                    pParent->m_bExpandedInScore = 0;
                    break;
                }
        }
    }
    RebuildRows();
}

void CScoreDlg::RebuildRows()
{
    // The groups of the movie that are open.
    std::set<const CShapeParent*> openGroups;
    for (int i = 0; m_pDoc && i < m_pDoc->GetShapeParentCount(); ++i)
        if (const CShapeParent* pParent = m_pDoc->GetShapeParent(i); IsGroupOpen(pParent))
            openGroups.insert(pParent);
    // The same clamping of the scene's bounds is repeated below for m_nFirstColumn and m_nColumns;
    // the two must agree, or the marks and the columns would no longer match.
    m_rows = CollectRows(m_pDoc, openGroups);
    m_nFirstColumn = m_pDoc ? std::max(m_pDoc->GetCurrentSceneFirstFrame(), 0) : 0;
    m_nColumns = 0;
    m_pBuiltMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    // The bounds are kept as the document reports them, not clamped, because AreRowsOutOfDate
    // compares them with the same raw values.
    m_nBuiltFirst = m_pDoc ? m_pDoc->GetCurrentSceneFirstFrame() : -1;
    m_nBuiltEnd = m_pDoc ? m_pDoc->GetCurrentSceneEndFrame() : -1;
    m_nBuiltKeyFrames = m_pDoc ? m_pDoc->GetKeyFrameCount() : -1;
    if (m_pBuiltMovie)
        m_nColumns = std::max(std::min(m_nBuiltEnd, m_nBuiltKeyFrames) - m_nFirstColumn, 0);
    if (m_pMainFrame) {
        // Cleared now that the rows are fresh; left set, they would make OnKickIdle rebuild at
        // every idle.
        m_pMainFrame->m_bTimelineFramesDirty = 0;
        m_pMainFrame->m_bTimelineRowsDirty = 0;
        m_pMainFrame->m_bTimelineEffectsDirty = 0;
    }

    // Every page's scroll bar reaches the scene's last key frame.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* pPage = dynamic_cast<CScorePage*>(m_PageList.GetAt(i)->GetPage()))
            pPage->SetFrameCount(m_nColumns);
    if (CScorePage* pPage = GetScorePage())
        pPage->GetHeader().Invalidate();
    if (CScoreListBox* pList = GetRowList())
        pList->RowsChanged();
    RebuildOtherPages();
}

void CScoreDlg::ClearRows()
{
    // The rows point at definitions they do not own, so they go before anything repaints.
    m_rows.clear();
    m_nColumns = 0;
    // Nothing shown stands for the content any more: the next idle builds.
    m_pBuiltMovie = nullptr;
    m_nBuiltFirst = m_nBuiltEnd = m_nBuiltKeyFrames = -1;
    if (CScorePage* pPage = GetScorePage())
        pPage->GetHeader().Invalidate();
    if (CScoreListBox* pList = GetRowList())
        pList->RowsChanged();
    ClearOtherPages();
}

BOOL CScoreDlg::AreRowsOutOfDate() const
{
    if (m_pMainFrame && (m_pMainFrame->m_bTimelineFramesDirty || m_pMainFrame->m_bTimelineRowsDirty ||
                         m_pMainFrame->m_bTimelineEffectsDirty))
        return TRUE;
    if (!m_pDoc)
        return FALSE;
    // Comparing four values is cheap enough for every idle. Edits that change none of them, such
    // as a new object in an existing frame, have to be announced through the flags above.
    return m_pDoc->GetCurrentMovie() != m_pBuiltMovie || m_pDoc->GetCurrentSceneFirstFrame() != m_nBuiltFirst ||
           m_pDoc->GetCurrentSceneEndFrame() != m_nBuiltEnd || m_pDoc->GetKeyFrameCount() != m_nBuiltKeyFrames;
}

int CScoreDlg::GetCurrentColumn() const
{
    if (!m_pMainFrame)
        return -1;
    // Negative when the current key frame lies before the scene, and past the last column when it
    // lies after it, so users of the result check both ends.
    return m_pMainFrame->GetCurrentKeyFrameIndex() - m_nFirstColumn;
}

BOOL CScoreDlg::IsRowHighlighted(int nRow) const
{
    const int c = GetCurrentColumn();
    // A row or column out of range counts as not highlighted, which lets painting code ask without
    // checking first.
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()) || c < 0)
        return FALSE;
    const QxScoreRow& row = m_rows[static_cast<size_t>(nRow)];
    return c < static_cast<int>(row.marks.size()) && row.marks[static_cast<size_t>(c)] == QxScoreRow::kSelected;
}

void CScoreDlg::UpdateSelectionMarks()
{
    if (!m_pDoc)
        return;
    std::unordered_map<const CShapeParent*, size_t> rowOf;
    for (size_t r = 0; r < m_rows.size(); ++r)
        rowOf.emplace(m_rows[r].pParent, r);
    for (int c = 0; c < m_nColumns; ++c) {
        // Columns where an object is absent keep their mark; the first
        // object of a definition in a frame counts.
        std::vector<bool> bSeen(m_rows.size(), false);
        // Keeps the rule of CollectRows that the first object of a definition decides, so a
        // refresh and a rebuild show the same marks.
        ForEachObject(m_pDoc->GetKeyFrame(m_nFirstColumn + c), [&](const ShapeByFrame* pShape) {
            const auto it = rowOf.find(pShape->GetParentShape());
            if (it == rowOf.end() || bSeen[it->second] || c >= static_cast<int>(m_rows[it->second].marks.size()))
                return;
            bSeen[it->second] = true;
            m_rows[it->second].marks[static_cast<size_t>(c)] =
                pShape->IsSelected() ? QxScoreRow::kSelected : QxScoreRow::kPresent;
        });
    }
    if (CScoreListBox* pList = GetRowList())
        pList->MarksChanged();
    if (CScorePage* pPage = GetScorePage())
        pPage->GetHeader().Invalidate();
}

BOOL CScoreDlg::UpdateCurrentColumnMarks()
{
    const int c = GetCurrentColumn();
    const CKeyFrame* pFrame = m_pDoc ? m_pDoc->GetKeyFrame(m_nFirstColumn + c) : nullptr;
    if (!pFrame || c < 0)
        return FALSE;
    // The definitions of the frame's objects, with whether each is selected.
    std::map<CShapeParent*, char> marks;
    // emplace keeps the entry already there, so the first object of a definition decides here as
    // well.
    ForEachObject(pFrame, [&](const ShapeByFrame* pShape) {
        if (pShape->GetParentShape())
            marks.emplace(pShape->GetParentShape(),
                          pShape->IsSelected() ? QxScoreRow::kSelected : QxScoreRow::kPresent);
    });
    BOOL bChanged = FALSE;
    for (QxScoreRow& row : m_rows) {
        if (c >= static_cast<int>(row.marks.size()))
            continue;
        char& mark = row.marks[static_cast<size_t>(c)];
        const auto it = marks.find(row.pParent);
        // Rows whose object is not in this frame keep their mark. An "o" whose object was selected
        // on the canvas becomes "#" and makes the result TRUE.
        if (it != marks.end() && it->second != mark) {
            mark = it->second;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

void CScoreDlg::SelectFromScore(CShapeParent* pParent, int nColumn, BOOL bShift)
{
    if (!m_pDoc || !m_pMainFrame || !pParent)
        return;
    const int nFrame = m_nFirstColumn + nColumn;
    CKeyFrame* pFrame = m_pDoc->GetKeyFrame(nFrame);
    // A frame outside the scene, or one that no longer holds the object.
    if (nColumn < 0 || nColumn >= m_nColumns || !pFrame)
        return;
    ShapeByFrame* pObject = nullptr;
    // Stops at the first shape that yields an object for the definition. A click on an empty cell
    // finds none and returns below before any selection is touched.
    for (int s = 0; s < pFrame->GetShapeCount() && !pObject; ++s)
        if (ShapeByFrame* pShape = pFrame->GetShape(s))
            pObject = pShape->FindByParent(pParent);
    if (!pObject)
        return;
    if (!bShift) {
        // A plain click replaces the selection: in every other key frame
        // too, unless the selection spans all frames.
        if (m_pMainFrame->GetSelectionScope() != kAllFramesScope)
            for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k)
                if (CKeyFrame* pOther = m_pDoc->GetKeyFrame(k); pOther && k != nFrame)
                    for (int s = 0; s < pOther->GetShapeCount(); ++s)
                        if (ShapeByFrame* pShape = pOther->GetShape(s))
                            pShape->Deselect();
        // The clicked frame loses its old selection in either scope, so that just the new object
        // is selected in it.
        for (int s = 0; s < pFrame->GetShapeCount(); ++s)
            if (ShapeByFrame* pShape = pFrame->GetShape(s))
                pShape->Deselect();
    }
    // The key frame becomes current first, so that the step is recorded
    // with the key frame it changes.
    if (nFrame != m_pMainFrame->GetCurrentKeyFrameIndex())
        m_pMainFrame->SetCurrentKeyFrame(nFrame, 0, 1, 0, 1, 1, 0);
    m_pMainFrame->SwitchToSelectTool(pFrame);
    // Runs after the deselecting and the change of key frame, so the command works on the state it
    // is meant to change.
    CGlobalSelectShape(m_pMainFrame, pObject).Execute();
    m_pMainFrame->UpdateSelectionState();
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    m_pMainFrame->RefreshListSelections(1);
    m_pMainFrame->UpdateFromSelectedShape(nullptr);
    // Deselecting may have changed marks in any column, so the whole grid is read again and not
    // just the current column.
    UpdateSelectionMarks();
}

void CScoreDlg::OnKickIdle()
{
    // Nothing is refreshed during a drag; changes made meanwhile are picked up at the first idle
    // after it.
    if (!m_pMainFrame || m_pMainFrame->m_bDragging)
        return;
    if (AreRowsOutOfDate()) {
        // A rebuild reads all marks, so the column refresh below is not needed this time.
        // m_nShownColumn stays as it was, and the next idle notices a changed column.
        RebuildRows();
        return;
    }
    // Frame actions and sounds changed elsewhere.
    if (auto* pActions = dynamic_cast<CActionSoundPage*>(GetScorePage(kActionsPage)))
        if (CActionSoundListBox* pList = pActions->GetActionList(); pList && pList->AreRowsOutOfDate())
            pList->BuildRows();
    // The canvas may have changed the selection, or another key frame be current.
    const int nColumn = GetCurrentColumn();
    const BOOL bMarks = UpdateCurrentColumnMarks();
    // The other lists are repainted when just the current column moved, even if no mark changed,
    // and are left alone when neither did, which avoids flicker at idle.
    if (bMarks || nColumn != m_nShownColumn) {
        m_nShownColumn = nColumn;
        if (CScoreListBox* pList = GetRowList())
            pList->MarksChanged();
        for (const UINT nPageId : {kEffectsPage, kActionsPage})
            if (CScorePage* pPage = GetScorePage(nPageId))
                if (CWnd* pList = pPage->GetDlgItem(CSelectionScorePage::IDC_ROWS))
                    pList->Invalidate(FALSE);
    }
}

LRESULT CScoreDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE) {
        OnKickIdle();
        return 0;
    }
    // Minimizing is skipped because its tiny client size would shrink every page and lose the
    // layout that restoring should bring back.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && m_sizeClient.cx > 0) {
        const auto size = static_cast<DWORD_PTR>(lParam);
        const CSize client(LOWORD(size), HIWORD(size));
        OnSizeChanged(client.cx - m_sizeClient.cx, client.cy - m_sizeClient.cy);
        m_sizeClient = client;
    }
    return CTabbedDialog::WindowProc(message, wParam, lParam);
}

void CScoreDlg::OnCancel()
{
    if (m_bClosing)
        return;
    // Stays set, so further clicks on the close box before the main window acts post no second
    // command.
    m_bClosing = TRUE;
    // Posted, not sent, so this handler has returned before the main window destroys the dialog.
    // The base class is not called, since ending a modeless dialog would merely hide it.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseCommand), 0), 0);
}

void CScoreDlg::OnDestroy()
{
    // The window opens next time where it stands now.
    if (m_bInitialized && m_pApp) {
        CRect rc;
        GetWindowRect(&rc);
        m_pApp->nXScoreDlg = rc.left;
        m_pApp->nYScoreDlg = rc.top;
    }
    CTabbedDialog::OnDestroy();
}

void CScoreDlg::PostNcDestroy()
{
    CTabbedDialog::PostNcDestroy();
    // The main window's pointer is cleared only if it still refers to this object, so a newer
    // window that took its place is not forgotten.
    if (m_pMainFrame && m_pMainFrame->m_pScoreDlg == this) {
        m_pMainFrame->m_pScoreDlg = nullptr;
        m_pMainFrame->m_bScoreDlgOpen = 0;
    }
    // The dialog owns itself and must be created with new. No member may be touched after this
    // line.
    delete this;
}

// ---------------------------------------------------------------------------
// CScoreTitleDlg

CScoreTitleDlg::CScoreTitleDlg(CMainFrame* pMainFrame) : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_RESTORE, &CScoreTitleDlg::OnRestore);
}

void CScoreTitleDlg::BuildControls()
{
    SetTemplate(AfxLoadStringOr(2784, "Score/Timeline"), 73, 10, WS_POPUP | WS_CAPTION);
}

BOOL CScoreTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The expand picture of the main window's title-bar strip.
    CRect rc(62, 3, 62 + 8, 3 + 6);
    MapDialogRect(&rc);
    if (m_btnRestore.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_RESTORE)) {
        if (m_pMainFrame)
            m_btnRestore.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, 1, 9, IDC_RESTORE);
        m_btnRestore.SetTip(AfxLoadStringOr(2734, "Expand to Full Size"));
    }
    CMainFrame::PassKeysToMainFrame(this);
    return TRUE;
}

void CScoreTitleDlg::OnRestore()
{
    ShowWindow(SW_HIDE);
    // If the timeline window is already gone, the title bar just hides.
    if (CWnd* pScore = m_pMainFrame ? m_pMainFrame->m_pScoreDlg : nullptr)
        pScore->ShowWindow(SW_SHOWNA);
}

void CScoreTitleDlg::OnCancel()
{
    // Closing the small bar means expanding, not closing: the timeline window would otherwise stay
    // hidden with no bar to bring it back.
    OnRestore();
}

void CScoreTitleDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pScoreTitle == this)
        m_pMainFrame->m_pScoreTitle = nullptr;
    // As with the timeline window, the object has to come from new, and the main window's pointer
    // is cleared first.
    delete this;
}

/*
 * Implements the explorer windows for key frames, scenes and pages on one common base, and the
 * floating hint. The main window keeps a pointer to each window and an open flag; a window clears
 * both in PostNcDestroy, if the pointer is still its own, and then deletes itself. Constant tables
 * describe the buttons, and a button's index in its table is also its index in m_buttons. Every
 * table button of a window reaches one handler, which posts a command to the main window or works
 * on the document directly. Idle messages bring the enabling up to date with the same
 * IsButtonEnabled tests that the handlers use.
 */
#include "app/ListWindowDlgs.h"

#include "app/ExplorerLists.h"

#include "app/MainFrame.h"
#include "app/PageOptionsDlg.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/dialogs/CaptionWidth.h"
#include "model/KeyFrame.h"
#include "panels/FrameDurationDlg.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace MainFrameIds;

IMPLEMENT_DYNAMIC(CExplorerListDlg, CResizingDialog)
IMPLEMENT_DYNAMIC(CFrameTreeCtrl, CTreeCtrlEx)
IMPLEMENT_DYNAMIC(CSceneTreeCtrl, CFrameTreeCtrl)
IMPLEMENT_DYNAMIC(CFramesDlg, CExplorerListDlg)
IMPLEMENT_DYNAMIC(CFramesScenesDlg, CFramesDlg)
IMPLEMENT_DYNAMIC(CScenesDlg, CExplorerListDlg)
IMPLEMENT_DYNAMIC(CPagesDlg, CScenesDlg)
IMPLEMENT_DYNAMIC(CFloatingHelpDlg, CContextHelpDlg)
IMPLEMENT_DYNAMIC(CHtml5VideoFloatingHelpDlg, CFloatingHelpDlg)

namespace {

// The command the hint posts when it is closed.
constexpr UINT kCloseFloatingHelp = 1015;

} // namespace

// ---------------------------------------------------------------------------
// CExplorerListDlg

namespace {

// The current-frame marker beside the current key frame or scene.
constexpr UINT kMarkerBitmap = 4433;
// The button column of the explorer windows, in pixels.
constexpr int kNoButtons = 0;
// The cells of the main window's button strips: 16 pixels, the collapse
// button's 9.
constexpr int kStripCellWidth = 16, kTitleCellWidth = 9;
// Resizing: the buttons keep to the right edge, the tree stretches.
constexpr WORD kMoveRight = 1, kStretchWidth = 4, kStretchHeight = 8;
// The trees of the key frames, scenes and pages windows: their labels can be edited.
constexpr DWORD kListTreeStyle =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP | TVS_NOTOOLTIPS;

} // namespace

// ppSlot and pOpen are the addresses of the main window's pointer and open flag for this window.
// They are only stored here and are written when the window goes, in PostNcDestroy; both may be
// null.
CExplorerListDlg::CExplorerListDlg(UINT nIDTemplate, CMainFrame* pMainFrame, UINT nListId, CWnd** ppSlot,
                                   BOOL* pOpen)
    : CResizingDialog(nIDTemplate, pMainFrame), m_pMainFrame(pMainFrame), m_nListId(nListId), m_ppSlot(ppSlot),
      m_pOpen(pOpen)
{
    // The same handler also serves the selection and key notifications that the derived windows
    // map for their trees.
    MapCommand(kSettleCommand, &CExplorerListDlg::OnTreeSelChanged);
}

CExplorerListDlg::~CExplorerListDlg() = default;

BOOL CExplorerListDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    if (CTreeCtrlEx* pTree = GetTree())
        pTree->SetListId(static_cast<int>(m_nListId));
    // The window stands where it stood when it last closed.
    if (const int* pX = PlaceX(); pX && PlaceY())
        SetWindowPos(nullptr, *pX, *PlaceY(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // OnDestroy saves the place only once this is set, so a window that goes before its setup got
    // this far does not overwrite the kept place.
    m_bInitialized = TRUE;
    // The main window's keys work here too, but not while a label is edited.
    CMainFrame::PassKeysToMainFrame(this, [](CWnd* pWindow) -> BOOL {
        // The function captures nothing and gets the window as its argument, so it has to cast
        // back to find the tree. It answers TRUE while a label is being edited, when keys such as
        // Delete must reach the edit field.
        auto* pList = dynamic_cast<CExplorerListDlg*>(pWindow);
        CTreeCtrlEx* pTree = pList ? pList->GetTree() : nullptr;
        return pTree && pTree->GetSafeHwnd() && pTree->IsEditingLabel();
    });
    return TRUE;
}

void CExplorerListDlg::OnTreeSelChanged()
{
    // The list's model is looked up by its id on each call instead of being held here, so nothing
    // happens when there is none or it has another type.
    if (auto* pModel = m_pMainFrame ? dynamic_cast<CExplorerList*>(m_pMainFrame->FindListWindow(m_nListId)) : nullptr)
        pModel->SettleSelection();
}

void CExplorerListDlg::PlaceTree(UINT nTreeId, int nButtonColumn, DWORD dwTreeStyle, int nTop)
{
    CTreeCtrlEx* pTree = GetTree();
    // A tree that already has a window is left alone, so this has no effect on a window that
    // created its tree in BuildControls. Otherwise the tree takes the client area less the given
    // margins in pixels: 200 by 300 with a column of 20 and a top of 10 gives 180 by 290.
    if (!pTree || pTree->GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.right -= nButtonColumn;
    rc.top += nTop;
    pTree->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | dwTreeStyle, rc, this, nTreeId);
    pTree->SetBkColor(RGB(255, 255, 255));
    pTree->SetMainFrame(m_pMainFrame);
}

BOOL CExplorerListDlg::AddPictureButton(CBmpButton& button, UINT nID, int x, int y, int cx, int cy)
{
    // The arguments are dialog units. MapDialogRect turns a copy of them into pixels for the
    // button's window, while AddTemplateItem below gets the units as they came.
    CRect rc(x, y, x + cx, y + cy);
    MapDialogRect(&rc);
    if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, nID))
        return FALSE;
    AddTemplateItem(nID, x, y, cx, cy);
    return TRUE;
}

void CExplorerListDlg::SetStripPicture(CBmpButton& button, UINT nID, int nCell, BOOL bDisabledLook, UINT nTip,
                                       LPCTSTR lpszTip)
{
    // The picture needs an existing button window, so BuildControls must have run. Without a main
    // window the button still gets its tip. Cells count from 0, so cell 4 starts 4 * 16 = 64
    // pixels into the strip.
    if (!button.GetSafeHwnd())
        return;
    if (m_pMainFrame) {
        button.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, nCell, kStripCellWidth, nID);
        if (bDisabledLook && m_pMainFrame->m_bmpShared4.IsLoaded())
            button.SetDisabledStrip(&m_pMainFrame->m_bmpShared4);
    }
    button.SetTip(AfxLoadStringOr(nTip, lpszTip));
}

void CExplorerListDlg::SetSecondaryPicture(CBmpButton& button, UINT nID, int nCell, UINT nTip, LPCTSTR lpszTip)
{
    if (!button.GetSafeHwnd())
        return;
    // Takes the other strip and sets no disabled image, unlike SetStripPicture.
    if (m_pMainFrame)
        button.SetBitmapStrip(&m_pMainFrame->m_bmpShared1, nCell, kStripCellWidth, nID);
    button.SetTip(AfxLoadStringOr(nTip, lpszTip));
}

void CExplorerListDlg::SetCollapsePicture(CBmpButton& button, UINT nID)
{
    if (!button.GetSafeHwnd())
        return;
    if (m_pMainFrame)
        button.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, 0, kTitleCellWidth, nID);
    button.SetTip(AfxLoadStringOr(2733, "Collapse to Title Bar"));
}

void CExplorerListDlg::EmptyList()
{
    if (CTreeCtrlEx* pTree = GetTree(); pTree && pTree->GetSafeHwnd()) {
        pTree->DeleteAllItems();
        // Follows the deletion so that no selection state outlives the items it was about.
        pTree->ResetSelectionState();
    }
}

HTREEITEM CExplorerListDlg::GetRowItem(int nRow)
{
    CTreeCtrlEx* pTree = GetTree();
    if (!pTree || nRow < 0)
        return nullptr;
    // The root is not a row: row 0 is the entry after it. A tree of a root and three entries has
    // rows 0 to 2, and row 3 gives null. Each call walks from the top, so a loop over all rows
    // costs the square of their number.
    HTREEITEM hRoot = pTree->GetRootItem();
    int n = 0;
    for (HTREEITEM h = hRoot ? QxNextTreeEntry(*pTree, hRoot) : nullptr; h; h = QxNextTreeEntry(*pTree, h), ++n)
        if (n == nRow)
            return h;
    return nullptr;
}

int CExplorerListDlg::GetRowCount()
{
    CTreeCtrlEx* pTree = GetTree();
    HTREEITEM hRoot = pTree ? pTree->GetRootItem() : nullptr;
    // Counts with the same walk as GetRowItem, so the valid rows are 0 to this count less one.
    int n = 0;
    for (HTREEITEM h = hRoot ? QxNextTreeEntry(*pTree, hRoot) : nullptr; h; h = QxNextTreeEntry(*pTree, h))
        ++n;
    return n;
}

CString CExplorerListDlg::GetRowText(int nRow)
{
    HTREEITEM h = GetRowItem(nRow);
    // GetTree needs no test here, because GetRowItem returns an item only when there is a tree.
    return h ? GetTree()->GetItemText(h) : CString();
}

BOOL CExplorerListDlg::IsRowSelected(int nRow)
{
    HTREEITEM h = GetRowItem(nRow);
    return h && GetTree()->IsItemSelected(h);
}

void CExplorerListDlg::OnCancel()
{
    // The dialog does not end itself. It posts the close command that the derived class names and
    // leaves the closing to the main window, after this message is done.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetCloseCommand()), 0), 0);
}

void CExplorerListDlg::OnDestroy()
{
    // The place is kept for the next time the window opens (also after a restart).
    if (m_bInitialized)
        if (int* pX = PlaceX(); pX && PlaceY()) {
            // Has to be read before the base class handles the message, while the window still has
            // its rectangle. These are screen coordinates, the ones OnInitDialog gives back to
            // SetWindowPos.
            CRect rc;
            GetWindowRect(&rc);
            *pX = rc.left;
            *PlaceY() = rc.top;
        }
    CResizingDialog::OnDestroy();
}

void CExplorerListDlg::PostNcDestroy()
{
    CResizingDialog::PostNcDestroy();
    // The pointer and the flag are cleared only while the pointer still names this window, so that
    // the late end of an old window does not wipe out the entry of a newer one.
    if (m_ppSlot && *m_ppSlot == this) {
        *m_ppSlot = nullptr;
        if (m_pOpen)
            *m_pOpen = 0;
    }
    // The window owns itself, so it must have been created with new and nobody else may delete it.
    // No member may be touched after this line.
    delete this;
}

// ---------------------------------------------------------------------------
// CFrameTreeCtrl, CSceneTreeCtrl

int CFrameTreeCtrl::GetRowNumber(HTREEITEM hItem) const
{
    HTREEITEM hRoot = GetRootItem();
    if (!hItem || !hRoot)
        return -1;
    if (hItem == hRoot)
        return 0;
    // The numbers here differ from the rows of GetRowItem and PaintTree: the root is 0, the first
    // entry below it 2, the next one 3, and 1 is never returned. An item that the walk does not
    // meet gives -1.
    int n = 2;
    for (HTREEITEM h = QxNextTreeEntry(*this, hRoot); h; h = QxNextTreeEntry(*this, h), ++n)
        if (h == hItem)
            return n;
    return -1;
}

BOOL CFrameTreeCtrl::IsMarkedRow(HTREEITEM hItem, int nRow) const
{
    (void)hItem;
    // Row 0 is the first key frame of the list, the current scene's first.
    CMainFrame* pMainFrame = MainFrame();
    const CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return 0;
    // Turns a key frame number of the movie into a row of the list. If the current scene starts at
    // key frame 5 and key frame 7 is current, row 2 is marked; without scenes the row is the key
    // frame number itself. A current key frame before the scene gives a negative number, which
    // matches no row.
    const int nFirst = pDoc->UsesScenes() ? pDoc->GetSceneFirstFrame(pDoc->GetCurrentScene()) : 0;
    return nRow == pMainFrame->m_nCurrentKeyFrame - nFirst;
}

BOOL CSceneTreeCtrl::IsMarkedRow(HTREEITEM hItem, int nRow) const
{
    (void)hItem;
    // Here the rows are scenes, so the row number is compared with the current scene directly.
    CMainFrame* pMainFrame = MainFrame();
    const CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    return pDoc && nRow == pDoc->GetCurrentScene();
}

void CFrameTreeCtrl::PaintTree(CTreePaintDC& dc)
{
    // The base paints first, so that the marker is drawn on top of the finished rows.
    CTreeCtrlEx::PaintTree(dc);
    if (!m_pMarker || !m_pMarker->IsLoaded())
        return;
    HTREEITEM hRoot = GetRootItem();
    // Rows count the entries below the root in order, the first one 0.
    int nRow = 0;
    // The row is counted in the loop header, so entries passed over by continue count too and the
    // numbers stay in step with GetRowItem.
    for (HTREEITEM h = hRoot ? QxNextTreeEntry(*this, hRoot) : nullptr; h; h = QxNextTreeEntry(*this, h), ++nRow) {
        if (!GetItemObject(h) || !IsMarkedRow(h, nRow))
            continue;
        CRect rc;
        // TRUE asks for the rectangle of the label alone, so the marker stands 2 pixels to the
        // right of the text. It is centred in the row and set one pixel lower: a row of 16 and a
        // marker of 10 pixels give top + 1 + 3.
        if (GetItemRect(h, &rc, TRUE))
            dc.DrawBitmap(rc.right + 2, rc.top + 1 + (rc.Height() - m_pMarker->GetHeight()) / 2, m_pMarker);
    }
}

// ---------------------------------------------------------------------------
// CFramesDlg, CFramesScenesDlg

namespace {

// The key frames window's buttons: control id, top in dialog units, the cell
// of the main window's strip (-1: the secondary strip's duration picture),
// the tip and the main window's command.
struct FrameButton
{
    UINT nID;
    int y;
    int nCell;
    UINT nTip;
    const char* pszTip;
    // 0 means that the button has no command of the main window; OnFrameButton deals with such a
    // button before it looks for one.
    UINT nCommand;
};
// The order matters: entry i describes m_buttons[i], and the collapse button follows the nine
// entries as m_buttons[9], so the array needs one place more than the table. The tops are 15 units
// apart for buttons 14 high.
constexpr FrameButton kFrameButtons[] = {
    {CFramesDlg::IDC_UP, 11, 4, 4274, "Move Up", 550},
    {CFramesDlg::IDC_DOWN, 26, 5, 4275, "Move Down", 551},
    {CFramesDlg::IDC_CUT, 41, 6, 4276, "Cut", 32936},
    {CFramesDlg::IDC_COPY, 56, 7, 4277, "Copy", 32937},
    {CFramesDlg::IDC_PASTE, 71, 8, 4278, "Paste before Selection", 32938},
    {CFramesDlg::IDC_TO_FILE, 86, 12, 4279, "Paste to File", 32976},
    {CFramesDlg::IDC_DELETE, 101, 3, 4280, "Delete", 4143},
    {CFramesDlg::IDC_REVERSE, 116, 11, 4281, "Reverse", 32864},
    {CFramesDlg::IDC_DURATION, 131, -1, 2952, "Frame Duration (Tweens or Sec)", 0},
};
constexpr int kFrameButtonCount = static_cast<int>(std::size(kFrameButtons));
// The window in dialog units: the scene selector and the tree at the left,
// the buttons at the right, the collapse button above them.
constexpr int kFramesWidth = 100, kFramesHeight = 170, kFrameButtonX = 82, kFrameTreeCx = 79,
              kSelectorCy = 14, kFrameCollapseX = 89;
// The duration picture of the secondary strip.
constexpr int kDurationCell = 3;

} // namespace

CFramesDlg::CFramesDlg(CMainFrame* pMainFrame, UINT nIDTemplate)
    : CExplorerListDlg(nIDTemplate, pMainFrame, kListOfKeyFrames, pMainFrame ? &pMainFrame->m_pFramesDlg : nullptr,
                       pMainFrame ? &pMainFrame->m_bFramesDlgOpen : nullptr)
{
    MapNotify(TVN_SELCHANGED, IDC_TREE, &CFramesDlg::OnTreeSelChanged);
    MapNotify(TVN_KEYDOWN, IDC_TREE, &CFramesDlg::OnTreeSelChanged);
    for (const FrameButton& b : kFrameButtons) {
        // Ties the button to the right edge when the window is resized; the entry below covers the
        // range from nID to nID, a single button, and all of them share OnFrameButton.
        SetControlInfo(static_cast<WORD>(b.nID), kMoveRight);
        AddCommandEntry(CN_COMMAND, b.nID, b.nID, [this](UINT nID) { OnFrameButton(nID); });
    }
    SetControlInfo(static_cast<WORD>(IDC_COLLAPSE), kMoveRight);
    SetControlInfo(static_cast<WORD>(IDC_TREE), kStretchWidth | kStretchHeight);
    SetControlInfo(static_cast<WORD>(IDC_SCENES), kStretchWidth);
    MapCommand(IDC_COLLAPSE, &CFramesDlg::OnCollapse);
    MapMessage(WM_IDLEUPDATECMDUI, &CFramesDlg::OnIdleUpdate);
}

void CFramesDlg::BuildControls()
{
    const CString caption = "Key Frames";
    SetTemplate(caption, kFramesWidth, kFramesHeight, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // Wide enough for the window manager to show the caption whole; the tree
    // and the scene selector take the extra width, the buttons keep to the
    // right edge.
    const int nExtra = QxCaptionExtraWidth(*this, caption, kFramesWidth);
    // The extra width is carried into every horizontal place: with nExtra 12 the window is 112
    // units wide, the tree ends at 91, the buttons start at 94 and the collapse button at 101.
    if (nExtra > 0)
        SetTemplate(caption, kFramesWidth + nExtra, kFramesHeight, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    const int nButtonX = kFrameButtonX + nExtra, nTreeCx = kFrameTreeCx + nExtra;
    // The hidden default button, so that Enter in the window presses nothing,
    // and the hidden "clone" button of the template.
    for (UINT nID : {IDC_HIDDEN_DEFAULT, IDC_CLONE})
        AddButton(nID == IDC_CLONE ? "clone" : "Button1", nID, nButtonX, kFramesHeight - 16, 16, 14,
                  (nID == IDC_CLONE ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON) | WS_DISABLED)
            ->ShowWindow(SW_HIDE);

    // The scene selector above the tree, shown where the document has scenes.
    CComboBox* pSelector = AddComboBox(IDC_SCENES, 1, 1, nTreeCx - 1, 120);
    // Without the selector the tree starts at 2 and is 170 - 2 - 2 = 166 units high; with it, it
    // starts at 1 + 14 + 2 = 17 and is 151 high. The combo box is created in both cases and merely
    // hidden when it is not used.
    int nTreeTop = 2;
    if (HasSceneSelector())
        nTreeTop = 1 + kSelectorCy + 2;
    else
        pSelector->ShowWindow(SW_HIDE);

    // The tree and the buttons exist before the window's first size is
    // recorded, so that a remembered size moves and stretches them too.
    const int nTreeCy = kFramesHeight - nTreeTop - 2;
    CRect rcTree(1, nTreeTop, nTreeCx, nTreeTop + nTreeCy);
    MapDialogRect(&rcTree);
    m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | kListTreeStyle | TVS_TRACKSELECT, rcTree, this,
                  IDC_TREE);
    // Describes the same rectangle as rcTree had before it was mapped: from 1 to nTreeCx is a
    // width of nTreeCx - 1. The two must be changed together.
    AddTemplateItem(IDC_TREE, 1, nTreeTop, nTreeCx - 1, nTreeCy);

    for (int i = 0; i < kFrameButtonCount; ++i)
        AddPictureButton(m_buttons[i], kFrameButtons[i].nID, nButtonX, kFrameButtons[i].y, 16, 14);
    AddPictureButton(m_buttons[kFrameButtonCount], IDC_COLLAPSE, kFrameCollapseX + nExtra, 2, 8, 6);
}

BOOL CFramesDlg::OnInitDialog()
{
    // The tree and the buttons must have their windows by now, from BuildControls; the picture
    // methods below skip a button without one.
    m_Tree.SetBkColor(RGB(255, 255, 255));
    m_bmpMarker.LoadBitmap(kMarkerBitmap);
    m_Tree.SetMarkerBitmap(&m_bmpMarker);
    m_Tree.SetMainFrame(m_pMainFrame);
    for (int i = 0; i < kFrameButtonCount; ++i) {
        const FrameButton& b = kFrameButtons[i];
        // A negative cell is a mark and not a position: it sends the button to the secondary
        // strip.
        if (b.nCell < 0)
            SetSecondaryPicture(m_buttons[i], b.nID, kDurationCell, b.nTip, b.pszTip);
        else
            SetStripPicture(m_buttons[i], b.nID, b.nCell, TRUE, b.nTip, b.pszTip);
    }
    SetCollapsePicture(m_buttons[kFrameButtonCount], IDC_COLLAPSE);
    if (auto* pSelector = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCENES)))
        pSelector->SetTip(AfxLoadStringOr(3186, "Scenes"));

    const BOOL bResult = CExplorerListDlg::OnInitDialog();
    QxEnableIdleUpdates(this);
    return bResult;
}

CBmpButton* CFramesDlg::GetButton(UINT nID)
{
    for (int i = 0; i < kFrameButtonCount; ++i)
        if (kFrameButtons[i].nID == nID)
            return &m_buttons[i];
    return nID == IDC_COLLAPSE ? &m_buttons[kFrameButtonCount] : nullptr;
}

UINT CFramesDlg::CommandOf(UINT nID)
{
    for (const FrameButton& b : kFrameButtons)
        if (b.nID == nID)
            return b.nCommand;
    // An unknown id gives 0 just like the duration button, and IsButtonEnabled treats 0 as
    // disabled.
    return 0;
}

BOOL CFramesDlg::IsButtonEnabled(UINT nID) const
{
    // Tested before the main window and the command table, because this button has no command
    // there and would otherwise come out disabled.
    if (nID == IDC_DURATION)
        return TRUE;
    if (!m_pMainFrame)
        return FALSE;
    // Reverse has the main window's own rule; the others their command's.
    if (nID == IDC_REVERSE)
        return m_pMainFrame->CanReverseFrames();
    const UINT nCommand = CommandOf(nID);
    return nCommand != 0 && QxIsCommandEnabled(m_pMainFrame, nCommand);
}

LRESULT CFramesDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    // Each button is enabled as the main window enables its command; the
    // duration button always.
    for (int i = 0; i < kFrameButtonCount; ++i) {
        CBmpButton& button = m_buttons[i];
        if (!button.GetSafeHwnd())
            continue;
        const BOOL bEnable = IsButtonEnabled(kFrameButtons[i].nID);
        // Idle messages come often, so the window is touched only when its state really changes.
        if (button.IsWindowEnabled() != bEnable)
            button.EnableWindow(bEnable);
    }
    return 0;
}

void CFramesDlg::OnFrameButton(UINT nID)
{
    if (!m_pMainFrame)
        return;
    if (nID == IDC_DURATION) {
        OnDuration();
        return;
    }
    const UINT nCommand = CommandOf(nID);
    // The rule is tested again, as the state may have changed since the last idle update. The
    // command is posted, so the button's own message is finished before the main window acts on
    // it.
    if (nCommand && IsButtonEnabled(nID))
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCommand), 0), 0);
}

void CFramesDlg::OnDuration()
{
    // Relies on OnFrameButton having tested m_pMainFrame. No document or no current key frame ends
    // the method before the dialog opens.
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    const int nCurrent = m_pMainFrame->m_nCurrentKeyFrame;
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pKeyFrame)
        return;
    CFrameDurationDlg dialog(CFrameDurationDlg::IDD_FRAME, pKeyFrame->GetTweenCount(pDoc), pKeyFrame->GetTweenUnit(),
                             this);
    if (dialog.DoModal() != IDOK)
        return;
    // The key frames of the scene selected in the timeline take the same.
    std::vector<CKeyFrame*> frames = {pKeyFrame};
    // The whole movie is the starting range, which GetSceneFrameRange can narrow to the current
    // scene. The loop clamps it again to existing key frames: a range of 5 to 9 in a movie of 8
    // key frames visits 5, 6 and 7.
    int nFirst = 0, nEnd = pDoc->GetKeyFrameCount();
    pDoc->GetSceneFrameRange(pDoc->GetCurrentScene(), nFirst, nEnd);
    for (int i = std::max(0, nFirst); i < std::min(nEnd, pDoc->GetKeyFrameCount()); ++i) {
        CKeyFrame* pOther = pDoc->GetKeyFrame(i);
        // The current key frame is already the first entry, whether it is selected or not, so it
        // is passed over here to keep it from being listed twice.
        if (i != nCurrent && pOther && pOther->IsSelected())
            frames.push_back(pOther);
    }
    // All the key frames go over in one call and get the same number and unit, also those that had
    // other values before.
    m_pMainFrame->SetKeyFrameDurations(frames, dialog.m_nTweens, dialog.m_nUnit);
}

void CFramesDlg::OnCollapse()
{
    auto* pTitle = m_pMainFrame ? dynamic_cast<CTitleBarDlg*>(m_pMainFrame->m_pFramesTitle) : nullptr;
    // The title bar window must already exist; if it does not, the list stays open.
    if (pTitle && pTitle->GetSafeHwnd())
        pTitle->StandInFor(this);
}

int* CFramesDlg::PlaceX() const
{
    // Returns the address of the application's value, so that the base class can read the place
    // through it in OnInitDialog and write it in OnDestroy. Null, when there is no application,
    // turns both off.
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nXFramesDlg : nullptr;
}

int* CFramesDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nYFramesDlg : nullptr;
}

CFramesScenesDlg::CFramesScenesDlg(CMainFrame* pMainFrame) : CFramesDlg(pMainFrame, 4597)
{
    MapNotify(CBN_SELCHANGE, IDC_SCENES, &CFramesScenesDlg::OnSceneChosen);
}

CComboBox* CFramesScenesDlg::GetSceneSelector() const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCENES));
}

void CFramesScenesDlg::RefillScenes()
{
    CComboBox* pCombo = GetSceneSelector();
    const CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pCombo || !pDoc)
        return;
    // The entries go in by scene order, because the selection below and OnSceneChosen both use the
    // position in the box as the scene number. A sorted combo box would break that.
    pCombo->ResetContent();
    for (int i = 0; i < pDoc->GetSceneCount(); ++i)
        if (const CScene* pScene = pDoc->GetScene(i))
            pCombo->AddString(pScene->GetSceneName());
    // Setting the selection from code sends no CBN_SELCHANGE, so this does not lead back into
    // OnSceneChosen.
    pCombo->SetCurSel(pDoc->GetCurrentScene());
}

void CFramesScenesDlg::OnSceneChosen()
{
    CComboBox* pCombo = GetSceneSelector();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pCombo || !pDoc || m_pMainFrame->m_bPlaying)
        return;
    const int nScene = pCombo->GetCurSel();
    // GetCurSel gives -1 when nothing is selected. Choosing the scene that is already current also
    // ends here, without redrawing anything.
    if (nScene < 0 || nScene >= pDoc->GetSceneCount() || nScene == pDoc->GetCurrentScene())
        return;
    // The scene has to be set first: ShowCurrentScene takes no argument and relies on the
    // document's current scene.
    pDoc->SetCurrentScene(nScene);
    pDoc->ShowCurrentScene();
    m_pMainFrame->RefreshKeyFrameViews(1);
}

// ---------------------------------------------------------------------------
// CScenesDlg, CPagesDlg

namespace {

// The buttons of the scenes and pages windows: control id, place in dialog
// units, the cell of the main window's 16-pixel strip (-1: the first cell of
// the secondary strip), the tips in "Scenes" and in "Pages", and whether the
// disabled strip gives the button its disabled image.
struct SceneButton
{
    UINT nID;
    int y;
    int nCell;
    UINT nTip;
    const char* pszTip;
    UINT nPagesTip;
    const char* pszPagesTip;
    bool bDisabledImage;
};
// One table serves both windows, with a pair of tips for each button; the ids and the cells are
// the same. As with the key frames, entry i describes m_buttons[i], and the collapse button
// follows the eight entries as m_buttons[8].
constexpr SceneButton kSceneButtons[] = {
    {CScenesDlg::IDC_ADD, 11, 10, 3205, "Add Scene", 21194, "Add Page", false},
    {CScenesDlg::IDC_UP, 26, 4, 4274, "Move Up", 4274, "Move Up", true},
    {CScenesDlg::IDC_DOWN, 41, 5, 4275, "Move Down", 4275, "Move Down", true},
    {CScenesDlg::IDC_CUT, 56, 6, 4276, "Cut", 4276, "Cut", true},
    {CScenesDlg::IDC_COPY, 71, 7, 4277, "Copy", 4277, "Copy", true},
    {CScenesDlg::IDC_PASTE, 86, 8, 4278, "Paste before Selection", 4278, "Paste before Selection", true},
    {CScenesDlg::IDC_DELETE, 101, 3, 4280, "Delete", 4280, "Delete", true},
    {CScenesDlg::IDC_PLAY, 116, -1, 3206, "Play Scene", 21202, "Edit page properties (e.g. theme)", false},
};
constexpr int kSceneButtonCount = static_cast<int>(std::size(kSceneButtons));
// The window in dialog units: the tree at the left, the buttons at the right.
constexpr int kScenesWidth = 110, kScenesHeight = 133, kSceneButtonX = 92, kSceneButtonCx = 16,
              kSceneButtonCy = 14;
constexpr int kCollapseX = 99, kCollapseY = 2, kCollapseCx = 8, kCollapseCy = 6;
// Resizing: the buttons keep to the right edge, the tree stretches.
constexpr UINT kAddScene = 33200, kAddPage = 6216;
constexpr UINT kDeleteScenesQuestion = 3204;

} // namespace

// The template number decides together over the list id, the main window's pointer and the open
// flag, so the three always belong to the same window. It has to be the number, since the
// CPagesDlg part does not exist yet while this constructor runs.
CScenesDlg::CScenesDlg(CMainFrame* pMainFrame, UINT nIDTemplate)
    : CExplorerListDlg(nIDTemplate, pMainFrame, nIDTemplate == 4833 ? kListOfPages : kListOfScenes,
                       pMainFrame ? (nIDTemplate == 4833 ? &pMainFrame->m_pPagesDlg : &pMainFrame->m_pScenesDlg)
                                  : nullptr,
                       pMainFrame ? (nIDTemplate == 4833 ? &pMainFrame->m_bPagesDlgOpen : &pMainFrame->m_bScenesDlgOpen)
                                  : nullptr)
{
    MapNotify(TVN_SELCHANGED, IDC_TREE, &CScenesDlg::OnTreeSelChanged);
    MapNotify(TVN_KEYDOWN, IDC_TREE, &CScenesDlg::OnTreeSelChanged);
    for (const SceneButton& b : kSceneButtons) {
        SetControlInfo(static_cast<WORD>(b.nID), kMoveRight);
        AddCommandEntry(CN_COMMAND, b.nID, b.nID, [this](UINT nID) { OnSceneButton(nID); });
    }
    SetControlInfo(static_cast<WORD>(IDC_COLLAPSE), kMoveRight);
    SetControlInfo(static_cast<WORD>(IDC_TREE), kStretchWidth | kStretchHeight);
    MapCommand(IDC_COLLAPSE, &CScenesDlg::OnCollapse);
    MapMessage(WM_IDLEUPDATECMDUI, &CScenesDlg::OnIdleUpdate);
}

CPagesDlg::CPagesDlg(CMainFrame* pMainFrame) : CScenesDlg(pMainFrame, 4833) {}

void CScenesDlg::BuildControls()
{
    SetTemplate(IsPages() ? "Pages" : "Scenes", kScenesWidth, kScenesHeight,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // The hidden default button, so that Enter in the window presses nothing.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, kSceneButtonX, kScenesHeight - 16, kSceneButtonCx, kSceneButtonCy,
              BS_DEFPUSHBUTTON | WS_DISABLED)
        ->ShowWindow(SW_HIDE);

    // The tree and the buttons exist before the window's first size is
    // recorded, so that a remembered size moves and stretches them too.
    const int nTreeCx = kSceneButtonX - 3, nTreeCy = kScenesHeight - 4;
    // The tree is 92 - 3 = 89 units wide and 133 - 4 = 129 high. It thus reaches from 1 to 90 and
    // from 2 to 131, which leaves two units before the buttons at 92.
    CRect rcTree(1, 2, 1 + nTreeCx, 2 + nTreeCy);
    MapDialogRect(&rcTree);
    m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | kListTreeStyle | TVS_TRACKSELECT, rcTree, this,
                  IDC_TREE);
    AddTemplateItem(IDC_TREE, 1, 2, nTreeCx, nTreeCy);

    for (int i = 0; i < kSceneButtonCount; ++i)
        AddPictureButton(m_buttons[i], kSceneButtons[i].nID, kSceneButtonX, kSceneButtons[i].y, kSceneButtonCx,
                         kSceneButtonCy);
    AddPictureButton(m_buttons[kSceneButtonCount], IDC_COLLAPSE, kCollapseX, kCollapseY, kCollapseCx, kCollapseCy);
}

BOOL CScenesDlg::OnInitDialog()
{
    m_Tree.SetBkColor(RGB(255, 255, 255));
    m_bmpMarker.LoadBitmap(kMarkerBitmap);
    m_Tree.SetMarkerBitmap(&m_bmpMarker);
    m_Tree.SetMainFrame(m_pMainFrame);

    for (int i = 0; i < kSceneButtonCount; ++i) {
        const SceneButton& b = kSceneButtons[i];
        const UINT nTip = IsPages() ? b.nPagesTip : b.nTip;
        const char* pszTip = IsPages() ? b.pszPagesTip : b.pszTip;
        if (b.nCell < 0)
            SetSecondaryPicture(m_buttons[i], b.nID, 0, nTip, pszTip);
        else
            SetStripPicture(m_buttons[i], b.nID, b.nCell, b.bDisabledImage, nTip, pszTip);
    }
    SetCollapsePicture(m_buttons[kSceneButtonCount], IDC_COLLAPSE);

    // The tree's font: the interface face at the preferred point size, medium weight.
    if (QxCreateExplorerTreeFont(m_font))
        m_Tree.SetFont(&m_font);

    // Runs after the tree has its marker, main window and font; idle updates start only after it,
    // when the window is set up.
    const BOOL bResult = CExplorerListDlg::OnInitDialog();
    QxEnableIdleUpdates(this);
    return bResult;
}

CBmpButton* CScenesDlg::GetButton(UINT nID)
{
    for (int i = 0; i < kSceneButtonCount; ++i)
        if (kSceneButtons[i].nID == nID)
            return &m_buttons[i];
    return nID == IDC_COLLAPSE ? &m_buttons[kSceneButtonCount] : nullptr;
}

BOOL CScenesDlg::IsButtonEnabled(UINT nID) const
{
    const CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return FALSE;
    const int nScenes = pDoc->GetSceneCount();
    switch (nID) {
    // One selected scene at the edge is enough to stop the whole selection: of scenes 0 to 3, a
    // selection with scene 0 cannot move up and one with scene 3 cannot move down. A single scene
    // can do neither.
    case IDC_UP:
        return nScenes > 1 && !pDoc->IsSceneSelected(0);
    case IDC_DOWN:
        return nScenes > 1 && !pDoc->IsSceneSelected(nScenes - 1);
    case IDC_PASTE:
        return pDoc->GetCopiedSceneCount() > 0;
    // Add, Cut, Copy, Delete and Play need nothing but a document.
    default:
        return TRUE;
    }
}

LRESULT CScenesDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    for (int i = 0; i < kSceneButtonCount; ++i) {
        CBmpButton& button = m_buttons[i];
        if (!button.GetSafeHwnd())
            continue;
        const BOOL bEnable = IsButtonEnabled(kSceneButtons[i].nID);
        if (button.IsWindowEnabled() != bEnable)
            button.EnableWindow(bEnable);
    }
    return 0;
}

void CScenesDlg::OnSceneButton(UINT nID)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    // Repeats the idle test at the press, so a scene move at the edge or a paste with nothing
    // copied never reaches the document.
    if (!pDoc || !IsButtonEnabled(nID))
        return;
    switch (nID) {
    case IDC_ADD:
        // Adding is the one action handed to the main window as a posted command; the others run
        // before this method returns.
        m_pMainFrame->PostMessage(WM_COMMAND, IsPages() ? kAddPage : kAddScene, 0);
        break;
    case IDC_UP:
        pDoc->MoveSelectedScenesUp();
        break;
    case IDC_DOWN:
        pDoc->MoveSelectedScenesDown();
        break;
    case IDC_CUT:
        pDoc->CutSelectedScenes();
        break;
    case IDC_COPY:
        pDoc->CopySelectedScenes();
        break;
    case IDC_PASTE:
        pDoc->PasteScenes();
        break;
    case IDC_DELETE:
        if (AfxMessageBox(AfxLoadStringOr(kDeleteScenesQuestion, "Are you sure you want to delete scenes?"),
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            pDoc->DeleteSelectedScenes();
        break;
    case IDC_PLAY:
        if (IsPages()) {
            QxEditPageOptions(pDoc);
        } else {
            // The list stays as it is while the selected scenes play.
            const BOOL bOpen = m_pMainFrame->m_bScenesDlgOpen;
            m_pMainFrame->m_bScenesDlgOpen = 0;
            pDoc->PlaySelectedScenes();
            // Puts back the value found before and not simply 1, so a flag that was already clear
            // stays clear. It must come after PlaySelectedScenes has returned.
            m_pMainFrame->m_bScenesDlgOpen = bOpen;
        }
        break;
    default:
        break;
    }
}

void CScenesDlg::OnCollapse()
{
    CWnd* pSlot = m_pMainFrame ? (IsPages() ? m_pMainFrame->m_pPagesTitle : m_pMainFrame->m_pScenesTitle) : nullptr;
    // A null pSlot passes through the cast as null, so the test below covers a missing main window
    // as well as a missing title bar.
    auto* pTitle = dynamic_cast<CTitleBarDlg*>(pSlot);
    if (!pTitle || !pTitle->GetSafeHwnd())
        return;
    pTitle->StandInFor(this);
}

// The scenes and pages windows share one place.
int* CScenesDlg::PlaceX() const
{
    // As both windows return this same address, the one that closes last decides where either of
    // them opens next.
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nXScenesDlg : nullptr;
}

int* CScenesDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nYScenesDlg : nullptr;
}

// ---------------------------------------------------------------------------
// CFloatingHelpDlg

namespace {

// The hint's template in dialog units: the page above the check box.
constexpr int kHintCx = 244, kHintCy = 70, kHintPageCy = 58;

} // namespace

// x and y are kept until OnInitDialog, which counts them from the top left corner of the canvas.
CFloatingHelpDlg::CFloatingHelpDlg(UINT nPageStringId, CMainFrame* pMainFrame, int x, int y)
    : CContextHelpDlg(nPageStringId, IDD, pMainFrame), m_pMainFrame(pMainFrame), m_x(x), m_y(y)
{
    // The check box has to move with the bottom edge when the hint is resized, or it would stay at
    // its old height in the window.
    SetControlInfo(IDC_DONT_SHOW, ANCHOR_MOVE_Y);
    MapCommand(IDC_DONT_SHOW, &CFloatingHelpDlg::ToggleDontShow);
}

void CFloatingHelpDlg::BuildControls()
{
    SetTemplate("Hint", kHintCx, kHintCy, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CreateBrowser(0, 0, kHintCx, kHintPageCy);
    // The page fills the units 0 to 58 and the check box 59 to 69, inside a height of 70.
    AddButton("Don't show again", IDC_DONT_SHOW, 7, kHintPageCy + 1, 100, 10, BS_AUTOCHECKBOX);
}

BOOL CFloatingHelpDlg::OnInitDialog()
{
    CContextHelpDlg::OnInitDialog();
    // The place is taken from the canvas's top left corner: the main window
    // stands anywhere on a desktop, and the hint covers none of its bars.
    CPoint at(m_x, m_y);
    // ClientToScreen changes the point in place. Without a view the two numbers are used as screen
    // coordinates just as they are.
    if (CZivView* pView = m_pMainFrame ? m_pMainFrame->GetView() : nullptr; pView && pView->GetSafeHwnd())
        pView->ClientToScreen(&at);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CFloatingHelpDlg::ToggleDontShow()
{
    // An automatic check box flips its own mark at each click and this flips the member beside it.
    // The mark is never read, so the two agree only if they start out alike.
    m_DontShowAgain = !m_DontShowAgain;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->bDontAskSuggestions = m_DontShowAgain;
}

void CHtml5VideoFloatingHelpDlg::ToggleDontShow()
{
    // Works like the base class's method but writes another flag of the application, so silencing
    // this hint leaves the other one as it was.
    m_DontShowAgain = !m_DontShowAgain;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->bDontShowHtml5Video = m_DontShowAgain;
}

void CFloatingHelpDlg::OnCancel()
{
    // Only asks the main window to close the hint; without a main window nothing happens.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseFloatingHelp), 0), 0);
}

void CFloatingHelpDlg::PostNcDestroy()
{
    CContextHelpDlg::PostNcDestroy();
    // Tests the pointer before clearing it, so a newer hint that has taken the place keeps its
    // pointer and open flag.
    if (m_pMainFrame && m_pMainFrame->m_pFloatingHelpDlg == this) {
        m_pMainFrame->m_pFloatingHelpDlg = nullptr;
        m_pMainFrame->m_bFloatingHelpOpen = 0;
    }
    // Like the list windows, the hint must be created with new and must not be used after this
    // line.
    delete this;
}

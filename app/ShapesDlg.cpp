#include "app/ShapesDlg.h"

#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "common/dialogs/CaptionWidth.h"
#include "model/ShapeByFrame.h"
#include "platform/Accelerators.h"
#include "platform/DC.h"
#include "platform/IdleUpdate.h"
#include "platform/MoveNotice.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CShapeTreeCtrl, CTreeCtrlEx)
IMPLEMENT_DYNAMIC(CShapesDlg, CResizingDialog)

namespace {

constexpr UINT kMainAccelerators = 128;
constexpr UINT kCloseObjectsList = 601;
constexpr UINT kPropertiesRefresh = 32952;
constexpr UINT kListOfObjects = 4144;
// Anchors of the resizing dialog: move right with the width; stretch with
// the width and with the height.
constexpr WORD kMoveRight = 1, kStretchWidth = 4, kStretchHeight = 8;
// Pixels between the pictures after a label.
constexpr int kMarkStep = 13;

// The buttons of the panel: control id, caption of the template, place in
// dialog units, the cell of the main window's 16-pixel strip, the tip, the
// command posted, and whether the second strip gives a disabled picture.
struct PanelButton
{
    UINT nID;
    int x, y, cx, cy;
    int nCell;
    UINT nTip;
    const char* pszTip;
    UINT nCommand;
    bool bDisabledPicture;
};
constexpr PanelButton kButtons[] = {
    {CShapesDlg::IDC_UP, 57, 11, 16, 14, 4, 4274, "Move Up", 602, true},
    {CShapesDlg::IDC_DOWN, 57, 26, 16, 14, 5, 4275, "Move Down", 603, true},
    {CShapesDlg::IDC_CUT, 57, 41, 16, 14, 6, 4276, "Cut", 57635, true},
    {CShapesDlg::IDC_COPY, 57, 56, 16, 14, 7, 4277, "Copy", 57634, true},
    {CShapesDlg::IDC_PASTE, 57, 71, 16, 14, 8, 4285, "Paste", 57637, true},
    {CShapesDlg::IDC_DELETE, 57, 101, 16, 14, 9, 4280, "Delete", 32796, true},
    {CShapesDlg::IDC_LOCK, 57, 116, 16, 14, 13, 4286, "Lock/Unlock", 605, true},
    {CShapesDlg::IDC_LOCK_ALL, 57, 131, 16, 14, 34, 4287, "Lock All/Unlock All", 604, false},
    {CShapesDlg::IDC_COLLAPSE, 64, 3, 8, 6, 0, 2733, "Collapse to Title Bar", 0, false},
};
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));
constexpr int kPanelCellWidth = 16, kTitleCellWidth = 9;

} // namespace

// ---------------------------------------------------------------------------
// CShapeTreeCtrl

BOOL CShapeTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CMainFrame* pFrame = MainFrame())
        pFrame->PostMessage(WM_COMMAND, kPropertiesRefresh, 0);
    return CTreeCtrlEx::OnLButtonDblClk(nFlags, point);
}

BOOL CShapeTreeCtrl::OnBeginLabelEdit(HTREEITEM hItem)
{
    const BOOL bRefused = CTreeCtrlEx::OnBeginLabelEdit(hItem);
    if (auto* pPanel = bRefused ? nullptr : dynamic_cast<CShapesDlg*>(GetParent()))
        pPanel->SetKeysToMainWindow(FALSE);
    return bRefused;
}

BOOL CShapeTreeCtrl::OnEndLabelEdit(HTREEITEM hItem, LPCTSTR pszText)
{
    if (auto* pPanel = dynamic_cast<CShapesDlg*>(GetParent()))
        pPanel->SetKeysToMainWindow(TRUE);
    return CTreeCtrlEx::OnEndLabelEdit(hItem, pszText);
}

void CShapeTreeCtrl::PaintTree(CTreePaintDC& dc)
{
    const HTREEITEM hRoot = GetRootItem();
    const UINT nRows = GetVisibleCount() + 1;
    UINT nRow = 0;
    for (HTREEITEM h = GetFirstVisibleItem(); h && nRow < nRows; h = GetNextVisibleItem(h), ++nRow) {
        CRect rc;
        if (!GetItemRect(h, &rc, TRUE))
            continue;
        if (!(GetItemState(h, TVIS_SELECTED | TVIS_DROPHILITED) & (TVIS_SELECTED | TVIS_DROPHILITED)))
            RedrawLabel(dc, h, rc);
        CTreeItem* pObject = GetItemObject(h);
        if (h == hRoot || !pObject)
            continue;
        int x = rc.right;
        // The marker of an object selected on the canvas, even when its row
        // is not selected.
        const auto* pShape = dynamic_cast<const ShapeByFrame*>(pObject);
        if (pShape && pShape->IsSelected() && m_pMarker) {
            DrawMark(dc, m_pMarker, x + 1, rc);
            x += kMarkStep;
        }
        if (m_mark2.pBitmap && pObject->HasStatus2()) {
            DrawMark(dc, m_mark2.pBitmap, x + 2, rc);
            x += kMarkStep;
        } else if (m_mark3.pBitmap && pObject->HasStatus3()) {
            DrawMark(dc, m_mark3.pBitmap, x + 2, rc);
            x += kMarkStep;
        }
        if (m_mark1.pBitmap && pObject->HasStatus1())
            DrawMark(dc, m_mark1.pBitmap, x + 2, rc);
    }
}

int CShapeTreeCtrl::GetLabelTrailingWidth(HTREEITEM hItem) const
{
    CTreeItem* pObject = GetItemObject(hItem);
    if (hItem == GetRootItem() || !pObject)
        return kTrailingMargin;
    // The same places as the painting: the marker, then the status bitmaps.
    const auto* pShape = dynamic_cast<const ShapeByFrame*>(pObject);
    const bool bMarker = pShape && pShape->IsSelected() && m_pMarker;
    const int nStatus = StatusMarksWidth(pObject);
    int nWidth = nStatus;
    if (bMarker)
        nWidth = nStatus ? kMarkStep + nStatus : 1 + m_pMarker->GetWidth();
    return nWidth + kTrailingMargin;
}

// ---------------------------------------------------------------------------
// CShapesDlg

CShapesDlg::CShapesDlg(CMainFrame* pMainFrame) : CResizingDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    m_tree.SetMainFrame(pMainFrame);
    for (const PanelButton& b : kButtons)
        SetControlInfo(static_cast<WORD>(b.nID), kMoveRight);
    SetControlInfo(static_cast<WORD>(IDC_TREE), kStretchWidth | kStretchHeight);
    for (const PanelButton& b : kButtons) {
        if (b.nID == IDC_COLLAPSE)
            MapCommand(IDC_COLLAPSE, &CShapesDlg::OnCollapse);
        else
            AddCommandEntry(CN_COMMAND, b.nID, b.nID, [this](UINT nID) { OnPanelButton(nID); });
    }
    MapMessage(WM_IDLEUPDATECMDUI, &CShapesDlg::OnIdleUpdate);
    MapMessage(WM_MOVE, &CShapesDlg::OnMoveMessage);
}

CShapesDlg::~CShapesDlg() = default;

UINT CShapesDlg::CommandOfButton(UINT nID)
{
    for (const PanelButton& b : kButtons)
        if (b.nID == nID)
            return b.nCommand;
    return 0;
}

CBmpButton* CShapesDlg::GetButton(UINT nID)
{
    for (int i = 0; i < kButtonCount; ++i)
        if (kButtons[i].nID == nID)
            return &m_buttons[i];
    return nullptr;
}

void CShapesDlg::BuildControls()
{
    const CString caption = AfxLoadStringOr(2289, "Objects");
    SetTemplate(caption, 75, 151, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // Wide enough for the window manager to show the caption whole; the tree
    // takes the extra width, the buttons keep to the right edge.
    const int nExtra = QxCaptionExtraWidth(*this, caption, 75);
    if (nExtra > 0)
        SetTemplate(caption, 75 + nExtra, 151, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // The template's hidden default button, so that Enter in the panel
    // presses nothing.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, 59 + nExtra, 127, 16, 14, BS_DEFPUSHBUTTON | WS_DISABLED)
        ->ShowWindow(SW_HIDE);

    // The tree and the buttons exist before the window's first size is
    // recorded, so that a remembered size moves and stretches them too.
    CRect rcTree(1, 2, 1 + 53 + nExtra, 2 + 148);
    MapDialogRect(&rcTree);
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_EDITLABELS |
                      TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_TRACKSELECT,
                  rcTree, this, IDC_TREE);
    AddTemplateItem(IDC_TREE, 1, 2, 53 + nExtra, 148);
    for (int i = 0; i < kButtonCount; ++i) {
        const PanelButton& b = kButtons[i];
        const int x = b.x + nExtra;
        CRect rc(x, b.y, x + b.cx, b.y + b.cy);
        MapDialogRect(&rc);
        if (m_buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, b.nID))
            AddTemplateItem(b.nID, x, b.y, b.cx, b.cy);
    }
}

BOOL CShapesDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    SetKeysToMainWindow(TRUE);

    // The pictures: a bitmap that does not load is simply not drawn.
    m_bmpLock.LoadBitmap(464);
    m_bmpBones.LoadBitmap(466);
    m_bmpMask.LoadBitmap(465);
    m_bmpMarker.LoadBitmap(4434);
    m_bmpKinds.LoadBitmap(4410);

    m_tree.SetMarkBitmap1(m_bmpLock.IsLoaded() ? &m_bmpLock : nullptr);
    m_tree.SetMarkBitmap2(m_bmpBones.IsLoaded() ? &m_bmpBones : nullptr);
    m_tree.SetMarkBitmap3(m_bmpMask.IsLoaded() ? &m_bmpMask : nullptr);
    m_tree.m_bRefreshAfterRename = 1;
    m_tree.SetSelectedMarker(m_bmpMarker.IsLoaded() ? &m_bmpMarker : nullptr);

    for (int i = 0; i < kButtonCount; ++i) {
        const PanelButton& b = kButtons[i];
        CBmpButton& button = m_buttons[i];
        if (!button.GetSafeHwnd())
            continue;
        if (m_pMainFrame) {
            if (b.nID == IDC_COLLAPSE)
                button.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, 0, kTitleCellWidth, IDC_COLLAPSE);
            else
                button.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, b.nCell, kPanelCellWidth, b.nID);
        }
        button.SetTip(AfxLoadStringOr(b.nTip, b.pszTip));
    }

    m_tree.SetBkColor(RGB(255, 255, 255));
    m_tree.SetListId(static_cast<int>(kListOfObjects));
    m_tree.SetImageStrip(&m_bmpKinds, 16, 15, RGB(255, 0, 255));

    // The tree's font: the interface face at the preferred point size, medium weight.
    if (QxCreateExplorerTreeFont(m_font))
        m_tree.SetFont(&m_font);

    // The panel stands where it was last moved to.
    if (const CZivApp* pApp = QxGetZivApp())
        SetWindowPos(nullptr, pApp->nXShapesDlg, pApp->nYShapesDlg, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The main window's keys work here, except while a label is edited.
    CMainFrame::PassKeysToMainFrame(this, [](CWnd* pWindow) -> BOOL {
        auto* pPanel = dynamic_cast<CShapesDlg*>(pWindow);
        return pPanel && pPanel->GetTree()->IsEditingLabel();
    });
    QxEnableIdleUpdates(this);
    QxTellMoves(this);
    m_bInitialized = 1;
    return TRUE;
}

void CShapesDlg::OnMove(int /*x*/, int /*y*/)
{
    // The message gives the client area's corner; the caption above it has
    // the height the window manager gives it, so the frame's corner is
    // taken from the window itself.
    if (m_bInitialized)
        StorePlace();
}

LRESULT CShapesDlg::OnMoveMessage(WPARAM, LPARAM lParam)
{
    OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

void CShapesDlg::SetKeysToMainWindow(BOOL bOn)
{
    if (m_pMainFrame)
        QxRelayAccelerators(this, m_pMainFrame, bOn ? LoadAccelerators(kMainAccelerators) : nullptr);
}

void CShapesDlg::DeleteAllItems()
{
    if (m_tree.GetSafeHwnd()) {
        m_tree.DeleteAllItems();
        m_tree.ResetSelectionState();
    }
}

HTREEITEM CShapesDlg::GetRowItem(int nRow)
{
    const HTREEITEM hRoot = m_tree.GetSafeHwnd() ? m_tree.GetRootItem() : nullptr;
    HTREEITEM h = hRoot ? m_tree.GetChildItem(hRoot) : nullptr;
    for (int i = 0; h && i < nRow; ++i)
        h = m_tree.GetNextSiblingItem(h);
    return nRow >= 0 ? h : nullptr;
}

int CShapesDlg::GetRowCount()
{
    const HTREEITEM hRoot = m_tree.GetSafeHwnd() ? m_tree.GetRootItem() : nullptr;
    int nCount = 0;
    for (HTREEITEM h = hRoot ? m_tree.GetChildItem(hRoot) : nullptr; h; h = m_tree.GetNextSiblingItem(h))
        ++nCount;
    return nCount;
}

CString CShapesDlg::GetRowText(int nRow)
{
    const HTREEITEM h = GetRowItem(nRow);
    return h ? m_tree.GetItemText(h) : CString();
}

BOOL CShapesDlg::IsRowSelected(int nRow)
{
    return m_tree.IsItemSelected(GetRowItem(nRow));
}

void CShapesDlg::OnPanelButton(UINT nID)
{
    if (const UINT nCommand = CommandOfButton(nID); nCommand && m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, nCommand, 0);
}

LRESULT CShapesDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    // Each button follows its command's state in the main window; Lock All
    // is always there.
    for (int i = 0; i < kButtonCount; ++i) {
        const PanelButton& b = kButtons[i];
        if (!b.nCommand || !m_buttons[i].GetSafeHwnd())
            continue;
        const BOOL bEnable = b.nID == IDC_LOCK_ALL || (m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, b.nCommand));
        if (m_buttons[i].IsWindowEnabled() != bEnable)
            m_buttons[i].EnableWindow(bEnable);
    }
    return 0;
}

void CShapesDlg::OnCollapse()
{
    auto* pTitle = m_pMainFrame ? dynamic_cast<CTitleBarDlg*>(m_pMainFrame->m_pShapesTitle) : nullptr;
    if (!pTitle || !pTitle->GetSafeHwnd())
        return;
    StorePlace();
    pTitle->StandInFor(this);
}

void CShapesDlg::OnCancel()
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseObjectsList), 0), 0);
}

void CShapesDlg::StorePlace() const
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp || !m_bInitialized || !IsWindowVisible())
        return;
    CRect rc;
    GetWindowRect(&rc);
    pApp->nXShapesDlg = rc.left;
    pApp->nYShapesDlg = rc.top;
}

void CShapesDlg::OnDestroy()
{
    // Kept for the next time the panel opens (also after a restart).
    StorePlace();
    CResizingDialog::OnDestroy();
}

void CShapesDlg::PostNcDestroy()
{
    CResizingDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pShapesDlg == this) {
        m_pMainFrame->m_pShapesDlg = nullptr;
        m_pMainFrame->m_bShapesDlgOpen = 0;
    }
    delete this;
}

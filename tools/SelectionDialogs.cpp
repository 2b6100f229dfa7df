/*
 * Shows or edits point coordinates, the drawing and selection preferences, the selection scope,
 * and the choice between a group and its members. The two point dialogs move their numbers only
 * through DoDataExchange. The preferences page keeps its own values and copies each click or list
 * choice straight into the working copy held by the preferences dialog, with the control id as the
 * key on both sides. The scope page only posts a command to the main frame when the user picks an
 * entry. In the group dialog the tree hands a clicked shape to Pick, which moves the selection and
 * closes the dialog.
 */
#include "tools/SelectionDialogs.h"

#include "app/MainFrame.h"
#include "app/PreferencesDlg.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"

#include <string>

// ---------------------------------------------------------------------------
// Point position

CGetPointPosition::CGetPointPosition(float x, float y, CWnd* pParent) : CDialog(IDD, pParent), m_fX(x), m_fY(y) {}

void CGetPointPosition::BuildControls()
{
    SetTemplate("Get Point Position", 149, 45);
    AddStatic("X", IDC_STATIC, 7, 9, 8, 8);
    AddEdit(IDC_X, 17, 7, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 60, 9, 22, 8);
    AddStatic("Y", IDC_STATIC, 7, 27, 8, 8);
    AddEdit(IDC_Y, 17, 25, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 60, 27, 22, 8);
    // The button carries IDOK, so Return closes the window too. Both fields are read-only, so
    // there is nothing to cancel.
    AddButton("Close", IDOK, 92, 7, 50, 14, BS_DEFPUSHBUTTON);
}

void CGetPointPosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_X), m_fX);
    DDX_Text(pDX, static_cast<int>(IDC_Y), m_fY);
}

CSetPointPosition::CSetPointPosition(float currentX, float currentY, float newX, float newY, CWnd* pParent)
    : CDialog(IDD, pParent), m_fCurrentX(currentX), m_fCurrentY(currentY), m_fNewX(newX), m_fNewY(newY)
{
}

// The left group shows the present position read-only for comparison; only the fields of the right
// group can be edited.
void CSetPointPosition::BuildControls()
{
    SetTemplate("Set Point Position", 231, 60);
    constexpr DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    AddButton("Current", IDC_STATIC, 7, 4, 80, 50, BS_GROUPBOX);
    AddStatic("X", IDC_STATIC, 13, 19, 8, 8);
    AddEdit(IDC_CURRENT_X, 23, 17, 36, 14, kReadOnly);
    AddStatic("pixels", IDC_STATIC, 62, 19, 22, 8);
    AddStatic("Y", IDC_STATIC, 13, 37, 8, 8);
    AddEdit(IDC_CURRENT_Y, 23, 35, 36, 14, kReadOnly);
    AddStatic("pixels", IDC_STATIC, 62, 37, 22, 8);
    AddButton("New", IDC_STATIC, 92, 4, 80, 50, BS_GROUPBOX);
    AddStatic("X", IDC_STATIC, 98, 19, 8, 8);
    AddEdit(IDC_NEW_X, 108, 17, 36, 14);
    AddStatic("pixels", IDC_STATIC, 147, 19, 22, 8);
    AddStatic("Y", IDC_STATIC, 98, 37, 8, 8);
    AddEdit(IDC_NEW_Y, 108, 35, 36, 14);
    AddStatic("pixels", IDC_STATIC, 147, 37, 22, 8);
    AddButton("OK", IDOK, 177, 7, 50, 14);
    AddButton("Cancel", IDCANCEL, 177, 24, 50, 14);
    // The default button is invisible: Return in a field does not close
    // the window; OK does.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, 177, 41, 50, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

void CSetPointPosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_NEW_X), m_fNewX);
    // Each range check follows the exchange of its own field, because a failed check puts the
    // focus back on the control exchanged last. A value outside kMin..kMax keeps the dialog open
    // on OK.
    DDV_MinMaxFloat(pDX, m_fNewX, kMin, kMax);
    DDX_Text(pDX, static_cast<int>(IDC_NEW_Y), m_fNewY);
    DDV_MinMaxFloat(pDX, m_fNewY, kMin, kMax);
    DDX_Text(pDX, static_cast<int>(IDC_CURRENT_Y), m_fCurrentY);
    DDX_Text(pDX, static_cast<int>(IDC_CURRENT_X), m_fCurrentX);
}

// ---------------------------------------------------------------------------
// Drawing/Selection page

namespace {

// The constructor, the load and the data exchange all walk this table. A new check box needs a
// case in both ValueOf and WorkingValueOf: without one in ValueOf it would fall to the default and
// overwrite the global undo index.
constexpr UINT kPageChecks[] = {CSelectionOptionsPage::IDC_DRAW_MODE, CSelectionOptionsPage::IDC_RETAIN,
                                CSelectionOptionsPage::IDC_OPENGL, CSelectionOptionsPage::IDC_DRAG_RESIZING,
                                CSelectionOptionsPage::IDC_DRAW_SYMBOLS, CSelectionOptionsPage::IDC_ADD_TO_LIBRARY};

// The scope commands in the order of the palette's list.
constexpr UINT kScopeCommands[] = {554, 557, 558, 559};
constexpr UINT kStrScopeTip = 686; // "Selection scope (this frame, ...)"

} // namespace

IMPLEMENT_DYNAMIC(CSelectionOptionsPage, CPreferencePage)

CSelectionOptionsPage::CSelectionOptionsPage() : CPreferencePage(IDD, "Drawing/Selection")
{
    // Each entry covers a range of one id, and the handler receives that id, so one handler serves
    // all the boxes and another serves both lists.
    for (UINT nID : kPageChecks)
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT n) { OnCheck(n); });
    for (UINT nID : {IDC_LOCAL_UNDO, IDC_GLOBAL_UNDO})
        AddCommandEntry(CBN_SELCHANGE, nID, nID, [this](UINT n) { OnListChange(n); });
}

// Fills m_values from the dialog's working copy. It does not touch the controls; they show the
// values at the next data exchange. Without a preferences dialog WorkingValueOf gives null and the
// page keeps what it has.
void CSelectionOptionsPage::LoadFromWorkingCopy()
{
    for (UINT nID : kPageChecks)
        if (const int* pValue = WorkingValueOf(nID))
            *ValueOf(nID) = *pValue;
    for (UINT nID : {IDC_LOCAL_UNDO, IDC_GLOBAL_UNDO})
        if (const int* pValue = WorkingValueOf(nID))
            *ValueOf(nID) = *pValue;
}

void CSelectionOptionsPage::OnKickIdle()
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    // Only the enabled state follows the skill style here; the box stays hidden after
    // OnInitDialog.
    if (CWnd* pSymbols = GetDlgItem(static_cast<int>(IDC_DRAW_SYMBOLS)); pSymbols && pDlg)
        pSymbols->EnableWindow(pDlg->nSkillStyle > 0);
}

void CSelectionOptionsPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 200, WS_CHILD);
    AddButton("Drawing", IDC_STATIC, 7, 7, 276, 66, BS_GROUPBOX);
    AddButton("Remain in drawing mode after drawing a shape", IDC_DRAW_MODE, 14, 19, 262, 10, BS_AUTOCHECKBOX);
    AddButton("Draw shapes as symbols (uncheck for cartooning or for shape morphing)", IDC_DRAW_SYMBOLS, 14, 31, 262,
              10, BS_AUTOCHECKBOX);
    AddButton("Enable OpenGL rendering (requires restart of program to enable)", IDC_OPENGL, 14, 43, 262, 10,
              BS_AUTOCHECKBOX);
    AddButton("Enable drag resizing of movie frame", IDC_DRAG_RESIZING, 14, 55, 262, 10, BS_AUTOCHECKBOX);
    AddButton("Selection", IDC_STATIC, 7, 78, 276, 42, BS_GROUPBOX);
    AddButton("Retain shape/point selections on changing key frames", IDC_RETAIN, 14, 90, 262, 10, BS_AUTOCHECKBOX);
    AddButton("Automatically add newly created movie clips and buttons to symbol library", IDC_ADD_TO_LIBRARY, 14,
              102, 262, 10, BS_AUTOCHECKBOX);
    AddButton("Undo Levels", IDC_STATIC, 7, 125, 276, 62, BS_GROUPBOX);
    AddStatic("Local changes", IDC_STATIC, 14, 139, 70, 8);
    CComboBox* pLocal = AddComboBox(IDC_LOCAL_UNDO, 90, 137, 40, 100);
    AddStatic("Global changes*", IDC_STATIC, 14, 157, 70, 8);
    CComboBox* pGlobal = AddComboBox(IDC_GLOBAL_UNDO, 90, 155, 40, 80);
    AddStatic("* A high number may require a large amount of memory", IDC_STATIC, 14, 173, 262, 8);
    // Entry i holds the number i + 1, and the preferences store the index, not the number:
    // choosing "5" for local changes stores 4. The global list stops at 4, so its highest index is
    // 3.
    for (int i = 1; i <= 8; ++i) {
        const CString text(std::to_string(i).c_str());
        pLocal->AddString(text);
        if (i <= 4)
            pGlobal->AddString(text);
    }
}

BOOL CSelectionOptionsPage::OnInitDialog()
{
    CPreferencePage::OnInitDialog();
    // Two choices the program no longer offers here.
    for (UINT nID : {IDC_DRAW_SYMBOLS, IDC_ADD_TO_LIBRARY}) {
        // The controls are hidden, not left out of the template, because DoDataExchange still runs
        // DDX_Check on both ids and needs the windows to exist. Their stored values pass through
        // unchanged.
        CWnd* pControl = GetDlgItem(static_cast<int>(nID));
        pControl->ShowWindow(SW_HIDE);
        pControl->EnableWindow(FALSE);
    }
    return TRUE;
}

void CSelectionOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPreferencePage::DoDataExchange(pDX);
    for (UINT nID : kPageChecks)
        DDX_Check(pDX, static_cast<int>(nID), *ValueOf(nID));
    DDX_CBIndex(pDX, static_cast<int>(IDC_LOCAL_UNDO), m_values.nLocalUndoIndex);
    DDX_CBIndex(pDX, static_cast<int>(IDC_GLOBAL_UNDO), m_values.nGlobalUndoIndex);
}

// Maps a control id to the page's own value. It never returns null, so callers dereference the
// result unchecked; an id without a case yields the global undo index.
int* CSelectionOptionsPage::ValueOf(UINT nID)
{
    switch (nID) {
    case IDC_DRAW_MODE: return &m_values.bDrawModeAfter;
    case IDC_RETAIN: return &m_values.bRetainSelections;
    case IDC_OPENGL: return &m_values.bOpenGL;
    case IDC_DRAG_RESIZING: return &m_values.bDragResizing;
    case IDC_DRAW_SYMBOLS: return &m_values.bDrawSymbols;
    case IDC_ADD_TO_LIBRARY: return &m_values.bAddToLibrary;
    case IDC_LOCAL_UNDO: return &m_values.nLocalUndoIndex;
    default: return &m_values.nGlobalUndoIndex;
    }
}

// Maps the same ids to the dialog's working copy. Unlike ValueOf it returns null, both without a
// dialog and for an unknown id, so callers must test the result.
int* CSelectionOptionsPage::WorkingValueOf(UINT nID) const
{
    CPreferencesDlg* pDlg = GetPreferencesDlg();
    if (!pDlg)
        return nullptr;
    switch (nID) {
    case IDC_DRAW_MODE: return &pDlg->bDrawModeAfter;
    case IDC_RETAIN: return &pDlg->bRetainSelection;
    case IDC_OPENGL: return &pDlg->bEnableOpenGL;
    case IDC_DRAG_RESIZING: return &pDlg->bDragResizingMovieFrame;
    case IDC_DRAW_SYMBOLS: return &pDlg->bDrawSymbolsPref;
    case IDC_ADD_TO_LIBRARY: return &pDlg->bAddToSymbolLibrary;
    case IDC_LOCAL_UNDO: return &pDlg->nLocalUndos;
    case IDC_GLOBAL_UNDO: return &pDlg->nGlobalUndos;
    default: return nullptr;
    }
}

void CSelectionOptionsPage::OnCheck(UINT nID)
{
    // The new state comes from flipping the stored value, not from reading the box. An auto check
    // box flips itself on a click, so the two agree only while m_values matched the box before the
    // click.
    int* pValue = ValueOf(nID);
    *pValue = *pValue ? 0 : 1;
    if (int* pWorking = WorkingValueOf(nID))
        *pWorking = *pValue;
}

void CSelectionOptionsPage::OnListChange(UINT nID)
{
    // With no list, or no entry chosen, the index is -1, and that too goes into the working copy.
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID)));
    *ValueOf(nID) = pList ? pList->GetCurSel() : -1;
    if (int* pWorking = WorkingValueOf(nID))
        *pWorking = *ValueOf(nID);
}

// ---------------------------------------------------------------------------
// Selection-scope page

CSelectionOptions::CSelectionOptions(CMainFrame* pMainFrame, CWnd* pPalette)
    : TStackedPage(IDD, pPalette), m_pMainFrame(pMainFrame)
{
    MapNotify(CBN_SELCHANGE, IDC_SCOPE, &CSelectionOptions::OnScopeChange);
}

void CSelectionOptions::BuildControls()
{
    SetTemplate("", 35, 47, WS_CHILD);
    AddStatic("", IDC_STATIC, 0, 0, 35, 47, SS_ETCHEDFRAME);
    // The four scopes as pictures, in the order of their commands; the
    // menu's names of the scopes name the entries.
    CRect rc(2, 4, 2 + 31, 4 + 80);
    // The rectangle is in dialog units, while Create takes pixels. Its height of 80 exceeds the
    // page's 47 because a combo box's height includes the dropped list.
    MapDialogRect(&rc);
    m_Scope.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, rc, this, IDC_SCOPE);
    const char* const names[] = {"This Frame", "All Frames", "This Frame to First Frame", "This Frame To Last Frame"};
    // Entry i must stand for kScopeCommands[i], since both directions translate by index: entry 2
    // uses bitmap 433 and command 558. A bitmap already loaded is reused.
    for (int i = 0; i < 4; ++i)
        if (m_bmpScopes[i].IsLoaded() || m_bmpScopes[i].LoadBitmap(431 + static_cast<UINT>(i)))
            m_Scope.AddBitmap(&m_bmpScopes[i], names[i]);
    CString tip;
    tip.LoadString(kStrScopeTip);
    m_Scope.SetTip(tip);
}

BOOL CSelectionOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The main frame keeps the scope as an index 0..3, while SetScope takes a command id. Any
    // other index leaves the list without a choice made here.
    const int nScope = m_pMainFrame ? m_pMainFrame->m_nSelectionScope : 0;
    if (nScope >= 0 && nScope < 4)
        SetScope(kScopeCommands[nScope]);
    return TRUE;
}

// Shows the scope in the list without sending a command to the main frame. A command that is not
// in the table changes nothing.
void CSelectionOptions::SetScope(UINT nScopeCommand)
{
    for (int i = 0; i < 4; ++i) {
        if (kScopeCommands[i] != nScopeCommand)
            continue;
        // While the flag is set, OnScopeChange returns at once, so a change notice raised by
        // SetCurSel is not taken for the user's choice.
        m_bUpdating = 1;
        if (auto* pScope = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_SCOPE))))
            pScope->SetCurSel(i);
        m_nScopeCommand = nScopeCommand;
        m_bUpdating = 0;
        return;
    }
}

void CSelectionOptions::OnScopeChange()
{
    if (m_bUpdating)
        return;
    auto* pScope = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_SCOPE)));
    const int nIndex = pScope ? pScope->GetCurSel() : -1;
    if (nIndex < 0 || nIndex > 3)
        return;
    m_nScopeCommand = kScopeCommands[nIndex];
    // Posting lets the list finish its notification before the command runs. Choosing the scope
    // already in force posts nothing. The page does not write m_nSelectionScope itself.
    if (m_pMainFrame && m_pMainFrame->m_nSelectionScope != nIndex)
        m_pMainFrame->PostMessage(WM_COMMAND, m_nScopeCommand, 0);
}

// ---------------------------------------------------------------------------
// Select Which Shape

BOOL CGroupSelectTree::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Answers TRUE only after a pick. A click beside the items, or on an item whose object is not
    // a ShapeByFrame, leaves the dialog open and the selection alone.
    HTREEITEM hItem = HitTest(point);
    auto* pShape = dynamic_cast<ShapeByFrame*>(GetItemObject(hItem));
    if (!hItem || !pShape || !m_pDialog)
        return FALSE;
    m_pDialog->Pick(pShape);
    return TRUE;
}

CGroupSelect::CGroupSelect(ShapeByFrame* pGroup, CMainFrame* pMainFrame)
    : CDialog(IDD, pMainFrame), m_pGroup(pGroup), m_pCurrent(pGroup), m_pMainFrame(pMainFrame)
{
}

void CGroupSelect::BuildControls()
{
    SetTemplate("Select Which Shape ", 100, 113);
}

BOOL CGroupSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, this, IDC_TREE);
    // The tree reaches Pick through this pointer and ignores clicks while it is null.
    m_Tree.m_pDialog = this;
    m_Tree.DeleteAllItems();
    if (!m_pGroup)
        return TRUE;
    CString name;
    if (CShapeParent* pParent = m_pGroup->GetParentShape())
        pParent->GetName(name);
    HTREEITEM hRoot = m_Tree.InsertItem(name, kGroupImage, kGroupImage);
    // The pointer is cast to CTreeItem* before it becomes a number, because a base class may lie
    // at another address than the whole object. Whoever reads the item data must take it as a
    // CTreeItem*.
    m_Tree.SetItemData(hRoot, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(m_pGroup)));
    // Members go in from the last to the first: with three members the order is 2, 1, 0. Null
    // members are skipped.
    for (int i = m_pGroup->GetMemberCount() - 1; i >= 0; --i)
        if (ShapeByFrame* pMember = m_pGroup->GetMember(i))
            pMember->InsertTreeItemUnder(&m_Tree, hRoot, 1);
    m_Tree.Expand(hRoot, TVE_EXPAND);
    return TRUE;
}

// m_pCurrent starts as the group, so picking the root keeps the selection as it is, while picking
// a member deselects the group and selects that member. Either way the dialog closes. The shape
// must not be null; the tree checks that before calling.
void CGroupSelect::Pick(ShapeByFrame* pShape)
{
    if (pShape != m_pCurrent) {
        if (m_pCurrent)
            m_pCurrent->Deselect();
        pShape->Select();
        m_pCurrent = pShape;
    }
    EndDialog(0);
}

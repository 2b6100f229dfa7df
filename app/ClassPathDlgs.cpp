/*
 * Runs two small dialogs: one hands back an edited class name, the other edits the application's
 * class search settings directly. In the second, `selection` is the shared state: it is at once
 * the row of the list box and the index into the application's path list, so both lists must keep
 * the same order. The button handlers change the application first, then move `selection` and
 * rebuild the list with Refill. UpdateButtons derives the enabled states from `selection` and also
 * runs at idle time. The constructor must have copied the search orders before the window opens,
 * as the first data exchange shows them in the combo boxes.
 */
#include "app/ClassPathDlgs.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/PathDialog.h"
#include "model/ModelHost.h"
#include "platform/DC.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <cstring>

namespace {

// String table ids. Each is loaded together with an English text that AfxLoadStringOr takes as its
// second argument.
constexpr UINT kSearchFirstText = 3869, kSearchLastText = 3870, kDontSearchText = 3871;
constexpr UINT kSameOrders = 3872;
constexpr UINT kSelectFolder = 2705;
constexpr UINT kTipAdd = 4250, kTipDelete = 4252, kTipUp = 4253, kTipDown = 4254, kTipHelp = 2793;
constexpr UINT kClassPathsHelpPage = 6148;
constexpr UINT kHelpTemplate = 4454;

// The cells of the main window's 16-pixel button strips that the buttons show.

} // namespace

// ---------------------------------------------------------------------------
// CDocumentClass

CDocumentClass::CDocumentClass(const CString& name, CWnd* pParentWnd) : CDialog(IDD, pParentWnd), className(name)
{
}

void CDocumentClass::BuildControls()
{
    SetTemplateFont("MS Shell Dlg", 8);
    SetTemplate("Document Class", 300, 44);
    AddButton("OK", IDOK, 244, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, 24, 50, 14);
    AddEdit(IDC_CLASS_NAME, 63, 7, 175, 14);
    AddStatic("Document class", IDC_STATIC, 7, 10, 55, 8);
}

// The exchange runs both ways: it fills the edit box when the dialog opens and reads it back on
// OK. After Cancel className still holds the name given to the constructor, so the caller must
// look at the result of DoModal.
void CDocumentClass::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CLASS_NAME, className);
}

// ---------------------------------------------------------------------------
// CSharedClassPathsDlg

CSharedClassPathsDlg::CSharedClassPathsDlg(CZivApp* pApp, CWnd* pParentWnd) : CDialog(IDD, pParentWnd), m_pApp(pApp)
{
    // Copies the orders in force, so that the first exchange opens the combo boxes on them.
    // Without an application the defaults of the members stay: project folder first, core classes
    // last.
    if (m_pApp) {
        coreOrder = m_pApp->m_nCoreClassesOrder;
        projectOrder = m_pApp->m_nProjectFolderOrder;
    }
    MapCommand(IDC_ADD, &CSharedClassPathsDlg::OnAdd);
    MapCommand(IDC_DELETE, &CSharedClassPathsDlg::OnDelete);
    MapCommand(IDC_UP, &CSharedClassPathsDlg::OnUp);
    MapCommand(IDC_DOWN, &CSharedClassPathsDlg::OnDown);
    MapCommand(IDC_HELP_BUTTON, &CSharedClassPathsDlg::OnHelp);
    MapNotify(LBN_SELCHANGE, IDC_PATHS, &CSharedClassPathsDlg::OnSelChangePaths);
    MapNotify(CBN_SELCHANGE, IDC_PROJECT_ORDER, &CSharedClassPathsDlg::OnSelChangeProjectOrder);
    MapNotify(CBN_SELCHANGE, IDC_CORE_ORDER, &CSharedClassPathsDlg::OnSelChangeCoreOrder);
}

CSharedClassPathsDlg::~CSharedClassPathsDlg()
{
    m_ListFont.DeleteObject();
}

void CSharedClassPathsDlg::BuildControls()
{
    SetTemplateFont("MS Shell Dlg", 8);
    SetTemplate("Root Paths for Classes", 208, 114);
    struct Place
    {
        CButton* pButton;
        UINT nID;
        const char* pszText;
        int x, y;
    };
    // These buttons are members of the dialog and not made by AddButton, so each one is created
    // and entered in the template by hand. Places are in dialog units, and every button is 16 x 14
    // units.
    const Place places[] = {{&m_btnHelp, IDC_HELP_BUTTON, "help", 188, 3},
                            {&m_btnDelete, IDC_DELETE, "Del", 27, 53},
                            {&m_btnAdd, IDC_ADD, "add", 11, 53},
                            {&m_btnUp, IDC_UP, "up", 43, 53},
                            {&m_btnDown, IDC_DOWN, "down", 59, 53}};
    for (const Place& place : places) {
        CRect rc(place.x, place.y, place.x + 16, place.y + 14);
        // Create needs pixels, so the rectangle is converted; AddTemplateItem below is given the
        // unconverted dialog units.
        MapDialogRect(&rc);
        place.pButton->Create(place.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this, place.nID);
        AddTemplateItem(place.nID, place.x, place.y, 16, 14);
    }
    m_pPaths = AddListBox(IDC_PATHS, 11, 68, 186, 36, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL);
    AddButton("Personal Shared Classes", IDC_STATIC, 5, 42, 199, 67, BS_GROUPBOX);
    AddStatic("Current project folder", IDC_STATIC, 5, 7, 73, 8);
    m_pProjectOrder = AddComboBox(IDC_PROJECT_ORDER, 88, 5, 70, 80);
    AddStatic("Quillaxon core classes", IDC_STATIC, 5, 23, 81, 8);
    m_pCoreOrder = AddComboBox(IDC_CORE_ORDER, 88, 21, 70, 82);
}

void CSharedClassPathsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PROJECT_ORDER, projectOrder);
    DDX_CBIndex(pDX, IDC_CORE_ORDER, coreOrder);
}

BOOL CSharedClassPathsDlg::OnInitDialog()
{
    // The orders are filled in before the base loads the members into them.
    for (CComboBox* pCombo : {m_pProjectOrder, m_pCoreOrder}) {
        // The order of the three texts is a rule: the index of an entry is stored as the search
        // order itself, so a text moved or put between would change the meaning of the stored
        // values.
        if (!pCombo)
            continue;
        pCombo->ResetContent();
        pCombo->AddString(AfxLoadStringOr(kSearchFirstText, "Search first"));
        pCombo->AddString(AfxLoadStringOr(kSearchLastText, "Search last"));
        pCombo->AddString(AfxLoadStringOr(kDontSearchText, "Don't search"));
    }
    CDialog::OnInitDialog();

    // The pictures are cells of two strips that belong to the main window. Add and Help get no
    // disabled picture because UpdateButtons leaves them enabled at all times.
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        const CBitmap* pNormal = &pFrame->m_bmpShared3;
        const CBitmap* pDisabled = &pFrame->m_bmpShared4;
        m_btnHelp.SetImage(pNormal, CModelHost::kSmallHelpCell, CModelHost::kSmallButtonWidth);
        m_btnAdd.SetImage(pNormal, CModelHost::kSmallAddCell, CModelHost::kSmallButtonWidth);
        m_btnDelete.SetImage(pNormal, CModelHost::kSmallDeleteCell, CModelHost::kSmallButtonWidth, pDisabled);
        m_btnUp.SetImage(pNormal, CModelHost::kSmallUpCell, CModelHost::kSmallButtonWidth, pDisabled);
        m_btnDown.SetImage(pNormal, CModelHost::kSmallDownCell, CModelHost::kSmallButtonWidth, pDisabled);
    }
    m_btnAdd.SetTip(AfxLoadStringOr(kTipAdd, "Add Action"));
    m_btnDelete.SetTip(AfxLoadStringOr(kTipDelete, "Delete Action"));
    m_btnUp.SetTip(AfxLoadStringOr(kTipUp, "Move Action Up"));
    m_btnDown.SetTip(AfxLoadStringOr(kTipDown, "Move Action Down"));
    m_btnHelp.SetTip(AfxLoadStringOr(kTipHelp, "Help"));

    // The list's font: the interface font at the program's font size, medium weight.
    if (const CZivApp* pApp = m_pApp; pApp && m_pPaths) {
        CDC screen;
        LOGFONT lf{};
        // Converts points to pixels, with 36 added to round to the nearest: 8 points at 96 dpi
        // give (768 + 36) / 72 = 11. The minus sign asks for a character height and not a cell
        // height.
        lf.lfHeight = -((pApp->nFontSize * screen.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
        lf.lfWeight = 500;
        lf.lfCharSet = static_cast<BYTE>(pApp->m_nFontCharSet);
        // Copies at most LF_FACESIZE - 1 characters; the last one stays zero from the
        // initialisation of lf, so a long name is cut but still terminated.
        std::strncpy(lf.lfFaceName, pApp->m_strUiFontName, LF_FACESIZE - 1);
        // A list box does not own the font it is given, so the font is a member and lives as long
        // as the dialog.
        if (m_ListFont.CreateFontIndirect(&lf))
            m_pPaths->SetFont(&m_ListFont);
    }

    selection = -1;
    if (m_pApp && m_pApp->GetSharedClassPathCount() > 0)
        selection = 0;
    Refill();
    QxEnableIdleUpdates(this);
    return TRUE;
}

// Both idle messages end here with 0 after the buttons are brought up to date; everything else
// goes to the base class.
LRESULT CSharedClassPathsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// Rebuilds the whole list from the application, which keeps row and path index equal. The caller
// sets `selection` before the call; -1 clears the highlight. Without an application the list is
// left empty.
void CSharedClassPathsDlg::Refill()
{
    if (!m_pPaths)
        return;
    m_pPaths->ResetContent();
    for (int i = 0; m_pApp && i < m_pApp->GetSharedClassPathCount(); ++i)
        m_pPaths->AddString(m_pApp->GetSharedClassPath(i));
    m_pPaths->SetCurSel(selection);
    UpdateButtons();
}

// Delete needs a selection, Up an entry above it and Down an entry below it. With three entries
// and selection 2, Up is enabled and Down is not, as 2 < 2 fails; with selection -1 all three are
// disabled.
void CSharedClassPathsDlg::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    const int nCount = m_pPaths ? m_pPaths->GetCount() : 0;
    m_btnDelete.EnableWindow(selection != -1);
    m_btnUp.EnableWindow(selection > 0);
    m_btnDown.EnableWindow(selection != -1 && selection < nCount - 1);
}

void CSharedClassPathsDlg::OnAdd()
{
    CPathDialog picker(AfxLoadStringOr(kSelectFolder, "Select Folder"), nullptr, "", this);
    if (picker.DoModal() == IDOK && m_pApp) {
        const CString folder = picker.GetPathName();
        m_pApp->AddSharedClassPath(folder);
        if (m_pPaths) {
            const int nIndex = m_pPaths->AddString(folder);
            // The list box is not sorted, so the new row lands at the end. AddString reports
            // failure with more than one negative value; all become -1, the only value the other
            // methods take for "none".
            selection = nIndex < 0 ? -1 : nIndex;
            m_pPaths->SetCurSel(selection);
        }
    }
    UpdateButtons();
}

void CSharedClassPathsDlg::OnDelete()
{
    if (m_pApp && selection != -1 && selection < m_pApp->GetSharedClassPathCount()) {
        m_pApp->RemoveSharedClassPath(selection);
        // The entry above becomes the selection; deleting the first leaves none.
        --selection;
        Refill();
    }
    UpdateButtons();
}

// The selection follows the moved entry, so repeated clicks carry it further up: from 2 it swaps
// with 1 and stays selected there. The bounds are checked here again and do not rest on the
// button's enabled state.
void CSharedClassPathsDlg::OnUp()
{
    if (m_pApp && selection > 0 && selection < m_pApp->GetSharedClassPathCount()) {
        m_pApp->SwapSharedClassPaths(selection, selection - 1);
        --selection;
        Refill();
    }
    UpdateButtons();
}

void CSharedClassPathsDlg::OnDown()
{
    if (m_pApp && selection != -1 && selection < m_pApp->GetSharedClassPathCount() - 1) {
        m_pApp->SwapSharedClassPaths(selection, selection + 1);
        ++selection;
        Refill();
    }
    UpdateButtons();
}

void CSharedClassPathsDlg::OnHelp()
{
    CContextHelpDlg help(kClassPathsHelpPage, kHelpTemplate, this);
    help.DoModal();
    UpdateButtons();
}

void CSharedClassPathsDlg::OnSelChangePaths()
{
    selection = m_pPaths ? m_pPaths->GetCurSel() : -1;
    UpdateButtons();
}

// Stores the chosen index as the order at once, also when it equals the other order for the
// moment. That lets the user exchange the two settings one after the other; OnClose tests the
// final pair.
void CSharedClassPathsDlg::OnSelChangeProjectOrder()
{
    if (m_pApp && m_pProjectOrder)
        m_pApp->m_nProjectFolderOrder = m_pProjectOrder->GetCurSel();
    UpdateButtons();
}

void CSharedClassPathsDlg::OnSelChangeCoreOrder()
{
    if (m_pApp && m_pCoreOrder)
        m_pApp->m_nCoreClassesOrder = m_pCoreOrder->GetCurSel();
    UpdateButtons();
}

// Tests the application's values, which the two order handlers have already stored. Returning
// without the base call keeps the window open. Two orders of "Don't search" are equal as well but
// pass, since neither folder then competes for a place in the search.
void CSharedClassPathsDlg::OnClose()
{
    UpdateData(TRUE);
    if (m_pApp) {
        const int project = m_pApp->m_nProjectFolderOrder;
        const int core = m_pApp->m_nCoreClassesOrder;
        if (project == core && (project == CZivApp::kSearchFirst || project == CZivApp::kSearchLast)) {
            AfxMessageBox(AfxLoadStringOr(kSameOrders,
                                          "Search orders for current project and core classes are the same. "
                                          "Change one."),
                          MB_OK);
            return;
        }
    }
    CDialog::OnClose();
}

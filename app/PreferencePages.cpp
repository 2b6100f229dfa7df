/*
 * Runs four pages of the Preferences dialog from tables that pair a control's ID with a member of
 * QxPreferenceValues. The common base maps the handlers from these tables, loads the page's own
 * m_values from the dialog's working copy, and exchanges them with the controls that are not
 * hidden. A user's change then goes to m_values and to the working copy in the same handler.
 * Values that are neither a check box nor a list, such as the browser choice and the play folder,
 * are handled by their page beside the tables.
 */
#include "app/PreferencePages.h"

#include "app/PreferencesDlg.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "common/PathDialog.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CPreferenceValuesPage, CPreferencePage)
IMPLEMENT_DYNAMIC(CToolBarPage, CPreferenceValuesPage)
IMPLEMENT_DYNAMIC(CWarningsPage, CPreferenceValuesPage)
IMPLEMENT_DYNAMIC(CPlayerOptionPage, CPreferenceValuesPage)
IMPLEMENT_DYNAMIC(CSaveOptions, CPreferenceValuesPage)

namespace {

using Flag = CPreferenceValuesPage::FlagControl;
using List = CPreferenceValuesPage::ListControl;
using V = QxPreferenceValues;

// The last value of an entry marks a hidden control: OnInitDialog hides it and DoDataExchange
// passes over it, but its value is still loaded. The pages receive the tables as spans, which own
// nothing, so the tables must outlive the pages.
constexpr Flag kToolBarFlags[] = {
    {CToolBarPage::IDC_THREE_ICONS, &V::bThreeToolbarIcons, FALSE},
    {CToolBarPage::IDC_SCENES_ICON, &V::bScenesIconPref, FALSE},
    {CToolBarPage::IDC_LIMIT_POPUPS, &V::bLimitCheckPopups, FALSE},
};
constexpr List kToolBarLists[] = {
    {CToolBarPage::IDC_NAV_POSITION, &V::nNavBarPosition, FALSE},
    {CToolBarPage::IDC_ICON_SIZE, &V::nIconSize, TRUE},
    {CToolBarPage::IDC_ICON_SUBMENU, &V::nIconSubmenu, TRUE},
    {CToolBarPage::IDC_ICON_SPACING, &V::nIconSpacing, TRUE},
    {CToolBarPage::IDC_ICON_COLUMNS, &V::nIconColumns, TRUE},
};

constexpr Flag kWarningFlags[] = {
    {CWarningsPage::IDC_CHANGE_ALL, &V::bChangeAllInstances, FALSE},
    {CWarningsPage::IDC_ADD_TO_MOVIE, &V::bAddToMovieMsg, FALSE},
    {CWarningsPage::IDC_FTP_NOTICE, &V::bNotifySwfHtmlExport, FALSE},
    {CWarningsPage::IDC_TASK_HINTS, &V::bTaskHints, FALSE},
    {CWarningsPage::IDC_ANIMATION_MISSING, &V::bAnimationMissing, TRUE},
};

constexpr Flag kPlayFlags[] = {
    {CPlayerOptionPage::IDC_MARK_OF_WEB, &V::bMarkOfWeb, FALSE},
    {CPlayerOptionPage::IDC_STABILITY, &V::bMFCYieldExtra, TRUE},
};

constexpr Flag kSaveFlags[] = {
    {CSaveOptions::IDC_COMPRESSED, &V::bSaveCompressed, FALSE},
    {CSaveOptions::IDC_AUTO_SAVE, &V::bAutoSave, FALSE},
};
constexpr List kSaveLists[] = {
    {CSaveOptions::IDC_INTERVAL, &V::nAutoSaveInterval, FALSE},
};

// The navigation bar's two places, as the list shows them.
constexpr UINT kStrNavOnBottom = 3763; // "Frame navigation toolbar on bottom"
constexpr UINT kStrNavOnTop = 3764;    // "Frame navigation toolbar on top"
constexpr UINT kStrSelectPath = 1495;  // "Select Path"
constexpr UINT kStrSelectFolder = 2705; // "Select Folder"

} // namespace

// ---------------------------------------------------------------------------
// The pages' common part

CPreferenceValuesPage::CPreferenceValuesPage(UINT nIDTemplate, LPCTSTR lpszCaption,
                                             std::span<const FlagControl> flags, std::span<const ListControl> lists)
    : CPreferencePage(nIDTemplate, lpszCaption), m_flags(flags), m_lists(lists)
{
    // One handler serves all entries of a kind. It gets the control's ID and searches the table
    // for it, so a new check box or list needs a table entry and a control, but no handler of its
    // own.
    for (const FlagControl& flag : m_flags)
        AddCommandEntry(CN_COMMAND, flag.nID, flag.nID, [this](UINT nID) { OnFlag(nID); });
    for (const ListControl& list : m_lists)
        AddCommandEntry(CBN_SELCHANGE, list.nID, list.nID, [this](UINT nID) { OnListChange(nID); });
}

// Without a dialog the values set by the page's constructor stay. The member pointers belong to
// QxPreferenceValues and apply to the dialog as well, because CPreferencesDlg derives from that
// struct.
void CPreferenceValuesPage::LoadFromWorkingCopy()
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    if (!pDlg)
        return;
    for (const FlagControl& flag : m_flags)
        m_values.*flag.pValue = pDlg->*flag.pValue;
    for (const ListControl& list : m_lists)
        m_values.*list.pValue = pDlg->*list.pValue;
}

BOOL CPreferenceValuesPage::OnInitDialog()
{
    // The base call comes first, as it runs the data exchange that puts m_values into the
    // controls.
    CPreferencePage::OnInitDialog();
    for (const FlagControl& flag : m_flags)
        if (flag.bHidden)
            HideControl(flag.nID);
    for (const ListControl& list : m_lists)
        if (list.bHidden)
            HideControl(list.nID);
    return TRUE;
}

// Works in both directions, as MFC calls it to fill the controls and to read them back. Hidden
// entries are left out, so reading back cannot replace their loaded values with the state of a
// control the user never saw.
void CPreferenceValuesPage::DoDataExchange(CDataExchange* pDX)
{
    CPreferencePage::DoDataExchange(pDX);
    for (const FlagControl& flag : m_flags)
        if (!flag.bHidden)
            DDX_Check(pDX, static_cast<int>(flag.nID), m_values.*flag.pValue);
    for (const ListControl& list : m_lists)
        if (!list.bHidden)
            DDX_CBIndex(pDX, static_cast<int>(list.nID), m_values.*list.pValue);
}

void CPreferenceValuesPage::OnFlag(UINT nID)
{
    for (const FlagControl& flag : m_flags) {
        if (flag.nID != nID)
            continue;
        // The stored value is flipped instead of read from the control. This matches the display
        // because the automatic check box flips itself on the same click and both started out
        // equal through DoDataExchange. Any nonzero value becomes FALSE, and zero becomes TRUE.
        m_values.*flag.pValue = m_values.*flag.pValue ? FALSE : TRUE;
        if (CPreferencesDlg* pDlg = GetPreferencesDlg())
            pDlg->*flag.pValue = m_values.*flag.pValue;
    }
}

void CPreferenceValuesPage::OnListChange(UINT nID)
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID)));
    for (const ListControl& list : m_lists) {
        if (list.nID != nID || !pList)
            continue;
        // The stored value is the row's index, not its text: choosing "30" in the auto save list
        // stores 2.
        m_values.*list.pValue = pList->GetCurSel();
        if (CPreferencesDlg* pDlg = GetPreferencesDlg())
            pDlg->*list.pValue = m_values.*list.pValue;
    }
}

// The control is disabled as well as hidden, so that it takes no keyboard or mouse input.
void CPreferenceValuesPage::HideControl(UINT nID)
{
    if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) {
        pControl->ShowWindow(SW_HIDE);
        pControl->EnableWindow(FALSE);
    }
}

// ---------------------------------------------------------------------------
// Toolbars

CToolBarPage::CToolBarPage() : CPreferenceValuesPage(IDD, "Toolbars", kToolBarFlags, kToolBarLists)
{
    // These values hold until LoadFromWorkingCopy replaces them, which it can do for all of them,
    // since each has an entry in this page's tables. The -1 stands for no selected row.
    m_values.nNavBarPosition = -1;
    m_values.bThreeToolbarIcons = FALSE;
    m_values.bScenesIconPref = FALSE;
    m_values.bLimitCheckPopups = FALSE;
    m_values.nIconSize = 0;
    m_values.nIconSubmenu = 0;
    m_values.nIconSpacing = 1;
    m_values.nIconColumns = 0;
    // The two bar switches have no table entry. Their state lives in members of this page, and
    // OnBarSwitch does not pass it on to the working copy.
    for (UINT nID : {IDC_TOOLS_TOOLBAR, IDC_STATUS_BAR})
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT n) { OnBarSwitch(n); });
}

void CToolBarPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 159, WS_CHILD);
    AddButton("Toolbar Icons", IDC_STATIC, 7, 7, 276, 78, BS_GROUPBOX);
    AddButton("Include 3 additional icons on main toolbar", IDC_THREE_ICONS, 14, 19, 262, 10, BS_AUTOCHECKBOX);
    AddStatic("Toolbar positioning", IDC_STATIC, 14, 35, 70, 8);
    AddComboBox(IDC_NAV_POSITION, 88, 33, 150, 60);
    AddStatic("Note: Requires that application be re-opened to take effect.\r\n"
              "Inclusion of extra icons requires screen resolution of 1024 or greater. ",
              IDC_STATIC, 14, 53, 262, 26);
    AddButton("Scenes Icon", IDC_STATIC, 7, 89, 276, 26, BS_GROUPBOX);
    AddButton("Include on Navigation Toolbar", IDC_SCENES_ICON, 14, 101, 262, 10, BS_AUTOCHECKBOX);
    AddButton("Position Bounds", IDC_STATIC, 7, 119, 276, 26, BS_GROUPBOX);
    AddButton("Limit positions to monitor area (turn off for dual monitors)", IDC_LIMIT_POPUPS, 14, 131, 262, 10,
              BS_AUTOCHECKBOX);

    // Hidden: the palette's layout lists and two bar switches.
    AddButton("Tools toolbar", IDC_TOOLS_TOOLBAR, 14, 148, 60, 10, BS_AUTOCHECKBOX);
    AddButton("Status bar", IDC_STATUS_BAR, 80, 148, 60, 10, BS_AUTOCHECKBOX);
    // This must stay an aggregate: brace initialization then keeps the item arrays alive as long
    // as the hidden array itself. A constructor that took the list and stored it would leave it
    // pointing at an array already gone.
    struct HiddenList
    {
        UINT nID;
        std::initializer_list<const char*> items;
    };
    const HiddenList hidden[] = {
        {IDC_ICON_SIZE, {"16 x 16", "24 x 24"}},
        {IDC_ICON_SUBMENU, {"Popup menu", "Mini toolbar"}},
        {IDC_ICON_SPACING, {"Compact", "Normal", "Expanded"}},
        {IDC_ICON_COLUMNS, {"Single", "Double"}},
    };
    int x = 150;
    for (const HiddenList& list : hidden) {
        // The order of the items is part of the stored value, since the row index is what gets
        // saved: a spacing of 1 selects "Normal". Reordering items would change the meaning of
        // existing settings.
        CComboBox* pList = AddComboBox(list.nID, x, 146, 30, 60);
        for (const char* item : list.items)
            pList->AddString(item);
        // Each list is 30 units wide with a gap of 3, so the four stand at 150, 183, 216 and 249.
        x += 33;
    }
}

BOOL CToolBarPage::OnInitDialog()
{
    CPreferenceValuesPage::OnInitDialog();
    for (UINT nID : {IDC_TOOLS_TOOLBAR, IDC_STATUS_BAR})
        HideControl(nID);
    CheckDlgButton(static_cast<int>(IDC_TOOLS_TOOLBAR), m_bToolsToolbar ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_STATUS_BAR), m_bStatusBar ? BST_CHECKED : BST_UNCHECKED);

    if (auto* pPosition = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_NAV_POSITION)))) {
        // The base call has already run the data exchange, but this list gets its texts only now.
        // The selection is therefore set again after filling, with row 0 for the bottom and row 1
        // for the top.
        pPosition->ResetContent();
        for (UINT nStr : {kStrNavOnBottom, kStrNavOnTop}) {
            CString text;
            text.LoadString(nStr);
            text.TrimLeft();
            pPosition->AddString(text);
        }
        pPosition->SetCurSel(m_values.nNavBarPosition);
    }
    // The hidden lists show their values too; the columns list only counts
    // with the larger icons.
    for (const ListControl& list : m_lists)
        if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(list.nID))))
            pList->SetCurSel(m_values.*list.pValue);
    if (CWnd* pColumns = GetDlgItem(static_cast<int>(IDC_ICON_COLUMNS)))
        pColumns->EnableWindow(m_values.nIconSize != 0);
    return TRUE;
}

void CToolBarPage::OnListChange(UINT nID)
{
    // The base call has to come first: it stores the new icon size in m_values, which the test
    // below reads.
    CPreferenceValuesPage::OnListChange(nID);
    if (nID == IDC_ICON_SIZE)
        if (CWnd* pColumns = GetDlgItem(static_cast<int>(IDC_ICON_COLUMNS)))
            pColumns->EnableWindow(m_values.nIconSize != 0);
}

void CToolBarPage::OnBarSwitch(UINT nID)
{
    // A reference picks the member, so the assignment below changes the page's own flag. An ID
    // other than that of the tools toolbar means the status bar, which holds because the
    // constructor maps just these two.
    BOOL& flag = nID == IDC_TOOLS_TOOLBAR ? m_bToolsToolbar : m_bStatusBar;
    flag = flag ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------
// Messages/Warnings

CWarningsPage::CWarningsPage() : CPreferenceValuesPage(IDD, "Messages/Warnings", kWarningFlags, {})
{
    // Starting values for a page without a dialog; LoadFromWorkingCopy replaces all five through
    // the table.
    m_values.bChangeAllInstances = FALSE;
    m_values.bAddToMovieMsg = FALSE;
    m_values.bNotifySwfHtmlExport = TRUE;
    m_values.bTaskHints = TRUE;
    m_values.bAnimationMissing = TRUE;
}

void CWarningsPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 194, WS_CHILD);
    AddButton("Display These Messages and Warnings", IDC_STATIC, 7, 7, 276, 78, BS_GROUPBOX);
    AddButton("This will change all instances of this symbol. Make the change?", IDC_CHANGE_ALL, 14, 21, 262, 10,
              BS_AUTOCHECKBOX);
    AddButton("Add to movie -- current frame, all frames, current frame to last", IDC_ADD_TO_MOVIE, 14, 36, 262, 10,
              BS_AUTOCHECKBOX);
    AddButton("Ftp instructions after exporting as Swf/Html export", IDC_FTP_NOTICE, 14, 51, 262, 10,
              BS_AUTOCHECKBOX);
    AddButton("Task specific hints", IDC_TASK_HINTS, 14, 66, 262, 10, BS_AUTOCHECKBOX);
    // This box stands at 92, below the group that ends at 85. Its table entry marks it hidden, so
    // OnInitDialog takes it off the page.
    AddButton("Animation missing?", IDC_ANIMATION_MISSING, 14, 92, 262, 10, BS_AUTOCHECKBOX);
}

// ---------------------------------------------------------------------------
// Play

CPlayerOptionPage::CPlayerOptionPage() : CPreferenceValuesPage(IDD, "Play", kPlayFlags, {})
{
    m_values.nBrowser = 0;
    m_values.bMarkOfWeb = TRUE;
    m_values.bMFCYieldExtra = TRUE;
    m_values.strWorkFolder.Empty();
    for (UINT nID : {IDC_INTERNAL_BROWSER, IDC_DEFAULT_BROWSER})
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT n) { OnBrowser(n); });
    MapCommand(IDC_SELECT_PATH, &CPlayerOptionPage::OnSelectPath);
}

// The tables carry just BOOL flags and list indexes, so the browser choice and the folder are
// copied here. Any nonzero browser value becomes 1, because DDX_Radio takes the value as the
// position of a button in its group, and there are two buttons.
void CPlayerOptionPage::LoadFromWorkingCopy()
{
    CPreferenceValuesPage::LoadFromWorkingCopy();
    if (const CPreferencesDlg* pDlg = GetPreferencesDlg()) {
        m_values.nBrowser = pDlg->nBrowser ? 1 : 0;
        m_values.strWorkFolder = pDlg->strWorkFolder;
    }
}

void CPlayerOptionPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 194, WS_CHILD);
    AddButton("Web Browser", IDC_STATIC, 7, 7, 276, 42, BS_GROUPBOX);
    // WS_GROUP on the first radio button starts the group that DDX_Radio walks through, and
    // WS_GROUP on the folder field ends it. The two buttons must stay in this order, since their
    // positions are the stored values 0 and 1.
    AddButton("The program's own Play window", IDC_INTERNAL_BROWSER, 14, 19, 200, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Default browser", IDC_DEFAULT_BROWSER, 14, 33, 200, 10, BS_AUTORADIOBUTTON);
    AddStatic("Play animation from this directory", IDC_STATIC, 7, 58, 200, 8);
    AddEdit(IDC_PLAY_FOLDER, 7, 69, 252, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_GROUP);
    AddButton("...", IDC_SELECT_PATH, 263, 69, 20, 14)->SetTip(AfxLoadStringOr(kStrSelectPath, "Select Path"));
    // A check box does not wrap its text: the line is broken where it would.
    AddButton("Mark of the Web comment line in the page, so that a browser opens\na page saved on this computer without a local-file warning",
              IDC_MARK_OF_WEB, 7, 92, 276, 18, BS_AUTOCHECKBOX);
    AddButton("Maximum internal player stability (will probably decrease animation speed)", IDC_STABILITY, 7, 116,
              276, 10, BS_AUTOCHECKBOX);
}

BOOL CPlayerOptionPage::OnInitDialog()
{
    CPreferenceValuesPage::OnInitDialog();
    SetDlgItemText(static_cast<int>(IDC_PLAY_FOLDER), m_values.strWorkFolder);
    // The common data exchange passes over this check box because its table entry is hidden, so
    // its state is set by hand.
    CheckDlgButton(static_cast<int>(IDC_STABILITY), m_values.bMFCYieldExtra ? BST_CHECKED : BST_UNCHECKED);
    // The Html5 levels write no page that would carry the comment.
    if (QxAtHtml5Level())
        HideControl(IDC_MARK_OF_WEB);
    return TRUE;
}

void CPlayerOptionPage::DoDataExchange(CDataExchange* pDX)
{
    // The base call exchanges the check boxes of the table; the radio buttons need their own line,
    // as no table describes them. It names the first button of the group.
    CPreferenceValuesPage::DoDataExchange(pDX);
    DDX_Radio(pDX, static_cast<int>(IDC_INTERNAL_BROWSER), m_values.nBrowser);
}

void CPlayerOptionPage::OnBrowser(UINT nID)
{
    // The choice follows from the ID of the button pressed, so the state of the buttons does not
    // have to be read.
    m_values.nBrowser = nID == IDC_DEFAULT_BROWSER ? 1 : 0;
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->nBrowser = m_values.nBrowser;
}

void CPlayerOptionPage::OnSelectPath()
{
    const CString caption = AfxLoadStringOr(kStrSelectFolder, "Select Folder");
    CPathDialog chooser(caption, nullptr, m_values.strWorkFolder, this);
    // Cancelling leaves the field, m_values and the working copy as they were. After OK all three
    // get the new folder, and the next call opens the browser with it.
    if (chooser.DoModal() != IDOK)
        return;
    m_values.strWorkFolder = chooser.GetPathName();
    SetDlgItemText(static_cast<int>(IDC_PLAY_FOLDER), m_values.strWorkFolder);
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->strWorkFolder = m_values.strWorkFolder;
}

// ---------------------------------------------------------------------------
// Save

CSaveOptions::CSaveOptions() : CPreferenceValuesPage(IDD, "Save", kSaveFlags, kSaveLists)
{
    // Starting values until the working copy is loaded; an interval of 0 is the first row, "10".
    m_values.bSaveCompressed = FALSE;
    m_values.bAutoSave = FALSE;
    m_values.nAutoSaveInterval = 0;
}

void CSaveOptions::BuildControls()
{
    SetTemplate(GetCaption(), 288, 154, WS_CHILD);
    AddButton("Compression", IDC_STATIC, 7, 7, 274, 28, BS_GROUPBOX);
    AddButton("Save .ziv file compressed", IDC_COMPRESSED, 14, 19, 260, 10, BS_AUTOCHECKBOX);
    AddButton("Auto Save", IDC_STATIC, 7, 41, 274, 48, BS_GROUPBOX);
    AddButton("Auto save (only activated after file has been saved once)", IDC_AUTO_SAVE, 14, 53, 260, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Auto save every ", IDC_STATIC, 14, 71, 56, 8);
    CComboBox* pInterval = AddComboBox(IDC_INTERVAL, 72, 69, 36, 80);
    // Row r stands for (r + 1) * 10 minutes, so row 0 is 10 and row 5 is 60. The stored index
    // depends on this order.
    for (const char* minutes : {"10", "20", "30", "40", "50", "60"})
        pInterval->AddString(minutes);
    AddStatic("minutes", IDC_STATIC, 112, 71, 40, 8);
}

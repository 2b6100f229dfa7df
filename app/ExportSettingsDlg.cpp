/*
 * Runs the export settings dialog: a sheet with an SWF page and an HTML page, plus the small
 * dialogs opened from the SWF page. The constructor of CExportSettingsDlg turns the document's
 * settings into list indices, texts and flags, and OnInitDialog hands these to the pages before it
 * creates the sheet. From then on the page handlers write each change through m_pOwner into the
 * dialog's fields, so the dialog holds the current state and a page's own fields mirror part of
 * it. The chosen version governs four options, which are cleared and greyed when it lies below 6.
 */
#include "app/ExportSettingsDlg.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "app/DocMovieCommands.h"
#include "app/FlashVersionDlg.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdlib>

// The HTML page derives from the template CHtmlSettingsForm<CPropertyPage> but names CPropertyPage
// here, so its run-time class chain leads straight to CPropertyPage. The template does not appear
// in it.
IMPLEMENT_DYNAMIC(CSwfSettingsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CHtmlSettingsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CExportSettingsSheet, CPropertySheet)

namespace {

constexpr UINT kHelpTip = 2793;              // "Help"
constexpr UINT kHelpPageBasic = 4490;        // the basic levels' page of the SWF settings
constexpr UINT kHelpPage = 4476;             // the other levels' page
constexpr UINT kUseMinimumVersion = 2738;    // "Use above minimum version"
constexpr UINT kMediaAtStart = 3761;
constexpr UINT kMediaAsUsed = 3762;
constexpr UINT kLocalFilesOnly = 3428;
constexpr UINT kNetworkOnly = 3429;
// This is a position in kVersionTexts, so it has to move if entries are added or reordered before
// it. VersionIndexOf gives the same result for a stored 8: 8 - 4 = 4.
constexpr int kVersion8Index = 4;            // "8 - ActionScript 1.0"

// The result is null both when the control does not exist and when it is no combo box, so callers
// test it before use.
CComboBox* ComboOf(CWnd* pWnd, UINT nID)
{
    return dynamic_cast<CComboBox*>(pWnd->GetDlgItem(static_cast<int>(nID)));
}

// Any non-zero value checks the box. A missing control, or one of another class, is passed over
// silently.
void SetCheckOf(CWnd* pWnd, UINT nID, int bChecked)
{
    if (auto* pButton = dynamic_cast<CButton*>(pWnd->GetDlgItem(static_cast<int>(nID))))
        pButton->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// ---------------------------------------------------------------------------
// CExportSettingsDlg

const char* const CExportSettingsDlg::kVersionTexts[kVersionEntries] = {
    "Use above minimum version", "5 - ActionScript 1.0", "6 - ActionScript 1.0", "7 - ActionScript 1.0",
    "8 - ActionScript 1.0",      "9 - ActionScript 3.0", "10 - ActionScript 3.0", "16 - ActionScript 3.0"};

// Maps a stored version to its place in kVersionTexts. The two must change together with
// StoredVersionOf, which does the reverse for the positions in the list.
int CExportSettingsDlg::VersionIndexOf(int storedVersion, int minimumVersion)
{
    if (storedVersion == -1)
        return 0;
    // The -2 is replaced by a real version first and then goes through the same mapping as the
    // others. With a minimum of 5 it becomes 6 and selects index 2; with a minimum of 9 it stays 9
    // and selects index 5.
    if (storedVersion == -2)
        storedVersion = std::max(minimumVersion, 6);
    // Versions 5 to 10 lie next to each other in the list from index 1, so 5 gives 1 and 10 gives
    // 6. Version 16 breaks the run and needs its own case.
    if (storedVersion >= 5 && storedVersion <= 10)
        return storedVersion - 4;
    if (storedVersion == 16)
        return 7;
    return -1;
}

// Index 0 goes back to -1, the automatic choice. A stored -2 does not survive the round trip:
// VersionIndexOf shows it as a concrete entry, so with a minimum of 7 it comes back as 7.
int CExportSettingsDlg::StoredVersionOf(int index, int unchanged)
{
    if (index == 0)
        return -1;
    if (index >= 1 && index <= 6)
        return index + 4;
    if (index == 7)
        return 16;
    // Reached for -1, the index VersionIndexOf gives for a version that the list does not offer.
    // Passing the stored version as `unchanged` thus keeps such a value intact.
    return unchanged;
}

// Keeps a reference to the document, which therefore has to outlive the dialog. The minimum
// version comes in as a number from the caller and is held as text, the form in which the page
// shows it and IsVersion6OrLater compares it.
CExportSettingsDlg::CExportSettingsDlg(CZivDoc& doc, int minimumVersion, CWnd* pParent)
    : CDialog(IDD, pParent), m_Doc(doc)
{
    m_strJpegQuality.Format("%d", doc.m_nJpegQuality);
    m_strMinVersion.Format("%d", minimumVersion);
    // The list starts at "2 bits", so the index is the bit count less two: 4 bits select index 2.
    m_nWavIndex = doc.m_nAdpcmBits - 2;
    m_nVersionIndex = VersionIndexOf(doc.m_nSwfVersion, minimumVersion);
    // Index 0 is the entry for placement at the beginning of the SWF and index 1 the one for
    // placement as used, so the flag is turned round here.
    m_nPlacementIndex = doc.m_bMediaAtStart ? 0 : 1;
    m_bTextVariable = doc.m_bTextVariableIsObjectName;
    m_bVersion6Components = doc.m_bIncludeVersion6Components;
    m_bVersion8Components = doc.m_bIncludeVersion8Components;
    m_bCompress = doc.m_bCompressSwf;
    m_bTransitions = doc.m_bExportTransitionsGif;
    m_nAlphaCompression = doc.m_nAlphaImageCompression;
    m_nSkinQuality = doc.m_nSkinJpegQuality;
    m_bHtmlText = doc.m_bHtmlTextNeedsVersion8;
    m_nPlaybackSecurity = doc.m_nPlaybackSecurity;
    m_strMetaTitle = doc.m_strMetadataTitle;
    m_strMetaDescription = doc.m_strMetadataDescription;
    m_bLoop = doc.m_bLoop;
    m_bTransparent = doc.m_bWindowModeTransparent;
    m_bAllowFullScreen = doc.m_bAllowFullScreen;
    m_bViewport = doc.m_bMobileViewport;
    m_nEmbedMethod = doc.m_nEmbedMethod;
    m_strFlashVars = doc.m_strFlashVars;
    m_strSubfolder = doc.m_strSwfSubfolder;
}

// Index 0 has no version of its own, so the minimum version decides, by comparison with fixed
// texts: "8" gives TRUE, "5" gives FALSE. For the other entries the index is enough: 1 is version
// 5, 2 to 7 are versions 6 to 16, and -1 (nothing selected) gives FALSE.
BOOL CExportSettingsDlg::IsVersion6OrLater() const
{
    if (m_nVersionIndex == 0) {
        for (const char* version : {"6", "7", "8", "9", "10", "16"})
            if (m_strMinVersion == version)
                return TRUE;
        return FALSE;
    }
    return m_nVersionIndex >= 2 && m_nVersionIndex <= 7;
}

void CExportSettingsDlg::BuildControls()
{
    SetTemplate("Export Settings", 390, 310);
    // Only marks where the sheet goes: the pages and their tabs, above the
    // buttons.
    AddStatic("", IDC_SHEET_PLACE, 0, 0, 389, 286)->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 276, 290, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 334, 290, 50, 14);
}

// Prepares the four version-dependent flags, fills both pages, links them to this dialog and then
// creates the sheet. That order matters, because the pages read their fields and m_pOwner when
// they are initialised.
BOOL CExportSettingsDlg::OnInitDialog()
{
    // The base call comes first. The placeholder is looked up further down and has to exist by
    // then.
    CDialog::OnInitDialog();
    if (!IsVersion6OrLater())
        m_bTextVariable = m_bVersion6Components = m_bVersion8Components = m_bCompress = 0;

    // The SWF page gets copies of just some values. The indices for sound, placement and version
    // are not among them; the page reads those from its owner.
    CSwfSettingsPage& swf = m_sheet.m_swfPage;
    swf.m_strJpegQuality = m_strJpegQuality;
    swf.m_strMinVersion = m_strMinVersion;
    swf.m_bTextVariable = m_bTextVariable;
    swf.m_bVersion6Components = m_bVersion6Components;
    swf.m_bVersion8Components = m_bVersion8Components;
    swf.m_bCompress = m_bCompress;
    swf.m_nPlaybackSecurity = m_nPlaybackSecurity;
    // The page has one read-only field for the meta data: it shows the title, or the description
    // when the title is empty. OnMetadata applies the same rule after an edit.
    swf.m_strMetadata = m_strMetaTitle.IsEmpty() ? m_strMetaDescription : m_strMetaTitle;
    CHtmlSettingsPage& html = m_sheet.m_htmlPage;
    html.m_bLoop = m_bLoop;
    html.m_bTransparent = m_bTransparent;
    html.m_bAllowFullScreen = m_bAllowFullScreen;
    html.m_bViewport = m_bViewport;
    html.m_nEmbedMethod = m_nEmbedMethod;
    html.m_strFlashVars = m_strFlashVars;
    html.m_strSubfolder = m_strSubfolder;
    // The mode is not stored but derived: a non-empty subfolder means mode 1.
    // CHtmlSettingsPage::OnSettingChanged keeps to this by storing an empty text in any other
    // mode.
    html.m_nSubfolderMode = m_strSubfolder.IsEmpty() ? 0 : 1;
    swf.m_pOwner = this;
    html.m_pOwner = this;

    // If the sheet cannot be created, the dialog still opens, with its OK and Cancel buttons but
    // without pages.
    if (m_sheet.Create(this)) {
        if (CWnd* pPlace = GetDlgItem(IDC_SHEET_PLACE)) {
            CRect rc;
            // GetWindowRect returns screen coordinates, while the sheet is positioned as a child
            // of this dialog, hence the conversion before the rectangle is used.
            pPlace->GetWindowRect(&rc);
            ScreenToClient(&rc);
            m_sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            // The pages are laid out after the sheet has its final size, since that size decides
            // the room they get.
            m_sheet.LayoutPages();
        }
        // Every page is made once, the first one last, so that all exist.
        for (int i = m_sheet.GetPageCount() - 1; i >= 0; --i)
            m_sheet.SetActivePage(i);
    }
    return TRUE;
}

// The sheet's window goes first, while this dialog's window still exists. The handle test covers a
// sheet that was never created.
void CExportSettingsDlg::OnDestroy()
{
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
    CDialog::OnDestroy();
}

// The pages are members of the sheet and are added by address, so they live as long as it does.
// The SWF page has index 0 and is the one left active when the dialog opens.
CExportSettingsSheet::CExportSettingsSheet()
{
    AddPage(&m_swfPage);
    AddPage(&m_htmlPage);
}

// ---------------------------------------------------------------------------
// CSwfSettingsPage

CSwfSettingsPage::CSwfSettingsPage() : CPropertyPage(IDD, "Flash Movie (SWF File)")
{
    // The quality box can be typed into as well as picked from, and Windows reports the two by
    // different notifications. Each therefore has its own handler, and both end in the same
    // fields.
    MapNotify(CBN_EDITCHANGE, IDC_JPEG_QUALITY, &CSwfSettingsPage::OnJpegQualityEdited);
    MapNotify(CBN_SELCHANGE, IDC_JPEG_QUALITY, &CSwfSettingsPage::OnJpegQualityChosen);
    MapNotify(CBN_SELCHANGE, IDC_WAV_COMPRESSION, &CSwfSettingsPage::OnWavChosen);
    MapNotify(CBN_SELCHANGE, IDC_PLACEMENT, &CSwfSettingsPage::OnPlacementChosen);
    MapNotify(CBN_SELCHANGE, IDC_VERSION, &CSwfSettingsPage::OnVersionChosen);
    MapNotify(CBN_SELCHANGE, IDC_PLAYBACK_SECURITY, &CSwfSettingsPage::OnSecurityChosen);
    MapCommand(IDC_TEXT_VARIABLE, &CSwfSettingsPage::OnToggleTextVariable);
    MapCommand(IDC_VERSION6_COMPONENTS, &CSwfSettingsPage::OnToggleVersion6Components);
    MapCommand(IDC_COMPRESS, &CSwfSettingsPage::OnToggleCompress);
    MapCommand(IDC_VERSION8_COMPONENTS, &CSwfSettingsPage::OnToggleVersion8Components);
    MapCommand(IDC_REASON, &CSwfSettingsPage::OnReason);
    MapCommand(IDC_VERSION_OPTIONS, &CSwfSettingsPage::OnVersionOptions);
    MapCommand(IDC_COMPONENTS_MORE, &CSwfSettingsPage::OnComponentsMore);
    MapCommand(IDC_IMAGE_OPTIONS, &CSwfSettingsPage::OnImageOptions);
    MapCommand(IDC_METADATA_EDIT, &CSwfSettingsPage::OnMetadata);
    MapCommand(IDC_HELP_BUTTON, &CSwfSettingsPage::OnHelp);
}

// The template is a child window because the page sits inside the sheet. Positions are fixed by
// hand, so a new row means moving the rows and group boxes below it.
void CSwfSettingsPage::BuildControls()
{
    SetTemplate(GetCaption(), 384, 246, WS_CHILD);
    AddButton("Quality", IDC_STATIC, 6, 4, 372, 44, BS_GROUPBOX);
    AddStatic("JPEG quality for images", IDC_STATIC, 14, 17, 100, 8);
    // CBS_DROPDOWN gives this box an edit field, which allows qualities between the listed steps.
    AddComboBox(IDC_JPEG_QUALITY, 118, 15, 44, 120, CBS_DROPDOWN | WS_VSCROLL);
    AddButton("Advanced...", IDC_IMAGE_OPTIONS, 170, 14, 56, 14);
    AddStatic("Wav sound compression", IDC_STATIC, 14, 33, 100, 8);
    AddComboBox(IDC_WAV_COMPRESSION, 118, 31, 44, 80);
    AddButton("", IDC_HELP_BUTTON, 352, 14, 18, 16);

    AddButton("Flash Version", IDC_STATIC, 6, 52, 372, 44, BS_GROUPBOX);
    AddStatic("Minimum version required", IDC_STATIC, 14, 65, 100, 8);
    AddEdit(IDC_MIN_VERSION, 118, 63, 30, 13, ES_READONLY | WS_BORDER);
    AddButton("Reason", IDC_REASON, 154, 62, 44, 14);
    AddButton("Advanced...", IDC_VERSION_OPTIONS, 204, 62, 56, 14);
    AddStatic("Export SWF as version", IDC_STATIC, 14, 81, 100, 8);
    AddComboBox(IDC_VERSION, 118, 79, 110, 120);

    AddButton("Loading Considerations", IDC_STATIC, 6, 100, 372, 28, BS_GROUPBOX);
    AddStatic("Image/sound placement", IDC_STATIC, 14, 113, 100, 8);
    AddComboBox(IDC_PLACEMENT, 118, 111, 200, 60);

    AddButton("Flash 6-16 Export Options (see Context Help)", IDC_OPTIONS_GROUP, 6, 132, 372, 110, BS_GROUPBOX);
    AddStatic("Local playback security", IDC_STATIC, 14, 145, 100, 8);
    AddComboBox(IDC_PLAYBACK_SECURITY, 118, 143, 110, 60);
    AddStatic("(Flash 8-16 only)", IDC_STATIC, 234, 145, 80, 8);
    AddStatic("Meta data", IDC_STATIC, 14, 161, 100, 8);
    AddEdit(IDC_METADATA, 118, 159, 110, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_METADATA_EDIT, 232, 159, 18, 13);
    AddStatic("(Flash 8-16 only)", IDC_STATIC, 256, 161, 80, 8);
    AddButton("Compress", IDC_COMPRESS, 14, 178, 120, 10, BS_AUTOCHECKBOX);
    AddButton("For backward compatibility, make the variable name of a dynamic text object its object name",
              IDC_TEXT_VARIABLE, 14, 192, 356, 10, BS_AUTOCHECKBOX);
    AddButton("Include Flash 6 action script components", IDC_VERSION6_COMPONENTS, 14, 206, 200, 10,
              BS_AUTOCHECKBOX);
    AddButton("Include Flash 8/9 action script components", IDC_VERSION8_COMPONENTS, 14, 220, 200, 10,
              BS_AUTOCHECKBOX);
    AddButton("Advanced...", IDC_COMPONENTS_MORE, 220, 218, 56, 14);
}

// Fills the lists before selecting in them, then sets the check boxes, then adapts the controls to
// the skill level and version. Without an owner the lists still get their entries and fall back to
// default selections.
BOOL CSwfSettingsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON))) {
        pHelp->SetWindowText("?");
        pHelp->SetTip(AfxLoadStringOr(kHelpTip, "Help"));
    }
    CExportSettingsDlg* d = m_pOwner;
    if (CComboBox* pCombo = ComboOf(this, IDC_JPEG_QUALITY))
        for (int q = 20; q <= 95; q += 5) {
            CString text;
            text.Format("%d", q);
            pCombo->AddString(text);
        }
    if (CComboBox* pCombo = ComboOf(this, IDC_WAV_COMPRESSION)) {
        // The order of these texts is what gives m_nWavIndex its meaning: index 0 is 2 bits and
        // index 3 is 5 bits.
        for (const char* text : {"2 bits", "3 bits", "4 bits", "5 bits"})
            pCombo->AddString(text);
        pCombo->SetCurSel(d ? d->m_nWavIndex : 0);
    }
    if (CComboBox* pCombo = ComboOf(this, IDC_PLACEMENT)) {
        pCombo->AddString(AfxLoadStringOr(kMediaAtStart, "Export images and sounds at beginning of swf"));
        pCombo->AddString(AfxLoadStringOr(kMediaAsUsed, "Export images and sounds as they are used"));
        pCombo->SetCurSel(d ? d->m_nPlacementIndex : 0);
    }
    if (CComboBox* pCombo = ComboOf(this, IDC_VERSION)) {
        pCombo->AddString(AfxLoadStringOr(kUseMinimumVersion, CExportSettingsDlg::kVersionTexts[0]));
        for (int i = 1; i < CExportSettingsDlg::kVersionEntries; ++i)
            pCombo->AddString(CExportSettingsDlg::kVersionTexts[i]);
        // An index of -1, from a stored version outside the list or from a missing owner, leaves
        // the box without a selection.
        pCombo->SetCurSel(d ? d->m_nVersionIndex : -1);
    }
    if (CComboBox* pCombo = ComboOf(this, IDC_PLAYBACK_SECURITY)) {
        pCombo->AddString(AfxLoadStringOr(kLocalFilesOnly, "Access local files only"));
        pCombo->AddString(AfxLoadStringOr(kNetworkOnly, "Access network only"));
        pCombo->SetCurSel(m_nPlaybackSecurity);
    }
    SetCheckOf(this, IDC_TEXT_VARIABLE, m_bTextVariable);
    SetCheckOf(this, IDC_VERSION6_COMPONENTS, m_bVersion6Components);
    SetCheckOf(this, IDC_VERSION8_COMPONENTS, m_bVersion8Components);
    SetCheckOf(this, IDC_COMPRESS, m_bCompress);

    if (QxIsBasicSkill()) {
        // At the basic level these six controls disappear, but the values behind them are left as
        // they were handed over. The Compress box is not in this list and stays visible.
        for (UINT id : {IDC_TEXT_VARIABLE, IDC_VERSION6_COMPONENTS, IDC_VERSION8_COMPONENTS, IDC_COMPONENTS_MORE,
                        IDC_IMAGE_OPTIONS, IDC_VERSION_OPTIONS})
            if (CWnd* pControl = GetDlgItem(id)) {
                pControl->EnableWindow(FALSE);
                pControl->ShowWindow(SW_HIDE);
            }
    } else if (d && !d->IsVersion6OrLater()) {
        // At the other levels a version below 6 leaves the options in view, unchecked and greyed.
        ClearVersion6Options();
        EnableVersion6Options(FALSE);
    }
    // The quality is set as text rather than as a selection, so a value that is not in the list,
    // such as 87, is shown too.
    if (CComboBox* pCombo = ComboOf(this, IDC_JPEG_QUALITY))
        pCombo->SetWindowText(m_strJpegQuality);
    if (CWnd* pEdit = GetDlgItem(IDC_MIN_VERSION))
        pEdit->SetWindowText(m_strMinVersion);
    if (CWnd* pEdit = GetDlgItem(IDC_METADATA))
        pEdit->SetWindowText(m_strMetadata);
    return TRUE;
}

// Returns exactly 0 or 1, and 0 when the button is missing, so the result can go straight into the
// flags.
int CSwfSettingsPage::CheckOf(UINT nID) const
{
    auto* pButton = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(nID)));
    return pButton && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
}

// Each flag exists three times: on the page, in the owner and as the state of a check box. All
// three are reset together; otherwise an unchecked box could stand beside a flag that is still set
// in the owner.
void CSwfSettingsPage::ClearVersion6Options()
{
    m_bTextVariable = m_bVersion6Components = m_bVersion8Components = m_bCompress = 0;
    if (m_pOwner)
        m_pOwner->m_bTextVariable = m_pOwner->m_bVersion6Components = m_pOwner->m_bVersion8Components =
            m_pOwner->m_bCompress = 0;
    for (UINT id : {IDC_TEXT_VARIABLE, IDC_VERSION6_COMPONENTS, IDC_VERSION8_COMPONENTS, IDC_COMPRESS})
        SetCheckOf(this, id, 0);
}

// The group box and the button for further component options carry no flag, so they are greyed
// here but do not occur in ClearVersion6Options. The controls for playback security and meta data
// are not touched.
void CSwfSettingsPage::EnableVersion6Options(BOOL bEnable)
{
    for (UINT id : {IDC_OPTIONS_GROUP, IDC_TEXT_VARIABLE, IDC_VERSION6_COMPONENTS, IDC_VERSION8_COMPONENTS,
                    IDC_COMPRESS, IDC_COMPONENTS_MORE})
        if (CWnd* pControl = GetDlgItem(id))
            pControl->EnableWindow(bEnable);
}

// Runs on every change of the typed text and stores it as it stands, even when empty or half
// typed. Only the upper end is limited: "100" becomes "95". A lower limit at this point would get
// in the way of typing, since "85" passes through "8".
void CSwfSettingsPage::OnJpegQualityEdited()
{
    CComboBox* pCombo = ComboOf(this, IDC_JPEG_QUALITY);
    if (!pCombo)
        return;
    CString text;
    pCombo->GetWindowText(text);
    // Higher qualities only make the file larger.
    if (std::atoi(text) > 95) {
        text = "95";
        pCombo->SetWindowText(text);
    }
    m_strJpegQuality = text;
    if (m_pOwner)
        m_pOwner->m_strJpegQuality = text;
}

void CSwfSettingsPage::OnJpegQualityChosen()
{
    CComboBox* pCombo = ComboOf(this, IDC_JPEG_QUALITY);
    if (!pCombo || pCombo->GetCurSel() < 0)
        return;
    // The text comes from the list and not from the edit field, because Windows sends
    // CBN_SELCHANGE before the edit field shows the new choice.
    pCombo->GetLBText(pCombo->GetCurSel(), m_strJpegQuality);
    if (m_pOwner)
        m_pOwner->m_strJpegQuality = m_strJpegQuality;
}

void CSwfSettingsPage::OnWavChosen()
{
    if (CComboBox* pCombo = ComboOf(this, IDC_WAV_COMPRESSION); pCombo && m_pOwner)
        m_pOwner->m_nWavIndex = pCombo->GetCurSel();
}

void CSwfSettingsPage::OnPlacementChosen()
{
    if (CComboBox* pCombo = ComboOf(this, IDC_PLACEMENT); pCombo && m_pOwner)
        m_pOwner->m_nPlacementIndex = pCombo->GetCurSel();
}

// Unlike sound and placement, this index is kept on the page as well as in the owner, because
// OnInitDialog selects from the page's copy.
void CSwfSettingsPage::OnSecurityChosen()
{
    if (CComboBox* pCombo = ComboOf(this, IDC_PLAYBACK_SECURITY)) {
        m_nPlaybackSecurity = pCombo->GetCurSel();
        if (m_pOwner)
            m_pOwner->m_nPlaybackSecurity = m_nPlaybackSecurity;
    }
}

// Asks for confirmation before anything is stored. The owner's index is still the old one at that
// point, which is what makes it possible to restore the list after a refusal.
void CSwfSettingsPage::OnVersionChosen()
{
    CComboBox* pCombo = ComboOf(this, IDC_VERSION);
    if (!pCombo || !m_pOwner)
        return;
    const int chosen = pCombo->GetCurSel();
    if (!QxConfirmFlashVersionChange(m_pOwner->m_Doc, m_pOwner->m_nVersionIndex, chosen,
                                     std::atoi(m_pOwner->m_strMinVersion))) {
        // Setting the selection from code sends no CBN_SELCHANGE, so going back does not ask the
        // question again.
        pCombo->SetCurSel(m_pOwner->m_nVersionIndex);
        return;
    }
    // The new index has to be stored before IsVersion6OrLater is called, since that method reads
    // it.
    m_pOwner->m_nVersionIndex = chosen;
    if (!QxIsAdvancedSkill())
        return;
    // Choosing "5 - ActionScript 1.0" (index 1) clears and greys the options. Going on to index 3
    // enables them again, but flags cleared on the way stay 0.
    const BOOL bVersion6 = m_pOwner->IsVersion6OrLater();
    if (!bVersion6)
        ClearVersion6Options();
    EnableVersion6Options(bVersion6);
}

void CSwfSettingsPage::OnToggleTextVariable()
{
    m_bTextVariable = CheckOf(IDC_TEXT_VARIABLE);
    if (m_pOwner)
        m_pOwner->m_bTextVariable = m_bTextVariable;
}

void CSwfSettingsPage::OnToggleVersion6Components()
{
    m_bVersion6Components = CheckOf(IDC_VERSION6_COMPONENTS);
    if (m_pOwner)
        m_pOwner->m_bVersion6Components = m_bVersion6Components;
}

void CSwfSettingsPage::OnToggleCompress()
{
    m_bCompress = CheckOf(IDC_COMPRESS);
    if (m_pOwner)
        m_pOwner->m_bCompress = m_bCompress;
}

// The version-8 components play only in a version-8 movie: choosing them
// moves the version there, without the question of a change of road.
void CSwfSettingsPage::OnToggleVersion8Components()
{
    m_bVersion8Components = CheckOf(IDC_VERSION8_COMPONENTS);
    if (!m_pOwner)
        return;
    m_pOwner->m_bVersion8Components = m_bVersion8Components;
    CComboBox* pCombo = ComboOf(this, IDC_VERSION);
    if (m_bVersion8Components && pCombo && pCombo->GetCurSel() != kVersion8Index) {
        // A selection made from code does not reach OnVersionChosen, so the owner's index is set
        // by hand in the next step. Unchecking the box leaves the version where it is.
        pCombo->SetCurSel(kVersion8Index);
        m_pOwner->m_nVersionIndex = kVersion8Index;
    }
}

// The text is taken from the document itself; the dialog keeps no copy of it.
void CSwfSettingsPage::OnReason()
{
    if (m_pOwner)
        AfxMessageBox(m_pOwner->m_Doc.m_strVersionReason, MB_ICONINFORMATION);
}

// The one switch of the minimum-version calculation; it counts from the
// next opening of this dialog, as the dialog itself says.
void CSwfSettingsPage::OnVersionOptions()
{
    if (!m_pOwner)
        return;
    CVersionOptions dialog(m_pOwner->m_bHtmlText, this);
    // Cancel leaves the owner's flag alone. The minimum version on display is not worked out again
    // here.
    if (dialog.DoModal() == IDOK)
        m_pOwner->m_bHtmlText = dialog.m_bHtmlTextNeedsV8;
}

void CSwfSettingsPage::OnComponentsMore()
{
    if (!m_pOwner)
        return;
    CFlash8ComponentMoreDlg dialog(m_pOwner->m_bTransitions, this);
    if (dialog.DoModal() == IDOK)
        m_pOwner->m_bTransitions = dialog.m_bTransitions;
}

// Both values travel together: they are handed to the small dialog and taken over only after OK.
void CSwfSettingsPage::OnImageOptions()
{
    if (!m_pOwner)
        return;
    CJpeg32BitImages dialog(m_pOwner->m_nAlphaCompression, m_pOwner->m_nSkinQuality, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_pOwner->m_nAlphaCompression = dialog.m_nCompression;
    // Reverses the index calculation in the constructor of CJpeg32BitImages: index 2 gives 2 * 5 +
    // 80 = 90. The clamp also covers an index of -1 (no selection), which would give 75 and
    // becomes 80.
    m_pOwner->m_nSkinQuality = std::clamp(dialog.m_nQualityIndex * 5 + 80, 80, 95);
}

// The owner keeps title and description separately, while the page keeps just the one text it
// shows. Changing the description alone thus alters nothing on the page as long as there is a
// title.
void CSwfSettingsPage::OnMetadata()
{
    if (!m_pOwner)
        return;
    CMetaData dialog(m_pOwner->m_strMetaTitle, m_pOwner->m_strMetaDescription, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_pOwner->m_strMetaTitle = dialog.m_strTitle;
    m_pOwner->m_strMetaDescription = dialog.m_strDescription;
    m_strMetadata = dialog.m_strTitle.IsEmpty() ? dialog.m_strDescription : dialog.m_strTitle;
    if (CWnd* pEdit = GetDlgItem(IDC_METADATA))
        pEdit->SetWindowText(m_strMetadata);
}

// The help page depends on the skill level, as the basic level shows fewer controls.
void CSwfSettingsPage::OnHelp()
{
    CContextHelpDlg help(QxIsBasicSkill() ? kHelpPageBasic : kHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// CHtmlSettingsPage

CHtmlSettingsPage::CHtmlSettingsPage() : CHtmlSettingsForm(IDD, "HTML File") {}

// The page supplies just the frame, of the same size as the SWF page; the controls come from the
// shared form.
void CHtmlSettingsPage::BuildControls()
{
    SetTemplate(GetCaption(), 384, 246, WS_CHILD);
    BuildSettingsControls();
}

// Copies all the settings at once, whichever of them changed, so the owner cannot end up with a
// mixture of old and new values.
void CHtmlSettingsPage::OnSettingChanged()
{
    if (!m_pOwner)
        return;
    m_pOwner->m_bLoop = m_bLoop;
    m_pOwner->m_bTransparent = m_bTransparent;
    m_pOwner->m_bAllowFullScreen = m_bAllowFullScreen;
    m_pOwner->m_bViewport = m_bViewport;
    m_pOwner->m_nEmbedMethod = m_nEmbedMethod;
    m_pOwner->m_strFlashVars = m_strFlashVars;
    // The page keeps its own subfolder text when the mode is not 1; just the owner's copy becomes
    // empty. Changing back to mode 1 thus stores the text again.
    m_pOwner->m_strSubfolder = m_nSubfolderMode == 1 ? m_strSubfolder : CString();
}

// ---------------------------------------------------------------------------
// The small dialogs of the SWF page

void CFlash8ComponentMoreDlg::BuildControls()
{
    SetTemplate("More", 260, 50);
    AddButton("Export Bin/transitions.gif, required by most Slide Show component transitions", IDC_TRANSITIONS, 8,
              8, 244, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 146, 30, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 202, 30, 50, 14);
}

// Moves the flag both ways: into the check box when the dialog opens and back into m_bTransitions
// on OK.
void CFlash8ComponentMoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TRANSITIONS, m_bTransitions);
}

// Turns the quality into an index by whole steps of 5 from 80: 90 gives 2, and 87 is rounded down
// to index 1, which stands for 85. The clamp takes values outside the list to its ends, so 70
// gives 0 and 100 gives 3. Any non-zero compression counts as jpeg.
CJpeg32BitImages::CJpeg32BitImages(int nJpeg, int nQuality, CWnd* pParent)
    : CDialog(IDD, pParent), m_nCompression(nJpeg ? 1 : 0), m_nQualityIndex(std::clamp((nQuality - 80) / 5, 0, 3))
{
}

void CJpeg32BitImages::BuildControls()
{
    SetTemplate("Image Compression Options", 220, 66);
    AddStatic("Compression for 24bit with alpha channel", IDC_STATIC, 8, 10, 150, 8);
    AddComboBox(IDC_ALPHA_COMPRESSION, 160, 8, 52, 40);
    AddStatic("Jpeg quality for media player skins", IDC_STATIC, 8, 28, 150, 8);
    AddComboBox(IDC_SKIN_QUALITY, 160, 26, 52, 60);
    AddButton("OK", IDOK, 106, 46, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 162, 46, 50, 14);
}

// The lists are filled here, on the way to the controls, because DDX_CBIndex can select an entry
// only once it exists. The count test keeps a repeated transfer from adding the entries twice. The
// order of the texts has to match the indices used in the constructor and in OnImageOptions.
void CJpeg32BitImages::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        if (CComboBox* pCombo = ComboOf(this, IDC_ALPHA_COMPRESSION); pCombo && pCombo->GetCount() == 0)
            for (const char* text : {"zlib", "jpeg"})
                pCombo->AddString(text);
        if (CComboBox* pCombo = ComboOf(this, IDC_SKIN_QUALITY); pCombo && pCombo->GetCount() == 0)
            for (const char* text : {"80", "85", "90", "95"})
                pCombo->AddString(text);
    }
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_ALPHA_COMPRESSION, m_nCompression);
    DDX_CBIndex(pDX, IDC_SKIN_QUALITY, m_nQualityIndex);
}

void CMetaData::BuildControls()
{
    SetTemplate("Meta Data", 240, 120);
    AddStatic("Title", IDC_STATIC, 8, 8, 60, 8);
    AddEdit(IDC_TITLE, 8, 18, 224, 30, ES_MULTILINE | WS_BORDER | WS_VSCROLL);
    AddStatic("Description", IDC_STATIC, 8, 52, 60, 8);
    AddEdit(IDC_DESCRIPTION, 8, 62, 224, 34, ES_MULTILINE | WS_BORDER | WS_VSCROLL);
    AddButton("OK", IDOK, 126, 100, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 182, 100, 50, 14);
}

// Title and description are passed on as typed, with no limit on length and no check for empty
// text; OnMetadata deals with an empty title.
void CMetaData::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

/*
 * Runs the text and font dialog for static and dynamic text, with the edit field on a separate
 * page placed inside it. OnInitDialog adds the page, fills the font lists, and only then activates
 * the page and writes the text into its edit control. Changes of face, unit, style or size go
 * through handlers to the font-choice base, which shares the caller's font record. A short timer
 * moves the focus into the text after a page change. OnOK reads the face and the text from the
 * controls, and both ways of closing stop the timer and free the font entries.
 */
#include "text/dialogs/AddTextDlg.h"

#include "common/ContextHelpDlg.h"
#include "platform/IdleUpdate.h"

#include "text/fonts/FontName.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CRegTextPage, TStackedPage)
IMPLEMENT_DYNAMIC(CAddTextDlg, TStackedDialog)

namespace {

constexpr UINT kHelpStaticText = 912;   // "Context Help\addtext.htm"
constexpr UINT kHelpDynamicText = 913;  // "Context Help\adddynamictext.htm"
constexpr UINT kContextHelpTemplate = 4454;

} // namespace

// --- the text page -------------------------------------------------------------

void CRegTextPage::BuildControls()
{
    // A child window, because the page lives inside the dialog. The edit control has the same 394
    // by 118 size and so fills it.
    SetTemplate("", 394, 118, WS_CHILD);
    AddEdit(IDC_TEXT, 0, 0, 394, 118,
            ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER);
}

void CRegTextPage::DoDataExchange(CDataExchange* pDX)
{
    TStackedPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_Text);
    // The upper bound for the exchanged text; it is wider than the typing limit set in
    // OnInitDialog.
    DDV_MaxChars(pDX, m_Text, kMaxTextChars);
}

BOOL CRegTextPage::OnInitDialog()
{
    TStackedPage::OnInitDialog();
    if (CEdit* pEdit = GetEdit())
        pEdit->LimitText(kEditLimit);
    return TRUE;
}

// --- the dialog ------------------------------------------------------------------

CAddTextDlg::CAddTextDlg(UINT nIDTemplate, CMainFrame* pMainFrame, const CString& text, const CString& fontName,
                         LONG nWeight, BOOL bItalic, int nSize, int nSizeUnit, int nLetterSpacing, BYTE nCharSet,
                         LOGFONT* pLogFont, BOOL bDeviceFonts)
    : TStackedDialog(IDC_PLACEHOLDER, nIDTemplate), CFontChoice(pMainFrame, pLogFont),
      m_DeviceFonts(bDeviceFonts ? TRUE : FALSE), m_SizeUnit(nSizeUnit), m_Text(text), m_LetterSpacing(nLetterSpacing)
{
    m_Italic = bItalic ? TRUE : FALSE;
    m_CharSet = nCharSet;
    m_Weight = nWeight;
    m_RequestedFace = fontName;
    char size[16];
    // The starting size is at least 6, so a size of 0 opens as "6".
    std::snprintf(size, sizeof size, "%d", nSize < 6 ? 6 : nSize);
    m_SizeText = size;
    if (m_pLogFont) {
        // The extra zero byte ends a face name that fills all of lfFaceName.
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, m_pLogFont->lfFaceName, LF_FACESIZE);
        m_FaceName = face;
    }
    MapNotify(CBN_SELCHANGE, IDC_FACE, &CAddTextDlg::OnFaceChanged);
    // The script and size handlers belong to the font-choice base, which is
    // not the command target: they are reached through this dialog.
    AddCommandEntry(CBN_SELCHANGE, IDC_SCRIPT, IDC_SCRIPT, [this](UINT) { OnScriptSelected(); });
    MapNotify(CBN_SELCHANGE, IDC_UNIT, &CAddTextDlg::OnUnitChanged);
    AddCommandEntry(EN_CHANGE, IDC_SIZE, IDC_SIZE, [this](UINT) { OnSizeEdited(); });
    // Only the addresses are passed here. The two buttons have no window until DoDataExchange
    // binds them.
    AttachStyleButtons(&m_BoldBtn, &m_ItalicBtn);
    MapCommand(IDC_BOLD, &CAddTextDlg::OnBold);
    MapCommand(IDC_ITALIC, &CAddTextDlg::OnItalic);
    MapCommand(IDC_HELP, &CAddTextDlg::OnHelp);
    MapMessage(WM_IDLEUPDATECMDUI, &CAddTextDlg::OnIdleUpdate);
}

CAddTextDlg::~CAddTextDlg()
{
    FreeFontEntriesAfterClose();
}

void CAddTextDlg::BuildControls()
{
    // The template decides which controls are hidden here, while m_DeviceFonts decides about the
    // "pt" label in OnInitDialog. The unit list and that label share one spot, so a caller should
    // pass bDeviceFonts as TRUE with the dynamic template and FALSE with the other; then just one
    // of the two shows.
    const BOOL bDynamic = GetTemplateID() == IDD_DYNAMIC_TEXT;
    SetTemplate(bDynamic ? "Dynamic Text Type" : "Text and Font", 403, 160);
    auto* pFace = AddComboBox(IDC_FACE, 2, 4, 110, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddEdit(IDC_SIZE, 116, 4, 20, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddComboBox(IDC_UNIT, 139, 4, 28, 60);
    AddStatic("pt", IDC_PT_LABEL, 141, 6, 20, 9);
    AddButton("B", IDC_BOLD, 171, 3, 15, 14);
    AddButton("I", IDC_ITALIC, 188, 3, 15, 14);
    AddStatic("Script", IDC_SCRIPT_LABEL, 209, 6, 24, 9);
    auto* pScript = AddComboBox(IDC_SCRIPT, 234, 4, 72, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Letter spacing", IDC_SPACING_LABEL, 311, 6, 50, 9);
    AddEdit(IDC_LETTER_SPACING, 362, 4, 20, 13);
    AddButton("?", IDC_HELP, 386, 3, 15, 14);
    AddStatic("", IDC_PLACEHOLDER, 2, 22, 399, 125);
    // Serves only to mark the place for the page and is never seen itself.
    GetDlgItem(IDC_PLACEHOLDER)->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 296, 143, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 350, 143, 50, 14);
    // These controls are still created in the dynamic form, so the later lookups by id find them
    // and the unit list can be filled either way.
    if (bDynamic)
        for (UINT nID : {IDC_UNIT, IDC_SPACING_LABEL, IDC_LETTER_SPACING}) {
            GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
            GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
        }
    // There is no style list here, as the bold and italic buttons take its place. The edit control
    // doesn't exist yet either; OnInitDialog sets m_pPreviewWnd later.
    AttachControls(this, pFace, nullptr, pScript, nullptr);
}

void CAddTextDlg::DoDataExchange(CDataExchange* pDX)
{
    TStackedDialog::DoDataExchange(pDX);
    // The first exchange attaches the button objects to their windows; later ones leave them
    // attached.
    DDX_Control(pDX, IDC_BOLD, m_BoldBtn);
    DDX_Control(pDX, IDC_ITALIC, m_ItalicBtn);
    // The flag is TRUE for device fonts whatever the unit, and for other fonts only with "pt".
    // Static text in "px" is thus the one case that passes FALSE. OnInitDialog applies the same
    // condition, and the two must stay in step.
    ExchangeFontFields(pDX, m_FontName, m_LetterSpacing, m_SizeText, m_DeviceFonts || m_SizeUnit == 1);
}

BOOL CAddTextDlg::OnInitDialog()
{
    TStackedDialog::OnInitDialog();
    AddPage(CRegTextPage::IDD);

    ApplyHeightRule(m_DeviceFonts || m_SizeUnit == 1);
    // The font is made from the record as it stands now; later changes to the record reach the
    // preview through UpdatePreviewFont.
    if (m_pLogFont)
        m_PreviewFont.CreateFontIndirect(m_pLogFont);

    FillFaceList(m_DeviceFonts);
    ChooseInitialFace(TRUE);

    OpenStylesAndScripts();

    if (auto* pUnit = static_cast<CComboBox*>(GetDlgItem(IDC_UNIT))) {
        // The order carries meaning: index 0 is "px" and 1 is "pt", as in m_SizeUnit. A sorted
        // list would put "pt" first and swap the two.
        pUnit->AddString("px");
        pUnit->AddString("pt");
        pUnit->SetCurSel(m_SizeUnit ? 1 : 0);
    }
    // Depends on CreatePage having set m_pTextPage, so it must come after AddPage.
    m_pPreviewWnd = m_pTextPage ? m_pTextPage->GetEdit() : nullptr;
    UpdatePreviewFont();

    if (!m_DeviceFonts) {
        GetDlgItem(IDC_PT_LABEL)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PT_LABEL)->EnableWindow(FALSE);
    }
    ActivatePage(CRegTextPage::IDD);
    // The text goes straight into the control, after activation, because the dialog doesn't use
    // the page's own m_Text.
    if (m_pTextPage && m_pTextPage->GetEdit())
        m_pTextPage->GetEdit()->SetWindowText(m_Text);

    HideScriptAndSpacingInHtml5();
    // Starts the idle messages that OnIdleUpdate answers.
    QxEnableIdleUpdates(this);
    m_bStarted = TRUE;
    return TRUE;
}

TStackedPage* CAddTextDlg::CreatePage(UINT nPageId)
{
    if (nPageId != CRegTextPage::IDD)
        return nullptr;
    // The pointer is kept only for access and must not be deleted here.
    m_pTextPage = new CRegTextPage;
    return m_pTextPage;
}

void CAddTextDlg::OnPageChanged(UINT /*nPageId*/, BOOL /*bShown*/)
{
    // Runs for a page being hidden as well as shown. Each call restarts the delay: with changes at
    // 0 and 150 ms the focus moves once, at about 350 ms.
    StartFocusTimer();
}

void CAddTextDlg::GetFontSettings(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize, int& nLetterSpacing,
                                  BYTE& nCharSet) const
{
    GetChosenFont(face, nWeight, bItalic, nSize, nCharSet);
    nLetterSpacing = m_LetterSpacing;
}

// --- styles: the set of the face and the bold and italic buttons ------------

void CAddTextDlg::OnBold()
{
    ToggleBold();
}

void CAddTextDlg::OnItalic()
{
    ToggleItalic();
}

LRESULT CAddTextDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    // The buttons' enabled state is refreshed at idle time, so the handlers that change the face
    // needn't do it.
    EnableStyleButtons();
    return 0;
}

// --- other changes -------------------------------------------------------------

void CAddTextDlg::OnFaceChanged()
{
    // The styles are refreshed for the new face before the buttons are matched to them, and the
    // match comes before the index is applied.
    RefreshStyles();
    SelectStyleFromButtons();
    ApplyStyleIndex();
    FinishFaceChange();
}

void CAddTextDlg::OnUnitChanged()
{
    auto* pUnit = static_cast<CComboBox*>(GetDlgItem(IDC_UNIT));
    // No selection (-1) counts as "px", like index 0. The unit is stored before ReadBack, since
    // DoDataExchange takes its size rule from it.
    m_SizeUnit = (pUnit && pUnit->GetCurSel() > 0) ? 1 : 0;
    ReadBack();
    UpdatePreviewFont();
}

void CAddTextDlg::OnHelp()
{
    CContextHelpDlg help(m_DeviceFonts ? kHelpDynamicText : kHelpStaticText, kContextHelpTemplate, this);
    help.DoModal();
}

// --- the focus timer -------------------------------------------------------------

void CAddTextDlg::StartFocusTimer()
{
    // Drops a pending timer first, so at most one runs.
    StopFocusTimer();
    m_FocusTimer = SetTimer(kFocusTimerId, kFocusDelay, nullptr);
    // SetTimer returns 0 on failure. The dialog stays usable; only the automatic move of the focus
    // is lost.
    if (!m_FocusTimer)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void CAddTextDlg::StopFocusTimer()
{
    // May be called with no timer running, as happens on closing after the timer has fired.
    if (m_FocusTimer)
        KillTimer(m_FocusTimer);
    m_FocusTimer = 0;
}

void CAddTextDlg::OnTimer(UINT_PTR nIDEvent)
{
    // A Windows timer repeats, so it is stopped at its first tick. Otherwise it would pull the
    // focus back to the text every 200 ms.
    if (m_FocusTimer && nIDEvent == m_FocusTimer) {
        StopFocusTimer();
        if (m_pTextPage && m_pTextPage->GetEdit())
            m_pTextPage->GetEdit()->SetFocus();
    }
    TStackedDialog::OnTimer(nIDEvent);
}

// --- closing -------------------------------------------------------------------

void CAddTextDlg::OnOK()
{
    // With nothing selected (-1) the first entry is used, and if that has no font, both names
    // become "arial".
    int nIndex = m_pFaceList->GetCurSel();
    if (nIndex < 0)
        nIndex = 0;
    QxFaceEntry* pEntry = GetFaceEntry(nIndex);
    if (pEntry && pEntry->pFont) {
        // The two names may differ: m_FaceName is the font's own face name, m_FontName the name
        // shown in the list.
        pEntry->pFont->GetFaceName(m_FaceName);
        m_FontName = pEntry->strListedName;
    } else {
        m_FaceName = "arial";
        m_FontName = "arial";
    }
    // Read directly from the page's control, the counterpart of the SetWindowText in OnInitDialog.
    if (m_pTextPage && m_pTextPage->GetEdit())
        m_pTextPage->GetEdit()->GetWindowText(m_Text);
    // A failed check returns with the timer and the font entries untouched, as the dialog goes on
    // running.
    if (!UpdateData(TRUE))
        return;
    StopFocusTimer();
    CommitRecord();
    FreeFontEntries();
    EndDialog(IDOK);
}

void CAddTextDlg::OnCancel()
{
    // The timer is stopped before closing, so no late tick reaches for the page.
    StopFocusTimer();
    FreeFontEntries();
    TStackedDialog::OnCancel();
}

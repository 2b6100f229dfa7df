/*
 * Lets the user pick a face, style, script and size, and in most forms type a text, for five
 * dialog forms that share one layout. BuildControls creates the same controls for each template
 * and hides those a form doesn't use, so the data exchange can stay the same for all. The
 * constructor seeds the fields of the font-choice base, OnInitDialog fills the lists from them,
 * and each change then goes through a handler that updates the font and its preview. The entries
 * behind the face list last until OnOK or OnCancel frees them.
 */
#include "text/dialogs/AddNonRichTextDlg.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CAddNonRichTextDlg, CDialog)

namespace {

const char kCharSetNote[] = "Note: For some European character sets, only Arial, Courier New, and Times New Roman "
                            "will display characters correctly in the Flash player.";

// What differs between the forms. The null label also decides that the text and size controls are
// hidden.
struct TemplateLook
{
    UINT nId;
    const char* pszTitle;
    const char* pszTextLabel; // null: no text
};
constexpr TemplateLook kLooks[] = {
    {CAddNonRichTextDlg::IDD_LABEL_TEXT, "Label Text", "Label"},
    {CAddNonRichTextDlg::IDD_RICH_TEXT, "Rich Text Component", "Text"},
    {CAddNonRichTextDlg::IDD_LIST_BOX_TEXT, "List Box Text", "Example"},
    {CAddNonRichTextDlg::IDD_SLIDE_SHOW_CAPTIONS, "Font Details for Slide Show Captions", "Label"},
    {CAddNonRichTextDlg::IDD_ADD_FONT, "Add Font", nullptr},
};

// Falls back to the first row, "Label Text", for an id the table doesn't hold, so the result is
// always a valid reference.
const TemplateLook& LookOf(UINT nId)
{
    for (const TemplateLook& look : kLooks)
        if (look.nId == nId)
            return look;
    return kLooks[0];
}

} // namespace

CAddNonRichTextDlg::CAddNonRichTextDlg(UINT nIDTemplate, CMainFrame* pMainFrame, const CString& text,
                                       const CString& fontName, LONG nWeight, BOOL bItalic, int nSize,
                                       int nLetterSpacing, BYTE nCharSet, LOGFONT* pLogFont)
    : CDialog(nIDTemplate), CFontChoice(pMainFrame, pLogFont), m_Text(text), m_LetterSpacing(nLetterSpacing)
{
    // A BOOL may arrive as any nonzero int; it is reduced to TRUE or FALSE here.
    m_Italic = bItalic ? TRUE : FALSE;
    m_CharSet = nCharSet;
    m_Weight = nWeight;
    m_RequestedFace = fontName;
    char size[16];
    // Sizes below 6 are raised to 6: 4 becomes "6", while 12 stays "12". This applies to the
    // starting value only.
    std::snprintf(size, sizeof size, "%d", nSize < 6 ? 6 : nSize);
    m_SizeText = size;
    if (m_pLogFont) {
        // lfFaceName need not end in a null when it is full, so the copy goes into a zeroed buffer
        // one byte longer, which is always terminated.
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, m_pLogFont->lfFaceName, LF_FACESIZE);
        m_FaceName = face;
        // The caller's record takes the weight and slant already here, before the dialog opens.
        m_pLogFont->lfWeight = nWeight;
        m_pLogFont->lfItalic = bItalic ? 1 : 0;
    }
    MapNotify(CBN_SELCHANGE, IDC_FACE, &CAddNonRichTextDlg::OnFaceChanged);
    MapNotify(CBN_SELCHANGE, IDC_STYLE, &CAddNonRichTextDlg::OnStyleChanged);
    // The script and size handlers belong to the font-choice base, which is
    // not the command target: they are reached through this dialog.
    AddCommandEntry(CBN_SELCHANGE, IDC_SCRIPT, IDC_SCRIPT, [this](UINT) { OnScriptSelected(); });
    AddCommandEntry(EN_CHANGE, IDC_SIZE, IDC_SIZE, [this](UINT) { OnSizeEdited(); });
}

CAddNonRichTextDlg::~CAddNonRichTextDlg()
{
    // OnOK and OnCancel free the entries while the controls still exist; this call runs at
    // destruction, after the modal loop.
    FreeFontEntriesAfterClose();
}

void CAddNonRichTextDlg::BuildControls()
{
    const TemplateLook& look = LookOf(GetTemplateID());
    const bool bMultiLine = GetTemplateID() == IDD_RICH_TEXT;
    // The text height shifts everything below it. A single line of 14 gives a dialog 134 high with
    // the note at 81 and the buttons at 107; the 60 of the rich text form gives 180, 127 and 153.
    const int nTextHeight = bMultiLine ? 60 : 14;
    SetTemplate(look.pszTitle, 260, 120 + nTextHeight);

    AddStatic("Font", IDC_STATIC, 7, 9, 40, 9);
    auto* pFace = AddComboBox(IDC_FACE, 52, 7, 120, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Size", IDC_SIZE_LABEL, 180, 9, 20, 9);
    AddEdit(IDC_SIZE, 203, 7, 24, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("Style", IDC_STATIC, 7, 27, 40, 9);
    auto* pStyle = AddComboBox(IDC_STYLE, 52, 25, 120, 80);
    AddStatic("Script", IDC_SCRIPT_LABEL, 7, 45, 40, 9);
    auto* pScript = AddComboBox(IDC_SCRIPT, 52, 43, 120, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Letter spacing", IDC_SPACING_LABEL, 180, 45, 50, 9);
    AddEdit(IDC_LETTER_SPACING, 230, 43, 22, 13);
    AddStatic(look.pszTextLabel ? look.pszTextLabel : "", IDC_TEXT_LABEL, 7, 63, 40, 9);
    DWORD dwTextStyle = ES_AUTOHSCROLL | WS_BORDER;
    if (bMultiLine)
        dwTextStyle = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;
    // Read-only is added to the single-line style, so the example can be seen in the chosen font
    // but not edited.
    if (GetTemplateID() == IDD_LIST_BOX_TEXT)
        dwTextStyle |= ES_READONLY;
    CEdit* pText = AddEdit(IDC_TEXT, 52, 61, 200, nTextHeight, dwTextStyle);
    const int y = 67 + nTextHeight;
    AddStatic(kCharSetNote, IDC_STATIC, 7, y, 246, 20);
    AddButton("OK", IDOK, 148, y + 26, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 203, y + 26, 50, 14);

    // Letter spacing passes through unchanged: it is never shown here.
    for (UINT nID : {IDC_SPACING_LABEL, IDC_LETTER_SPACING})
        GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
    // The controls are hidden, not left out, because DoDataExchange and OnInitDialog look up
    // IDC_TEXT in every form.
    if (!look.pszTextLabel)
        for (UINT nID : {IDC_TEXT_LABEL, IDC_TEXT, IDC_SIZE_LABEL, IDC_SIZE})
            GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
    AttachControls(this, pFace, pStyle, pScript, pText);
}

void CAddNonRichTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_Text);
    // Must directly follow the DDX call for the same control, since a failed check puts the focus
    // back on the control exchanged last.
    DDV_MaxChars(pDX, m_Text, kMaxTextChars);
    ExchangeFontFields(pDX, m_FontName, m_LetterSpacing, m_SizeText, TRUE);
}

BOOL CAddNonRichTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The size counts as a character height throughout this dialog, so 12 stands for a record
    // height of -12. The TRUE must agree with the one in DoDataExchange.
    ApplyHeightRule(TRUE);
    if (m_pLogFont)
        m_PreviewFont.CreateFontIndirect(m_pLogFont);
    // Limits only what the user types or pastes. A text of 15000 characters handed in by the
    // caller stays whole and still passes the 40000 check on OK.
    if (auto* pText = static_cast<CEdit*>(GetDlgItem(IDC_TEXT)))
        pText->LimitText(kEditLimit);

    FillFaceList(TRUE);
    ChooseInitialFace(FALSE);
    FillStyleList();
    SetRecordFaceName();

    const CString style = StyleNameFor(m_Weight, m_Italic);
    // Searches from the top of the list. If the face has no such style, index 0 is used.
    const int nStyle = m_pStyleList->FindString(-1, style);
    m_StyleIndex = nStyle == CB_ERR ? 0 : nStyle;
    if (nStyle != CB_ERR)
        m_pStyleList->SetCurSel(nStyle);
    ApplyStyleText();

    FillScriptList();
    ChooseScript(FALSE);
    UpdatePreviewFont();

    HideScriptAndSpacingInHtml5();
    // Set last, once the lists are filled and the first choices are made.
    m_bStarted = TRUE;
    return TRUE;
}

void CAddNonRichTextDlg::GetFontSettings(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize,
                                         int& nLetterSpacing, BYTE& nCharSet) const
{
    GetChosenFont(face, nWeight, bItalic, nSize, nCharSet);
    nLetterSpacing = m_LetterSpacing;
}

void CAddNonRichTextDlg::OnFaceChanged()
{
    FillStyleList();
    FinishFaceChange();
}

void CAddNonRichTextDlg::OnStyleSelected()
{
    m_StyleIndex = m_pStyleList->GetCurSel();
    ApplyStyleText();
    ReadBack();
    UpdatePreviewFont();
}

// Forwards to the virtual OnStyleSelected, so the list's notification and a call through the base
// run the same code.
void CAddNonRichTextDlg::OnStyleChanged()
{
    OnStyleSelected();
}

void CAddNonRichTextDlg::OnOK()
{
    // After a failed check the dialog stays open, so the entries behind its face list must not be
    // freed yet.
    if (!UpdateData(TRUE))
        return;
    CommitRecord();
    FreeFontEntries();
    EndDialog(IDOK);
}

void CAddNonRichTextDlg::OnCancel()
{
    // Neither UpdateData nor CommitRecord runs here, so invalid input can't keep the user from
    // leaving.
    FreeFontEntries();
    CDialog::OnCancel();
}

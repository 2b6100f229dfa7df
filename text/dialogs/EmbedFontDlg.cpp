/*
 * Lets the user choose which characters of a font are embedded: none, all, or a selection of
 * groups plus a typed list. The incoming bit flags are split into a mode and one value per check
 * box, and OnOK joins them into flags again. In between, the click handlers keep members and
 * controls equal, which matters because UpdateData reads the controls back into the members on OK.
 * The check boxes can be used only in the third mode, and leaving that mode clears them.
 */
#include "text/dialogs/EmbedFontDlg.h"

#include "common/ContextHelpDlg.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CEmbedFontDlg, CDialog)

namespace {

constexpr UINT kHelpEmbedFont = 957;  // "Context Help\embedfont.htm"
constexpr UINT kContextHelpTemplate = 4454;
constexpr UINT kHelpTip = 2793;       // "Help"
// The boxes that are enabled, disabled and cleared as one. The edit field for other characters is
// handled apart from them.
constexpr UINT kCheckIds[] = {CEmbedFontDlg::IDC_UPPERCASE, CEmbedFontDlg::IDC_LOWERCASE, CEmbedFontDlg::IDC_NUMBERS,
                              CEmbedFontDlg::IDC_PUNCTUATION, CEmbedFontDlg::IDC_OTHER};

} // namespace

CEmbedFontDlg::CEmbedFontDlg(int nEmbedFlags, const CString& otherChars, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_EmbedFlags(nEmbedFlags), m_OtherChars(otherChars)
{
    // The "all" bit wins over any group bits. Uppercase and numbers together give mode 2; flags of
    // 0 give mode 0.
    if (nEmbedFlags & kEmbedAll)
        m_Mode = 1;
    else if (nEmbedFlags & (kEmbedUppercase | kEmbedLowercase | kEmbedNumbers | kEmbedPunctuation | kEmbedOther))
        m_Mode = 2;
    else
        m_Mode = 0;
    // Each bit becomes exactly 0 or 1, the values a two-state check box exchanges.
    m_Uppercase = (nEmbedFlags & kEmbedUppercase) ? 1 : 0;
    m_Lowercase = (nEmbedFlags & kEmbedLowercase) ? 1 : 0;
    m_Numbers = (nEmbedFlags & kEmbedNumbers) ? 1 : 0;
    m_Punctuation = (nEmbedFlags & kEmbedPunctuation) ? 1 : 0;
    m_Other = (nEmbedFlags & kEmbedOther) ? 1 : 0;

    MapCommand(IDC_DONT_EMBED, &CEmbedFontDlg::OnDontEmbed);
    MapCommand(IDC_EMBED_ALL, &CEmbedFontDlg::OnEmbedAll);
    MapCommand(IDC_EMBED_FOLLOWING, &CEmbedFontDlg::OnEmbedFollowing);
    MapCommand(IDC_UPPERCASE, &CEmbedFontDlg::OnUppercase);
    MapCommand(IDC_LOWERCASE, &CEmbedFontDlg::OnLowercase);
    MapCommand(IDC_NUMBERS, &CEmbedFontDlg::OnNumbers);
    MapCommand(IDC_PUNCTUATION, &CEmbedFontDlg::OnPunctuation);
    MapCommand(IDC_OTHER, &CEmbedFontDlg::OnOther);
    MapCommand(IDC_HELP, &CEmbedFontDlg::OnHelp);
}

void CEmbedFontDlg::BuildControls()
{
    SetTemplate("Embed Font Characters in SWF", 256, 138);
    AddButton("Embed Characters", IDC_STATIC, 7, 7, 242, 104, BS_GROUPBOX);
    // WS_GROUP starts the radio group and the one on "Uppercase" ends it. DDX_Radio numbers the
    // buttons by their order inside the group, so these three must stay together and in this order
    // to match modes 0, 1 and 2.
    AddButton("Don't embed", IDC_DONT_EMBED, 15, 20, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Embed all characters", IDC_EMBED_ALL, 15, 33, 120, 10, BS_AUTORADIOBUTTON);
    AddButton("Embed following characters", IDC_EMBED_FOLLOWING, 15, 46, 120, 10, BS_AUTORADIOBUTTON);
    AddButton("Uppercase (A-Z)", IDC_UPPERCASE, 27, 59, 100, 10, BS_CHECKBOX | WS_GROUP);
    AddButton("Lowercase (a-z)", IDC_LOWERCASE, 27, 72, 100, 10, BS_CHECKBOX);
    AddButton("Numbers (0-9)", IDC_NUMBERS, 137, 59, 100, 10, BS_CHECKBOX);
    AddButton("Punctuation (!-:;',?...)", IDC_PUNCTUATION, 137, 72, 108, 10, BS_CHECKBOX);
    AddButton("Other", IDC_OTHER, 27, 91, 36, 10, BS_CHECKBOX);
    AddEdit(IDC_OTHER_CHARS, 66, 89, 176, 14);
    if (CButton* pHelp = AddButton("help", IDC_HELP, 7, 117, 16, 14))
        pHelp->SetTip(AfxLoadStringOr(kHelpTip, "Help"));
    AddButton("OK", IDOK, 145, 117, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 199, 117, 50, 14);
}

void CEmbedFontDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Takes the id of the group's first button and exchanges the zero-based position of the
    // checked one.
    DDX_Radio(pDX, IDC_DONT_EMBED, m_Mode);
    DDX_Check(pDX, IDC_UPPERCASE, m_Uppercase);
    DDX_Check(pDX, IDC_LOWERCASE, m_Lowercase);
    DDX_Check(pDX, IDC_NUMBERS, m_Numbers);
    DDX_Check(pDX, IDC_PUNCTUATION, m_Punctuation);
    DDX_Check(pDX, IDC_OTHER, m_Other);
    DDX_Text(pDX, IDC_OTHER_CHARS, m_OtherChars);
}

BOOL CEmbedFontDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call has already filled the controls from the members. Outside mode 2 the typed
    // characters are therefore emptied in both the member and the field.
    if (m_Mode == 2) {
        EnableChoices(TRUE, m_Other);
    } else {
        EnableChoices(FALSE, FALSE);
        m_OtherChars.Empty();
        SetDlgItemText(IDC_OTHER_CHARS, "");
    }
    return TRUE;
}

// Takes two flags because the edit field also depends on the "Other" box: in mode 2 the boxes can
// be enabled while the field stays disabled.
void CEmbedFontDlg::EnableChoices(BOOL bEnable, BOOL bField)
{
    for (UINT nID : kCheckIds)
        GetDlgItem(static_cast<int>(nID))->EnableWindow(bEnable);
    GetDlgItem(IDC_OTHER_CHARS)->EnableWindow(bField);
}

// Clears the members and the controls alike. If only the members were cleared, the exchange in
// OnOK would bring the old values back from the controls.
void CEmbedFontDlg::ClearChoices()
{
    m_OtherChars.Empty();
    SetDlgItemText(IDC_OTHER_CHARS, "");
    m_Uppercase = m_Lowercase = m_Numbers = m_Punctuation = m_Other = 0;
    for (UINT nID : kCheckIds)
        CheckDlgButton(static_cast<int>(nID), BST_UNCHECKED);
    EnableChoices(FALSE, FALSE);
}

void CEmbedFontDlg::OnDontEmbed()
{
    // The radio buttons check themselves, so the handler only records the mode and resets the
    // rest.
    m_Mode = 0;
    ClearChoices();
}

void CEmbedFontDlg::OnEmbedAll()
{
    m_Mode = 1;
    ClearChoices();
}

void CEmbedFontDlg::OnEmbedFollowing()
{
    m_Mode = 2;
    // Coming from another mode, all boxes are empty and the field is disabled, since ClearChoices
    // has run: ticking "Uppercase", then choosing "Embed all characters" and coming back leaves it
    // unticked. A click while already in mode 2 keeps the ticks.
    EnableChoices(TRUE, m_Other);
}

// Each box toggles its value itself: they are plain check boxes.
void CEmbedFontDlg::OnUppercase()
{
    // The member is flipped first and the box is then drawn from it, so 0 becomes 1 and the box
    // shows a tick. The other group handlers work the same way.
    m_Uppercase = !m_Uppercase;
    CheckDlgButton(IDC_UPPERCASE, m_Uppercase ? BST_CHECKED : BST_UNCHECKED);
}

void CEmbedFontDlg::OnLowercase()
{
    m_Lowercase = !m_Lowercase;
    CheckDlgButton(IDC_LOWERCASE, m_Lowercase ? BST_CHECKED : BST_UNCHECKED);
}

void CEmbedFontDlg::OnNumbers()
{
    m_Numbers = !m_Numbers;
    CheckDlgButton(IDC_NUMBERS, m_Numbers ? BST_CHECKED : BST_UNCHECKED);
}

void CEmbedFontDlg::OnPunctuation()
{
    m_Punctuation = !m_Punctuation;
    CheckDlgButton(IDC_PUNCTUATION, m_Punctuation ? BST_CHECKED : BST_UNCHECKED);
}

void CEmbedFontDlg::OnOther()
{
    m_Other = !m_Other;
    CheckDlgButton(IDC_OTHER, m_Other ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_OTHER_CHARS)->EnableWindow(TRUE);
}

void CEmbedFontDlg::OnHelp()
{
    // The help dialog is modal and has this one as its parent, so the choices wait unchanged
    // behind it.
    CContextHelpDlg help(kHelpEmbedFont, kContextHelpTemplate, this);
    help.DoModal();
}

void CEmbedFontDlg::OnOK()
{
    // Refreshes the mode, the boxes and the typed characters from the controls; on failure the
    // dialog stays open and m_EmbedFlags keeps its value.
    if (!UpdateData(TRUE))
        return;
    if (m_Mode == 0) {
        m_EmbedFlags = 0;
    } else if (m_Mode == 1) {
        m_EmbedFlags = kEmbedAll;
    } else {
        // Rebuilt from nothing, so no bit of the incoming flags survives by accident. Lowercase
        // and "Other" ticked give just those two bits; with no box ticked the result is 0, the
        // same as for "Don't embed".
        m_EmbedFlags = (m_Uppercase ? kEmbedUppercase : 0) | (m_Lowercase ? kEmbedLowercase : 0) |
                       (m_Numbers ? kEmbedNumbers : 0) | (m_Punctuation ? kEmbedPunctuation : 0) |
                       (m_Other ? kEmbedOther : 0);
    }
    EndDialog(IDOK);
}

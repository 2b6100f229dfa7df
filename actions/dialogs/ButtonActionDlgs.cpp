/*
 * Builds and runs the dialogs that edit a button's actions. A constructor copies the values into
 * members, BuildControls lays out the controls in dialog units, and DoDataExchange moves values
 * between the two, base class first. The base class handles the mouse event boxes from one table:
 * SetEvents loads the flags before the dialog runs, and GetEvents writes them to an action
 * afterwards. Lists that depend on an exchanged value are filled in OnInitDialog, where the order
 * around the base call matters. The free functions share the limits on text and levels.
 */
#include "actions/dialogs/ButtonActionDlgs.h"

#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CActionDlgBase, CDialog)
IMPLEMENT_DYNAMIC(CBtnEventsDlgBase, CActionDlgBase)
IMPLEMENT_DYNAMIC(CBtnMouseEvents, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnTellTarget, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnGetURLDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnFSCommandDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnJavascriptDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnEmailDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnSendVariablesDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnLoadVariablesDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnLoadMovieDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnUnloadMovieDlg, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CBtnSetDynamicTextDlg, CBtnEventsDlgBase)

namespace {

// One event check box: its member, control, texts and tip.
struct EventBox
{
    // Pointers to members, so one loop can serve the eight flags: this->*box.flag is the dialog's
    // copy and action.*box.actionFlag the action's.
    int CBtnEventsDlgBase::*flag;
    int CAction::*actionFlag;
    UINT nID;
    const char* text;
    const char* textAS3;   // null: not offered in the ActionScript 3 form
    UINT nTip;
    const char* tip;
};

// Initialised by position, and a box's place in the dialog comes from the order tables below, not
// from here. A null textAS3 hides the box in the ActionScript 3 form, as for Press, while Release
// is captioned "Click" there.
constexpr EventBox kEventBoxes[] = {
    {&CBtnEventsDlgBase::m_bDoubleClick, &CAction::m_bDoubleClick, CBtnEventsDlgBase::IDC_DOUBLE_CLICK,
     "Double click", "Double click", 6150, "Mouse is double-clicked on button"},
    {&CBtnEventsDlgBase::m_bPress, &CAction::m_bPress, CBtnEventsDlgBase::IDC_PRESS, "Press", nullptr, 4265,
     "Button is clicked on"},
    {&CBtnEventsDlgBase::m_bRelease, &CAction::m_bRelease, CBtnEventsDlgBase::IDC_RELEASE, "Release", "Click", 4259,
     "Mouse is released after button is clicked on"},
    {&CBtnEventsDlgBase::m_bReleaseOutside, &CAction::m_bReleaseOutside, CBtnEventsDlgBase::IDC_RELEASE_OUTSIDE,
     "Release outside", nullptr, 4260, "Mouse is released after clicking outside a button"},
    {&CBtnEventsDlgBase::m_bRollOver, &CAction::m_bRollOver, CBtnEventsDlgBase::IDC_ROLL_OVER, "Roll over",
     "Roll over", 4261, "Mouse pointer moves over button"},
    {&CBtnEventsDlgBase::m_bRollOut, &CAction::m_bRollOut, CBtnEventsDlgBase::IDC_ROLL_OUT, "Roll out", "Roll out",
     4262, "Mouse pointer moves outside button"},
    {&CBtnEventsDlgBase::m_bDragOver, &CAction::m_bDragOver, CBtnEventsDlgBase::IDC_DRAG_OVER, "Drag over",
     "Drag over", 4263, "Mouse pointer dragged over button after clicking outside the button"},
    {&CBtnEventsDlgBase::m_bDragOut, &CAction::m_bDragOut, CBtnEventsDlgBase::IDC_DRAG_OUT, "Drag out", "Drag out",
     4264, ""},
};

// The order in which each form places its boxes, two columns of four.
constexpr UINT kOrderAS12[] = {CBtnEventsDlgBase::IDC_PRESS,     CBtnEventsDlgBase::IDC_RELEASE,
                               CBtnEventsDlgBase::IDC_RELEASE_OUTSIDE, CBtnEventsDlgBase::IDC_ROLL_OVER,
                               CBtnEventsDlgBase::IDC_ROLL_OUT,  CBtnEventsDlgBase::IDC_DRAG_OVER,
                               CBtnEventsDlgBase::IDC_DRAG_OUT,  CBtnEventsDlgBase::IDC_DOUBLE_CLICK};
// The two boxes this form does not offer come last. The offered ones fill the first column with
// Release, Roll over, Roll out and Double click, then the second with Drag over and Drag out.
constexpr UINT kOrderAS3[] = {CBtnEventsDlgBase::IDC_RELEASE,      CBtnEventsDlgBase::IDC_ROLL_OVER,
                              CBtnEventsDlgBase::IDC_ROLL_OUT,     CBtnEventsDlgBase::IDC_DOUBLE_CLICK,
                              CBtnEventsDlgBase::IDC_DRAG_OVER,    CBtnEventsDlgBase::IDC_DRAG_OUT,
                              CBtnEventsDlgBase::IDC_PRESS,        CBtnEventsDlgBase::IDC_RELEASE_OUTSIDE};

// Returns a reference, so an unknown id needs some entry and gets the first. The ids in the two
// order tables all have one.
const EventBox& BoxOf(UINT nID)
{
    for (const EventBox& box : kEventBoxes) {
        if (box.nID == nID)
            return box;
    }
    return kEventBoxes[0];
}

// The standard target windows, after the empty entry.
const char* const kTargetWindows[] = {"", "_self", "_blank", "_parent", "_top"};

} // namespace

// ---------------------------------------------------------------------------
// CActionDlgBase

CActionDlgBase::CActionDlgBase(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    // Mapped in the base class, so a derived dialog only needs AddHelpButton to get a working help
    // button.
    MapCommand(IDC_HELP_BUTTON, &CActionDlgBase::OnHelp);
}

void CActionDlgBase::AddOkCancel(int cx, DWORD dwOkStyle)
{
    // cx is the template's width. For 213 the buttons start at 156 and end at 206, a margin of 7
    // units.
    AddButton("OK", IDOK, cx - 57, 7, 50, 14, dwOkStyle);
    AddButton("Cancel", IDCANCEL, cx - 57, 24, 50, 14);
}

void CActionDlgBase::AddHelpButton(int x, int y, UINT nHelpString)
{
    // Kept for OnHelp, which does nothing while it is 0, as in a dialog that never adds the
    // button.
    m_nHelpString = nHelpString;
    if (CButton* pHelp = AddButton("help", IDC_HELP_BUTTON, x, y, 16, 14))
        pHelp->SetTip(AfxLoadStringOr(2793, "Help"));
}

BOOL CActionDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needs the controls, so it follows the base call.
    QxSetActionButtonImages(*this);
    return TRUE;
}

void CActionDlgBase::OnHelp()
{
    if (!m_nHelpString)
        return;
    CContextHelpDlg help(m_nHelpString, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// CBtnEventsDlgBase

CBtnEventsDlgBase::CBtnEventsDlgBase(UINT nIDTemplate, BOOL bAS3, BOOL bDoubleClick, CWnd* pParent)
    : CActionDlgBase(nIDTemplate, pParent), m_bAS3(bAS3), m_bDoubleClickForm(bDoubleClick)
{
}

void CBtnEventsDlgBase::SetEvents(const CAction& action)
{
    // Copies all eight flags, also those whose boxes the form hides. GetEvents can then return
    // them unchanged.
    for (const EventBox& box : kEventBoxes)
        this->*box.flag = action.*box.actionFlag;
}

void CBtnEventsDlgBase::GetEvents(CAction& action) const
{
    for (const EventBox& box : kEventBoxes) {
        // A form without the double click box leaves the action's own flag alone. The other hidden
        // boxes need no such test: the exchange skips them, so their members still hold what
        // SetEvents loaded.
        if (box.flag == &CBtnEventsDlgBase::m_bDoubleClick && !m_bDoubleClickForm)
            continue;
        action.*box.actionFlag = this->*box.flag;
    }
}

BOOL CBtnEventsDlgBase::EventsDiffer(const CAction& action) const
{
    for (const EventBox& box : kEventBoxes) {
        if (box.flag == &CBtnEventsDlgBase::m_bDoubleClick && !m_bDoubleClickForm)
            continue;
        // Compares the flags as true or false, so 1 and -1 count as equal. It skips the same flag
        // as GetEvents and so reports only differences that GetEvents would write.
        if ((this->*box.flag != 0) != (action.*box.actionFlag != 0))
            return TRUE;
    }
    return FALSE;
}

void CBtnEventsDlgBase::AddEventControls(int x, int y)
{
    AddButton("On Mouse Events", IDC_STATIC, x, y, 150, 56, BS_GROUPBOX);
    const UINT* order = m_bAS3 ? kOrderAS3 : kOrderAS12;
    // Counts the boxes shown, not those created, so a hidden box leaves no gap.
    int slot = 0;
    for (int i = 0; i < 8; ++i) {
        const EventBox& box = BoxOf(order[i]);
        // Double click needs both the ActionScript 3 form and m_bDoubleClickForm. In the other
        // form the first test already rules it out, and the remaining seven are offered.
        const BOOL bOffered = (m_bAS3 ? box.textAS3 != nullptr : box.nID != IDC_DOUBLE_CLICK)
                              && (box.nID != IDC_DOUBLE_CLICK || m_bDoubleClickForm);
        // Four boxes to a column: slot 5 is column 1, row 1, which puts it 80 units right of x and
        // 22 below y.
        const int column = slot / 4, row = slot % 4;
        CButton* pBox = AddButton(m_bAS3 && box.textAS3 ? box.textAS3 : box.text, box.nID, x + 8 + column * 72,
                                  y + 11 + row * 11, 68, 10, BS_AUTOCHECKBOX);
        if (!pBox)
            continue;
        if (!bOffered) {
            pBox->ShowWindow(SW_HIDE);
            // The disabled state is what DoDataExchange tests, so hiding alone would not keep the
            // box out of the exchange.
            pBox->EnableWindow(FALSE);
            continue;
        }
        ++slot;
        const CString tip = AfxLoadStringOr(box.nTip, box.tip);
        if (!tip.IsEmpty())
            pBox->SetTip(tip);
    }
}

void CBtnEventsDlgBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const EventBox& box : kEventBoxes) {
        CWnd* pBox = GetDlgItem(static_cast<int>(box.nID));
        // A box the form does not offer leaves its member as it is.
        if (pBox && pBox->IsWindowEnabled())
            DDX_Check(pDX, static_cast<int>(box.nID), this->*box.flag);
    }
}

// Takes any CDialog and finds the buttons by id. One that is missing, or whose strip is not
// loaded, keeps its caption.
void QxSetActionButtonImages(CDialog& dialog)
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return;
    // The help picture is the first cell of the 22-pixel strip, the view
    // picture cell 35 of the 16-pixel tool strip.
    if (auto* pHelp = dynamic_cast<CButton*>(dialog.GetDlgItem(1674)); pHelp && pFrame->m_bmpShared5.IsLoaded())
        pHelp->SetImage(&pFrame->m_bmpShared5, 0, 22);
    if (auto* pView = dynamic_cast<CButton*>(dialog.GetDlgItem(1242)); pView && pFrame->m_bmpShared3.IsLoaded())
        pView->SetImage(&pFrame->m_bmpShared3, 35, 16);
}


// ---------------------------------------------------------------------------
// CBtnMouseEvents

CBtnMouseEvents::CBtnMouseEvents(UINT nIDTemplate, const CString& caption, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_Caption(caption)
{
}

void CBtnMouseEvents::BuildControls()
{
    // The group box ends at 61, 7 units above the bottom edge.
    SetTemplate(m_Caption, 213, 68);
    AddEventControls(7, 5);
    AddOkCancel(213);
}

// ---------------------------------------------------------------------------
// CBtnTellTarget

CBtnTellTarget::CBtnTellTarget(const CString& caption, const CString& target, CWnd* pParent)
    : CBtnEventsDlgBase(IDD, FALSE, FALSE, pParent), m_Caption(caption), m_Target(target)
{
}

void CBtnTellTarget::BuildControls()
{
    SetTemplate(m_Caption, 213, 90);
    AddEventControls(7, 5);
    AddStatic("Target", IDC_STATIC, 7, 70, 30, 8);
    AddEdit(IDC_TARGET, 40, 68, 166, 14);
    AddOkCancel(213);
}

void CBtnTellTarget::DoDataExchange(CDataExchange* pDX)
{
    // The base class exchanges the event boxes first; the other event dialogs below keep this
    // order.
    CBtnEventsDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TARGET, m_Target);
}

// ---------------------------------------------------------------------------

void QxFillTargetWindowBox(CDialog& dialog, UINT nID, const CString& target)
{
    // The box must exist and the caller's target must already be loaded. Call it after the first
    // exchange, in OnInitDialog.
    auto* pBox = dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(nID)));
    if (!pBox)
        return;
    pBox->ResetContent();
    for (const char* window : kTargetWindows)
        pBox->AddString(window);
    // Showing an action's target never changes it: only an entry that is
    // the target itself is selected, else the box holds the target as typed.
    int nMatch = -1;
    // Searches the box rather than kTargetWindows, because a sorted box can hold the entries in
    // another order. The comparison is exact: "_Blank" does not select "_blank" and stays as
    // typed.
    for (int i = 0; i < pBox->GetCount(); ++i) {
        CString entry;
        pBox->GetLBText(i, entry);
        if (entry == target) {
            nMatch = i;
            break;
        }
    }
    if (nMatch >= 0)
        pBox->SetCurSel(nMatch);
    // Comes last, since emptying the list and selecting an entry both change the text shown. A
    // frame name that is not in the list appears this way.
    pBox->SetWindowText(target);
}

void QxExchangeUrlAndTarget(CDataExchange* pDX, UINT nURL, CString& url, UINT nTarget, CString& target,
                            int nMaxURL)
{
    // A positive nMaxURL limits what is typed; otherwise the URL is exchanged at any length.
    if (nMaxURL > 0)
        QxExchangeTypedText(pDX, nURL, url, nMaxURL);
    else
        DDX_Text(pDX, static_cast<int>(nURL), url);
    // Saves only. On loading, QxFillTargetWindowBox shows the target, and its ResetContent would
    // wipe a text set here before it.
    if (pDX->m_bSaveAndValidate)
        QxExchangeCheckedText(pDX, nTarget, target, kMaxTargetWindow);
}

namespace {

// The first nChars characters of a UTF-8 text, never half a character.
CString LeftChars(const CString& text, int nChars)
{
    const int nBytes = text.GetLength();
    int nAt = 0;
    // Each turn takes one lead byte and the continuation bytes, 10xxxxxx in binary, that follow
    // it. For "aéb", bytes 61 C3 A9 62, and nChars 2, nAt goes to 1, then past C3 and A9 to 3, so
    // the result is "aé". A shorter text comes back whole.
    for (int nCount = 0; nAt < nBytes && nCount < nChars; ++nCount) {
        ++nAt;
        while (nAt < nBytes && (static_cast<unsigned char>(text[nAt]) & 0xC0) == 0x80)
            ++nAt;
    }
    return text.Left(nAt);
}

} // namespace

// Exchanges a text and cuts an edited one to nMax characters without a message.
// QxExchangeCheckedText is the variant that refuses it instead.
void QxExchangeTypedText(CDataExchange* pDX, UINT nID, CString& value, int nMax)
{
    // An earlier field has failed, so this one is left as it was.
    if (pDX->m_bFailed)
        return;
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, static_cast<int>(nID), value);
        // The limit applies to what the user enters; a longer text that was set by the program
        // stays in the box.
        if (auto* pEdit = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(static_cast<int>(nID))))
            pEdit->LimitText(nMax);
        return;
    }
    CWnd* pBox = pDX->PrepareEditCtrl(static_cast<int>(nID));
    if (!pBox)
        return;
    CString text;
    pBox->GetWindowText(text);
    // An untouched value is not written back, so one that was already longer than nMax survives a
    // visit to the dialog. With nMax 10, a stored text of 12 characters stays whole, but after an
    // edit to 11 it is cut to 10.
    if (text != value) {
        // Must see the old value, so it comes before the assignment.
        pDX->Remember(value);
        value = LeftChars(text, nMax);
    }
}

void QxExchangeCheckedText(CDataExchange* pDX, UINT nID, CString& value, int nMax)
{
    if (pDX->m_bFailed)
        return;
    // Looked up without PrepareEditCtrl, which leaves that to DDX_Text once the text is known to
    // have changed.
    CWnd* pBox = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, static_cast<int>(nID), value);
        if (auto* pEdit = dynamic_cast<CEdit*>(pBox))
            pEdit->LimitText(nMax);
        return;
    }
    CString text;
    if (pBox)
        pBox->GetWindowText(text);
    // Unchanged text skips the length check. Otherwise an action that already holds a long text
    // could not be confirmed without shortening it.
    if (text == value)
        return;
    DDX_Text(pDX, static_cast<int>(nID), value);
    // Stops the OK when the new text is too long, so the user can shorten it; nothing is cut.
    DDV_MaxChars(pDX, value, nMax);
}

// CBtnSendVariablesDlg keeps the choice as an index into this list, so changing the entries
// changes what a stored number means.
void QxFillMethodBox(CDialog& dialog, UINT nID)
{
    if (auto* pMethod = dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(nID)))) {
        pMethod->AddString("POST");
        pMethod->AddString("GET");
    }
}

void QxExchangeLevel(CDataExchange* pDX, UINT nID, int& level)
{
    DDX_Text(pDX, static_cast<int>(nID), level);
    // On saving, 0 and 100 pass, while 101 is refused and keeps the dialog open.
    DDV_MinMaxInt(pDX, level, 0, 100);
}

// ---------------------------------------------------------------------------
// CBtnGetURLDlg

CBtnGetURLDlg::CBtnGetURLDlg(UINT nIDTemplate, const CString& url, const CString& target, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_URL(url), m_Target(target)
{
}

void CBtnGetURLDlg::BuildControls()
{
    SetTemplate("Go to URL", 213, 106);
    AddEventControls(7, 5);
    AddStatic("URL", IDC_STATIC, 7, 67, 40, 8);
    AddEdit(IDC_URL, 50, 65, 136, 14);
    AddStatic("URL target", IDC_STATIC, 7, 86, 40, 8);
    // CBS_DROPDOWN lets the user type a target that is not in the list. CBS_SORT orders the
    // entries, so an index here does not follow kTargetWindows.
    AddComboBox(IDC_TARGET, 50, 84, 136, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL);
    AddHelpButton(190, 65, kHelpString);
    AddOkCancel(213);
}

BOOL CBtnGetURLDlg::OnInitDialog()
{
    CBtnEventsDlgBase::OnInitDialog();
    // After the base call, whose exchange does not touch the target when loading.
    QxFillTargetWindowBox(*this, IDC_TARGET, m_Target);
    return TRUE;
}

void CBtnGetURLDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    // The URL is cut at kMaxTypedURL when edited, whereas a target that is too long is refused.
    QxExchangeUrlAndTarget(pDX, IDC_URL, m_URL, IDC_TARGET, m_Target, kMaxTypedURL);
}

// ---------------------------------------------------------------------------
// CBtnFSCommandDlg

CBtnFSCommandDlg::CBtnFSCommandDlg(UINT nIDTemplate, const CString& command, const CString& arguments,
                                   CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_Command(command), m_Arguments(arguments)
{
}

void CBtnFSCommandDlg::BuildControls()
{
    SetTemplate("FS Command", 218, 140);
    AddEventControls(7, 5);
    AddStatic("Command", IDC_STATIC, 7, 66, 40, 8);
    // Without ES_WANTRETURN, plain Return in this box presses the dialog's default button instead
    // of starting a new line.
    AddEdit(IDC_COMMAND, 7, 76, 204, 24, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddStatic("Arguments", IDC_STATIC, 7, 103, 40, 8);
    AddEdit(IDC_ARGUMENTS, 7, 113, 204, 24, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddOkCancel(218);
}

BOOL CBtnFSCommandDlg::OnInitDialog()
{
    // A new command starts with the prefix the author completes.
    if (m_Command.IsEmpty())
        m_Command = "FScommand:";
    return CBtnEventsDlgBase::OnInitDialog();
}

void CBtnFSCommandDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    QxExchangeTypedText(pDX, IDC_COMMAND, m_Command, kMaxFsCommandText);
    QxExchangeTypedText(pDX, IDC_ARGUMENTS, m_Arguments, kMaxFsCommandText);
}

// ---------------------------------------------------------------------------
// CBtnJavascriptDlg

CBtnJavascriptDlg::CBtnJavascriptDlg(UINT nIDTemplate, const CString& code, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_Code(code)
{
}

void CBtnJavascriptDlg::BuildControls()
{
    SetTemplate("Javascript", 216, m_bAS3 ? 150 : 149);
    AddEventControls(7, 5);
    AddStatic("Code", IDC_STATIC, 7, 66, 40, 8);
    // ES_WANTRETURN lets Return start a new line, so a script can have several.
    AddEdit(IDC_CODE, 7, 76, 202, 66, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddOkCancel(216);
}

BOOL CBtnJavascriptDlg::OnInitDialog()
{
    // A new command starts with the prefix the author completes.
    if (m_Code.IsEmpty())
        m_Code = "Javascript:";
    CBtnEventsDlgBase::OnInitDialog();
    // The control is there by now. The limit stops further typing but does not shorten code that
    // is already loaded, which is why DoDataExchange checks the length again on saving.
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_CODE)))
        pEdit->LimitText(kMaxCode);
    return TRUE;
}

void CBtnJavascriptDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_Code);
    // The box holds no more than its limit, however the text came in.
    if (pDX->m_bSaveAndValidate && m_Code.GetLength() > kMaxCode)
        m_Code = m_Code.Left(kMaxCode);
}

// ---------------------------------------------------------------------------
// CBtnEmailDlg

CBtnEmailDlg::CBtnEmailDlg(UINT nIDTemplate, const CString& mailTo, const CString& subject, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_MailTo(mailTo), m_Subject(subject)
{
}

void CBtnEmailDlg::BuildControls()
{
    SetTemplate("Email", 213, 132);
    AddEventControls(7, 5);
    AddStatic("Mail to", IDC_STATIC, 7, 67, 40, 8);
    AddEdit(IDC_MAIL_TO, 50, 65, 156, 14);
    AddStatic("Subject", IDC_STATIC, 7, 86, 40, 8);
    AddEdit(IDC_SUBJECT, 50, 84, 156, 14);
    AddStatic("Note: Subject displays in email only when the movie is played in a web browser.", IDC_STATIC, 7,
              104, 199, 20);
    AddOkCancel(213);
}

void CBtnEmailDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    // Both texts are taken as typed, with no limit on length and no check of the address.
    DDX_Text(pDX, IDC_MAIL_TO, m_MailTo);
    DDX_Text(pDX, IDC_SUBJECT, m_Subject);
}

// ---------------------------------------------------------------------------
// CBtnSendVariablesDlg

CBtnSendVariablesDlg::CBtnSendVariablesDlg(UINT nIDTemplate, const CString& url, const CString& target, int method,
                                           CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_URL(url), m_Target(target),
      m_Method(method)
{
}

void CBtnSendVariablesDlg::BuildControls()
{
    SetTemplate("Send Variables", 224, 156);
    AddEventControls(7, 5);
    AddStatic("URL", IDC_STATIC, 7, 66, 40, 8);
    AddEdit(IDC_URL, 7, 76, 210, 28, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddStatic("URL target", IDC_STATIC, 7, 112, 44, 8);
    AddComboBox(IDC_TARGET, 54, 110, 110, 80, CBS_DROPDOWN | WS_VSCROLL);
    AddStatic("Send using", IDC_STATIC, 7, 131, 44, 8);
    AddComboBox(IDC_METHOD, 54, 129, 60, 40);
    AddOkCancel(224);
}

BOOL CBtnSendVariablesDlg::OnInitDialog()
{
    // Before the base call: its exchange selects the entry by index, which needs a filled list.
    // The controls already exist at this point.
    QxFillMethodBox(*this, IDC_METHOD);
    CBtnEventsDlgBase::OnInitDialog();
    // After the base call, unlike the method box, since this sets the text itself and the exchange
    // loads no target.
    QxFillTargetWindowBox(*this, IDC_TARGET, m_Target);
    return TRUE;
}

void CBtnSendVariablesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    QxExchangeUrlAndTarget(pDX, IDC_URL, m_URL, IDC_TARGET, m_Target);
    // m_Method is the position in the list, not the text; -1 stands for no selection.
    DDX_CBIndex(pDX, IDC_METHOD, m_Method);
}

// ---------------------------------------------------------------------------
// CBtnLoadVariablesDlg

CBtnLoadVariablesDlg::CBtnLoadVariablesDlg(UINT nIDTemplate, const CString& url, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, nIDTemplate == IDD_AS3, TRUE, pParent), m_URL(url)
{
}

void CBtnLoadVariablesDlg::BuildControls()
{
    SetTemplate("Load Dynamic Text", 213, 102);
    AddEventControls(7, 5);
    AddStatic("Text file", IDC_STATIC, 7, 67, 40, 8);
    AddEdit(IDC_URL, 50, 65, 136, 14);
    AddHelpButton(190, 65, kHelpString);
    AddOkCancel(213);
}

void CBtnLoadVariablesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_URL, m_URL);
}

// ---------------------------------------------------------------------------
// CBtnLoadMovieDlg

CBtnLoadMovieDlg::CBtnLoadMovieDlg(const CString& url, int level, CWnd* pParent)
    : CBtnEventsDlgBase(IDD, FALSE, FALSE, pParent), m_URL(url), m_Level(level)
{
}

void CBtnLoadMovieDlg::BuildControls()
{
    SetTemplate("Load Movie", 213, 122);
    AddEventControls(7, 5);
    AddStatic("URL", IDC_STATIC, 7, 67, 40, 8);
    AddEdit(IDC_URL, 50, 65, 136, 14);
    AddStatic("Level", IDC_STATIC, 7, 86, 40, 8);
    // ES_NUMBER lets only digits be typed, so a minus sign cannot be entered from the keyboard.
    // The range is checked in QxExchangeLevel.
    AddEdit(IDC_LEVEL, 50, 84, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddHelpButton(190, 65, kHelpString);
    AddOkCancel(213);
}

void CBtnLoadMovieDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_URL, m_URL);
    // Last, so the events and the URL are already exchanged when a bad level is refused.
    QxExchangeLevel(pDX, IDC_LEVEL, m_Level);
}

// ---------------------------------------------------------------------------
// CBtnUnloadMovieDlg

CBtnUnloadMovieDlg::CBtnUnloadMovieDlg(int level, CWnd* pParent)
    : CBtnEventsDlgBase(IDD, FALSE, FALSE, pParent), m_Level(level)
{
}

void CBtnUnloadMovieDlg::BuildControls()
{
    SetTemplate("Unload Movie", 214, 90);
    AddEventControls(7, 5);
    AddStatic("Level", IDC_STATIC, 7, 70, 40, 8);
    AddEdit(IDC_LEVEL, 50, 68, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddOkCancel(214);
}

void CBtnUnloadMovieDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    // Shares the 0 to 100 range with the load dialog, so a level accepted there can also be
    // entered here.
    QxExchangeLevel(pDX, IDC_LEVEL, m_Level);
}

// ---------------------------------------------------------------------------
// CTextFieldChooser

BOOL CTextFieldChooser::VariableNameOf(const CString& objectName, CString& variable)
{
    // Looks through the document's text fields for an exact name. The loop does not stop at a
    // match, so of two fields named "score" the later one gives the variable. With no match it
    // returns FALSE and leaves variable as it was.
    BOOL bFound = FALSE;
    CZivDoc* pDoc = QxGetDocument();
    if (!pDoc)
        return FALSE;
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent || !pParent->IsTextField())
            continue;
        CString name;
        pParent->GetName(name);
        if (name == objectName) {
            variable.Empty();
            pParent->GetVariableName(variable);
            bFound = TRUE;
        }
    }
    return bFound;
}

// Lists the text fields and selects the action's own. It can change objectName, so a caller must
// pass the dialog's copy and not the action's value.
void CTextFieldChooser::Fill(CDialog& dialog, CString& objectName, CString& variableName)
{
    auto* pBox = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_OBJECT));
    if (!pBox)
        return;
    pBox->ResetContent();
    if (CZivDoc* pDoc = QxGetDocument()) {
        for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
            CShapeParent* pParent = pDoc->GetShapeParent(i);
            if (!pParent || !pParent->IsTextField())
                continue;
            CString name;
            pParent->GetName(name);
            pBox->AddString(name);
        }
    }
    // A start of -1 searches from the top of the list. An empty name skips the search and falls to
    // the branch that picks the first field.
    const int nEntry = objectName.IsEmpty() ? -1 : pBox->FindStringExact(-1, objectName);
    if (nEntry >= 0) {
        // FindStringExact ignores case; only the very name is the field.
        CString entry;
        pBox->GetLBText(nEntry, entry);
        // If only the case differs, nothing is selected and objectName keeps its value, so opening
        // the dialog does not point the action at another field.
        if (entry == objectName)
            pBox->SetCurSel(nEntry);
    } else if (objectName.IsEmpty() && pBox->GetCount() > 0) {
        // An action without a field gets the first in the list, and its name goes into objectName,
        // so OK stores it even if the user never opens the list.
        pBox->SetCurSel(0);
        pBox->GetLBText(0, objectName);
    }
    // Looked up here because selecting an entry from code sends no CBN_SELCHANGE, so OnChoose does
    // not run for it. m_bFieldFound stays FALSE for a name that no text field has.
    m_bFieldFound = VariableNameOf(objectName, variableName);
}

void CTextFieldChooser::OnChoose(CDialog& dialog, CString& objectName, CString& variableName)
{
    auto* pBox = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_OBJECT));
    // GetCurSel gives -1 without a selection; the names then stay as they are.
    if (!pBox || pBox->GetCurSel() < 0)
        return;
    pBox->GetLBText(pBox->GetCurSel(), objectName);
    m_bFieldFound = VariableNameOf(objectName, variableName);
}

// ---------------------------------------------------------------------------
// CBtnSetDynamicTextDlg

CBtnSetDynamicTextDlg::CBtnSetDynamicTextDlg(const CString& text, const CString& objectName, CWnd* pParent)
    : CBtnEventsDlgBase(IDD, FALSE, FALSE, pParent), m_Text(text), m_ObjectName(objectName)
{
    // Reports a choice by the user, so the names follow the list while the dialog is open.
    MapNotify(CBN_SELCHANGE, IDC_OBJECT, &CBtnSetDynamicTextDlg::OnObjectChosen);
}

void CBtnSetDynamicTextDlg::BuildControls()
{
    SetTemplate("Set Dynamic Text", 274, 154);
    AddEventControls(7, 5);
    AddStatic("Object", IDC_STATIC, 7, 67, 30, 8);
    // CBS_DROPDOWNLIST allows no typing, so a newly chosen name is one of the listed fields.
    AddComboBox(IDC_OBJECT, 40, 65, 120, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Text", IDC_STATIC, 7, 84, 30, 8);
    AddEdit(IDC_TEXT, 7, 94, 260, 53, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    // Return in the dialog goes to this hidden button, which does nothing.
    if (CButton* pNoDefault = AddButton("Button1", IDC_NO_DEFAULT, 0, 0, 1, 1, BS_DEFPUSHBUTTON))
        pNoDefault->ShowWindow(SW_HIDE);
    // A plain push button, since the hidden one above holds the default style. Return outside the
    // text box therefore does not close the dialog.
    AddOkCancel(274, BS_PUSHBUTTON);
}

BOOL CBtnSetDynamicTextDlg::OnInitDialog()
{
    CBtnEventsDlgBase::OnInitDialog();
    // After the base call, like the other lists that do not take part in the exchange.
    m_chooser.Fill(*this, m_ObjectName, m_VariableName);
    return TRUE;
}

void CBtnSetDynamicTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    // Only the text is exchanged. The object has no entry here because the chooser writes
    // m_ObjectName when the list is filled and on each choice, before OK is pressed.
    QxExchangeCheckedText(pDX, IDC_TEXT, m_Text, kMaxDynamicText);
}

void CBtnSetDynamicTextDlg::OnObjectChosen()
{
    m_chooser.OnChoose(*this, m_ObjectName, m_VariableName);
}

/*
 * Puts the values of frame actions into small dialogs and takes the edited values back. Each
 * constructor copies the caller's values into members, BuildControls creates the controls in code,
 * and DoDataExchange then runs in both directions: members to controls on opening, controls to
 * members on OK. Where OnInitDialog is overridden, its order around the base call matters, because
 * the base call does the first exchange. Some handlers also change members while the dialog is
 * open, so the members are meaningful to a caller only after OK.
 */
#include "actions/dialogs/FrameActionDlgs.h"

#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CDefineMovieDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CFSCommandDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CLoadMovieDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CLoadVariablesDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CSendVariablesDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CSetDynamicTextDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CUnloadMovieDlg, CActionDlgBase)

namespace {

// Without ES_AUTOHSCROLL, long lines wrap at the box's edge. ES_WANTRETURN is left out too, so
// Return goes to the dialog's default button unless a caller adds that style.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;

} // namespace

// ---------------------------------------------------------------------------
// CDefineMovieDlg

CDefineMovieDlg::CDefineMovieDlg(const CString& url, int layer, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_URL(url), m_Layer(layer)
{
}

void CDefineMovieDlg::BuildControls()
{
    SetTemplate("", 220, 62);
    AddStatic("URL", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_URL, 40, 7, 114, 14);
    AddButton("Layer", IDC_STATIC, 7, 26, 147, 28, BS_GROUPBOX);
    // WS_GROUP marks where the radio group starts. Bottom has to follow directly, since creation
    // order gives Top the value 0 and Bottom 1.
    AddButton("Top", IDC_TOP, 15, 38, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Bottom", IDC_BOTTOM, 75, 38, 50, 10, BS_AUTORADIOBUTTON);
    // The number repeats the width given to SetTemplate, as in the other dialogs here, so change
    // both together.
    AddOkCancel(220);
}

void CDefineMovieDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeTypedText(pDX, IDC_URL, m_URL, kMaxTypedURL);
    // Takes the first button of the group, not the chosen one. A layer of -1 checks neither button
    // and comes back as -1 if the user picks none.
    DDX_Radio(pDX, IDC_TOP, m_Layer);
}

// ---------------------------------------------------------------------------
// CFSCommandDlg

CFSCommandDlg::CFSCommandDlg(const CString& command, const CString& arguments, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_Command(command), m_Arguments(arguments)
{
}

void CFSCommandDlg::BuildControls()
{
    SetTemplate("FS Command", 218, 86);
    AddStatic("Command", IDC_STATIC, 7, 7, 40, 8);
    AddEdit(IDC_COMMAND, 7, 17, 146, 26, kMultiLine);
    AddStatic("Arguments", IDC_STATIC, 7, 46, 40, 8);
    AddEdit(IDC_ARGUMENTS, 7, 56, 146, 26, kMultiLine);
    AddOkCancel(218);
}

BOOL CFSCommandDlg::OnInitDialog()
{
    // A new command starts with the prefix the author completes.
    if (m_Command.IsEmpty())
        m_Command = "FScommand:";
    // The prefix must be in m_Command before this call, which copies the member into the edit box.
    // An empty command therefore comes back as "FScommand:" if the user just presses OK.
    return CActionDlgBase::OnInitDialog();
}

void CFSCommandDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeTypedText(pDX, IDC_COMMAND, m_Command, kMaxFsCommandText);
    QxExchangeTypedText(pDX, IDC_ARGUMENTS, m_Arguments, kMaxFsCommandText);
}

// ---------------------------------------------------------------------------
// CLoadMovieDlg

CLoadMovieDlg::CLoadMovieDlg(const CString& url, int level, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_URL(url), m_Level(level)
{
}

void CLoadMovieDlg::BuildControls()
{
    SetTemplate("Load Movie", 220, 50);
    AddStatic("URL", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_URL, 40, 7, 100, 14);
    AddStatic("Level", IDC_STATIC, 7, 28, 30, 8);
    // ES_NUMBER stops a minus sign or letter from being typed but sets no upper bound: 250 can
    // still be entered.
    AddEdit(IDC_LEVEL, 40, 26, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddHelpButton(143, 7, kHelpString);
    AddOkCancel(220);
}

void CLoadMovieDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_URL, m_URL);
    QxExchangeLevel(pDX, IDC_LEVEL, m_Level);
}

// ---------------------------------------------------------------------------
// CLoadVariablesDlg

CLoadVariablesDlg::CLoadVariablesDlg(const CString& url, CWnd* pParent) : CActionDlgBase(IDD, pParent), m_URL(url)
{
}

void CLoadVariablesDlg::BuildControls()
{
    SetTemplate("Load Dynamic Text", 220, 44);
    AddStatic("Text file", IDC_STATIC, 7, 9, 32, 8);
    AddEdit(IDC_URL, 42, 7, 98, 14);
    AddHelpButton(143, 7, kHelpString);
    AddOkCancel(220);
}

void CLoadVariablesDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_URL, m_URL);
}

// ---------------------------------------------------------------------------
// CSendVariablesDlg

CSendVariablesDlg::CSendVariablesDlg(const CString& url, const CString& target, int method, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_URL(url), m_Target(target), m_Method(method)
{
    // Windows sends CBN_SELCHANGE for the user's choices only, so selecting an entry from code
    // does not reach the handler.
    MapNotify(CBN_SELCHANGE, IDC_METHOD, &CSendVariablesDlg::OnMethodChange);
}

void CSendVariablesDlg::BuildControls()
{
    SetTemplate("Send Variables", 224, 94);
    AddStatic("URL", IDC_STATIC, 7, 7, 40, 8);
    AddEdit(IDC_URL, 7, 17, 152, 30, kMultiLine);
    AddStatic("URL target", IDC_STATIC, 7, 55, 44, 8);
    // The height of 80 includes the dropped list. CBS_DROPDOWN also lets the user type a target
    // that is not listed.
    AddComboBox(IDC_TARGET, 54, 53, 105, 80, CBS_DROPDOWN | WS_VSCROLL);
    AddStatic("Send using", IDC_STATIC, 7, 74, 44, 8);
    AddComboBox(IDC_METHOD, 54, 72, 60, 40);
    AddOkCancel(224);
}

BOOL CSendVariablesDlg::OnInitDialog()
{
    // The methods must be in the box before the base call, whose exchange selects by index: with
    // m_Method 1, an empty list would have no second entry to select. The target box is filled
    // afterwards and gets m_Target directly.
    QxFillMethodBox(*this, IDC_METHOD);
    CActionDlgBase::OnInitDialog();
    QxFillTargetWindowBox(*this, IDC_TARGET, m_Target);
    return TRUE;
}

void CSendVariablesDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeUrlAndTarget(pDX, IDC_URL, m_URL, IDC_TARGET, m_Target);
    // Stores the list position itself, so reordering the entries would change the meaning of saved
    // values.
    DDX_CBIndex(pDX, IDC_METHOD, m_Method);
}

// Keeps m_Method in step with the box between exchanges. GetCurSel gives -1 when nothing is
// selected.
void CSendVariablesDlg::OnMethodChange()
{
    if (auto* pMethod = dynamic_cast<CComboBox*>(GetDlgItem(IDC_METHOD)))
        m_Method = pMethod->GetCurSel();
}

// ---------------------------------------------------------------------------
// CSetDynamicTextDlg

CSetDynamicTextDlg::CSetDynamicTextDlg(const CString& text, const CString& objectName, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_Text(text), m_ObjectName(objectName)
{
    MapNotify(CBN_SELCHANGE, IDC_OBJECT, &CSetDynamicTextDlg::OnObjectChosen);
}

void CSetDynamicTextDlg::BuildControls()
{
    SetTemplate("Set Dynamic Text", 274, 110);
    AddStatic("Object", IDC_STATIC, 7, 9, 30, 8);
    // CBS_SORT orders the entries by name, so a list position does not tell in which order the
    // fields were added.
    AddComboBox(IDC_OBJECT, 40, 7, 120, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Text", IDC_STATIC, 7, 26, 30, 8);
    AddEdit(IDC_TEXT, 7, 36, 200, 67, kMultiLine | ES_WANTRETURN);
    // Return in the dialog goes to this hidden button, which does nothing.
    if (CButton* pNoDefault = AddButton("Button1", IDC_NO_DEFAULT, 0, 0, 1, 1, BS_DEFPUSHBUTTON))
        pNoDefault->ShowWindow(SW_HIDE);
    // BS_PUSHBUTTON leaves the hidden button as the default one, so Return pressed in the object
    // list does not close the dialog.
    AddOkCancel(274, BS_PUSHBUTTON);
}

BOOL CSetDynamicTextDlg::OnInitDialog()
{
    CActionDlgBase::OnInitDialog();
    m_chooser.Fill(*this, m_ObjectName, m_VariableName);
    return TRUE;
}

// Exchanges the text only. The object and variable names go through m_chooser, when the list is
// filled and at each choice.
void CSetDynamicTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeCheckedText(pDX, IDC_TEXT, m_Text, kMaxDynamicText);
}

void CSetDynamicTextDlg::OnObjectChosen()
{
    m_chooser.OnChoose(*this, m_ObjectName, m_VariableName);
}

// ---------------------------------------------------------------------------
// CUnloadMovieDlg

CUnloadMovieDlg::CUnloadMovieDlg(int level, CWnd* pParent) : CActionDlgBase(IDD, pParent), m_Level(level)
{
}

void CUnloadMovieDlg::BuildControls()
{
    SetTemplate("Unload Movie", 200, 44);
    AddStatic("Level", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_LEVEL, 40, 7, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddOkCancel(200);
}

void CUnloadMovieDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeLevel(pDX, IDC_LEVEL, m_Level);
}

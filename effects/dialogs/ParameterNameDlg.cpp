#include "effects/dialogs/ParameterNameDlg.h"

#include "common/Numbers.h"
#include "effects/Parameter.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CParameterNameDlg, CDialog)
IMPLEMENT_DYNAMIC(CParmNumericName, CDialog)
IMPLEMENT_DYNAMIC(CPassParametersDlg, CDialog)

// ---------------------------------------------------------------------------
// CParameterNameDlg

CParameterNameDlg::CParameterNameDlg(const CString& caption, const CString& name, const CString& description)
    : CDialog(IDD, nullptr), m_strCaption(caption), m_strName(name), m_strDescription(description)
{
}

void CParameterNameDlg::BuildControls()
{
    SetTemplate("Name of Parameter", 246, 91);
    AddStatic("Name of parameter", IDC_STATIC, 7, 9, 70, 8);
    AddEdit(IDC_NAME, 80, 7, 159, 14);
    AddStatic("Description of parameter", IDC_STATIC, 7, 28, 70, 16);
    AddStatic("(optional)", IDC_STATIC, 7, 46, 70, 8);
    AddEdit(IDC_DESCRIPTION, 80, 26, 159, 38, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 134, 70, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 189, 70, 50, 14);
}

BOOL CParameterNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    return TRUE;
}

void CParameterNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

// ---------------------------------------------------------------------------
// CParmNumericName

CParmNumericName::CParmNumericName(const CString& caption, const CString& name, const CString& description,
                                   const CString& minimum, const CString& maximum, CWnd* pParent)
    : CDialog(IDD, pParent), m_strCaption(caption), m_strDescription(description), m_strName(name),
      m_strMax(maximum), m_strMin(minimum)
{
    MapNotify(EN_CHANGE, IDC_MAX, &CParmNumericName::OnMaxChanged);
    MapNotify(EN_CHANGE, IDC_MIN, &CParmNumericName::OnMinChanged);
    MapNotify(EN_KILLFOCUS, IDC_MAX, &CParmNumericName::OnMaxLeft);
    MapNotify(EN_KILLFOCUS, IDC_MIN, &CParmNumericName::OnMinLeft);
}

void CParmNumericName::BuildControls()
{
    SetTemplate("Number Parameter", 271, 125);
    AddStatic("Name of parameter", IDC_STATIC, 7, 9, 70, 8);
    AddEdit(IDC_NAME, 80, 7, 184, 14);
    AddStatic("Description of parameter", IDC_STATIC, 7, 28, 70, 16);
    AddStatic("(optional)", IDC_STATIC, 7, 46, 70, 8);
    AddEdit(IDC_DESCRIPTION, 80, 26, 184, 38, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddStatic("Minimum value", IDC_STATIC, 7, 73, 70, 8);
    AddEdit(IDC_MIN, 80, 71, 70, 14);
    AddStatic("Maximum value", IDC_STATIC, 7, 91, 70, 8);
    AddEdit(IDC_MAX, 80, 89, 70, 14);
    AddButton("OK", IDOK, 159, 104, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 214, 104, 50, 14);
}

BOOL CParmNumericName::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    return TRUE;
}

void CParmNumericName::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_MAX, m_strMax);
    DDX_Text(pDX, IDC_MIN, m_strMin);
    if (pDX->m_bSaveAndValidate) {
        // The bounds are checked again as they are handed back (Enter
        // closes the dialog with the focus still in a box): a bound that
        // is not a number is emptied and the dialog stays open.
        const CString maximum = m_strMax, minimum = m_strMin;
        CheckBound(IDC_MAX, m_strMax, "Maximum value is not a number. Re-enter.");
        CheckBound(IDC_MIN, m_strMin, "Minimum value is not a number. Re-enter.");
        if (m_strMax != maximum || m_strMin != minimum)
            pDX->Fail();
    }
}

void CParmNumericName::OnMaxChanged()
{
    GetDlgItemText(IDC_MAX, m_strMax);
}

void CParmNumericName::OnMinChanged()
{
    GetDlgItemText(IDC_MIN, m_strMin);
}

void CParmNumericName::OnMaxLeft()
{
    CheckBound(IDC_MAX, m_strMax, "Maximum value is not a number. Re-enter.");
}

void CParmNumericName::OnMinLeft()
{
    CheckBound(IDC_MIN, m_strMin, "Minimum value is not a number. Re-enter.");
}

void CParmNumericName::CheckBound(UINT nID, CString& member, const char* message)
{
    CString text;
    GetDlgItemText(nID, text);
    if (IsValidFloatString(text))
        return;
    AfxMessageBox(message, MB_OK);
    SetDlgItemText(nID, "");
    member.Empty();
}

// ---------------------------------------------------------------------------

BOOL QxEditParameterName(CParameter* pParameter, BOOL bForce)
{
    if (!pParameter)
        return FALSE;
    if (auto* pItem = dynamic_cast<CTextParmNoHelp*>(pParameter))
        return pItem->Edit(bForce);
    CString title, name;
    pParameter->GetKindTitle(title);
    pParameter->GetName(name);
    const CString help = pParameter->GetHelp();
    if (pParameter->IsNumber()) {
        CString minimum, maximum;
        pParameter->GetMin(minimum);
        pParameter->GetMax(maximum);
        CParmNumericName dialog(title, name, help, minimum, maximum);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        const BOOL bChanged = dialog.m_strName != name || dialog.m_strDescription != help ||
                              dialog.m_strMin != minimum || dialog.m_strMax != maximum;
        pParameter->SetName(dialog.m_strName);
        pParameter->SetHelp(dialog.m_strDescription);
        pParameter->SetRangeText(dialog.m_strMin, dialog.m_strMax);
        return bChanged || bForce;
    }
    CParameterNameDlg dialog(title, name, help);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const BOOL bChanged = dialog.m_strName != name || dialog.m_strDescription != help;
    pParameter->SetName(dialog.m_strName);
    pParameter->SetHelp(dialog.m_strDescription);
    return bChanged || bForce;
}

// ---------------------------------------------------------------------------
// CPassParametersDlg

CPassParametersDlg::CPassParametersDlg(const CString& parameters, CWnd* pParent)
    : CDialog(IDD, pParent), m_strParameters(parameters)
{
}

void CPassParametersDlg::BuildControls()
{
    SetTemplate("Pass Parameters to SWF", 348, 44);
    AddStatic("Parameter string", IDC_STATIC, 7, 9, 60, 8);
    AddEdit(IDC_PARAMETERS, 70, 7, 217, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("Example: ?conf=conf.xml", IDC_STATIC, 70, 25, 150, 8);
    AddButton("OK", IDOK, 291, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 291, 24, 50, 14);
}

void CPassParametersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PARAMETERS, m_strParameters);
}

void CPassParametersDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_strParameters.IsEmpty() && m_strParameters[0] != '?') {
        CString message;
        AfxLoadString(3655, message);
        AfxMessageBox(message, MB_OK);
        return;
    }
    EndDialog(IDOK);
}

#include "panels/RenameShapeDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <string>

namespace {

constexpr int kMaxTyped = 256;

} // namespace

CRenameShapeDlg::CRenameShapeDlg(CShapeParent* pDefinition, CMainFrame* pMainFrame, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pDefinition(pDefinition), m_pMainFrame(pMainFrame)
{
    if (m_pDefinition)
        m_pDefinition->GetName(m_strName);
}

BOOL CRenameShapeDlg::HasScriptInstanceName(const CShapeParent* p)
{
    // Text fields keep unique names for their variables, but scripts do not
    // address them as instances.
    return p && p->NeedsUniqueName() && !p->IsTextField();
}

BOOL CRenameShapeDlg::IsValidInstanceName(const CString& name)
{
    const std::string s(name.GetString());
    if (s.empty())
        return FALSE;
    const char c = s[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return FALSE;
    if (s.find(' ') != std::string::npos)
        return FALSE;
    // The ideographic space, as UTF-8.
    return s.find("\xE3\x80\x80") == std::string::npos;
}

void CRenameShapeDlg::BuildControls()
{
    SetTemplate("Rename", 186, 54);
    AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_NAME, 40, 7, 139, 14, ES_AUTOHSCROLL);
    AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
}

BOOL CRenameShapeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME)))
        pEdit->LimitText(kMaxName);
    return TRUE;
}

void CRenameShapeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxName);
}

void CRenameShapeDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_NAME, text);
    if (text.GetLength() > kMaxTyped)
        text = text.Left(kMaxTyped);
    CString current;
    if (m_pDefinition)
        m_pDefinition->GetName(current);
    if (m_pDefinition && HasScriptInstanceName(m_pDefinition)) {
        const CZivDoc* pDoc = QxGetDocument();
        if (text == current) {
            // The clip's own name: nothing to change and nothing to say.
        } else if (pDoc && pDoc->IsInstanceNameUsed(text)) {
            AfxMessageBox(AfxLoadStringOr(2167, "Name is already in use."), MB_OK);
        } else if (IsValidInstanceName(text)) {
            CString old;
            m_pDefinition->GetName(old);
            m_pDefinition->SetName(text);
            if (m_pMainFrame)
                m_pMainFrame->RenameInstance(old, text);
        } else {
            AfxMessageBox(
                AfxLoadStringOr(2168, "Name must contain no spaces and begin with a character (a-z or A-Z)."),
                MB_OK);
        }
    } else if (m_pDefinition) {
        text.Replace("\r\r\n", "");
        text.Replace("\r\n", "");
        m_pDefinition->SetName(text);
    }
    if (m_pDefinition)
        m_pDefinition->GetName(m_strName);
    EndDialog(IDOK);
}

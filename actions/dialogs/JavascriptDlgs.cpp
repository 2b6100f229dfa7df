#include "actions/dialogs/JavascriptDlgs.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CJavascriptDlg, CDialog)
IMPLEMENT_DYNAMIC(CLoadTextAreaHtml5Dlg, CActionDlgBase)

// ---------------------------------------------------------------------------
// CJavascriptDlg

CJavascriptDlg::CJavascriptDlg(const CString& code, CWnd* pParent) : CDialog(IDD, pParent), m_Code(code) {}

void CJavascriptDlg::BuildControls()
{
    SetTemplate("Javascript", 256, 76);
    AddStatic("Code", IDC_STATIC, 7, 8, 23, 8);
    AddEdit(IDC_CODE, 33, 6, 161, 63, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER);
    AddButton("OK", IDOK, 199, 6, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 199, 23, 50, 14);
}

BOOL CJavascriptDlg::OnInitDialog()
{
    if (m_Code.IsEmpty())
        m_Code = "Javascript:";
    CDialog::OnInitDialog();
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_CODE)))
        pEdit->LimitText(kMaxCode);
    return TRUE;
}

void CJavascriptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_Code);
    // The box holds no more than its limit, however the text came in.
    if (pDX->m_bSaveAndValidate && m_Code.GetLength() > kMaxCode)
        m_Code = m_Code.Left(kMaxCode);
}

// ---------------------------------------------------------------------------
// CLoadTextAreaHtml5Dlg

namespace {

constexpr UINT kLoadTextAreaHelp = 21188; // "Context Help\loadhtml5text.htm"

} // namespace

CLoadTextAreaHtml5Dlg::CLoadTextAreaHtml5Dlg(const CString& object, const CString& textFile, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_Object(object), m_TextFile(textFile)
{
}

void CLoadTextAreaHtml5Dlg::BuildControls()
{
    SetTemplate("Load TextArea", 300, 64);
    AddStatic("Object", IDC_STATIC, 6, 6, 29, 9);
    AddComboBox(IDC_OBJECT, 38, 5, 57, 79, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Text file", IDC_STATIC, 6, 22, 30, 8);
    AddEdit(IDC_TEXT_FILE, 38, 19, 184, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddHelpButton(278, 2, kLoadTextAreaHelp);
    AddStatic("(In most browsers, except FireFox, you can't load a local file, only a file from the web from the "
              "same server as the web page)",
              IDC_STATIC, 6, 37, 215, 23);
    AddButton("OK", IDOK, 240, 18, 55, 15, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 240, 36, 55, 15);
}

BOOL CLoadTextAreaHtml5Dlg::OnInitDialog()
{
    CActionDlgBase::OnInitDialog();
    SetDlgItemText(IDC_TEXT_FILE, m_TextFile);
    auto* pObjects = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OBJECT));
    CZivDoc* pDoc = QxGetDocument();
    if (!pObjects || !pDoc)
        return TRUE;
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent || !pParent->IsTextField())
            continue;
        CString name;
        pParent->GetName(name);
        pObjects->AddString(name);
    }
    if (m_Object.IsEmpty()) {
        if (pObjects->GetCount() > 0) {
            pObjects->SetCurSel(0);
            pObjects->GetLBText(0, m_Object);
        }
    } else {
        pObjects->SetCurSel(pObjects->FindStringExact(-1, m_Object));
    }
    return TRUE;
}

void CLoadTextAreaHtml5Dlg::OnOK()
{
    GetDlgItemText(IDC_TEXT_FILE, m_TextFile);
    if (m_TextFile.IsEmpty()) {
        AfxMessageBox("Missing text file", MB_OK);
        return;
    }
    if (auto* pObjects = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OBJECT)); pObjects && pObjects->GetCurSel() >= 0)
        pObjects->GetLBText(pObjects->GetCurSel(), m_Object);
    EndDialog(IDOK);
}

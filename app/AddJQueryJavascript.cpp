#include "app/AddJQueryJavascript.h"

IMPLEMENT_DYNAMIC(CAddJQueryJavascript, CDialog)

CAddJQueryJavascript::CAddJQueryJavascript(const CString& script, CWnd* pParent)
    : CDialog(IDD, pParent), m_strScript(script)
{
}

void CAddJQueryJavascript::BuildControls()
{
    SetTemplate("Insert Custom Javascript", 320, 200);
    AddStatic("Insert the following text just after <script type=\"text/javascript\" src=\"zentjs.min.js\"></script> ",
              IDC_STATIC, 7, 7, 306, 18);
    AddEdit(IDC_SCRIPT, 7, 27, 306, 148, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 209, 180, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 263, 180, 50, 14);
}

void CAddJQueryJavascript::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCRIPT, m_strScript);
}

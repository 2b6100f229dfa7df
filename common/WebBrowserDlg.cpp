#include "common/WebBrowserDlg.h"

IMPLEMENT_DYNAMIC(CWebBrowserDlg, CResizingDialog)

CWebBrowserDlg::~CWebBrowserDlg()
{
    m_Text.DestroyWindow();
    m_Button.DestroyWindow();
    m_Browser.DestroyWindow();
    m_strPage.Empty();
}

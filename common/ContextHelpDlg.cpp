#include "common/ContextHelpDlg.h"

IMPLEMENT_DYNAMIC(CContextHelpDlg, CResizingDialog)

CContextHelpDlg::~CContextHelpDlg()
{
    m_Browser.DestroyWindow();
}

#include "common/ResizingDialog.h"

IMPLEMENT_DYNAMIC(CResizingDialog, CDialog)

CResizingDialog::CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CResizingDialog::~CResizingDialog()
{
    m_ControlInfo.RemoveAll();
    DestroyWindow();
}

void CResizingDialog::SetControlInfo(WORD nControlId, WORD nAnchorFlags)
{
    if (nAnchorFlags == 0)
        return;
    m_ControlInfo.Add(static_cast<DWORD>(nAnchorFlags) << 16 | nControlId);
}

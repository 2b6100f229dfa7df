// CContextHelpDlg: a resizable window that shows the help page of a help id
// in a browser control.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/BrowserCtrl.h"

class CContextHelpDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CContextHelpDlg)
public:
    CContextHelpDlg(UINT nHelpId, UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : CResizingDialog(nIDTemplate, pParentWnd), m_nHelpId(nHelpId)
    {
    }
    // Destroys the browser control before the base.
    ~CContextHelpDlg() override;

    UINT GetHelpId() const { return m_nHelpId; }
    CBrowserCtrl m_Browser;

private:
    UINT m_nHelpId;
};

// CWebBrowserDlg: a resizable window that shows a web page, with a text, an
// image button and the page's address.
#pragma once

#include "common/BitmapBtn.h"
#include "common/ResizingDialog.h"
#include "platform/BrowserCtrl.h"

class CWebBrowserDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CWebBrowserDlg)
public:
    explicit CWebBrowserDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CResizingDialog(nIDTemplate, pParentWnd) {}
    // Destroys the text, the button, the browser control and the page text,
    // in this order, before the base.
    ~CWebBrowserDlg() override;

    CStatic m_Text;
    CBitmapBtn m_Button;
    CBrowserCtrl m_Browser;
    CString m_strPage;
};

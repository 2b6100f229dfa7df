// CWebBrowserDlg: the program's "Play" window, a resizable window that shows
// one preview page, with Replay (the page loaded again, its movie from the
// start), help on browser issues and the "Animation missing?" hint. It
// remembers its size; only the page grows with the window.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/WebBrowserCtrl.h"

class CWebBrowserDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CWebBrowserDlg)
public:
    static constexpr UINT IDD = 4395;
    static constexpr UINT IDC_BROWSER = 1024, IDC_REPLAY = 1596, IDC_MISSING = 158, IDC_HELP = 1674,
                          IDC_HIDDEN = 1182;
    // The page (a path or an address) and the main window.
    CWebBrowserDlg(const CString& page, CWnd* pFrame);
    // Destroys the browser control before the base.
    ~CWebBrowserDlg() override;

    BOOL OnInitDialog() override;

    CWnd* m_pFrame;   // not owned
    CString m_strPage;
    CWebBrowserCtrl m_Browser;

protected:
    void BuildControls() override;

private:
    void OnReplay();
    void OnHelp();
};

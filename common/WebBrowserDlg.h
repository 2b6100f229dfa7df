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
    // The page's size in pixels, before the window opens: the window opens
    // large enough to show it whole (never smaller than it would be).
    void FitPage(int nWidth, int nHeight)
    {
        m_nPageWidth = nWidth;
        m_nPageHeight = nHeight;
    }

    CWnd* m_pFrame;   // not owned
    CString m_strPage;
    CWebBrowserCtrl m_Browser;

protected:
    void BuildControls() override;

private:
    int m_nPageWidth = 0, m_nPageHeight = 0;   // 0: the window's own size

    void OnReplay();
    void OnHelp();
};

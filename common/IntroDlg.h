// CIntroDlg: a modal window that shows one HTML page at a given page size,
// such as the welcome page at start-up. It holds the page, "Replay" (loads
// the page again), "Close", a help button and the line "Animation missing?"
// for users whose page shows no animation, shown as the application's
// setting says. The page area is 22 pixels wider and 3 higher than the page
// size asked for; the dialog grows around it and opens centred on the
// desktop. DoModal answers the id of the button that closed it.
#pragma once

#include "common/PictureFaceButton.h"
#include "platform/BrowserCtrl.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/Dialog.h"

class CIntroDlg : public CDialog
{
    DECLARE_DYNAMIC(CIntroDlg)
public:
    // Control ids of the dialog.
    static constexpr UINT kBrowserId = 1024, kReplayId = 1596, kAnimationHintId = 158, kHelpId = 1674;

    CIntroDlg(UINT nIDTemplate, const CString& pagePath, int nPageWidth, int nPageHeight, const CString& caption,
              CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // Whether the "Animation missing?" line shows; the application's setting
    // when there is an application.
    BOOL m_bShowAnimationHint = TRUE;

    // Whether the page runs scripts (an HTML5 movie on a canvas): it is then
    // shown by the browser engine, where the program has one. Set before
    // the dialog opens.
    BOOL m_bScriptedPage = FALSE;

    const CString& GetPagePath() const { return m_strPage; }
    CBrowserCtrl& GetBrowser() { return m_browser; }
    // The control that shows the page, whichever it is.
    CWnd& GetPageWindow();
    // Gives the browser exactly the wanted size; the buttons below it and
    // the dialog follow the change.
    void FitBrowserToPage(int nWantedWidth, int nWantedHeight);

protected:
    void BuildControls() override;

private:
    void OnReplay();
    void OnHelp();

    int m_nPageWidth;
    int m_nPageHeight;
    CString m_strCaption;
    CString m_strPage;
    BOOL UsesEngine() const { return m_bScriptedPage && CWebBrowserCtrl::HasEngine(); }

    CBrowserCtrl m_browser;
    CWebBrowserCtrl m_engineBrowser;
    CPictureFaceButton m_helpButton;
};

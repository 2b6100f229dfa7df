// CIntroDlg: a dialog that shows one HTML page, such as the welcome page at
// start-up. It holds the page, "Replay" (shows the page again from the
// start), "Close", and the line "Animation missing?" for users whose page
// shows no animation; the caller says whether that line shows. The page
// area gets the size asked for (plus the control's frame), the dialog grows
// around it and opens centred. DoModal answers the id of the button that
// closed it.
#pragma once

#include "platform/BrowserCtrl.h"
#include "platform/Dialog.h"

class CIntroDlg : public CDialog
{
    DECLARE_DYNAMIC(CIntroDlg)
public:
    // Control ids of the dialog.
    static constexpr UINT kBrowserId = 1024, kReplayId = 1596, kAnimationHintId = 158;

    CIntroDlg(UINT nIDTemplate, const CString& pagePath, int nPageWidth, int nPageHeight, const CString& caption,
              CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // Whether the "Animation missing?" line shows (the application's setting).
    BOOL m_bShowAnimationHint = TRUE;

    const CString& GetPagePath() const { return m_strPage; }
    CBrowserCtrl& GetBrowser() { return m_browser; }

protected:
    void BuildControls() override;

private:
    void OnReplay();

    CString m_strPage;
    int m_nPageWidth;
    int m_nPageHeight;
    CString m_strCaption;
    CBrowserCtrl m_browser;
};

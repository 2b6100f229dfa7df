// The program's help windows. Every help page is named by a string of the
// string table that holds its path below the program's help folder
// ("Context Help\faq.htm"); the window shows that local page.
//
// CContextHelpDlg: the modal, resizable help window behind the Help button
// of the program's dialogs (template 4454, "Help"); the page fills it and
// stretches with it.
//
// CHelpWithContinue: a modal hint with its own caption, a page, "Continue"
// and "Don't show again"; the caller reads m_DontShowAgain after the run.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/BrowserCtrl.h"

// The file of the help page that the string names: the string's path
// (with "\" or "/" separators) below the program's help folder, or below
// the program folder when only that one holds it (the documentation pages
// in "Bin"); the help folder itself when the string is missing.
CString QxHelpPagePath(UINT nHelpStringId);

class CContextHelpDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CContextHelpDlg)
public:
    static constexpr UINT IDD = 4454;
    static constexpr UINT IDC_BROWSER = 1024;

    CContextHelpDlg(UINT nHelpId, UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Destroys the browser control before the base.
    ~CContextHelpDlg() override;

    UINT GetHelpId() const { return m_nHelpId; }
    // The file the window shows (see QxHelpPagePath).
    CString GetPagePath() const { return QxHelpPagePath(m_nHelpId); }
    BOOL OnInitDialog() override;

    CBrowserCtrl m_Browser;

protected:
    void BuildControls() override;
    // The browser in the rectangle (dialog units) of the template.
    void CreateBrowser(int x, int y, int cx, int cy);

private:
    UINT m_nHelpId;
};

class CHelpWithContinue : public CContextHelpDlg
{
    DECLARE_DYNAMIC(CHelpWithContinue)
public:
    static constexpr UINT IDD = 4710;
    static constexpr UINT IDC_DONT_SHOW = 1518;

    // The window opens at screen position (x, y) with the caption string.
    CHelpWithContinue(UINT nCaptionId, UINT nHelpId, int x, int y, CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

    BOOL m_DontShowAgain = FALSE;

protected:
    void BuildControls() override;

private:
    void OnDontShowAgain();
    UINT m_nCaptionId;
    int m_x;
    int m_y;
};

// CBrowserCtrl: a control that shows a local HTML page (text, pictures,
// tables and style sheets of the simple kind). A link to another local page
// opens in the control; a link to the web or a mail address goes to the
// desktop's opener.
#pragma once

#include "platform/Wnd.h"

class CBrowserCtrl : public CWnd
{
    DECLARE_DYNAMIC(CBrowserCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Shows the page of the file; FALSE (and an empty control) when it
    // cannot be read.
    BOOL Navigate(LPCTSTR lpszPath);
    // Shows the page again from its file.
    void Refresh();
    // The file of the page shown, or empty.
    CString GetLocationPath() const { return m_strPath; }
    // The page's text without markup (what a reader sees).
    CString GetPlainText() const;

private:
    CString m_strPath;
};

// "Documentation": edits the documentation text of a movie clip (or button)
// in a resizable window, in the font the user chose for scripts. After OK
// the caller reads m_strText (at most 30,000 characters).
#pragma once

#include "common/ResizingDialog.h"
#include "platform/Gdi.h"

class CCmdUI;
class CMainFrame;

class CDocumentationDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CDocumentationDlg)
public:
    static constexpr UINT IDD = 4441;
    static constexpr UINT IDC_TEXT = 1651;
    static constexpr int kMaxChars = 30000;

    explicit CDocumentationDlg(const CString& text, CWnd* pParent = nullptr);

    CString m_strText;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CFont m_font;
};

// The main window's documentation command (754, posted by the properties
// panel's documentation row; app/MainFrameDocumentation.cpp): the text of
// the one selected clip or button opens in the dialog, OK keeps the edit;
// two selected ones are refused with a message. Open while something is
// selected, unless the movie plays, a button's states or bones are edited.
void QxEditDocumentation(CMainFrame& frame);
void QxUpdateEditDocumentation(CMainFrame& frame, CCmdUI* pCmdUI);

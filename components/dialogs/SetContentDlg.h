// The content dialog of one content page of a content pane: a file, a
// library clip or bitmap named by its linkage name, or typed text or HTML,
// with an optional transition and its duration.
//
// Two templates: "Content" (4641) for the panes of versions 6 and 8 and
// "Content Pane" (4741) for version 9, where the link-name choice and the
// transition controls are hidden and disabled.
//
// The opener passes the page's values and reads them back after OK. The
// browse button also sets the document's media folder (the folder of the
// last chosen file), and, for a SWF
// file, the content size from the file's frame (0 x 0 for other files).
//
// CScrollPaneImageDlg ("Content File for Scroll Pane", 4536): the one
// content file of a version-6 content pane.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CMainFrame;
class CZivDoc;

class CSetContentDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4641, IDD_AS3 = 4741;
    static constexpr UINT IDC_FILE = 1700, IDC_LINK = 1701, IDC_TEXT_MODE = 1702;
    static constexpr UINT IDC_FILE_EDIT = 1703, IDC_BROWSE = 1704, IDC_LINK_NAMES = 1705;
    static constexpr UINT IDC_TEXT = 1706, IDC_HTML = 1707, IDC_APPLY_TRANSITION = 1708;
    static constexpr UINT IDC_TRANSITION = 1709, IDC_DURATION = 1710, IDC_HELP = 1674;
    static constexpr UINT IDC_TRANSITION_GROUP = 1711;
    static constexpr UINT kHelpTopic = 6210;   // "Context Help\setpanecontent.htm"
    // The source choices (m_nMode).
    static constexpr int kModeFile = 0, kModeLinkName = 1, kModeText = 2;

    // duration: the index into the duration list (seconds minus 1).
    CSetContentDlg(UINT nTemplate, BOOL bApplyTransition, int transition, int duration, int mode,
                   const CString& content, BOOL bHtml, int contentWidth, int contentHeight, CZivDoc* pDoc,
                   CWnd* pParent = nullptr);

    // After OK: the file name, the linkage name or the text by the mode.
    CString m_strContent;
    int m_nMode;
    int m_bHtml;
    int m_bApplyTransition;
    int m_nTransition;
    int m_nDuration;
    int m_nContentWidth;
    int m_nContentHeight;
    CString m_strFileName;
    CString m_strText;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    BOOL IsAS3Template() const { return m_nIDTemplate == IDD_AS3; }
    void SetMode(int mode);
    // Enables the controls of the mode's source and disables the others.
    void UpdateForMode();
    void OnApplyTransition();
    void OnBrowse();
    void OnHelp();

    CZivDoc* m_pDoc;   // not owned
    // The link-name list as filled: clips, then bitmaps.
    std::vector<CString> m_LinkNames;
};

class CScrollPaneImageDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4536;
    static constexpr UINT IDC_FILE_EDIT = 1703, IDC_BROWSE = 1704;

    CScrollPaneImageDlg(const CString& fileName, CZivDoc* pDoc, CWnd* pParent = nullptr);

    CString m_strFileName;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
    void OnEditChange();

    CZivDoc* m_pDoc;   // not owned
};

// The folder of a chosen file (no trailing separator) and its name.
void QxSplitChosenPath(const CString& path, CString& folder, CString& name);

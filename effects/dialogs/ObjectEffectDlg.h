// The base of the dialogs that give one object an effect chosen from a
// list, show the effect's parameter rows and preview the object with it in
// a browser control ("3D Effects", "Motion Script Effects"): the controls
// they share and how those follow the dialog's size, the two delays (the
// preview's and the resize's), Replay, help and the rows' editing.
#pragma once

#include "common/ResizingDialog.h"
#include "effects/MotionScriptParmList.h"
#include "effects/dialogs/ParameterRowsDlg.h"
#include "platform/WebBrowserCtrl.h"

class CMainFrame;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CObjectEffectDlg : public CParameterRowsDlg<CResizingDialog>
{
public:
    static constexpr UINT IDC_LIST = 1698, IDC_PARAMETERS = 1645, IDC_BROWSER = 1024, IDC_REPLAY = 1596,
                          IDC_PREVIEW_ALL = 1748, IDC_HELP = 1674, IDC_HIDDEN = 1182, IDC_NOTE = 1867;
    // Builds the preview (posted to itself when the delay runs out).
    static constexpr UINT kBuildPreview = 837;
    static constexpr UINT kPreviewTimer = 1228, kResizeTimer = 1229;
    static constexpr UINT kNoEffect = 791;

    // The application is the running one when pApp is null; nHelpTopic is
    // the help button's topic.
    CObjectEffectDlg(UINT nIDTemplate, UINT nHelpTopic, CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc,
                     CZivApp* pApp, BOOL bMovieIsAS3, CWnd* pParent);
    ~CObjectEffectDlg() override;

    BOOL m_bMovieIsAS3;
    BOOL m_bBusy = FALSE;
    BOOL m_bPreviewAll = FALSE;
    UINT_PTR m_nPreviewTimer = 0, m_nResizeTimer = 0;
    UINT m_nHelpId;
    int m_nPrevSel = -1, m_nCurSel = -1;
    int m_nSizeCount = 0;
    // How many previews were built (each a movie and its page).
    int m_nPreviewsBuilt = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The base's part of the opening: the rows' list and the help button.
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // What the list's selection, the delay's end and "Preview all" do.
    virtual void OnSelect() = 0;
    virtual void OnPreview() = 0;
    virtual void OnPreviewAll() = 0;

    void OnReplay();
    void OnHelp();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void StopTimers();
    // Writes the blank page and shows it; the timers run on.
    void ShowBlankPage();
    void CommitEdit();
    CListBox* List() const;

    CShapeParent* m_pObject;   // not owned
    CMainFrame* m_pMainFrame;  // not owned
    CZivDoc* m_pDoc;           // not owned
    CZivApp* m_pApp;           // not owned
    CMotionScriptParmList m_Params;
    CWebBrowserCtrl m_Browser;
};

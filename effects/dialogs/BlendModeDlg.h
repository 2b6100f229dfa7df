// "Blend Mode": chooses how one object (a movie clip, a component or a
// button) is blended with what lies below it, one of fourteen modes, with a
// preview of the object in the dialog's browser control. Choosing a mode
// gives it to the object at once; OK keeps the mode chosen last and marks
// the document changed, Cancel and the close box put the starting mode
// back. No undo step is recorded.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/WebBrowserCtrl.h"

class CMainFrame;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CBlendModeDlg : public CResizingDialog
{
public:
    static constexpr UINT IDD = 4655;
    static constexpr UINT IDC_MODES = 1698, IDC_BROWSER = 1024, IDC_REPLAY = 1596, IDC_HELP = 1674,
                          IDC_HIDDEN = 1182;
    // Builds the preview (posted to itself), and the first mode's command:
    // mode m is command kFirstMode + m - 1.
    static constexpr UINT kBuildPreview = 837, kFirstMode = 50001, kModeCount = 14;
    static constexpr UINT kReplayTimer = 1228;

    CBlendModeDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp = nullptr,
                  CWnd* pParent = nullptr);
    ~CBlendModeDlg() override;

    int GetStartingMode() const { return m_nStartingMode; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnSelChange();
    void OnMode(UINT nID);
    void OnBuildPreview();
    void OnReplay();
    void OnHelp();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void StopReplayTimer();

    CShapeParent* m_pObject;
    CMainFrame* m_pMainFrame;
    CZivDoc* m_pDoc;
    CZivApp* m_pApp;
    int m_nStartingMode = 1;
    int m_nCurrent = 0;
    int m_nPrevious = 0;
    BOOL m_bBusy = FALSE;
    UINT_PTR m_nReplayTimer = 0;
    int m_nSizeCount = 0;
    CWebBrowserCtrl m_Browser;
};

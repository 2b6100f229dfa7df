// "Preloader": chooses the document's loading screen, sets its settings as
// rows of a parameter list and previews the exported movie with the
// download slowed down to a dial-up or DSL speed.
//
// The dialog works on the document's preloader itself: a choice in the
// style list replaces it at once (a new style object with its defaults),
// row edits go into it at once, and each change rebuilds the preview. The
// preloader of the opening is kept as a clone: Cancel and the close box
// put it back, OK keeps what the dialog left and marks the document
// modified.
//
// In an ActionScript 3 movie the list offers the preloader classes of the
// program's classes folder (the program's own styles by their names, any
// other class as a preloader of the author's own); otherwise the gradient
// bar, the text message and the movie of another project file.
#pragma once

#include "common/ResizingDialog.h"
#include "effects/MotionScriptParmList.h"
#include "effects/dialogs/ParameterRowsDlg.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>

class CCheckedListBox;
class CEffect;
class CMainFrame;
class CZivApp;
class CZivDoc;

class CPreloaderDlg : public CParameterRowsDlg<CResizingDialog>
{
public:
    static constexpr UINT IDD = 4659;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_HELP = 1674, IDC_STYLES = 1698, IDC_PARAMETERS = 1645,
                          IDC_BROWSER = 1024, IDC_REPLAY = 1596, IDC_CONNECTION = 1241;
    // The commands a style entry carries as its item data.
    static constexpr UINT kNoPreloader = 1003, kTextMessage = 1004, kProjectFile = 1005, kGradientBar = 1006,
                          kGlowBar = 6161, kMovingLines = 6162, kUserDefined = 6151;
    static constexpr UINT kBuildPreview = 837, kPickFile = 1007, kResizeTimer = 1228;
    static constexpr UINT kHelpTopic = 884;   // "Context Help\preload.htm"

    CPreloaderDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent = nullptr);
    ~CPreloaderDlg() override;

    int m_nSelected = -1;       // the style entry shown
    int m_nPrevious = -1;       // the entry before the last change
    int m_nConnection = 1;      // 0 dial-up, 1 DSL (every opening)
    BOOL m_bBusy = FALSE;
    int m_nSizeCount = 0;
    // How many previews were exported (each a movie and its page).
    int m_nPreviewsBuilt = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    CEffect* Preloader() const;
    void OnSelectStyle();
    // Makes the document's preloader the new style and shows its rows.
    void Install(CEffect* pPreloader);
    void RebuildRows();
    void ReadBack();
    void OnRowChanged();
    void OnEditColor();
    void OnEditGradient();
    void OnPickFile();
    // Puts a row's new text into its parameter and the row, reads the rows
    // back and previews.
    void SetRowText(int nRow, const CString& text);
    void OnPreview();
    void OnReplay();
    void OnHelp();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void StopTimers();
    void CommitEdit();
    CListBox* Styles() const;

    CMainFrame* m_pMainFrame;   // not owned
    CZivDoc* m_pDoc;            // not owned
    CZivApp* m_pApp;            // not owned
    std::unique_ptr<CCheckedListBox> m_pStyles;
    CMotionScriptParmList m_Params;
    CWebBrowserCtrl m_Browser;
    std::unique_ptr<CEffect> m_pBackup;
    BOOL m_bHadPreloader = FALSE;
    UINT_PTR m_nResizeTimer = 0;
};

// Movie > Preloader...: runs the dialog on the document (nothing while the
// movie plays).
void QxRunPreloaderDialog(CZivDoc& doc);

// "Ease In/Out": chooses the easing equation of the selected object's tween
// from this key frame to the next. The list names the equations; at the two
// HTML5 skill levels the exponential, overshooting and elastic ones, which
// the HTML5 output cannot write, are left out. The graph draws the chosen
// curve; the preview plays the object's tween with it.
//
// While the author browses, the object's state takes the equation shown;
// every state of the object's definition in the movie's key frames gets its
// own equation back when the dialog ends, however it ends. The caller gives
// the chosen equation (m_nEasing) to the selection as one undoable edit.
//
// The preview movie and its page are written into the run's private
// temporary folder and shown in the dialog's browser control, which
// stretches with the dialog; Replay loads the page again.
#pragma once

#include "common/PreviewMovieBtn.h"
#include "common/ResizingDialog.h"
#include "platform/WebBrowserCtrl.h"

#include <utility>
#include <vector>

class CMainFrame;
class CZivApp;
class CZivDoc;
class ShapeByFrame;

class CEaseInOutDlg : public CResizingDialog, public CPreviewOwner
{
public:
    static constexpr UINT IDD = 4687;
    static constexpr UINT IDC_LIST = 1698, IDC_GRAPH = 1988, IDC_BROWSER = 1024, IDC_EXAMPLES = 1548,
                          IDC_PREVIEW_ALL = 1748, IDC_REPLAY = 1596, IDC_HELP = 1674, IDC_HIDDEN = 1182,
                          IDC_NOTE = 1867;
    // The name of equation id is string kFirstName + id, and the command
    // kFirstName + id chooses it.
    static constexpr UINT kFirstName = 3658;
    // Builds the preview (posted to itself).
    static constexpr UINT kBuildPreview = 837;
    static constexpr UINT kReplayTimer = 1228;
    static constexpr UINT kHelpTopic = 6051;

    CEaseInOutDlg(ShapeByFrame* pShape, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp = nullptr);
    ~CEaseInOutDlg() override;

    // The equation ids the list offers, in its order.
    static std::vector<int> ListedEquations(BOOL bHtml5Level);

    // CPreviewOwner: the graph of the chosen equation.
    void PaintPreview(CPreviewMovieBtn* pButton) override;
    CWnd* GetPreviewWindow() override { return this; }

    int m_nEasing = 0;          // the chosen equation id, the result
    int m_nSel = -1;            // the selected row, -1 for none
    int m_nPrevSel = 0;         // the row selected before the last change
    BOOL m_bPreviewAll = FALSE; // preview the entire movie
    BOOL m_bBusy = FALSE;       // a preview is being built
    int m_nSizeCount = 0;
    UINT m_nHelpId = kHelpTopic;
    UINT_PTR m_nReplayTimer = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnSelChange();
    void OnEquation(UINT nID);
    void OnBuildPreview();
    void OnReplay();
    void OnPreviewAll();
    void OnHelp();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void StopTimers();
    void RestoreSavedEasings();
    BOOL IsHtml5Level() const;
    BOOL IsValidRow() const { return m_nSel >= 0 && m_nSel < static_cast<int>(m_Ids.size()); }
    // The state of the shape's definition in every key frame of the movie.
    std::vector<ShapeByFrame*> StatesOfDefinition() const;
    // The preview of one tween: the shape and its state in the next key
    // frame as the movie's alternate key frames, exported alone.
    void PreviewOneTween(int offX, int offY);

    ShapeByFrame* m_pShape;   // not owned
    CMainFrame* m_pMainFrame; // not owned
    CZivDoc* m_pDoc;          // not owned
    CZivApp* m_pApp;          // not owned
    std::vector<int> m_Ids;   // the id of each row
    // Each state of the shape's definition in the movie's key frames, with
    // the equation it had when the dialog opened.
    std::vector<std::pair<ShapeByFrame*, int>> m_Saved;
    CDisplayEasingBtn m_btnGraph;
    CWebBrowserCtrl m_Browser;
};

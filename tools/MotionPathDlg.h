// CMotionPathDlg ("Motion Path"): chooses the motion path of an object and
// previews it: the object's first or last key frame drawn to scale on the
// stage, with the path between the object's first and last occurrence.
// The definition's path changes at once while the dialog is open; the
// dialog keeps a copy of the path it found and puts it back on Cancel. OK
// leaves a straight line or no path.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/Gdi.h"
#include "view/DibSurface.h"

#include <memory>

class CKeyFrame;
class CMainFrame;
class CMotionPath;
class CCheckedListBox;
class CPictureButton;
class CShapeParent;
class CZivApp;
class CZivDoc;
class ShapeByFrame;

class CMotionPathDlg : public CResizingDialog
{
public:
    static constexpr UINT IDD = 4704;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_HELP = 1674, IDC_LIST = 1698, IDC_PREVIEW_BUTTON = 1596,
                          IDC_PREVIEW = 1988, IDC_VIEW = 30029;
    // Path commands, also the data of the list rows.
    static constexpr UINT kNone = 6145, kLinear = 6141, kQuadratic = 6142, kCubic = 6143;
    static constexpr UINT_PTR kPreviewTimer = 1228;
    static constexpr UINT kPreviewDelay = 250;   // milliseconds

    CMotionPathDlg(CShapeParent* pParent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp);
    ~CMotionPathDlg() override;

    // The preview's scale: the movie with a margin of a tenth on each side
    // fits the preview, never enlarged.
    static float PreviewScale(int width, int height, int movieWidth, int movieHeight);
    // Draws the preview into the preview surface and shows it.
    void DrawPreview();
    const CDibSurface& GetPreviewSurface() const { return m_Surface; }
    BOOL IsPreviewPending() const { return m_bTimerRunning; }

    int m_nSelection = -1;       // the chosen list row
    int m_nPrevSelection = -1;
    int m_nView = 0;             // 0 the first key frame, 1 the last

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnListChange();
    void OnPathCommand(UINT nID);
    void OnViewChange();
    void OnHelp();
    void RestartTimer();
    void StopTimer();
    // The preview position of a canvas point.
    void ToPreview(float x, float y, float& px, float& py) const;
    // The mark of the object in a key frame: the centre of its bounds, the
    // top left corner for a clip or button.
    void MarkOf(ShapeByFrame* pShape, float& x, float& y) const;

    CShapeParent* m_pParent;     // counted by the caller's shapes; not owned
    CMainFrame* m_pMainFrame;
    CZivDoc* m_pDoc;
    CZivApp* m_pApp;
    std::unique_ptr<CMotionPath> m_pBackup;   // the path found at the start, or none
    BOOL m_bRestored = 0;
    BOOL m_bBusy = 0;
    BOOL m_bTimerRunning = 0;
    int m_nSizeEvents = 0;
    CKeyFrame* m_pFirstFrame = nullptr;
    CKeyFrame* m_pLastFrame = nullptr;
    ShapeByFrame* m_pFirstShape = nullptr;
    ShapeByFrame* m_pLastShape = nullptr;
    int m_nPreviewWidth = 0;
    int m_nPreviewHeight = 0;
    // Preview placement: the stage's corner in the preview and the scale.
    float m_fOriginX = 0, m_fOriginY = 0, m_fScale = 1;
    CDibSurface m_Surface;
    CBitmap m_Picture;
    std::unique_ptr<CPictureButton> m_pPreview;   // control 1988
    std::unique_ptr<CCheckedListBox> m_pList;      // the path kinds, control 1698
};

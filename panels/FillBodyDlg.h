// CFillBodyDlg: "Shape Fill", the fill of the selected shapes (Objects >
// Color/Image Fill..., key F). It shows one of three pages in the same place
// - the solid colour page, the gradient page and the image page - chosen by
// the "Solid color", "Gradient color" and "Image" buttons, with a sample of
// the fill, the rotate, scale and translate buttons for gradient and image
// placements, and an area of fill samples below that "Samples >>" shows or
// hides (the document's solid and gradient samples, at most 36 each).
//
// "Preview" shows the fill on the selected shapes (the first preview makes
// them remember what they had); "Apply" fills them as one undoable edit
// ("Color fill", "Gradient fill" or "Bitmap fill") and makes a solid colour
// the drawing fill of new shapes; "Cancel" and the close box put back what
// a preview changed. Every way out asks the main window to close the
// dialog (command 497). Text takes no gradient and no image: those fills
// leave it as it is and say so.
//
// CSamplesGrid: the grid of samples, 3 rows of 12 swatches.
#pragma once

#include "model/FillPreview.h"
#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "platform/PaintedButton.h"
#include "view/DibSurface.h"

#include <memory>

class CFillBitmapPage;
class CFillBodyDlg;
class CFillColorPage;
class CGradientPage;
class CZivDoc;

// Where swatch i of a grid of W x H pixels lies; FALSE past the third row.
BOOL QxSampleSwatchRect(int nIndex, int nWidth, int nHeight, CRect& rc);

class CSamplesGrid : public CPaintedButton
{
    DECLARE_DYNAMIC(CSamplesGrid)
public:
    void SetDialog(CFillBodyDlg* pDialog) { m_pDialog = pDialog; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The sample under a client point, -1 for none.
    int HitTest(CPoint point) const;

private:
    CFillBodyDlg* m_pDialog = nullptr;   // not owned
    CDibSurface m_Surface;
};

class CFillBodyDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CFillBodyDlg)
public:
    static constexpr UINT IDD = 314;
    static constexpr UINT IDC_SOLID = 403, IDC_GRADIENT = 1153, IDC_IMAGE = 1152, IDC_PLACEHOLDER = 1079,
                          IDC_CANCEL = 1156, IDC_PREVIEW = 94, IDC_COLLAPSE = 1626, IDC_ROTATE = 1723,
                          IDC_SCALE = 1724, IDC_TRANSLATE = 1725, IDC_DIVIDER = 1689, IDC_TOGGLE_SAMPLES = 1688,
                          IDC_SAMPLES = 1666, IDC_ADD_SAMPLE = 1769, IDC_SELECT_SAMPLE = 1770,
                          IDC_REMOVE_SAMPLE = 1665;
    static constexpr UINT kPageSolid = 315, kPageImage = 316, kPageGradient = 317;
    static constexpr int kGridRows = 3, kGridColumns = 12;

    // The fill of the topmost selected shape: its colour and transparency
    // (0-255), its image file (empty for none), its gradient (null for
    // none) and its image placement.
    CFillBodyDlg(COLORREF crColor, int nTransparency, const CString& imageFile, const CGradient* pGradient,
                 const float imageMatrix[6], CMainFrame* pMainFrame);
    ~CFillBodyDlg() override;

    void ApplyFill() override;
    void PreviewFill() override;
    void RevertFill() override;
    void TakePickedColor(COLORREF crColor, int nTransparency) override;
    void TakePickedGradient(const CGradient& gradient) override;

    // The shown page's id.
    UINT GetPageId() const { return m_nPage; }
    CFillColorPage* GetColorPage() const { return m_pColorPage.get(); }
    CGradientPage* GetGradientPage() const { return m_pGradientPage.get(); }
    CFillBitmapPage* GetImagePage() const { return m_pImagePage.get(); }
    CSamplesGrid& GetSamplesGrid() { return m_Grid; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsPreviewed() const { return m_bPreviewed; }

    // --- samples (of the document), for the shown kind
    int m_nSelectedSample = -1;
    int GetSampleCount() const;
    // Draws the grid into the surface (W x H).
    void DrawSamples(CDibSurface& surface, int nWidth, int nHeight);
    void SelectSampleAt(int nIndex);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    // A preview nobody applied or cancelled goes when the dialog goes.
    void OnDestroy() override;

private:
    void ShowPage(UINT nPage);
    void OnSolid();
    void OnGradient();
    void OnImage();
    void OnPreview();
    void OnCancelFill();
    void OnCollapse();
    void OnRotate();
    void OnScale();
    void OnTranslate();
    void OnToggleSamples();
    void OnAddSample();
    void OnSelectSample();
    void OnRemoveSample();
    void CloseFill(bool bRepaintTwice);
    void PostClose();
    void EndGrabAndSelectDefaultTool();
    void UpdateTransformButtons();
    void UpdateSampleButtons();
    void FillPreviewValues();
    float* CurrentMatrix();
    CZivDoc* Document() const;

    std::unique_ptr<CFillColorPage> m_pColorPage;
    std::unique_ptr<CGradientPage> m_pGradientPage;
    std::unique_ptr<CFillBitmapPage> m_pImagePage;
    CColorSample m_Sample;
    CSamplesGrid m_Grid;
    UINT m_nPage = 0;
    UINT m_nFirstPage = kPageSolid;
    BOOL m_bExpanded = 1;
    CSize m_FullSize;
    int m_nCollapsedHeight = 0;
    BOOL m_bPreviewed = 0;
    // Where the objects of the last preview painted (client pixels, at the
    // origin and zoom then), while known.
    CRect m_rcPreviewArea;
    CPoint m_ptPreviewOrigin;
    float m_fPreviewZoom = 0.0f;
    BOOL m_bPreviewAreaKnown = 0;
    // Applied or reverted: nothing left to put back.
    BOOL m_bSettled = 0;
    CFillPreviewValues m_Preview;
};

// Owner-drawn buttons that show movie content inside dialogs: a frame, an
// easing curve, a motion path, a grid of gallery frames, storyboard cells,
// fill samples. Each keeps an off-screen surface (and a coverage mask for
// the shape painting) of its own size, made at its first drawing and
// re-made when the button's size changes; the button clears the surface
// and the window that owns it draws the content into it at every drawing
// (CPreviewOwner::PaintPreview). The grid buttons turn a click into the
// index of the cell under the mouse and store it in the owner.
//
// CEffectsWndBtn is the effect range of the timeline's effects list: it
// has no surface; dragging moves one of its two markers within its bounds.
#pragma once

#include "platform/Gdi.h"
#include "platform/PaintedButton.h"

#include <memory>

class CDibSurface;
class CMask;
class CPreviewMovieBtn;
class CStoryBoardDlg;
class CZivProject;

// What a preview button asks of its owner. The grid values are the
// owner's; a grid click stores the cell's index in m_nSelected.
class CPreviewOwner
{
public:
    virtual ~CPreviewOwner() = default;
    // Draws the content into the button's surface; the default draws nothing.
    virtual void PaintPreview(CPreviewMovieBtn* pButton) { (void)pButton; }
    // The window that gets the buttons' commands (a double-clicked sample).
    virtual CWnd* GetPreviewWindow() { return nullptr; }

    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nFirstShown = 0;
    int m_nSelected = -1;
    // Gallery: the project whose played frames the cells show.
    CZivProject* m_pGalleryDoc = nullptr;
    // Fill samples: how many, and the size of one.
    int m_nSampleCount = 0;
    int m_nSampleWidth = 0;
    int m_nSampleHeight = 0;
    // Storyboard page: the scale of a cell to the stage, the gap between
    // columns and the step between rows (pixels).
    double m_fScale = 1.0;
    int m_nHorizontalGap = 0;
    int m_nVerticalStep = 0;
};

class CPreviewMovieBtn : public CPaintedButton
{
    DECLARE_DYNAMIC(CPreviewMovieBtn)
public:
    // The surface and the mask are the view's (view/PreviewMovieSurface.cpp).
    CPreviewMovieBtn();
    ~CPreviewMovieBtn() override;

    void SetOwner(CPreviewOwner* pOwner) { m_pOwner = pOwner; }
    CPreviewOwner* GetOwner() const { return m_pOwner; }
    CDibSurface& GetSurface() { return *m_pSurface; }
    CMask& GetMask() { return *m_pMask; }
    BOOL IsSurfaceCreated() const { return !m_bNotCreated; }
    const CRect& GetItemRect() const { return m_rcItem; }

    // Fills the surface with the movie's background colour and shows it.
    void ClearPreview();
    // The new size re-makes an existing surface and mask (a size of 0 or
    // less is ignored).
    void OnSize(UINT nType, int cx, int cy) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Makes the surface and the mask at the item's size the first time.
    void CreateOnce(const CRect& rcItem);

protected:
    void FillSurface(COLORREF cr);
    // Shows the surface (after the owner drew into it).
    void CopyToScreen(CDC* pDC);
    // The movie's background colour (white without a document).
    static COLORREF Background();
    // The owner draws into the surface.
    void OwnerPaints();

    std::unique_ptr<CDibSurface> m_pSurface;
    std::unique_ptr<CMask> m_pMask;
    int m_bNotCreated = 1;
    CRect m_rcItem;
    CPreviewOwner* m_pOwner = nullptr;   // not owned
};

// A single frame on the movie's background (frame sounds, go to frame,
// frame viewer).
class CFrameThumbnailBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CFrameThumbnailBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

class CFrameThumbnailBtn2 : public CFrameThumbnailBtn
{
    DECLARE_DYNAMIC(CFrameThumbnailBtn2)
};

class CViewFrameBtn : public CFrameThumbnailBtn
{
    DECLARE_DYNAMIC(CViewFrameBtn)
};

// The easing curve on white, with a small label font.
class CDisplayEasingBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CDisplayEasingBtn)
public:
    ~CDisplayEasingBtn() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    CFont* GetLabelFont() { return m_pFont.get(); }

private:
    std::unique_ptr<CFont> m_pFont;
};

// The motion path on white.
class CDisplayMotionPathBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CDisplayMotionPathBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

// Grid buttons: cells numbered row by row from the top left.
class CGalleryBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CGalleryBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};

class CStoryBoardBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CStoryBoardBtn)
public:
    void SetOwnerDialog(CStoryBoardDlg* pDialog) { m_pOwnerDialog = pDialog; }
    CStoryBoardDlg* GetOwnerDialog() const { return m_pOwnerDialog; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CStoryBoardDlg* m_pOwnerDialog = nullptr;   // not owned
};

// The storyboard page's board: cells of the stage's shape, scaled by the
// owner's factor; a click on one makes its frame the current key frame.
class CStoryBoardPageBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CStoryBoardPageBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The key frame whose cell holds a client point, or -1.
    int FrameAt(CPoint point) const;
};

class CSamplesBtn : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CSamplesBtn)
public:
    static constexpr UINT kSelectCommand = 1770;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Posts the select command to the owner's window.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The sample under a client point, or -1.
    int SampleAt(CPoint point) const;
};

// What the effect range tells its owner.
class CEffectsRangeOwner
{
public:
    virtual ~CEffectsRangeOwner() = default;
    // Draws the effect bars (the default draws nothing).
    virtual void PaintEffects(CDC* pDC, const CRect& rcItem) { (void)pDC; (void)rcItem; }
    // A marker moved.
    virtual void OnRangeChanged() {}
    virtual void OnRangeButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
};

class CEffectsWndBtn : public CPaintedButton
{
    DECLARE_DYNAMIC(CEffectsWndBtn)
public:
    void SetOwner(CEffectsRangeOwner* pOwner) { m_pOwner = pOwner; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

    CRect m_rcItem;
    int m_nScrollOffset = 0;
    int m_nLowerBound = 0;
    int m_nUpperBound = 0;
    int m_nFirstMarker = 0;
    int m_nSecondMarker = 0;
    BYTE m_bDragSecond = 0;
    BYTE m_bDragFirst = 0;

private:
    CEffectsRangeOwner* m_pOwner = nullptr;   // not owned
};

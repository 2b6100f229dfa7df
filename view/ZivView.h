// CZivView: the canvas view. It shows the stage of the movie being edited
// with its off-stage area, painted off screen into a 32-bit drawing surface
// and copied to the window in one blit; the view itself only chooses the
// paint road and does the book-keeping after a paint. It is the entry point
// of all canvas input: mouse and keyboard go to the main window's current
// transform overlay or, failing that, to its current tool. It owns the
// surface, the clip mask and the footprint grid, all kept at the size of its
// client area, and handles the wheel (scroll, or zoom about the pointer),
// the scroll bars, the canvas context menu, the select tool's hold timer and
// printing (each page gets the canvas image at its top-left; the stage at
// the current zoom is spread over as many pages as it needs).
//
// The interaction state (tool, overlay, zoom, origin, scroll position, play
// state) lives in the main window; the view reads and writes it there.
#pragma once

#include "platform/Dib.h"
#include "platform/View.h"
#include "view/FillPreviewCache.h"
#include "view/ShapeFootPrint.h"

#include <memory>
#include <set>
#include <string>

class CDibSurface;
class CKeyFrame;
class CMask;
class CMainFrame;
class CZivDoc;

class CZivView : public CScrollView
{
    DECLARE_DYNCREATE(CZivView)
public:
    CZivView();
    ~CZivView() override;

    // The application's preferences that the view reads; the application
    // copies its values here at start-up (these are the defaults).
    struct Preferences
    {
        int nMaxHScroll = 3000;
        int nMaxVScroll = 3000;
        BOOL bHorizontalScroll = 0;
        BOOL bVerticalScroll = 0;
        BOOL bEnableOpenGL = 0;
        int nMouseWheel = 0;     // 1: the wheel always zooms
        BOOL bSuppressPaint = 0; // set while the main window rearranges its bars
    };
    static Preferences& Prefs();

    // The canvas view of the program (set by its first update), or null.
    static CZivView* GetCanvasView();

    CZivDoc* GetZivDoc() const;
    // Whoever takes the surface may paint on it: it then no longer keeps the
    // last paint of the key frame, and the next canvas paint is whole.
    CDibSurface* GetSurface() const
    {
        m_Kept.bValid = FALSE;
        return m_pSurface.get();
    }
    CMask* GetMask() const { return m_pMask.get(); }
    CShapeFootPrint& GetFootPrint() { return m_FootPrint; }

    // The canvas paint of the key frame at the origin and zoom into the
    // surface, copied to the device context. When the device context asks
    // for part of the window (its clip box), the surface still holds this
    // frame's last paint at the same origin, zoom and size, and the frame
    // can be painted in part, only that part is painted again; otherwise the
    // whole canvas is.
    void PaintKeyFrame(CKeyFrame* pKeyFrame, CDC* pDC, CPoint origin, float zoom);
    // What the last paint of the key frame painted (client pixels): the
    // part, or the whole client area.
    CRect GetLastPaintArea() const { return m_rcLastPaint; }
    // The project shown is another (opened or new): the canvas's paints tell
    // their messages again.
    void ForgetPaintMessages() { m_paintMessagesShown.clear(); }
    // Asks for a paint of the area (client pixels) where only the current
    // key frame's objects changed: of that area alone when the frame can be
    // painted in part, else of the whole canvas.
    void InvalidateChangedArea(const CRect& rc);
    // The same for a step of the fill dialog's preview: the paint of that
    // area goes through the cache of the objects the steps do not change.
    void InvalidateFillPreviewArea(const CRect& rc);
    // The fill dialog closes: what its steps kept goes.
    void DropFillPreviewCache() { m_FillPreviewCache.Drop(); }

    void StartHoldTimer();
    void StopHoldTimer();
    void ScrollToPosition(int x, int y);
    void ApplyScrollPreferences();
    void ClearScrollSizes();
    void RemoveScrollBars() { ClearScrollSizes(); }
    void RestoreScrollBars() { ApplyScrollPreferences(); }
    CSize GetScrollTotal() const { return GetTotalSize(); }
    // The context menu resource for the current tool and selection.
    UINT ChooseContextMenu() const;

    // --- framework entry points
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Flags read and set by the tools, the numeric transform and undo.
    UINT_PTR m_nHoldTimer = 0;
    BOOL m_bInvalidateOnClick = 0;
    BOOL m_bHoldElapsed = 0;
    BOOL m_bRefreshAfterTransform = 0;
    BOOL m_bRefreshAfterEdit = 0;
    CString m_strWndClass;

    static constexpr UINT_PTR kHoldTimerId = 1225;

    // Saves the rectangle (window pixels, clipped to the picture) of the
    // window's picture as an image file whose extension names its format
    // (bmp, jpg or png); 0 for another extension or when the save fails.
    int SaveWindowImageArea(const CString& path, CRect rc) const;

private:
    CMainFrame* Frame() const;
    void EnsureDrawingSurfaces(int cx, int cy, BOOL bOpenGL);
    void WheelScroll(short zDelta);
    void WheelZoom(short zDelta, CPoint screenPoint);
    void ScrollAxis(bool bVertical, UINT nSBCode, UINT nPos);
    // Mouse move before dispatch; FALSE when the move goes no further.
    BOOL PrepareMouseMove(CPoint point);
    // Single step: the in-between shapes of the movie at the document's step
    // over the background and the stage, copied to the device context.
    void PaintSingleStep(CDC* pDC);
    // Saves the stage's rectangle of the window's picture as the document's
    // capture file (bmp, jpg or png by its extension).
    void CaptureMovieFrame();

    // Where the pointer last moved on the canvas (client pixels).
    CPoint m_ptLastMouse{0, 0};
    BOOL m_bHasLastMouse = FALSE;
    std::unique_ptr<CDibSurface> m_pSurface;
    // The full-size surface a paint of part of the canvas paints into.
    std::unique_ptr<CDibSurface> m_pWorkSurface;
    // What the surface holds: the paint of this key frame at this origin,
    // zoom and size, while valid.
    struct KeptPaint
    {
        const CKeyFrame* pKeyFrame = nullptr;
        CPoint origin;
        float zoom = 0.0f;
        CSize size;
        BOOL bValid = FALSE;
    };
    mutable KeptPaint m_Kept;
    // What the fill dialog's preview keeps between its steps, and whether
    // the next paint is such a step.
    CFillPreviewCache m_FillPreviewCache;
    BOOL m_bFillStepAsked = FALSE;
    CRect m_rcLastPaint;
    // The messages of an OK button alone that the canvas's paints showed for
    // the project shown (a shape with more points than a paint takes): each
    // is told once, as closing its box asks for a paint of what the box
    // covered, which would show it again without end.
    std::set<std::string> m_paintMessagesShown;
    std::unique_ptr<CMask> m_pMask;
    CShapeFootPrint m_FootPrint;
};

// Tells the author why the captured picture of path was not saved (nothing
// for a file that is written, or whose name is not that of a picture). A
// file that could not be opened or written goes, with the system's reason
// (the last error), to the run's one message of unwritten files, or is told
// at once with its name and that reason.
void QxTellCaptureFailure(CaptureFileResult result, const CString& path);

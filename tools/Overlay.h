// COverlay: an on-canvas transform handle set (slant, scale, squish,
// perspective, rotate and the fill transforms), bound to the command id of
// its menu entry. While it is the main window's current overlay the canvas
// view hands it the mouse and the keyboard, and the key frame's paint lets it
// draw its handles on the drawing surface.
//
// Every overlay follows one drag protocol: a press on a handle starts a drag
// (the main window's drag start and dragging flag); each move turns the
// handle's offset from the press into the parameters of a transform edit
// (tools/GlobalOps.h), runs it on the current key frame (one undo step per
// drag, the edit always measuring from the version before the drag) and
// repaints the frame at once; the release carries the same parameters to the
// other key frames of the selection scope, commits the drag into the
// overlay's own outline and measures the selection anew. Esc ends the overlay.
//
// Geometry is in canvas pixels (the view's client coordinates: the canvas
// scrolls by moving the movie origin, never its device context); the edits
// take the bounds in movie units, (c - origin) / zoom.
#pragma once

#include "platform/Cursor.h"
#include "tools/CanvasTarget.h"

#include <span>

class CDibSurface;
class CKeyFrame;

class COverlay : public CCanvasTarget
{
    DECLARE_DYNAMIC(COverlay)
public:
    COverlay(UINT nID, CMainFrame* pMainFrame);

    // Esc ends the current mode (and so the overlay); other keys are taken
    // and ignored, so the tools' nudges do nothing while an overlay is current.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The release that follows a double click does nothing.
    void OnLButtonDblClk(UINT nFlags, CPoint& point) override;

    // Starts the overlay on the selection's box (canvas pixels); the
    // rotating overlays also take a centre in movie units.
    virtual void SetBoundsAndCentre(const CRect& rc, float centreX, float centreY)
    {
        (void)rc; (void)centreX; (void)centreY;
    }
    virtual void SetBounds(const CRect& rc) { (void)rc; }
    // Draws the outline and the handles on the drawing surface and keeps
    // the handles' rectangles for the next press.
    virtual void DrawHandles(CDibSurface* pSurface) { (void)pSurface; }
    // The centre of a fill, as fractions of the box.
    virtual void SetFillCentre(float fx, float fy) { (void)fx; (void)fy; }
    virtual void SetCentreX(float x) { m_fCentreX = x; }
    virtual void SetCentreY(float y) { m_fCentreY = y; }
    float GetCentreX() const { return m_fCentreX; }
    float GetCentreY() const { return m_fCentreY; }
    const CRect& GetBounds() const { return m_rcBounds; }
    // The centre as fractions of the box, as the current drag hands it to
    // the edit (0 between drags).
    float GetRelativeCentreX() const { return m_fRelCentreX; }
    float GetRelativeCentreY() const { return m_fRelCentreY; }

    // Handle half sizes and the pictures of the two cursors of our own.
    static constexpr int kHandleHalf = 4;
    static constexpr int kCornerHandleHalf = 6;
    static constexpr UINT kCornerCursor = 192, kRotateCursor = 210;

protected:
    // --- the drag protocol's shared steps
    // Whether objects or points of the current key frame are selected.
    BOOL HasSelection() const;
    // Whether a move continues a drag (button down and held).
    BOOL IsDragMove(UINT nFlags) const;
    // The press that starts a drag.
    void BeginDrag(CPoint point);
    // The release's opening check: FALSE for the release that follows a
    // double click (the mark is cleared) and when no drag runs.
    BOOL ReleaseEndsDrag();
    // The release's shared end: dragging flag off, drag start and last drag
    // point to the release point, the current cursor.
    void EndDrag(CPoint point);
    // The selection's box anew (points or objects; objects only with
    // bObjectsOnly), at least one pixel wide and high. Nothing happens when
    // nothing is selected.
    void MeasureBounds(BOOL bObjectsOnly = 0);
    // Whether the overlay edits the fill of the selected objects, not their
    // outline: its box is then always the objects' box, and a drag leaves
    // the status bar's pointer position and the frame's centre alone.
    virtual BOOL EditsFill() const { return 0; }
    // The bounds in movie units.
    void MovieBounds(float& l, float& r, float& t, float& b) const;
    // Paints the current key frame at once (a drag step).
    void RepaintNow() const;
    // Invalidates the view and asks for a properties refresh after the paint.
    void InvalidateAfterDrag() const;
    // The current key frame, or null.
    CKeyFrame* CurrentKeyFrame() const;
    // After a frame copy the main window re-posts the overlay that was
    // current with its centre remembered: the overlays that keep a centre
    // take it here and the record is cleared.
    void TakeRememberedCentre();
    static void ShowCursor(HCURSOR hCursor);
    void ShowCurrentCursor() const;

    // --- drawing
    // Black dotted lines of width 1.
    static void BeginOutline(CDibSurface* pSurface);
    static void DrawClosed(CDibSurface* pSurface, const CPoint (&corners)[4]);
    // A grey handle centred on (x, y); answers its rectangle.
    static CRect DrawHandle(CDibSurface* pSurface, int x, int y, int half = kHandleHalf);
    // The centre cross-hair at (x, y) in the current line settings.
    static void DrawCentreMarker(CDibSurface* pSurface, int x, int y);

    BOOL m_bDblClkPending = 0;
    CRect m_rcBounds{0, 0, 0, 0};   // left, top, right, bottom
    float m_fCentreX = 0.0f, m_fCentreY = 0.0f;
    float m_fRelCentreX = 0.0f, m_fRelCentreY = 0.0f;
    double m_dCosine = 1.0, m_dSine = 0.0;
};

// The overlays the main window makes, in the order it makes them, with the
// command id that starts each and the name of its class.
struct QxOverlayEntry
{
    UINT nID;
    const char* pszClass;
    COverlay* (*pfnMake)(UINT nID, CMainFrame* pMainFrame);
};

std::span<const QxOverlayEntry> QxOverlayCatalogue();

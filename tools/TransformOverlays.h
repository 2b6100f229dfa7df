// The overlays that put edge handles on the box around the selection:
// Transforms > Slant shears the top and bottom edges sideways and the left
// and right edges up and down; Scale/Resize moves each edge, or scales about
// the middle from the top-right corner keeping the proportions; Squish moves
// one edge and the two crossing edges so that the area stays the same;
// Perspective narrows or widens the selection towards a movable centre.
// Each drag runs its transform edit live and carries it to the scope's other
// key frames on release (tools/Overlay.h).
//
// The members are the overlay's state as the handles show it: the committed
// outline, the current drag's offsets (canvas pixels) and the parameters
// derived from them (fractions of the box); handle rectangles are those of
// the last drawing.
#pragma once

#include "tools/Overlay.h"

// What the four overlays share: the edges' drag offsets and the fractions
// of the box derived from them, the handle being dragged, and the steps of
// a press, a hover and an edge drag.
class CEdgeOverlay : public COverlay
{
public:
    using COverlay::COverlay;
    // A press on a handle starts its drag; beside the handles, nothing.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;

    enum { kNone, kTop, kBottom, kLeft, kRight };
    int m_dTop = 0, m_dBottom = 0, m_dLeft = 0, m_dRight = 0;
    float m_fLeft = 0.0f, m_fRight = 0.0f, m_fTop = 0.0f, m_fBottom = 0.0f;
    int m_nActive = kNone;

protected:
    // The handle under the point, kNone for none.
    virtual int HandleAt(CPoint point) const = 0;
    virtual HCURSOR HandleCursor(int nHandle) const = 0;
    // Whether a move continues a drag on a selection; a move without the
    // button shows the cursor of the handle under the point.
    BOOL TrackMove(UINT nFlags, CPoint point);
    // A new box: centre, bounds, offsets and fractions start afresh, no
    // handle is active and the next drag takes a new undo snapshot.
    void ResetBox(const CRect& rc);
    void ClearOffsets();
    // The active edge's offset to the point (top and bottom by y, left and
    // right by x); FALSE, with nothing changed, when the point passes the
    // opposite edge's handle or no edge is active. The handles are in the
    // order top, bottom, left, right.
    BOOL DragEdge(const CRect* pEdgeHandles, CPoint point);
};

// The top and bottom offsets are the x offsets of those edges, the left
// and right offsets y offsets.
class CSlantOverlay : public CEdgeOverlay
{
    DECLARE_DYNAMIC(CSlantOverlay)
public:
    using CEdgeOverlay::CEdgeOverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    CRect m_rcHandles[4];                       // top, bottom, left, right
    int m_xTL = 0, m_xBL = 0, m_xTR = 0, m_xBR = 0;
    int m_yTL = 0, m_yBL = 0, m_yTR = 0, m_yBR = 0;

protected:
    int HandleAt(CPoint point) const override;
    HCURSOR HandleCursor(int nHandle) const override;
};

class CScaleOverlay : public CEdgeOverlay
{
    DECLARE_DYNAMIC(CScaleOverlay)
public:
    using CEdgeOverlay::CEdgeOverlay;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kCorner = kRight + 1 };
    CRect m_rcHandles[5];                       // top, bottom, left, right, corner
    CRect m_rcOutline{0, 0, 0, 0};

protected:
    int HandleAt(CPoint point) const override;
    HCURSOR HandleCursor(int nHandle) const override;
    // The offsets of a drag to the point; FALSE when the move breaks the
    // handle's limit (an edge may not pass the opposite one, the corner
    // not the middle).
    BOOL DragOffsets(CPoint point);
    // The live edit of a drag step (box in movie units) with the current
    // fractions.
    virtual void ExecuteScale(float l, float r, float t, float b);
    // The release's propagation, chosen by the kinds of the selected
    // objects: text fields alone scale their definitions in every frame of
    // the scope; a mix of text fields and other objects stays in this frame.
    virtual void PropagateScale();
};

class CSquishOverlay : public CEdgeOverlay
{
    DECLARE_DYNAMIC(CSquishOverlay)
public:
    using CEdgeOverlay::CEdgeOverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    CRect m_rcHandles[4];
    int m_xTL = 0, m_xBL = 0, m_xTR = 0, m_xBR = 0;
    int m_yTL = 0, m_yBL = 0, m_yTR = 0, m_yBR = 0;
    float m_fArea = 0.0f;                       // the box's area when the overlay started

protected:
    int HandleAt(CPoint point) const override;
    HCURSOR HandleCursor(int nHandle) const override;
};

class CPerspectiveOverlay : public CEdgeOverlay
{
    DECLARE_DYNAMIC(CPerspectiveOverlay)
public:
    using CEdgeOverlay::CEdgeOverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kCentre = kRight + 1 };
    CRect m_rcCentreHandle{0, 0, 0, 0};
    CRect m_rcHandles[4];                       // top, bottom, left, right
    int m_dxCentre = 0, m_dyCentre = 0;
    CRect m_rcOutline{0, 0, 0, 0};

protected:
    // The four edges, then the centre.
    int HandleAt(CPoint point) const override;
    HCURSOR HandleCursor(int nHandle) const override;
};

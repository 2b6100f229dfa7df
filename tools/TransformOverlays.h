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

class CSlantOverlay : public COverlay
{
    DECLARE_DYNAMIC(CSlantOverlay)
public:
    using COverlay::COverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kNone, kTop, kBottom, kLeft, kRight };
    CRect m_rcHandles[4];                       // top, bottom, left, right
    int m_xTL = 0, m_xBL = 0, m_xTR = 0, m_xBR = 0;
    int m_yTL = 0, m_yBL = 0, m_yTR = 0, m_yBR = 0;
    int m_dTop = 0, m_dBottom = 0;              // x offsets of the top and bottom edges
    int m_dLeft = 0, m_dRight = 0;              // y offsets of the left and right edges
    float m_fLeft = 0.0f, m_fRight = 0.0f, m_fTop = 0.0f, m_fBottom = 0.0f;
    int m_nActive = kNone;
};

class CScaleOverlay : public COverlay
{
    DECLARE_DYNAMIC(CScaleOverlay)
public:
    using COverlay::COverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kNone, kTop, kBottom, kLeft, kRight, kCorner };
    CRect m_rcHandles[5];                       // top, bottom, left, right, corner
    CRect m_rcOutline{0, 0, 0, 0};
    int m_dTop = 0, m_dBottom = 0, m_dLeft = 0, m_dRight = 0;
    float m_fLeft = 0.0f, m_fRight = 0.0f, m_fTop = 0.0f, m_fBottom = 0.0f;
    int m_nActive = kNone;

protected:
    // The offsets of a drag to the point; FALSE when the move breaks the
    // handle's limit (an edge may not pass the opposite one, the corner
    // not the middle).
    BOOL DragOffsets(CPoint point);
    // The release's propagation, chosen by the kinds of the selected
    // objects: text fields alone scale their definitions in every frame of
    // the scope; a mix of text fields and other objects stays in this frame.
    void PropagateScale();
};

class CSquishOverlay : public COverlay
{
    DECLARE_DYNAMIC(CSquishOverlay)
public:
    using COverlay::COverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kNone, kTop, kBottom, kLeft, kRight };
    CRect m_rcHandles[4];
    int m_xTL = 0, m_xBL = 0, m_xTR = 0, m_xBR = 0;
    int m_yTL = 0, m_yBL = 0, m_yTR = 0, m_yBR = 0;
    int m_dTop = 0, m_dBottom = 0, m_dLeft = 0, m_dRight = 0;
    float m_fLeft = 0.0f, m_fRight = 0.0f, m_fTop = 0.0f, m_fBottom = 0.0f;
    float m_fArea = 0.0f;                       // the box's area when the overlay started
    int m_nActive = kNone;
};

class CPerspectiveOverlay : public COverlay
{
    DECLARE_DYNAMIC(CPerspectiveOverlay)
public:
    using COverlay::COverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    enum { kNone, kTop, kBottom, kLeft, kRight, kCentre };
    CRect m_rcCentreHandle{0, 0, 0, 0};
    CRect m_rcHandles[4];                       // top, bottom, left, right
    int m_dxCentre = 0, m_dyCentre = 0;
    CRect m_rcOutline{0, 0, 0, 0};
    int m_dTop = 0, m_dBottom = 0, m_dLeft = 0, m_dRight = 0;
    float m_fLeft = 0.0f, m_fRight = 0.0f, m_fTop = 0.0f, m_fBottom = 0.0f;
    int m_nActive = kNone;
};

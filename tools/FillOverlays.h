// The overlays that change the fill of the selected object, not its
// outline: Transforms > Scale Gradient Fill and Scale Image Fill stretch the
// gradient or the image with the scale overlay's handles; Rotate/Shift
// Gradient Fill turns the gradient about its centre, or moves that centre
// with the cross-hair; Rotate Image Fill turns the image about the middle
// of the object (or a moved centre); Shift Image Fill moves the image by a
// drag anywhere on the canvas or by the arrow keys.
//
// Each drag runs its fill edit live on the current key frame (one undo step
// per drag) and carries it to the scope's other key frames on release, as
// every overlay does (tools/Overlay.h). The fill overlays only work on the
// selected objects: their box is always the objects' box, never that of
// selected points.
#pragma once

#include "tools/RotateOverlay.h"
#include "tools/TransformOverlays.h"

class CGlobalBitmapRotate;
class CGlobalBitmapScale;
class CGlobalGradientReshape;
class CGlobalGradientScale;

// The scale overlay's handles and limits, with an edit of the fill by
// TScale (the gradient's or the image's scale).
template <class TScale>
class CFillScaleOverlay : public CScaleOverlay
{
public:
    using CScaleOverlay::CScaleOverlay;
    BOOL EditsFill() const override { return 1; }

protected:
    void ExecuteScale(float l, float r, float t, float b) override;
    void PropagateScale() override;
};

class CGradientScaleOverlay : public CFillScaleOverlay<CGlobalGradientScale>
{
    DECLARE_DYNAMIC(CGradientScaleOverlay)
public:
    using CFillScaleOverlay::CFillScaleOverlay;
};

class CBitmapScaleOverlay : public CFillScaleOverlay<CGlobalBitmapScale>
{
    DECLARE_DYNAMIC(CBitmapScaleOverlay)
public:
    using CFillScaleOverlay::CFillScaleOverlay;
};

// The rotate overlay's cross-hair and turning drag, with an edit of the
// fill: a turn turns the fill about the centre, a drag of the cross-hair
// shifts the fill's centre with it. The centre is the overlay's own: it is
// not stored on the objects.
class CFillRotateOverlay : public CRotateOverlay
{
public:
    using CRotateOverlay::CRotateOverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    BOOL EditsFill() const override { return 1; }

protected:
    // The centre, moved by the centre drag's offset, as fractions of the box.
    void TakeRelativeCentre(int dx, int dy);
};

// The fill rotate overlay with the edit TRotate (the gradient's reshape or
// the image's rotation).
template <class TRotate>
class CFillRotateOverlayOf : public CFillRotateOverlay
{
public:
    using CFillRotateOverlay::CFillRotateOverlay;

protected:
    void ExecuteRotate(float l, float r, float t, float b) override;
    void PropagateRotate() override;
};

// The gradient's centre is where the cross-hair starts: the gradient keeps
// its centre as fractions of the object's box (0.5, 0.5 is the middle).
class CGradientFillOverlay : public CFillRotateOverlayOf<CGlobalGradientReshape>
{
    DECLARE_DYNAMIC(CGradientFillOverlay)
public:
    using CFillRotateOverlayOf::CFillRotateOverlayOf;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;
    void SetFillCentre(float fx, float fy) override;

    float m_fFillCentreX = 0.0f, m_fFillCentreY = 0.0f;
};

// The image turns about the middle of the object's box unless the
// cross-hair was moved.
class CBitmapRotate : public CFillRotateOverlayOf<CGlobalBitmapRotate>
{
    DECLARE_DYNAMIC(CBitmapRotate)
public:
    using CFillRotateOverlayOf::CFillRotateOverlayOf;
};

// Moves the image fill by the drag's offset, or by one canvas pixel per
// arrow key (a run of keys is one undo step "Move"). It has no handles and
// draws nothing; Esc and other keys are ignored.
class CBitmapShift : public COverlay
{
    DECLARE_DYNAMIC(CBitmapShift)
public:
    using COverlay::COverlay;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBounds(const CRect& rc) override;

    int m_dx = 0, m_dy = 0;   // the drag's offset, canvas pixels

private:
    // Before the first nudge of a key frame without edit history, and the
    // scope's other key frames with it, an "Image Shift" version is kept.
    void SaveFirstShiftVersion();
};

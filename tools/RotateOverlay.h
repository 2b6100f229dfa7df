// CRotateOverlay: Transforms > Rotate. A cross-hair marks the centre of
// rotation; a drag anywhere else turns the selection about it, live, with
// the angle in the status bar ("Rotation: -90 degrees": positive is
// clockwise on the screen); a drag of the cross-hair moves the centre. After
// every drag the centre is stored on the selected objects (in movie units),
// so that the next Rotate of the same objects starts from it.
//
// The angle of the pointer about the centre is an arc tangent, known only
// modulo a half turn; a jump of more than 0.62832 radians between two moves
// (the pointer crossing the vertical through the centre) toggles a half
// turn, which keeps the rotation continuous.
#pragma once

#include "tools/Overlay.h"

class CRotateOverlay : public COverlay
{
    DECLARE_DYNAMIC(CRotateOverlay)
public:
    using COverlay::COverlay;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void SetBoundsAndCentre(const CRect& rc, float centreX, float centreY) override;
    void SetBounds(const CRect& rc) override;
    void DrawHandles(CDibSurface* pSurface) override;

    // The angle (radians, upwards positive) of the point about the centre,
    // between -pi/2 and pi/2.
    static double AngleAbout(double x, double y, double cx, double cy);
    // The whole degrees the status bar shows for a rotation (radians, with
    // the half-turn counter folded in): clockwise positive, above 179 taken
    // round to the negative side.
    static int ShownDegrees(double dRotation);

    enum { kNoDrag, kRotating, kMovingCentre };
    CRect m_rcCentreHandle{0, 0, 0, 0};
    int m_dxCentre = 0, m_dyCentre = 0;
    int m_nHalfTurnFlag = 0;       // 0 or 1
    int m_nHalfTurnCounter = 0;    // 0 or -1
    int m_nMode = kNoDrag;
    double m_dAngle = 0.0, m_dStartAngle = 0.0, m_dPrevAngle = 0.0;

    static constexpr double kPi = 3.1415926535;
    static constexpr double kHalfTurnJump = 0.62832;

protected:
    // Over the centre handle the cursor offers to move the centre,
    // elsewhere to turn.
    void ShowHoverCursor(CPoint point) const;
    // A turning drag's step to the point: the angle about the centre with
    // the half-turn toggling, the sine and cosine of the rotation since the
    // press, and the status text.
    void TurnTo(CPoint point);
    // The live edit of a turning drag step (box in movie units) and the
    // release's propagation of a drag (a turn or a move of the centre),
    // with the current rotation and relative centre.
    virtual void ExecuteRotate(float l, float r, float t, float b);
    virtual void PropagateRotate();
};

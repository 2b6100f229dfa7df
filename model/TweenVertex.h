// CTweenVertex: one vertex of an outline between two key frames. The tween
// of a shape with vertices holds one per vertex parent: it fills in the
// vertex's positions in the key frames, then asks for the position at a
// fraction of the tween, or lets the vertex append its segment to a point
// buffer exactly as a per-frame vertex does. The line and curve kinds move
// on straight lines; their cubic kinds move on a cubic through the vertex's
// positions in four consecutive key frames. A tween vertex points to its
// vertex parent without counting a reference; the tween owns it.
#pragma once

#include "model/AntiAlias.h"
#include "model/PolygonPoint.h"
#include "model/VertexBlock.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDC;
class CVertexParent;

// The cubic through four key frames shared by the two cubic kinds.
struct TweenCubicKeys
{
    int m_nSegment = 0;          // 0, -1, -2 or -3: which part of the four-key-frame span
    int m_nTweens1 = 0;          // tween frames between key frames 0 and 1
    int m_nTweens2 = 0;          // between 1 and 2
    int m_nTweens3 = 0;          // between 2 and 3
    float m_fOffsetX0 = 0.0f, m_fOffsetY0 = 0.0f, m_fOffsetX1 = 0.0f, m_fOffsetY1 = 0.0f;
    float m_fOffsetX2 = 0.0f, m_fOffsetY2 = 0.0f, m_fOffsetX3 = 0.0f, m_fOffsetY3 = 0.0f;

    // Stores the segment, the counts and the offsets.
    void Set(int segment, int count1, int count2, int count3, const float* offsets);
    // The frame number counted from key frame 0 for fraction f of the tween.
    int FrameIndex(float f) const;
    // Frames from key frame 0 to key frame 3.
    int Span() const { return m_nTweens1 + m_nTweens2 + m_nTweens3 + 3; }
};

// The solved cubic of one point: P0 e^3 + A e^2 t + B e t^2 + P3 t^3.
struct TweenCubicCoefficients
{
    float P0x = 0.0f, P3x = 0.0f, P0y = 0.0f, P3y = 0.0f;
    float Ax = 0.0f, Bx = 0.0f, Ay = 0.0f, By = 0.0f;

    // Solves the cubic through the four positions (each plus its key
    // frame's offset) at the key frames' places in the span.
    void Solve(const TweenCubicKeys& keys, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
               float y3);
    // The position at fraction f, relative to key frame 0's offset.
    float XAt(const TweenCubicKeys& keys, float f) const;
    float YAt(const TweenCubicKeys& keys, float f) const;
};

class CTweenVertex : public CAntiAlias
{
    DECLARE_DYNAMIC(CTweenVertex)
public:
    CTweenVertex() = default;
    ~CTweenVertex() override = default;

    // Inside a QxVertexBlock scope, from its block: a tween makes all its
    // vertices in one go.
    static void* operator new(std::size_t size) { return QxVertexBlock::Allocate(size); }
    static void operator delete(void* p) noexcept { QxVertexBlock::Release(p); }

    // ------------------------------------------------------------------
    // Virtual operations, in slot order.

    virtual BOOL IsSpline() const { return 0; }
    // Appends the points of the segment that ends at this vertex at fraction
    // f, continuing from the current point (the per-frame vertex's rule).
    virtual int AddPolygonPoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                 float zoom, PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                 float m12, float dx, float dy);
    // The control point (curve) and the end point, not flattened.
    virtual int AddOutlinePoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                 float zoom, PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                 float m12, float dx, float dy);
    virtual float GetXAt(float f) const;
    virtual float GetYAt(float f) const;
    // The same two emissions from a position (x, y) and control point
    // (cx, cy) the tween worked out itself (a turn about its centre); a
    // line vertex reads no control point.
    virtual int AddPolygonPointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                                     CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count,
                                     float m11, float m22, float m21, float m12, float dx, float dy);
    virtual int AddOutlinePointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                                     CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count,
                                     float m11, float m22, float m21, float m12, float dx, float dy);
    virtual float GetKey2X() const { return 0.0f; }
    virtual float GetKey2Y() const { return 0.0f; }
    virtual float GetKey3X() const { return 0.0f; }
    virtual float GetKey3Y() const { return 0.0f; }
    virtual float GetStartXControl() const { return 0.0f; }
    virtual float GetStartYControl() const { return 0.0f; }
    virtual float GetEndXControl() const { return 0.0f; }
    virtual float GetEndYControl() const { return 0.0f; }
    virtual float GetKey2XControl() const { return 0.0f; }
    virtual float GetKey2YControl() const { return 0.0f; }
    virtual float GetKey3XControl() const { return 0.0f; }
    virtual float GetKey3YControl() const { return 0.0f; }
    virtual float GetXControlAt(float f) const { (void)f; return 0.0f; }
    virtual float GetYControlAt(float f) const { (void)f; return 0.0f; }
    virtual float GetControlAngle() const { return 0.0f; }
    virtual float GetControlAngleStep() const { return 0.0f; }
    virtual float GetControlRadius() const { return 0.0f; }
    virtual float GetControlRadiusStep() const { return 0.0f; }
    virtual void SetKey2X(float v) { (void)v; }
    virtual void SetKey2Y(float v) { (void)v; }
    virtual void SetKey3X(float v) { (void)v; }
    virtual void SetKey3Y(float v) { (void)v; }
    virtual void SetStartXControl(float v) { (void)v; }
    virtual void SetStartYControl(float v) { (void)v; }
    virtual void SetEndXControl(float v) { (void)v; }
    virtual void SetEndYControl(float v) { (void)v; }
    virtual void SetKey2XControl(float v) { (void)v; }
    virtual void SetKey2YControl(float v) { (void)v; }
    virtual void SetKey3XControl(float v) { (void)v; }
    virtual void SetKey3YControl(float v) { (void)v; }
    virtual void SetControlAngle(float v) { (void)v; }
    virtual void SetControlAngleStep(float v) { (void)v; }
    virtual void SetControlRadius(float v) { (void)v; }
    virtual void SetControlRadiusStep(float v) { (void)v; }
    // Stores the span and the eight offsets (x, y of key frames 0 to 3) and
    // solves the cubic.
    virtual void SetCubicKeys(int segment, int count1, int count2, int count3, float ox0, float oy0, float ox1,
                              float oy1, float ox2, float oy2, float ox3, float oy3)
    {
        (void)segment; (void)count1; (void)count2; (void)count3; (void)ox0; (void)oy0; (void)ox1; (void)oy1;
        (void)ox2; (void)oy2; (void)ox3; (void)oy3;
    }
    // The change over the tween: end - start plus the extra displacement.
    virtual void ComputeDeltas(float ax, float ay) { (void)ax; (void)ay; }
    // Draws the segment at scale 1 from the current point; the kinds draw
    // with the paint code (view/paint/TweenVertexPaint.cpp).
    virtual void DrawTo(CDC* pDC, float f, CPoint& current, CPoint origin)
    { (void)pDC; (void)f; (void)current; (void)origin; }
    virtual void GetCubicFrameIndex(float f, int* index) const { (void)f; (void)index; }

    // ------------------------------------------------------------------
    // Non-virtual members.

    float GetStartX() const { return m_fStartX; }
    float GetStartY() const { return m_fStartY; }
    void SetStartX(float v) { m_fStartX = v; }
    void SetStartY(float v) { m_fStartY = v; }
    float GetEndX() const { return m_fEndX; }
    float GetEndY() const { return m_fEndY; }
    void SetEndX(float v) { m_fEndX = v; }
    void SetEndY(float v) { m_fEndY = v; }
    float GetDeltaX() const { return m_fDeltaX; }
    float GetDeltaY() const { return m_fDeltaY; }
    float GetAngle() const { return m_fAngle; }
    float GetAngleStep() const { return m_fAngleStep; }
    float GetRadius() const { return m_fRadius; }
    float GetRadiusStep() const { return m_fRadiusStep; }
    void SetAngle(float v) { m_fAngle = v; }
    void SetAngleStep(float v) { m_fAngleStep = v; }
    void SetRadius(float v) { m_fRadius = v; }
    void SetRadiusStep(float v) { m_fRadiusStep = v; }
    void SetVertexParent(CVertexParent* pParent) { m_pVertexParent = pParent; }
    CVertexParent* GetVertexParent() const { return m_pVertexParent; }
    // The restart flag of the vertex parent.
    BOOL IsRestart() const;
    // origin + (trunc(x), trunc(y)) at fraction f: drawn to, and stored.
    void LineToAt(CDC* pDC, float f, CPoint& current, CPoint origin) const;
    void GetScreenPointAt(float f, CPoint& point, CPoint origin) const;

    float m_fStartX = 0.0f;
    float m_fStartY = 0.0f;
    float m_fEndX = 0.0f;
    float m_fEndY = 0.0f;
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
    float m_fAngle = 0.0f;           // polar start angle, radians
    float m_fAngleStep = 0.0f;       // per frame
    float m_fRadius = 0.0f;
    float m_fRadiusStep = 0.0f;
    CVertexParent* m_pVertexParent = nullptr;   // not counted, not owned
};

class CTweenLineVertex : public CTweenVertex
{
    DECLARE_DYNAMIC(CTweenLineVertex)
public:
    CTweenLineVertex() = default;

    int AddPolygonPoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddOutlinePoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddPolygonPointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                             CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count, float m11,
                             float m22, float m21, float m12, float dx, float dy) override;
    int AddOutlinePointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                             CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count, float m11,
                             float m22, float m21, float m12, float dx, float dy) override;
    void ComputeDeltas(float ax, float ay) override;
    void DrawTo(CDC* pDC, float f, CPoint& current, CPoint origin) override;

    int m_nLastX = 0;                // the integer point emitted last
    int m_nLastY = 0;
};

class CTweenSplineVertex : public CTweenVertex
{
    DECLARE_DYNAMIC(CTweenSplineVertex)
public:
    CTweenSplineVertex() = default;

    BOOL IsSpline() const override { return 1; }
    int AddPolygonPoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddOutlinePoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddPolygonPointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                             CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count, float m11,
                             float m22, float m21, float m12, float dx, float dy) override;
    int AddOutlinePointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current, CPoint o1,
                             CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count, float m11,
                             float m22, float m21, float m12, float dx, float dy) override;
    float GetStartXControl() const override { return m_fStartXControl; }
    float GetStartYControl() const override { return m_fStartYControl; }
    float GetEndXControl() const override { return m_fEndXControl; }
    float GetEndYControl() const override { return m_fEndYControl; }
    float GetXControlAt(float f) const override;
    float GetYControlAt(float f) const override;
    float GetControlAngle() const override { return m_fControlAngle; }
    float GetControlAngleStep() const override { return m_fControlAngleStep; }
    float GetControlRadius() const override { return m_fControlRadius; }
    float GetControlRadiusStep() const override { return m_fControlRadiusStep; }
    void SetStartXControl(float v) override { m_fStartXControl = v; }
    void SetStartYControl(float v) override { m_fStartYControl = v; }
    void SetEndXControl(float v) override { m_fEndXControl = v; }
    void SetEndYControl(float v) override { m_fEndYControl = v; }
    void SetControlAngle(float v) override { m_fControlAngle = v; }
    void SetControlAngleStep(float v) override { m_fControlAngleStep = v; }
    void SetControlRadius(float v) override { m_fControlRadius = v; }
    void SetControlRadiusStep(float v) override { m_fControlRadiusStep = v; }
    void ComputeDeltas(float ax, float ay) override;
    void DrawTo(CDC* pDC, float f, CPoint& current, CPoint origin) override;

    float m_fStartXControl = 0.0f;
    float m_fStartYControl = 0.0f;
    float m_fEndXControl = 0.0f;
    float m_fEndYControl = 0.0f;
    float m_fDeltaXControl = 0.0f;
    float m_fDeltaYControl = 0.0f;
    float m_fControlAngle = 0.0f;
    float m_fControlAngleStep = 0.0f;
    float m_fControlRadius = 0.0f;
    float m_fControlRadiusStep = 0.0f;
};

// The position of a vertex that follows a cubic through four key frames: the
// keys, the two middle key positions and the curve through them.
template <typename TBase>
class TTweenCubicPosition : public TBase
{
public:
    float GetXAt(float f) const override { return m_Point.XAt(m_Keys, f); }
    float GetYAt(float f) const override { return m_Point.YAt(m_Keys, f); }
    float GetKey2X() const override { return m_fKey2X; }
    float GetKey2Y() const override { return m_fKey2Y; }
    float GetKey3X() const override { return m_fKey3X; }
    float GetKey3Y() const override { return m_fKey3Y; }
    void SetKey2X(float v) override { m_fKey2X = v; }
    void SetKey2Y(float v) override { m_fKey2Y = v; }
    void SetKey3X(float v) override { m_fKey3X = v; }
    void SetKey3Y(float v) override { m_fKey3Y = v; }
    void GetCubicFrameIndex(float f, int* index) const override { *index = m_Keys.FrameIndex(f); }

    TweenCubicKeys m_Keys;
    float m_fKey2X = 0.0f;
    float m_fKey2Y = 0.0f;
    float m_fKey3X = 0.0f;
    float m_fKey3Y = 0.0f;
    TweenCubicCoefficients m_Point;

protected:
    // Takes the keys and solves the position's curve.
    void SetPositionKeys(int segment, int count1, int count2, int count3, const float* offsets)
    {
        m_Keys.Set(segment, count1, count2, count3, offsets);
        m_Point.Solve(m_Keys, this->m_fStartX, this->m_fStartY, this->m_fEndX, this->m_fEndY, m_fKey2X, m_fKey2Y,
                      m_fKey3X, m_fKey3Y);
    }
};

class CTweenLineVertexCubic : public TTweenCubicPosition<CTweenLineVertex>
{
    DECLARE_DYNAMIC(CTweenLineVertexCubic)
public:
    CTweenLineVertexCubic() = default;

    void SetCubicKeys(int segment, int count1, int count2, int count3, float ox0, float oy0, float ox1, float oy1,
                      float ox2, float oy2, float ox3, float oy3) override;
};

class CTweenSplineVertexCubic : public TTweenCubicPosition<CTweenSplineVertex>
{
    DECLARE_DYNAMIC(CTweenSplineVertexCubic)
public:
    CTweenSplineVertexCubic() = default;

    float GetKey2XControl() const override { return m_fKey2XControl; }
    float GetKey2YControl() const override { return m_fKey2YControl; }
    float GetKey3XControl() const override { return m_fKey3XControl; }
    float GetKey3YControl() const override { return m_fKey3YControl; }
    float GetXControlAt(float f) const override { return m_Control.XAt(m_Keys, f); }
    float GetYControlAt(float f) const override { return m_Control.YAt(m_Keys, f); }
    void SetKey2XControl(float v) override { m_fKey2XControl = v; }
    void SetKey2YControl(float v) override { m_fKey2YControl = v; }
    void SetKey3XControl(float v) override { m_fKey3XControl = v; }
    void SetKey3YControl(float v) override { m_fKey3YControl = v; }
    void SetCubicKeys(int segment, int count1, int count2, int count3, float ox0, float oy0, float ox1, float oy1,
                      float ox2, float oy2, float ox3, float oy3) override;

    float m_fKey2XControl = 0.0f;
    float m_fKey2YControl = 0.0f;
    float m_fKey3XControl = 0.0f;
    float m_fKey3YControl = 0.0f;
    TweenCubicCoefficients m_Control;
};

#include "model/TweenVertex.h"
#include "common/Numbers.h"

#include "model/VertexParent.h"

IMPLEMENT_DYNAMIC(CTweenVertex, CAntiAlias)
IMPLEMENT_DYNAMIC(CTweenLineVertex, CTweenVertex)
IMPLEMENT_DYNAMIC(CTweenSplineVertex, CTweenVertex)
IMPLEMENT_DYNAMIC(CTweenLineVertexCubic, CTweenLineVertex)
IMPLEMENT_DYNAMIC(CTweenSplineVertexCubic, CTweenSplineVertex)

namespace {

struct Mapped
{
    double x;
    double y;
};

// The per-frame vertex's mapping: u = (x + dx) zoom, v = (y + dy) zoom,
// X = (m11 u + m12 v + o1.x + o2.x) factor, Y likewise.
Mapped MapPoint(float x, float y, CPoint o1, CPoint o2, UINT factor, float zoom, float m11, float m22, float m21,
                float m12, float dx, float dy)
{
    const double u = (static_cast<double>(x) + dx) * zoom;
    const double v = (static_cast<double>(y) + dy) * zoom;
    return {(m11 * u + m12 * v + o1.x + o2.x) * factor, (m21 * u + m22 * v + o1.y + o2.y) * factor};
}

// start + delta x f, the product and the sum each taken as a float.
float Linear(float start, float delta, float f)
{
    return static_cast<float>(static_cast<float>(delta * f) + start);
}

} // namespace

// ---------------------------------------------------------------------------
// The cubic through four key frames

void TweenCubicKeys::Set(int segment, int count1, int count2, int count3, const float* offsets)
{
    m_nSegment = segment;
    m_nTweens1 = count1;
    m_nTweens2 = count2;
    m_nTweens3 = count3;
    m_fOffsetX0 = offsets[0];
    m_fOffsetY0 = offsets[1];
    m_fOffsetX1 = offsets[2];
    m_fOffsetY1 = offsets[3];
    m_fOffsetX2 = offsets[4];
    m_fOffsetY2 = offsets[5];
    m_fOffsetX3 = offsets[6];
    m_fOffsetY3 = offsets[7];
}

int TweenCubicKeys::FrameIndex(float f) const
{
    const int a = m_nTweens1, b = m_nTweens2, c = m_nTweens3;
    switch (m_nSegment) {
    case -1:
        return static_cast<int>(f * (b + 1)) + a + 1;
    case -2:
        return static_cast<int>(f * (c + 1)) + a + b + 2;
    case -3:
        return static_cast<int>(f * (c + 1)) + Span();
    default:
        return static_cast<int>(f * (a + 1));
    }
}

namespace {

// A and B of one coordinate of the cubic through P0 at 0, Q1 at u1, Q2 at u2
// and P3 at 1.
void SolveCoordinate(double p0, double q1, double q2, double p3, double u1, double u2, float& outA, float& outB)
{
    const double w1 = 1.0 - u1, w2 = 1.0 - u2;
    const double s = w1 / u1 - w2 / u2;
    const double r = u1 / w1 - u2 / w2;
    const double q = (w1 * w1) / (u1 * u1) - (w2 * w2) / (u2 * u2);
    const double w = (u1 * u1) / (w1 * w1) - (u2 * u2) / (w2 * w2);
    const double a = (q1 / (u1 * u1 * w1) - q2 / (u2 * u2 * w2) - q * p0 - r * p3) / s;
    const double b = (q1 / (u1 * w1 * w1) - q2 / (u2 * w2 * w2) - s * p0 - w * p3) / r;
    outA = static_cast<float>(a);
    outB = static_cast<float>(b);
}

float CubicValue(const TweenCubicKeys& keys, float f, float p0, float a, float b, float p3, float offset0)
{
    const int n = keys.Span();
    const int i = keys.FrameIndex(f);
    const double e = static_cast<double>(n - i) / n;
    const double t = static_cast<double>(i) / n;
    const double value = p0 * e * e * e + a * e * e * t + b * e * t * t + p3 * t * t * t;
    return static_cast<float>(static_cast<float>(value) - offset0);
}

} // namespace

void TweenCubicCoefficients::Solve(const TweenCubicKeys& keys, float x0, float y0, float x1, float y1, float x2,
                                   float y2, float x3, float y3)
{
    const double n = keys.Span();
    const double u1 = (keys.m_nTweens1 + 1) / n;
    const double u2 = (keys.m_nTweens1 + keys.m_nTweens2 + 2) / n;
    const double p0x = static_cast<double>(x0) + keys.m_fOffsetX0, p0y = static_cast<double>(y0) + keys.m_fOffsetY0;
    const double q1x = static_cast<double>(x1) + keys.m_fOffsetX1, q1y = static_cast<double>(y1) + keys.m_fOffsetY1;
    const double q2x = static_cast<double>(x2) + keys.m_fOffsetX2, q2y = static_cast<double>(y2) + keys.m_fOffsetY2;
    const double p3x = static_cast<double>(x3) + keys.m_fOffsetX3, p3y = static_cast<double>(y3) + keys.m_fOffsetY3;
    SolveCoordinate(p0x, q1x, q2x, p3x, u1, u2, Ax, Bx);
    SolveCoordinate(p0y, q1y, q2y, p3y, u1, u2, Ay, By);
    P0x = static_cast<float>(p0x);
    P3x = static_cast<float>(p3x);
    P0y = static_cast<float>(p0y);
    P3y = static_cast<float>(p3y);
}

float TweenCubicCoefficients::XAt(const TweenCubicKeys& keys, float f) const
{
    return CubicValue(keys, f, P0x, Ax, Bx, P3x, keys.m_fOffsetX0);
}

float TweenCubicCoefficients::YAt(const TweenCubicKeys& keys, float f) const
{
    return CubicValue(keys, f, P0y, Ay, By, P3y, keys.m_fOffsetY0);
}

// ---------------------------------------------------------------------------
// CTweenVertex

int CTweenVertex::AddPolygonPoints(int, float, CPoint&, CPoint, CPoint, UINT, float, PolygonPoint*, int&, float,
                                   float, float, float, float, float)
{
    return 0;
}

int CTweenVertex::AddOutlinePoints(int, float, CPoint&, CPoint, CPoint, UINT, float, PolygonPoint*, int&, float,
                                   float, float, float, float, float)
{
    return 0;
}

int CTweenVertex::AddPolygonPointsFrom(int, float, float, float, float, CPoint&, CPoint, CPoint, UINT, float,
                                       PolygonPoint*, int&, float, float, float, float, float, float)
{
    return 0;
}

int CTweenVertex::AddOutlinePointsFrom(int, float, float, float, float, CPoint&, CPoint, CPoint, UINT, float,
                                       PolygonPoint*, int&, float, float, float, float, float, float)
{
    return 0;
}

float CTweenVertex::GetXAt(float f) const
{
    return Linear(m_fStartX, m_fDeltaX, f);
}

float CTweenVertex::GetYAt(float f) const
{
    return Linear(m_fStartY, m_fDeltaY, f);
}

BOOL CTweenVertex::IsRestart() const
{
    return m_pVertexParent ? m_pVertexParent->IsRestart() : 0;
}

void CTweenVertex::GetScreenPointAt(float f, CPoint& point, CPoint origin) const
{
    point = CPoint(origin.x + static_cast<int>(GetXAt(f)), origin.y + static_cast<int>(GetYAt(f)));
}

// ---------------------------------------------------------------------------
// CTweenLineVertex

int CTweenLineVertex::AddPolygonPoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                       float zoom, PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                       float m12, float dx, float dy)
{
    return AddPolygonPointsFrom(depth, GetXAt(f), GetYAt(f), 0.0f, 0.0f, current, o1, o2, factor, zoom, buffer,
                                count, m11, m22, m21, m12, dx, dy);
}

int CTweenLineVertex::AddPolygonPointsFrom(int, float x, float y, float, float, CPoint& current, CPoint o1,
                                           CPoint o2, UINT factor, float zoom, PolygonPoint* buffer, int& count,
                                           float m11, float m22, float m21, float m12, float dx, float dy)
{
    const Mapped m = MapPoint(x, y, o1, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    PolygonPoint& p = buffer[count++];
    p = {QxSnap(m.x), QxSnap(m.y), restart, 1};
    m_nLastX = p.x;
    m_nLastY = p.y;
    current = CPoint(p.x, p.y);
    return restart;
}

int CTweenLineVertex::AddOutlinePoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                       float zoom, PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                       float m12, float dx, float dy)
{
    return AddOutlinePointsFrom(depth, GetXAt(f), GetYAt(f), 0.0f, 0.0f, current, o1, o2, factor, zoom, buffer,
                                count, m11, m22, m21, m12, dx, dy);
}

int CTweenLineVertex::AddOutlinePointsFrom(int, float x, float y, float, float, CPoint&, CPoint o1, CPoint o2, UINT,
                                           float zoom, PolygonPoint* buffer, int& count, float m11, float m22,
                                           float m21, float m12, float dx, float dy)
{
    const Mapped m = MapPoint(x, y, o1, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    buffer[count++] = {QxSnap(m.x), QxSnap(m.y), restart, 1};
    m_nLastX = QxSnap(m.x);
    m_nLastY = QxSnap(m.y);
    return restart;
}

void CTweenLineVertex::ComputeDeltas(float ax, float ay)
{
    m_fDeltaX = m_fEndX - m_fStartX + ax;
    m_fDeltaY = m_fEndY - m_fStartY + ay;
}

// ---------------------------------------------------------------------------
// CTweenSplineVertex

int CTweenSplineVertex::AddPolygonPoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                         float zoom, PolygonPoint* buffer, int& count, float m11, float m22,
                                         float m21, float m12, float dx, float dy)
{
    return AddPolygonPointsFrom(depth, GetXAt(f), GetYAt(f), GetXControlAt(f), GetYControlAt(f), current, o1, o2,
                                factor, zoom, buffer, count, m11, m22, m21, m12, dx, dy);
}

int CTweenSplineVertex::AddPolygonPointsFrom(int depth, float x, float y, float cx, float cy, CPoint& current,
                                             CPoint o1, CPoint o2, UINT factor, float zoom, PolygonPoint* buffer,
                                             int& count, float m11, float m22, float m21, float m12, float dx,
                                             float dy)
{
    const Mapped e = MapPoint(x, y, o1, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped c = MapPoint(cx, cy, o1, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    return AppendFlattened(zoom, depth, static_cast<int>(factor), current, c.x, c.y, e.x, e.y, IsRestart(), buffer,
                           count);
}

int CTweenSplineVertex::AddOutlinePoints(int depth, float f, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                         float zoom, PolygonPoint* buffer, int& count, float m11, float m22,
                                         float m21, float m12, float dx, float dy)
{
    return AddOutlinePointsFrom(depth, GetXAt(f), GetYAt(f), GetXControlAt(f), GetYControlAt(f), current, o1, o2,
                                factor, zoom, buffer, count, m11, m22, m21, m12, dx, dy);
}

int CTweenSplineVertex::AddOutlinePointsFrom(int, float x, float y, float cx, float cy, CPoint&, CPoint o1,
                                             CPoint o2, UINT, float zoom, PolygonPoint* buffer, int& count,
                                             float m11, float m22, float m21, float m12, float dx, float dy)
{
    const Mapped c = MapPoint(cx, cy, o1, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped e = MapPoint(x, y, o1, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    buffer[count++] = {QxSnap(c.x), QxSnap(c.y), restart, 1};
    buffer[count++] = {QxSnap(e.x), QxSnap(e.y), restart, 1};
    return restart;
}

float CTweenSplineVertex::GetXControlAt(float f) const
{
    return Linear(m_fStartXControl, m_fDeltaXControl, f);
}

float CTweenSplineVertex::GetYControlAt(float f) const
{
    return Linear(m_fStartYControl, m_fDeltaYControl, f);
}

void CTweenSplineVertex::ComputeDeltas(float ax, float ay)
{
    m_fDeltaX = m_fEndX - m_fStartX + ax;
    m_fDeltaY = m_fEndY - m_fStartY + ay;
    m_fDeltaXControl = m_fEndXControl - m_fStartXControl + ax;
    m_fDeltaYControl = m_fEndYControl - m_fStartYControl + ay;
}

// ---------------------------------------------------------------------------
// The cubic kinds

void CTweenLineVertexCubic::SetCubicKeys(int segment, int count1, int count2, int count3, float ox0, float oy0,
                                         float ox1, float oy1, float ox2, float oy2, float ox3, float oy3)
{
    const float offsets[8] = {ox0, oy0, ox1, oy1, ox2, oy2, ox3, oy3};
    SetPositionKeys(segment, count1, count2, count3, offsets);
}

void CTweenSplineVertexCubic::SetCubicKeys(int segment, int count1, int count2, int count3, float ox0, float oy0,
                                           float ox1, float oy1, float ox2, float oy2, float ox3, float oy3)
{
    const float offsets[8] = {ox0, oy0, ox1, oy1, ox2, oy2, ox3, oy3};
    SetPositionKeys(segment, count1, count2, count3, offsets);
    m_Control.Solve(m_Keys, m_fStartXControl, m_fStartYControl, m_fEndXControl, m_fEndYControl, m_fKey2XControl,
                    m_fKey2YControl, m_fKey3XControl, m_fKey3YControl);
}

// ---------------------------------------------------------------------------
// The vertex parents make the tween vertex of their kind.

CTweenVertex* CLineVertexParent::NewTweenVertex()
{
    auto* p = new CTweenLineVertex;
    p->SetVertexParent(this);
    return p;
}

CTweenVertex* CLineVertexParent::NewCubicTweenVertex()
{
    auto* p = new CTweenLineVertexCubic;
    p->SetVertexParent(this);
    return p;
}

CTweenVertex* CSplineVertexParent::NewTweenVertex()
{
    auto* p = new CTweenSplineVertex;
    p->SetVertexParent(this);
    return p;
}

CTweenVertex* CSplineVertexParent::NewCubicTweenVertex()
{
    auto* p = new CTweenSplineVertexCubic;
    p->SetVertexParent(this);
    return p;
}

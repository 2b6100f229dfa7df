#include "model/Bezier.h"

#include <cmath>
#include <vector>

// ---------------------------------------------------------------------------
// CBezier

void CBezier::FitCurve(const BezierPoint* points, int count, double error)
{
    if (!points || count < 2)
        return;
    const BezierPoint t1 = LeftTangent(points, 0);
    const BezierPoint t2 = RightTangent(points, count - 1);
    FitSegment(points, 0, count - 1, t1, t2, error);
}

BezierPoint CBezier::EvaluateAt(int degree, const BezierPoint* control, double u)
{
    BezierPoint v[4];
    for (int i = 0; i <= degree; ++i)
        v[i] = control[i];
    for (int i = 1; i <= degree; ++i)
        for (int j = 0; j <= degree - i; ++j) {
            v[j].x = (1.0 - u) * v[j].x + u * v[j + 1].x;
            v[j].y = (1.0 - u) * v[j].y + u * v[j + 1].y;
        }
    return v[0];
}

BezierPoint CBezier::LeftTangent(const BezierPoint* points, int index)
{
    return Normalize(Subtract(points[index + 1], points[index]));
}

BezierPoint CBezier::RightTangent(const BezierPoint* points, int index)
{
    return Normalize(Subtract(points[index - 1], points[index]));
}

BezierPoint CBezier::CentreTangent(const BezierPoint* points, int index)
{
    const BezierPoint a = Subtract(points[index - 1], points[index]);
    const BezierPoint b = Subtract(points[index], points[index + 1]);
    return Normalize(Scale(Add(a, b), 0.5));
}

void CBezier::ChordLengthParameters(const BezierPoint* points, int first, int last, double* u)
{
    u[0] = 0.0;
    for (int i = 1; i <= last - first; ++i)
        u[i] = u[i - 1] + Distance(points[first + i], points[first + i - 1]);
    const double total = u[last - first];
    // A run whose points all coincide has no chord: its parameters stay 0.
    if (total == 0.0)
        return;
    for (int i = 1; i <= last - first; ++i)
        u[i] /= total;
}

double CBezier::MaxSquaredError(int degree, const BezierPoint* points, int first, int last,
                                const BezierPoint* segment, const double* u, int* split)
{
    double maximum = 0.0;
    *split = (last - first + 1) / 2 + first;
    for (int i = first + 1; i < last; ++i) {
        const BezierPoint p = EvaluateAt(degree, segment, u[i - first]);
        const double dist = SquaredLength(Subtract(p, points[i]));
        if (dist >= maximum) {
            maximum = dist;
            *split = i;
        }
    }
    return maximum;
}

void CBezier::ImproveParameters(const BezierPoint* points, int first, int last, const double* u,
                                const BezierPoint* segment, double* improved) const
{
    for (int i = first; i <= last; ++i)
        improved[i - first] = ImproveParameter(segment, points[i].x, points[i].y, u[i - first]);
}

BezierPoint CBezier::SetLength(BezierPoint a, double length)
{
    const double l = Length(a);
    if (l == 0.0)
        return a;
    return Scale(a, length / l);
}

BezierPoint CBezier::Normalize(BezierPoint a)
{
    const double l = Length(a);
    if (l == 0.0)
        return a;
    return Scale(a, 1.0 / l);
}

double CBezier::Length(BezierPoint a)
{
    return std::sqrt(SquaredLength(a));
}

// ---------------------------------------------------------------------------
// CCubicBezier

double CCubicBezier::ImproveParameter(const BezierPoint* segment, double px, double py, double u) const
{
    const BezierPoint q = EvaluateAt(3, segment, u);
    BezierPoint q1c[3];
    BezierPoint q2c[2];
    for (int j = 0; j < 3; ++j)
        q1c[j] = Scale(Subtract(segment[j + 1], segment[j]), 3.0);
    for (int j = 0; j < 2; ++j)
        q2c[j] = Scale(Subtract(q1c[j + 1], q1c[j]), 2.0);
    const BezierPoint q1 = EvaluateAt(2, q1c, u);
    const BezierPoint q2 = EvaluateAt(1, q2c, u);
    const BezierPoint d = Subtract(q, BezierPoint{px, py});
    const double numerator = Dot(d, q1);
    const double denominator = Dot(q1, q1) + Dot(d, q2);
    // A flat spot gives no direction to improve along: keep the parameter.
    if (denominator == 0.0)
        return u;
    return u - numerator / denominator;
}

void CCubicBezier::FitSegment(const BezierPoint* points, int first, int last, BezierPoint t1, BezierPoint t2,
                              double error)
{
    const int n = last - first + 1;
    const double iterationError = error * error;
    const int maxIterations = 4;
    BezierPoint segment[4];
    if (n == 2) {
        const double d = Distance(points[first], points[last]) / 3.0;
        segment[0] = points[first];
        segment[3] = points[last];
        segment[1] = Add(segment[0], SetLength(t1, d));
        segment[2] = Add(segment[3], SetLength(t2, d));
        StoreSegment(segment);
        return;
    }
    std::vector<double> u(n);
    ChordLengthParameters(points, first, last, u.data());
    SolveControlPoints(points, first, last, u.data(), t1, t2, segment);
    int split = first + 1;
    double e = MaxSquaredError(3, points, first, last, segment, u.data(), &split);
    if (error > e) {
        StoreSegment(segment);
        return;
    }
    if (e < iterationError) {
        std::vector<double> improved(n);
        for (int k = 0; k < maxIterations; ++k) {
            ImproveParameters(points, first, last, u.data(), segment, improved.data());
            SolveControlPoints(points, first, last, improved.data(), t1, t2, segment);
            e = MaxSquaredError(3, points, first, last, segment, improved.data(), &split);
            if (error > e) {
                StoreSegment(segment);
                return;
            }
            u.swap(improved);
        }
    }
    const BezierPoint tc = CentreTangent(points, split);
    FitSegment(points, first, split, t1, tc, error);
    FitSegment(points, split, last, Negate(tc), t2, error);
}

void CCubicBezier::StoreSegment(const BezierPoint* segment)
{
    x0 = segment[0].x;
    y0 = segment[0].y;
    x1 = segment[1].x;
    y1 = segment[1].y;
    x2 = segment[2].x;
    y2 = segment[2].y;
    x3 = segment[3].x;
    y3 = segment[3].y;
}

void CCubicBezier::SolveControlPoints(const BezierPoint* points, int first, int last, const double* u,
                                      BezierPoint t1, BezierPoint t2, BezierPoint* segment) const
{
    const int n = last - first + 1;
    double c00 = 0.0, c01 = 0.0, c11 = 0.0, x0s = 0.0, x1s = 0.0;
    const BezierPoint pFirst = points[first];
    const BezierPoint pLast = points[last];
    for (int i = 0; i < n; ++i) {
        const BezierPoint a0 = SetLength(t1, Basis1(u[i]));
        const BezierPoint a1 = SetLength(t2, Basis2(u[i]));
        c00 += Dot(a0, a0);
        c01 += Dot(a0, a1);
        c11 += Dot(a1, a1);
        const BezierPoint fit = Add(Add(Scale(pFirst, Basis0(u[i])), Scale(pFirst, Basis1(u[i]))),
                                    Add(Scale(pLast, Basis2(u[i])), Scale(pLast, Basis3(u[i]))));
        const BezierPoint tmp = Subtract(points[first + i], fit);
        x0s += Dot(a0, tmp);
        x1s += Dot(a1, tmp);
    }
    double det = c00 * c11 - c01 * c01;
    const double detC0X = c00 * x1s - c01 * x0s;
    const double detXC1 = x0s * c11 - x1s * c01;
    if (det == 0.0)
        det = c00 * c11 * 1e-11;
    double alphaL = det != 0.0 ? detXC1 / det : 0.0;
    double alphaR = det != 0.0 ? detC0X / det : 0.0;
    segment[0] = pFirst;
    segment[3] = pLast;
    // NaN compares false with everything: take it as a failed solution too.
    if (!(alphaL >= 1e-6) || !(alphaR >= 1e-6)) {
        const double d = Distance(pFirst, pLast) / 3.0;
        alphaL = d;
        alphaR = d;
    }
    segment[1] = Add(pFirst, SetLength(t1, alphaL));
    segment[2] = Add(pLast, SetLength(t2, alphaR));
}

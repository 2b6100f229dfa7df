// CBezier, CCubicBezier: fitting of cubic Bezier segments to a run of
// digitised points (free-hand strokes, merged curve segments, imported
// paths). The fit starts from the end tangents and chord-length parameters,
// solves the two inner control points by least squares along the tangents,
// improves the parameters by Newton-Raphson steps and splits the run at the
// point of largest error until every point lies within the error bound.
// Each accepted segment is handed to StoreSegment; after FitCurve the object
// holds the segment that ends at the last point.
#pragma once

// A point or a vector of the fit.
struct BezierPoint
{
    double x;
    double y;
};

class CBezier
{
public:
    CBezier() = default;
    virtual ~CBezier() = default;

    // ------------------------------------------------------------------
    // Virtual operations; the base answers 0 or does nothing.

    // One Newton-Raphson step for the parameter u of point (px, py).
    virtual double ImproveParameter(const BezierPoint* segment, double px, double py, double u) const
    { (void)segment; (void)px; (void)py; (void)u; return 0.0; }
    virtual double Basis0(double u) const { (void)u; return 0.0; }
    virtual double Basis1(double u) const { (void)u; return 0.0; }
    virtual double Basis2(double u) const { (void)u; return 0.0; }
    virtual double Basis3(double u) const { (void)u; return 0.0; }
    // The recursive fit of points first..last.
    virtual void FitSegment(const BezierPoint* points, int first, int last, BezierPoint t1, BezierPoint t2,
                            double error)
    { (void)points; (void)first; (void)last; (void)t1; (void)t2; (void)error; }
    // Keeps the four points of an accepted segment.
    virtual void StoreSegment(const BezierPoint* segment) { (void)segment; }
    // The least-squares segment for the parameters u into segment[4].
    virtual void SolveControlPoints(const BezierPoint* points, int first, int last, const double* u,
                                    BezierPoint t1, BezierPoint t2, BezierPoint* segment) const
    { (void)points; (void)first; (void)last; (void)u; (void)t1; (void)t2; (void)segment; }

    // ------------------------------------------------------------------
    // Non-virtual members.

    // Fits count points (at least two) within the error: squared distances
    // are compared with it.
    void FitCurve(const BezierPoint* points, int count, double error);
    // De Casteljau's rule on degree + 1 control points.
    static BezierPoint EvaluateAt(int degree, const BezierPoint* control, double u);
    static BezierPoint LeftTangent(const BezierPoint* points, int index);
    static BezierPoint RightTangent(const BezierPoint* points, int index);
    static BezierPoint CentreTangent(const BezierPoint* points, int index);
    // u[0] = 0, u[last - first] = 1, in proportion to the chord lengths.
    static void ChordLengthParameters(const BezierPoint* points, int first, int last, double* u);
    // The largest squared distance of an inner point from the curve; split
    // becomes that point (the later one on ties).
    static double MaxSquaredError(int degree, const BezierPoint* points, int first, int last,
                                  const BezierPoint* segment, const double* u, int* split);
    void ImproveParameters(const BezierPoint* points, int first, int last, const double* u,
                           const BezierPoint* segment, double* improved) const;

    // Vector operations.
    static BezierPoint Add(BezierPoint a, BezierPoint b) { return {a.x + b.x, a.y + b.y}; }
    static BezierPoint Subtract(BezierPoint a, BezierPoint b) { return {a.x - b.x, a.y - b.y}; }
    static BezierPoint Scale(BezierPoint a, double s) { return {a.x * s, a.y * s}; }
    static BezierPoint SetLength(BezierPoint a, double length);
    static BezierPoint Normalize(BezierPoint a);
    static BezierPoint Negate(BezierPoint a) { return {-a.x, -a.y}; }
    static double Dot(BezierPoint a, BezierPoint b) { return a.x * b.x + a.y * b.y; }
    static double SquaredLength(BezierPoint a) { return a.x * a.x + a.y * a.y; }
    static double Length(BezierPoint a);
    static double Distance(BezierPoint a, BezierPoint b) { return Length(Subtract(a, b)); }

    // The end points of the last stored segment.
    double x0 = 0.0;
    double x3 = 0.0;
    double y0 = 0.0;
    double y3 = 0.0;
};

class CCubicBezier : public CBezier
{
public:
    CCubicBezier() = default;

    double ImproveParameter(const BezierPoint* segment, double px, double py, double u) const override;
    double Basis0(double u) const override { return (1.0 - u) * (1.0 - u) * (1.0 - u); }
    double Basis1(double u) const override { return 3.0 * u * (1.0 - u) * (1.0 - u); }
    double Basis2(double u) const override { return 3.0 * u * u * (1.0 - u); }
    double Basis3(double u) const override { return u * u * u; }
    void FitSegment(const BezierPoint* points, int first, int last, BezierPoint t1, BezierPoint t2,
                    double error) override;
    void StoreSegment(const BezierPoint* segment) override;
    void SolveControlPoints(const BezierPoint* points, int first, int last, const double* u, BezierPoint t1,
                            BezierPoint t2, BezierPoint* segment) const override;

    // The inner control points of the last stored segment.
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

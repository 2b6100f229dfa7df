// Cubic Bezier fitting of digitised points.
#include "model/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Records every stored segment, in order.
class RecordingBezier : public CCubicBezier
{
public:
    void StoreSegment(const BezierPoint* segment) override
    {
        CCubicBezier::StoreSegment(segment);
        segments.push_back({segment[0], segment[1], segment[2], segment[3]});
    }
    struct Segment
    {
        BezierPoint p[4];
    };
    std::vector<Segment> segments;
};

void ExpectPoint(BezierPoint p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// The nearest distance of a point from a segment, by dense sampling.
double DistanceFromCurve(const BezierPoint* segment, BezierPoint p)
{
    double best = 1e300;
    for (int k = 0; k <= 2000; ++k) {
        const BezierPoint q = CBezier::EvaluateAt(3, segment, k / 2000.0);
        best = std::min(best, CBezier::Distance(p, q));
    }
    return best;
}

TEST(CurveFit, TwoPointsGiveThirdsAlongTheTangents)
{
    const BezierPoint pts[] = {{0, 0}, {30, 40}};
    RecordingBezier fit;
    fit.FitCurve(pts, 2, 0.5);
    ASSERT_EQ(fit.segments.size(), 1u);
    const auto& s = fit.segments[0];
    ExpectPoint(s.p[0], 0, 0);
    ExpectPoint(s.p[1], 10, 40.0 / 3.0 * 1.0);
    ExpectPoint(s.p[2], 20, 80.0 / 3.0);
    ExpectPoint(s.p[3], 30, 40);
    EXPECT_DOUBLE_EQ(fit.x1, 10.0);
    EXPECT_DOUBLE_EQ(fit.y3, 40.0);
}

TEST(CurveFit, CollinearEvenPointsFallBackToThirdsWithoutImprovement)
{
    // The least-squares system is singular; both alphas come out 0.
    const BezierPoint pts[] = {{0, 0}, {3, 0}, {6, 0}};
    RecordingBezier fit;
    fit.FitCurve(pts, 3, 0.5);
    ASSERT_EQ(fit.segments.size(), 1u);
    ExpectPoint(fit.segments[0].p[1], 2, 0);
    ExpectPoint(fit.segments[0].p[2], 4, 0);
}

TEST(CurveFit, PointsOfOneCubicFitInOneSegmentWithinTheError)
{
    // An error of 10 lets the parameters be improved (the first squared
    // error, about 58, is below 100): the fit comes back to the cubic.
    const BezierPoint truth[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    std::vector<BezierPoint> pts;
    for (int k = 0; k <= 20; ++k)
        pts.push_back(CBezier::EvaluateAt(3, truth, k / 20.0));
    RecordingBezier fit;
    fit.FitCurve(pts.data(), static_cast<int>(pts.size()), 10.0);
    ASSERT_EQ(fit.segments.size(), 1u);
    for (int k = 0; k < 4; ++k)
        EXPECT_LT(CBezier::Distance(fit.segments[0].p[k], truth[k]), 6.0) << k;
    for (const BezierPoint& p : pts)
        EXPECT_LT(DistanceFromCurve(fit.segments[0].p, p), 3.2);
    // A tight bound splits the same run.
    RecordingBezier tight;
    tight.FitCurve(pts.data(), static_cast<int>(pts.size()), 0.5);
    EXPECT_GT(tight.segments.size(), 1u);
    for (const BezierPoint& p : pts) {
        double best = 1e300;
        for (const auto& s : tight.segments)
            best = std::min(best, DistanceFromCurve(s.p, p));
        EXPECT_LT(best, 0.75);
    }
}

TEST(CurveFit, ACornerSplitsAndTheLastSegmentEndsAtTheLastPoint)
{
    std::vector<BezierPoint> pts;
    for (int k = 0; k <= 10; ++k)
        pts.push_back({k * 10.0, 0.0});
    for (int k = 1; k <= 10; ++k)
        pts.push_back({100.0, k * 10.0});
    RecordingBezier fit;
    fit.FitCurve(pts.data(), static_cast<int>(pts.size()), 0.5);
    ASSERT_GE(fit.segments.size(), 2u);
    ExpectPoint(fit.segments.front().p[0], 0, 0);
    EXPECT_DOUBLE_EQ(fit.x3, 100.0);
    EXPECT_DOUBLE_EQ(fit.y3, 100.0);
    // Consecutive segments meet.
    for (size_t k = 1; k < fit.segments.size(); ++k)
        ExpectPoint(fit.segments[k].p[0], fit.segments[k - 1].p[3].x, fit.segments[k - 1].p[3].y);
    for (const BezierPoint& p : pts) {
        double best = 1e300;
        for (const auto& s : fit.segments)
            best = std::min(best, DistanceFromCurve(s.p, p));
        EXPECT_LT(best, 0.75);
    }
}

TEST(CurveFit, MaxSquaredErrorGivesTiesToTheLaterPoint)
{
    const BezierPoint pts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    const BezierPoint line[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const double u[] = {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0};
    int split = -1;
    EXPECT_NEAR(CBezier::MaxSquaredError(3, pts, 0, 3, line, u, &split), 1.0, 1e-12);
    EXPECT_EQ(split, 2);
}

TEST(CurveFit, ErrorEqualToTheLargestDistanceIsNotAccepted)
{
    // Every point lies on the chord except the middle one, 1 unit off it:
    // with the error at exactly that squared distance the run is split.
    const BezierPoint pts[] = {{0, 0}, {5, 0}, {10, 1}, {15, 0}, {20, 0}};
    RecordingBezier fit;
    CCubicBezier probe;
    BezierPoint segment[4];
    std::vector<double> u(5);
    CBezier::ChordLengthParameters(pts, 0, 4, u.data());
    const BezierPoint t1 = CBezier::LeftTangent(pts, 0), t2 = CBezier::RightTangent(pts, 4);
    probe.SolveControlPoints(pts, 0, 4, u.data(), t1, t2, segment);
    int split = 0;
    const double e = CBezier::MaxSquaredError(3, pts, 0, 4, segment, u.data(), &split);
    fit.FitCurve(pts, 5, e);
    EXPECT_GE(fit.segments.size(), 2u);
    RecordingBezier loose;
    loose.FitCurve(pts, 5, e * 1.0001);
    EXPECT_EQ(loose.segments.size(), 1u);
}

TEST(CurveFit, VectorHelpersKeepZeroVectors)
{
    ExpectPoint(CBezier::Normalize({0, 0}), 0, 0);
    ExpectPoint(CBezier::SetLength({0, 0}, 5), 0, 0);
    ExpectPoint(CBezier::SetLength({3, 4}, 10), 6, 8);
    ExpectPoint(CBezier::CentreTangent(std::vector<BezierPoint>{{0, 0}, {1, 0}, {2, 0}}.data(), 1), -1, 0);
}

} // namespace

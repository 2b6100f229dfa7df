// Vertices: curve flattening, polygon emission, screen mapping and handle
// hit tests, reference counting of vertex parents, kind conversion and the
// vertex records.
#include "file/ZivTagStream.h"
#include "model/AntiAlias.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <sstream>

using qxtest::Messages;

namespace {

// Runs one flattening into a local buffer and returns how many points it wrote. The start and end
// lie at y = 0 with the control point halfway between them, so the box has no height and extent
// alone decides whether the segment is split.
int FlattenCount(float zoom, int depth, int factor, double extent, bool fine = false)
{
    CAntiAlias aa;
    // Each level of depth can double the points, so depth d writes at most 2^d of them. 32 entries
    // are enough up to depth 5; a deeper case needs a larger array.
    FlatPoint points[32];
    int count = 0;
    // A segment whose box has width + height = extent (control on the chord).
    if (fine)
        aa.FlattenFine(zoom, depth, factor, 0, 0, extent / 2, 0, extent, 0, points, &count);
    else
        aa.Flatten(zoom, depth, factor, 0, 0, extent / 2, 0, extent, 0, points, &count);
    // The last point must be the segment's end, however often it was split. This reads
    // points[count - 1], so even an unsplit segment has to give one point.
    EXPECT_DOUBLE_EQ(points[count - 1].x, static_cast<float>(extent));
    return count;
}

TEST(CurveFlatteningTest, SplitsWhenTheExtentReachesTheThreshold)
{
    // One row: the arguments for FlattenCount and the number of points expected back. Where fine
    // is true, FlattenFine is called in place of Flatten.
    struct Case { float zoom; int depth; int factor; double extent; bool fine; int points; };
    // The rows come in pairs just below and at a threshold. With factor 4 it is trunc(zoom x
    // factor) x 4, so 16 at zoom 1. With factor 1 that product would be only 4, yet 7.9 stays
    // whole, so 8 is the least extent that splits. At 100000 the halves stay far above 8 and depth
    // is what stops the splitting. In the fine row 5.0 splits but its halves of 2.5 do not,
    // although depth 4 would allow it.
    const Case cases[] = {
        {1.0f, 0, 1, 1000.0, false, 1},   // depth 0: the end point only
        {1.0f, 4, 1, 7.9, false, 1},      // below 8: not split
        {1.0f, 1, 1, 8.0, false, 2},      // 8: split once
        {1.0f, 1, 4, 15.9, false, 1},     // factor 4: threshold 16
        {1.0f, 1, 4, 16.0, false, 2},
        {2.6f, 1, 4, 39.9, false, 1},     // trunc(10.4) x 4 = 40
        {2.6f, 1, 4, 40.0, false, 2},
        {1.0f, 4, 1, 100000.0, false, 16},// large: 2^depth points
        {1.0f, 4, 1, 5.0, true, 2},       // the fine test splits once
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlattenCount(c.zoom, c.depth, c.factor, c.extent, c.fine), c.points)
            << "zoom " << c.zoom << " extent " << c.extent;
}

TEST(CurveFlatteningTest, PointsOfAStraightSegmentLieOnTheChord)
{
    CAntiAlias aa;
    FlatPoint points[32];
    int count = 0;
    // The box measures 100 + 100 = 200 and halves at each level: 200, 100 and 50 all reach 8, so
    // the three levels split fully into 2^3 = 8 pieces. Each piece adds its end point, and the
    // start (0, 0) is not among the points.
    aa.Flatten(1.0f, 3, 1, 0, 0, 50, 50, 100, 100, points, &count);
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(points[i].x, points[i].y, 1e-9);
    EXPECT_DOUBLE_EQ(points[count - 1].x, 100.0);
}

// The handle half size is set through a static call and shared by all shapes, so it is put to 4
// before and after each test. The edges expected in the handle hit tests are worked out from that
// 4.
class VertexTest : public ::testing::Test
{
protected:
    void SetUp() override { ShapeByFrame::SetHandleHalfSize(4); }
    void TearDown() override { ShapeByFrame::SetHandleHalfSize(4); }
};

TEST_F(VertexTest, LineEmissionSnapsHalfUpTowardZero)
{
    // The parent is declared before the vertex in these tests, so the vertex is destroyed first
    // and can still take its reference off a living parent. The argument 1 marks the parent as a
    // restart, which shows up both in the emitted point and in the returned value.
    CLineVertexParent parent(1);
    CLineVertexByFrame v(&parent);
    v.SetX(2.5f);
    v.SetY(-2.5f);
    PolygonPoint buffer[4];
    int count = 0;
    CPoint current;
    const int restart = v.AddPolygonPoints(3, current, CPoint(0, 0), CPoint(0, 0), 1, 1.0f, buffer, count, 1, 1, 0,
                                           0, 0, 0);
    ASSERT_EQ(count, 1);
    // Halves round upward on both sides of zero: 2.5 + 0.5 gives 3 and -2.5 + 0.5 gives -2, not
    // -3.
    EXPECT_EQ(buffer[0].x, 3);
    EXPECT_EQ(buffer[0].y, -2);
    EXPECT_EQ(buffer[0].restart, 1);
    EXPECT_EQ(buffer[0].one, 1);
    EXPECT_EQ(restart, 1);
    // A line vertex moves current to the point it has just emitted, so that the next vertex of the
    // outline can start from there.
    EXPECT_EQ(current, CPoint(3, -2));
}

TEST_F(VertexTest, EmissionAppliesMatrixOffsetsZoomAndFactor)
{
    CLineVertexParent parent;
    CLineVertexByFrame v(&parent);
    v.SetX(10.0f);
    v.SetY(20.0f);
    PolygonPoint buffer[4];
    int count = 0;
    CPoint current;
    // u = (10 + 1) * 2 = 22, v = (20 + 2) * 2 = 44;
    // X = (0 * 22 + 1 * 44 + 5 + 100) * 2 = 298, Y = (1 * 22 + 0 * 44 + 7 + 0) * 2 = 58.
    v.AddPolygonPoints(3, current, CPoint(5, 7), CPoint(100, 0), 2, 2.0f, buffer, count, 0, 0, 1, 1, 1, 2);
    // In the six numbers that end the call, the first two are the matrix diagonal, the next two
    // its off-diagonal terms and the last two the offset added before zooming. With a diagonal of
    // 0 and the others 1, the axes swap: X is made from v and Y from u.
    EXPECT_EQ(buffer[0].x, 298);
    EXPECT_EQ(buffer[0].y, 58);
}

TEST_F(VertexTest, ShortCurveAppendsOnlyItsEndAndOutlinePointsLeaveCurrent)
{
    CSplineVertexParent parent;
    CSplineVertexByFrame v(&parent);
    v.SetX(3.0f);
    v.SetY(0.0f);
    v.SetXControl(1.0f);
    v.SetYControl(1.0f);
    PolygonPoint buffer[32];
    int count = 0;
    CPoint current(0, 0);
    // From (0, 0) to (3, 0) with the control at (1, 1), the box is far below the least splitting
    // extent of 8, so depth 4 goes unused and just the end is written.
    v.AddPolygonPoints(4, current, CPoint(0, 0), CPoint(0, 0), 1, 1.0f, buffer, count, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(current, CPoint(3, 0));

    // Points are written from count onward, so it goes back to 0 to have the outline points start
    // at buffer[0].
    count = 0;
    CPoint unchanged(9, 9);
    v.AddOutlinePoints(4, unchanged, CPoint(0, 0), CPoint(0, 0), 1, 1.0f, buffer, count, 1, 1, 0, 0, 0, 0);
    // The outline form writes the control point and then the end without flattening the curve. It
    // leaves current alone, which is why (9, 9) must come back as it was.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(buffer[0].x, 1);
    EXPECT_EQ(buffer[1].x, 3);
    EXPECT_EQ(unchanged, CPoint(9, 9));
}

TEST_F(VertexTest, HandleHitTestsUseTheHandleSizeAndItsGrowth)
{
    CSplineVertexParent parent;
    CSplineVertexByFrame v(&parent);
    v.SetX(10.0f);
    v.SetY(10.0f);
    v.SetXControl(2.9f);
    v.SetYControl(0.0f);
    struct Case { CPoint point; float zoom; int large; BOOL hit; };
    // At zoom 1 the handle covers 6 up to, but not including, 14 on both axes. At zoom 3 the
    // centre is 30 and the plain handle starts at 26; the large flag makes the half size 12, so it
    // starts at 18 and takes in 19. At zoom 4 the centre is 40 and the handle runs from 36 to 44,
    // so 43 hits and 44 misses.
    const Case cases[] = {
        {CPoint(6, 6), 1.0f, 0, 1},    // left and top edges are inside
        {CPoint(14, 10), 1.0f, 0, 0},  // the right edge is outside
        {CPoint(10, 14), 1.0f, 0, 0},  // the bottom edge is outside
        {CPoint(17, 10), 3.0f, 0, 0},  // zoom 3, centre 30: half size 4
        {CPoint(19, 30), 3.0f, 1, 1},  // the large flag triples it at zoom 3
        {CPoint(43, 40), 4.0f, 0, 1},  // zoom 4: trunc(1.32) x 4 = 4
        {CPoint(44, 40), 4.0f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.HitTestHandle(c.point, 0, 0, CPoint(0, 0), c.zoom, c.large), c.hit)
            << c.point.x << "," << c.point.y << " zoom " << c.zoom;
    // The control handle is centred on the snapped control point (3), while
    // the screen control coordinate truncates (2).
    EXPECT_EQ(v.GetScreenXControl(CPoint(0, 0), 1.0f), 2);
    // Centred on 3 with half size 4, the handle starts at -1. Were the centre the truncated 2, it
    // would start at -2 and the next check would hit.
    EXPECT_TRUE(v.HitTestControl(CPoint(-1, 0), 0, 0, CPoint(0, 0), 1.0f, 0));
    EXPECT_FALSE(v.HitTestControl(CPoint(-2, 0), 0, 0, CPoint(0, 0), 1.0f, 0));
}

TEST_F(VertexTest, ViewConstructorsAndTransforms)
{
    CLineVertexParent lp;
    // The view constructor takes the origin off and divides by the zoom: (30 - 10) / 2 = 10 and
    // (50 - 10) / 2 = 20.
    CLineVertexByFrame line(&lp, CPoint(30, 50), CPoint(10, 10), 2.0f);
    EXPECT_FLOAT_EQ(line.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(line.GetY(), 20.0f);
    // Each distance from the centre (0, 10) is doubled: x becomes 0 + 10 x 2 = 20 and y becomes 10
    // + 10 x 2 = 30.
    line.ScaleAbout(2.0f, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(line.GetX(), 20.0f);
    EXPECT_FLOAT_EQ(line.GetY(), 30.0f);

    CSplineVertexParent sp;
    CSplineVertexByFrame curve(&sp, 4.0f, 4.0f, 8.0f, 0.0f, CPoint(0, 0), 1.0f);
    // The move is given in screen units and divided by the zoom, so 2 at zoom 2 adds 1 to each
    // control coordinate.
    curve.MoveBy(2, 2, 2.0f);   // moves the control point only
    EXPECT_FLOAT_EQ(curve.GetX(), 4.0f);
    EXPECT_FLOAT_EQ(curve.GetXControl(), 9.0f);
    EXPECT_FLOAT_EQ(curve.GetYControl(), 1.0f);
    // Scaling about y = 1 takes the end from 4 to 1 + 3 x 2 = 7. The control point already lies on
    // that line and stays.
    curve.ScaleYAbout(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(curve.GetY(), 7.0f);
    EXPECT_FLOAT_EQ(curve.GetYControl(), 1.0f);
}

TEST_F(VertexTest, ReferencesFollowConstructionCloningAndDestruction)
{
    CSplineVertexParent parent;
    {
        // The inner block ends the lives of the vertex and its clone while the parent lives on, so
        // the count can be seen to go 1, 2 and back to 0.
        CSplineVertexByFrame v(&parent);
        v.m_bControlFlagged = 1;
        EXPECT_EQ(parent.GetRefCount(), 1);
        std::unique_ptr<CVertexByFrame> clone(v.Clone());
        EXPECT_EQ(parent.GetRefCount(), 2);
        EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CSplineVertexByFrame)));
        EXPECT_TRUE(clone->IsControlFlagged());
    }
    EXPECT_EQ(parent.GetRefCount(), 0);

    CT2SplineVertexByFrame t2(&parent);
    // Clone is called on the derived object and must give back its own kind, not a plain spline
    // vertex.
    std::unique_ptr<CVertexByFrame> clone(t2.Clone());
    EXPECT_TRUE(clone->IsT2());
}

TEST_F(VertexTest, OtherKindKeepsRestartFlagsAndCount)
{
    CLineVertexParent line(1);
    line.m_bFlagged = 1;
    // The count is set by hand, with no vertex behind it, to show that the conversion copies the
    // number as it stands.
    line.m_nRefCount = 3;
    line.SetBoneOrientation(1);
    std::unique_ptr<CVertexParent> curve(line.NewOfOtherKind());
    EXPECT_TRUE(curve->IsSpline());
    EXPECT_TRUE(curve->IsRestart());
    EXPECT_TRUE(curve->IsFlagged());
    EXPECT_EQ(curve->GetRefCount(), 3);
    std::unique_ptr<CVertexParent> back(curve->NewOfOtherKind());
    // The bone orientation of 1 is lost on the way through the spline kind, so converting there
    // and back does not restore a line parent completely.
    EXPECT_EQ(back->GetBoneOrientation(), 0);
    back->ResetRefCount();
    curve->ResetRefCount();
}

TEST_F(VertexTest, FlagsOfTheVertexAndOfItsParent)
{
    CSplineVertexParent parent;
    CSplineVertexByFrame v(&parent);
    // This sets the flag on the shared parent and not on the vertex, whose own flag stays 0.
    // IsFlagged answers yes if either is set, and ClearFlagged has to clear the parent's too.
    v.SetFlaggedInAllFrames();
    EXPECT_EQ(v.m_bFlagged, 0);
    EXPECT_TRUE(v.IsFlagged());
    v.SetControlFlaggedInAllFrames();
    EXPECT_TRUE(v.IsControlFlagged());
    v.ClearFlagged();
    v.ClearControlFlagged();
    EXPECT_FALSE(v.IsFlagged());
    EXPECT_FALSE(v.IsControlFlagged());
    EXPECT_FALSE(parent.IsFlagged());
}

// Records ---------------------------------------------------------------

struct VertexRecordCase
{
    const char* text;
    int version;
    // The message expected from a failed load; null means that the load must succeed and log
    // nothing.
    const char* message;
};

TEST_F(VertexTest, VertexRecordsRoundTripWithSixDigits)
{
    NSidedShape definition;
    CLineVertexParent* lp = new CLineVertexParent(1);
    lp->SetBoneOrientation(1);
    CSplineVertexParent* sp = new CSplineVertexParent(0);
    // The order of adding gives the indices written after $p$: 0 for the line parent and 1 for the
    // spline parent.
    definition.AddVertexParent(lp);
    definition.AddVertexParent(sp);
    CLineVertexByFrame2 line(lp);
    line.SetX(123.4567f);
    line.SetY(-1.0f);
    // The second x is not part of the record: the expected text has no tag for it, and the record
    // reads back into a plain CLineVertexByFrame.
    line.SetX2(5.0f);
    CSplineVertexByFrame curve(sp);
    curve.SetX(1.0f);
    curve.SetXControl(2.5f);
    curve.SetYControl(-3.0f);

    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    ASSERT_TRUE(lp->Save(out, nullptr));
    ASSERT_TRUE(sp->Save(out, nullptr));
    ASSERT_TRUE(line.Save(out, &definition, nullptr));
    ASSERT_TRUE(curve.Save(out, &definition, nullptr));
    EXPECT_EQ(text.str(), "$lv$\r\n$rn$\r\n1\r\n$r$\r\n1\r\n$sv$\r\n$r$\r\n0\r\n"
                          "$pl$\r\n$p$\r\n0\r\n$x$\r\n123.457\r\n$y$\r\n-1\r\n"
                          "$ps$\r\n$p$\r\n1\r\n$x$\r\n1\r\n$y$\r\n0\r\n$xc$\r\n2.5\r\n$yc$\r\n-3\r\n");

    std::istringstream in(text.str());
    ZivInStream reader(in, context);
    char buffer[256];
    // The caller reads the line with the record's kind tag; Load takes over from the line after
    // it. The records must therefore be read in the order they were saved.
    reader.ReadLine(buffer);
    CLineVertexParent lp2;
    ASSERT_TRUE(lp2.Load(reader, nullptr, buffer));
    EXPECT_EQ(lp2.GetBoneOrientation(), 1);
    EXPECT_TRUE(lp2.IsRestart());
    reader.ReadLine(buffer);
    CSplineVertexParent sp2;
    ASSERT_TRUE(sp2.Load(reader, nullptr, buffer));
    reader.ReadLine(buffer);
    CLineVertexByFrame line2;
    ASSERT_TRUE(line2.Load(reader, &definition, nullptr, buffer));
    EXPECT_FLOAT_EQ(line2.GetX(), 123.457f);
    // The index is looked up in the definition passed to Load, so the vertex gets lp and not the
    // separately read lp2.
    EXPECT_EQ(line2.GetVertexParent(), lp);
    reader.ReadLine(buffer);
    CSplineVertexByFrame curve2;
    ASSERT_TRUE(curve2.Load(reader, &definition, nullptr, buffer));
    EXPECT_FLOAT_EQ(curve2.GetYControl(), -3.0f);
    // Both curve and curve2 now refer to sp: loading a vertex takes a reference just as
    // constructing one does.
    EXPECT_EQ(sp->GetRefCount(), 2);
}

TEST_F(VertexTest, VertexRecordFailures)
{
    NSidedShape definition;
    definition.AddVertexParent(new CLineVertexParent);
    const VertexRecordCase cases[] = {
        {"$rn$\n2\n$r$\n0\n", kZivFileVersion, "bad value for $rn$ in CLineVertexParent"},
        {"$x$\n0\n", kZivFileVersion, "expected $rn$ in CLineVertexParent"},
        {"$restart$\n1\n", 86, nullptr},   // old files have no "$rn$"
        {"$rx$\n1\n", 86, "expected $restart$ in CVertexParent"},
    };
    for (const VertexRecordCase& c : cases) {
        // The log is shared between cases, and a successful load is expected to leave it empty, so
        // each case starts by clearing it.
        Messages().Clear();
        std::istringstream in(c.text);
        ZivRecordContext context;
        // The file version decides which tags the loader expects: at 86 it wants $restart$
        // straight away, at the current version $rn$ and then $r$.
        context.m_FileVersion = c.version;
        ZivInStream reader(in, context);
        char buffer[256];
        CLineVertexParent parent;
        EXPECT_EQ(parent.Load(reader, nullptr, buffer), c.message ? 0 : 1) << c.text;
        EXPECT_EQ(Messages().Last(), c.message ? c.message : "") << c.text;
    }

    // A parent index outside the definition's list fails the read; the
    // vertex is left without a parent.
    for (const char* text : {"$p$\n1\n$x$\n0\n$y$\n0\n", "$p$\n-3\n$x$\n0\n$y$\n0\n"}) {
        // The definition holds one parent, so 0 is the sole valid index; 1 is just past the end
        // and -3 lies below the start.
        std::istringstream in(text);
        ZivRecordContext context;
        ZivInStream reader(in, context);
        char buffer[256];
        CLineVertexByFrame v;
        EXPECT_FALSE(v.Load(reader, &definition, nullptr, buffer));
        EXPECT_EQ(v.GetVertexParent(), nullptr);
    }
}

TEST_F(VertexTest, VertexSaveRefusesDamagedObjectsAndMissingParents)
{
    NSidedShape definition;
    CLineVertexParent stranger;
    CLineVertexByFrame v(&stranger);
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    // The stranger was never added to the definition, so the lookup of its index gives a negative
    // number and the save is refused.
    EXPECT_FALSE(v.Save(out, &definition, nullptr));
    EXPECT_EQ(context.m_strBugReport, "CLineVertexByFrame: finding index for m_pVertexParent, Index < 0\n");
    stranger.m_nValid = 0;
    // The report is emptied so that the next comparison sees the second message alone.
    context.m_strBugReport.Empty();
    EXPECT_FALSE(stranger.Save(out, nullptr));
    EXPECT_EQ(context.m_strBugReport, "bad CLineVertexParent pointer\n");
    // The mark is put back before the destructors run: v goes first and still takes its reference
    // off stranger.
    stranger.m_nValid = 1;
}

} // namespace

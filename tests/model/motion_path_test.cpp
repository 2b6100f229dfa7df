// Motion paths: the kinds' answers (fraction mapping, names, copies), the
// straight line's placement of inner points and its record.
#include "file/ZivTagStream.h"
#include "model/MotionPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

TEST(MotionPathTest, KindsMapFractionsAndNameThemselves)
{
    struct Case { std::shared_ptr<CMotionPath> path; double mapped; const char* lower; };
    // Only the straight line passes the fraction through; the other three kinds map 0.3 to 0.
    const Case cases[] = {
        {std::make_shared<CLinearMotionPath>(), 0.3, "linear"},
        {std::make_shared<CQuadraticMotionPath>(), 0.0, "quadratic"},
        {std::make_shared<CCubicMotionPath>(), 0.0, "cubic"},
        {std::make_shared<CNoMotionPath>(), 0.0, ""},
    };
    for (const Case& c : cases) {
        // The tolerance is needed because 0.3f widened to double is about 1e-8 away from 0.3.
        EXPECT_NEAR(c.path->MapFraction(0.3f), c.mapped, 1e-6) << c.lower;
        CString name;
        EXPECT_EQ(c.path->GetLowerName(name), c.lower);
        EXPECT_EQ(c.path->ForcesFrameByFrame(), 1);
        // The caller owns the copy, so it is held in a unique_ptr; the run-time class check shows
        // that cloning through the base pointer keeps the concrete kind.
        std::unique_ptr<CMotionPath> same(c.path->Clone());
        ASSERT_TRUE(same);
        EXPECT_EQ(same->GetRuntimeClass(), c.path->GetRuntimeClass());
    }
    CString name;
    CLinearMotionPath().GetName(name);
    EXPECT_EQ(name, "Linear");
}

TEST(MotionPathTest, StraightLinePlacesInnerPointsByTheirFractions)
{
    // The third value is the fraction along the line. The inner points start at (7, 7) to show
    // they are overwritten: 0.25 of the way from (0, 0) to (100, 50) is (25, 12.5).
    MotionPathPoint points[4] = {{0, 0, 0}, {7, 7, 0.25f}, {7, 7, 0.5f}, {100, 50, 1}};
    CLinearMotionPath().ApplyToPoints(points, 4);
    EXPECT_FLOAT_EQ(points[1].x, 25.0f);
    EXPECT_FLOAT_EQ(points[1].y, 12.5f);
    EXPECT_FLOAT_EQ(points[2].x, 50.0f);
    EXPECT_FLOAT_EQ(points[3].x, 100.0f);

    // A straight line would move the middle point to 5; the quadratic path leaves it at 7.
    MotionPathPoint unchanged[3] = {{0, 0, 0}, {7, 7, 0.5f}, {10, 10, 1}};
    CQuadraticMotionPath().ApplyToPoints(unchanged, 3);
    EXPECT_FLOAT_EQ(unchanged[1].x, 7.0f);
}

TEST(MotionPathTest, OnlyTheStraightLineWritesARecord)
{
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    // Saving a cubic path succeeds yet writes nothing, so the text checked next comes from the
    // linear path alone.
    EXPECT_TRUE(CCubicMotionPath().Save(out, nullptr));
    EXPECT_EQ(text.str(), "");
    CLinearMotionPath path;
    EXPECT_TRUE(path.Save(out, nullptr));
    EXPECT_EQ(text.str(), "$lmp$\r\n");

    // Loading succeeds on empty input and leaves the line count at 0, since the record has no
    // lines after its tag.
    std::istringstream in("");
    ZivInStream reader(in, context);
    char line[256];
    EXPECT_TRUE(path.Load(reader, nullptr, line));
    EXPECT_EQ(context.m_LoadingClass, "CLinearMotionPath");
    EXPECT_EQ(context.m_FileLineNumber, 0);

    // With the flag cleared, Save fails and reports through the context that the stream shares.
    path.m_Valid = 0;
    EXPECT_FALSE(path.Save(out, nullptr));
    EXPECT_EQ(context.m_strBugReport, "bad CLinearMotionPath pointer\n");
}

} // namespace

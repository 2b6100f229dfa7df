// The free-hand tools through the real canvas: a stroke of synthetic mouse
// moves becomes the press vertex and then line vertices (short strokes) or
// the curves fitted to runs of nine samples (long ones); Freehand Shape is
// closed and filled, Freehand Line open and unfilled; a click is refused
// with its message and leaves the project as it was.
#include "ShapeToolWindow.h"

#include "tools/ShapeOutlines.h"

#include <vector>

namespace {

using qxtest::ShapeToolTest;

constexpr UINT kFreehandShape = 640, kFreehandLine = 641;

class FreehandTools : public ShapeToolTest
{
protected:
    // A stroke: the press, then one move to each point, then the release at
    // the last one. Answers the samples the tool keeps: the press and every
    // move but the first.
    std::vector<CPoint> Stroke(int nMoves)
    {
        std::vector<CPoint> points;
        for (int i = 0; i <= nMoves; ++i)
            points.push_back(CPoint(100 + 9 * i, 400 - (i * (nMoves - i)) / 2));
        m_window.Mouse(QEvent::MouseButtonPress, QPoint(points[0].x, points[0].y));
        for (int i = 1; i <= nMoves; ++i)
            m_window.Mouse(QEvent::MouseMove, QPoint(points[i].x, points[i].y));
        m_window.Mouse(QEvent::MouseButtonRelease, QPoint(points.back().x, points.back().y));
        qxtest::Pump();
        std::vector<CPoint> samples{points[0]};
        for (int i = 2; i <= nMoves; ++i)
            samples.push_back(points[i]);
        return samples;
    }
};

TEST_F(FreehandTools, StrokesBecomeLinesOrFittedCurves)
{
    struct Case
    {
        const char* name;
        UINT tool;
        int samples;
        bool closedAndFilled;
        int vertices, curves;
    } cases[] = {
        // n samples as lines: the press point first, then every sample.
        {"shape of 26 samples", kFreehandShape, 26, true, 27, 0},
        {"line of 2 samples", kFreehandLine, 2, false, 3, 0},
        // From 27 samples: the press vertex and a curve per run of nine.
        {"shape of 27 samples", kFreehandShape, 27, true, 4, 3},
        {"line of 35 samples", kFreehandLine, 35, false, 4, 3},
        {"line of 90 samples", kFreehandLine, 90, false, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseMenu(c.tool));
        const int nBefore = KeyFrame()->GetShapeCount();
        const std::vector<CPoint> samples = Stroke(c.samples);
        ASSERT_EQ(static_cast<size_t>(c.samples), samples.size());

        ASSERT_EQ(nBefore + 1, KeyFrame()->GetShapeCount());
        ShapeByFrame* pShape = KeyFrame()->GetShape(KeyFrame()->GetShapeCount() - 1);
        EXPECT_EQ(c.closedAndFilled, static_cast<bool>(pShape->IsClosed()));
        EXPECT_EQ(c.closedAndFilled, static_cast<bool>(pShape->IsFilled()));
        ASSERT_EQ(c.vertices, pShape->GetVertexCount());
        EXPECT_EQ(c.curves, CurveCount(pShape));
        EXPECT_EQ(CString("Add to Movie"), LastEditLabel());

        float x = 0, y = 0;
        ToModel(QPoint(samples[0].x, samples[0].y), x, y);
        EXPECT_FLOAT_EQ(x, pShape->GetVertex(0)->GetX());
        EXPECT_FLOAT_EQ(y, pShape->GetVertex(0)->GetY());
        if (c.curves == 0) {
            for (int k = 0; k < c.samples; ++k) {
                ToModel(QPoint(samples[k].x, samples[k].y), x, y);
                EXPECT_FLOAT_EQ(x, pShape->GetVertex(k + 1)->GetX()) << k;
                EXPECT_FLOAT_EQ(y, pShape->GetVertex(k + 1)->GetY()) << k;
            }
        } else {
            NewOutline fitted;
            QxFitFreehandCurves(samples.data(), c.samples, Frame()->m_ptMovieOrigin, Frame()->m_fZoom, fitted);
            ASSERT_EQ(static_cast<size_t>(c.curves), fitted.size());
            for (int k = 0; k < c.curves; ++k) {
                CVertexByFrame* v = pShape->GetVertex(k + 1);
                ASSERT_TRUE(v->IsCurve());
                EXPECT_FLOAT_EQ(fitted[k].x, v->GetX()) << k;
                EXPECT_FLOAT_EQ(fitted[k].y, v->GetY()) << k;
                EXPECT_FLOAT_EQ(fitted[k].cx, v->GetXControl()) << k;
                EXPECT_FLOAT_EQ(fitted[k].cy, v->GetYControl()) << k;
            }
        }
    }
}

TEST_F(FreehandTools, AStrokeOfFewerThanTwoSamplesIsRefused)
{
    const std::string before = SavedBytes();
    for (int nMoves : {0, 1}) {
        SCOPED_TRACE(nMoves);
        ASSERT_TRUE(ChooseMenu(kFreehandShape));
        qxtest::Messages().Clear();
        Stroke(nMoves);
        ASSERT_EQ(1u, qxtest::Messages().Count());
        EXPECT_EQ(CString("Requires a minimum of 2 points."), qxtest::Messages().Last());
        EXPECT_EQ(0, KeyFrame()->GetShapeCount());
        EXPECT_EQ(nullptr, Frame()->m_pDrawingShape);
        EXPECT_EQ(before, SavedBytes());
    }
    // The next stroke starts a shape of its own.
    Stroke(5);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_EQ(6, KeyFrame()->GetShape(0)->GetVertexCount());
}

} // namespace

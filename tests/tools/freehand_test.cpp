// The free-hand tools through the real canvas: a stroke of synthetic mouse
// moves becomes the press vertex and then line vertices (short strokes) or
// the curves fitted to runs of nine samples (long ones); Freehand Shape is
// closed and filled, Freehand Line open and unfilled; a click is refused
// with its message and leaves the project as it was. With the draw-as-symbol
// switch on the stroke goes into a symbol's drawing and the key frame takes
// the symbol's instance.
#include "ShapeToolWindow.h"

#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"
#include "tools/ShapeOutlines.h"

#include <vector>

namespace freehand_test {

namespace {

using qxtest::ShapeToolTest;

constexpr UINT kFreehandShape = 640, kFreehandLine = 641;
constexpr UINT kUndo = 57643, kRedo = 57644;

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
    // The plain form; the symbol form is below.
    QxGetZivApp()->m_bDrawSymbolsEffective = 0;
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
    CZivMovie* pMovie = Frame()->GetDocument()->GetCurrentMovie();
    const int nDefinitions = pMovie->m_ShapeParents.GetSize();
    // Plain and drawn as a symbol: the refused shape takes its definitions
    // (and a symbol's drawing) with it.
    for (BOOL bSymbol : {0, 1}) {
        QxGetZivApp()->m_bDrawSymbolsEffective = bSymbol;
        for (int nMoves : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "symbol " << bSymbol << ", moves " << nMoves);
            ASSERT_TRUE(ChooseMenu(kFreehandShape));
            qxtest::Messages().Clear();
            Stroke(nMoves);
            ASSERT_EQ(1u, qxtest::Messages().Count());
            EXPECT_EQ(CString("Requires a minimum of 2 points."), qxtest::Messages().Last());
            EXPECT_EQ(0, KeyFrame()->GetShapeCount());
            EXPECT_EQ(nullptr, Frame()->m_pDrawingShape);
            EXPECT_EQ(nullptr, Frame()->m_pDrawingInserted);
            EXPECT_EQ(nDefinitions, pMovie->m_ShapeParents.GetSize());
            EXPECT_EQ(0, pMovie->GetGlyphHolderCount());
            EXPECT_EQ(0, pMovie->GetSymbolGlyphParentCount());
            EXPECT_EQ(before, SavedBytes());
        }
    }
    // The next stroke starts a shape of its own.
    QxGetZivApp()->m_bDrawSymbolsEffective = 0;
    Stroke(5);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_EQ(6, KeyFrame()->GetShape(0)->GetVertexCount());
}

// The stroke goes into the symbol's drawing, which starts at its own origin;
// the instance carries the position, so drawing plus instance is the stroke
// drawn plain. Undo and redo bring the key frame back exactly.
TEST_F(FreehandTools, WithTheSymbolSwitchOnTheStrokeIsOneSymbolInstance)
{
    ASSERT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
    CZivMovie* pMovie = Frame()->GetDocument()->GetCurrentMovie();
    struct Case
    {
        const char* name;
        UINT tool;
        int samples;
        bool closedAndFilled;
        int vertices;
    } cases[] = {
        {"short line", kFreehandLine, 12, false, 13},
        {"long shape", kFreehandShape, 40, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same stroke drawn plain, for comparison.
        QxGetZivApp()->m_bDrawSymbolsEffective = 0;
        ASSERT_TRUE(ChooseMenu(c.tool));
        Stroke(c.samples);
        ASSERT_EQ(1, KeyFrame()->GetShapeCount());
        ShapeByFrame* pPlain = KeyFrame()->GetShape(0);
        ASSERT_FALSE(pPlain->IsSymbol());
        ASSERT_EQ(c.vertices, pPlain->GetVertexCount());
        ASSERT_TRUE(ChooseMenu(kUndo));
        ASSERT_EQ(0, KeyFrame()->GetShapeCount());

        QxGetZivApp()->m_bDrawSymbolsEffective = 1;
        const int nHolders = pMovie->GetGlyphHolderCount();
        const std::string before = FrameRecords();
        ASSERT_TRUE(ChooseMenu(c.tool));
        Stroke(c.samples);
        ASSERT_EQ(1, KeyFrame()->GetShapeCount());
        EXPECT_EQ(nullptr, Frame()->m_pDrawingShape);
        EXPECT_EQ(nullptr, Frame()->m_pDrawingInserted);
        ShapeByFrame* pInstance = KeyFrame()->GetShape(0);
        ASSERT_TRUE(pInstance->IsNonText());
        CShapeParent* pSymbol = pInstance->GetParentShape();
        ASSERT_TRUE(pSymbol->IsNonTextDefinition());
        CGlyphHolder* pHolder = pSymbol->GetGlyphHolder();
        ASSERT_NE(nullptr, pHolder);
        ShapeByFrame* pDrawing = pHolder->GetCurrentShape();
        ASSERT_NE(nullptr, pDrawing);
        EXPECT_NE(pInstance, pDrawing);
        EXPECT_EQ(nHolders + 1, pMovie->GetGlyphHolderCount());
        EXPECT_GE(pMovie->FindGlyphHolderIndex(pHolder), 0);
        EXPECT_GE(Frame()->GetDocument()->GetSymbolGlyphParentIndex(pDrawing->GetParentShape()), 0);
        EXPECT_EQ(c.closedAndFilled, static_cast<bool>(pDrawing->IsClosed()));
        EXPECT_EQ(c.closedAndFilled, static_cast<bool>(pDrawing->IsFilled()));

        CRect box;
        pDrawing->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
        EXPECT_EQ(0, box.left);
        EXPECT_EQ(0, box.top);
        ASSERT_EQ(c.vertices, pDrawing->GetVertexCount());
        const float dx = pInstance->GetX(), dy = pInstance->GetY();
        for (int k = 0; k < c.vertices; ++k) {
            const CVertexByFrame* p = pPlain->GetVertex(k);
            const CVertexByFrame* v = pDrawing->GetVertex(k);
            ASSERT_EQ(p->IsCurve(), v->IsCurve()) << k;
            EXPECT_NEAR(p->GetX(), v->GetX() + dx, 1e-3) << k;
            EXPECT_NEAR(p->GetY(), v->GetY() + dy, 1e-3) << k;
            if (p->IsCurve()) {
                EXPECT_NEAR(p->GetXControl(), v->GetXControl() + dx, 1e-3) << k;
                EXPECT_NEAR(p->GetYControl(), v->GetYControl() + dy, 1e-3) << k;
            }
        }

        // One undo step, undone and redone exactly.
        EXPECT_EQ(CString("Add to Movie"), LastEditLabel());
        const std::string after = FrameRecords();
        ASSERT_TRUE(ChooseMenu(kUndo));
        EXPECT_EQ(0, KeyFrame()->GetShapeCount());
        EXPECT_EQ(before, FrameRecords());
        ASSERT_TRUE(ChooseMenu(kRedo));
        ASSERT_EQ(1, KeyFrame()->GetShapeCount());
        EXPECT_EQ(pInstance, KeyFrame()->GetShape(0));
        EXPECT_EQ(after, FrameRecords());
        ASSERT_TRUE(ChooseMenu(kUndo));
    }
}

} // namespace

}  // namespace freehand_test

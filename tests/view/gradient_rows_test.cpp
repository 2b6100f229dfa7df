// A gradient fill covers the rows a plain fill of the same outline covers on
// the canvas, wherever the outline's top and bottom edges fall in a pixel.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/GradientFixture.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <functional>

namespace gradient_rows_test {

namespace {

constexpr COLORREF kStage = RGB(255, 255, 255);

class GradientRows : public qxtest::ImageImportWindowTest
{
protected:
    // A rectangle of stage pixels (left, top) to (right, bottom), filled
    // plain or with a red to blue gradient.
    void AddRectangle(float left, float top, float right, float bottom, bool bGradient)
    {
        auto* pDef = new NSidedShape(bGradient ? "Shaded" : "Plain", 1);
        m_w->Doc()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}})
            pShape->AddLineVertex(x, y, 0);
        if (bGradient)
            pShape->SetGradient(qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        ASSERT_TRUE(m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pShape));
        pShape->Deselect();
    }
    void PaintAtZoomOne()
    {
        m_w->Frame()->m_fZoom = 1.0f;
        m_w->Frame()->UpdateMovieFrameRect(m_w->Frame()->m_ptMovieOrigin, 1.0f);
        m_w->View()->QxPaint();
    }
    // The first and last rows (stage pixels) of column x that show any ink
    // over the stage's colour, rows from..to looked at.
    static std::pair<int, int> InkRows(const std::function<COLORREF(int, int)>& pixel, int x, int from, int to)
    {
        int first = -1, last = -1;
        for (int y = from; y <= to; ++y) {
            const COLORREF cr = pixel(x, y);
            if (cr == kStage)
                continue;
            if (first < 0)
                first = y;
            last = y;
        }
        return {first, last};
    }
};

} // namespace

TEST_F(GradientRows, GradientCoversTheRowsOfAPlainFill)
{
    m_w->Doc()->m_crBackground = kStage;
    // Top and bottom edges on, between and near pixel boundaries.
    const float offsets[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    CKeyFrame* pKey = m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
    for (float top : offsets)
        for (float bottom : offsets) {
            SCOPED_TRACE(testing::Message() << top << " " << bottom);
            while (pKey->GetShapeCount() > 0) {
                ShapeByFrame* pShape = pKey->GetShape(0);
                pKey->RemoveShape(pShape);
                delete pShape;
            }
            AddRectangle(100, 120 + top, 160, 160 + bottom, false);
            AddRectangle(200, 120 + top, 260, 160 + bottom, true);
            PaintAtZoomOne();
            const CPoint o = m_w->Frame()->m_ptMovieOrigin;
            const auto canvas = [&](int x, int y) { return m_w->View()->GetSurface()->GetPixel(o.x + x, o.y + y); };
            const auto plain = InkRows(canvas, 130, 100, 180);
            ASSERT_GE(plain.first, 120);
            EXPECT_EQ(plain, InkRows(canvas, 230, 100, 180));
        }
}

} // namespace gradient_rows_test

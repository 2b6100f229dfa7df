// The canvas's in-between frames of a shape tween between two outlines drawn
// apart (each key frame's rectangle added its own corners to the definition,
// so no vertex links them): played once and captured, every frame shows the
// whole rectangle where the tween has brought it, as the HTML5 page does.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"
#include "support/PaletteWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace canvas_outline_tween
{

class CanvasOutlineTween : public qxtest::PaletteWindowTest
{
protected:
    // A rectangle w by h whose top left is at (x, y) of the stage, with
    // corners of its own in key frame k.
    static NSidedByFrame* Corners(NSidedShape* pDef, float x, float y, float w, float h)
    {
        auto* pShape = new NSidedByFrame(pDef, RGB(220, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        return pShape;
    }

    QTemporaryDir m_dir;
};

TEST_F(CanvasOutlineTween, RectanglesDrawnApartTweenWholeOnTheCanvas)
{
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(200, 100, left, top));

    // Positions 0 to 11: a 40 by 30 rectangle moves from x 10 to x 130, its
    // corners drawn anew in the second key frame.
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(10);
    doc->GetKeyFrame(1)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(2);
    auto* pDef = new NSidedShape("apart", 1);
    pDef->AssignNextLevelIn(doc->GetMainMovie());
    doc->GetMainMovie()->AddShapeParent(pDef);
    doc->GetKeyFrame(0)->AddShape(Corners(pDef, left + 10, top + 20, 40, 30));
    doc->GetKeyFrame(1)->AddShape(Corners(pDef, left + 130, top + 20, 40, 30));
    ASSERT_EQ(8, pDef->GetVertexParentCount());

    const std::vector<QImage> frames = PlayOnceCaptures(m_dir.path().toStdString() + "/apart-", 12);
    ASSERT_EQ(12u, frames.size());
    // At each position the rectangle's middle and the insides of its four
    // corners are red, and the stage just beyond its left and right edges
    // is not.
    for (int position : {0, 3, 5, 8, 11}) {
        SCOPED_TRACE(position);
        const QImage& frame = frames[static_cast<size_t>(position)];
        ASSERT_FALSE(frame.isNull());
        const int x = 10 + 120 * position / 11;
        auto red = [&](int px, int py) {
            const QRgb p = frame.pixel(px, py);
            return qRed(p) > 160 && qGreen(p) < 80 && qBlue(p) < 80;
        };
        for (auto [px, py] : {std::pair{x + 20, 35}, {x + 3, 23}, {x + 37, 23}, {x + 37, 47}, {x + 3, 47}})
            EXPECT_TRUE(red(px, py)) << "(" << px << ", " << py << ") is not red";
        for (auto [px, py] : {std::pair{x - 4, 35}, {x + 44, 35}})
            EXPECT_FALSE(red(px, py)) << "(" << px << ", " << py << ") is red";
    }
}

} // namespace canvas_outline_tween

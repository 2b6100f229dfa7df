// A movie clip's instance on the canvas: its own transparency fades the
// clip's content over what lies under it (a clip in a clip by both), on a
// still key frame and at the frames of a tween between two key frames,
// while the content keeps its own colours whatever colour the instance is
// given, as the exported movie shows the clip.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace clip_instance_paint_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 60, 40);
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr int kWidth = 60, kHeight = 40;

// The colour over white that a see-through share of c shows.
COLORREF OverWhite(COLORREF c, double seeThrough)
{
    auto channel = [seeThrough](int v) { return static_cast<int>(v + (255 - v) * seeThrough + 0.5); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

int Apart(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

class ClipInstancePaint : public qxtest::DocumentTest
{
protected:
    // A clip definition of the main movie with an empty first key frame.
    CShapeSprite* NewClip(const char* name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc.get());
        pClip->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pClip);
        if (pClip->GetClipMovie()->GetKeyFrameCount() == 0)
            pClip->GetClipMovie()->AppendNewKeyFrame();
        return pClip;
    }

    // One whose first key frame holds a borderless 20 x 20 rectangle of red
    // at its point.
    CShapeSprite* NewRedClip(const char* name)
    {
        CShapeSprite* pClip = NewClip(name);
        CZivMovie* pMovie = pClip->GetClipMovie();
        auto* pDefinition = new NSidedShape("R", 1);
        pDefinition->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDefinition);
        auto* pShape = new NSidedByFrame(pDefinition, kRed, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 20.0f}, {0.0f, 20.0f}})
            pShape->AddLineVertex(px, py, 0);
        pMovie->GetKeyFrame(0)->AddShape(pShape);
        return pClip;
    }

    CSpriteByFrame* Instance(CShapeParent* pClip, int transparency, COLORREF body = kRed)
    {
        auto* p = new CSpriteByFrame(pClip);
        p->SetXTranslate(10);
        p->SetYTranslate(10);
        p->SetBodyColor(body);
        p->SetBodyTransparency(transparency);
        return p;
    }

    void SetUp() override
    {
        qxtest::DocumentTest::SetUp();
        ASSERT_TRUE(surface.Create(kWidth, kHeight));
        surface.FillColor(kWhite);
        mask.Create(kWidth, kHeight);
    }

    // The middle of the clip's rectangle as key frame 0 paints it.
    COLORREF PaintedKeyFrame()
    {
        doc->GetKeyFrame(0)->Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
        return surface.GetPixel(20, 20);
    }

    CDibSurface surface;
    CMask mask;
};

TEST_F(ClipInstancePaint, TheInstancesTransparencyFadesTheClipAndItsColourLeavesTheContentAlone)
{
    struct Row
    {
        const char* name;
        int transparency;
        COLORREF body;      // the instance's colour
        double seeThrough;  // how much of the white under it shows
    };
    const Row rows[] = {
        {"opaque", 0, kRed, 0.0},
        {"half", 128, kRed, 0.5},
        {"a fifth", 51, kRed, 0.2},
        {"invisible", 255, kRed, 1.0},
        // The instance's colour is not the content's: the clip keeps its own.
        {"opaque and blue", 0, kBlue, 0.0},
        {"half and blue", 128, kBlue, 0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        surface.FillColor(kWhite);
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        CSpriteByFrame* pShape = Instance(NewRedClip(r.name), r.transparency, r.body);
        ASSERT_TRUE(pFrame->AddShape(pShape));
        const COLORREF shown = PaintedKeyFrame();
        EXPECT_LE(Apart(shown, OverWhite(kRed, r.seeThrough)), 2)
            << int(GetRValue(shown)) << "," << int(GetGValue(shown)) << "," << int(GetBValue(shown));
        EXPECT_EQ(kWhite, surface.GetPixel(5, 5)) << "outside the clip";
        ASSERT_TRUE(pFrame->RemoveShape(pShape));
        delete pShape;
    }
}

// A half see-through clip inside a half see-through clip shows a quarter of
// its content.
TEST_F(ClipInstancePaint, AClipInAFadedClipFadesByBoth)
{
    CShapeSprite* pInner = NewRedClip("inner");
    CShapeSprite* pOuter = NewClip("outer");
    CZivMovie* pOuterMovie = pOuter->GetClipMovie();
    CSpriteByFrame* pInnerShape = Instance(pInner, 128);
    pInnerShape->SetXTranslate(0);
    pInnerShape->SetYTranslate(0);
    ASSERT_TRUE(pOuterMovie->GetKeyFrame(0)->AddShape(pInnerShape));
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(Instance(pOuter, 128)));
    const COLORREF shown = PaintedKeyFrame();
    EXPECT_LE(Apart(shown, OverWhite(kRed, 0.75)), 3)
        << int(GetRValue(shown)) << "," << int(GetGValue(shown)) << "," << int(GetBValue(shown));
}

// Between an opaque red key frame and a blue one 200 see-through, every
// frame of the tween shows the clip red, faded by the share of the way.
TEST_F(ClipInstancePaint, ATweenFadesTheClipFrameByFrameInItsOwnColours)
{
    CShapeSprite* pClip = NewRedClip("tweened");
    CSpriteByFrame* pStart = Instance(pClip, 0);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pStart));
    std::unique_ptr<CSpriteByFrame> pEnd(Instance(pClip, 200, kBlue));
    std::unique_ptr<CTweenShape> pTween(pClip->CreateTween(doc.get(), 0, kWhite, pStart, 3, pEnd.get(), 0));
    ASSERT_NE(nullptr, pTween);
    pTween->Compute();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        surface.FillColor(kWhite);
        pTween->Paint(doc.get(), &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, i);
        const double seeThrough = 200.0 / 255.0 * pTween->GetFraction(i);
        const COLORREF shown = surface.GetPixel(20, 20);
        EXPECT_LE(Apart(shown, OverWhite(kRed, seeThrough)), 3)
            << int(GetRValue(shown)) << "," << int(GetGValue(shown)) << "," << int(GetBValue(shown));
    }
}

} // namespace clip_instance_paint_test

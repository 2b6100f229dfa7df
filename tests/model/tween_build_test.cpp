// The in-betweens a movie builds from the shapes of a key frame: linear to
// the same definition's shape in the next key frame, to itself when the
// shape holds or nothing follows, cubic through four key frames when the
// motion is smooth and the vertex counts agree (a symbol's straight to the
// next key frame), and tapered for an open, unfilled line with a border
// style.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShapeWV.h"
#include "support/DocumentFixture.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TweenBuildTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        while (doc->GetKeyFrameCount() < 4)
            doc->AppendNewKeyFrame();
    }
    // The definition's shape in each key frame, moved 10 along x per frame;
    // the last one gets an extra vertex when asked.
    std::vector<NSidedByFrame*> AddShapes(BOOL bClosed, BOOL bFill, BOOL bLastDiffers = 0)
    {
        auto* pDef = new NSidedShape("S1", bClosed);
        doc->AddShapeParent(pDef);
        std::vector<NSidedByFrame*> shapes;
        for (int f = 0; f < 4; ++f) {
            auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, 0, bFill);
            pShape->SetXTranslate(10.0f * f);
            for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            if (bLastDiffers && f == 3)
                pShape->AddLineVertex(10, 40, 0);
            EXPECT_TRUE(doc->GetKeyFrame(f)->AddShape(pShape));
            shapes.push_back(pShape);
        }
        return shapes;
    }
    // The movie's in-betweens after the key frame n is prepared: the kind,
    // the start, the end and the missing-end flag of the only one.
    std::string Build(int n, ShapeByFrame*& pStart, ShapeByFrame*& pEnd, BOOL& bEndMissing)
    {
        movie->PrepareKeyFrameTweens(n, nullptr, 0, 0);
        EXPECT_EQ(movie->GetTweenShapeCount(), 1);
        CTweenShape* pTween = movie->GetTweenShapeCount() ? movie->GetTweenShape(0) : nullptr;
        if (!pTween)
            return "";
        pStart = pTween->GetStartShape();
        pEnd = pTween->GetEndShape();
        bEndMissing = pTween->m_bEndMissing;
        if (dynamic_cast<CTweenShapeWVCubic*>(pTween))
            return "cubic";
        if (dynamic_cast<CTweenShapeWVTL*>(pTween))
            return "tapered";
        return dynamic_cast<CTweenShapeWV*>(pTween) ? "linear" : "other";
    }
};

TEST_F(TweenBuildTest, LinearToTheNextKeyFrameOrToItself)
{
    std::vector<NSidedByFrame*> s = AddShapes(1, 1);
    ShapeByFrame *pStart = nullptr, *pEnd = nullptr;
    BOOL bMissing = 0;
    EXPECT_EQ(Build(0, pStart, pEnd, bMissing), "linear");
    EXPECT_EQ(pStart, s[0]);
    EXPECT_EQ(pEnd, s[1]);
    EXPECT_FALSE(bMissing);

    // The last key frame: to itself, the end marked missing.
    EXPECT_EQ(Build(3, pStart, pEnd, bMissing), "linear");
    EXPECT_EQ(pEnd, s[3]);
    EXPECT_TRUE(bMissing);

    // A holding shape stays itself though the next key frame shows it.
    s[1]->m_bHold = 1;
    EXPECT_EQ(Build(1, pStart, pEnd, bMissing), "linear");
    EXPECT_EQ(pEnd, s[1]);
    EXPECT_FALSE(bMissing);
}

TEST_F(TweenBuildTest, SmoothMotionIsCubicWhenTheVertexCountsAgree)
{
    // A symbol has no smooth tween of its own: it moves straight from each
    // key frame to the next (it moved from the second key frame to the
    // third in every key frame).
    struct Case
    {
        BOOL bLastDiffers;
        BOOL bSymbol;
        const char* kind;
    };
    for (const Case& c : {Case{0, 0, "cubic"}, Case{1, 0, "linear"}, Case{0, 1, "other"}}) {
        SCOPED_TRACE(c.kind);
        std::vector<NSidedByFrame*> drawn = AddShapes(1, 1, c.bLastDiffers);
        std::vector<ShapeByFrame*> s(drawn.begin(), drawn.end());
        if (c.bSymbol) {
            s[0]->Select();
            s[0] = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), s[0]);
            ASSERT_NE(nullptr, s[0]);
            // The later key frames' drawings (or what the conversion made
            // of them) give way to the instance, moved 10 along x a frame.
            for (int f = 1; f < 4; ++f) {
                ASSERT_EQ(1, doc->GetKeyFrame(f)->GetShapeCount());
                ShapeByFrame* pOld = doc->GetKeyFrame(f)->GetShape(0);
                ASSERT_TRUE(doc->GetKeyFrame(f)->RemoveShape(pOld));
                delete pOld;
                s[f] = s[0]->CloneFrame();
                s[f]->SetXTranslate(s[0]->GetX() + 10.0f * f);
                ASSERT_TRUE(doc->GetKeyFrame(f)->AddShape(s[f]));
            }
        }
        s[0]->GetParentShape()->SetSmoothMotion(1);
        ShapeByFrame *pStart = nullptr, *pEnd = nullptr;
        BOOL bMissing = 0;
        EXPECT_EQ(Build(0, pStart, pEnd, bMissing), c.kind);
        movie->DeleteTweenShapes();
        for (int n = 0; c.bSymbol && n < 3; ++n) {
            SCOPED_TRACE("key frame " + std::to_string(n));
            Build(n, pStart, pEnd, bMissing);
            EXPECT_EQ(pStart, s[static_cast<size_t>(n)]);
            EXPECT_EQ(pEnd, s[static_cast<size_t>(n + 1)]);
            movie->DeleteTweenShapes();
        }
        for (int f = 0; f < 4; ++f) {
            doc->GetKeyFrame(f)->RemoveShape(s[f]);
            delete s[f];
        }
    }
}

TEST_F(TweenBuildTest, AnOpenUnfilledLineWithABorderStyleTapers)
{
    struct Case
    {
        BOOL bClosed, bFill;
        int style;
        const char* kind;
    };
    const Case cases[] = {{0, 0, 1, "tapered"}, {1, 0, 1, "linear"}, {0, 1, 1, "linear"}, {0, 0, 0, "linear"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<NSidedByFrame*> s = AddShapes(c.bClosed, c.bFill);
        for (NSidedByFrame* p : s)
            p->SetBosValue(c.style);
        ShapeByFrame *pStart = nullptr, *pEnd = nullptr;
        BOOL bMissing = 0;
        EXPECT_EQ(Build(0, pStart, pEnd, bMissing), c.kind);
        movie->DeleteTweenShapes();
        for (int f = 0; f < 4; ++f) {
            doc->GetKeyFrame(f)->RemoveShape(s[f]);
            delete s[f];
        }
    }
}

} // namespace

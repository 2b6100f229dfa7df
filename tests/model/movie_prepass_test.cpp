// The passes that an export runs over a movie before it writes a timeline:
// the pivot of a symbol that turns rigidly between its key frames, the frame
// range of an object, the depth numbers, and the content set aside around a
// preloader and brought back.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using qxtest::TestParent;
using qxtest::MatrixShape;
using qxtest::TestShape;

namespace {

// A definition whose symbol, "$nu$" and text-size answers the test chooses;
// it notes its own deletion.
class SymbolParent : public TestParent
{
public:
    explicit SymbolParent(int level = -1, BOOL* pDeleted = nullptr) : TestParent("", level), m_pDeleted(pDeleted) {}
    ~SymbolParent() override
    {
        if (m_pDeleted)
            *m_pDeleted = 1;
    }
    BOOL IsSymbolDefinition() const override { return m_bSymbol; }
    int GetMorphHintNu() const override { return m_nu; }
    int GetFontSize() const override { return m_size; }
    BOOL m_bSymbol = 1;
    int m_nu = 0;
    int m_size = 0;
    BOOL* m_pDeleted;
};

// One instance: turned by an angle, scaled, and moved so that the local
// point (u, v) (in units of the scale factor s) lies on the stage point (px, py).
struct Turn
{
    double degrees;
    double scale = 1.0;
    double skew = 0.0;     // added to the first rotate-skew, breaking the rotation
    double px = 200, py = 150;
};

class PrepassTest : public qxtest::DocumentTest
{
protected:
    CKeyFrame* Frame(int i)
    {
        while (movie->GetKeyFrameCount() <= i)
            movie->AppendNewKeyFrame();
        return movie->GetKeyFrame(i);
    }
    MatrixShape* PlaceTurn(CShapeParent* pParent, int frame, const Turn& t, double u, double v, double s)
    {
        auto* pShape = new MatrixShape(pParent);
        const double r = t.degrees * 3.14159265358979 / 180.0;
        pShape->a = static_cast<float>(t.scale * std::cos(r));
        pShape->b = static_cast<float>(t.scale * std::cos(r));
        pShape->c = static_cast<float>(t.scale * std::sin(r) + t.skew);
        pShape->d = static_cast<float>(-t.scale * std::sin(r));
        pShape->SetXTranslate(static_cast<float>(t.px - s * (pShape->a * u + pShape->d * v)));
        pShape->SetYTranslate(static_cast<float>(t.py - s * (pShape->c * u + pShape->b * v)));
        EXPECT_TRUE(Frame(frame)->AddShape(pShape));
        return pShape;
    }

};

// A symbol gets a pivot only when at least two pairs of neighbouring key
// frames holding it turn it without skew or change of scale about one point.
TEST_F(PrepassTest, RotationPivotIsFoundOnlyForRigidTurnsAboutOnePoint)
{
    using Frames = std::vector<std::optional<Turn>>;
    struct Case
    {
        const char* what;
        Frames frames;
        BOOL found;
        int kind = 0;          // 0 symbol, 1 button, 2 not a symbol, 3 "$nu$", 4 text of size 102
    };
    const Case cases[] = {
        {"quarter turns about one point", {Turn{0}, Turn{90}, Turn{180}, Turn{270}}, 1},
        {"two key frames give one pair only", {Turn{0}, Turn{90}}, 0},
        {"a still fifth key frame ends the search", {Turn{0}, Turn{90}, Turn{180}, Turn{270}, Turn{270}}, 1},
        {"frames without the symbol are skipped", {Turn{0}, Turn{90}, std::nullopt, Turn{180}, Turn{270}}, 1},
        {"one pair beside a gap", {Turn{0}, std::nullopt, Turn{90}, Turn{180}}, 0},
        {"scale grows by 5 %", {Turn{0}, Turn{90}, Turn{180, 1.025}}, 0},
        {"scale grows by 2 %", {Turn{0}, Turn{90}, Turn{180, 1.01}}, 1},
        {"a skewed instance", {Turn{0}, Turn{90, 1.0, 0.06}, Turn{180}}, 0},
        {"pairs disagree on the point", {Turn{0}, Turn{90}, Turn{180, 1.0, 0.0, 220, 150}}, 0},
        {"a button", {Turn{0}, Turn{90}, Turn{180}}, 0, 1},
        {"not a symbol", {Turn{0}, Turn{90}, Turn{180}}, 0, 2},
        {"marked as not a rotation", {Turn{0}, Turn{90}, Turn{180}}, 0, 3},
        {"a text turns in its glyph units", {Turn{0}, Turn{90}, Turn{180}}, 1, 4},
    };
    const double u = 30, v = -12;
    for (const Case& c : cases) {
        SetUp();
        auto* pParent = new SymbolParent;
        movie->AddShapeParent(pParent);
        pParent->m_bButton = c.kind == 1;
        pParent->m_bSymbol = c.kind != 2;
        pParent->m_nu = c.kind == 3;
        pParent->m_bText = c.kind == 4;
        pParent->m_size = c.kind == 4 ? 102 : 0;
        const double s = c.kind == 4 ? 2.0 : 1.0;
        // Values left by an earlier pass.
        pParent->m_bRigidRotation = 1;
        pParent->m_fPivotX = pParent->m_fPivotY = 7;
        pParent->m_fPivotSymbolX = pParent->m_fPivotSymbolY = 7;
        for (size_t k = 0; k < c.frames.size(); ++k) {
            Frame(static_cast<int>(k));
            if (c.frames[k])
                PlaceTurn(pParent, static_cast<int>(k), *c.frames[k], u, v, s);
        }
        movie->FindRotationPivots(0);
        EXPECT_EQ(pParent->m_bRigidRotation, c.found) << c.what;
        if (c.found) {
            EXPECT_NEAR(pParent->m_fPivotX, 200, 0.05) << c.what;
            EXPECT_NEAR(pParent->m_fPivotY, 150, 0.05) << c.what;
            EXPECT_NEAR(pParent->m_fPivotSymbolX, u, 0.05) << c.what;
            EXPECT_NEAR(pParent->m_fPivotSymbolY, v, 0.05) << c.what;
        } else if (c.kind == 0) {
            EXPECT_EQ(pParent->m_fPivotX, 0.0f) << c.what;
            EXPECT_EQ(pParent->m_fPivotSymbolY, 0.0f) << c.what;
        } else {
            // Definitions that are not searched keep their values.
            EXPECT_EQ(pParent->m_fPivotX, 7.0f) << c.what;
            EXPECT_EQ(pParent->m_fPivotSymbolY, 7.0f) << c.what;
        }
        // The second key-frame list holds nothing: no pivot there.
        movie->FindRotationPivots(1);
        EXPECT_FALSE(pParent->m_bRigidRotation) << c.what;
    }
}

TEST_F(PrepassTest, FrameRangeCountsTheKeyFramesThatHoldTheObject)
{
    auto* pHeld = new SymbolParent;
    auto* pNever = new SymbolParent;
    movie->AddShapeParent(pHeld);
    movie->AddShapeParent(pNever);
    for (int k : {1, 2, 4})
        ASSERT_TRUE(Frame(k)->AddShape(new TestShape(pHeld)));
    Frame(5);
    int count = 9, first = 9, last = 9;
    movie->GetShapeFrameRange(pHeld, count, first, last, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    doc->GetShapeFrameRange(pNever, count, first, last);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

// Depth numbers follow the save indexes, one up for each drop shadow at or
// below, one down for each unused definition below.
TEST_F(PrepassTest, DepthNumbers)
{
    struct Case { int shadowAt; int unusedAt; int depths[3]; };
    const Case cases[] = {
        {0, -1, {1, 2, 3}},
        {1, -1, {0, 2, 3}},
        {-1, 0, {0, 0, 1}},
        {1, 1, {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<SymbolParent*> parents;
        // Listed out of order: the save index decides.
        for (int level : {2, 0, 1}) {
            auto* p = new SymbolParent(level);
            p->m_bShadow = level == c.shadowAt;
            movie->AddShapeParent(p);
            if (level != c.unusedAt) {
                ASSERT_TRUE(Frame(0)->AddShape(new TestShape(p)));
            }
            parents.push_back(p);
        }
        doc->UpdateDepthNumbers();
        for (SymbolParent* p : parents)
            EXPECT_EQ(p->m_nSwfDepth, c.depths[p->GetLevel()]) << "shadow " << c.shadowAt << " unused " << c.unusedAt;
    }
}

// A drawn symbol's glyph holder takes the colour and transparency of the
// symbol's first instance in the key frames; a symbol never placed keeps its own.
TEST_F(PrepassTest, DrawnSymbolsTakeTheColourOfTheirFirstInstance)
{
    class DrawnSymbol : public TestParent
    {
    public:
        BOOL IsNonTextDefinition() const override { return 1; }
        CGlyphHolder* GetGlyphHolder() const override { return m_pHolder; }
        CGlyphHolder* m_pHolder = nullptr;
    };
    CGlyphHolder placed, unplaced;
    for (CGlyphHolder* pHolder : {&placed, &unplaced}) {
        auto* pHeld = new TestShape;
        pHeld->SetBodyColor(RGB(1, 2, 3));
        pHeld->SetBodyTransparency(4);
        pHolder->SetShape(pHeld);
    }
    auto* pPlaced = new DrawnSymbol;
    pPlaced->m_pHolder = &placed;
    auto* pUnplaced = new DrawnSymbol;
    pUnplaced->m_pHolder = &unplaced;
    movie->AddShapeParent(pPlaced);
    movie->AddShapeParent(pUnplaced);
    Frame(0);
    const COLORREF colours[] = {RGB(10, 20, 30), RGB(90, 90, 90)};
    for (int k : {1, 2}) {
        auto* pShape = new TestShape(pPlaced);
        pShape->SetBodyColor(colours[k - 1]);
        pShape->SetBodyTransparency(40 * k);
        ASSERT_TRUE(Frame(k)->AddShape(pShape));
    }
    movie->ResolveNonTextParents();
    EXPECT_EQ(placed.GetCurrentShape()->GetBodyColor(), RGB(10, 20, 30));
    EXPECT_EQ(placed.GetCurrentShape()->GetBodyTransparency(), 40);
    EXPECT_EQ(unplaced.GetCurrentShape()->GetBodyColor(), RGB(1, 2, 3));
    EXPECT_EQ(unplaced.GetCurrentShape()->GetBodyTransparency(), 4);
    // The movie goes before the holders that its definitions point to.
    doc.reset();
}

// The content steps aside and comes back in its order; whatever the movie
// gained in between is deleted.
TEST_F(PrepassTest, SetAsideContentComesBackInOrder)
{
    std::vector<CShapeParent*> parents;
    for (int i = 0; i < 3; ++i) {
        parents.push_back(new SymbolParent);
        movie->AddShapeParent(parents.back());
        ASSERT_TRUE(Frame(i)->AddShape(new TestShape(parents.back())));
    }
    std::vector<CKeyFrame*> frames;
    for (int i = 0; i < movie->GetKeyFrameCount(); ++i)
        frames.push_back(movie->GetKeyFrame(i));
    auto* pCopied = new CKeyFrame;
    movie->AddFrameBufferFrame(pCopied);

    movie->SetAsideContent();
    EXPECT_EQ(movie->GetKeyFrameCount(), 0);
    EXPECT_EQ(movie->GetShapeParentCount(), 0);
    EXPECT_EQ(movie->GetFrameBufferCount(), 0);

    // What a preloader project brings in the meantime.
    BOOL bDeleted = 0;
    auto* pVisitor = new SymbolParent(-1, &bDeleted);
    movie->AddShapeParent(pVisitor);
    movie->AppendNewKeyFrame();
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new TestShape(pVisitor)));

    movie->RestoreSetAsideContent();
    EXPECT_TRUE(bDeleted);
    ASSERT_EQ(movie->GetKeyFrameCount(), static_cast<int>(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(movie->GetKeyFrame(static_cast<int>(i)), frames[i]);
    ASSERT_EQ(movie->GetShapeParentCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(movie->GetShapeParent(i), parents[static_cast<size_t>(i)]);
    ASSERT_EQ(movie->GetFrameBufferCount(), 1);
    EXPECT_EQ(movie->GetFrameBufferFrame(0), pCopied);
    EXPECT_EQ(movie->m_SavedKeyFrames.GetSize(), 0);
    EXPECT_EQ(movie->m_SavedShapeParents.GetSize(), 0);
}

} // namespace

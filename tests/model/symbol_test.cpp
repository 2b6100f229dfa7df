// Drawn shapes kept as symbols: converting a drawn shape into a symbol and
// back, instances placing the shared drawing through their matrices, edits
// through instances reaching the drawing once per command, the records and
// the symbol instance's own transforms.
#include "../file/ProjectFixtures.h"

#include "actions/ButtonMovieControl.h"
#include "media/WavSound.h"
#include "model/Gradient.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeWHole.h"
#include "model/TweenSymbolShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/GradientFixture.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace qxtest;

namespace {

// White is the background each surface is filled with before painting, so a pixel that still
// compares equal to it was not touched by the paint.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A filled rectangle 100 x 50 whose outline starts at (30, 20) of a shape
// at (10, 10): its bounds start at (40, 30).
NSidedByFrame* AddOffsetRectangle(CZivDoc& doc, CKeyFrame* pFrame, NSidedShape* pDefinition)
{
    // Body, border and position are chosen to be told apart later: the red fill and the blue
    // border of thickness 2 are the values the checks look for on the instance and on the surface.
    auto* pShape = new NSidedByFrame(pDefinition, RGB(200, 40, 40), 2, RGB(0, 0, 255), 1);
    pShape->SetXTranslate(10.0f);
    pShape->SetYTranslate(10.0f);
    // The corner order is relied on by index: vertex 0 is the top left (30, 20), vertex 1 the top
    // right and vertex 2 the bottom right (130, 70). Changing it changes what the vertex checks
    // below mean.
    for (auto [x, y] : {std::pair{30, 20}, {130, 20}, {130, 70}, {30, 70}})
        pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pFrame->AddShape(pShape);
    (void)doc;
    return pShape;
}

// Fixture for the symbol cases: a document of its own for each case, plus helpers that build a
// symbol, place further instances of it and reach the drawing they share.
struct SymbolTest : ::testing::Test
{
    TestDocument built;
    // A reference into the document that built owns, so built has to be declared first and doc
    // must not be used once the fixture is gone.
    CZivDoc& doc = *built.doc;

    void SetUp() override
    {
        // The message log, the current key frame and the edit style are global and outlive a
        // fixture. Without this reset, a case that turns the question off (bAskSymbolChange = 0)
        // or leaves messages behind would change the counts seen by the next one.
        Messages().Clear();
        QxMainWindow().nCurrentKeyFrame = 0;
        QxEditStyle() = QxEditStyleState();
    }

    CKeyFrame* Frame(int i) { return doc.GetKeyFrame(i); }

    // A drawn rectangle in frame 0 (and in the further frames asked for),
    // converted into a symbol; the instance replaces it in frame 0.
    CNonTextByFrame* MakeSymbol(int frames = 1)
    {
        auto* pDefinition = new NSidedShape("R1", 1);
        doc.AddShapeParent(pDefinition);
        // The document already has key frame 0, so the loop starts at 1: frames = 2 appends one
        // frame, frames = 1 none.
        for (int f = 1; f < frames; ++f)
            doc.AppendNewKeyFrame();
        NSidedByFrame* pShape = nullptr;
        for (int f = 0; f < frames; ++f) {
            // The frames get separate shapes of one shared definition. That is what makes them
            // occurrences of the same object when the shape in frame 0 is converted.
            NSidedByFrame* p = AddOffsetRectangle(doc, Frame(f), pDefinition);
            if (f == 0)
                pShape = p;
        }
        pShape->Select();
        // The cast gives null when the conversion yields nothing or another kind of shape, so
        // callers assert the result before using it.
        return dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(doc, Frame(0), pShape));
    }

    // A further instance of the drawing in frame 0, at (x, y).
    CNonTextByFrame* AddInstance(CNonTextByFrame* pFirst, float x, float y)
    {
        // The new instance shows the same drawing as pFirst; only its own translation is set here,
        // so scale and colour are left to the caller.
        CNonTextByFrame* p = qxtest::AddSymbolInstance(doc, Frame(0), pFirst);
        p->SetXTranslate(x);
        p->SetYTranslate(y);
        return p;
    }

    // Gives the drawing behind an instance. It is shared, so a change made through this pointer
    // shows in the other instances too.
    static ShapeByFrame* MasterOf(ShapeByFrame* pInstance) { return qxtest::SymbolMasterOf(pInstance); }
};

// Conversion must not move anything on screen. The shape stood at (10, 10) with its outline
// starting at (30, 20), so the instance goes to (40, 30) while the drawing's outline starts at (0,
// 0); both ways the corner lies at (40, 30).
TEST_F(SymbolTest, ConvertingMovesTheDrawingToItsOriginAndTheInstanceToTheBounds)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    EXPECT_TRUE(pInstance->IsSelected());
    EXPECT_EQ(Messages().Count(), 0u);   // no other key frame: nothing to ask
    EXPECT_FLOAT_EQ(pInstance->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(pInstance->GetY(), 30.0f);
    ShapeByFrame* pMaster = MasterOf(pInstance);
    ASSERT_NE(pMaster, nullptr);
    EXPECT_TRUE(pMaster->IsNonTextGlyph());
    EXPECT_FLOAT_EQ(pMaster->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(pMaster->GetY(), 0.0f);
    // The outline moved by (-30, -20): its corner is at the drawing's origin.
    EXPECT_FLOAT_EQ(pMaster->GetVertex(0)->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(pMaster->GetVertex(0)->GetY(), 0.0f);
    // Vertex 2 was at x 130 and moved by -30 with the rest of the outline, which leaves the
    // rectangle's width of 100.
    EXPECT_FLOAT_EQ(pMaster->GetVertex(2)->GetX(), 100.0f);
    // The symbol is an object of the movie; the drawing's definition is one
    // of its symbol glyph definitions, with vertex identities of its own.
    CShapeParent* pSymbol = pInstance->GetParentShape();
    EXPECT_TRUE(pSymbol->IsNonTextDefinition());
    EXPECT_EQ(pSymbol->m_strName, CString("R1"));
    CZivMovie* pMovie = doc.GetCurrentMovie();
    EXPECT_EQ(pMovie->GetSymbolGlyphParentCount(), 1);
    EXPECT_EQ(pMovie->GetGlyphHolderCount(), 1);
    // The drawing's definition must list exactly the identities its vertices point to, in the same
    // order; the next check compares index 0 on both sides.
    EXPECT_EQ(pMaster->GetParentShape()->GetVertexParentCount(), 4);
    EXPECT_EQ(pMaster->GetParentShape()->GetVertexParent(0), pMaster->GetVertex(0)->GetVertexParent());
    // The instance carries the colours; the drawing the border.
    EXPECT_EQ(pInstance->GetBodyColor(), RGB(200, 40, 40));
    EXPECT_EQ(pInstance->GetBorderColor(), RGB(0, 0, 255));
    EXPECT_EQ(pInstance->GetBorderThickness(), 2);
    CRect box;
    // At scale 1 and without an offset the box is the drawing's 100 x 50 laid at (40, 30), so it
    // ends at (140, 80). The border of thickness 2 does not widen it.
    pInstance->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(box.left, 40);
    EXPECT_EQ(box.top, 30);
    EXPECT_EQ(box.right, 140);
    EXPECT_EQ(box.bottom, 80);
}

// The shadow belongs to the symbol's definition after the conversion. If the drawing's definition
// kept it as well, both would carry a shadow for the same object.
TEST_F(SymbolTest, ShadowMovesToTheSymbolAndTheDrawingHasNone)
{
    auto* pDefinition = new NSidedShape("R1", 1);
    pDefinition->SetShadow(1);
    pDefinition->SetShadowX(5);
    pDefinition->SetShadowColor(RGB(1, 2, 3));
    doc.AddShapeParent(pDefinition);
    NSidedByFrame* pShape = AddOffsetRectangle(doc, Frame(0), pDefinition);
    pShape->Select();
    BOOL bAsk = 1;
    int answer = 0;
    // The conversion is called directly here, and the caller owns the instance it returns. The
    // pointer is local, so the instance is deleted before the fixture's document.
    std::unique_ptr<ShapeByFrame> pInstance(pShape->ConvertSelectedToSymbol(&bAsk, &answer));
    ASSERT_NE(pInstance, nullptr);
    EXPECT_TRUE(pInstance->GetParentShape()->m_bShadow);
    EXPECT_EQ(pInstance->GetParentShape()->m_nShadowX, 5);
    EXPECT_EQ(pInstance->GetParentShape()->m_crShadow, RGB(1, 2, 3));
    EXPECT_FALSE(MasterOf(pInstance.get())->GetParentShape()->m_bShadow);
}

TEST_F(SymbolTest, OtherKeyFramesAskOnceAndTakeInstancesOnYes)
{
    // Both answers run through the same steps on a fresh document, since a yes changes the other
    // key frames and would spoil the second round.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        TestDocument other;
        Messages().Clear();
        auto* pDefinition = new NSidedShape("R1", 1);
        other.doc->AddShapeParent(pDefinition);
        other.doc->AppendNewKeyFrame();
        other.doc->AppendNewKeyFrame();
        NSidedByFrame* shapes[2];
        // Three frames hold a shape of one definition. The third is not kept in the array; frame 2
        // is read back from the document after a yes.
        for (int f = 0; f < 3; ++f) {
            NSidedByFrame* p = AddOffsetRectangle(*other.doc, other.doc->GetKeyFrame(f), pDefinition);
            if (f < 2)
                shapes[f] = p;
        }
        // The second frame holds the shape moved: its instance stands at its bounds.
        shapes[1]->SetXTranslate(60.0f);
        // The answer has to be queued before the conversion, because the question is asked inside
        // that call.
        Messages().QueueAnswer(answer);
        // bAsk goes in as 1 and comes back cleared once the question was shown. Together with
        // stored it carries the state of one command from shape to shape.
        BOOL bAsk = 1;
        // Zero is neither IDYES nor IDNO, so the comparison at the end shows that the conversion
        // wrote the answer.
        int stored = 0;
        shapes[0]->Select();
        std::unique_ptr<ShapeByFrame> pInstance(shapes[0]->ConvertSelectedToSymbol(&bAsk, &stored));
        ASSERT_NE(pInstance, nullptr);
        ASSERT_EQ(Messages().Count(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check and leaves the rest of the wording open.
        EXPECT_TRUE(std::string(Messages().Last().str()).rfind("Do you want to make all occurrences", 0) == 0);
        EXPECT_FALSE(bAsk);
        // Read again from the frame, because after a yes a new instance stands at index 0 in place
        // of shapes[1].
        ShapeByFrame* pOther = other.doc->GetKeyFrame(1)->GetShape(0);
        if (answer == IDYES) {
            ASSERT_TRUE(pOther->IsNonText());
            EXPECT_EQ(pOther->GetParentShape(), pInstance->GetParentShape());
            // The shape in frame 1 stood at (60, 10), so its instance goes to (60 + 30, 10 + 20) =
            // (90, 30) and not to the place of the instance in frame 0.
            EXPECT_FLOAT_EQ(pOther->GetX(), 90.0f);
            EXPECT_FLOAT_EQ(pOther->GetY(), 30.0f);
            EXPECT_TRUE(other.doc->GetKeyFrame(2)->GetShape(0)->IsNonText());
        } else {
            EXPECT_EQ(pOther, shapes[1]);
        }
        // A second shape of the same command uses the stored answer.
        Messages().Clear();
        EXPECT_EQ(stored, answer);
    }
}

// The inverse takes a point from the movie back into the drawing. The last row shows which skew
// acts on x: with k1 = 0.5 the point (30, 20) goes back to x = 30 - 0.5 * 20 = 20.
TEST_F(SymbolTest, InverseTransformGuardsAMatrixWithoutInverse)
{
    struct Case { float sx, sy, k0, k1; CPoint in, out; };
    const Case cases[] = {
        {1, 1, 0, 0, {37, -11}, {37, -11}},      // identity: unchanged
        {2, 2, 1, 1, {37, -11}, {37, -11}},      // det 3: ...
        {0, 0, 0, 0, {37, -11}, {37, -11}},      // det 0: unchanged
        {2, 1, 0, 0, {40, 10}, {20, 10}},        // x scaled by 2
        {1000, 1, 0, 0, {40, 10}, {0, 0}},       // det above 512: every point to the origin
        {1, 1, 0, 0.5f, {30, 20}, {20, 20}},     // a skew of x by y
    };
    for (const Case& c : cases) {
        // Only the four matrix values matter to the inverse, so a bare instance without a
        // definition is enough.
        CNonTextByFrame instance;
        instance.SetScaleX(c.sx);
        instance.SetScaleY(c.sy);
        instance.SetRotateSkew0(c.k0);
        instance.SetRotateSkew1(c.k1);
        // The point is changed in place, so the table's input is copied first.
        CPoint p = c.in;
        instance.InverseTransformPoint(p);
        // This row is compared with its fixed-point result instead of the table's out value. The
        // exact result is (28.33, -19.67); the expected (28, -19) shows that the fraction is cut
        // towards zero and not rounded down.
        if (c.sx == 2 && c.sy == 2) {
            // (2 1; 1 2)^-1 (37, -11) = (85, -59) / 3, in 9-bit fixed point.
            EXPECT_EQ(p, CPoint(28, -19));
            continue;
        }
        EXPECT_EQ(p, c.out) << c.sx << " " << c.sy << " " << c.k0 << " " << c.k1;
    }
}

// Two instances of one drawing differ in place, scale and colour. The bounds, the hit test and the
// paint must each use the instance's own values and leave the shared drawing unchanged.
TEST_F(SymbolTest, InstancesPaintTheSharedDrawingEachWithItsMatrixAndColour)
{
    CNonTextByFrame* pFirst = MakeSymbol();
    ASSERT_NE(pFirst, nullptr);
    CNonTextByFrame* pSecond = AddInstance(pFirst, 20.0f, 120.0f);
    pSecond->SetScaleX(2.0f);
    pSecond->SetBodyColor(RGB(40, 160, 40));
    CRect box;
    pSecond->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    // The second instance is twice as wide from x 20, so 20 + 2 * 100 = 220; its height stays 50,
    // from 120 to 170.
    EXPECT_EQ(box, CRect(20, 120, 220, 170));
    // A point inside the scaled instance only, in view coordinates.
    EXPECT_TRUE(pSecond->ContainsPoint(CPoint(200, 140), CPoint(0, 0), 1.0f));
    // The first instance ends at x 140 and y 80, so the same point misses it although both show
    // one drawing.
    EXPECT_FALSE(pFirst->ContainsPoint(CPoint(200, 140), CPoint(0, 0), 1.0f));

    CDibSurface surface;
    ASSERT_TRUE(surface.Create(260, 200));
    surface.FillColor(kWhite);
    CMask mask;
    mask.Create(260, 200);
    ShapeByFrame* pMaster = MasterOf(pFirst);
    // Taken before painting, to compare with the drawing afterwards: the second instance paints it
    // in green, and a colour left behind would show up in the other instances.
    const COLORREF crMaster = pMaster->GetBodyColor();
    for (CNonTextByFrame* p : {pFirst, pSecond}) {
        ShapePaintArgs a;
        a.pSurface = &surface;
        a.pMask = &mask;
        p->Paint(a);
    }
    EXPECT_EQ(surface.GetPixel(90, 55), RGB(200, 40, 40));
    // At scale 1 the second instance would end at x 120, so green at x 200 proves that the paint
    // used the scale as well as the colour.
    EXPECT_EQ(surface.GetPixel(200, 145), RGB(40, 160, 40));
    EXPECT_EQ(surface.GetPixel(200, 55), kWhite);
    // The drawing is put back after each paint.
    EXPECT_EQ(pMaster->GetBodyColor(), crMaster);
    EXPECT_FLOAT_EQ(pMaster->GetX(), 0.0f);
}

// The drop shadow lies under the drawing at its offset, all in its colour:
// a gradient of the drawing is left out of it and kept for the drawing,
// and the drawing's own colour, border and place are given back after.
TEST_F(SymbolTest, ShadowLiesUnderTheDrawingWhichKeepsItsLook)
{
    for (const bool bGradient : {false, true}) {
        SCOPED_TRACE(bGradient ? "gradient" : "plain");
        // Each round needs its own document and drawing, so that the gradient set in one cannot
        // reach the other.
        TestDocument fresh;
        CZivDoc& d = *fresh.doc;
        auto* pDefinition = new NSidedShape("R1", 1);
        d.AddShapeParent(pDefinition);
        NSidedByFrame* pShape = AddOffsetRectangle(d, d.GetKeyFrame(0), pDefinition);
        pShape->Select();
        auto* pInstance =
            dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(d, d.GetKeyFrame(0), pShape));
        ASSERT_NE(pInstance, nullptr);
        CShapeParent* pSymbol = pInstance->GetParentShape();
        pSymbol->SetShadow(1);
        pSymbol->SetShadowX(8);
        pSymbol->SetShadowY(6);
        pSymbol->SetShadowColor(RGB(0, 160, 0));
        // Transparency 0 makes the shadow opaque, so its pixels can be compared with the exact
        // shadow colour.
        pSymbol->SetShadowTransparency(0);
        ShapeByFrame* pMaster = MasterOf(pInstance);
        if (bGradient)
            pMaster->SetGradient(qxtest::NewLinearGradient({{RGB(250, 250, 0), 0.0, 0}, {RGB(0, 250, 250), 1.0, 0}}));
        const COLORREF crBody = pMaster->GetBodyColor(), crBorder = pMaster->GetBorderColor();
        const int thickness = pMaster->GetBorderThickness();

        CDibSurface surface;
        ASSERT_TRUE(surface.Create(200, 120));
        surface.FillColor(kWhite);
        CMask mask;
        mask.Create(200, 120);
        ShapePaintArgs a;
        a.pSurface = &surface;
        a.pMask = &mask;
        pInstance->Paint(a);
        // The drawing covers (40, 30)-(140, 80), its shadow (48, 36)-(148, 86).
        EXPECT_EQ(surface.GetPixel(146, 84), RGB(0, 160, 0));
        // Below the drawing but left of the shadow, which starts at x 48: the shadow is shifted as
        // a whole and not grown around the drawing.
        EXPECT_EQ(surface.GetPixel(44, 84), kWhite);
        if (!bGradient)
            EXPECT_EQ(surface.GetPixel(90, 55), RGB(200, 40, 40));
        // With a gradient the exact colour here is left open; the check only asks that the shadow
        // does not cover the drawing.
        EXPECT_NE(surface.GetPixel(90, 55), RGB(0, 160, 0));

        EXPECT_EQ(pMaster->GetBodyColor(), crBody);
        EXPECT_EQ(pMaster->GetBorderColor(), crBorder);
        EXPECT_EQ(pMaster->GetBorderThickness(), thickness);
        EXPECT_EQ(pMaster->GetBodyTransparency(), 0);
        EXPECT_FLOAT_EQ(pMaster->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(pMaster->GetY(), 0.0f);
        ASSERT_EQ(pMaster->GetGradient() != nullptr, bGradient);
        if (bGradient) {
            // Both bands must still be there, since the gradient is set aside while the shadow is
            // painted and has to come back whole.
            ASSERT_EQ(pMaster->GetGradient()->GetBandCount(), 2);
            EXPECT_EQ(pMaster->GetGradient()->GetBand(1)->m_crColor, RGB(0, 250, 250));
        }
    }
}

TEST_F(SymbolTest, TweenPaintsTheDrawingAtTheInBetweenPlace)
{
    CNonTextByFrame* pStart = MakeSymbol();
    ASSERT_NE(pStart, nullptr);
    // The end: the same symbol 100 units to the right, twice as wide.
    std::unique_ptr<ShapeByFrame> pEnd(pStart->CloneFrame());
    pEnd->SetXTranslate(140.0f);
    pEnd->SetScaleX(2.0f);
    // The tween is given a plain pointer to the end shape. Being declared after pEnd, it is
    // destroyed first and does not outlive that shape.
    std::unique_ptr<CTweenShape> pTween(
        pStart->GetParentShape()->CreateTween(&doc, 0, kWhite, pStart, 3, pEnd.get(), 0));
    ASSERT_NE(pTween, nullptr);
    EXPECT_TRUE(pTween->IsNonText());
    // Compute comes before the fraction is read and the frame is painted, as in the shadow case
    // further down.
    pTween->Compute();
    CDibSurface surface;
    ASSERT_TRUE(surface.Create(400, 120));
    surface.FillColor(kWhite);
    CMask mask;
    mask.Create(400, 120);
    ShapeByFrame* pMaster = MasterOf(pStart);
    const COLORREF crMaster = pMaster->GetBodyColor();
    // Half way (frame 1 of 3 when the ease is linear): at x 90, 1.5 wide.
    const float f = pTween->GetFraction(1);
    pTween->Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 1);
    const int left = static_cast<int>(40 + 100 * f);
    const int right = static_cast<int>(left + 100 * (1 + f));
    // The points lie 3 pixels inside and 4 outside the edges, which keeps them clear of the blue
    // border and of the fractions cut off above.
    EXPECT_EQ(surface.GetPixel(left + 3, 55), RGB(200, 40, 40));
    EXPECT_EQ(surface.GetPixel(right - 3, 55), RGB(200, 40, 40));
    EXPECT_EQ(surface.GetPixel(right + 4, 55), kWhite);
    EXPECT_EQ(surface.GetPixel(left - 4, 55), kWhite);
    EXPECT_EQ(pMaster->GetBodyColor(), crMaster);
    EXPECT_FLOAT_EQ(pMaster->GetX(), 0.0f);
}

// A symbol that casts a shadow: the tween frame paints the drawing's shadow
// flat in the shadow's colour, then the drawing over it in its own fill, and
// gives the drawing its colours, border, place and fill back.
TEST_F(SymbolTest, TweenPaintsTheShadowUnderTheDrawingAndGivesTheDrawingBack)
{
    constexpr COLORREF kShadow = RGB(10, 20, 30);
    constexpr COLORREF kGreen = RGB(40, 160, 40);
    struct Case
    {
        const char* name;
        BOOL bGradient;
        COLORREF crBody;   // inside the drawing, over its shadow
    };
    const Case cases[] = {
        {"flat", 0, RGB(200, 40, 40)},
        {"gradient", 1, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round converts a new rectangle in the same document, so it gets a drawing of its
        // own, and the gradient of the second round never touches the first.
        CNonTextByFrame* pStart = MakeSymbol();
        ASSERT_NE(pStart, nullptr);
        CShapeParent* pSymbol = pStart->GetParentShape();
        pSymbol->m_bShadow = 1;
        pSymbol->m_nShadowX = 12;
        pSymbol->m_nShadowY = 8;
        pSymbol->m_crShadow = kShadow;
        pSymbol->m_nShadowTransparency = 0;
        ShapeByFrame* pMaster = MasterOf(pStart);
        if (c.bGradient) {
            auto* g = new CGradient;
            // Both ends have the same green, so every point of the gradient has a known colour and
            // an exact pixel check is possible.
            for (double pos : {0.0, 1.0}) {
                auto* b = new CGradientBand;
                b->m_fPosition = pos;
                b->m_crColor = kGreen;
                g->AddBand(b);
            }
            pMaster->SetGradient(g);
        }
        // The end is an unchanged copy of the start, so the drawing stands still at every fraction
        // and the pixel positions below are fixed.
        std::unique_ptr<ShapeByFrame> pEnd(pStart->CloneFrame());
        std::unique_ptr<CTweenShape> pTween(pSymbol->CreateTween(&doc, 0, kWhite, pStart, 3, pEnd.get(), 0));
        ASSERT_NE(pTween, nullptr);
        pTween->Compute();
        const COLORREF crMaster = pMaster->GetBodyColor();
        const int nThickness = pMaster->GetBorderThickness();
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(200, 120));
        surface.FillColor(kWhite);
        CMask mask;
        mask.Create(200, 120);
        pTween->Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 1);

        // The drawing covers (40, 30) to (140, 80) with its one-pixel blue
        // border; its shadow, 12 right and 8 down, has no border.
        EXPECT_EQ(surface.GetPixel(90, 55), c.crBody);
        // This point lies inside both the drawing and its shadow, so the drawing's colour here
        // shows that the shadow was painted first.
        EXPECT_EQ(surface.GetPixel(130, 75), c.crBody);
        EXPECT_EQ(surface.GetPixel(40, 55), RGB(0, 0, 255));
        EXPECT_EQ(surface.GetPixel(146, 84), kShadow);
        EXPECT_EQ(surface.GetPixel(100, 85), kShadow);
        // The shadow covers x from 52 up to but not including 152. Column 151 is its last one and
        // 152 is white, so the drawing's border has not widened it.
        EXPECT_EQ(surface.GetPixel(151, 70), kShadow);
        EXPECT_EQ(surface.GetPixel(152, 70), kWhite);
        EXPECT_EQ(surface.GetPixel(45, 85), kWhite);
        EXPECT_EQ(pMaster->GetBodyColor(), crMaster);
        EXPECT_EQ(pMaster->GetBorderThickness(), nThickness);
        EXPECT_FLOAT_EQ(pMaster->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(pMaster->GetY(), 0.0f);
        ASSERT_EQ(pMaster->GetGradient() != nullptr, c.bGradient != 0);
        if (c.bGradient)
            EXPECT_EQ(pMaster->GetGradient()->GetBand(0)->m_crColor, kGreen);
    }
}

// An edit made through several selected instances reaches the one drawing behind them. A command
// may therefore ask once at most and must apply the change once, whatever the number of instances.
TEST_F(SymbolTest, EditThroughInstancesAsksOnceAndChangesTheDrawingOnce)
{
    CNonTextByFrame* pFirst = MakeSymbol();
    ASSERT_NE(pFirst, nullptr);
    CNonTextByFrame* instances[3] = {pFirst, AddInstance(pFirst, 200, 0), AddInstance(pFirst, 0, 200)};
    for (CNonTextByFrame* p : instances)
        p->Select();
    ShapeByFrame* pMaster = MasterOf(pFirst);

    // Border colour: one question, the drawing changes.
    QxEditStyle().crBorder = RGB(9, 8, 7);
    // BeginCommand starts a new round of asking. Without it, the answer given to the previous
    // command would still stand and the message counts below would not hold.
    QxEditStyle().BeginCommand();
    Frame(0)->SetSelectionBorderColor();
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_TRUE(std::string(Messages().Last().str()).rfind("This will change all instances of this symbol.", 0) == 0);
    // The colour is read through the instances but was stored in the drawing, so all three must
    // report it.
    for (CNonTextByFrame* p : instances)
        EXPECT_EQ(p->GetBorderColor(), RGB(9, 8, 7));

    // Deleting a flagged vertex through three instances removes one vertex.
    pMaster->AddLineVertex(0, 25, 0);
    ASSERT_EQ(pMaster->GetVertexCount(), 5);
    pMaster->GetVertex(4)->SetFlagged();
    Messages().Clear();
    QxEditStyle().BeginCommand();
    BOOL bWarned = 0;
    Frame(0)->DeleteSelectedPoints(&bWarned);
    EXPECT_EQ(pMaster->GetVertexCount(), 4);
    EXPECT_EQ(Messages().Count(), 1u);

    // No: nothing changes, and the command stops for every shape.
    Messages().Clear();
    Messages().QueueAnswer(IDNO);
    QxEditStyle().BeginCommand();
    QxEditStyle().crBorder = RGB(1, 1, 1);
    Frame(0)->SetSelectionBorderColor();
    EXPECT_EQ(Messages().Count(), 1u);
    // After a no the drawing keeps the colour of the first command, and the single message shows
    // that the second and third instances did not ask again.
    EXPECT_EQ(pMaster->GetBorderColor(), RGB(9, 8, 7));

    // With the preference off nothing is asked.
    Messages().Clear();
    QxEditStyle().bAskSymbolChange = 0;
    QxEditStyle().BeginCommand();
    Frame(0)->SetSelectionBorderColor();
    EXPECT_EQ(Messages().Count(), 0u);
    EXPECT_EQ(pMaster->GetBorderColor(), RGB(1, 1, 1));
}

// Changing a vertex between line and curve gives it a new identity. The drawing's definition must
// hold the new one at the same index and drop the old one, or the two lists would no longer match.
TEST_F(SymbolTest, TogglingAVertexOfTheDrawingReplacesItsIdentityEverywhere)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    CGlyphHolder* pHolder = pInstance->GetParentShape()->GetGlyphHolder();
    // A second state is added so that there is an older one naming the vertex identity about to be
    // replaced. The drawing is fetched only after this.
    pHolder->NewState("edit");
    ShapeByFrame* pMaster = MasterOf(pInstance);
    CShapeParent* pDrawing = pMaster->GetParentShape();
    CVertexParent* pOld = pMaster->GetVertex(1)->GetVertexParent();
    pMaster->ToggleVertexKind(pOld);
    ASSERT_EQ(pMaster, MasterOf(pInstance));
    CVertexByFrame* pVertex = pMaster->GetVertex(1);
    EXPECT_TRUE(pVertex->IsCurve());
    EXPECT_EQ(pDrawing->FindVertexParent(pVertex->GetVertexParent()), 1);
    EXPECT_EQ(pDrawing->FindVertexParent(pOld), -1);
    // The older state, which named the old identity, is gone.
    EXPECT_EQ(pHolder->GetStateCount(), 1);
    // The control point sits half way between the vertex before and this one.
    EXPECT_FLOAT_EQ(pVertex->GetControlX(), 50.0f);
    EXPECT_FLOAT_EQ(pVertex->GetControlY(), 0.0f);
}

// The way back works the instance's matrix into the vertices: vertex 2 goes from (100, 50) to
// (200, 50) at x scale 2, while the position stays at x 40. The shadow goes along to the new
// definition.
TEST_F(SymbolTest, ConvertingBackGivesAShapeOfItsOwnThroughTheMatrix)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    pInstance->SetScaleX(2.0f);
    pInstance->GetParentShape()->SetShadow(1);
    std::unique_ptr<ShapeByFrame> pShape(pInstance->ConvertSelectedFromSymbol());
    ASSERT_NE(pShape, nullptr);
    EXPECT_FALSE(pShape->IsSymbol());
    EXPECT_FLOAT_EQ(pShape->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(pShape->GetVertex(2)->GetX(), 200.0f);
    EXPECT_FLOAT_EQ(pShape->GetVertex(2)->GetY(), 50.0f);
    CShapeParent* pDefinition = pShape->GetParentShape();
    EXPECT_NE(pDefinition, MasterOf(pInstance)->GetParentShape());
    EXPECT_TRUE(pDefinition->m_bShadow);
    // Its own vertex identities: moving one leaves the symbol's drawing.
    EXPECT_NE(pShape->GetVertex(0)->GetVertexParent(), MasterOf(pInstance)->GetVertex(0)->GetVertexParent());
    EXPECT_EQ(pDefinition->FindVertexParent(pShape->GetVertex(0)->GetVertexParent()), 0);
}

// A copied definition points to the same holder and adds one to its use count; deleting the copy
// takes that one away again. The count is compared with its value at the start, so it does not
// matter how many uses the conversion itself leaves.
TEST_F(SymbolTest, CopiesShareTheHolderAndCountIt)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    CShapeParent* pSymbol = pInstance->GetParentShape();
    CGlyphHolder* pHolder = pSymbol->GetGlyphHolder();
    const int uses = pHolder->GetUseCount();
    std::unique_ptr<CShapeParent> pCopy(pSymbol->CloneWithName("copy"));
    EXPECT_EQ(pCopy->GetGlyphHolder(), pHolder);
    EXPECT_EQ(pHolder->GetUseCount(), uses + 1);
    EXPECT_EQ(pCopy->m_strName, CString("copy"));
    pCopy.reset();
    EXPECT_EQ(pHolder->GetUseCount(), uses);
}

TEST_F(SymbolTest, CopyingTheButtonSideSharesSoundsAndCopiesStateDrawings)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    auto* pSymbol = static_cast<CShapeNonText*>(pInstance->GetParentShape());
    CGlyphHolder* pDrawing = pSymbol->GetGlyphHolder();
    auto* pSound = new CWavSound;
    doc.GetCurrentMovie()->AddSound(pSound);
    // The drawing's own holder doubles as the over state. This lets the copy show the difference:
    // the main drawing stays shared, while the state gets a new holder.
    pSymbol->SetOverState(pDrawing);
    pSymbol->SetUpSound(pSound);
    pSymbol->AddAction(new CStopMovie);
    const int holders = doc.GetCurrentMovie()->GetGlyphHolderCount();

    CShapeNonText target;
    // The target already has an action, to show that copying appends: its own CPlayMovie stays
    // first and the copied CStopMovie follows.
    target.AddAction(new CPlayMovie);
    pSymbol->CopyTo(&target);
    EXPECT_EQ(target.GetUpSound(), pSound);
    EXPECT_EQ(pSound->GetUseCount(), 2);
    ASSERT_NE(target.GetOverState(), nullptr);
    EXPECT_NE(target.GetOverState(), pDrawing);
    // The copied state drawing is registered with the movie, which is why the holder count grows
    // by one and has to fall back when the target lets go of it.
    EXPECT_EQ(doc.GetCurrentMovie()->GetGlyphHolderCount(), holders + 1);
    EXPECT_EQ(target.GetOverState()->GetCurrentShape()->GetVertexCount(), 4);
    ASSERT_EQ(target.GetActionCount(), 2);
    EXPECT_TRUE(target.GetAction(0)->IsKindOf(RUNTIME_CLASS(CPlayMovie)));
    EXPECT_TRUE(target.GetAction(1)->IsKindOf(RUNTIME_CLASS(CStopMovie)));
    EXPECT_EQ(target.GetGlyphHolder(), pDrawing);

    // Letting go of the button side: the sound another symbol uses stays.
    target.DropButtonAssets(doc.GetCurrentMovie());
    EXPECT_EQ(pSound->GetUseCount(), 1);
    EXPECT_EQ(doc.GetCurrentMovie()->GetSoundCount(), 1);
    EXPECT_EQ(doc.GetCurrentMovie()->GetGlyphHolderCount(), holders);
}

TEST_F(SymbolTest, MatrixTransformsOfAnInstance)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    pInstance->SetRotateSkew1(0.25f);
    // Mirroring at x = 100 takes 40 to 2 * 100 - 40 = 160 and turns the x scale negative. Doing it
    // twice must restore position, scale and skew.
    pInstance->MirrorX(100.0f);
    EXPECT_FLOAT_EQ(pInstance->GetX(), 160.0f);
    EXPECT_FLOAT_EQ(pInstance->GetScaleX(), -1.0f);
    pInstance->MirrorX(100.0f);
    EXPECT_FLOAT_EQ(pInstance->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(pInstance->GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(pInstance->GetRotateSkew1(), 0.25f);

    // The squeeze keeps the area: u v = 1.
    pInstance->SetRotateSkew1(0.0f);
    // Both stretches below start from this copy, not from the instance's current state. That is
    // why the x scale is 1 again after the second call, although the first set it to 1.5.
    std::unique_ptr<ShapeByFrame> pSource(pInstance->CloneFrame());
    pInstance->StretchVerticesFrom(pSource.get(), 40, 140, 30, 80, 0.0f, 0.5f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(pInstance->GetScaleX() * pInstance->GetScaleY(), 1.0f);
    // The amount 0.5 gives an x scale of 1.5, so the y scale must be 1 / 1.5, about 0.667.
    EXPECT_FLOAT_EQ(pInstance->GetScaleX(), 1.5f);
    // A stretch of the top side only changes the y scale.
    pInstance->StretchFrom(pSource.get(), 40, 140, 30, 80, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(pInstance->GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(pInstance->GetScaleY(), 2.0f);
}

// The records: a project with a symbol shown twice in two key frames reopens
// sharing one drawing and saves to the same bytes.
struct SymbolFileTest : SymbolTest
{
    // The folder is named after the running case, so cases that use the same file names do not
    // overwrite each other.
    std::string folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string Path(const char* name) const { return folder + "/" + name; }
    static bool Save(CZivDoc& d, const std::string& path)
    {
        // Saved uncompressed, so that the record tags can be searched for and replaced in the
        // bytes.
        d.m_bSaveCompressed = 0;
        return d.OnSave(path.c_str(), 0) == 1;
    }
};

TEST_F(SymbolFileTest, SymbolsReopenSharingTheirDrawingAndSaveToTheSameBytes)
{
    CNonTextByFrame* pFirst = MakeSymbol(2);
    ASSERT_NE(pFirst, nullptr);
    CNonTextByFrame* pSecond = AddInstance(pFirst, 15.5f, 120.0f);
    pSecond->SetScaleX(1.5f);
    pSecond->SetRotateSkew0(0.25f);
    auto* pSymbol = static_cast<CShapeNonText*>(pFirst->GetParentShape());
    // Records are built from lines ending in CR LF, so a text that contains such a break itself
    // shows whether it is read back as one value.
    pSymbol->m_strId = "line one\r\nline two";
    pSymbol->SetHitArea(80);
    ASSERT_TRUE(Save(doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));
    EXPECT_NE(bytes.find("$ntp$"), std::string::npos);
    EXPECT_NE(bytes.find("$ntg$"), std::string::npos);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), 2);
    ShapeByFrame* a = pFrame->GetShape(0);
    ShapeByFrame* b = pFrame->GetShape(1);
    ASSERT_TRUE(a->IsNonText() && b->IsNonText());
    // Equal holder pointers mean that both instances share one drawing again; two equal copies
    // would not pass.
    EXPECT_EQ(a->GetParentShape()->GetGlyphHolder(), b->GetParentShape()->GetGlyphHolder());
    EXPECT_FLOAT_EQ(b->GetMatrixA(), 1.5f);
    EXPECT_FLOAT_EQ(b->GetMatrixC(), 0.25f);
    ShapeByFrame* pMaster = MasterOf(a);
    ASSERT_NE(pMaster, nullptr);
    EXPECT_EQ(pMaster->GetVertexCount(), 4);
    EXPECT_EQ(std::string(static_cast<CShapeSymbol*>(a->GetParentShape())->m_strId.str()), "line one\r\nline two");
    EXPECT_EQ(reopened.doc->GetCurrentMovie()->GetGlyphHolderCount(), 1);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    // Saving the reopened project must give the same bytes, which also covers fields that are not
    // compared one by one above.
    EXPECT_EQ(ReadBytes(Path("b.ziv")), bytes);
}

TEST_F(SymbolFileTest, AnIndexThatNamesNothingFailsTheOpen)
{
    ASSERT_NE(MakeSymbol(), nullptr);
    ASSERT_TRUE(Save(doc, Path("good.ziv")));
    const std::string good = ReadBytes(Path("good.ziv"));
    struct Case { const char* after; const char* message; };
    const Case cases[] = {
        {"$gh$\r\n", "bad value for $gh$ in CShapeNonText"},
        {"$oh$\r\n", "bad value for $oh$ in CShapeSymbol"},
        {"$us$\r\n", "bad value for $us$ in CShapeSymbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        std::string text = good;
        // The definition's field, not the holder record's tag line.
        size_t at = text.find(std::string("\r\n") + c.after, text.find("$ntp$"));
        ASSERT_NE(at, std::string::npos);
        // Skips the leading line break (2) and the tag with its own line break, which leaves at on
        // the first character of the value.
        at += 2 + std::strlen(c.after);
        const size_t end = text.find("\r\n", at);
        // The project holds one glyph holder and no sound, so index 7 names nothing in either
        // list.
        text.replace(at, end - at, "7");
        WriteBytes(Path("bad.ziv"), text);
        Messages().Clear();
        TestDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        // The expected text may be any of the messages shown, so the whole log is searched and not
        // only its last entry.
        bool shown = false;
        for (const auto& m : Messages().Messages())
            shown = shown || std::string(m.text.str()) == c.message;
        EXPECT_TRUE(shown);
    }
}

TEST(ShapeWithHoles, SavesEveryContourAndReadsBack)
{
    CShapeWHole shape("H");
    std::ostringstream os;
    ZivRecordContext ctx;
    ZivOutStream out(os, ctx);
    ASSERT_TRUE(shape.SaveParent(out, nullptr, 1));
    // The record must open with its tag, the name's tag and the name; what follows is left open.
    EXPECT_EQ(os.str().rfind("$hp$\r\n$n$\r\nH\r\n", 0), 0u);
    std::unique_ptr<CShapeParent> pCopy(shape.CloneWithName("K"));
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CShapeWHole)));
    EXPECT_EQ(pCopy->m_strName, CString("K"));
    EXPECT_TRUE(pCopy->m_bClosed);
}

} // namespace

namespace {

TEST_F(SymbolTest, SvgOfAnInstanceIsItsDrawingAtTheInstancesPlace)
{
    CNonTextByFrame* pInstance = MakeSymbol();
    ASSERT_NE(pInstance, nullptr);
    // The matrix is not applied: the path is the drawing at the translation.
    pInstance->m_fScaleX = 2.0f;
    CString svg;
    // The instance is still selected from the conversion, so it is written without the force flag.
    // The offset 1 moves x from 40 to 41, and the right side lies at 141: the width stays 100
    // despite the x scale of 2.
    EXPECT_EQ(pInstance->WriteSvg(svg, 0, 1, 0), 1);
    const std::string text(static_cast<LPCTSTR>(svg));
    EXPECT_EQ(text.rfind("<path d=\"M41,30 L141,30 L141,80 L41,80 z\"", 0), 0u) << text;
    EXPECT_NE(text.find(" stroke-width=\"2\"/>\n"), std::string::npos) << text;

    // Not selected: nothing without the force flag.
    pInstance->Deselect();
    // Emptied so that the next check speaks of the next call alone. That call still returns 1:
    // writing nothing for an unselected instance is not a failure.
    svg.Empty();
    EXPECT_EQ(pInstance->WriteSvg(svg, 0, 0, 0), 1);
    EXPECT_TRUE(svg.IsEmpty());
    EXPECT_EQ(pInstance->WriteSvg(svg, 1, 0, 0), 1);
    EXPECT_FALSE(svg.IsEmpty());
}

} // namespace

// Buttons made from objects and their states through the temporary project
// file: a clip over state becomes content of the button's own movie that
// shares nothing with the source (editing one leaves the other alone, and
// the button saves and reopens without the source); the selection of a key
// frame moved into its button's up state; the conversion limited to one key
// frame; and a drawing made a state clip.
#include "../file/ProjectFixtures.h"
#include "ModelFileFixtures.h"
#include "model/GlyphParent.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

using qxtest::Messages;

namespace {

class StateButtonsTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        frame = doc->GetKeyFrame(0);
    }

    // A w x h rectangle at (x, y) on a new definition of pMovie.
    static NSidedByFrame* NewRect(CZivMovie* pMovie, float x, float y, int w = 40, int h = 30)
    {
        CString name;
        name.Format("R%d", pMovie->GetShapeParentCount() + 1);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}})
            pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        return pShape;
    }

    ShapeByFrame* NewSymbol(float x, float y)
    {
        NSidedByFrame* pShape = NewRect(movie, x, y);
        EXPECT_TRUE(frame->AddShape(pShape));
        pShape->Select();
        return qxtest::ConvertToSymbolInPlace(*doc, frame, pShape, 0, IDYES);
    }

    // A clip glyph whose movie holds one rectangle, as the over state of
    // the definition.
    CSpriteGlyphParent* GiveClipOverState(CShapeParent* pDef)
    {
        auto* pGlyphParent = new CSpriteGlyphParent;
        pGlyphParent->m_strName = "G";
        pGlyphParent->InitMovie(doc.get());
        CZivMovie* pClip = pGlyphParent->GetClipMovie();
        pClip->AppendNewKeyFrame();
        pClip->GetKeyFrame(0)->AddShape(NewRect(pClip, 5, 5, 20, 10));
        doc->AddSpriteParent(pGlyphParent);
        auto* pGlyph = new CSpriteGlyph;
        pGlyph->SetParent(pGlyphParent);
        auto* pHolder = new CGlyphHolder;
        pHolder->SetShape(pGlyph);
        doc->AddGlyphHolder(pHolder);
        pDef->SetOverState(pHolder);
        return pGlyphParent;
    }

    static CRect BoundsOf(ShapeByFrame* p)
    {
        CRect rc;
        p->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return rc;
    }

    CButtonByFrame* ButtonIn(CKeyFrame* pFrame) const
    {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (auto* p = dynamic_cast<CButtonByFrame*>(pFrame->GetShape(i)))
                return p;
        return nullptr;
    }

    CKeyFrame* frame = nullptr;
};

TEST_F(StateButtonsTest, AClipOverStateBecomesContentOfTheButtonsOwnMovie)
{
    ShapeByFrame* pInstance = NewSymbol(10, 10);
    CShapeParent* pDef = pInstance->GetParentShape();
    pDef->m_bBt = 1;
    CSpriteGlyphParent* pSourceClip = GiveClipOverState(pDef);
    CZivMovie* pSourceMovie = pSourceClip->GetClipMovie();
    ShapeByFrame* pSourceRect = pSourceMovie->GetKeyFrame(0)->GetShape(0);
    const CRect sourceBefore = BoundsOf(pSourceRect);
    // The test keeps the source clip's timeline alive past the conversion.
    pSourceMovie->AddRef();

    doc->PrepareMovieTree(doc->GetMainMovieHolder());
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    // Nothing else showed the source clip: it went with the symbol.
    ASSERT_EQ(movie->GetSymbolGlyphParentCount(), 0);
    CButtonByFrame* pButton = ButtonIn(frame);
    ASSERT_NE(pButton, nullptr);
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_EQ(pStates->GetKeyFrameCount(), 3);
    ASSERT_EQ(pStates->GetKeyFrame(1)->GetShapeCount(), 1);
    ShapeByFrame* pOver = pStates->GetKeyFrame(1)->GetShape(0);
    // The over state is a copy of the clip's content, on a definition of
    // the button's movie; nothing of the button's movie shows the source.
    EXPECT_NE(pOver->GetParentShape(), pSourceRect->GetParentShape());
    EXPECT_GE(pStates->FindShapeParent(pOver->GetParentShape()), 0);
    for (int i = 0; i < pStates->GetShapeParentCount(); ++i)
        EXPECT_NE(pStates->GetShapeParent(i)->GetClipMovie(), pSourceMovie);
    for (int i = 0; i < pStates->GetSymbolGlyphParentCount(); ++i)
        EXPECT_NE(pStates->GetSymbolGlyphParent(i)->GetClipMovie(), pSourceMovie);

    // Editing the copy leaves the source as it was.
    pOver->MoveBy(30.0f, 0.0f);
    EXPECT_EQ(BoundsOf(pSourceRect), sourceBefore);

    // Without the source the button still saves and reads back whole.
    pSourceMovie->Release();
    pSourceMovie->DeleteContents();
    delete pSourceMovie;
    const std::string path = qxtest::TestFilePath("qx_state_", "a.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, path)) << Messages().Last();
    qxtest::Reopened reopened;
    ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1) << Messages().Last();
    CButtonByFrame* pRead = ButtonIn(reopened.doc->GetMainMovie()->GetKeyFrame(0));
    ASSERT_NE(pRead, nullptr);
    CZivMovie* pReadStates = pRead->GetParentShape()->GetClipMovie();
    ASSERT_NE(pReadStates, nullptr);
    ASSERT_GE(pReadStates->GetKeyFrameCount(), 2);
    EXPECT_EQ(pReadStates->GetKeyFrame(1)->GetShapeCount(), 1);
}

TEST_F(StateButtonsTest, TheSelectionMovesIntoTheUpStateOfTheFramesButton)
{
    ShapeByFrame* pInstance = NewSymbol(10, 10);
    pInstance->GetParentShape()->m_bBt = 1;
    doc->PrepareMovieTree(doc->GetMainMovieHolder());
    CButtonByFrame* pButton = ButtonIn(frame);
    ASSERT_NE(pButton, nullptr);
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    const int upBefore = pStates->GetKeyFrame(0)->GetShapeCount();

    // Two rectangles side by side, the second invisible: their common
    // bounds (100, 100)-(200, 130) are centred on the button's origin.
    NSidedByFrame* pVisible = NewRect(movie, 100, 100);
    NSidedByFrame* pHidden = NewRect(movie, 160, 100);
    pHidden->SetBodyTransparency(255);
    ASSERT_TRUE(frame->AddShape(pVisible));
    ASSERT_TRUE(frame->AddShape(pHidden));
    const CRect visible = BoundsOf(pVisible);
    CRect both = visible;
    both.UnionRect(both, BoundsOf(pHidden));
    const CPoint c = both.CenterPoint();

    movie->MoveSelectionIntoButton(frame);
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    ASSERT_EQ(frame->GetShapeCount(), 1);
    EXPECT_EQ(frame->GetShape(0), pButton);
    CKeyFrame* pUp = pStates->GetKeyFrame(0);
    ASSERT_EQ(pUp->GetShapeCount(), upBefore + 1);
    const CRect moved = BoundsOf(pUp->GetShape(upBefore));
    EXPECT_NEAR(moved.left, visible.left - c.x, 1);
    EXPECT_NEAR(moved.top, visible.top - c.y, 1);
    EXPECT_NE(pUp->GetShape(upBefore)->GetBodyTransparency(), 255);
}

TEST_F(StateButtonsTest, ConvertingOneFrameLeavesTheOtherFramesAndDefinitions)
{
    ShapeByFrame* pInstance = NewSymbol(10, 10);
    CShapeParent* pDef = pInstance->GetParentShape();
    doc->AppendNewKeyFrame();
    CKeyFrame* pSecond = doc->GetKeyFrame(1);
    ASSERT_TRUE(pSecond->AddShape(pInstance->CloneFrame()));
    // Another flagged symbol that only the second key frame uses.
    NSidedByFrame* pOther = NewRect(movie, 200, 10);
    ASSERT_TRUE(pSecond->AddShape(pOther));
    pOther->Select();
    ShapeByFrame* pOtherSymbol = qxtest::ConvertToSymbolInPlace(*doc, pSecond, pOther, 0, IDYES);
    pDef->m_bBt = 1;
    pOtherSymbol->GetParentShape()->m_bBt = 1;

    EXPECT_EQ(movie->ConvertStateShapesInFrame(doc->GetMainMovieHolder(), frame), 1);
    EXPECT_NE(ButtonIn(frame), nullptr);
    EXPECT_EQ(ButtonIn(pSecond), nullptr);
    EXPECT_EQ(pSecond->GetShapeCount(), 2);
    EXPECT_TRUE(pSecond->UsesParent(pDef));
    EXPECT_EQ(pOtherSymbol->GetParentShape()->IsBt(), 1);
}

TEST_F(StateButtonsTest, ADrawingBecomesAButtonStateClipHoldingACopy)
{
    NSidedByFrame* pDrawing = NewRect(movie, 10, 10);
    ASSERT_TRUE(frame->AddShape(pDrawing));
    const int definitions = movie->GetShapeParentCount();
    ShapeByFrame* pClip = movie->MakeStateClip(pDrawing, doc->GetMainMovieHolder());
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    auto* pGlyphParent = dynamic_cast<CSpriteGlyphParent*>(pClip->GetParentShape());
    ASSERT_NE(pGlyphParent, nullptr);
    EXPECT_TRUE(pGlyphParent->IsButtonGlyphParent());
    EXPECT_EQ(pGlyphParent->GetClipHolder()->GetIsButton(), 1);
    CZivMovie* pInner = pGlyphParent->GetClipMovie();
    ASSERT_EQ(pInner->GetKeyFrameCount(), 1);
    ASSERT_EQ(pInner->GetKeyFrame(0)->GetShapeCount(), 1);
    EXPECT_NE(pInner->GetKeyFrame(0)->GetShape(0)->GetParentShape(), pDrawing->GetParentShape());
    // The temporary copy is gone; the drawing stays where it was.
    EXPECT_EQ(movie->GetShapeParentCount(), definitions);
    EXPECT_EQ(frame->GetShape(0), pDrawing);
    EXPECT_EQ(movie->GetSymbolGlyphParentCount(), 1);
    delete pClip;
}

} // namespace

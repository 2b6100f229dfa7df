// A drawn over state of a symbol made a button: the copy in the button's
// movie stands on the button movie's own definition and bitmap (the source's
// are not shared, so that deleting or changing one leaves the other whole),
// lies where the same drawing as up state lies, and the clip that carried
// the copy does not stay behind in the source movie.
#include "import/ShapeBitmap.h"
#include "model/GlyphParent.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ButtonStateAssetsTest : public qxtest::DocumentTest
{
protected:
    static CRect BoundsOf(ShapeByFrame* p)
    {
        CRect rc;
        p->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return rc;
    }
};

TEST_F(ButtonStateAssetsTest, ADrawnOverStateIsCopiedWithItsOwnBitmap)
{
    qxtest::Messages().Clear();
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    auto* pRectDef = new NSidedShape("R1", 1);
    pRectDef->AssignNextLevelIn(movie);
    movie->AddShapeParent(pRectDef);
    auto* pRect = new NSidedByFrame(pRectDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
    pRect->SetXTranslate(10.0f);
    pRect->SetYTranslate(10.0f);
    for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
        pRect->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    ASSERT_TRUE(pFrame->AddShape(pRect));
    pRect->Select();
    ShapeByFrame* pInstance = qxtest::ConvertToSymbolInPlace(*doc, pFrame, pRect, 0, IDYES);
    ASSERT_NE(pInstance, nullptr);
    CShapeParent* pDef = pInstance->GetParentShape();
    pDef->m_bBt = 1;

    // The over state: the symbol's drawing again, on a definition filled
    // with a bitmap.
    ShapeByFrame* pOwn = pDef->GetGlyphHolder()->GetCurrentShape();
    ASSERT_NE(pOwn, nullptr);
    auto* pOverDef = new NSidedShape("over", 1);
    pOverDef->AssignNextLevelIn(movie);
    movie->AddShapeParent(pOverDef);
    const CString file = (std::string(QX_TEST_DATA_DIR) + "/model/paint_rectangle.png").c_str();
    auto* pBitmap = new CShapeBitmap(file);
    movie->AddShapeBitmap(pBitmap);
    pOverDef->SetShapeBitmap(pBitmap);
    // The same rectangle where the symbol's drawing stands.
    auto* pOver = new NSidedByFrame(pOverDef, RGB(0, 200, 0), 1, RGB(0, 0, 0), 1);
    pOver->SetXTranslate(pOwn->GetX());
    pOver->SetYTranslate(pOwn->GetY());
    for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
        pOver->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    auto* pHolder = new CGlyphHolder;
    pHolder->SetShape(pOver);
    doc->AddGlyphHolder(pHolder);
    pDef->SetOverState(pHolder);
    doc->PrepareMovieTree(doc->GetMainMovieHolder());
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    CButtonByFrame* pButton = dynamic_cast<CButtonByFrame*>(pFrame->GetShape(0));
    ASSERT_NE(pButton, nullptr);
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_NE(pStates, nullptr);
    ASSERT_EQ(pStates->GetKeyFrameCount(), 3);
    ASSERT_EQ(pStates->GetKeyFrame(0)->GetShapeCount(), 1);
    ASSERT_EQ(pStates->GetKeyFrame(1)->GetShapeCount(), 1);
    ShapeByFrame* pCopy = pStates->GetKeyFrame(1)->GetShape(0);
    CShapeParent* pCopyDef = pCopy->GetParentShape();
    ASSERT_NE(pCopyDef, nullptr);
    EXPECT_NE(pCopyDef, static_cast<CShapeParent*>(pOverDef));
    EXPECT_GE(pStates->FindShapeParent(pCopyDef), 0);
    // The bitmap is the button movie's own, of the same file.
    CShapeBitmap* pCopyBitmap = pCopyDef->GetShapeBitmap();
    ASSERT_NE(pCopyBitmap, nullptr);
    EXPECT_NE(pCopyBitmap, pBitmap);
    EXPECT_EQ(pCopyBitmap->GetFileName(), file);
    bool bOwn = false;
    for (int i = 0; i < pStates->GetShapeBitmapCount(); ++i)
        bOwn = bOwn || pStates->GetShapeBitmap(i) == pCopyBitmap;
    EXPECT_TRUE(bOwn);
    // The same drawing lies where the up state's does.
    const CRect up = BoundsOf(pStates->GetKeyFrame(0)->GetShape(0));
    const CRect over = BoundsOf(pCopy);
    EXPECT_NEAR(over.left, up.left, 1);
    EXPECT_NEAR(over.top, up.top, 1);
    EXPECT_NEAR(over.right, up.right, 1);
    EXPECT_NEAR(over.bottom, up.bottom, 1);
    // The clip that carried the copy is gone from the source movie.
    for (int i = 0; i < movie->GetSymbolGlyphParentCount(); ++i) {
        auto* pGlyphParent = dynamic_cast<CSpriteGlyphParent*>(movie->GetSymbolGlyphParent(i));
        EXPECT_FALSE(pGlyphParent && pGlyphParent->IsButtonGlyphParent());
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last();
}

} // namespace

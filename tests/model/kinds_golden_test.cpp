// The canvas picture of the object kinds that show other objects: a group,
// a symbol instance with a matrix of its own and a button (its up state
// only), each painted by its key frame and compared with a reference image
// under tests/data/view/. The clip's picture is checked in clip_test.cpp.
// QX_UPDATE_REFERENCE_IMAGES=1 rewrites the references from the current code.
#include "../view/SurfaceImage.h"

#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeButton.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "platform/MessageBox.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qxtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 40, 40);
constexpr COLORREF kBlue = RGB(40, 60, 200);
constexpr COLORREF kGreen = RGB(40, 160, 60);

class KindsGoldenTest : public DocumentTest
{
protected:
    // A filled, borderless w x h rectangle at (x, y), its definition in the
    // movie (the document's current one when none is given), not placed.
    NSidedByFrame* NewRect(float x, float y, float w, float h, COLORREF color, CZivMovie* pMovie = nullptr)
    {
        if (!pMovie)
            pMovie = doc->GetCurrentMovie();
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, color, 0, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        return pShape;
    }

    // Paints key frame 0 of the main movie on an 80 x 60 white surface and
    // compares it with the reference.
    void ExpectPicture(const char* name)
    {
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(80, 60));
        surface.FillColor(kWhite);
        CMask mask;
        mask.Create(80, 60);
        doc->GetKeyFrame(0)->Paint(&surface, &mask, CRect(0, 0, 80, 60), nullptr, CPoint(0, 0), 1.0f);
        const ImageDifference diff = CompareWithReference(surface, name, 2);
        EXPECT_TRUE(diff.bLoaded && diff.bSameSize) << name;
        EXPECT_EQ(diff.nPixelsOver, 0) << name << " first at " << diff.xFirst << ", " << diff.yFirst;
    }
};

TEST_F(KindsGoldenTest, AGroupPaintsItsMembersInOrder)
{
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {});
    pGroup->AddMember(NewRect(10, 10, 40, 30, kRed));
    // The later member lies over the earlier one.
    pGroup->AddMember(NewRect(30, 20, 40, 30, kBlue));
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pGroup));
    ExpectPicture("kind_group.png");
}

TEST_F(KindsGoldenTest, ASymbolInstancePaintsItsDrawingThroughItsMatrix)
{
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    NSidedByFrame* pShape = NewRect(10, 10, 30, 20, kGreen);
    ASSERT_TRUE(pFrame->AddShape(pShape));
    pShape->Select();
    BOOL bAsk = 0;
    int answer = IDYES;
    ShapeByFrame* pInstance = pShape->ConvertSelectedToSymbol(&bAsk, &answer);
    ASSERT_NE(pInstance, nullptr);
    pFrame->SetShapeAt(pInstance, pFrame->IndexOfShape(pShape));
    delete pShape;
    pInstance->Deselect();
    auto* pSymbol = static_cast<CSymbolByFrame*>(pInstance);
    pSymbol->SetScaleX(1.5f);
    pSymbol->SetRotateSkew0(0.4f);
    pSymbol->SetXTranslate(8.0f);
    pSymbol->SetYTranslate(6.0f);
    ExpectPicture("kind_symbol.png");
}

TEST_F(KindsGoldenTest, AButtonShowsItsUpState)
{
    auto* pButton = new CShapeButton("btn1");
    pButton->InitMovie(doc.get());
    pButton->AssignNextLevelIn(movie);
    doc->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    for (int i = 0; i < 3; ++i)
        pStates->AppendNewKeyFrame();
    // Up: a red plate with a blue mark; over and down: green plates.
    ASSERT_TRUE(pStates->GetKeyFrame(0)->AddShape(NewRect(-20, -12, 40, 24, kRed, pStates)));
    ASSERT_TRUE(pStates->GetKeyFrame(0)->AddShape(NewRect(-6, -4, 12, 8, kBlue, pStates)));
    ASSERT_TRUE(pStates->GetKeyFrame(1)->AddShape(NewRect(-20, -12, 40, 24, kGreen, pStates)));
    ASSERT_TRUE(pStates->GetKeyFrame(2)->AddShape(NewRect(-25, -15, 50, 30, kGreen, pStates)));
    auto* pInstance = new CButtonByFrame(pButton);
    pInstance->SetXTranslate(40.0f);
    pInstance->SetYTranslate(30.0f);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pInstance));
    ExpectPicture("kind_button_up.png");
}

} // namespace

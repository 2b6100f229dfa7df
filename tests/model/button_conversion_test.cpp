// Turning a selected symbol instance into a button and back: the
// definition's button flag and the settings each way drops, the shapes that
// are left alone, the refusal inside a button's states, and groups; then the
// preparation of the movie tree that makes button clips of the flagged
// definitions in use.
#include "actions/ButtonMovieControl.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

using qxtest::Messages;

namespace {

class ButtonConversionTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    NSidedByFrame* NewRect(float x, float y)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
            pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        return pShape;
    }

    // A drawn rectangle of the key frame converted into a symbol instance,
    // which takes its place.
    ShapeByFrame* NewSymbol(float x, float y)
    {
        NSidedByFrame* pShape = NewRect(x, y);
        EXPECT_TRUE(frame->AddShape(pShape));
        pShape->Select();
        return qxtest::ConvertToSymbolInPlace(*doc, frame, pShape, 0, IDYES);
    }

    // Button settings of every kind on a definition.
    void GiveButtonSettings(CShapeParent* pDef)
    {
        auto* pSound = new CWavSound;
        doc->AddSound(pSound);
        pDef->SetOverSound(pSound);
        pDef->SetDownSound(pSound);
        pDef->SetUpSound(pSound);
        pDef->SetOverSoundLoop(2);
        pDef->SetDownSoundLoop(3);
        pDef->SetUpSoundLoop(4);
        pDef->SetHitArea(40);
        pDef->SetHasStates(1);
        pDef->AddAction(new CPlayOnRelease);
    }

    static void ExpectNoButtonSettings(const CShapeParent* pDef)
    {
        EXPECT_EQ(pDef->IsBt(), 0);
        EXPECT_EQ(pDef->GetOverSound(), nullptr);
        EXPECT_EQ(pDef->GetDownSound(), nullptr);
        EXPECT_EQ(pDef->GetUpSound(), nullptr);
        EXPECT_EQ(pDef->GetOverState(), nullptr);
        EXPECT_EQ(pDef->GetDownState(), nullptr);
        EXPECT_EQ(pDef->GetOverSoundLoop(), 0);
        EXPECT_EQ(pDef->GetDownSoundLoop(), 0);
        EXPECT_EQ(pDef->GetUpSoundLoop(), 0);
        EXPECT_EQ(pDef->GetHitArea(), 100);
        EXPECT_EQ(pDef->HasStates(), 0);
        EXPECT_EQ(pDef->GetActionCount(), 0);
    }

    // One of each effect kind the conversion looks at.
    static void GiveEffects(CShapeParent* pDef)
    {
        pDef->AddTransition(new CEffect);
        pDef->AddSpinRotate(new CEffect);
        pDef->AddMotionScript(new CMotionScriptEffect);
        pDef->Add3dEffect(new CEffect);
    }

    CKeyFrame* frame = nullptr;
};

TEST_F(ButtonConversionTest, ASelectedSymbolGetsTheButtonFlagAndLosesMaskScriptsAnd3d)
{
    ShapeByFrame* pInstance = NewSymbol(10, 10);
    CShapeParent* pDef = pInstance->GetParentShape();
    pDef->SetIsMask(1);
    pDef->SetMaskDepth(3);
    GiveEffects(pDef);
    pInstance->Select();

    pInstance->ToggleButton();

    EXPECT_EQ(pDef->IsBt(), 1);
    EXPECT_EQ(pDef->m_bIsMask, 0);
    EXPECT_EQ(pDef->m_nMaskDepth, -1);
    EXPECT_EQ(pDef->GetMotionScriptCount(), 0);
    EXPECT_EQ(pDef->Get3dEffectCount(), 0);
    // Not a group: its transitions and spins stay.
    EXPECT_EQ(pDef->GetTransitionCount(), 1);
    EXPECT_EQ(pDef->GetSpinRotateCount(), 1);
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(ButtonConversionTest, ShapesThatAreNotSelectedEditableSymbolsAreLeftAlone)
{
    struct Case
    {
        const char* name;
        bool bSymbol, bSelected, bLocked, bInButtonState;
        size_t messages;
    };
    const Case cases[] = {
        {"drawn shape", false, true, false, false, 0},
        {"symbol not selected", true, false, false, false, 0},
        {"locked symbol", true, true, true, false, 0},
        {"inside a button state", true, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        ShapeByFrame* pShape = nullptr;
        if (c.bSymbol) {
            pShape = NewSymbol(5, 5);
        } else {
            pShape = NewRect(5, 5);
            ASSERT_TRUE(frame->AddShape(pShape));
        }
        CShapeParent* pDef = pShape->GetParentShape();
        pDef->SetIsMask(1);
        GiveEffects(pDef);
        if (c.bSelected)
            pShape->Select();
        else
            pShape->Deselect();
        pDef->m_bLocked = c.bLocked;
        QxMainWindow().bEditingButtonMovie = c.bInButtonState;

        pShape->ToggleButton();

        QxMainWindow().bEditingButtonMovie = 0;
        EXPECT_EQ(pDef->IsBt(), 0);
        EXPECT_EQ(pDef->m_bIsMask, 1);
        EXPECT_EQ(pDef->GetMotionScriptCount(), 1);
        EXPECT_EQ(pDef->Get3dEffectCount(), 1);
        ASSERT_EQ(Messages().Count(), c.messages);
        if (c.messages) {
            EXPECT_EQ(Messages().Last(), CString("Cannot have a button within a button state."));
        }
    }
}

TEST_F(ButtonConversionTest, ASelectedGroupBecomesTheButtonAndItsMembersPlainShapes)
{
    ShapeByFrame* pMember = NewSymbol(0, 0);
    frame->RemoveShape(pMember);
    CShapeParent* pMemberDef = pMember->GetParentShape();
    pMemberDef->m_bBt = 1;
    GiveButtonSettings(pMemberDef);
    GiveEffects(pMemberDef);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {pMember});
    auto* pGroupDef = static_cast<CShapeGroupParent*>(pGroup->GetParentShape());
    ASSERT_TRUE(frame->AddShape(pGroup));
    GiveEffects(pGroupDef);
    pGroupDef->SetIsMask(1);
    pGroup->Select();

    pGroup->ToggleButton();

    EXPECT_EQ(pGroupDef->IsBt(), 1);
    EXPECT_EQ(pGroupDef->m_bIsMask, 0);
    // A group's definition loses every effect the conversion looks at.
    EXPECT_EQ(pGroupDef->GetTransitionCount(), 0);
    EXPECT_EQ(pGroupDef->GetSpinRotateCount(), 0);
    EXPECT_EQ(pGroupDef->GetMotionScriptCount(), 0);
    EXPECT_EQ(pGroupDef->Get3dEffectCount(), 0);
    ExpectNoButtonSettings(pMemberDef);
    EXPECT_EQ(pMemberDef->GetMotionScriptCount(), 0);
    EXPECT_EQ(pMemberDef->Get3dEffectCount(), 0);
    EXPECT_EQ(pMemberDef->GetTransitionCount(), 1);

    // A group with nothing selected in it is left alone, members included.
    pGroup->Deselect();
    pGroupDef->m_bBt = 0;
    pMemberDef->m_bBt = 1;
    pGroup->ToggleButton();
    EXPECT_EQ(pGroupDef->IsBt(), 0);
    EXPECT_EQ(pMemberDef->IsBt(), 1);
}

// --- flagged definitions made into button clips -------------------------------------------

CRect BoundsOf(ShapeByFrame* p)
{
    CRect rc;
    p->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return rc;
}

void ExpectNear(const CRect& a, const CRect& b)
{
    EXPECT_NEAR(a.left, b.left, 1) << "left";
    EXPECT_NEAR(a.top, b.top, 1) << "top";
    EXPECT_NEAR(a.right, b.right, 1) << "right";
    EXPECT_NEAR(a.bottom, b.bottom, 1) << "bottom";
}

CButtonByFrame* OnlyButton(CKeyFrame* pFrame)
{
    EXPECT_EQ(pFrame->GetShapeCount(), 1);
    return pFrame->GetShapeCount() == 1 ? dynamic_cast<CButtonByFrame*>(pFrame->GetShape(0)) : nullptr;
}

TEST_F(ButtonConversionTest, PreparingTheMovieMakesAButtonClipOfAFlaggedSymbolInUse)
{
    ShapeByFrame* pInstance = NewSymbol(10, 10);
    auto* pDef = static_cast<CShapeNonText*>(pInstance->GetParentShape());
    CString name;
    pDef->GetName(name);
    // A second key frame shows the symbol twice as wide and elsewhere.
    doc->AppendNewKeyFrame();
    CKeyFrame* pSecond = doc->GetKeyFrame(1);
    auto* pWide = static_cast<CSymbolByFrame*>(pInstance->CloneFrame());
    pWide->SetScaleX(2.0f);
    pWide->SetXTranslate(100.0f);
    pWide->SetYTranslate(50.0f);
    ASSERT_TRUE(pSecond->AddShape(pWide));
    const CRect before0 = BoundsOf(pInstance);
    const CRect before1 = BoundsOf(pWide);

    pDef->m_bBt = 1;
    pDef->SetIsMask(1);
    pDef->SetMaskDepth(4);
    pDef->AddTransition(new CFadeIn);
    pDef->AddSpinRotate(new CSpinEffect);
    GiveButtonSettings(pDef);
    // The symbol's drawing stands for its over state as well.
    pDef->SetOverState(pDef->GetGlyphHolder());
    // A flagged symbol that nothing shows stays as it is.
    NSidedByFrame* pLoose = NewRect(0, 0);
    CShapeParent* pLooseDef = pLoose->GetParentShape();
    delete pLoose;
    pLooseDef->m_bBt = 1;
    const int looseAt = movie->FindShapeParent(pLooseDef);
    ASSERT_GE(looseAt, 0);

    // The flagged one alone: nothing is in use but it.
    CTypedPtrArray<CObArray, CShapeParent*> looseOnly;
    looseOnly.Add(pLooseDef);
    ASSERT_EQ(movie->ConvertButtonSymbols(doc->GetMainMovieHolder(), looseOnly), 0);
    EXPECT_EQ(pLooseDef->IsBt(), 1);

    doc->PrepareMovieTree(doc->GetMainMovieHolder());

    CButtonByFrame* pButton0 = OnlyButton(frame);
    CButtonByFrame* pButton1 = OnlyButton(pSecond);
    ASSERT_NE(pButton0, nullptr);
    ASSERT_NE(pButton1, nullptr);
    auto* pButtonDef = dynamic_cast<CShapeButton*>(pButton0->GetParentShape());
    ASSERT_NE(pButtonDef, nullptr);
    EXPECT_EQ(pButton1->GetParentShape(), pButtonDef);
    EXPECT_EQ(pButtonDef->GetRefCount(), 2);
    EXPECT_EQ(pButtonDef->IsBt(), 0);
    EXPECT_EQ(pButtonDef->m_strName, name);
    EXPECT_EQ(pButtonDef->m_bIsMask, 1);
    EXPECT_EQ(pButtonDef->m_nMaskDepth, 4);
    EXPECT_EQ(pButtonDef->GetTransitionCount(), 1);
    EXPECT_EQ(pButtonDef->GetSpinRotateCount(), 1);
    ASSERT_EQ(pButtonDef->GetActionCount(), 1);
    EXPECT_TRUE(pButtonDef->GetAction(0)->IsKindOf(RUNTIME_CLASS(CBtnPlayMovie)));
    ASSERT_NE(pButtonDef->GetOverSound(), nullptr);
    EXPECT_EQ(pButtonDef->GetDownSound(), pButtonDef->GetOverSound());
    EXPECT_EQ(pButtonDef->GetOverSoundLoop(), 2);
    EXPECT_EQ(pButtonDef->GetDownSoundLoop(), 3);
    EXPECT_EQ(pButtonDef->GetHitArea(), 40);
    // The symbol had no other use, so the movie's tidy-up took it; the
    // unused flagged one went with it.
    EXPECT_EQ(movie->FindShapeParent(pDef), -1);
    EXPECT_EQ(movie->GetShapeParentCount(), 1);

    // The button's movie: up (the drawing), over (the same drawing), down (empty).
    CZivMovie* pStates = pButtonDef->GetClipMovie();
    ASSERT_NE(pStates, nullptr);
    EXPECT_EQ(pStates->m_bButtonMovie, 1);
    ASSERT_EQ(pStates->GetKeyFrameCount(), 3);
    ASSERT_EQ(pStates->GetKeyFrame(0)->GetShapeCount(), 1);
    ASSERT_EQ(pStates->GetKeyFrame(1)->GetShapeCount(), 1);
    EXPECT_EQ(pStates->GetKeyFrame(2)->GetShapeCount(), 0);
    // The content is centred on the button's origin and the over drawing
    // lies where the up drawing does.
    const CRect up = BoundsOf(pStates->GetKeyFrame(0)->GetShape(0));
    EXPECT_NEAR(up.left + up.right, 0, 2);
    EXPECT_NEAR(up.top + up.bottom, 0, 2);
    ExpectNear(BoundsOf(pStates->GetKeyFrame(1)->GetShape(0)), up);
    // The copies inside are plain objects.
    for (int i = 0; i < pStates->GetShapeParentCount(); ++i) {
        ExpectNoButtonSettings(pStates->GetShapeParent(i));
        EXPECT_FALSE(pStates->GetShapeParent(i)->IsButton());
    }

    // Each instance stands where the symbol stood, scale included.
    ExpectNear(BoundsOf(pButton0), before0);
    ExpectNear(BoundsOf(pButton1), before1);
    EXPECT_FLOAT_EQ(pButton1->GetScaleX(), 2.0f);

    // A second preparation finds nothing left to convert.
    doc->PrepareMovieTree(doc->GetMainMovieHolder());
    EXPECT_EQ(frame->GetShape(0), pButton0);
    EXPECT_EQ(movie->GetShapeParentCount(), 1);
}

TEST_F(ButtonConversionTest, PreparingTheMovieConvertsFlaggedSymbolsInsideClipsAndGroups)
{
    // A clip whose movie shows a flagged symbol.
    auto* pClip = new CShapeSprite("mcA");
    pClip->InitMovie(doc.get());
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    pClipMovie->AppendNewKeyFrame();
    ASSERT_TRUE(frame->AddShape(new CSpriteByFrame(pClip)));
    CShapeParent* pInner = nullptr;
    CRect innerBefore;
    {
        CCurrentMovieSaver saver(doc.get());
        saver.SetMovie(pClip->GetClipHolder());
        CKeyFrame* pMain = frame;
        frame = pClipMovie->GetKeyFrame(0);
        ShapeByFrame* p = NewSymbol(5, 5);
        pInner = p->GetParentShape();
        pInner->m_bBt = 1;
        innerBefore = BoundsOf(p);
        frame = pMain;
        saver.Restore();
    }
    // A group of the main movie whose member is a flagged symbol.
    ShapeByFrame* pMember = NewSymbol(60, 20);
    frame->RemoveShape(pMember);
    pMember->GetParentShape()->m_bBt = 1;
    const CRect memberBefore = BoundsOf(pMember);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {pMember});
    auto* pGroupDef = static_cast<CShapeGroupParent*>(pGroup->GetParentShape());
    ASSERT_TRUE(frame->AddShape(pGroup));

    doc->PrepareMovieTree(doc->GetMainMovieHolder());

    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    CButtonByFrame* pInnerButton = OnlyButton(pClipMovie->GetKeyFrame(0));
    ASSERT_NE(pInnerButton, nullptr);
    EXPECT_EQ(pClipMovie->FindShapeParent(pInner), -1);
    ASSERT_NE(pInnerButton->GetParentShape()->GetClipMovie(), nullptr);
    EXPECT_EQ(pInnerButton->GetParentShape()->GetClipMovie()->GetKeyFrameCount(), 3);
    ExpectNear(BoundsOf(pInnerButton), innerBefore);
    // The clip's new button is a child of the clip's movie.
    EXPECT_EQ(pInnerButton->GetParentShape()->GetClipHolder()->GetParentHolder(), pClip->GetClipHolder());

    ASSERT_EQ(pGroup->m_Members.GetSize(), 1);
    auto* pMemberButton = dynamic_cast<CButtonByFrame*>(pGroup->m_Members.GetAt(0));
    ASSERT_NE(pMemberButton, nullptr);
    EXPECT_EQ(pMemberButton->GetGroupParent(), pGroupDef);
    ExpectNear(BoundsOf(pMemberButton), memberBefore);
}


// A group of drawn symbols flagged as a button: the button's up state shows
// the group's drawings where the group showed them, and the button keeps
// the sounds of all three states, the up sound included.
TEST_F(ButtonConversionTest, PreparingTheMovieMakesAButtonOfAGroupOfDrawnSymbols)
{
    ShapeByFrame* pLeft = NewSymbol(10, 10);
    ShapeByFrame* pRight = NewSymbol(80, 40);
    frame->RemoveShape(pLeft);
    frame->RemoveShape(pRight);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {pLeft, pRight});
    auto* pGroupDef = static_cast<CShapeGroupParent*>(pGroup->GetParentShape());
    ASSERT_TRUE(frame->AddShape(pGroup));
    const CRect before = BoundsOf(pGroup);
    ASSERT_GT(before.Width(), 100);
    pGroup->Select();
    pGroup->ToggleButton();
    ASSERT_EQ(pGroupDef->IsBt(), 1);
    GiveButtonSettings(pGroupDef);
    CSwfSound* pSound = pGroupDef->GetUpSound();

    doc->PrepareMovieTree(doc->GetMainMovieHolder());

    CButtonByFrame* pButton = OnlyButton(frame);
    ASSERT_NE(pButton, nullptr);
    auto* pButtonDef = dynamic_cast<CShapeButton*>(pButton->GetParentShape());
    ASSERT_NE(pButtonDef, nullptr);
    EXPECT_EQ(pButtonDef->GetUpSound(), pSound);
    EXPECT_EQ(pButtonDef->GetOverSound(), pSound);
    EXPECT_EQ(pButtonDef->GetUpSoundLoop(), 4);
    EXPECT_EQ(pButtonDef->GetOverSoundLoop(), 2);
    EXPECT_EQ(pButtonDef->GetDownSoundLoop(), 3);
    EXPECT_EQ(pButtonDef->GetHitArea(), 40);

    // The up state holds both drawings, centred on the button's origin.
    CZivMovie* pStates = pButtonDef->GetClipMovie();
    ASSERT_NE(pStates, nullptr);
    ASSERT_EQ(pStates->GetKeyFrameCount(), 3);
    CKeyFrame* pUp = pStates->GetKeyFrame(0);
    ASSERT_EQ(pUp->GetShapeCount(), 1);
    const CRect up = BoundsOf(pUp->GetShape(0));
    EXPECT_NEAR(up.Width(), before.Width(), 2);
    EXPECT_NEAR(up.Height(), before.Height(), 2);
    EXPECT_NEAR(up.left + up.right, 0, 2);
    EXPECT_NEAR(up.top + up.bottom, 0, 2);
    // The button stands where the group stood.
    ExpectNear(BoundsOf(pButton), before);
}

} // namespace

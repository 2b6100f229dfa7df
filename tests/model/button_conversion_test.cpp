// Turning a selected symbol instance into a button and back: the
// definition's button flag and the settings each way drops, the shapes that
// are left alone, the refusal inside a button's states, and groups.
#include "actions/ButtonMovieControl.h"
#include "effects/Effect.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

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
        BOOL bAsk = 0;
        int answer = IDYES;
        ShapeByFrame* pInstance = pShape->ConvertSelectedToSymbol(&bAsk, &answer);
        EXPECT_NE(pInstance, nullptr);
        CShapeParent* pOld = pShape->GetParentShape();
        frame->SetShapeAt(pInstance, frame->IndexOfShape(pShape));
        delete pShape;
        if (pOld->GetRefCount() == 0 && doc->GetCurrentMovie()->RemoveShapeParent(pOld))
            delete pOld;
        return pInstance;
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
    CString name;
    doc->GetNewGroupName(name);
    auto* pGroupDef = new CShapeGroupParent(name);
    pGroupDef->AssignNextLevelIn(movie);
    doc->AddShapeParent(pGroupDef);
    auto* pGroup = new CShapeGroup(pGroupDef);
    pGroup->AddMember(pMember);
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

} // namespace

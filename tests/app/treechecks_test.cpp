// The document's checks over the movie tree.
#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qxtest::TestParent;
using qxtest::TestShape;

namespace {

class ScriptAction : public CAction
{
public:
    CAction* Clone() const override { return new ScriptAction; }
    BOOL Save(ZivOutStream&, CZivDoc*) override { return TRUE; }
    BOOL IsScript() const override { return TRUE; }
};

class TreeCheckTest : public qxtest::DocumentTest
{
protected:
    // Places in the movie a clip whose movie is held by the holder.
    TestParent* PlaceClip(CZivMovie* pIn, CZivMovieHolder* pHolder)
    {
        auto* pParent = new TestParent("clip");
        pParent->m_pHolder = pHolder;
        pIn->AddShapeParent(pParent);
        pIn->GetKeyFrame(0)->AddShape(new TestShape(pParent));
        return pParent;
    }
    CZivMovieHolder* NewClip() { return NewClipHolder(); }
};

TEST_F(TreeCheckTest, FindsAFeatureThreeClipsDeepAndSurvivesLoops)
{
    CZivMovie* pMain = doc->GetMainMovie();
    CZivMovieHolder* pA = NewClip();
    CZivMovieHolder* pB = NewClip();
    CZivMovieHolder* pC = NewClip();
    PlaceClip(pMain, pA);
    PlaceClip(pA->GetMovie(), pB);
    PlaceClip(pB->GetMovie(), pA);   // B holds A again: a loop
    PlaceClip(pB->GetMovie(), pB);   // and itself
    BOOL bFound = 1;
    doc->TreeHasVersion8Effects(pMain, bFound);
    EXPECT_FALSE(bFound);
    doc->TreeHasScriptActions(pMain, bFound);
    EXPECT_FALSE(bFound);

    TestParent* pDeep = PlaceClip(pB->GetMovie(), pC);
    pDeep->SetBlendMode(3);
    doc->TreeHasVersion8Effects(pMain, bFound);
    EXPECT_TRUE(bFound);
    pC->GetMovie()->GetKeyFrame(0)->AddAction(new ScriptAction);
    doc->TreeHasScriptActions(pMain, bFound);
    EXPECT_TRUE(bFound);
    // A component's clip is not looked into by the check outside components.
    doc->TreeHasScriptActionsOutsideComponents(pMain, bFound);
    EXPECT_TRUE(bFound);
    pDeep->m_bWindow = 1;
    doc->TreeHasScriptActionsOutsideComponents(pMain, bFound);
    EXPECT_FALSE(bFound);
}

// The walks that change movies reach each movie of the tree once, however
// often it is placed and through loops: a tween rescaled twice, or a walk
// that never ends, would show here. Only tweens counted in frames follow a
// new frame rate.
TEST_F(TreeCheckTest, ChangingWalksVisitEachMovieOnce)
{
    CZivMovie* pMain = doc->GetMainMovie();
    CZivMovieHolder* pA = NewClip();
    CZivMovieHolder* pB = NewClip();
    PlaceClip(pMain, pA);
    PlaceClip(pMain, pA);            // the same clip placed twice
    PlaceClip(pA->GetMovie(), pB);
    PlaceClip(pB->GetMovie(), pA);   // B holds A again: a loop
    CKeyFrame* pInFrames = pA->GetMovie()->GetKeyFrame(0);
    pInFrames->SetTweenUnit(1);
    pInFrames->SetTweenCountRaw(9);
    CKeyFrame* pInSeconds = pB->GetMovie()->GetKeyFrame(0);
    pInSeconds->SetTweenUnit(0);
    pInSeconds->SetTweenCountRaw(9);

    doc->RescaleTweenCountsInTree(pMain, 20, 10);
    EXPECT_EQ(pInFrames->GetTweenCount(doc.get()), 4);
    EXPECT_EQ(pInSeconds->GetTweenCount(doc.get()), 9);

    pB->GetMovie()->m_bDefinedInExport = 1;
    doc->ClearExportFlags(pMain);
    EXPECT_EQ(pB->GetMovie()->m_bDefinedInExport, 0);
    EXPECT_TRUE(doc->IsKeyFrameInMovieTree(pInSeconds));
    CKeyFrame outside;
    EXPECT_FALSE(doc->IsKeyFrameInMovieTree(&outside));
}

} // namespace

// The document's checks over the movie tree.
#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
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

class TreeCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        for (auto* p : holders)
            p->GetMovie()->DeleteContents();
        for (auto* p : holders) {
            p->Release();
            delete p;
        }
        QxSetDocument(nullptr);
    }
    // Places in the movie a clip whose movie is held by the holder.
    TestParent* PlaceClip(CZivMovie* pIn, CZivMovieHolder* pHolder)
    {
        auto* pParent = new TestParent("clip");
        pParent->m_pHolder = pHolder;
        pIn->AddShapeParent(pParent);
        pIn->GetKeyFrame(0)->AddShape(new TestShape(pParent));
        return pParent;
    }
    CZivMovieHolder* NewClip()
    {
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(doc.get());
        pMovie->m_bMainMovie = 0;
        pMovie->AppendNewKeyFrame();
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        holders.push_back(pHolder);
        return pHolder;
    }

    std::unique_ptr<CZivDoc> doc;
    std::vector<CZivMovieHolder*> holders;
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

} // namespace

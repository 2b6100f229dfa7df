// The instance count over the movie tree: a clip shown through two
// definitions is walked once per definition, so what it holds counts twice;
// unused definitions are not counted but their clips are still walked; a
// clip that shows itself or a movie above it ends only that branch.
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class TreeWalkTest : public qxtest::DocumentTest
{
protected:
    // A clip definition in host showing the movie of shown; with bUsed an
    // instance of it in the host's first key frame.
    CShapeSprite* Place(CZivMovie* pHost, CZivMovieHolder* pShown, const char* name, bool bUsed = true)
    {
        auto* pDef = new CShapeSprite;
        pHost->AddShapeParent(pDef);
        pDef->InitMovie(pShown->GetMovie(), pShown);
        pDef->SetName(name);
        if (bUsed)
            pHost->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pDef));
        placed.emplace_back(pHost, pDef);
        return pDef;
    }

    int CountClips(const CZivMovie* pRoot) const
    {
        int count = 0;
        doc->CountUsedParentsInTree(pRoot, CZivMovie::kindClip, count);
        return count;
    }

    // Takes the definitions out again, last first, so that loops between
    // the clips are gone before the movies are.
    void TearDown() override
    {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            auto [pHost, pDef] = *it;
            CKeyFrame* pFrame = pHost->GetKeyFrame(0);
            while (ShapeByFrame* pInstance = pFrame->FindLastShapeByParent(pDef)) {
                pFrame->RemoveShape(pInstance);
                delete pInstance;
            }
            pHost->RemoveShapeParent(pDef);
            delete pDef;
        }
        DocumentTest::TearDown();
    }

    std::vector<std::pair<CZivMovie*, CShapeSprite*>> placed;
};

TEST_F(TreeWalkTest, AClipShownTwiceCountsWhatItHoldsTwice)
{
    CZivMovieHolder* pShared = NewClipHolder(doc->GetMainMovieHolder());
    CZivMovieHolder* pInner = NewClipHolder(doc->GetMainMovieHolder());
    Place(movie, pShared, "a1");
    Place(movie, pShared, "a2");
    Place(movie, pInner, "unused", false);
    Place(pShared->GetMovie(), pInner, "b1");
    // a1 and a2 in the main movie, b1 once through each of them.
    EXPECT_EQ(CountClips(movie), 4);
    // From the shared clip: b1 only.
    EXPECT_EQ(CountClips(pShared->GetMovie()), 1);

    // The next clip made in the main movie is numbered after the four.
    CString name;
    doc->GetNewMovieClipInstanceName(name);
    EXPECT_EQ(name, "mc5");
}

TEST_F(TreeWalkTest, LoopsEndOnlyTheirOwnBranch)
{
    CZivMovieHolder* pA = NewClipHolder(doc->GetMainMovieHolder());
    CZivMovieHolder* pB = NewClipHolder(doc->GetMainMovieHolder());
    Place(movie, pA, "a");
    Place(pA->GetMovie(), pA, "self");
    Place(pA->GetMovie(), pB, "b");
    Place(pB->GetMovie(), pA, "back");
    Place(pB->GetMovie(), pB, "selfB");
    // main: a; A: self, b; B (through b): back, selfB. The loops are not
    // entered again.
    EXPECT_EQ(CountClips(movie), 5);
}

} // namespace

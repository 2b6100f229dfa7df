// The document's walks for where a clip's movie is placed and for the movie
// that holds a definition: places are counted once per place (a clip placed
// twice counts what it holds twice), clips shown by symbol glyphs count,
// unused definitions do not, and a clip that shows itself ends the walk.
#include "model/GlyphParent.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class MovieUsageTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        target = NewClipHolder(doc->GetMainMovieHolder());
        shared = NewClipHolder(doc->GetMainMovieHolder());
        glyphMovie = NewClipHolder(doc->GetMainMovieHolder());
    }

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
        return pDef;
    }

    // main: a1 and a2 show "shared", which places the target once (t1);
    // a symbol glyph of main shows a clip that places the target (t2); an
    // unused definition of main shows the target too.
    void BuildTree()
    {
        Place(movie, shared, "a1");
        Place(movie, shared, "a2");
        t1 = Place(shared->GetMovie(), target, "t1");
        auto* pGlyph = new CSpriteGlyphParent;
        pGlyph->InitMovie(glyphMovie->GetMovie(), glyphMovie);
        movie->AddSymbolGlyphParent(pGlyph);
        t2 = Place(glyphMovie->GetMovie(), target, "t2");
        Place(movie, target, "unused", false);
    }

    CZivMovieHolder* target = nullptr;
    CZivMovieHolder* shared = nullptr;
    CZivMovieHolder* glyphMovie = nullptr;
    CShapeSprite* t1 = nullptr;
    CShapeSprite* t2 = nullptr;
};

TEST_F(MovieUsageTest, CountsEveryPlaceThroughEachParentAndThroughSymbolGlyphs)
{
    BuildTree();
    int count = 0;
    doc->CountMovieUsages(nullptr, nullptr, movie, target->GetMovie(), count);
    // Twice through a1 and a2, once through the glyph's clip.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(doc->CountSymbolUses(movie, target->GetMovie()), 3);
    // The counter is raised, not set.
    doc->CountMovieUsages(nullptr, nullptr, movie, target->GetMovie(), count);
    EXPECT_EQ(count, 6);
}

TEST_F(MovieUsageTest, CollectsOneRecordPerPlaceThroughTheDefinitions)
{
    BuildTree();
    doc->CollectMovieUsages(nullptr, nullptr, movie, target->GetMovie());
    // The glyph's clip is not followed by this walk.
    ASSERT_EQ(doc->GetMovieUsageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc->GetMovieUsage(i)->GetMovie(), shared->GetMovie());
        EXPECT_EQ(doc->GetMovieUsage(i)->GetShapeParent(), t1);
    }
    doc->ClearMovieUsages();
    EXPECT_EQ(doc->GetMovieUsageCount(), 0);
}

TEST_F(MovieUsageTest, FindsTheMovieOfADefinitionAtAnyDepth)
{
    BuildTree();
    CShapeSprite* pDeep = Place(target->GetMovie(), shared, "deep", false);
    EXPECT_EQ(doc->FindMovieOfParent(movie, t1), shared->GetMovie());
    // main -> a1 -> shared -> t1 -> target.
    EXPECT_EQ(doc->FindMovieOfParent(movie, pDeep), target->GetMovie());
    // Only the definitions' clips are followed.
    EXPECT_EQ(doc->FindMovieOfParent(movie, t2), nullptr);
    EXPECT_EQ(doc->FindMovieOfParent(movie, nullptr), nullptr);
}

TEST_F(MovieUsageTest, ClipsThatShowThemselvesOrEachOtherEndTheWalk)
{
    // shared places itself and the target; the target places shared.
    Place(movie, shared, "a1");
    CShapeSprite* pSelf = Place(shared->GetMovie(), shared, "self");
    Place(shared->GetMovie(), target, "t1");
    CShapeSprite* pBack = Place(target->GetMovie(), shared, "back");
    int count = 0;
    doc->CountMovieUsages(nullptr, nullptr, movie, target->GetMovie(), count);
    EXPECT_EQ(count, 1);
    count = 0;
    doc->CountMovieUsages(nullptr, nullptr, movie, shared->GetMovie(), count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(doc->FindMovieOfParent(movie, pBack), target->GetMovie());

    // The loops go before the movies do.
    for (auto [pHost, pDef] : {std::pair{target->GetMovie(), pBack}, {shared->GetMovie(), pSelf}}) {
        CKeyFrame* pFrame = pHost->GetKeyFrame(0);
        ShapeByFrame* pInstance = pFrame->FindLastShapeByParent(pDef);
        pFrame->RemoveShape(pInstance);
        delete pInstance;
        pHost->RemoveShapeParent(pDef);
        delete pDef;
    }
}

} // namespace

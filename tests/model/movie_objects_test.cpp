// Object queries and per-object passes of a movie: nesting, the clipboard's
// references to a clip, masked layers, filter spans, rotation centres,
// effect stripping, the last-frame motion script and shared export ids.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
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

class FilterEffect : public CEffect
{
public:
    BOOL IsFilter() const override { return 1; }
};

class ScriptEffect : public CMotionScriptEffect
{
public:
    BOOL IsMotionScript() const override { return 1; }
};

class MovieObjectsTest : public qxtest::DocumentTest
{
protected:
    TestParent* AddParent(CZivMovie* pMovie, int level = -1)
    {
        auto* p = new TestParent("", level);
        pMovie->AddShapeParent(p);
        return p;
    }
    TestShape* Place(CZivMovie* pMovie, CShapeParent* pParent, int frame = 0)
    {
        while (pMovie->GetKeyFrameCount() <= frame)
            pMovie->AppendNewKeyFrame();
        auto* pShape = new TestShape(pParent);
        EXPECT_TRUE(pMovie->GetKeyFrame(frame)->AddShape(pShape));
        return pShape;
    }
    // A clip movie placed in the given movie through a definition.
    CZivMovie* PlaceClip(CZivMovie* pInto, CZivMovieHolder* pParentHolder, CZivMovie* pExisting = nullptr)
    {
        CZivMovieHolder* pHolder = nullptr;
        for (auto* p : holders)
            if (p->GetMovie() == pExisting)
                pHolder = p;
        if (!pHolder)
            pHolder = NewClipHolder(pParentHolder);
        TestParent* pDef = AddParent(pInto);
        pDef->m_pHolder = pHolder;
        return pHolder->GetMovie();
    }
};

TEST_F(MovieObjectsTest, NestedMoviesAreFoundAtAnyDepthAndLoopsEnd)
{
    CZivMovie* pA = PlaceClip(movie, doc->GetMainMovieHolder());
    CZivMovie* pB = PlaceClip(pA, doc->GetMainMovieHolder());
    PlaceClip(pB, doc->GetMainMovieHolder(), pA);   // B holds A again: a loop
    CZivMovie unrelated;

    struct Case { const CZivMovie* pFrom; const CZivMovie* pSought; int expected; } cases[] = {
        {movie, movie, 1}, {movie, pB, 1}, {pB, pA, 1}, {pA, movie, 0}, {movie, &unrelated, 0},
    };
    for (const Case& c : cases) {
        int found = 0;
        c.pFrom->FindNestedMovie(c.pSought, found);
        EXPECT_EQ(c.expected, found);
    }
    // The caller's flag is never cleared.
    int found = 1;
    pA->FindNestedMovie(&unrelated, found);
    EXPECT_EQ(1, found);
}

TEST_F(MovieObjectsTest, ClipboardReferencesToAClip)
{
    CZivMovie* pClip = PlaceClip(movie, doc->GetMainMovieHolder());
    TestParent* pClipDef = static_cast<TestParent*>(movie->GetShapeParent(0));
    TestParent* pPlain = AddParent(movie);
    EXPECT_EQ(0, movie->IsMovieOnClipboard(pClip));
    EXPECT_EQ(0, movie->IsMovieOnClipboard(nullptr));

    movie->AddCopiedShape(new TestShape(pPlain));
    EXPECT_EQ(0, movie->IsMovieOnClipboard(pClip));
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    ASSERT_TRUE(pFrame->AddShape(new TestShape(pClipDef)));
    movie->AddToFrameBuffer(pFrame);
    EXPECT_EQ(1, movie->IsMovieOnClipboard(pClip));

    movie->ClearCopyBuffers();
    movie->AddCopiedShape(new TestShape(pClipDef));
    EXPECT_EQ(1, movie->IsMovieOnClipboard(pClip));
    movie->ClearCopyBuffers();
}

TEST_F(MovieObjectsTest, RemovingADefinitionKeepsItAlive)
{
    TestParent* pA = AddParent(movie);
    TestParent* pB = AddParent(movie);
    Place(movie, pB);
    EXPECT_EQ(1, movie->RemoveShapeParent(pB));
    EXPECT_EQ(0, movie->HasShapeParent(pB));
    EXPECT_EQ(1, movie->HasShapeParent(pA));
    EXPECT_EQ(0, movie->RemoveShapeParent(pB));
    EXPECT_EQ(1, pB->GetRefCount());
    EXPECT_EQ(movie->GetShapeParent(0), pA);
    movie->AddShapeParent(pB);   // back to its owner for the clean-up
}

TEST_F(MovieObjectsTest, AMaskMarksTheObjectsItsDepthReaches)
{
    TestParent* p1 = AddParent(movie, 1);
    TestParent* p2 = AddParent(movie, 2);
    TestParent* p3 = AddParent(movie, 3);
    TestParent* pMask = AddParent(movie, 4);
    for (CShapeParent* p : {static_cast<CShapeParent*>(p1), static_cast<CShapeParent*>(p2),
                            static_cast<CShapeParent*>(p3), static_cast<CShapeParent*>(pMask)})
        Place(movie, p);
    pMask->SetIsMask(1);
    pMask->SetMaskDepth(2);

    movie->MarkMaskedLayers();
    EXPECT_EQ(0, p1->m_bMaskedMark);
    EXPECT_EQ(1, p2->m_bMaskedMark);
    EXPECT_EQ(1, p3->m_bMaskedMark);
    EXPECT_EQ(0, pMask->m_bMaskedMark);

    // Without the mask the marks go.
    pMask->SetIsMask(0);
    movie->MarkMaskedLayers();
    EXPECT_EQ(0, p2->m_bMaskedMark);
    EXPECT_EQ(0, p3->m_bMaskedMark);
}

TEST_F(MovieObjectsTest, FilterSpansCountTheFramesBetweenFirstAndLastUse)
{
    // Key frames with 3, 4 and 5 tweens.
    struct Case { std::vector<int> frames; int expected; } cases[] = {
        {{2}, 1},        // only in the final key frame: it shows once
        {{0, 1}, 9},     // (3 + 1) + (4 + 1)
        {{1, 2}, 6},     // (4 + 1) + (5 + 1) - 5
        {{}, 0},         // a definition no one uses keeps its span
    };
    while (movie->GetKeyFrameCount() < 3)
        movie->AppendNewKeyFrame();
    for (int f = 0; f < 3; ++f)
        movie->GetKeyFrame(f)->SetTweenCountRaw(3 + f);
    int n = 0;
    for (const Case& c : cases) {
        TestParent* p = AddParent(movie);
        p->AddFilterEffect(new FilterEffect);
        for (int f : c.frames)
            Place(movie, p, f);
        movie->ComputeFilterSpans();
        EXPECT_EQ(c.expected, p->m_nFilterSpan) << "case " << n++;
    }
}

TEST_F(MovieObjectsTest, RotationCentresTurnIntoCanvasUnits)
{
    QxMainWindow().nOriginX = 10;
    QxMainWindow().nOriginY = 20;
    QxMainWindow().fZoom = 2.0f;
    TestParent* pSet = AddParent(movie);
    TestParent* pUnset = AddParent(movie);
    pSet->m_fRx = 110.0f;
    pSet->m_fRy = 60.0f;
    pUnset->m_fRx = -1.0f;
    pUnset->m_fRy = -1.0f;
    movie->ConvertRotationCentres(nullptr);
    EXPECT_FLOAT_EQ(50.0f, pSet->m_fRx);
    EXPECT_FLOAT_EQ(20.0f, pSet->m_fRy);
    EXPECT_FLOAT_EQ(-1.0f, pUnset->m_fRx);
    EXPECT_FLOAT_EQ(-1.0f, pUnset->m_fRy);

    // A zoom of 0 leaves the centres as they are.
    QxMainWindow().fZoom = 0.0f;
    movie->ConvertRotationCentres(nullptr);
    EXPECT_FLOAT_EQ(50.0f, pSet->m_fRx);
}

TEST_F(MovieObjectsTest, OnlySelectedObjectsLoseTheirEffects)
{
    TestParent* pSelected = AddParent(movie);
    TestParent* pOther = AddParent(movie);
    TestParent* pPlain = AddParent(movie);
    pSelected->AddFilterEffect(new FilterEffect);
    pSelected->AddMotionScript(new ScriptEffect);
    pOther->AddFilterEffect(new FilterEffect);
    Place(movie, pSelected)->Select();
    Place(movie, pOther);
    Place(movie, pPlain)->Select();

    int found = 0;
    movie->StripEffectsOfSelection(found);
    EXPECT_EQ(1, found);
    EXPECT_EQ(0, pSelected->GetFilterEffectCount());
    EXPECT_EQ(0, pSelected->GetMotionScriptCount());
    EXPECT_EQ(1, pOther->GetFilterEffectCount());

    // Nothing left to strip: the flag is not raised.
    found = 0;
    movie->StripEffectsOfSelection(found);
    EXPECT_EQ(0, found);
}

TEST_F(MovieObjectsTest, LastFrameStartsAMotionScript)
{
    struct Case { std::vector<int> frames; int frameCount; BOOL bMain; int expected; } cases[] = {
        {{0}, 1, 1, 1},      // one key frame
        {{1}, 2, 1, 1},      // new in the last key frame
        {{0, 1}, 2, 1, 0},   // carried over from the key frame before
        {{0}, 2, 1, 0},      // not in the last key frame
        {{0}, 1, 0, 0},      // a clip's movie never
    };
    for (const Case& c : cases) {
        CZivMovie m;
        m.SetDocument(doc.get());
        m.m_bMainMovie = c.bMain;
        auto* p = new TestParent;
        m.AddShapeParent(p);
        p->AddMotionScript(new ScriptEffect);
        while (m.GetKeyFrameCount() < c.frameCount)
            m.AppendNewKeyFrame();
        for (int f : c.frames)
            m.GetKeyFrame(f)->AddShape(new TestShape(p));
        EXPECT_EQ(c.expected, m.LastFrameStartsMotionScript()) << c.frames.size() << " " << c.frameCount;
        m.DeleteContents();
    }
}

TEST_F(MovieObjectsTest, SharedExportIdsGoToUnwrittenCopiesOfTheFile)
{
    auto* pA = new CSwfSound("a.wav");
    auto* pWritten = new CSwfSound("a.wav");
    auto* pOtherCase = new CSwfSound("A.wav");
    auto* pB = new CSwfSound("b.wav");
    pWritten->m_nExportId = 3;
    for (CSwfSound* p : {pA, pWritten, pOtherCase, pB})
        movie->AddSound(p);
    movie->ShareSoundExportId("a.wav", 7);
    EXPECT_EQ(7, pA->m_nExportId);
    EXPECT_EQ(3, pWritten->m_nExportId);
    EXPECT_EQ(-1, pOtherCase->m_nExportId);
    EXPECT_EQ(-1, pB->m_nExportId);

    auto* pBitmap = new CShapeBitmap("p.png");
    auto* pOtherBitmap = new CShapeBitmap("q.png");
    movie->AddShapeBitmap(pBitmap);
    movie->AddShapeBitmap(pOtherBitmap);
    movie->ShareBitmapExportId("p.png", 9);
    EXPECT_EQ(9, pBitmap->m_nExportId);
    EXPECT_EQ(-1, pOtherBitmap->m_nExportId);
}

// The project hands a written file's id to every movie: the main movie, a
// clip at any depth and a clip of the library alone.
TEST_F(MovieObjectsTest, ASharedExportIdReachesEveryMovieOfTheProject)
{
    CZivMovie* pClip = PlaceClip(movie, doc->GetMainMovieHolder());
    CZivMovie* pInner = PlaceClip(pClip, doc->GetMainMovieHolder());
    auto* pLibrary = new CZivMovie;
    pLibrary->SetDocument(doc.get());
    pLibrary->m_bMainMovie = 0;
    pLibrary->AppendNewKeyFrame();
    ASSERT_TRUE(doc->AddLibMovieClip(pLibrary));

    struct Case { CZivMovie* pMovie; const char* file; int before; int after; } cases[] = {
        {movie, "a.wav", -1, 7}, {pInner, "a.wav", -1, 7}, {pLibrary, "a.wav", -1, 7},
        {pClip, "a.wav", 4, 4}, {pClip, "b.wav", -1, -1},
    };
    std::vector<CSwfSound*> sounds;
    for (const Case& c : cases) {
        sounds.push_back(new CSwfSound(c.file));
        sounds.back()->m_nExportId = c.before;
        c.pMovie->AddSound(sounds.back());
    }
    auto* pMainBitmap = new CShapeBitmap("p.png");
    auto* pLibraryBitmap = new CShapeBitmap("p.png");
    movie->AddShapeBitmap(pMainBitmap);
    pLibrary->AddShapeBitmap(pLibraryBitmap);

    doc->ShareSoundExportId("a.wav", 7);
    doc->ShareBitmapExportId("p.png", 9);
    for (size_t i = 0; i < sounds.size(); ++i)
        EXPECT_EQ(cases[i].after, sounds[i]->m_nExportId) << i;
    EXPECT_EQ(9, pMainBitmap->m_nExportId);
    EXPECT_EQ(9, pLibraryBitmap->m_nExportId);
}

} // namespace

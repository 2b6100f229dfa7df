// The movie's refresh broadcasts through the document: which key frames and
// which shapes each one reaches, the fix-ups after key frames were deleted,
// the preview preparation of the side frames and the sizing of the tween-shape
// list.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/TweenShape.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using qxtest::PolyShape;
using qxtest::TestParent;

namespace {

// A shape that counts the refreshes of its links to the document.
class ProbeShape : public PolyShape
{
public:
    explicit ProbeShape(CShapeParent* pParent) : PolyShape(pParent) {}
    void AttachToDocument(CZivProjectFile* pDoc) override
    {
        ++m_nAttached;
        m_pAttachedTo = pDoc;
    }
    int m_nAttached = 0;
    CZivProjectFile* m_pAttachedTo = nullptr;
};

class CountedTween : public CTweenShape
{
public:
    explicit CountedTween(int* pDeleted) : CTweenShape(nullptr, 0, 0, nullptr, 0, nullptr, 0), m_pDeleted(pDeleted) {}
    ~CountedTween() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

constexpr int kFrames = 3;
constexpr int kCurrent = 1;

class RefreshTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        while (movie->GetKeyFrameCount() < kFrames)
            movie->AppendNewKeyFrame();
        QxMainWindow().nCurrentKeyFrame = kCurrent;
    }
    void TearDown() override
    {
        // The shapes go before the point identities they name.
        doc.reset();
        identities.clear();
        DocumentTest::TearDown();
        QxMainWindow() = QxMainWindowState();
    }

    // One probe per key frame, selected, with a flagged point, a partner,
    // its tween mark set and its definition's tween counter running; the
    // frames' list marks cleared.
    void PlaceProbes()
    {
        for (int f = 0; f < kFrames; ++f) {
            auto* pDef = new TestParent("p");
            movie->AddShapeParent(pDef);
            pDef->m_nTweenCounter = 5;
            auto* pShape = new ProbeShape(pDef);
            identities.push_back(std::make_unique<CVertexParent>());
            pShape->AddPoint(identities.back().get(), 1, 1)->SetFlagged();
            pShape->Select();
            pShape->m_bTweenDone = 1;
            probes[f] = pShape;
            CKeyFrame* pFrame = movie->GetKeyFrame(f);
            pFrame->AddShape(pShape);
            pFrame->m_bContentChanged = 0;
            pFrame->m_bOverviewChanged = 0;
        }
        for (int f = 0; f < kFrames; ++f)
            probes[f]->m_pTweenLink = probes[(f + 1) % kFrames];
        bones = new TestParent("b");
        bones->m_nTweenCounter = 5;
        movie->AddBonesParent(bones);
    }

    int tweensDeleted = 0;   // the movie deletes what it holds at tear-down
    std::vector<std::unique_ptr<CVertexParent>> identities;   // outlive the shapes
    std::array<ProbeShape*, kFrames> probes{};
    TestParent* bones = nullptr;
};

// ---------------------------------------------------------------------------
// Broadcasts

TEST_F(RefreshTest, EachBroadcastReachesTheFramesAndShapesItNames)
{
    using PerFrame = std::array<int, kFrames>;   // 1 where the state changed
    struct Case {
        const char* name;
        std::function<void(CZivDoc&)> run;
        BOOL bCounters;                          // definitions' tween counters reset
        PerFrame linkCleared, markCleared, unselected, unflagged, attached, listsMarked;
    };
    const PerFrame none{0, 0, 0}, current{0, 1, 0}, all{1, 1, 1};
    const std::vector<Case> cases = {
        {"shape caches", [](CZivDoc& d) { d.ResetShapeCaches(); }, 1, current, none, none, none, none, none},
        {"effect caches A", [](CZivDoc& d) { d.ResetEffectCachesA(); }, 0, none, current, none, none, none, none},
        {"effect caches B", [](CZivDoc& d) { d.ResetEffectCachesB(); }, 0, current, none, none, none, none, none},
        {"all frames", [](CZivDoc& d) { d.UpdateAllFrames(); }, 1, current, none, all, none, current, none},
        {"all frames B", [](CZivDoc& d) { d.UpdateAllFramesB(); }, 0, current, current, none, all, current, none},
        {"bones frames", [](CZivDoc& d) { d.UpdateBonesFrames(); }, 0, none, none, none, none, current, none},
        {"notify", [](CZivDoc& d) { d.NotifyFrames(); }, 0, none, none, none, none, all, none},
        {"key-frame items", [](CZivDoc& d) { d.RefreshKeyFrameItems(); }, 0, none, none, none, none, none, all},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceProbes();
        c.run(*doc);
        for (int f = 0; f < kFrames; ++f) {
            const ProbeShape* p = probes[f];
            const CKeyFrame* pFrame = movie->GetKeyFrame(f);
            const std::string where = std::string(c.name) + ", frame " + std::to_string(f);
            EXPECT_EQ(p->GetTweenLink() == nullptr, c.linkCleared[f] == 1) << where;
            EXPECT_EQ(p->m_bTweenDone == 0, c.markCleared[f] == 1) << where;
            EXPECT_EQ(!p->IsSelected(), c.unselected[f] == 1) << where;
            EXPECT_EQ(!p->GetVertex(0)->IsFlagged(), c.unflagged[f] == 1) << where;
            EXPECT_EQ(p->m_nAttached, c.attached[f]) << where;
            if (p->m_nAttached) {
                EXPECT_EQ(p->m_pAttachedTo, doc.get()) << where;
            }
            EXPECT_EQ(pFrame->m_bContentChanged && pFrame->m_bOverviewChanged, c.listsMarked[f] == 1) << where;
            EXPECT_EQ(p->GetParentShape()->m_nTweenCounter == 0, c.bCounters == 1) << where;
        }
        EXPECT_EQ(bones->m_nTweenCounter == 0, c.bCounters == 1) << c.name;
        TearDown();
    }
}

TEST_F(RefreshTest, FramesValueBecomesEveryKeyFramesTweenCount)
{
    doc->m_nDefaultTweens = 10;
    doc->SetFramesValue(4);
    for (int f = 0; f < kFrames; ++f)
        EXPECT_EQ(movie->GetKeyFrame(f)->GetTweenCount(doc.get()), 4) << f;
    // The default count is kept as "follow the default".
    doc->SetFramesValue(10);
    doc->m_nDefaultTweens = 7;
    for (int f = 0; f < kFrames; ++f)
        EXPECT_EQ(movie->GetKeyFrame(f)->GetTweenCount(doc.get()), 7) << f;
}

TEST_F(RefreshTest, BroadcastsGoToTheMovieBeingEdited)
{
    PlaceProbes();
    CZivMovie clip;
    clip.m_bMainMovie = 0;
    clip.SetDocument(doc.get());
    clip.AppendNewKeyFrame();
    auto* pDef = new TestParent("c");
    clip.AddShapeParent(pDef);
    auto* pInClip = new ProbeShape(pDef);
    clip.GetKeyFrame(0)->AddShape(pInClip);
    doc->ZvDocCurrentMovie = &clip;
    doc->NotifyFrames();
    doc->ZvDocCurrentMovie = movie;
    EXPECT_EQ(pInClip->m_nAttached, 1);
    for (const ProbeShape* p : probes)
        EXPECT_EQ(p->m_nAttached, 0);
}

// ---------------------------------------------------------------------------
// After key frames were deleted

TEST_F(RefreshTest, AfterDeletionTheCurrentSceneCountsWhatIsLeft)
{
    struct Case {
        const char* name;
        BOOL bClipEdited;          // a clip's timeline is the one being edited
        int deleted;
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        {"two frames of the current scene", 0, 2, {2, 1, 1}},
        {"every frame of the current scene", 0, 3, {2, 0, 1}},
        {"a clip's frames", 1, 1, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        while (movie->GetKeyFrameCount() < 6)
            movie->AppendNewKeyFrame();
        doc->DeleteAllScenes();
        for (int n : {2, 3, 1}) {
            auto* pScene = new CScene("s");
            pScene->SetFrameCount(n);
            doc->AddScene(pScene);
        }
        doc->SetCurrentScene(1);
        CZivMovie clip;
        clip.m_bMainMovie = 0;
        clip.SetDocument(doc.get());
        CZivMovie* pEdited = c.bClipEdited ? &clip : movie;
        while (pEdited->GetKeyFrameCount() < 6)
            pEdited->AppendNewKeyFrame();
        doc->ZvDocCurrentMovie = pEdited;
        for (int i = 0; i < c.deleted; ++i) {
            CKeyFrame* pFrame = pEdited->GetKeyFrame(2);
            ASSERT_TRUE(pEdited->RemoveKeyFrame(pFrame)) << c.name;
            delete pFrame;
        }
        doc->m_nCachedFrameA = 4;
        doc->m_nCachedFrameB = 5;
        doc->SetModifiedFlag(FALSE);
        pEdited->SetChangedFlagA(0);
        pEdited->SetChangedFlagB(0);

        doc->AfterKeyFramesDeleted();

        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(doc->GetScene(s)->GetFrameCount(), c.expected[static_cast<size_t>(s)]) << c.name << s;
        EXPECT_EQ(doc->m_nCachedFrameA, -1) << c.name;
        EXPECT_EQ(doc->m_nCachedFrameB, -1) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        EXPECT_TRUE(pEdited->GetChangedFlagA() && pEdited->GetChangedFlagB()) << c.name;
        doc->ZvDocCurrentMovie = movie;
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// Side frames and tween shapes

TEST_F(RefreshTest, SideFramesArePreparedOnlyInTheMainMovie)
{
    for (BOOL bMain : {1, 0}) {
        movie->m_bMainMovie = bMain;
        auto* pSide = movie->GetKeyFrame(0)->NewBlankKeyFrame();
        auto* pDef = new TestParent("s");
        movie->AddShapeParent(pDef);
        auto* pShape = new ProbeShape(pDef);
        pSide->AddShape(pShape);
        movie->AddAltKeyFrame(pSide);
        doc->PrepareSecondFrames();
        EXPECT_EQ(pShape->m_nAttached, bMain ? 1 : 0) << bMain;
        movie->DeleteAltKeyFrames();
    }
    movie->m_bMainMovie = 1;
}

TEST_F(RefreshTest, SizingTheTweenListEmptiesEveryEntry)
{
    int& deleted = tweensDeleted;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(movie->AppendTweenShape(new CountedTween(&deleted)));

    movie->SetTweenShapeCount(2);
    ASSERT_EQ(movie->GetTweenShapeCount(), 2);
    EXPECT_EQ(movie->GetTweenShape(0), nullptr);
    EXPECT_EQ(movie->GetTweenShape(1), nullptr);
    EXPECT_EQ(deleted, 3);

    // Sized to nothing the list stays; the next builds take its places
    // from the start and the tweens they replace go.
    auto* pKept = new CountedTween(&deleted);
    ASSERT_TRUE(movie->AppendTweenShape(pKept));
    movie->SetTweenShapeCount(0);
    ASSERT_EQ(movie->GetTweenShapeCount(), 2);
    EXPECT_EQ(movie->GetTweenShape(0), pKept);
    auto* pNew = new CountedTween(&deleted);
    ASSERT_TRUE(movie->AppendTweenShape(pNew));
    EXPECT_EQ(movie->GetTweenShape(0), pNew);
    EXPECT_EQ(deleted, 4);
}

} // namespace

// The document object: what it owns (swatches, preloader, library, writers,
// easing list), the forwarders that reach the movie being edited, the checks
// over the movie tree, the objects-tree walk of a movie holder and the small
// document commands.
#include "app/MainFrame.h"
#include "app/UrlSecurityDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/ProgramWindow.h"
#include "platform/CmdTarget.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "swf/ExportSwf.h"
#include "text/fonts/ShapeFont.h"
#include "../model/ShapeFixtures.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using qxtest::TestParent;
using qxtest::TestShape;

namespace {

// An owned object that tells when it is deleted.
class Tracked : public CObject
{
public:
    explicit Tracked(int* pDeleted = nullptr) : m_pDeleted(pDeleted) {}
    ~Tracked() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }
    int* m_pDeleted;
};

class TrackedFont : public CShapeFont
{
public:
    explicit TrackedFont(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~TrackedFont() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// A definition with the features that decide the SWF version.
class FeatureParent : public TestParent
{
public:
    explicit FeatureParent(LPCTSTR name = "") : TestParent(name) {}
    BOOL IsGifClipParent() const override { return m_bGif; }
    BOOL Is3DClipParent() const override { return m_b3D; }
    BOOL IsImageButton() const override { return m_bImageButton; }
    BOOL HasExternalUrls() const override { return m_bUrls; }
    BOOL IsVersion6Component() const override { return m_bV6Component; }
    BOOL IsVersion9Component() const override { return m_bV9Component; }
    BOOL IsTextField() const override { return m_bField; }
    int GetFieldEmbedFlags() const override { return m_bField ? 1 : 0; }
    BOOL m_bGif = 0, m_b3D = 0, m_bImageButton = 0, m_bUrls = 0, m_bV6Component = 0, m_bV9Component = 0,
         m_bField = 0;
};

class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        QxApp() = QxAppSettings();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        main = doc->GetMainMovie();
    }
    void TearDown() override
    {
        for (auto* p : holders)
            p->GetMovie()->DeleteContents();
        for (auto* p : holders) {
            p->Release();
            delete p;
        }
        doc.reset();
        QxSetDocument(nullptr);
        QxApp() = QxAppSettings();
    }
    CZivMovieHolder* NewClip(CZivMovieHolder* pParentHolder = nullptr)
    {
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(doc.get());
        pMovie->m_bMainMovie = 0;
        pMovie->AppendNewKeyFrame();
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        pHolder->SetParentHolder(pParentHolder);
        holders.push_back(pHolder);
        return pHolder;
    }
    // Places the clip of the holder in the movie under the instance name.
    FeatureParent* PlaceClip(CZivMovie* pIn, CZivMovieHolder* pHolder, LPCTSTR name = "clip")
    {
        auto* pParent = new FeatureParent(name);
        pParent->m_pHolder = pHolder;
        pIn->AddShapeParent(pParent);
        pIn->GetKeyFrame(0)->AddShape(new TestShape(pParent));
        return pParent;
    }
    FeatureParent* PlaceObject(CZivMovie* pIn)
    {
        auto* pParent = new FeatureParent("obj");
        pIn->AddShapeParent(pParent);
        pIn->GetKeyFrame(0)->AddShape(new TestShape(pParent));
        return pParent;
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* main = nullptr;
    std::vector<CZivMovieHolder*> holders;
};

// ---------------------------------------------------------------------------
// What the document owns

TEST_F(DocumentTest, SwatchListsKeepAtMost36)
{
    struct Case {
        const char* name;
        int emptySlot;     // an empty slot in the full list, or -1
        int index;         // where the new swatch goes
        int expectAt;      // where it is found afterwards, or -1 when it was dropped
        int expectDeleted; // old swatches deleted
    };
    const Case cases[] = {
        {"first free place of a full list is past the end", -1, -1, -1, 0},
        {"a free slot is filled", 5, -1, 5, 0},
        {"inserted at the front", -1, 0, 0, 1},
        {"inserted before the limit", -1, 35, 35, 1},
        {"inserted past the end", -1, 80, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteSamples();
        int deleted = 0;
        for (int i = 0; i < CZivDoc::kMaxSamples; ++i)
            doc->AddSolidSample(new Tracked(&deleted), -1);
        if (c.emptySlot >= 0) {
            delete doc->GetSolidSample(c.emptySlot);
            doc->m_SolidSamples[c.emptySlot] = nullptr;
            deleted = 0;
        }
        int newDeleted = 0;
        auto* pNew = new Tracked(&newDeleted);
        doc->AddSolidSample(pNew, c.index);
        EXPECT_EQ(doc->GetSolidSampleCount(), CZivDoc::kMaxSamples);
        EXPECT_EQ(deleted, c.expectDeleted);
        if (c.expectAt >= 0) {
            EXPECT_EQ(doc->GetSolidSample(c.expectAt), pNew);
            EXPECT_EQ(newDeleted, 0);
        } else {
            EXPECT_EQ(newDeleted, 1);
        }
        doc->DeleteSamples();   // while the counters the swatches hold live
    }
    // The gradient list has its own limit and is emptied with the main movie.
    int deleted = 0;
    doc->AddGradientSample(new Tracked(&deleted), -1);
    main->DeleteContents();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(doc->GetGradientSampleCount(), 0);
    EXPECT_EQ(doc->GetSolidSampleCount(), 0);
}

TEST_F(DocumentTest, RemovingASwatchDoesNotDeleteIt)
{
    int deleted = 0;
    Tracked kept(&deleted);
    doc->AddGradientSample(new Tracked(&deleted), -1);
    doc->AddGradientSample(&kept, -1);
    doc->RemoveGradientSample(1);
    doc->RemoveGradientSample(7);   // outside the list: nothing
    EXPECT_EQ(doc->GetGradientSampleCount(), 1);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(doc->GetGradientSample(1), nullptr);
    doc->DeleteSamples();
    EXPECT_EQ(deleted, 1);
}

TEST_F(DocumentTest, PreloaderFollowsTheLastSetting)
{
    int deleted = 0;
    doc->SetPreloader(new Tracked(&deleted));
    EXPECT_TRUE(doc->m_bHasPreloader);
    doc->SetPreloader(new Tracked(&deleted));
    EXPECT_EQ(deleted, 1);
    doc->SetPreloader(nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(doc->m_bHasPreloader);
    EXPECT_EQ(doc->GetPreloader(), nullptr);

    // A new document drops the preloader and the page script.
    doc->SetPreloader(new Tracked(&deleted));
    doc->SetJQueryScript(new Tracked(&deleted));
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(deleted, 4);
    EXPECT_FALSE(doc->m_bHasPreloader);
}

TEST_F(DocumentTest, LibraryCountsOneUsePerAsset)
{
    auto* pBitmap = new CShapeBitmap;
    EXPECT_TRUE(doc->AddLibBitmap(pBitmap));
    EXPECT_FALSE(doc->AddLibBitmap(pBitmap));
    EXPECT_EQ(doc->GetLibBitmapCount(), 1);
    EXPECT_EQ(pBitmap->GetUseCount(), 1);
    pBitmap->AddRef();   // a placed object uses it too

    int fontsDeleted = 0;
    auto* pLibraryOnly = new TrackedFont(&fontsDeleted);
    auto* pInText = new TrackedFont(&fontsDeleted);
    pInText->AddRef();   // a text object uses this one
    doc->AddLibFont(pLibraryOnly);
    doc->AddLibFont(pInText);
    EXPECT_TRUE(doc->RemoveLibFont(pInText));
    EXPECT_FALSE(doc->RemoveLibFont(pInText));
    EXPECT_EQ(pInText->GetUseCount(), 1);
    doc->AddLibFont(pInText);

    CZivMovieHolder* pHolder = NewClip();
    doc->AddLibMovieClip(pHolder->GetMovie());
    EXPECT_TRUE(doc->IsLibraryMovie(pHolder->GetMovie()));
    doc->m_bComponentsLoaded = 1;

    doc->DeleteLibraries();
    EXPECT_EQ(fontsDeleted, 1);             // the font only the library used
    EXPECT_EQ(pInText->GetUseCount(), 1);   // the text's font stays
    EXPECT_EQ(pBitmap->GetUseCount(), 1);
    EXPECT_EQ(pHolder->GetMovie()->GetRefCount(), 1);   // the holder still uses the clip
    EXPECT_EQ(doc->GetLibFontCount() + doc->GetLibBitmapCount() + doc->GetLibMovieClipCount(), 0);
    EXPECT_FALSE(doc->m_bComponentsLoaded);
    delete pInText;
    delete pBitmap;
}

TEST_F(DocumentTest, LibraryChecksLookForSharedComponentClips)
{
    CZivMovieHolder* pSlides = NewClip();
    CZivMovie* pMovie = pSlides->GetMovie();
    pMovie->m_bComponentMovie = 1;
    pMovie->m_ClassName = "ZC8_SlideShow";
    doc->AddLibMovieClip(pMovie);
    BOOL bShared = 1, bSlides = 1;
    // The holder and the library: two users.
    doc->LibraryHasSharedComponents(bShared);
    doc->LibraryHasSharedSlideShow(bSlides);
    EXPECT_TRUE(bShared);
    EXPECT_TRUE(bSlides);
    EXPECT_TRUE(doc->m_bIncludeVersion8Components);

    doc->RemoveLibMovieClip(pMovie);
    doc->LibraryHasSharedComponents(bShared);
    EXPECT_FALSE(bShared);
}

TEST_F(DocumentTest, InitialisationMakesTheWritersAndTheEasingListOnce)
{
    EXPECT_FALSE(doc->m_bScriptConstantPools);
    doc->InitDocument();
    EXPECT_EQ(CSwfExportRun(*doc).Writer().GetProject(), static_cast<CZivProject*>(doc.get()));
    EXPECT_TRUE(doc->m_bScriptConstantPools);
    ASSERT_EQ(doc->m_EasingEquations.size(), 31u);
    const CEasingEqn* pFirst = doc->m_EasingEquations.front().get();
    doc->InitDocument();
    EXPECT_EQ(doc->m_EasingEquations.size(), 31u);
    EXPECT_EQ(doc->m_EasingEquations.front().get(), pFirst);
    for (size_t i = 0; i < doc->m_EasingEquations.size(); ++i) {
        const CEasingEqn& eq = *doc->m_EasingEquations[i];
        SCOPED_TRACE(eq.m_nId);
        EXPECT_EQ(eq.GetId(), static_cast<int>(i));
        EXPECT_EQ(eq.m_nNameId, 3658 + static_cast<int>(i));
        EXPECT_EQ(doc->FindEasingEquation(static_cast<int>(i)), &eq);
        // Every curve starts at 0 and ends at 1.
        EXPECT_NEAR(eq.Ease(0.0f), 0.0f, 1e-4);
        EXPECT_NEAR(eq.Ease(1.0f), 1.0f, 1e-4);
    }
    // Middle values of a few curves: ease in starts slow, ease out fast,
    // the overshooting curve goes below 0 early.
    struct Case { int id; float t; float value; };
    const Case cases[] = {{0, 0.5f, 0.5f}, {1, 0.5f, 0.25f}, {2, 0.5f, 0.75f}, {3, 0.25f, 0.125f},
                          {4, 0.5f, 0.125f}, {15, 0.5f, 0.5f}, {25, 0.2f, -0.0465f}, {29, 0.5f, 0.765625f}};
    for (const Case& c : cases)
        EXPECT_NEAR(doc->m_EasingEquations[static_cast<size_t>(c.id)]->Ease(c.t), c.value, 1e-3) << c.id;
    EXPECT_EQ(doc->m_EasingEquations[6]->m_nSampleCount, 40);
    EXPECT_EQ(doc->m_EasingEquations[0]->m_nSampleCount, 4);
}

TEST_F(DocumentTest, ANewDocumentKeepsTheCopiedObjects)
{
    qxtest::DrawnShape drawn = qxtest::MakeRectangle();
    NSidedShape* pDefinition = drawn.definition.release();
    NSidedByFrame* pShape = drawn.shape.release();
    main->AddShapeParent(pDefinition);
    main->GetKeyFrame(0)->AddShape(pShape);
    doc->AddCopiedShape(pShape->CloneFrame());
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->GetKeyFrame(0)->GetShapeCount(), 0);
    ASSERT_EQ(doc->GetCopiedShapeCount(), 1);
    ASSERT_NE(doc->GetCopiedShape(0)->GetParentShape(), nullptr);
    EXPECT_EQ(doc->GetShapeParentCount(), 1);
    EXPECT_FLOAT_EQ(doc->GetCopiedShape(0)->GetX(), 10.0f);
}

TEST_F(DocumentTest, SettingsOfTheProjectFileReachTheExport)
{
    doc->m_CompressSwf = 0;
    doc->m_LocalPlayback = 1;
    doc->m_MetaTitle = "T";
    EXPECT_FALSE(doc->m_bCompressSwf);
    EXPECT_EQ(doc->m_nPlaybackSecurity, 1);
    EXPECT_EQ(doc->m_strMetaTitle, "T");
    EXPECT_TRUE(doc->m_bHtmlTextNeedsVersion8);
}

// ---------------------------------------------------------------------------
// Forwarders

TEST_F(DocumentTest, ForwardersReachTheMovieBeingEdited)
{
    CZivMovieHolder* pHolder = NewClip(doc->GetMainMovieHolder());
    CZivMovie* clip = pHolder->GetMovie();
    clip->AppendNewKeyFrame();
    clip->AppendNewKeyFrame();
    auto* pA = new FeatureParent("a");
    auto* pB = new FeatureParent("b");
    clip->AddShapeParent(pA);
    clip->AddShapeParent(pB);
    auto* pSound = new CSwfSound;
    pSound->SetName("boom");
    clip->AddSound(pSound);
    auto* pBitmap = new CShapeBitmap;
    pBitmap->SetName("pic");
    clip->AddShapeBitmap(pBitmap);
    CShapeFont font;

    CCurrentMovieSaver saver(doc.get());
    saver.SetMovie(pHolder);

    // Operations that change the movie being edited.
    struct Change {
        const char* name;
        std::function<void()> act;
        std::function<BOOL(const CZivMovie&)> done;
    };
    const std::vector<Change> changes = {
        {"AddCopiedParent", [&] { doc->AddCopiedParent(pA); },
         [&](const CZivMovie& m) { return m.FindSelParent(pA) == 0; }},
        {"AddCopiedParent2", [&] { doc->AddCopiedParent2(pB); },
         [&](const CZivMovie& m) { return m.FindSelBonesParent(pB) == 0; }},
        {"InsertSavedParent", [&] { doc->InsertSavedParent(0, pB); },
         [&](const CZivMovie& m) { return m.GetOrderedParent(0) == pB; }},
        {"SetSavedParent", [&] { doc->SetSavedParent(0, pA); },
         [&](const CZivMovie& m) { return m.GetOrderedParent(0) == pA; }},
        {"SetCurrentFont", [&] { doc->SetCurrentFont(&font); },
         [&](const CZivMovie& m) { return m.GetCurrentFont() == &font; }},
        {"SetMovieChangedFlag", [&] { doc->SetMovieChangedFlag(0); },
         [](const CZivMovie& m) { return !m.GetChangedFlagA(); }},
        {"AddAltKeyFrame", [&] { doc->AddAltKeyFrame(new CKeyFrame); },
         [](const CZivMovie& m) { return m.GetAltKeyFrameCount() == 1; }},
        {"DeleteAltKeyFrames", [&] { doc->DeleteAltKeyFrames(); },
         [](const CZivMovie& m) { return m.GetAltKeyFrameCount() == 0 && m.GetKeyFrameCount() == 3; }},
        {"SetKeyFrameArraySize", [&] { doc->SetKeyFrameArraySize(5); },
         [](const CZivMovie& m) { return m.GetKeyFrameCount() == 5; }},
        {"CompactKeyFrames", [&] { doc->CompactKeyFrames(); },
         [](const CZivMovie& m) { return m.GetKeyFrameCount() == 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(c.done(*clip));
        EXPECT_FALSE(c.done(*main));
    }

    // Questions answered by the movie being edited.
    struct Query {
        const char* name;
        std::function<const void*()> ask;
        const void* expected;
    };
    const std::vector<Query> queries = {
        {"FindSoundByName", [&] { return static_cast<const void*>(doc->FindSoundByName("boom")); }, pSound},
        {"FindBitmapByName", [&] { return static_cast<const void*>(doc->FindBitmapByName("pic")); }, pBitmap},
        {"GetCopiedParent", [&] { return static_cast<const void*>(doc->GetCopiedParent(0)); }, pA},
        {"GetCopiedParent2", [&] { return static_cast<const void*>(doc->GetCopiedParent2(0)); }, pB},
        {"GetSavedParent", [&] { return static_cast<const void*>(doc->GetSavedParent(0)); }, pA},
        {"GetCurrentFont", [&] { return static_cast<const void*>(doc->GetCurrentFont()); }, &font},
    };
    for (const Query& q : queries)
        EXPECT_EQ(q.ask(), q.expected) << q.name;
    EXPECT_EQ(doc->FindSoundByName("other"), nullptr);
    EXPECT_EQ(doc->GetCopiedParentIndex(pA), 0);
    EXPECT_EQ(doc->GetCopiedParentIndex(pB), -1);
    EXPECT_EQ(doc->GetCopiedParent2Index(pB), 0);
    EXPECT_EQ(doc->GetCopiedParentCount(), 1);
    EXPECT_EQ(doc->GetCopiedParent2Count(), 1);
    EXPECT_EQ(doc->GetSavedParentIndex(pA), 0);
    EXPECT_EQ(doc->GetSavedParentCount(), 1);
    EXPECT_FALSE(doc->GetMovieChangedFlag());
    EXPECT_TRUE(doc->GetMovieChangedFlag2());

    // Instance names: the uniquely named kinds (text fields here) take a
    // name once an object shows them in a key frame, and clash by name.
    pA->m_bField = 1;
    EXPECT_FALSE(doc->IsInstanceNameUsed("a"));
    clip->GetKeyFrame(0)->AddShape(new TestShape(pA));
    EXPECT_TRUE(doc->IsInstanceNameUsed("a"));
    EXPECT_FALSE(doc->IsInstanceNameUsed("A"));
    EXPECT_FALSE(doc->HasDuplicateInstanceNames());
    auto* pSecond = new FeatureParent("a");
    clip->AddShapeParent(pSecond);
    EXPECT_FALSE(doc->HasDuplicateInstanceNames());   // a plain shape does not clash
    pSecond->m_bField = 1;
    EXPECT_TRUE(doc->HasDuplicateInstanceNames());

    saver.Restore();
    EXPECT_FALSE(doc->HasDuplicateInstanceNames());
    EXPECT_EQ(doc->FindSoundByName("boom"), nullptr);
    EXPECT_EQ(doc->GetCopiedParentCount(), 0);
    clip->ForgetCopiedShapes();
    clip->m_SelParents.RemoveAll();
    clip->m_SelBonesParents.RemoveAll();
    clip->m_OrderedParents.RemoveAll();
    clip->SetCurrentFont(nullptr);
}

TEST_F(DocumentTest, UndoQuestionsStayInsideTheKeyFrameList)
{
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    EXPECT_FALSE(doc->CanUndoKeyFrame(0));
    pFrame->NewModFrame(FALSE, "Move", pFrame->NewEditNumber());
    EXPECT_TRUE(doc->CanUndoKeyFrame(0));
    // An index past the end is no key frame, though the list answers the last.
    EXPECT_FALSE(doc->CanUndoKeyFrame(1));
    EXPECT_FALSE(doc->CanUndoKeyFrame(-1));
    EXPECT_FALSE(doc->CanRedoKeyFrame(0));
    ASSERT_TRUE(pFrame->Undo(1));
    EXPECT_TRUE(doc->CanRedoKeyFrame(0));
    EXPECT_FALSE(doc->CanRedoKeyFrame(3));
}

TEST_F(DocumentTest, ResetFrameUnselectsOnlyThatFrame)
{
    main->AppendNewKeyFrame();
    auto* pParent = new FeatureParent("p");
    main->AddShapeParent(pParent);
    auto* pFirst = new TestShape(pParent);
    auto* pSecond = new TestShape(pParent);
    main->GetKeyFrame(0)->AddShape(pFirst);
    main->GetKeyFrame(1)->AddShape(pSecond);
    pFirst->Select();
    pSecond->Select();
    pParent->m_bSelectedAll = 1;
    doc->ResetFrame(0);
    EXPECT_FALSE(pFirst->IsSelected());
    EXPECT_FALSE(pParent->m_bSelectedAll);
    EXPECT_TRUE(pSecond->IsSelected());
    doc->ResetFrame(9);   // no such frame: nothing
}

TEST_F(DocumentTest, TemplateSlotsAreCleared)
{
    doc->m_TemplateSlots[11][4] = 7;
    doc->m_TemplateSlots[0][0] = 1;
    doc->ClearTemplateSlots();
    for (const auto& slot : doc->m_TemplateSlots)
        for (int value : slot)
            EXPECT_EQ(value, 0);
}

// ---------------------------------------------------------------------------
// Checks over the movie tree

TEST_F(DocumentTest, TreeChecksFindFeaturesInNestedClips)
{
    struct Case {
        const char* name;
        std::function<void(FeatureParent&)> give;
        std::function<BOOL()> check;
    };
    const std::vector<Case> cases = {
        {"video", [](FeatureParent& p) { p.m_bVideo = 1; },
         [&] { BOOL b = 0; doc->TreeHasVideo(main, b); return b; }},
        {"embedded font", [](FeatureParent& p) { p.m_bField = 1; },
         [&] { BOOL b = 0; doc->TreeHasEmbeddedFonts(main, b); return b; }},
        {"version-6 component", [](FeatureParent& p) { p.m_bV6Component = 1; },
         [&] { BOOL b = 0; doc->TreeHasVersion6Components(main, b); return b; }},
        {"image button", [](FeatureParent& p) { p.m_bImageButton = 1; },
         [&] { BOOL b = 0; doc->TreeHasImageButtons(main, b); return b; }},
        {"external url", [](FeatureParent& p) { p.m_bUrls = 1; },
         [&] { return doc->TreeHasExternalUrls(main); }},
        {"animated gif", [](FeatureParent& p) { p.m_bGif = 1; },
         [&] {
             BOOL c = 0, g = 0, d = 0, m = 0;
             doc->TreeHasVersion9Features(main, c, g, d, m);
             return g && !c && !d && !m;
         }},
    };
    // main -> a -> b -> c: the feature sits in the innermost clip.
    CZivMovieHolder* pA = NewClip();
    CZivMovieHolder* pB = NewClip();
    CZivMovieHolder* pC = NewClip();
    PlaceClip(main, pA);
    PlaceClip(pA->GetMovie(), pB);
    PlaceClip(pB->GetMovie(), pC);
    PlaceClip(pC->GetMovie(), pA);   // a clip that holds its ancestor ends the walk
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.check());
        FeatureParent* pObject = PlaceObject(pC->GetMovie());
        c.give(*pObject);
        EXPECT_TRUE(c.check());
        CKeyFrame* pFrame = pC->GetMovie()->GetKeyFrame(0);
        ShapeByFrame* pShape = pFrame->FindShapeByParent(pObject);
        ASSERT_TRUE(pFrame->RemoveShape(pShape));
        delete pShape;
        pC->GetMovie()->m_ShapeParents.RemoveAt(pC->GetMovie()->FindShapeParent(pObject));
        delete pObject;
    }
    EXPECT_TRUE(doc->m_bIncludeVersion6Components);
}

TEST_F(DocumentTest, ChecksThatWalkDefinitionsOnlySkipSymbolGlyphs)
{
    // A clip reached only as a symbol glyph of the main movie.
    CZivMovieHolder* pGlyphClip = NewClip();
    auto* pGlyph = new FeatureParent("glyph");
    pGlyph->m_pHolder = pGlyphClip;
    main->AddSymbolGlyphParent(pGlyph);
    FeatureParent* pObject = PlaceObject(pGlyphClip->GetMovie());
    pObject->m_bImageButton = 1;
    pObject->m_bVideo = 1;
    pObject->m_bUrls = 1;

    BOOL bVideo = 0;
    doc->TreeHasVideo(main, bVideo);
    EXPECT_TRUE(bVideo);
    EXPECT_FALSE(doc->TreeHasExternalUrls(main));
    // Without an image button the flag stays as the caller set it.
    for (BOOL preset : {0, 1}) {
        BOOL bFound = preset;
        doc->TreeHasImageButtons(main, bFound);
        EXPECT_EQ(bFound, preset);
    }
}

TEST_F(DocumentTest, Version9WalkStopsAtTheFirstMovieWithAFeature)
{
    CZivMovieHolder* pA = NewClip();
    PlaceClip(main, pA);
    PlaceObject(main)->m_b3D = 1;
    PlaceObject(pA->GetMovie())->m_bGif = 1;
    BOOL c = 0, g = 0, d = 0, m = 1;
    doc->TreeHasVersion9Features(main, c, g, d, m);
    EXPECT_TRUE(d);
    EXPECT_FALSE(g);   // the main movie had a feature: its clips are not examined
    EXPECT_TRUE(m);    // left as the caller set it
}

TEST_F(DocumentTest, UrlWarningShowsForLocalPlaybackFromVersion8)
{
    PlaceObject(main)->m_bUrls = 1;
    int shown = 0;
    int answer = 0;
    auto previous = CDialog::SetModalDriver([&](CDialog& dialog) {
        ++shown;
        if (answer)
            dialog.GetDlgItem(CUrlSecurityDlg::IDC_DONT_SHOW)->SendMessage(BM_CLICK);
        dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    struct Case { int version; int security; int expectShown; };
    const Case cases[] = {{7, 0, 0}, {8, 1, 0}, {8, 0, 1}, {10, 0, 1}};
    for (const Case& c : cases) {
        shown = 0;
        doc->m_nPlaybackSecurity = c.security;
        doc->WarnExternalUrlsWithLocalSecurity(c.version);
        EXPECT_EQ(shown, c.expectShown) << c.version << " " << c.security;
    }
    CDialog::SetModalDriver(previous);
}

// "Don't display again" is the saved preference, which the next session reads
// back: the box's answer is stored there and the preference keeps the warning
// away.
TEST_F(DocumentTest, UrlWarningAnswerIsTheSavedPreference)
{
    qxtest::ProgramWindow window;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const BOOL saved = pApp->bDontAskLocalHttp;
    PlaceObject(main)->m_bUrls = 1;
    doc->m_nPlaybackSecurity = 0;
    int shown = 0;
    bool bTick = false;
    auto previous = CDialog::SetModalDriver([&](CDialog& dialog) {
        ++shown;
        if (bTick)
            dialog.GetDlgItem(CUrlSecurityDlg::IDC_DONT_SHOW)->SendMessage(BM_CLICK);
        dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    const struct
    {
        BOOL bBefore;   // the preference before the export
        bool bTick;     // the box ticked
        int nShown;
        BOOL bAfter;
    } cases[] = {{0, true, 1, 1}, {1, false, 0, 1}, {0, false, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bBefore);
        pApp->bDontAskLocalHttp = c.bBefore;
        bTick = c.bTick;
        shown = 0;
        doc->WarnExternalUrlsWithLocalSecurity(9);
        EXPECT_EQ(c.nShown, shown);
        EXPECT_EQ(c.bAfter, pApp->bDontAskLocalHttp);
    }
    CDialog::SetModalDriver(previous);
    pApp->bDontAskLocalHttp = saved;
}

// ---------------------------------------------------------------------------
// The objects tree of a movie holder

class RecordingTree : public CMovieTreeTarget
{
public:
    void FillObjects(CZivMovieHolder* pHolder, CShapeParent* pParent, const CString& path, HTREEITEM hParent) override
    {
        CString name = "-";
        if (pParent)
            pParent->GetName(name);
        calls.push_back("fill " + Label(pHolder) + " as " + std::string(name) + " in " + Node(hParent) + " "
                        + std::string(path));
    }
    HTREEITEM InsertClipItem(CZivMovieHolder* pHolder, const CString& label, int image, HTREEITEM hParent) override
    {
        calls.push_back("item " + std::string(label) + " " + std::to_string(image) + " in " + Node(hParent));
        nodes.push_back(pHolder);
        return reinterpret_cast<HTREEITEM>(nodes.size());
    }
    void Expand(HTREEITEM) override {}

    std::string Label(CZivMovieHolder* pHolder) const
    {
        for (const auto& [p, name] : names)
            if (p == pHolder)
                return name;
        return "?";
    }
    static std::string Node(HTREEITEM h) { return h ? "#" + std::to_string(reinterpret_cast<size_t>(h)) : "root"; }

    std::vector<std::pair<CZivMovieHolder*, std::string>> names;
    std::vector<std::string> calls;
    std::vector<CZivMovieHolder*> nodes;
};

TEST_F(DocumentTest, FillMovieTreeListsTheChainOrEveryUsedClip)
{
    CZivMovieHolder* pRoot = doc->GetMainMovieHolder();
    CZivMovieHolder* pA = NewClip();
    CZivMovieHolder* pB = NewClip();
    CZivMovieHolder* pUnused = NewClip();
    CZivMovieHolder* pButton = NewClip();
    pButton->m_bButton = 1;
    PlaceClip(main, pA, "mcA");
    PlaceClip(pA->GetMovie(), pB, "mcB");
    PlaceClip(main, pButton, "btn");
    // Defined but never placed in a frame.
    auto* pIdle = new FeatureParent("idle");
    pIdle->m_pHolder = pUnused;
    pIdle->AddRef();
    main->AddShapeParent(pIdle);
    pRoot->LinkChildMovies();
    ASSERT_EQ(pB->GetParentHolder(), pA);

    RecordingTree tree;
    tree.names = {{pRoot, "root"}, {pA, "A"}, {pB, "B"}, {pUnused, "U"}, {pButton, "btn"}};

    // Tree layout: the clips from the main movie down, then the objects.
    pB->FillMovieTree(&tree, nullptr, "p", nullptr);
    const std::vector<std::string> chain = {"item Main movie 3 in root", "item mcA 35 in #1",
                                            "fill B as mcB in #2 p"};
    EXPECT_EQ(tree.calls, chain);

    tree.calls.clear();
    pRoot->FillMovieTree(&tree, nullptr, "p", nullptr);
    EXPECT_EQ(tree.calls, std::vector<std::string>{"fill root as - in root p"});

    // Flat layout: every used clip, buttons' own objects left out.
    QxApp().bFlatObjectTree = 1;
    tree.calls.clear();
    pRoot->FillMovieTree(&tree, nullptr, "p", nullptr);
    const std::vector<std::string> flat = {"fill root as - in root p", "fill A as - in root p",
                                           "fill B as - in root p"};
    EXPECT_EQ(tree.calls, flat);

    // A holder nobody uses shows nothing.
    pUnused->Release();
    tree.calls.clear();
    pUnused->FillMovieTree(&tree, nullptr, "p", nullptr);
    EXPECT_TRUE(tree.calls.empty());
    pUnused->AddRef();
    pIdle->Release();
}

// ---------------------------------------------------------------------------
// Small commands

class RecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = -1;
};

TEST_F(DocumentTest, StepCommandsFollowTheSingleStepPosition)
{
    // Three key frames shown with 4 tween frames each.
    doc->GetKeyFrame(0)->SetTweenCount(4);
    for (int i = 0; i < 2; ++i) {
        main->AppendNewKeyFrame();
        main->GetKeyFrame(main->GetKeyFrameCount() - 1)->SetTweenCount(4);
    }
    auto frame = std::make_unique<CMainFrame>();
    doc->m_pMainFrame = frame.get();

    struct Case {
        BOOL singleStep;
        int keyFrame;
        int step;
        BOOL forward;
        BOOL backward;
        BOOL convert;
    };
    const Case cases[] = {
        {0, 1, 2, 0, 0, 0},  // not single stepping
        {1, 0, 0, 1, 0, 0},  // at the very start
        {1, 0, 3, 1, 1, 1},
        {1, 1, 4, 1, 1, 1},  // the last tween frame before the last key frame
        {1, 1, 5, 0, 1, 1},
        {1, 2, 0, 0, 1, 0},  // the last key frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.singleStep << " " << c.keyFrame << " " << c.step);
        frame->m_bSingleStep = c.singleStep;
        doc->m_nStepKeyFrame = c.keyFrame;
        doc->m_nStepFrame = c.step;
        RecordingCmdUI forward, backward, convert;
        forward.m_nID = CZivDoc::kCmdStepForward;
        backward.m_nID = CZivDoc::kCmdStepBackward;
        convert.m_nID = CZivDoc::kCmdConvertToKey;
        EXPECT_TRUE(doc->OnCmdMsg(forward.m_nID, CN_UPDATE_COMMAND_UI, &forward, nullptr));
        EXPECT_TRUE(doc->OnCmdMsg(backward.m_nID, CN_UPDATE_COMMAND_UI, &backward, nullptr));
        EXPECT_TRUE(doc->OnCmdMsg(convert.m_nID, CN_UPDATE_COMMAND_UI, &convert, nullptr));
        EXPECT_EQ(forward.m_bEnabled, c.forward);
        EXPECT_EQ(backward.m_bEnabled, c.backward);
        EXPECT_EQ(convert.m_bEnabled, c.convert);
    }

    // A movie of one key frame has nothing to step to.
    frame->m_bSingleStep = 1;
    doc->m_nStepKeyFrame = 0;
    doc->m_nStepFrame = 0;
    CZivMovieHolder* pClip = NewClip(doc->GetMainMovieHolder());
    CCurrentMovieSaver saver(doc.get());
    saver.SetMovie(pClip);
    RecordingCmdUI forward;
    doc->OnUpdateStepForward(&forward);
    EXPECT_FALSE(forward.m_bEnabled);
    saver.Restore();
    doc->m_pMainFrame = nullptr;
}

TEST_F(DocumentTest, Command608IsClaimedWithoutEffect)
{
    const int frames = doc->GetKeyFrameCount();
    EXPECT_TRUE(doc->OnCmdMsg(CZivDoc::kCmdClaimed608, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc->GetKeyFrameCount(), frames);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace

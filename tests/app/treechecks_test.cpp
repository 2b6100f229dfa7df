// The document's checks over the movie tree.
#include "actions/Action.h"
#include "model/KeptVersionFeatures.h"
#include "app/ZivDoc.h"
#include "effects/Preloader.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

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
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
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

// A definition with one of the features that decide the SWF version.
class FeatureParent : public TestParent
{
public:
    enum Feature { V10Skin, V9Component, AnimatedGif, Imported3D, ImageButton, EmbeddedFont, V6Component, Video };
    explicit FeatureParent(Feature f) : TestParent("feature"), m_feature(f) {}
    BOOL HasVersion10Skin(const CZivProject*) const override { return m_feature == V10Skin; }
    BOOL IsVersion9Component() const override { return m_feature == V9Component; }
    BOOL IsGifClipParent() const override { return m_feature == AnimatedGif; }
    BOOL Is3DClipParent() const override { return m_feature == Imported3D; }
    BOOL IsImageButton() const override { return m_feature == ImageButton; }
    BOOL IsTextField() const override { return m_feature == EmbeddedFont; }
    int GetFieldEmbedFlags() const override { return m_feature == EmbeddedFont ? 1 : 0; }
    BOOL IsVersion6Component() const override { return m_feature == V6Component; }
    BOOL IsVideoClipParent() const override { return m_feature == Video; }
    Feature m_feature;
};

// Each version check finds a movie that needs its version through one of
// its questions alone, inside a placed clip, and names the feature.
TEST_F(TreeCheckTest, EachVersionCheckAsksEveryQuestion)
{
    struct Case { int feature; int version; const char* reason; };
    const int kPreloader = -1;
    const Case cases[] = {
        {FeatureParent::V10Skin, 10, "Flash 10 component skin"},
        {kPreloader, 9, "Flash 9 preloader"},
        {FeatureParent::V9Component, 9, "Flash 9 component"},
        {FeatureParent::AnimatedGif, 9, "Animated gif"},
        {FeatureParent::Imported3D, 9, "Imported 3D object"},
        {FeatureParent::ImageButton, 7, "Has image buttons"},
        {FeatureParent::EmbeddedFont, 6, "Embedded font"},
        {FeatureParent::V6Component, 6, "Flash 6 component"},
        {FeatureParent::Video, 6, "Video object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = -1;   // automatic, no floor
        doc->m_strVersionReason.Empty();
        EXPECT_EQ(doc->GetSwfVersion(), 5);
        if (c.feature == kPreloader) {
            doc->SetPreloader(new CUserDefinedPreloader("qx.Loader"));
        } else {
            CZivMovieHolder* pClip = NewClip();
            PlaceClip(doc->GetMainMovie(), pClip);
            auto* pParent = new FeatureParent(static_cast<FeatureParent::Feature>(c.feature));
            pClip->GetMovie()->AddShapeParent(pParent);
            pClip->GetMovie()->GetKeyFrame(0)->AddShape(new TestShape(pParent));
        }
        EXPECT_EQ(doc->GetSwfVersion(), c.version);
        EXPECT_EQ(doc->m_strVersionReason, c.reason);
        // The component check also has the export include the components.
        EXPECT_EQ(doc->m_bIncludeVersion6Components, c.feature == FeatureParent::V6Component);
        doc->SetPreloader(nullptr);
    }
}

// The version checks find the features in one walk; the two that look at
// less of the tree still leave out what their own walks leave out: an image
// button that only a symbol glyph's clip shows, and a script inside the clip
// of a component.
TEST_F(TreeCheckTest, VersionChecksLeaveOutWhatTheNarrowerWalksLeaveOut)
{
    CZivMovie* pMain = doc->GetMainMovie();
    CZivMovieHolder* pGlyphClip = NewClip();
    auto* pGlyph = new TestParent("glyph");
    pGlyph->m_pHolder = pGlyphClip;
    pMain->AddSymbolGlyphParent(pGlyph);
    auto* pButton = new FeatureParent(FeatureParent::ImageButton);
    pGlyphClip->GetMovie()->AddShapeParent(pButton);
    pGlyphClip->GetMovie()->GetKeyFrame(0)->AddShape(new TestShape(pButton));
    doc->m_nSwfVersion = -1;
    EXPECT_EQ(doc->GetSwfVersion(), 5);
    PlaceClip(pMain, pGlyphClip);
    EXPECT_EQ(doc->GetSwfVersion(), 7);
    EXPECT_EQ(doc->m_strVersionReason, "Has image buttons");

    CZivMovieHolder* pComponentClip = NewClip();
    TestParent* pComponent = PlaceClip(pMain, pComponentClip);
    pComponent->m_bWindow = 1;
    pComponentClip->GetMovie()->GetKeyFrame(0)->AddAction(new ScriptAction);
    struct Case { int fixed; bool component; int version; const char* reason; };
    const Case cases[] = {
        {9, true, 0, ""},
        {10, true, 0, ""},
        {9, false, 9, "Flash 9 action script"},
        {10, false, 10, "Flash 10 action script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        pComponent->m_bWindow = c.component ? 1 : 0;
        doc->m_nSwfVersion = c.fixed;
        doc->m_strVersionReason.Empty();
        EXPECT_EQ(doc->GetContentVersionFrom8(), c.version);
        EXPECT_EQ(doc->m_strVersionReason, c.reason);
    }
}

// The features an export keeps for its checks last no longer than the
// stretch they were kept for: once the writer has begun another file, or
// the file kept for has ended, the checks look at the tree again.
TEST_F(TreeCheckTest, KeptVersionFeaturesEndWithTheirFile)
{
    doc->m_nSwfVersion = -1;
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    CZivMovieHolder* pClip = NewClip();
    PlaceClip(doc->GetMainMovie(), pClip);

    // Kept for the file being written, until it ends.
    ASSERT_TRUE(pWriter->BeginMovie(5, 100, 100, 12));
    QxKeepVersionFeaturesForExport(*doc);
    EXPECT_EQ(doc->GetSwfVersion(), 5);
    auto* pFeature = new FeatureParent(FeatureParent::Video);
    pClip->GetMovie()->AddShapeParent(pFeature);
    pClip->GetMovie()->GetKeyFrame(0)->AddShape(new TestShape(pFeature));
    EXPECT_EQ(doc->GetSwfVersion(), 5);
    pWriter->Close(TRUE);
    EXPECT_EQ(doc->GetSwfVersion(), 6);
    QxForgetKeptVersionFeatures();

    // Kept from the tidying of the tree until the writer begins a file.
    QxTidyTreeAndKeepVersionFeatures(*doc);
    EXPECT_EQ(doc->GetSwfVersion(), 6);
    pFeature->m_feature = FeatureParent::Imported3D;
    EXPECT_EQ(doc->GetSwfVersion(), 6);
    ASSERT_TRUE(pWriter->BeginMovie(5, 100, 100, 12));
    EXPECT_EQ(doc->GetSwfVersion(), 9);
    pWriter->Close(TRUE);
    QxForgetKeptVersionFeatures();
}

// A library component clip used besides the library needs version 8.
TEST_F(TreeCheckTest, SharedLibraryComponentNeedsVersion8)
{
    doc->m_nSwfVersion = -1;
    auto* pMovie = new CZivMovie;   // the library's from here on
    pMovie->SetDocument(doc.get());
    pMovie->m_bComponentMovie = 1;
    ASSERT_TRUE(doc->AddLibMovieClip(pMovie));
    EXPECT_EQ(doc->GetSwfVersion(), 5);
    pMovie->AddRef();   // placed once
    EXPECT_EQ(doc->GetSwfVersion(), 8);
    EXPECT_EQ(doc->m_strVersionReason, "Flash 8 component");
    EXPECT_TRUE(doc->m_bIncludeVersion8Components);
    pMovie->Release();
}

} // namespace

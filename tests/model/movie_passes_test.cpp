// Passes of a movie over all its key frames: selection resets, the Create
// bones mode, the marking of the assets in use, reloads of changed files, the
// per-shape resets of a definition, the clean-up and the feature queries.
#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/SharedJoint.h"
#include "model/VertexParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// A definition with the assets, actions and kind answers a test gives it.
class AssetParent : public TestParent
{
public:
    explicit AssetParent(LPCTSTR name = "") : TestParent(name) {}
    ~AssetParent() override
    {
        for (CAction* pAction : m_Actions)
            delete pAction;
        for (CVertexParent* pVertexParent : m_VertexParents)
            delete pVertexParent;
    }
    // Keeps the identities of the vertices drawn on its instances.
    void AddVertexParent(CVertexParent* pVertexParent) override { m_VertexParents.push_back(pVertexParent); }
    CShapeBitmap* GetShapeBitmap() const override { return m_pBitmap; }
    CSwfSound* GetUpSound() const override { return m_pUp; }
    CSwfSound* GetDownSound() const override { return m_pDown; }
    CGlyphHolder* GetGlyphHolder() const override { return m_pHolder2; }
    CGlyphHolder* GetOverState() const override { return m_pOver; }
    int GetActionCount() const override { return static_cast<int>(m_Actions.size()); }
    CAction* GetAction(int i) const override { return m_Actions[static_cast<size_t>(i)]; }
    BOOL IsTextField() const override { return m_bField; }
    int GetFieldHtml() const override { return m_bHtml; }
    int GetFieldScrollBar() const override { return m_bScroll; }
    int GetFieldEmbedFlags() const override { return m_bEmbed; }
    BOOL IsCachedAsBitmap() const override { return m_bCached; }
    BOOL IsVersion6Component() const override { return m_bV6; }
    BOOL IsVersion9Component() const override { return m_bV9; }
    BOOL IsGifClipParent() const override { return m_bGif; }
    BOOL Is3DClipParent() const override { return m_b3D; }

    CShapeBitmap* m_pBitmap = nullptr;
    CSwfSound* m_pUp = nullptr;
    CSwfSound* m_pDown = nullptr;
    CGlyphHolder* m_pHolder2 = nullptr;
    CGlyphHolder* m_pOver = nullptr;
    std::vector<CAction*> m_Actions;
    std::vector<CVertexParent*> m_VertexParents;
    BOOL m_bField = 0, m_bHtml = 0, m_bScroll = 0, m_bEmbed = 0, m_bCached = 0, m_bV6 = 0, m_bV9 = 0, m_bGif = 0,
         m_b3D = 0;
};

// An instance of a symbol: it shows the drawing its symbol's holder keeps.
class SymbolInstance : public NSidedByFrame
{
public:
    explicit SymbolInstance(CShapeParent* pParent) : NSidedByFrame(pParent, RGB(0, 0, 0), 1, RGB(0, 0, 0), 1) {}
    BOOL IsSymbol() const override { return 1; }
    BOOL IsNonText() const override { return 1; }
};

// An n-sided shape that answers as a movie clip.
class ClipShape : public NSidedByFrame
{
public:
    explicit ClipShape(CShapeParent* pParent) : NSidedByFrame(pParent, RGB(0, 0, 0), 1, RGB(0, 0, 0), 1) {}
    BOOL IsMovieClip() const override { return 1; }
};

class CountingSound : public CSwfSound
{
public:
    using CSwfSound::CSwfSound;
    BOOL Load(const CZivProject*, int infoOnly) override
    {
        ++m_nLoads;
        m_nLastArgument = infoOnly;
        return 1;
    }
    int m_nLoads = 0;
    int m_nLastArgument = -1;
};

// A rectangle 100 x 50 whose first corner is at (5, 7) in its own space.
void AddRectangle(ShapeByFrame* pShape)
{
    pShape->AddLineVertex(5, 7, 0);
    pShape->AddLineVertex(105, 7, 0);
    pShape->AddLineVertex(105, 57, 0);
    pShape->AddLineVertex(5, 57, 0);
}

class PassesTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        doc.reset();
        DocumentTest::TearDown();
        QxMainWindow() = QxMainWindowState();
    }
    // The movie has n key frames.
    void MakeFrames(int n)
    {
        while (movie->GetKeyFrameCount() < n)
            movie->AppendNewKeyFrame();
    }
    NSidedShape* Definition(const char* name)
    {
        auto* pDef = new NSidedShape(name, 1);
        movie->AddShapeParent(pDef);
        return pDef;
    }
    template <typename Shape = NSidedByFrame>
    Shape* Place(int frame, CShapeParent* pDef)
    {
        Shape* pShape;
        if constexpr (std::is_same_v<Shape, NSidedByFrame>)
            pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
        else
            pShape = new Shape(pDef);
        AddRectangle(pShape);
        // A key frame holds one shape of a definition.
        EXPECT_TRUE(movie->GetKeyFrame(frame)->AddShape(pShape));
        return pShape;
    }
    // A symbol whose drawing has its first point selected, and its definition.
    CShapeParent* Symbol(CGlyphHolder*& pHolder)
    {
        auto* pMaster = new NSidedShape("M", 1);
        movie->AddSymbolGlyphParent(pMaster);
        auto* pDrawing = new NSidedByFrame(pMaster, RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
        AddRectangle(pDrawing);
        pDrawing->GetVertex(0)->SetFlagged();
        pHolder = new CGlyphHolder;
        pHolder->SetShape(pDrawing);
        movie->AddGlyphHolder(pHolder);
        auto* pDef = new AssetParent("sym");
        pDef->m_pHolder2 = pHolder;
        movie->AddShapeParent(pDef);
        return pDef;
    }

};

// ---------------------------------------------------------------------------
// Selection resets

TEST_F(PassesTest, SelectionResetsReachTheFramesTheyName)
{
    using Mask = std::array<int, 3>;   // per frame: 1 when the state was cleared
    struct Case {
        const char* name;
        std::function<void(CZivMovie&, CKeyFrame*)> run;
        Mask shapes, vertices, controls;
    };
    const std::vector<Case> cases = {
        {"all shapes", [](CZivMovie& m, CKeyFrame*) { m.UnselectAllShapes(); }, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"shapes in frame 1", [](CZivMovie& m, CKeyFrame*) { m.UnselectShapesInFrame(1); }, {0, 1, 0}, {0, 0, 0},
         {0, 0, 0}},
        {"shapes in no frame", [](CZivMovie& m, CKeyFrame*) { m.UnselectShapesInFrame(3); }, {0, 0, 0}, {0, 0, 0},
         {0, 0, 0}},
        {"shapes outside frame 1", [](CZivMovie& m, CKeyFrame* f) { m.UnselectShapesOutsideFrame(f); }, {1, 0, 1},
         {0, 0, 0}, {0, 0, 0}},
        {"all points", [](CZivMovie& m, CKeyFrame*) { m.UnselectAllPoints(); }, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {"all vertices", [](CZivMovie& m, CKeyFrame*) { m.UnselectAllVertices(); }, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"all control points", [](CZivMovie& m, CKeyFrame*) { m.UnselectAllControlPoints(); }, {0, 0, 0}, {0, 0, 0},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movie->DeleteContents();
        MakeFrames(3);
        std::vector<NSidedByFrame*> shapes;
        for (int f = 0; f < 3; ++f) {
            NSidedByFrame* pShape = Place(f, Definition("S"));
            pShape->AddCurveVertex(50, 80, 60, 90, 0);
            pShape->Select();
            pShape->GetVertex(0)->SetFlagged();
            pShape->GetVertex(4)->SetControlFlagged();
            shapes.push_back(pShape);
        }
        c.run(*movie, movie->GetKeyFrame(1));
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(!shapes[f]->IsSelected(), c.shapes[f]) << "frame " << f;
            EXPECT_EQ(!shapes[f]->GetVertex(0)->IsFlagged(), c.vertices[f]) << "frame " << f;
            EXPECT_EQ(!shapes[f]->GetVertex(4)->IsControlFlagged(), c.controls[f]) << "frame " << f;
        }
    }
}

TEST_F(PassesTest, PointsOfASymbolSelectedInTheFrameSurviveTheOtherFrames)
{
    MakeFrames(2);
    CGlyphHolder* pKept = nullptr;
    CGlyphHolder* pCleared = nullptr;
    CShapeParent* pKeptSymbol = Symbol(pKept);
    CShapeParent* pClearedSymbol = Symbol(pCleared);
    pKept->m_bPointsFlag = 0;
    pCleared->m_bPointsFlag = 1;   // a mark left from before is not trusted
    // Frame 0 shows the first symbol; frame 1 shows both.
    Place<SymbolInstance>(0, pKeptSymbol);
    Place<SymbolInstance>(1, pKeptSymbol);
    Place<SymbolInstance>(1, pClearedSymbol);
    doc->RefreshFrameShapes(movie->GetKeyFrame(0));
    EXPECT_TRUE(pKept->GetCurrentShape()->GetVertex(0)->IsFlagged());
    EXPECT_FALSE(pCleared->GetCurrentShape()->GetVertex(0)->IsFlagged());
}

// ---------------------------------------------------------------------------
// Create bones

TEST_F(PassesTest, LeavingBonesCreationBringsBackTheFramesAndTheCurrentFrame)
{
    MakeFrames(3);
    std::vector<CKeyFrame*> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(movie->GetKeyFrame(i));
    QxMainWindow().nCurrentKeyFrame = 2;
    EXPECT_EQ(movie->EnterBonesCreation(), nullptr);   // no main window here
    EXPECT_EQ(movie->GetKeyFrameCount(), 0);
    EXPECT_EQ(movie->GetParkedKeyFrameCount(), 3);
    EXPECT_EQ(QxMainWindow().nCurrentKeyFrame, 0);
    EXPECT_EQ(doc->m_nParkedFrame, 2);

    movie->AppendNewBonesFrame();   // the pose frame
    movie->LeaveBonesCreation();
    ASSERT_EQ(movie->GetKeyFrameCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(movie->GetKeyFrame(i), before[i]);
    EXPECT_EQ(movie->GetParkedKeyFrameCount(), 0);
    EXPECT_EQ(QxMainWindow().nCurrentKeyFrame, 2);
    EXPECT_EQ(doc->m_nParkedFrame, 0);
}

TEST_F(PassesTest, TheNewSkeletonTakesThePoseWithPositionsInTheVertices)
{
    MakeFrames(2);
    NSidedShape* pDef = Definition("H");
    NSidedByFrame* pHolder = Place(0, pDef);
    ASSERT_TRUE(pHolder->AddSkeleton());
    CMainFrame window;
    QxSetMainFrame(&window);
    window.m_nCurrentKeyFrame = 1;
    QxMainWindow().nCurrentKeyFrame = 1;
    EXPECT_EQ(movie->EnterBonesCreation(), &window);
    EXPECT_EQ(window.m_nCurrentKeyFrame, 0);

    // The pose: one bone at (100, 50) whose first point (10, 10) is in a joint.
    movie->AppendNewBonesFrame();
    CKeyFrame* pPose = movie->GetKeyFrame(0);
    NSidedShape* pBoneDef = Definition("B");
    auto* pPosed = new NSidedByFrame(pBoneDef, RGB(0, 0, 0), 1, RGB(0, 0, 0), 0);
    pPosed->AddLineVertex(10, 10, 0);
    pPosed->AddLineVertex(40, 10, 0);
    pPosed->SetXTranslate(100);
    pPosed->SetYTranslate(50);
    pPose->AddShape(pPosed);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pPosed, pPosed->GetVertex(0));
    pPose->AddJoint(pJoint);
    ASSERT_EQ(pPose->GetJointCount(), 1);

    window.m_bBonesFrameFilled = 1;
    window.m_pBonesShape = pHolder;
    movie->LeaveBonesCreation();

    CSkeleton* pSkeleton = pHolder->GetSkeleton();
    ASSERT_EQ(pSkeleton->GetBoneCount(), 1);
    ShapeByFrame* pBone = pSkeleton->GetBone(0);
    EXPECT_FLOAT_EQ(pBone->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(pBone->GetY(), 0.0f);
    EXPECT_FLOAT_EQ(pBone->GetVertex(0)->GetX(), 110.0f);
    EXPECT_FLOAT_EQ(pBone->GetVertex(0)->GetY(), 60.0f);
    EXPECT_FLOAT_EQ(pBone->GetVertex(1)->GetX(), 140.0f);
    ASSERT_EQ(pSkeleton->GetJointCount(), 1);
    const CBonesPoint* pPoint = pSkeleton->GetJoint(0)->GetPoint(0);
    EXPECT_EQ(pPoint->pShape, pBone);
    EXPECT_EQ(pPoint->pVertex, pBone->GetVertex(0));

    // The former frames are back, the main window's bones state is cleared.
    EXPECT_EQ(movie->GetKeyFrameCount(), 2);
    EXPECT_EQ(movie->GetKeyFrame(0)->GetShape(0), pHolder);
    EXPECT_EQ(window.m_nCurrentKeyFrame, 1);
    EXPECT_FALSE(window.m_bBonesFrameFilled);
    EXPECT_EQ(window.m_pBonesShape, nullptr);
    QxSetMainFrame(nullptr);
}

// ---------------------------------------------------------------------------
// Assets in use

TEST_F(PassesTest, WithoutKeyFramesNothingIsUsed)
{
    CZivMovie clip;
    clip.SetDocument(doc.get());
    auto* pBitmap = new CShapeBitmap("a.png");
    clip.AddShapeBitmap(pBitmap);
    auto* pDef = new AssetParent("a");
    pDef->m_pBitmap = pBitmap;
    clip.AddShapeParent(pDef);
    pBitmap->m_bUsed = 1;
    clip.MarkUsedObjects();
    EXPECT_FALSE(pDef->m_bUsed);
    EXPECT_FALSE(pBitmap->m_bUsed);
    clip.DeleteContents();
}

TEST_F(PassesTest, MarkingFollowsFramesStatesAndUsedDefinitions)
{
    auto* pPlaced = new AssetParent("placed");
    auto* pUnplaced = new AssetParent("unplaced");
    movie->AddShapeParent(pPlaced);
    movie->AddShapeParent(pUnplaced);
    movie->GetKeyFrame(0)->AddShape(new TestShape(pPlaced));

    std::vector<CShapeBitmap*> bitmaps;
    std::vector<CSwfSound*> sounds;
    for (int i = 0; i < 4; ++i) {
        bitmaps.push_back(new CShapeBitmap("b.png"));
        movie->AddShapeBitmap(bitmaps.back());
        sounds.push_back(new CSwfSound("s.wav"));
        movie->AddSound(sounds.back());
    }
    pPlaced->m_pBitmap = bitmaps[0];      // used through a used definition
    pUnplaced->m_pBitmap = bitmaps[1];    // its definition is not used
    pPlaced->m_pUp = sounds[1];           // a button sound of a used definition
    pUnplaced->m_pDown = sounds[2];
    movie->GetKeyFrame(0)->AddSound(sounds[0]);

    // A symbol-glyph definition shown by a state of the button's over
    // holder; that state's shape fills with bitmap 2.
    auto* pGlyph = new AssetParent("glyph");
    pGlyph->m_pBitmap = bitmaps[2];
    auto* pSpare = new AssetParent("spare");
    movie->AddSymbolGlyphParent(pGlyph);
    movie->AddSymbolGlyphParent(pSpare);
    auto* pOver = new CGlyphHolder;
    pOver->SetShape(new TestShape(pGlyph));
    movie->AddGlyphHolder(pOver);
    pPlaced->m_pOver = pOver;

    movie->MarkUsedObjects();
    EXPECT_TRUE(pPlaced->m_bUsed);
    EXPECT_FALSE(pUnplaced->m_bUsed);
    EXPECT_TRUE(pGlyph->m_bUsed);
    EXPECT_FALSE(pSpare->m_bUsed);
    const std::array<BOOL, 4> bitmapUsed = {1, 0, 1, 0};
    const std::array<BOOL, 4> soundUsed = {1, 1, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bitmaps[i]->m_bUsed, bitmapUsed[i]) << "bitmap " << i;
        EXPECT_EQ(sounds[i]->m_bUsed, soundUsed[i]) << "sound " << i;
    }

    // A later state that shows the spare glyph makes it used again.
    pOver->NewState("edit")->SetShape(new TestShape(pSpare));
    movie->MarkUsedObjects();
    EXPECT_TRUE(pSpare->m_bUsed);
}

TEST_F(PassesTest, MarkingWaitsWhileAButtonStateIsEditedAfterStartUp)
{
    auto* pUnplaced = new AssetParent("unplaced");
    movie->AddShapeParent(pUnplaced);
    CMainFrame window;
    QxSetMainFrame(&window);
    struct Case { int mode; BOOL bInitialising; BOOL bMarked; };
    const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 1}, {0, 0, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.bInitialising);
        window.m_nButtonStateMode = c.mode;
        doc->m_bInitialising = c.bInitialising;
        pUnplaced->m_bUsed = 1;
        movie->MarkUsedObjects();
        EXPECT_EQ(pUnplaced->m_bUsed, c.bMarked ? 0 : 1);
    }
    QxSetMainFrame(nullptr);
}

// ---------------------------------------------------------------------------
// Reloads

TEST_F(PassesTest, OnlyFilesChangedAfterTheReferenceTimeAreReloaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("pic.png").toStdString();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    for (BOOL bChanged : {0, 1}) {
        SCOPED_TRACE(bChanged);
        movie->DeleteContents();
        doc->m_ReferenceTime = bChanged ? CTime(static_cast<time_t>(1000)) : CTime::GetCurrentTime() + CTimeSpan(1, 0, 0, 0);
        auto* pBitmap = new CShapeBitmap(path.c_str());
        movie->AddShapeBitmap(pBitmap);
        auto* pSound = new CountingSound(path.c_str());
        movie->AddSound(pSound);
        movie->ReloadChangedBitmaps();
        movie->ReloadChangedSounds();
        EXPECT_EQ(pBitmap->GetWidth(), bChanged ? 4 : 0);
        EXPECT_EQ(pSound->m_nLoads, bChanged ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Per-shape passes

TEST_F(PassesTest, FillPlacementIsResetOnlyForTheShapesOfTheDefinition)
{
    MakeFrames(3);
    NSidedShape* pDef = Definition("A");
    NSidedShape* pOther = Definition("B");
    struct Placed { NSidedByFrame* pShape; BOOL bReset; };
    const std::vector<Placed> placed = {
        {Place(0, pDef), 1},
        {Place(1, pDef), 1},
        {Place(0, pOther), 0},
        {Place<ClipShape>(2, pDef), 0},   // clips have no fill to place
    };
    for (const Placed& p : placed) {
        p.pShape->SetXTranslate(30);
        p.pShape->SetBitmapScaleX(3.0f);
        p.pShape->SetBitmapScaleY(2.0f);
        p.pShape->SetBitmapSkew0(0.5f);
        p.pShape->SetBitmapSkew1(0.25f);
        p.pShape->SetBitmapTx(99.0f);
        p.pShape->SetBitmapTy(98.0f);
    }
    doc->ForEachShapeInFrames(pDef);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const NSidedByFrame* pShape = placed[i].pShape;
        if (placed[i].bReset) {
            EXPECT_FLOAT_EQ(pShape->GetBitmapScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(pShape->GetBitmapScaleY(), 1.0f);
            EXPECT_FLOAT_EQ(pShape->GetBitmapSkew0(), 0.0f);
            EXPECT_FLOAT_EQ(pShape->GetBitmapSkew1(), 0.0f);
            EXPECT_FLOAT_EQ(pShape->GetBitmapTx(), 35.0f);   // the shape's top left on the stage
            EXPECT_FLOAT_EQ(pShape->GetBitmapTy(), 7.0f);
        } else {
            EXPECT_FLOAT_EQ(pShape->GetBitmapScaleX(), 3.0f);
            EXPECT_FLOAT_EQ(pShape->GetBitmapTx(), 99.0f);
        }
    }
}

TEST_F(PassesTest, OldProjectsGetTheirFillPlacementOnce)
{
    for (int version : {17, 18, 30}) {
        SCOPED_TRACE(version);
        movie->DeleteContents();
        MakeFrames(1);
        NSidedByFrame* pShape = Place(0, Definition("A"));
        pShape->SetXTranslate(20);
        pShape->SetBitmapScaleX(3.0f);
        pShape->SetBitmapTx(99.0f);
        doc->m_nFileVersionRead = version;
        doc->PrepareShapesForOldFiles();
        EXPECT_FLOAT_EQ(pShape->GetBitmapScaleX(), version < 18 ? 1.0f : 3.0f);
        EXPECT_FLOAT_EQ(pShape->GetBitmapTx(), version < 18 ? 25.0f : 99.0f);
    }
}

TEST_F(PassesTest, TidyUpDeletesWhatNothingShows)
{
    NSidedShape* pShown = Definition("shown");
    Place(0, pShown);
    Definition("unused");
    movie->TidyUp();
    ASSERT_EQ(movie->GetShapeParentCount(), 1);
    EXPECT_EQ(movie->GetShapeParent(0), pShown);
}

// ---------------------------------------------------------------------------
// Feature queries

TEST_F(PassesTest, FeatureQueriesAnswerForTheMovieDefinitions)
{
    struct Case {
        const char* name;
        std::function<void(AssetParent&)> give;
        std::function<BOOL(const CZivMovie&)> ask;
    };
    const std::vector<Case> cases = {
        {"html field", [](AssetParent& p) { p.m_bField = p.m_bHtml = 1; }, &CZivMovie::HasHtmlTextField},
        {"scrolling field", [](AssetParent& p) { p.m_bField = p.m_bScroll = 1; }, &CZivMovie::HasScrollingTextField},
        {"embedded font", [](AssetParent& p) { p.m_bField = p.m_bEmbed = 1; }, &CZivMovie::HasTextFieldWithFont},
        {"blend mode", [](AssetParent& p) { p.SetBlendMode(2); }, &CZivMovie::HasFilterBlendOrCaching},
        {"bitmap caching", [](AssetParent& p) { p.m_bCached = 1; }, &CZivMovie::HasFilterBlendOrCaching},
        {"version-6 component", [](AssetParent& p) { p.m_bV6 = 1; }, &CZivMovie::HasVersion6Component},
        {"video", [](AssetParent& p) { p.m_bVideo = 1; }, &CZivMovie::HasVideoObject},
        {"button script", [](AssetParent& p) { p.m_Actions.push_back(new ScriptAction); },
         &CZivMovie::HasScriptActions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movie->DeleteContents();
        auto* pPlain = new AssetParent("plain");
        pPlain->m_bField = 1;   // a text field without the feature
        movie->AddShapeParent(pPlain);
        auto* pFeature = new AssetParent("feature");
        movie->AddShapeParent(pFeature);
        EXPECT_FALSE(c.ask(*movie));
        c.give(*pFeature);
        EXPECT_TRUE(c.ask(*movie));
    }
    // Blend mode 1 is the normal mode; a field flag without a text field counts for nothing.
    movie->DeleteContents();
    auto* pParent = new AssetParent("p");
    movie->AddShapeParent(pParent);
    pParent->SetBlendMode(1);
    pParent->m_bHtml = pParent->m_bEmbed = 1;
    EXPECT_FALSE(movie->HasFilterBlendOrCaching());
    EXPECT_FALSE(movie->HasHtmlTextField());
    EXPECT_FALSE(movie->HasTextFieldWithFont());
    // A key frame's script counts without any definition.
    MakeFrames(2);
    movie->GetKeyFrame(1)->AddAction(new ScriptAction);
    EXPECT_TRUE(movie->HasScriptActions());
}

TEST_F(PassesTest, TheFirstVersion9DefinitionSetsItsOneFlag)
{
    struct Case { const char* name; BOOL bGifFirst; std::array<BOOL, 4> flags; };
    const Case cases[] = {
        {"gif before component", 1, {0, 1, 0, 0}},
        {"component before gif", 0, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movie->DeleteContents();
        auto* pPlain = new AssetParent("plain");
        auto* pGif = new AssetParent("gif");
        pGif->m_bGif = 1;
        auto* pComponent = new AssetParent("component");
        pComponent->m_bV9 = 1;
        pComponent->m_b3D = 1;   // the component test comes first
        movie->AddShapeParent(pPlain);
        movie->AddShapeParent(c.bGifFirst ? pGif : pComponent);
        movie->AddShapeParent(c.bGifFirst ? pComponent : pGif);
        std::array<BOOL, 4> flags = {0, 0, 0, 0};
        EXPECT_TRUE(movie->FindVersion9Feature(flags[0], flags[1], flags[2], flags[3]));
        EXPECT_EQ(flags, c.flags);
    }
    movie->DeleteContents();
    movie->AddShapeParent(new AssetParent("plain"));
    BOOL c = 0, g = 0, d = 0, m = 0;
    EXPECT_FALSE(movie->FindVersion9Feature(c, g, d, m));
}

} // namespace

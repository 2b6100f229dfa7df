// Duplicate fonts, sounds and bitmaps merged into the first of them, unique
// instance names, and asset paths converted when the project is saved.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using qxtest::TestShape;

namespace {

// A definition of the kind a test chooses, with the files of the imported
// clip kinds.
class KindParent : public CShapeParent
{
public:
    explicit KindParent(LPCTSTR name = "") : CShapeParent(name) {}
    BOOL IsMovieClipParent() const override { return m_bClip; }
    BOOL IsTextField() const override { return m_bField; }
    BOOL IsSlider() const override { return m_bSlider; }
    BOOL IsComponentDefinition() const override { return m_bSlider; }
    BOOL IsSwfDefinition() const override { return m_bSwf; }
    BOOL Is3DClipParent() const override { return m_b3D; }
    CZivMovie* GetClipMovie() const override { return m_pClip; }
    void GetFilePath(CString& path) const override { path = m_File; }
    void SetFilePath(const CString& path) override { m_File = path; }
    void GetSecondFilePath(CString& path) const override { path = m_File2; }
    void SetSecondFilePath(const CString& path) override { m_File2 = path; }

    BOOL m_bClip = 0, m_bField = 0, m_bSlider = 0, m_bSwf = 0, m_b3D = 0;
    CZivMovie* m_pClip = nullptr;   // not owned
    CString m_File, m_File2;
};

class ThreeDEffect : public CEffect
{
public:
    BOOL Is3dEffect() const override { return 1; }
};

class MovieMergeTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(doc->GetCurrentMovie(), movie);
    }
    void TearDown() override
    {
        for (auto& clip : clips)
            clip->DeleteContents();
        doc.reset();
        DocumentTest::TearDown();
    }

    KindParent* Add(LPCTSTR name, const std::function<void(KindParent&)>& kind = nullptr, bool placed = true)
    {
        auto* p = new KindParent(name);
        if (kind)
            kind(*p);
        movie->AddShapeParent(p);
        if (placed)
            movie->GetKeyFrame(0)->AddShape(new TestShape(p));
        return p;
    }
    CZivMovie* NewClip()
    {
        clips.push_back(std::make_unique<CZivMovie>());
        CZivMovie* pClip = clips.back().get();
        pClip->SetDocument(doc.get());
        pClip->m_bMainMovie = 0;
        pClip->AppendNewKeyFrame();
        return pClip;
    }
    static CString Name(const CShapeParent* p)
    {
        CString name;
        p->GetName(name);
        return name;
    }

    std::vector<std::unique_ptr<CZivMovie>> clips;
};

void Clip(KindParent& p) { p.m_bClip = 1; }
void Field(KindParent& p) { p.m_bField = 1; }
void Slider(KindParent& p) { p.m_bSlider = 1; }

// One definition of a table of cases: its name, its kind and whether a key
// frame shows it.
struct Object {
    const char* name;
    void (*kind)(KindParent&);   // none: a plain shape
    bool placed;
};

// ---------------------------------------------------------------------------
// Fonts

TEST_F(MovieMergeTest, FontsAlikeInAllSevenAttributesAreMergedUnlessTheLaterCameFromSwf)
{
    struct Case {
        const char* name;
        std::function<void(CShapeFont& first, CShapeFont& second)> differ;
        bool merged;
    };
    const Case cases[] = {
        {"alike", [](CShapeFont&, CShapeFont&) {}, true},
        {"italic differs", [](CShapeFont&, CShapeFont& b) { b.m_bItalic = 1; }, false},
        {"character set differs", [](CShapeFont&, CShapeFont& b) { b.m_nCharSet = 128; }, false},
        {"face name differs in case", [](CShapeFont&, CShapeFont& b) { b.m_strFontName = "dejavu sans"; }, false},
        {"height mode differs", [](CShapeFont&, CShapeFont& b) { b.m_nHeightMode = 1; }, false},
        {"small text differs", [](CShapeFont&, CShapeFont& b) { b.m_bSmallText = 1; }, false},
        {"later font came from SWF", [](CShapeFont&, CShapeFont& b) { b.m_bFromSwf = 1; }, false},
        {"earlier font came from SWF", [](CShapeFont& a, CShapeFont&) { a.m_bFromSwf = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* pFirst = new CShapeFont("DejaVu Sans", 700, 0, 0);
        auto* pSecond = new CShapeFont("DejaVu Sans", 700, 0, 0);
        c.differ(*pFirst, *pSecond);
        movie->AddShapeFont(pFirst);
        movie->AddShapeFont(pSecond);
        auto* pA = new CShapeText("a", "ab", pFirst, 20, 0);
        auto* pB = new CShapeText("b", "bc", pSecond, 20, 0);
        auto* pGlyph = new CShapeText("g", "c", pSecond, 20, 0);
        movie->AddShapeParent(pA);
        movie->AddShapeParent(pB);
        movie->AddSymbolGlyphParent(pGlyph);
        movie->SetCurrentFont(pSecond);

        doc->MergeDuplicateFonts();

        ASSERT_EQ(movie->GetShapeFontCount(), c.merged ? 1 : 2);
        EXPECT_EQ(movie->GetShapeFont(0), pFirst);
        CShapeFont* pExpected = c.merged ? pFirst : pSecond;
        EXPECT_EQ(pB->GetTextFont(), pExpected);
        EXPECT_EQ(pGlyph->GetTextFont(), pExpected);
        EXPECT_EQ(pFirst->GetUseCount(), c.merged ? 3 : 1);
        // The text tools' font never points at a deleted font.
        EXPECT_EQ(movie->GetCurrentFont(), pExpected);
    }
}

TEST_F(MovieMergeTest, FontsThatNothingUsesGoEvenWithoutDuplicates)
{
    auto* pUsed = new CShapeFont("A", 400, 0, 0);
    auto* pUnused = new CShapeFont("B", 400, 0, 0);
    movie->AddShapeFont(pUnused);
    movie->AddShapeFont(pUsed);
    movie->AddShapeParent(new CShapeText("t", "x", pUsed, 10, 0));
    movie->SetCurrentFont(pUnused);
    movie->MergeDuplicateFonts();
    ASSERT_EQ(movie->GetShapeFontCount(), 1);
    EXPECT_EQ(movie->GetShapeFont(0), pUsed);
    EXPECT_EQ(movie->GetCurrentFont(), nullptr);
}

// ---------------------------------------------------------------------------
// Sounds and bitmaps

TEST_F(MovieMergeTest, SoundsOfTheSameFileAndIdentityAreMergedInFramesAndFrameBuffer)
{
    struct Case {
        const char* name;
        const char* secondFile;
        std::function<void(CSwfSound&)> differ;
        bool merged;
    };
    const Case cases[] = {
        {"same file", "/s/a.wav", nullptr, true},
        {"file differs in case", "/s/A.wav", nullptr, false},
        {"linkage name differs", "/s/a.wav", [](CSwfSound& s) { s.m_LinkageName = "boom"; }, false},
        {"name differs", "/s/a.wav", [](CSwfSound& s) { s.SetName("other"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* pFirst = new CSwfSound("/s/a.wav");
        auto* pSecond = new CSwfSound(c.secondFile);
        auto* pUnused = new CSwfSound("/s/unused.wav");
        if (c.differ)
            c.differ(*pSecond);
        movie->AddSound(pFirst);
        movie->AddSound(pSecond);
        movie->AddSound(pUnused);
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->AddSound(pFirst);
        movie->GetKeyFrame(1)->AddSound(pSecond);
        auto copied = std::make_unique<CKeyFrame>();
        copied->AddSound(pSecond);
        movie->AddFrameBufferFrame(copied.get());

        doc->MergeDuplicateSounds();
        movie->ForgetFrameBuffer();

        ASSERT_EQ(movie->GetSoundCount(), c.merged ? 1 : 2);
        CSwfSound* pExpected = c.merged ? pFirst : pSecond;
        EXPECT_EQ(movie->GetKeyFrame(1)->GetSound(0), pExpected);
        EXPECT_EQ(copied->GetSound(0), pExpected);
        EXPECT_EQ(pFirst->GetUseCount(), c.merged ? 3 : 1);
        copied.reset();
    }
}

TEST_F(MovieMergeTest, BitmapsOfOneFileAllPointAtTheFirst)
{
    CShapeBitmap* bitmaps[3];
    NSidedShape* users[3];
    for (int i = 0; i < 3; ++i) {
        bitmaps[i] = new CShapeBitmap("/p/x.png");
        movie->AddShapeBitmap(bitmaps[i]);
        users[i] = i == 2 ? new CNonTextGlyphParent : new NSidedShape("n", 1);
        users[i]->SetShapeBitmap(bitmaps[i]);
        if (i == 2)
            movie->AddSymbolGlyphParent(users[i]);
        else
            movie->AddShapeParent(users[i]);
    }
    auto* pOther = new CShapeBitmap("/p/y.png");
    movie->AddShapeBitmap(pOther);
    auto* pOtherUser = new NSidedShape("o", 1);
    pOtherUser->SetShapeBitmap(pOther);
    movie->AddShapeParent(pOtherUser);

    doc->MergeDuplicateBitmaps();

    ASSERT_EQ(movie->GetShapeBitmapCount(), 2);
    EXPECT_EQ(movie->GetShapeBitmap(0), bitmaps[0]);
    EXPECT_EQ(movie->GetShapeBitmap(1), pOther);
    for (NSidedShape* pUser : users)
        EXPECT_EQ(pUser->GetShapeBitmap(), bitmaps[0]);
    EXPECT_EQ(bitmaps[0]->GetUseCount(), 3);
    EXPECT_EQ(pOtherUser->GetShapeBitmap(), pOther);
}

// The save's walk merges in the clips below the movie too.
TEST_F(MovieMergeTest, SaveMergesInEveryClipOnce)
{
    CZivMovie* pClip = NewClip();
    Add("mc1", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    Add("mc2", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    // The clip holds itself as well: the walk still ends.
    auto* pSelf = new KindParent("self");
    pSelf->m_pClip = pClip;
    pClip->AddShapeParent(pSelf);
    auto* pA = new CSwfSound("/s/a.wav");
    auto* pB = new CSwfSound("/s/a.wav");
    pClip->AddSound(pA);
    pClip->AddSound(pB);
    pClip->GetKeyFrame(0)->AddSound(pB);
    doc->MergeDuplicatesInMovieTree(movie);
    ASSERT_EQ(pClip->GetSoundCount(), 1);
    EXPECT_EQ(pClip->GetKeyFrame(0)->GetSound(0), pA);
}

// ---------------------------------------------------------------------------
// Instance names

TEST_F(MovieMergeTest, NameQueriesCountOnlyObjectsThatScriptsAddress)
{
    KindParent* pClip = Add("mc1", Clip);
    Add("mc1", Clip, false);                 // a copy no frame shows
    KindParent* pField = Add("txt1", Field, false);
    Add("shape", nullptr);                   // a plain shape
    Add("plain3d", [](KindParent& p) { p.Add3dEffect(new ThreeDEffect); });

    struct Query { const char* name; bool taken; };
    const Query queries[] = {
        {"mc1", true}, {"txt1", false}, {"shape", false}, {"plain3d", true}, {"MC1", false},
    };
    for (const Query& q : queries)
        EXPECT_EQ(movie->IsInstanceNameTaken(q.name), q.taken) << q.name;

    EXPECT_TRUE(movie->HasDuplicateInstanceName(pClip));
    EXPECT_FALSE(movie->HasDuplicateInstanceName(pField));   // not shown in a frame
    EXPECT_TRUE(movie->HasDuplicateUniqueNames());
}

// The look-up of a repeated name among the definitions that need a unique
// one answers as comparing every pair of them does: names compare byte for
// byte (case and spaces count), and a plain shape's name repeats nothing.
TEST_F(MovieMergeTest, DuplicateUniqueNamesAnswerAsEveryPairDoes)
{
    struct Case {
        const char* name;
        std::vector<Object> objects;
    };
    const Case cases[] = {
        {"none", {}},
        {"distinct", {{"mc1", Clip, true}, {"mc2", Clip, true}, {"txt1", Field, false}}},
        {"repeated far apart", {{"mc1", Clip, true}, {"a", Clip, true}, {"b", Field, true}, {"mc1", Slider, false}}},
        {"case differs", {{"mc1", Clip, true}, {"MC1", Clip, true}}},
        {"a trailing space differs", {{"mc1", Clip, true}, {"mc1 ", Field, true}}},
        {"a plain shape repeats nothing", {{"mc1", nullptr, true}, {"mc1", Clip, true}, {"mc1", nullptr, false}}},
        {"two empty names", {{"", Clip, true}, {"", Field, false}}},
        {"three alike after plain ones", {{"s", nullptr, true}, {"x", Clip, true}, {"x", Clip, true}, {"x", Clip, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        bool bPair = false;
        for (int i = 0; i < movie->GetShapeParentCount(); ++i) {
            for (int j = i + 1; j < movie->GetShapeParentCount(); ++j) {
                const CShapeParent* a = movie->GetShapeParent(i);
                const CShapeParent* b = movie->GetShapeParent(j);
                bPair = bPair || (a->NeedsUniqueName() && b->NeedsUniqueName() && Name(a) == Name(b));
            }
        }
        EXPECT_EQ(movie->HasDuplicateUniqueNames() != 0, bPair);
    }
}

TEST_F(MovieMergeTest, LaterDuplicatesTakeNamesFromTheGeneratorOfTheirKind)
{
    struct Case {
        const char* name;
        std::vector<Object> objects;
        std::vector<const char*> expected;   // the names in list order afterwards
    };
    const Case cases[] = {
        {"two clips", {{"mc1", Clip, true}, {"mc1", Clip, true}}, {"mc1", "mc2"}},
        {"three text fields", {{"txt1", Field, true}, {"txt1", Field, true}, {"txt1", Field, true}},
         {"txt1", "txt4", "txt5"}},
        {"a slider is named like a clip", {{"s", Slider, true}, {"s", Slider, true}}, {"s", "mc1"}},
        {"plain shapes keep their names", {{"mc1", Clip, true}, {"mc1", nullptr, true}}, {"mc1", "mc1"}},
        {"copies no frame shows yet get distinct names",
         {{"mc1", Clip, true}, {"mc2", Clip, true}, {"mc1", Clip, false}, {"mc2", Clip, false}},
         {"mc1", "mc2", "mc3", "mc4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        doc->MakeInstanceNamesUnique();
        ASSERT_EQ(movie->GetShapeParentCount(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < movie->GetShapeParentCount(); ++i)
            EXPECT_EQ(Name(movie->GetShapeParent(i)), c.expected[static_cast<size_t>(i)]) << i;
        EXPECT_FALSE(movie->HasDuplicateUniqueNames());
    }
}

// ---------------------------------------------------------------------------
// Asset paths

TEST_F(MovieMergeTest, PathsBecomeRelativeToTheNewProjectFolder)
{
    struct Case {
        const char* name;
        const char* oldFolder;
        const char* newFolder;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"first save", "", "/work/", "/work/pics/x.png", "pics/x.png"},
        {"first save, file elsewhere", "", "/work/", "/srv/x.png", "../srv/x.png"},
        {"save as elsewhere", "/work/", "/other/", "pics/x.png", "../work/pics/x.png"},
        {"save as above the file", "/p/", "/p/q/", "x.png", "../x.png"},
        {"saved again in place", "/work/", "/work/", "/work/pics/x.png", "/work/pics/x.png"},
        {"no file", "/work/", "/other/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        doc->m_strProjectFolder = c.oldFolder;
        auto* pBitmap = new CShapeBitmap(c.path);
        movie->AddShapeBitmap(pBitmap);
        auto* pSound = new CSwfSound(c.path);
        movie->AddSound(pSound);
        auto* pLibrary = new CSwfSound(c.path);
        doc->AddLibSound(pLibrary);
        KindParent* pSwf = Add("swf1", [&](KindParent& p) { p.m_bSwf = 1; p.m_File = c.path; });
        KindParent* p3D = Add("3Dimport1", [&](KindParent& p) { p.m_b3D = 1; p.m_File2 = c.path; });
        KindParent* pPlain = Add("shape", [&](KindParent& p) { p.m_File = c.path; });

        movie->AdjustPaths(c.newFolder);

        for (const CString& path : {pBitmap->GetFileName(), pSound->GetFileName(), pLibrary->GetFileName(),
                                    pSwf->m_File, p3D->m_File2})
            EXPECT_EQ(path, c.expected);
        EXPECT_EQ(pPlain->m_File, c.path);
        EXPECT_EQ(doc->m_strProjectFolder, c.oldFolder);
        doc->RemoveLibSound(pLibrary);
        delete pLibrary;
    }
}

// A saved folder change converts every asset once, though it is reached
// twice: a clip shared by two definitions, a library sound or bitmap that a
// movie lists too. The library's assets go with the main movie only.
TEST_F(MovieMergeTest, SaveConvertsEachAssetOnce)
{
    doc->m_strProjectFolder = "/p/";
    CZivMovie* pClip = NewClip();
    Add("mc1", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    Add("mc2", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    auto* pClipBitmap = new CShapeBitmap("x.png");
    pClip->AddShapeBitmap(pClipBitmap);
    auto* pShared = new CSwfSound("x.wav");
    movie->AddSound(pShared);
    doc->AddLibSound(pShared);
    auto* pLibBitmap = new CShapeBitmap("y.png");
    movie->AddShapeBitmap(pLibBitmap);
    doc->AddLibBitmap(pLibBitmap);

    pClip->AdjustPaths("/p/q/");   // a clip alone leaves the library alone
    EXPECT_EQ(pShared->GetFileName(), "x.wav");
    pClipBitmap->SetFileName("x.png");

    doc->AdjustPaths(movie, "/p/q/");
    EXPECT_EQ(pClipBitmap->GetFileName(), "../x.png");
    EXPECT_EQ(pShared->GetFileName(), "../x.wav");
    EXPECT_EQ(pLibBitmap->GetFileName(), "../y.png");
    doc->RemoveLibSound(pShared);
    doc->RemoveLibBitmap(pLibBitmap);
}

} // namespace

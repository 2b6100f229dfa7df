// Movie clips: definitions that share a movie through counted holders,
// their records (one content block per movie and stream), a clip inside
// itself, the canvas paint of a clip's first frame, and sprite glyphs.
#include "../file/ProjectFixtures.h"
#include "../view/SurfaceImage.h"

#include "effects/Parameter.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/MotionPath.h"
#include "file/ZivTagStream.h"
#include "model/GlyphParent.h"
#include "model/MovieHolder.h"
#include "model/NonTextSymbol.h"
#include "model/RectFloat.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>
#include <string>

using namespace qxtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A movie that tells when it goes.
struct WatchedMovie : CZivMovie
{
    explicit WatchedMovie(bool& gone) : m_gone(gone) {}
    ~WatchedMovie() override { m_gone = true; }
    bool& m_gone;
};

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

bool Shown(const char* text)
{
    for (const auto& m : Messages().Messages()) {
        if (std::string(m.text.str()) == text)
            return true;
    }
    return false;
}

struct ClipTest : ::testing::Test
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    std::string folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override
    {
        Messages().Clear();
        QxMainWindow().nCurrentKeyFrame = 0;
    }

    std::string Path(const char* name) const { return folder + "/" + name; }
    static bool Save(CZivDoc& d, const std::string& path, BOOL bCompressed = 0)
    {
        d.m_bSaveCompressed = bCompressed;
        return d.OnSave(path.c_str(), 0) == 1;
    }

    static CKeyFrame* FirstFrame(CZivMovie* pMovie)
    {
        if (pMovie->GetKeyFrameCount() == 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pMovie->AddKeyFrame(pFrame);
        }
        return pMovie->GetKeyFrame(0);
    }

    // A clip definition of the main movie with a new movie of its own.
    CShapeSprite* NewClip(const char* name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(&doc);
        pClip->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pClip);
        FirstFrame(pClip->GetClipMovie());
        return pClip;
    }

    // A filled, borderless rectangle in the first key frame of a movie.
    static NSidedByFrame* AddRectangle(CZivMovie* pMovie, float x, float y, float w, float h, COLORREF body)
    {
        auto* pDefinition = new NSidedShape("R", 1);
        pDefinition->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDefinition);
        auto* pShape = new NSidedByFrame(pDefinition, body, 0, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        FirstFrame(pMovie)->AddShape(pShape);
        return pShape;
    }

    CSpriteByFrame* Place(CShapeParent* pClip, float x, float y)
    {
        auto* p = new CSpriteByFrame(pClip);
        p->SetXTranslate(x);
        p->SetYTranslate(y);
        doc.GetKeyFrame(0)->AddShape(p);
        return p;
    }

    // Takes the instance out of the main frame and lets the clean-up delete
    // the definitions nothing shows any more.
    void Remove(ShapeByFrame* pShape)
    {
        ASSERT_TRUE(doc.GetKeyFrame(0)->RemoveShape(pShape));
        delete pShape;
        doc.GetMainMovie()->DeleteUnreferencedObjects();
    }
};

// ---------------------------------------------------------------------------
// Sharing and ownership

TEST_F(ClipTest, TwoClipsSharingAMovieSaveOneBlockAndReopenSharingIt)
{
    CShapeSprite* pFirst = NewClip("A");
    AddRectangle(pFirst->GetClipMovie(), 2, 2, 20, 10, RGB(200, 40, 40));
    pFirst->SetDocumentation("plays the intro\r\n$dce$\r\n");
    pFirst->m_strId = "intro";
    CShapeParent* pSecond = pFirst->CloneWithName("B");
    pSecond->AssignNextLevelIn(doc.GetMainMovie());
    doc.AddShapeParent(pSecond);
    EXPECT_EQ(pSecond->GetClipHolder(), pFirst->GetClipHolder());
    EXPECT_EQ(pFirst->GetClipHolder()->IsInUse(), 2);
    Place(pFirst, 10, 10);
    Place(pSecond, 60, 10);

    for (BOOL bCompressed : {0, 1}) {
        SCOPED_TRACE(bCompressed ? "gzip" : "plain");
        const std::string first = Path(bCompressed ? "a.gz.ziv" : "a.ziv");
        ASSERT_TRUE(Save(doc, first, bCompressed));
        const std::string bytes = ReadBytes(first);
        if (!bCompressed) {
            EXPECT_EQ(CountOf(bytes, "\r\n$spp$\r\n"), 2u);
            EXPECT_EQ(CountOf(bytes, "\r\n$mc$\r\n"), 1u);
            EXPECT_EQ(CountOf(bytes, "\r\n$mce$\r\n"), 1u);
        }

        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1) << Messages().Last().str();
        CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
        ASSERT_EQ(pFrame->GetShapeCount(), 2);
        ShapeByFrame* a = pFrame->GetShape(0);
        ShapeByFrame* b = pFrame->GetShape(1);
        ASSERT_TRUE(a->IsMovieClip() && b->IsMovieClip());
        CShapeParent* pA = a->GetParentShape();
        CShapeParent* pB = b->GetParentShape();
        ASSERT_NE(pA->GetClipMovie(), nullptr);
        EXPECT_EQ(pA->GetClipMovie(), pB->GetClipMovie());
        // Each read definition has a holder of its own on the shared movie.
        EXPECT_NE(pA->GetClipHolder(), pB->GetClipHolder());
        EXPECT_EQ(pA->GetClipMovie()->GetRefCount(), 2);
        EXPECT_EQ(pA->GetClipHolder()->GetParentHolder(), reopened.doc->GetMainMovieHolder());
        EXPECT_EQ(pA->GetClipMovie()->GetKeyFrame(0)->GetShapeCount(), 1);
        CString text;
        pA->GetDocumentation(text);
        EXPECT_EQ(std::string(text.str()), "plays the intro\r\n$dce$\r\n");

        // Saved twice from the reopened project: the same bytes each time.
        const std::string second = Path(bCompressed ? "b.gz.ziv" : "b.ziv");
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(Save(*reopened.doc, second, bCompressed));
            EXPECT_EQ(ReadBytes(second), bytes) << "save " << round;
        }
    }
}

TEST_F(ClipTest, DeletingOneCopyKeepsTheMovieDeletingBothFreesIt)
{
    bool gone = false;
    auto* pMovie = new WatchedMovie(gone);
    pMovie->SetDocument(&doc);
    auto* pFirst = new CShapeSprite("A");
    pFirst->InitMovie(pMovie, doc.GetCurrentMovieHolder());
    doc.AddShapeParent(pFirst);
    AddRectangle(pMovie, 0, 0, 10, 10, RGB(0, 0, 0));

    // A copy into a clip that had a movie of its own: that movie goes, the
    // copy shares the first one's.
    bool secondGone = false;
    auto* pOwnMovie = new WatchedMovie(secondGone);
    pOwnMovie->SetDocument(&doc);
    auto* pSecond = new CShapeSprite("B");
    pSecond->InitMovie(pOwnMovie, doc.GetCurrentMovieHolder());
    doc.AddShapeParent(pSecond);
    pFirst->CopyTo(pSecond);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(pSecond->GetClipMovie(), pMovie);
    EXPECT_EQ(pFirst->GetClipHolder()->IsInUse(), 2);

    ShapeByFrame* a = Place(pFirst, 0, 0);
    ShapeByFrame* b = Place(pSecond, 40, 0);
    Remove(a);
    EXPECT_FALSE(gone);
    EXPECT_EQ(doc.GetMainMovie()->GetShapeParentCount(), 1);
    EXPECT_EQ(pSecond->GetClipHolder()->IsInUse(), 1);
    EXPECT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 1);
    Remove(b);
    EXPECT_TRUE(gone);
    EXPECT_EQ(doc.GetMainMovie()->GetShapeParentCount(), 0);
}

TEST_F(ClipTest, ClonesShareTheMovieAndOnlyCopyToTakesTheParameters)
{
    CShapeSprite* pClip = NewClip("A");
    pClip->AddParameter(new CTextParm);
    pClip->SetKpFlag(1);
    std::unique_ptr<CShapeParent> pClone(pClip->Clone());
    EXPECT_EQ(pClone->GetClipHolder(), pClip->GetClipHolder());
    EXPECT_EQ(pClone->GetParameterCount(), 0);
    EXPECT_EQ(pClone->GetKpFlag(), 1);
    CShapeSprite copy;
    pClip->CopyTo(&copy);
    ASSERT_EQ(copy.GetParameterCount(), 1);
    EXPECT_NE(copy.GetParameter(0), pClip->GetParameter(0));
    EXPECT_EQ(pClip->GetClipHolder()->IsInUse(), 3);
}

// ---------------------------------------------------------------------------
// A clip inside itself

// Every kind of parameter a clip can hold is saved and read back by the
// project reader as the same kind with the same record.
TEST_F(ClipTest, EveryParameterKindOfAClipIsReadBackByTheProjectReader)
{
    CShapeSprite* pClip = NewClip("params");
    std::vector<CParameter*> kinds = {new CArrayParm, new CBooleanParm, new CBooleanIntParm, new CColorParm,
                                      new CFontParm, new CNumericParm, new CIntegerParm, new CSpreadIntegerParm,
                                      new CTextParm, new CHexColorParm, new CTextParmNoHelp, new CGradientParm,
                                      new CZivFileParm};
    for (CParameter* p : kinds) {
        p->SetName("p");
        p->SetHelp("line 1\r\n$hme$\r\nline 3");
        pClip->AddParameter(p);
    }
    kinds[6]->SetValue(7000);
    kinds[6]->SetRange(0.0f, 5000.0f);
    kinds[7]->SetSpread("#100|0");
    kinds[9]->SetText("#FFF");
    Place(pClip, 0, 0);
    ASSERT_TRUE(Save(doc, Path("params.ziv")));
    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("params.ziv").c_str()), 1) << Messages().Last().str();
    CShapeSprite* pRead = nullptr;
    for (int i = 0; i < reopened.doc->GetShapeParentCount() && !pRead; ++i)
        pRead = dynamic_cast<CShapeSprite*>(reopened.doc->GetShapeParent(i));
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetParameterCount(), static_cast<int>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        CParameter* pBack = pRead->GetParameter(static_cast<int>(i));
        SCOPED_TRACE(kinds[i]->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(pBack->GetRuntimeClass(), kinds[i]->GetRuntimeClass());
        ZivRecordContext context;
        std::ostringstream written, read;
        ZivOutStream out1(written, context), out2(read, context);
        ASSERT_TRUE(kinds[i]->Save(out1));
        ASSERT_TRUE(pBack->Save(out2));
        EXPECT_EQ(read.str(), written.str());
    }
}

TEST_F(ClipTest, AClipInsideItsOwnMovieIsVisitedOnce)
{
    CShapeSprite* pClip = NewClip("A");
    CZivMovie* pMovie = pClip->GetClipMovie();
    AddRectangle(pMovie, 0, 0, 20, 10, RGB(200, 40, 40));
    // The movie shows a clip of itself.
    auto* pInner = new CShapeSprite("self");
    pInner->InitMovie(pMovie, pClip->GetClipHolder());
    pMovie->AddShapeParent(pInner);
    auto* pInnerShape = new CSpriteByFrame(pInner);
    pInnerShape->SetXTranslate(30);
    FirstFrame(pMovie)->AddShape(pInnerShape);
    CSpriteByFrame* pShape = Place(pClip, 5, 5);

    EXPECT_TRUE(pShape->ContainsMovieClip());
    CRect box;
    pShape->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    // The rectangle, and the inner clip measured as an empty one.
    EXPECT_EQ(box, CRect(5, 5, 45, 15));
    CDibSurface surface;
    ASSERT_TRUE(surface.Create(60, 30));
    surface.FillColor(kWhite);
    CMask mask;
    mask.Create(60, 30);
    ShapePaintArgs a;
    a.pSurface = &surface;
    a.pMask = &mask;
    pShape->Paint(a);
    EXPECT_EQ(surface.GetPixel(10, 10), RGB(200, 40, 40));
    EXPECT_EQ(surface.GetPixel(40, 10), kWhite);

    // Taking the inner clip out lets the movie go with the last outer use.
    ASSERT_TRUE(FirstFrame(pMovie)->RemoveShape(pInnerShape));
    delete pInnerShape;
    pMovie->DeleteUnreferencedObjects();
    EXPECT_EQ(pMovie->GetRefCount(), 1);
}

TEST_F(ClipTest, AFileThatPutsAClipInsideItselfOrNamesNoMovieFailsTheOpen)
{
    CShapeSprite* pOuter = NewClip("outer");
    auto* pInner = new CShapeSprite("inner");
    {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(pOuter->GetClipHolder());
        pInner->InitMovie(&doc);
        pInner->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pInner);
        FirstFrame(pOuter->GetClipMovie())->AddShape(new CSpriteByFrame(pInner));
        saver.Restore();
    }
    Place(pOuter, 0, 0);
    ASSERT_TRUE(Save(doc, Path("good.ziv")));
    const std::string good = ReadBytes(Path("good.ziv"));
    // The outer movie's save number is the one after the first "$mc$".
    const size_t outerBlock = good.find("\r\n$mc$\r\n");
    ASSERT_NE(outerBlock, std::string::npos);
    const size_t si = good.find("$si$\r\n", outerBlock) + 6;
    const std::string outerNumber = good.substr(si, good.find("\r\n", si) - si);
    const size_t innerRecord = good.find("$n$\r\ninner\r\n");
    ASSERT_NE(innerRecord, std::string::npos);
    const size_t mci = good.find("$mci$\r\n0\r\n", innerRecord);
    const size_t innerBlock = good.find("$mc$\r\n", mci);
    const size_t innerEnd = good.find("$mce$\r\n", innerBlock) + 7;
    ASSERT_TRUE(mci != std::string::npos && innerBlock != std::string::npos);

    struct Case { std::string number; const char* message; };
    const Case cases[] = {
        {outerNumber, "bad value for $mci$ in CShapeSprite"},
        {"77", "Can't find previously defined movie."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = good.substr(0, mci) + "$mci$\r\n" + c.number + "\r\n"
                           + good.substr(mci + 10, innerBlock - (mci + 10)) + good.substr(innerEnd);
        WriteBytes(Path("bad.ziv"), text);
        Messages().Clear();
        TestDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message));
    }
}

// ---------------------------------------------------------------------------
// Canvas

TEST_F(ClipTest, AClipPaintsTheFirstFrameOfItsTimeline)
{
    CShapeSprite* pClip = NewClip("A");
    CZivMovie* pMovie = pClip->GetClipMovie();
    AddRectangle(pMovie, 0, 0, 12, 8, RGB(200, 60, 40));
    AddRectangle(pMovie, 14, 4, 6, 10, RGB(40, 80, 200));
    // A second key frame of the clip is not shown.
    auto* pLater = new CKeyFrame;
    pLater->InitHistory();
    pMovie->AddKeyFrame(pLater);
    CSpriteByFrame* pShape = Place(pClip, 6, 4);
    pShape->SetScaleX(2.0f);
    pShape->SetRotateSkew0(0.5f);

    CRect box;
    pShape->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(box, CRect(6, 4, 46, 28)) << box.left << " " << box.top << " " << box.right << " " << box.bottom;

    CDibSurface surface;
    ASSERT_TRUE(surface.Create(56, 40));
    surface.FillColor(kWhite);
    CMask mask;
    mask.Create(56, 40);
    doc.GetKeyFrame(0)->Paint(&surface, &mask, CRect(0, 0, 56, 40), nullptr, CPoint(0, 0), 1.0f);
    EXPECT_EQ(surface.GetPixel(8, 6), RGB(200, 60, 40));
    EXPECT_EQ(surface.GetPixel(4, 2), kWhite);
    const ImageDifference diff = CompareWithReference(surface, "../model/clip_first_frame.png", 2);
    ASSERT_TRUE(diff.bLoaded);
    EXPECT_EQ(diff.nPixelsOver, 0) << diff.xFirst << "," << diff.yFirst;

    // An empty timeline: 10 x 10 units from the clip's point.
    CShapeSprite* pEmpty = NewClip("E");
    CSpriteByFrame* pEmptyShape = Place(pEmpty, 3, 7);
    pEmptyShape->GetBounds(box, CPoint(1, 1), 2.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(box, CRect(7, 15, 17, 25));
    // Painting it draws nothing and reports the clip's point as drawn.
    CRectFloat dirty(1000.0f, 1000.0f, -1000.0f, -1000.0f);
    ShapePaintArgs a;
    a.pSurface = &surface;
    a.pMask = &mask;
    a.pDirty = &dirty;
    a.origin = CPoint(1, 1);
    a.zoom = 2.0f;
    pEmptyShape->Paint(a);
    EXPECT_FLOAT_EQ(dirty.left, 7.0f);
    EXPECT_FLOAT_EQ(dirty.right, 7.0f);
    EXPECT_FLOAT_EQ(dirty.top, 15.0f);
    EXPECT_FLOAT_EQ(dirty.bottom, 15.0f);
}

// ---------------------------------------------------------------------------
// Records

TEST_F(ClipTest, DocumentationAndFlagsReadBackAsWritten)
{
    const char* const texts[] = {"", "one line", "first\r\nsecond", "a\r\n$dce$\r\nb", "\x01starts with the mark"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CShapeSprite clip("C");
        clip.SetDocumentation(text);
        clip.SetKpFlag(1);
        clip.SetSymbolBc(1);
        std::ostringstream os;
        ZivOutStream out(os, doc);
        // Without a movie nothing follows "$mci$".
        ASSERT_TRUE(clip.SaveParent(out, &doc, 1));
        std::string bytes = os.str();
        ASSERT_EQ(bytes.rfind("$spp$\r\n", 0), 0u);
        std::istringstream is(bytes.substr(7));
        ZivInStream in(is, doc);
        char line[kZivTextLimit + 1];
        CShapeSprite read;
        ASSERT_TRUE(read.LoadParent(in, &doc, line));
        CString back;
        read.GetDocumentation(back);
        EXPECT_EQ(std::string(back.str()), text);
        EXPECT_EQ(read.GetKpFlag(), 1);
        EXPECT_EQ(read.GetSymbolBc(), 1);
        ASSERT_NE(read.GetClipMovie(), nullptr);

        // "$mci$" in place of "$bc$": the flag stays 0.
        const size_t bc = bytes.find("$bc$\r\n1\r\n");
        ASSERT_NE(bc, std::string::npos);
        bytes.erase(bc, 9);
        std::istringstream older(bytes.substr(7));
        ZivInStream in2(older, doc);
        CShapeSprite without;
        ASSERT_TRUE(without.LoadParent(in2, &doc, line));
        EXPECT_EQ(without.GetSymbolBc(), 0);
    }
}

// ---------------------------------------------------------------------------
// Sprite glyphs

struct SpriteGlyphTest : ClipTest
{
    CSpriteGlyphParent* pGlyphParent = nullptr;
    CSpriteGlyph* pGlyph = nullptr;

    void SetUp() override
    {
        ClipTest::SetUp();
        pGlyphParent = new CSpriteGlyphParent;
        pGlyphParent->m_strName = "G";
        pGlyphParent->m_bButtonGlyph = 1;
        pGlyphParent->InitMovie(&doc);
        doc.AddSpriteParent(pGlyphParent);
        AddRectangle(pGlyphParent->GetClipMovie(), 1, 1, 8, 8, RGB(10, 200, 10));
        pGlyph = new CSpriteGlyph;
        pGlyph->SetParent(pGlyphParent);
        pGlyph->SetXTranslate(4.5f);
        pGlyph->SetScaleY(0.5f);
        pGlyph->SetBodyTransparency(30);
        auto* pHolder = new CGlyphHolder;
        pHolder->SetShape(pGlyph);
        doc.AddGlyphHolder(pHolder);
        // A symbol shown in the main frame whose appearance is the glyph.
        auto* pSymbol = new CShapeNonText("S", pHolder);
        pSymbol->AssignNextLevelIn(doc.GetMainMovie());
        doc.AddShapeParent(pSymbol);
        doc.GetKeyFrame(0)->AddShape(new CNonTextByFrame(pSymbol, 0, 0, 0, 1));
    }
};

TEST_F(SpriteGlyphTest, ReopensAsAButtonGlyphAndSavesTheSameBytes)
{
    EXPECT_TRUE(pGlyphParent->GetClipMovie()->m_bButtonMovie);
    EXPECT_TRUE(pGlyph->IsButtonGlyph());
    ASSERT_TRUE(Save(doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));
    EXPECT_NE(bytes.find("$mgp$\r\n$sf$\r\n1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$mg$\r\n$p$\r\n0\r\n"), std::string::npos);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    ASSERT_EQ(reopened.doc->GetSymbolGlyphParentCount(), 1);
    auto* pRead = DYNAMIC_DOWNCAST(CSpriteGlyphParent, reopened.doc->GetSymbolGlyphParent(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_bButtonGlyph, 1);
    ASSERT_NE(pRead->GetClipMovie(), nullptr);
    EXPECT_TRUE(pRead->GetClipMovie()->m_bButtonMovie);
    EXPECT_TRUE(pRead->GetClipHolder()->GetIsButton());
    ShapeByFrame* pShape = reopened.doc->GetGlyphHolder(0)->GetCurrentShape();
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(pShape->IsSpriteGlyph());
    EXPECT_EQ(pShape->GetParentShape(), pRead);
    EXPECT_FLOAT_EQ(pShape->GetX(), 4.5f);
    EXPECT_FLOAT_EQ(pShape->GetMatrixB(), 0.5f);
    EXPECT_EQ(pShape->GetBodyTransparency(), 30);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    EXPECT_EQ(ReadBytes(Path("b.ziv")), bytes);

    // An index that names no clip glyph fails the open.
    std::string text = bytes;
    text.replace(text.find("$mg$\r\n$p$\r\n0\r\n"), 14, "$mg$\r\n$p$\r\n3\r\n");
    WriteBytes(Path("bad.ziv"), text);
    Messages().Clear();
    TestDocument bad;
    EXPECT_EQ(bad.doc->OpenProject(Path("bad.ziv").c_str()), 0);
    EXPECT_TRUE(Shown("bad value for $p$ in CSpriteGlyph"));
}

TEST_F(SpriteGlyphTest, CopiesShareTheHolderAndMoveTheContent)
{
    CSpriteGlyphParent target;
    pGlyphParent->SetButtonGlyph(0);
    pGlyphParent->CopyTo(&target);
    EXPECT_EQ(target.GetClipHolder(), pGlyphParent->GetClipHolder());
    EXPECT_EQ(target.m_bButtonGlyph, 0);
    target.SetButtonGlyph(1);
    EXPECT_TRUE(pGlyphParent->GetClipHolder()->GetIsButton());
    EXPECT_TRUE(pGlyphParent->GetClipMovie()->m_bButtonMovie);

    ShapeByFrame* pContent = pGlyphParent->GetClipMovie()->GetKeyFrame(0)->GetShape(0);
    pGlyph->MoveContentBy(3.0f, -1.0f);
    EXPECT_FLOAT_EQ(pContent->GetX(), 4.0f);
    EXPECT_FLOAT_EQ(pContent->GetY(), 0.0f);

    // A glyph whose definition is not in the list cannot be written.
    CSpriteGlyphParent stray;
    CSpriteGlyph lost;
    lost.SetParent(&stray);
    std::ostringstream os;
    ZivOutStream out(os, doc);
    EXPECT_FALSE(lost.Write(out, &doc, 1));
    EXPECT_TRUE(os.str().empty());
}

TEST_F(SpriteGlyphTest, EffectsAndMotionPathReopenWithTheGlyph)
{
    pGlyphParent->AddTransition(new CFadeIn);
    pGlyphParent->AddSpinRotate(new CSpinEffect);
    pGlyphParent->SetMotionPath(new CLinearMotionPath);
    ASSERT_TRUE(Save(doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    ASSERT_EQ(reopened.doc->GetSymbolGlyphParentCount(), 1);
    CShapeParent* pRead = reopened.doc->GetSymbolGlyphParent(0);
    ASSERT_EQ(pRead->GetTransitionCount(), 1);
    EXPECT_TRUE(pRead->GetTransition(0)->IsKindOf(RUNTIME_CLASS(CFadeIn)));
    ASSERT_EQ(pRead->GetSpinRotateCount(), 1);
    EXPECT_TRUE(pRead->GetSpinRotate(0)->IsKindOf(RUNTIME_CLASS(CSpinEffect)));
    EXPECT_NE(pRead->GetMotionPath(), nullptr);
    // The glyph's movie still follows its record.
    ASSERT_NE(pRead->GetClipMovie(), nullptr);
    EXPECT_EQ(pRead->GetClipMovie()->GetKeyFrame(0)->GetShapeCount(), 1);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    EXPECT_EQ(ReadBytes(Path("b.ziv")), bytes);
}

} // namespace

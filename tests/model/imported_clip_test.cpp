// Imported clips: video clips passing their name, size and path through to
// the video inside, GIF and 3D model clips keeping their rectangle, path and
// settings through the project file (also as older files have them), their
// box on the canvas and their copies.
#include "file/ZivTagStream.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ModelFileFixtures.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using qxtest::Messages;
using qxtest::ReadBytes;
using qxtest::Reopened;

namespace {

// A stand-in for the video object inside a video clip: it answers a size
// and a path.
class StandInVideo : public NSidedShape
{
public:
    // Derives from an ordinary drawn shape, so that a plain NSidedByFrame can stand for it in the
    // key frame of the clip's movie.
    StandInVideo() : NSidedShape("Video1", 1) {}
    // Width and height differ, so a clip that mixed them up would be noticed.
    int GetContentWidth() const override { return 320; }
    int GetContentHeight() const override { return 240; }
    void GetSourcePath(CString& text) const override { text = "clips/intro.flv"; }
};

// Fixture for the imported clips. It places definitions of the different kinds with their
// instances in the first key frame and holds one fully set model whose values are checked after
// every trip through a file or a copy.
class ImportedClipTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The message log is shared between tests, so it is emptied before one of them reads its
        // last entry.
        Messages().Clear();
        frame = doc->GetKeyFrame(0);
    }

    // The clip's definition in the main movie with a movie of its own, and
    // its instance at (x, y) in the first key frame.
    template <class Def, class Instance>
    Instance* Place(Def* pDef, float x, float y)
    {
        pDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDef);
        // The definition gets its movie after it has joined the document and before an instance of
        // it exists.
        pDef->InitMovie(doc.get());
        auto* pInstance = new Instance(pDef);
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(y);
        EXPECT_TRUE(frame->AddShape(pInstance));
        return pInstance;
    }

    CShapeImported3DSprite* NewModel()
    {
        // The rectangle starts at negative coordinates, so a loss of its origin would show; its
        // size is 100 x 50.
        auto* pDef = new CShapeImported3DSprite("Model1", "models/ship.md2", CRect(-10, -5, 90, 45));
        // The settings all have different values, so two of them swapped in a save or a copy
        // cannot pass unnoticed. ExpectModel repeats the same values, and the two have to be
        // changed together.
        pDef->Set3dRx(30);
        pDef->Set3dRy(-15);
        pDef->Set3dCx(100);
        pDef->Set3dCy(200);
        pDef->Set3dCz(300);
        pDef->Set3dLp(7);
        pDef->Set3dScale(2.5f);
        pDef->Set3dTf("ship skin.png");
        pDef->Set3dTc("ShipSkin");
        pDef->Set3dSq("run");
        return pDef;
    }

    // Takes the base class, so the settings are read through the interface that the rest of the
    // program has for any definition.
    static void ExpectModel(const CShapeParent* p)
    {
        EXPECT_EQ(p->Get3dRx(), 30);
        EXPECT_EQ(p->Get3dRy(), -15);
        EXPECT_EQ(p->Get3dCx(), 100);
        EXPECT_EQ(p->Get3dCy(), 200);
        EXPECT_EQ(p->Get3dCz(), 300);
        EXPECT_EQ(p->Get3dLp(), 7);
        EXPECT_FLOAT_EQ(p->Get3dScale(), 2.5f);
        CString tf, tc, sq;
        p->Get3dTf(tf);
        p->Get3dTc(tc);
        p->Get3dSq(sq);
        EXPECT_EQ(tf, CString("ship skin.png"));
        EXPECT_EQ(tc, CString("ShipSkin"));
        EXPECT_EQ(sq, CString("run"));
    }

    std::string Path(const char* name) const { return qxtest::TestFilePath("qx_imported_", name); }

    CKeyFrame* frame = nullptr;
};

TEST_F(ImportedClipTest, ClipsKeepTheirRectanglePathAndSettingsThroughSaveAndReopen)
{
    // A path with a line break would break a plain line: it is escaped.
    Place<CShapeGifSprite, CGifSpriteByFrame>(new CShapeGifSprite("Gif1", "pics/odd\nname.gif", CRect(0, 0, 120, 80)),
                                              10, 20);
    Place<CShapeImported3DSprite, CImported3DSpriteByFrame>(NewModel(), 200, 40);
    Place<CShapeFlvSprite, CFlvSpriteByFrame>(new CShapeFlvSprite("Video1"), 5, 5);
    const std::string first = Path("a.ziv");
    // Saved without compression, because the tags are searched for in the raw bytes and the two
    // files are compared at the end.
    doc->m_bSaveCompressed = 0;
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    // The tags searched for are six: a definition record and an instance record for each of the
    // three kinds of clip.
    const std::string bytes = ReadBytes(first);
    for (const char* tag : {"$sgs$", "$fgs$", "$si3$", "$fi3$", "$sfv$", "$fcs$"})
        EXPECT_NE(bytes.find(std::string(tag) + "\r\n"), std::string::npos) << tag;

    Reopened reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
    // The shapes come back in the order they were placed: the GIF, the model, then the video.
    ASSERT_EQ(pFrame->GetShapeCount(), 3);
    auto* pGif = dynamic_cast<CGifSpriteByFrame*>(pFrame->GetShape(0));
    ASSERT_NE(pGif, nullptr);
    EXPECT_TRUE(pGif->IsGifSprite());
    EXPECT_FLOAT_EQ(pGif->GetX(), 10.0f);
    CShapeParent* pGifDef = pGif->GetParentShape();
    ASSERT_NE(dynamic_cast<CShapeGifSprite*>(pGifDef), nullptr);
    CString path;
    pGifDef->GetSourcePath(path);
    EXPECT_EQ(path, CString("pics/odd\nname.gif"));
    CRect rect;
    pGifDef->GetImportRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 120, 80));
    // The width comes from the rectangle, 120 - 0, so the picture file itself does not have to
    // exist.
    EXPECT_EQ(pGifDef->GetContentWidth(), 120);
    // The clip's own movie has to be there after loading too, not just the values of the
    // definition.
    EXPECT_NE(pGifDef->GetClipMovie(), nullptr);

    auto* pModel = dynamic_cast<CImported3DSpriteByFrame*>(pFrame->GetShape(1));
    ASSERT_NE(pModel, nullptr);
    ExpectModel(pModel->GetParentShape());
    pModel->GetParentShape()->GetImportRect(rect);
    EXPECT_EQ(rect, CRect(-10, -5, 90, 45));
    pModel->GetParentShape()->GetSourcePath(path);
    EXPECT_EQ(path, CString("models/ship.md2"));

    auto* pVideo = dynamic_cast<CFlvSpriteByFrame*>(pFrame->GetShape(2));
    ASSERT_NE(pVideo, nullptr);
    EXPECT_TRUE(pVideo->GetParentShape()->GetClipHolder()->m_bVideo);

    const std::string second = Path("b.ziv");
    reopened.doc->m_bSaveCompressed = 0;
    ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST_F(ImportedClipTest, ModelClipsOfOlderFilesKeepFourLoopsAndNoSequence)
{
    // The definition stays outside the document and is owned here, since only its record is
    // needed.
    std::unique_ptr<CShapeImported3DSprite> pDef(NewModel());
    std::ostringstream out;
    ZivOutStream writer(out, *doc);
    ASSERT_EQ(pDef->SaveParent(writer, doc.get(), 1), 1);
    std::string text = out.str();
    ASSERT_EQ(text.rfind("$si3$\r\n", 0), 0u);
    // Cuts off the opening tag with its line break, 7 characters, because LoadParent reads what
    // follows it.
    text = text.substr(7);
    // Takes the two settings out, each with its tag and its value, so that the text looks like a
    // record from before they existed.
    for (const char* tag : {"$lp$\r\n7\r\n", "$sq$\r\nrun\r\n"}) {
        const size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, std::strlen(tag));
    }
    // The reader takes the version from the document. Under 101 it must not expect the two missing
    // lines, or it would stop at the next tag.
    doc->m_FileVersion = 101;
    std::istringstream in(text);
    ZivInStream reader(in, *doc);
    char line[kZivLineLimit];
    CShapeImported3DSprite read;
    EXPECT_EQ(read.LoadParent(reader, doc.get(), line), 1);
    // Put back at once, since the same document also serves the second reader below.
    doc->m_FileVersion = kZivFileVersion;
    // The default of 4, not the 7 of the saved model, whose line was removed.
    EXPECT_EQ(read.Get3dLp(), 4);
    CString sq;
    read.Get3dSq(sq);
    EXPECT_TRUE(sq.IsEmpty());
    // The settings around the gap are still read correctly, so the reader kept in step with the
    // lines.
    EXPECT_EQ(read.Get3dRx(), 30);
    EXPECT_FLOAT_EQ(read.Get3dScale(), 2.5f);
    CRect rect;
    read.GetImportRect(rect);
    EXPECT_EQ(rect, CRect(-10, -5, 90, 45));

    // A tag out of place names itself.
    Messages().Clear();
    // The record begins with the second tag where the first is due, so loading stops at once and
    // the message names the tag that was expected.
    std::istringstream bad("$ry$\r\n1\r\n");
    ZivInStream badReader(bad, *doc);
    CShapeImported3DSprite failed;
    EXPECT_EQ(failed.LoadParent(badReader, doc.get(), line), 0);
    EXPECT_EQ(Messages().Last(), CString("expected $rx$ in CShapeImported3DSprite"));
}

TEST_F(ImportedClipTest, TheCanvasShowsTheRectangleAsACrossedBox)
{
    auto* pGif = Place<CShapeGifSprite, CGifSpriteByFrame>(
        new CShapeGifSprite("Gif1", "a.gif", CRect(0, 0, 40, 20)), 10, 20);
    pGif->SetScaleX(2.0f);
    CRect r;
    pGif->GetBounds(r, CPoint(5, 5), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The box of 40 x 20 at (10, 20) is doubled in width only, so it covers 10 to 90 and 20 to 40;
    // the offset of 5 then gives 15 to 95 and 25 to 45.
    EXPECT_EQ(r, CRect(15, 25, 95, 45));
    // Inside only because of the scale: at its plain width the box would end at 55.
    EXPECT_TRUE(pGif->ContainsPoint(CPoint(90, 40), CPoint(5, 5), 1.0f));

    CDibSurface surface;
    surface.Create(120, 80);
    surface.FillColor(RGB(255, 255, 255));
    ShapePaintArgs args;
    args.pSurface = &surface;
    args.bNoMarks = 1;
    CRectFloat painted;
    // Paint reports the area it touched here, and the test compares it with the scaled box.
    args.pDirty = &painted;
    pGif->Paint(args);
    // The lines are drawn with smoothed edges: dark, not always black.
    auto dark = [&](int x, int y) { return GetGValue(surface.GetPixel(x, y)) < 80; };
    EXPECT_TRUE(dark(10, 20));    // a corner
    EXPECT_TRUE(dark(50, 20));    // the top edge
    EXPECT_TRUE(dark(50, 30));    // where the diagonals cross
    // A quarter of the way along, 20 of 80 across and 5 of 20 down, which gives (30, 25).
    EXPECT_TRUE(dark(30, 25));    // on a diagonal
    // Between the top edge at 20 and the crossing at 30: the box is an outline and is not filled.
    EXPECT_EQ(surface.GetPixel(50, 24), RGB(255, 255, 255));
    EXPECT_EQ(surface.GetPixel(100, 30), RGB(255, 255, 255));
    EXPECT_FLOAT_EQ(painted.left, 10.0f);
    EXPECT_FLOAT_EQ(painted.right, 90.0f);

    // An empty rectangle still has a box one unit wide and high.
    pGif->GetParentShape()->SetImportRect(CRect(5, 5, 5, 5));
    pGif->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The corner (5, 5) is scaled to 10 across and stays 5 down, so the box starts at (20, 25).
    // Its size of one unit does not grow with the scale.
    EXPECT_EQ(r, CRect(20, 25, 21, 26));
}

TEST_F(ImportedClipTest, CopiesKeepPathRectangleAndSettingsButTheBaseIsNeverCloned)
{
    auto* pModel = Place<CShapeImported3DSprite, CImported3DSpriteByFrame>(NewModel(), 0, 0);
    CShapeParent* pDef = pModel->GetParentShape();
    // Both ways to copy are tried; they may differ in the name alone.
    for (bool bNamed : {false, true}) {
        SCOPED_TRACE(bNamed);
        std::unique_ptr<CShapeParent> pClone(bNamed ? pDef->CloneWithName("Model2") : pDef->Clone());
        ASSERT_NE(dynamic_cast<CShapeImported3DSprite*>(pClone.get()), nullptr);
        EXPECT_EQ(pClone->m_strName, CString(bNamed ? "Model2" : "Model1"));
        ExpectModel(pClone.get());
        CRect rect;
        pClone->GetImportRect(rect);
        EXPECT_EQ(rect, CRect(-10, -5, 90, 45));
        // The copies share the clip's movie and do not duplicate it.
        EXPECT_EQ(pClone->GetClipMovie(), pDef->GetClipMovie());
    }
    std::unique_ptr<ShapeByFrame> pFrameCopy(pModel->CloneFrame());
    EXPECT_NE(dynamic_cast<CImported3DSpriteByFrame*>(pFrameCopy.get()), nullptr);

    CShapeSpriteImport base("Base", "x.gif", CRect(0, 0, 1, 1));
    // The common base class gives null for each kind of copy, so a caller has to be ready for
    // that, and a new kind of clip has to bring its own cloning.
    EXPECT_EQ(base.Clone(), nullptr);
    EXPECT_EQ(base.CloneWithName("B"), nullptr);
    CSpriteImportByFrame baseFrame;
    EXPECT_EQ(baseFrame.CloneFrame(), nullptr);
}

TEST_F(ImportedClipTest, ThePanelEditsAModelThroughASelectedInstanceOnly)
{
    auto* pModel = Place<CShapeImported3DSprite, CImported3DSpriteByFrame>(NewModel(), 0, 0);
    CShapeParent* pDef = pModel->GetParentShape();
    // The instance is not selected yet, so these two calls must not reach the definition, which
    // still answers 30 below.
    pModel->Set3dRx(5);
    pModel->Set3dSq("walk");
    EXPECT_EQ(pDef->Get3dRx(), 30);
    pModel->Select();
    pModel->Set3dRx(5);
    pModel->Set3dScale(0.5f);
    pModel->Set3dSq("walk");
    // The instance passes the value on to its definition, where any other instance of the same
    // model would see it too.
    EXPECT_EQ(pDef->Get3dRx(), 5);
    EXPECT_FLOAT_EQ(pDef->Get3dScale(), 0.5f);
    CString sq;
    pDef->Get3dSq(sq);
    EXPECT_EQ(sq, CString("walk"));
}

TEST_F(ImportedClipTest, AVideoClipReachesItsVideoOnlyWhileItsMovieHasOneKeyFrame)
{
    auto* pClip = Place<CShapeFlvSprite, CFlvSpriteByFrame>(new CShapeFlvSprite("Clip1"), 0, 0);
    auto* pDef = static_cast<CShapeFlvSprite*>(pClip->GetParentShape());
    EXPECT_TRUE(pDef->GetClipHolder()->m_bVideo);
    EXPECT_TRUE(pDef->GetClipMovie()->m_bVideoMovie);
    CZivMovie* pInner = pDef->GetClipMovie();
    // The first key frame of the clip's movie. The clip looks for its video there, and this is the
    // one state in which it finds it.
    pInner->AppendNewKeyFrame();
    auto* pVideo = new StandInVideo;
    pInner->AddShapeParent(pVideo);
    auto* pShape = new NSidedByFrame(pVideo, 0, 0, 0, 1);
    ASSERT_TRUE(pInner->GetKeyFrame(0)->AddShape(pShape));

    EXPECT_EQ(pDef->GetContentWidth(), 320);
    EXPECT_EQ(pDef->GetContentHeight(), 240);
    CString path = "unchanged";
    pDef->GetSourcePath(path);
    EXPECT_EQ(path, CString("clips/intro.flv"));
    // A single call on the instance renames the definition and the video inside together.
    pClip->SetName("Renamed");
    EXPECT_EQ(pDef->m_strName, CString("Renamed"));
    EXPECT_EQ(pVideo->m_strName, CString("Renamed"));

    // A second key frame makes this an ordinary movie to the clip, and the link to the video is
    // cut although the video is still in the first frame.
    pInner->AppendNewKeyFrame();
    pClip->SetName("Again");
    EXPECT_EQ(pDef->m_strName, CString("Again"));
    EXPECT_EQ(pVideo->m_strName, CString("Renamed"));
    // Without a video to ask, the size is zero.
    EXPECT_EQ(pDef->GetContentWidth(), 0);
    EXPECT_EQ(pDef->GetContentHeight(), 0);
    path = "unchanged";
    pDef->GetSourcePath(path);
    // The path is left as the caller passed it and is not emptied, so a caller has to set it
    // beforehand to recognise that there was no answer.
    EXPECT_EQ(path, CString("unchanged"));
}

} // namespace

// The records of sounds, bitmaps and colour samples, the library clips that
// nest inside a project stream, the search for an asset's missing file while
// a project is read, and the temporary files that carry a selection.
#include "file/EditFile.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "file/dialogs/MissingFileDlg.h"
#include "import/DavBitmap.h"
#include "import/ResBitmap.h"
#include "media/MP3Sound.h"
#include "media/OggSound.h"
#include "media/WavSound.h"
#include "model/BonesShape.h"
#include "model/MovieHolder.h"
#include "model/GradientSample.h"
#include "model/SolidSample.h"
#include "platform/Dialog.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

class AssetRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // A file that exists, for an asset to find.
    CString Touch(const std::string& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        WriteBytes(Path(name), "data");
        return Path(name).c_str();
    }
    // A project stream of the document's header and settings, the body and
    // the end tag, written to a file of the folder.
    std::string Compose(CZivDoc& doc, const std::string& name, const std::function<void(ZivOutStream&)>& body) const
    {
        std::ostringstream s;
        ZivOutStream out(s, doc);
        ZivWriteHeader(out, &doc, FALSE);
        ZivWriteSettings(out, &doc, FALSE);
        body(out);
        out.Line("$end$");
        WriteBytes(Path(name), s.str());
        return s.str();
    }
    static bool Shown(const std::string& text)
    {
        for (const auto& m : Messages().Messages()) {
            if (std::string(m.text.str()).rfind(text, 0) == 0)
                return true;
        }
        return false;
    }

    std::string folder;
};

// A clip timeline of its own, made current while its content is built.
struct ClipMovie
{
    CZivMovie* pMovie;
    CZivMovieHolder* pHolder;
    // A new timeline, or a holder on an existing one.
    explicit ClipMovie(CZivDoc& doc, CZivMovie* pExisting = nullptr)
        : pMovie(pExisting ? pExisting : new CZivMovie)
    {
        if (!pExisting) {
            pMovie->SetDocument(&doc);
            pMovie->m_bMainMovie = 0;
        }
        pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
    }
    ~ClipMovie()
    {
        pHolder->Release();
        delete pHolder;
    }
    // The content block, written with the clip current.
    std::string Content(CZivDoc& doc) const
    {
        std::ostringstream s;
        ZivOutStream out(s, doc);
        EXPECT_EQ(pMovie->SaveContent(out, pHolder), 1);
        return s.str();
    }
};

// Fills the current movie: n outline definitions, two key frames holding
// them, and a sound played by the first key frame.
void FillMovie(CZivDoc& doc, int definitions, const CString& soundFile, const char* soundName)
{
    std::vector<NSidedShape*> defs;
    for (int i = 0; i < definitions; ++i) {
        CString name;
        name.Format("%s%d", soundName, i);
        defs.push_back(new NSidedShape(name, TRUE));
        doc.AddShapeParent(defs.back());
    }
    CZivMovie* pMovie = doc.GetCurrentMovie();
    while (pMovie->GetKeyFrameCount() < 2)
        pMovie->AppendNewKeyFrame();
    for (int f = 0; f < 2; ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (int i = 0; i < definitions; ++i)
            AddOutline(doc, pFrame, defs[i], i % 4, static_cast<float>(f + i));
    }
    auto* pSound = new CWavSound(soundFile);
    pSound->SetName(soundName);
    doc.AddSound(pSound);
    pMovie->GetKeyFrame(0)->AddSound(pSound);
}

// Every per-frame shape of the movie names a definition of that movie.
void ExpectOwnDefinitions(CZivMovie* pMovie, const char* what)
{
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            EXPECT_EQ(pFrame->GetShape(i)->GetParentShape(), pMovie->GetShapeParent(i)) << what << " frame " << f;
    }
}

TEST_F(AssetRecordsTest, SoundsAndBitmapsReopenAsTheirKindsAndSaveToTheSameBytes)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    struct SoundCase { CSwfSound* pSound; const char* kind; };
    const SoundCase sounds[] = {
        {new CWavSound(Touch("a.wav")), "CWavSound"},
        {new CMP3Sound(Touch("b.mp3")), "CMP3Sound"},
        {new COggSound(Touch("c.ogg")), "COggSound"},
    };
    for (const SoundCase& c : sounds) {
        c.pSound->SetName(CString("n_") + c.kind);
        c.pSound->m_LinkageName = CString("lk_") + c.kind;
        c.pSound->m_ClassName = CString("qx.") + c.kind;
        c.pSound->m_BaseClass = "flash.media.Sound";
        c.pSound->SetExport(0);
        built.doc->AddSound(c.pSound);
    }
    // Every asset has a user: a save drops those that nobody uses.
    built.doc->GetKeyFrame(0)->AddSound(sounds[0].pSound);
    built.doc->GetKeyFrame(0)->AddSound(sounds[1].pSound);
    built.doc->GetKeyFrame(1)->AddSound(sounds[2].pSound);
    auto* pDav = new CDavBitmap(Touch("p.png"));
    pDav->SetName("photo");
    pDav->m_ClassName = "qx.Photo";
    built.doc->AddBitmap(pDav);
    auto* pRes = new CResBitmap("IDB_SKIN");
    pRes->SetName("skin");
    built.doc->AddBitmap(pRes);
    built.doc->GetShapeParent(0)->SetShapeBitmap(pDav);
    built.doc->GetShapeParent(1)->SetShapeBitmap(pRes);

    const std::string first = Path("a.ziv");
    ASSERT_EQ(built.doc->OnSave(first.c_str(), 0), 1);
    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    CZivMovie* pMovie = reopened.doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetSoundCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CSwfSound* pSound = pMovie->GetSound(i);
        SCOPED_TRACE(sounds[i].kind);
        EXPECT_STREQ(pSound->GetRuntimeClass()->m_lpszClassName, sounds[i].kind);
        EXPECT_EQ(pSound->GetName(), CString("n_") + sounds[i].kind);
        EXPECT_EQ(pSound->GetFileName(), sounds[i].pSound->GetFileName());
        EXPECT_EQ(pSound->m_ClassName, CString("qx.") + sounds[i].kind);
        EXPECT_EQ(pSound->GetExport(), 0);
        EXPECT_FALSE(pSound->IsMissing());
    }
    // The frame sound names the third sound of the list, the OGG one.
    ASSERT_EQ(reopened.doc->GetKeyFrame(1)->GetSoundCount(), 1);
    EXPECT_EQ(reopened.doc->GetKeyFrame(1)->GetSound(0), pMovie->GetSound(2));
    EXPECT_TRUE(pMovie->GetSound(2)->IsOgg());
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 2);
    EXPECT_STREQ(pMovie->GetShapeBitmap(0)->GetRuntimeClass()->m_lpszClassName, "CDavBitmap");
    EXPECT_STREQ(pMovie->GetShapeBitmap(1)->GetRuntimeClass()->m_lpszClassName, "CResBitmap");
    EXPECT_EQ(pMovie->GetShapeBitmap(0)->m_ClassName, "qx.Photo");

    const std::string second = Path("b.ziv");
    ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// Bones are definitions of their own list, and their per-frame records
// become the bones of the skeleton they follow.
TEST_F(AssetRecordsTest, BonesReadIntoTheirListAndSkeleton)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    auto* pBonesDef = new CBonesShape("B1");
    built.doc->AddBonesShapeParent(pBonesDef);
    ShapeByFrame* pHolder = built.doc->GetKeyFrame(1)->GetShape(1);
    ASSERT_NE(pHolder->GetSkeleton(), nullptr);
    auto* pBone = new CBonesByFrame(pBonesDef);
    pBone->AddLineVertex(0, 0, 0);
    pBone->AddLineVertex(30, 40, 0);
    pHolder->GetSkeleton()->AddBone(pBone);
    const std::string first = Path("bones.ziv");
    ASSERT_EQ(built.doc->OnSave(first.c_str(), 0), 1);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    CZivMovie* pMovie = reopened.doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetBonesParentCount(), 1);
    EXPECT_EQ(pMovie->GetShapeParentCount(), 4);
    CSkeleton* pSkeleton = reopened.doc->GetKeyFrame(1)->GetShape(1)->GetSkeleton();
    ASSERT_NE(pSkeleton, nullptr);
    ASSERT_EQ(pSkeleton->GetBoneCount(), 1);
    EXPECT_EQ(pSkeleton->GetBone(0)->GetParentShape(), pMovie->GetBonesParent(0));
    EXPECT_EQ(pSkeleton->GetBone(0)->GetVertexCount(), 2);
    EXPECT_EQ(pMovie->GetBonesParent(0)->m_bReadFromEditCopy, 0);
    ASSERT_EQ(reopened.doc->OnSave(Path("bones2.ziv").c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(Path("bones2.ziv")), ReadBytes(first));

    // Read through a paste context, the definitions carry the copy mark.
    TestDocument pasted;
    CIntermovieFrameEditFile file(pasted.doc.get(), first.c_str());
    ASSERT_EQ(file.Open(), 1);
    ASSERT_GT(pasted.doc->GetShapeParentCount(), 0);
    EXPECT_EQ(pasted.doc->GetCurrentMovie()->GetShapeParent(0)->m_bReadFromEditCopy, 1);
    EXPECT_EQ(pasted.doc->GetCurrentMovie()->GetBonesParent(0)->m_bReadFromEditCopy, 1);
}

TEST_F(AssetRecordsTest, OlderSoundAndBitmapRecordsReadWithoutTheirLaterFields)
{
    const CString wav = Touch("old.wav");
    const CString png = Touch("old.png");
    struct Case { int version; const char* sound; const char* bitmap; const char* linkage; const char* name; };
    const Case cases[] = {
        {53, "$s$\r\n$name$\r\nold\r\n$file$\r\n", "$b$\r\n$file$\r\n", "", ""},
        {95, "$sound$\r\n$n$\r\nold\r\n$fi$\r\n", "$dvb$\r\n$fi$\r\n", "lk", "pic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string text = "$v$\r\n" + std::to_string(c.version) +
                           "\r\n$mw$\r\n550\r\n$mh$\r\n400\r\n$fr$\r\n12\r\n$bgc$\r\n0\r\n$jpeg$\r\n\r\n$xi$\r\n0\r\n$yi$\r\n0\r\n"
                           "$q$\r\n1\r\n$sq$\r\n80\r\n$sb$\r\n4\r\n$dt$\r\n10\r\n";
        if (c.version < 72) {
            // The preloader settings that old files carry after the header.
            text += "$ldp$\r\n0\r\n$sty$\r\n0\r\n$pf$\r\n0\r\n$lds$\r\n0\r\n$ldc$\r\n0\r\n$ldz$\r\n0\r\n"
                    "$lcs$\r\n0\r\n$ltf$\r\nArial\r\n$ltw$\r\n0\r\n$lti$\r\n0\r\n$pb$\r\n0\r\n";
        }
        text += c.sound + std::string(wav.str()) + "\r\n";
        if (c.version >= 54)
            text += "$lk$\r\nlk\r\n";
        text += c.bitmap + std::string(png.str()) + "\r\n";
        if (c.version >= 63)
            text += "$n$\r\npic\r\n$lk$\r\n\r\n";
        text += "$end$\r\n";
        WriteBytes(Path("old.ziv"), text);
        // Nothing uses the two assets: opened as at start, they stay listed.
        StartupDocument doc;
        ASSERT_EQ(doc.doc->OpenProject(Path("old.ziv").c_str()), 1) << Messages().Messages().front().text.str();
        CSwfSound* pSound = doc.doc->GetMainMovie()->GetSound(0);
        ASSERT_NE(pSound, nullptr);
        EXPECT_STREQ(pSound->GetRuntimeClass()->m_lpszClassName, "CWavSound");
        EXPECT_EQ(pSound->m_LinkageName, c.linkage);
        EXPECT_EQ(pSound->GetExport(), 1);
        CShapeBitmap* pBitmap = doc.doc->GetMainMovie()->GetShapeBitmap(0);
        ASSERT_NE(pBitmap, nullptr);
        EXPECT_STREQ(pBitmap->GetRuntimeClass()->m_lpszClassName, "CDavBitmap");
        EXPECT_EQ(pBitmap->GetName(), c.name);
    }
}

TEST_F(AssetRecordsTest, DamagedSoundAndBitmapRecordsStopTheRead)
{
    TestDocument doc;
    struct Case { const char* record; const char* message; };
    const Case cases[] = {
        {"$s$\r\n$fi$\r\nx.wav\r\n", "expected $name$ in CSwfSound"},
        {"$mp3$\r\n$n$\r\nx\r\n$fi$\r\nx.mp3\r\n$lk$\r\n\r\n$cl$\r\n\r\n$bc$\r\n\r\n$ex$\r\n2\r\n", "bad value for $ex$ in CSwfSound"},
        {"$slb$\r\n$n$\r\nx\r\n$file$\r\nx.wav\r\n$cl$\r\n", "expected $lk$ in CSwfSound"},
        {"$dvb$\r\n$n$\r\n", "expected $file$ in CShapeBitmap"},
        {"$blb$\r\n$fi$\r\nx.png\r\n$n$\r\nx\r\n$lk$\r\n\r\n$cl$\r\n\r\n$bc$\r\n\r\n$ex$\r\n-1\r\n", "bad value for $ex$ in CShapeBitmap"},
        {"$ssam$\r\n$t$\r\n0\r\n", "expected $c$ in CSolidSample"},
        {"$sam$\r\n$nss$\r\n0\r\n$ngs$\r\n1\r\n$gsam$\r\n$esa$\r\n", "expected $gsa$ in CGradientSample"},
        {"$gsa$\r\n$lin$\r\n1\r\n", "bad value for $gsa$ in CZivFile"},
        {"$mcel$\r\n", "bad value for $mcel$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Messages().Clear();
        Compose(*doc.doc, "bad.ziv", [&](ZivOutStream& out) { out.Stream() << c.record; });
        EXPECT_EQ(doc.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(doc.doc->GetLibSoundCount(), 0);
        EXPECT_EQ(doc.doc->GetLibMovieClipCount(), 0);
    }
}

// A sound or bitmap whose file is not found is located through the Cannot
// Find File dialog while the project is read.
TEST_F(AssetRecordsTest, MissingFilesGoThroughTheCannotFindFileDialog)
{
    const CString found = Touch("found/moved.wav");
    const CString foundImage = Touch("found/moved.png");
    struct Case { bool bitmap; const char* typed; bool missing; const char* message; };
    const Case cases[] = {
        {false, nullptr, true, "Can't find sound file  "},
        {false, "typed", false, "Can't find sound file  "},
        {true, nullptr, true, "Can't find image file  "},
        {true, "typed", false, "Can't find image file  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bitmap ? "bitmap" : "sound") + (c.typed ? " typed" : " skipped"));
        TestDocument built;
        BuildProject(*built.doc, 2);
        const CString lost = CString(Path("gone/lost").c_str()) + (c.bitmap ? ".png" : ".wav");
        // The save keeps the path relative to the project's folder.
        const CString stored = CString("gone/lost") + (c.bitmap ? ".png" : ".wav");
        CSwfSound* pSound = nullptr;
        if (c.bitmap) {
            auto* pBitmap = new CDavBitmap(lost);
            built.doc->AddBitmap(pBitmap);
            built.doc->GetShapeParent(0)->SetShapeBitmap(pBitmap);
        } else {
            pSound = new CWavSound(lost);
            built.doc->AddSound(pSound);
            built.doc->GetKeyFrame(0)->AddSound(pSound);
        }
        ASSERT_EQ(built.doc->OnSave(Path("m.ziv").c_str(), 0), 1);

        int asked = 0;
        CString message;
        const CString answer = c.bitmap ? foundImage : found;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++asked;
            message = static_cast<CCantFindFile&>(d).m_strMessage;
            if (c.typed) {
                d.SetDlgItemText(CCantFindFile::IDC_NEW_PATH, answer);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else {
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
            }
        });
        // Opened as at start: a sound whose file stays missing is attached
        // to no frame, and a later open's clean-up would take it away.
        StartupDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(Path("m.ziv").c_str()), 1);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(message, CString(c.message) + stored);
        CZivMovie* pMovie = reopened.doc->GetMainMovie();
        if (c.bitmap) {
            ASSERT_EQ(pMovie->GetShapeBitmapCount(), 1);
            EXPECT_EQ(pMovie->GetShapeBitmap(0)->m_bFileMissing, c.missing ? 1 : 0);
            EXPECT_EQ(pMovie->GetShapeBitmap(0)->GetFileName(), c.missing ? stored : answer);
        } else {
            ASSERT_EQ(pMovie->GetSoundCount(), 1);
            EXPECT_EQ(pMovie->GetSound(0)->IsMissing(), c.missing ? 1 : 0);
            EXPECT_EQ(pMovie->GetSound(0)->GetFileName(), c.missing ? stored : answer);
            // A frame sound whose file stays missing is not attached.
            EXPECT_EQ(reopened.doc->GetKeyFrame(0)->GetSoundCount(), c.missing ? 0 : 1);
        }
        CDialog::SetModalDriver(nullptr);
    }
}

// Library clips and buttons nest in the stream: each reads into a timeline
// of its own, listed in the library, and every index in it counts from that
// timeline's lists; leaving it gives the containing timeline back with its
// own bases.
TEST_F(AssetRecordsTest, LibraryClipsNestAndRestoreTheContainingBases)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    FillMovie(doc, 3, Touch("main.wav"), "M");
    ClipMovie outer(doc), inner(doc), button(doc);
    using Fill = std::tuple<ClipMovie*, int, const char*>;
    for (auto [clip, defs, name] : {Fill{&outer, 2, "O"}, Fill{&inner, 1, "I"}, Fill{&button, 2, "B"}}) {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(clip->pHolder);
        FillMovie(doc, defs, Touch(std::string(name) + ".wav"), name);
        saver.Restore();
    }
    button.pMovie->m_bButtonMovie = 1;
    // The definitions' levels follow their use, as the editor keeps them.
    for (CZivMovie* pMovie : {doc.GetMainMovie(), outer.pMovie, inner.pMovie, button.pMovie})
        pMovie->NumberParentsByFirstUse();

    // The inner clip stands between the outer clip's definitions and its key frames.
    auto compose = [&](CZivDoc& d, const std::string& name, ClipMovie& o, ClipMovie& i, ClipMovie& b) {
        d.m_nMovieSaveCounter = 0;
        const std::string outerContent = o.Content(d);
        const std::string innerContent = i.Content(d);
        const std::string buttonContent = b.Content(d);
        const std::string mainContent = [&] {
            std::ostringstream s;
            ZivOutStream out(s, d);
            EXPECT_EQ(d.GetMainMovie()->SaveContent(out, d.GetMainMovieHolder()), 1);
            return s.str();
        }();
        const size_t split = outerContent.find("$kf$\r\n");
        return Compose(d, name, [&](ZivOutStream& out) {
            out.Stream() << "$mcl$\r\n" << outerContent.substr(0, split) << "$mcl$\r\n" << innerContent << "$mcel$\r\n"
                         << outerContent.substr(split) << "$mcel$\r\n"
                         << "$btl$\r\n" << buttonContent << "$mcel$\r\n" << mainContent;
        });
    };
    const std::string text = compose(doc, "lib.ziv", outer, inner, button);

    TestDocument reopened;
    CZivDoc& r = *reopened.doc;
    ASSERT_EQ(r.OpenProject(Path("lib.ziv").c_str()), 1);
    ASSERT_EQ(r.GetLibMovieClipCount(), 3);
    CZivMovie* pMain = r.GetMainMovie();
    EXPECT_EQ(r.GetCurrentMovie(), pMain);
    struct Expect { CZivMovie* pMovie; int defs; BOOL button; const char* sound; };
    const Expect expected[] = {
        {r.GetLibMovieClip(0), 2, 0, "O"},
        {r.GetLibMovieClip(1), 1, 0, "I"},
        {r.GetLibMovieClip(2), 2, 1, "B"},
        {pMain, 3, 0, "M"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.sound);
        EXPECT_EQ(e.pMovie->GetShapeParentCount(), e.defs);
        EXPECT_EQ(e.pMovie->m_bButtonMovie, e.button);
        EXPECT_EQ(e.pMovie->m_bMainMovie, e.pMovie == pMain ? 1 : 0);
        ASSERT_EQ(e.pMovie->GetKeyFrameCount(), 2);
        ExpectOwnDefinitions(e.pMovie, e.sound);
        ASSERT_EQ(e.pMovie->GetSoundCount(), 1);
        ASSERT_EQ(e.pMovie->GetKeyFrame(0)->GetSoundCount(), 1);
        EXPECT_EQ(e.pMovie->GetKeyFrame(0)->GetSound(0), e.pMovie->GetSound(0));
        EXPECT_EQ(e.pMovie->GetSound(0)->GetName(), e.sound);
    }
    // The carriers are gone: no holder of the document shows a library timeline.
    for (int i = 0; i < r.m_MovieHolders.GetSize(); ++i)
        EXPECT_FALSE(r.IsLibraryMovie(r.m_MovieHolders[i]->GetMovie()));

    // Written again in the same order, the stream is the same.
    ClipMovie outer2(r, r.GetLibMovieClip(0)), inner2(r, r.GetLibMovieClip(1)), button2(r, r.GetLibMovieClip(2));
    EXPECT_EQ(compose(r, "lib2.ziv", outer2, inner2, button2), text);

    // The library writer puts every library timeline at the top level, each
    // between its own markers; what it writes reads back to itself.
    auto writeLibrary = [&](CZivDoc& d, const std::string& name) {
        return Compose(d, name, [&](ZivOutStream& out) {
            ZivWriteSamples(out, &d);
            EXPECT_EQ(ZivWriteLibrary(out, &d), 1);
            EXPECT_EQ(d.GetMainMovie()->SaveContent(out, d.GetMainMovieHolder()), 1);
        });
    };
    r.AddSolidSample(new CSolidSample(RGB(9, 8, 7), 3), -1);
    const std::string flat = writeLibrary(r, "flat.ziv");
    EXPECT_NE(flat.find("$mcel$\r\n$mcl$\r\n"), std::string::npos);
    TestDocument third;
    ASSERT_EQ(third.doc->OpenProject(Path("flat.ziv").c_str()), 1);
    EXPECT_EQ(third.doc->GetLibMovieClipCount(), 3);
    EXPECT_EQ(third.doc->GetSolidSampleCount(), 1);
    EXPECT_TRUE(third.doc->GetLibMovieClip(2)->m_bButtonMovie);
    EXPECT_EQ(writeLibrary(*third.doc, "flat2.ziv"), flat);
}

TEST_F(AssetRecordsTest, UnbalancedClipMarkersFailAndGiveTheMovieBack)
{
    TestDocument doc;
    // A failed open gives back the former project (kept, or written aside and
    // read again: its movies may be new objects), with its main movie current.
    int keyFramesBefore = doc.doc->GetMainMovie()->GetKeyFrameCount();
    struct Case { const char* body; int result; };
    const Case cases[] = {
        {"$mcl$\r\n$mce$\r\n", 0},            // a clip end inside a library clip
        {"$btl$\r\n$btl$\r\n$mcel$\r\n", 1},  // the outer library clip never ends
        {"$mcel$\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CDialog::SetModalDriver(nullptr);
        Compose(*doc.doc, "u.ziv", [&](ZivOutStream& out) { out.Stream() << c.body; });
        EXPECT_EQ(doc.doc->OpenProject(Path("u.ziv").c_str()), c.result);
        EXPECT_EQ(doc.doc->GetCurrentMovie(), doc.doc->GetMainMovie());
        if (!c.result)
            EXPECT_EQ(doc.doc->GetMainMovie()->GetKeyFrameCount(), keyFramesBefore);
        for (int i = 0; i < doc.doc->m_MovieHolders.GetSize(); ++i)
            EXPECT_FALSE(doc.doc->IsLibraryMovie(doc.doc->m_MovieHolders[i]->GetMovie()));
        keyFramesBefore = doc.doc->GetMainMovie()->GetKeyFrameCount();
    }
}

TEST_F(AssetRecordsTest, LibrarySoundsAndBitmapsJoinTheLibraryOnly)
{
    TestDocument doc;
    const CString wav = Touch("l.wav"), mp3 = Touch("l.mp3"), png = Touch("l.png");
    CWavSound w(wav);
    CMP3Sound m(mp3);
    CShapeBitmap plain(png);
    CDavBitmap dav(png);
    w.SetName("w");
    m.m_ClassName = "qx.Beat";
    dav.m_LinkageName = "pic";
    const std::string text = Compose(*doc.doc, "l.ziv", [&](ZivOutStream& out) {
        EXPECT_TRUE(w.SaveLibrary(out, doc.doc.get()));
        EXPECT_TRUE(m.SaveLibrary(out, doc.doc.get()));
        EXPECT_TRUE(plain.SaveLibraryRecord(out, doc.doc.get()));
        EXPECT_TRUE(dav.SaveLibraryRecord(out, doc.doc.get()));
    });
    EXPECT_NE(text.find("$slb$\r\n$n$\r\nw\r\n$fi$\r\n"), std::string::npos);
    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("l.ziv").c_str()), 1);
    EXPECT_EQ(reopened.doc->GetMainMovie()->GetSoundCount(), 0);
    EXPECT_EQ(reopened.doc->GetMainMovie()->GetShapeBitmapCount(), 0);
    ASSERT_EQ(reopened.doc->GetLibSoundCount(), 2);
    ASSERT_EQ(reopened.doc->GetLibBitmapCount(), 2);
    // Listed once each: the library is their one user.
    EXPECT_EQ(reopened.doc->GetLibSound(0)->GetRefCount(), 1);
    const std::string again = Compose(*reopened.doc, "l2.ziv", [&](ZivOutStream& out) {
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(reopened.doc->GetLibSound(i)->SaveLibrary(out, reopened.doc.get()));
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(reopened.doc->GetLibBitmap(i)->SaveLibraryRecord(out, reopened.doc.get()));
    });
    EXPECT_EQ(again, text);
    // An OGG sound has no library record.
    COggSound ogg(Touch("x.ogg"));
    std::ostringstream s;
    ZivOutStream out(s, *doc.doc);
    EXPECT_TRUE(ogg.SaveLibrary(out, doc.doc.get()));
    EXPECT_TRUE(s.str().empty());
    // A broken object writes nothing and says so in the trace.
    ogg.m_nCheck = 0;
    ZivRecordContext context;
    ZivOutStream broken(s, context);
    EXPECT_FALSE(ogg.Save(broken, nullptr));
    EXPECT_TRUE(s.str().empty());
    EXPECT_EQ(context.m_strBugReport, "bad COggSound pointer\n");
}

TEST_F(AssetRecordsTest, SamplesFillTheirListsByContext)
{
    // Sample records: the counts, n solid samples, m gradient samples.
    auto samples = [](int nss, int ngs, int solid, int gradient) {
        return [=](ZivOutStream& out) {
            out.Line("$sam$");
            out.Item("$nss$", nss);
            out.Item("$ngs$", ngs);
            for (int i = 0; i < solid; ++i)
                CSolidSample(RGB(i, 2 * i, 3), i).Save(out, nullptr);
            for (int i = 0; i < gradient; ++i) {
                auto* pGradient = new CGradient;
                pGradient->m_bLinear = i % 2;
                for (int b = 0; b < 2; ++b) {
                    auto* pBand = new CGradientBand;
                    pBand->m_crColor = RGB(b, i, 9);
                    pGradient->AddBand(pBand);
                }
                CGradientSample(pGradient).Save(out, nullptr);
            }
            out.Line("$esa$");
        };
    };
    struct Case { const char* name; bool open; int existing; int nss, ngs, solid, gradient; int solidCount, gradientCount; };
    const Case cases[] = {
        {"counts above the records", true, 0, 5, 2, 3, 1, 5, 2},
        {"records past the limit", true, 0, 0, 0, 40, 38, 36, 36},
        {"paste adds after the existing", false, 30, 5, 0, 10, 0, 36, 0},
        {"no records", true, 7, 0, 0, 0, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument doc;
        for (int i = 0; i < c.existing; ++i)
            doc.doc->AddSolidSample(new CSolidSample(RGB(255, 0, 0), 0), -1);
        Compose(*doc.doc, "s.ziv", samples(c.nss, c.ngs, c.solid, c.gradient));
        if (c.open) {
            ASSERT_EQ(doc.doc->OpenProject(Path("s.ziv").c_str()), 1);
        } else {
            CEditFile file(doc.doc.get(), Path("s.ziv").c_str());
            ASSERT_EQ(file.Open(), 1);
        }
        ASSERT_EQ(doc.doc->GetSolidSampleCount(), c.solidCount);
        ASSERT_EQ(doc.doc->GetGradientSampleCount(), c.gradientCount);
        const int first = c.open ? 0 : c.existing;
        for (int i = 0; i < std::min(c.solid, c.solidCount - first); ++i) {
            auto* pSample = dynamic_cast<CSolidSample*>(doc.doc->GetSolidSample(first + i));
            ASSERT_NE(pSample, nullptr) << i;
            EXPECT_EQ(pSample->m_crColor, RGB(i, 2 * i, 3));
            EXPECT_EQ(pSample->m_nTransparency, i);
        }
        for (int i = c.solid; i < c.nss && c.open; ++i)
            EXPECT_EQ(doc.doc->GetSolidSample(i), nullptr) << "empty entry " << i;
        for (int i = 0; i < std::min(c.gradient, c.gradientCount); ++i) {
            auto* pSample = dynamic_cast<CGradientSample*>(doc.doc->GetGradientSample(i));
            ASSERT_NE(pSample, nullptr);
            ASSERT_NE(pSample->GetGradient(), nullptr);
            EXPECT_EQ(pSample->GetGradient()->IsLinear(), i % 2);
            ASSERT_EQ(pSample->GetGradient()->GetBandCount(), 2);
            EXPECT_EQ(pSample->GetGradient()->GetBand(1)->m_crColor, RGB(1, i, 9));
        }
    }
}

// A second samples header empties the lists it sizes: the band records
// after it find no gradient and are passed over.
TEST_F(AssetRecordsTest, ASecondSamplesHeaderLeavesNoGradientBehind)
{
    TestDocument doc;
    Compose(*doc.doc, "twice.ziv", [&](ZivOutStream& out) {
        for (int pass = 0; pass < 2; ++pass) {
            out.Line("$sam$");
            out.Item("$nss$", 0);
            out.Item("$ngs$", 1);
            if (pass == 0)
                CGradientSample(new CGradient).Save(out, nullptr);
        }
        CGradientBand band;
        band.Save(out, nullptr);
        out.Line("$esa$");
    });
    ASSERT_EQ(doc.doc->OpenProject(Path("twice.ziv").c_str()), 1);
    ASSERT_EQ(doc.doc->GetGradientSampleCount(), 1);
    EXPECT_EQ(doc.doc->GetGradientSample(0), nullptr);
}

TEST_F(AssetRecordsTest, SamplesWriteTheRecordsTheyWereReadFrom)
{
    TestDocument doc;
    CSolidSample solid(RGB(1, 2, 3), 77);
    auto* pGradient = new CGradient;
    auto* pBand = new CGradientBand;
    pBand->m_fPosition = 0.25;
    pGradient->AddBand(pBand);
    CGradientSample gradient(pGradient);
    const std::string text = Compose(*doc.doc, "w.ziv", [&](ZivOutStream& out) {
        out.Line("$sam$");
        out.Item("$nss$", 1);
        out.Item("$ngs$", 1);
        EXPECT_TRUE(solid.Save(out, doc.doc.get()));
        EXPECT_TRUE(gradient.Save(out, doc.doc.get()));
        out.Line("$esa$");
    });
    EXPECT_NE(text.find("$ssam$\r\n$c$\r\n197121\r\n$t$\r\n77\r\n$gsam$\r\n$gsa$\r\n"), std::string::npos);
    ASSERT_EQ(doc.doc->OpenProject(Path("w.ziv").c_str()), 1);
    const std::string again = Compose(*doc.doc, "w2.ziv", [&](ZivOutStream& out) {
        out.Line("$sam$");
        out.Item("$nss$", doc.doc->GetSolidSampleCount());
        out.Item("$ngs$", doc.doc->GetGradientSampleCount());
        EXPECT_TRUE(static_cast<CSolidSample*>(doc.doc->GetSolidSample(0))->Save(out, doc.doc.get()));
        EXPECT_TRUE(static_cast<CGradientSample*>(doc.doc->GetGradientSample(0))->Save(out, doc.doc.get()));
        out.Line("$esa$");
    });
    EXPECT_EQ(again, text);
}

// The selection writers: only the chosen shapes, the definitions, sounds
// and bitmaps they use, and reduced key-frame records.
TEST_F(AssetRecordsTest, SelectionWritersCarryTheChosenShapesAndWhatTheyUse)
{
    const std::string buffer = CZivDoc::GetTempFileFolder().str() + "/~tempbuf.ziv";
    struct Case {
        const char* name;
        std::function<int(CZivMovie&, CZivDoc&)> write;
        int frames, shapes, definitions, sounds;
        std::vector<int> tweens;
    };
    const Case cases[] = {
        {"selected shapes of every frame", [](CZivMovie& m, CZivDoc&) { return m.WriteSelectionToTempBuffer(1, 1); },
         2, 2, 2, 0, {10, 3}},
        {"every shape of every frame", [](CZivMovie& m, CZivDoc&) { return m.WriteSelectionToTempBuffer(0, 1); },
         3, 12, 4, 0, {10, 6, 3}},
        {"selected shapes of one frame",
         [](CZivMovie& m, CZivDoc&) { return m.WriteFrameSelectionToTempBuffer(m.GetKeyFrame(2), 1, 1); },
         1, 1, 1, 0, {3}},
        {"one shape", [](CZivMovie& m, CZivDoc&) { return m.WriteShapeToTempBuffer(m.GetKeyFrame(1)->GetShape(3)); },
         1, 1, 1, 0, {0}},
        {"the frame buffer with its frame sound",
         [&](CZivMovie& m, CZivDoc&) {
             m.AddFrameBufferFrame(m.GetKeyFrame(0));
             const int result = m.WriteClipboardToFile(buffer.c_str(), 1);
             m.ForgetFrameBuffer();
             return result == 2 ? 1 : 0;
         },
         1, 4, 4, 1, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument built;
        CZivDoc& doc = *built.doc;
        BuildProject(doc, 3);
        CZivMovie* pMovie = doc.GetCurrentMovie();
        auto* pSound = new CWavSound(Touch("s.wav"));
        doc.AddSound(pSound);
        doc.AddSound(new CWavSound(Touch("unused.wav")));
        doc.GetKeyFrame(0)->AddSound(pSound);
        // A key frame without a count of its own is written with the default.
        doc.m_nDefaultTweens = 10;
        doc.GetKeyFrame(0)->SetTweenCountRaw(-1);
        doc.GetKeyFrame(1)->SetTweenCountRaw(6);
        doc.GetKeyFrame(2)->SetTweenCountRaw(3);
        doc.GetKeyFrame(0)->GetShape(1)->Select();
        doc.GetKeyFrame(2)->GetShape(2)->Select();
        SafeFile::Remove(buffer.c_str());
        ASSERT_EQ(c.write(*pMovie, doc), 1);
        const std::string text = ReadBytes(buffer);
        // The copy lists are empty again.
        EXPECT_EQ(pMovie->GetSelParentCount(), 0);
        EXPECT_EQ(pMovie->m_SelSounds.GetSize(), 0);

        EXPECT_NE(text.find("$nso$\r\n" + std::to_string(c.sounds) + "\r\n"), std::string::npos);
        EXPECT_NE(text.find("$nsp$\r\n" + std::to_string(c.definitions) + "\r\n"), std::string::npos);
        EXPECT_EQ(text.find("$sce$"), std::string::npos);
        EXPECT_EQ(text.find("$rmode$"), std::string::npos);
        size_t at = 0;
        for (int tweens : c.tweens) {
            at = text.find("$kf$\r\n", at);
            ASSERT_NE(at, std::string::npos);
            at = text.find("$t$\r\n", at) + 5;
            if (tweens >= 0) {
                EXPECT_EQ(std::atoi(text.c_str() + at), tweens);
            }
        }
        EXPECT_EQ(text.find("$kf$\r\n", at), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 7), "$end$\r\n");

        // Read back into another document's frame buffer.
        TestDocument other;
        CZivMovie* pTarget = other.doc->GetCurrentMovie();
        pTarget->PasteFromTempBuffer(buffer.c_str(), 2, 0, 0);
        ASSERT_EQ(pTarget->GetFrameBufferCount(), c.frames);
        int shapes = 0;
        for (int f = 0; f < c.frames; ++f) {
            CKeyFrame* pFrame = pTarget->GetFrameBufferFrame(f);
            shapes += pFrame->GetShapeCount();
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                EXPECT_GE(pTarget->FindShapeParent(pFrame->GetShape(i)->GetParentShape()), 0);
        }
        EXPECT_EQ(shapes, c.shapes);
        EXPECT_EQ(pTarget->GetShapeParentCount(), c.definitions);
        EXPECT_EQ(pTarget->GetSoundCount(), c.sounds);
        if (c.sounds) {
            ASSERT_EQ(pTarget->GetFrameBufferFrame(0)->GetSoundCount(), 1);
            EXPECT_EQ(pTarget->GetFrameBufferFrame(0)->GetSound(0), pTarget->GetSound(0));
        }
        for (int f = 0; f < pTarget->GetFrameBufferCount(); ++f)
            delete pTarget->GetFrameBufferFrame(f);
        pTarget->ForgetFrameBuffer();
    }
}

// Frames copied and pasted back into their own movie bring no second copy
// of the sounds and bitmaps they use; an asset that differs is kept.
TEST_F(AssetRecordsTest, PastingBackAddsNoSecondCopyOfAnAsset)
{
    const std::string buffer = CZivDoc::GetTempFileFolder().str() + "/~tempbuf.ziv";
    struct Case { const char* name; bool renamed; int sounds, bitmaps; };
    const Case cases[] = {{"same assets", false, 1, 1}, {"assets renamed meanwhile", true, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument built;
        CZivDoc& doc = *built.doc;
        BuildProject(doc, 2);
        CZivMovie* pMovie = doc.GetCurrentMovie();
        auto* pSound = new CWavSound(Touch("s.wav"));
        doc.AddSound(pSound);
        doc.GetKeyFrame(0)->AddSound(pSound);
        auto* pBitmap = new CDavBitmap(Touch("p.png"));
        doc.AddBitmap(pBitmap);
        static_cast<NSidedShape*>(doc.GetShapeParent(0))->SetShapeBitmap(pBitmap);
        pMovie->AddFrameBufferFrame(doc.GetKeyFrame(0));
        ASSERT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 2);
        pMovie->ForgetFrameBuffer();
        if (c.renamed) {
            pSound->SetName("other");
            pBitmap->SetName("other");
        }
        pMovie->PasteFromTempBuffer(buffer.c_str(), 2, 0, 0);
        EXPECT_EQ(pMovie->GetSoundCount(), c.sounds);
        EXPECT_EQ(pMovie->GetShapeBitmapCount(), c.bitmaps);
        ASSERT_EQ(pMovie->GetFrameBufferCount(), 1);
        CKeyFrame* pPasted = pMovie->GetFrameBufferFrame(0);
        ASSERT_EQ(pPasted->GetSoundCount(), 1);
        EXPECT_EQ(pPasted->GetSound(0), pMovie->GetSound(c.sounds - 1));
        EXPECT_EQ(pPasted->GetShape(0)->GetParentShape()->GetShapeBitmap(), pMovie->GetShapeBitmap(c.bitmaps - 1));
        EXPECT_EQ(pSound->GetRefCount(), c.renamed ? 1 : 2);
        delete pPasted;
        pMovie->ForgetFrameBuffer();
    }
}

TEST_F(AssetRecordsTest, SelectionWritersWriteNothingWithoutDefinitions)
{
    TestDocument doc;
    const std::string buffer = CZivDoc::GetTempFileFolder().str() + "/~tempbuf.ziv";
    SafeFile::Remove(buffer.c_str());
    CZivMovie* pMovie = doc.doc->GetCurrentMovie();
    pMovie->AddFrameBufferFrame(doc.doc->GetKeyFrame(0));
    EXPECT_EQ(pMovie->WriteSelectionToTempBuffer(0, 1), 0);
    EXPECT_EQ(pMovie->WriteFrameSelectionToTempBuffer(doc.doc->GetKeyFrame(0), 0, 1), 0);
    EXPECT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 0);
    pMovie->ForgetFrameBuffer();
    EXPECT_FALSE(SafeFile::Exists(buffer.c_str()));
}

} // namespace

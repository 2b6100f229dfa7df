// Saving and opening project files: the round trip of a built document,
// plain and compressed; damaged and truncated files; failed saves; the
// temporary copies.
#include "effects/Preloader.h"
#include "file/ZivFile.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/MovieHolder.h"
#include "model/GradientSample.h"
#include "model/SolidSample.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace qxtest;

namespace {

class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        BuildProject(*built.doc, 3);
    }
    void TearDown() override { SafeFile::SetWriteLimitForTesting(-1); }

    std::string Path(const char* name) const { return folder + "/" + name; }
    // Saves the document plain or compressed.
    static bool Save(CZivDoc& doc, const std::string& path, BOOL bCompressed)
    {
        doc.m_bSaveCompressed = bCompressed;
        return doc.OnSave(path.c_str(), 0) == 1;
    }
    // Whether a message shown so far begins with the text.
    static bool Shown(const std::string& text)
    {
        for (const auto& m : Messages().Messages()) {
            if (std::string(m.text.str()).rfind(text, 0) == 0)
                return true;
        }
        return false;
    }

    std::string folder;
    TestDocument built;
};

TEST_F(ProjectFileTest, SavedProjectReopensAndSavesToTheSameBytes)
{
    for (BOOL compressed : {FALSE, TRUE}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const std::string first = Path(compressed ? "a.gz.ziv" : "a.ziv");
        const std::string second = Path(compressed ? "b.gz.ziv" : "b.ziv");
        ASSERT_TRUE(Save(*built.doc, first, compressed));
        const std::string bytes = ReadBytes(first);
        if (compressed)
            EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3));
        else
            EXPECT_EQ(bytes.substr(0, 10), "$v$\r\n110\r\n");

        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
        EXPECT_EQ(reopened.doc->GetKeyFrameCount(), 3);
        EXPECT_EQ(reopened.doc->GetSceneCount(), 2);
        EXPECT_EQ(reopened.doc->GetShapeParentCount(), 4);
        EXPECT_EQ(std::string(reopened.doc->m_MetaDescription.str()), "first line\r\nsecond line");
        EXPECT_EQ(reopened.doc->m_FlashVars.GetLength(), 3000);
        auto* pStar = dynamic_cast<NSidedByFrame*>(reopened.doc->GetKeyFrame(2)->GetShape(2));
        ASSERT_NE(pStar, nullptr);
        EXPECT_EQ(pStar->GetVertexCount(), 10);
        ASSERT_NE(pStar->GetGradient(), nullptr);
        auto* pEllipse = reopened.doc->GetKeyFrame(1)->GetShape(1);
        ASSERT_NE(pEllipse, nullptr);
        EXPECT_NE(pEllipse->GetSkeleton(), nullptr);
        EXPECT_NE(reopened.doc->GetShapeParent(2)->GetMotionPath(), nullptr);
        EXPECT_FALSE(reopened.doc->IsModified());

        ASSERT_TRUE(Save(*reopened.doc, second, compressed));
        EXPECT_EQ(ReadBytes(second), bytes);
    }
}

// A project whose lines end in LF alone and whose records carry their long
// tags (as some older files have them) opens to the same project.
TEST_F(ProjectFileTest, LongRecordTagsAndBareLineFeedsOpenToTheSameProject)
{
    const std::string first = Path("a.ziv");
    ASSERT_TRUE(Save(*built.doc, first, FALSE));
    const std::string bytes = ReadBytes(first);
    std::string text;
    for (char ch : bytes) {
        if (ch != '\r')
            text += ch;
    }
    const std::pair<const char*, const char*> longForms[] = {
        {"\n$lv$\n", "\n$linevertex$\n"}, {"\n$sv$\n", "\n$splinevertex$\n"}, {"\n$ns$\n", "\n$nsidedbyframe$\n"}};
    for (const auto& [tag, longTag] : longForms) {
        int replaced = 0;
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
            text.replace(at, std::strlen(tag), longTag);
            ++replaced;
        }
        EXPECT_GT(replaced, 0) << tag;
    }
    const std::string variant = Path("long.ziv");
    WriteBytes(variant, text);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(variant.c_str()), 1) << Messages().Last();
    const std::string second = Path("b.ziv");
    ASSERT_TRUE(Save(*reopened.doc, second, FALSE));
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST_F(ProjectFileTest, OpeningTellsThePlainFromTheCompressedForm)
{
    ASSERT_TRUE(Save(*built.doc, Path("plain.ziv"), FALSE));
    ASSERT_TRUE(Save(*built.doc, Path("packed.ziv"), TRUE));
    WriteBytes(Path("other.ziv"), "PK\x03\x04 not a project");
    WriteBytes(Path("short.ziv"), "$v");
    struct Case { const char* name; int result; const char* message; };
    const Case cases[] = {
        {"plain.ziv", 1, nullptr},
        {"packed.ziv", 1, nullptr},
        {"other.ziv", 0, "Ziv file is compressed but compression format is unknown."},
        {"short.ziv", 0, "Ziv file is compressed but compression format is unknown."},
        {"missing.ziv", 0, "Unable to open sFile in CZivDoc before expansion"},
        {"wrong.txt", 0, "Only files with extension .ziv can be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        TestDocument doc;
        EXPECT_EQ(doc.doc->OpenProject(Path(c.name).c_str()), c.result);
        if (c.message) {
            EXPECT_TRUE(Shown(c.message));
        }
    }
}

// A damaged record stops the read with the record's message and leaves the
// document that was open exactly as it was.
TEST_F(ProjectFileTest, DamagedRecordsFailAndLeaveTheDocumentAsItWas)
{
    ASSERT_TRUE(Save(*built.doc, Path("good.ziv"), FALSE));
    const std::string good = ReadBytes(Path("good.ziv"));
    ASSERT_TRUE(Save(*built.doc, Path("before.ziv"), FALSE));
    const std::string before = ReadBytes(Path("before.ziv"));
    built.doc->SetModifiedFlag(TRUE);

    struct Case { const char* from; const char* to; const char* message; };
    const Case cases[] = {
        {"$mh$\r\n", "$mhx$\r\n", "expected $mh$ in CZivDoc"},
        {"$gp$\r\n", "$gq$\r\n", "expected $gp$ in ShapeByFrame"},
        {"$lin$\r\n", "$lim$\r\n", "expected $lin$ in CGradient"},
        {"$nj$\r\n", "$nk$\r\n", "expected $nj$ in CSkeleton"},
        {"$loop$\r\n1\r\n", "$loop$\r\n2\r\n", "bad value for $loop$"},
        {"$end$\r\n", "", "File is corrupted. End tag was not reached."},
        {"$nsp$\r\n4\r\n", "$nsp$\r\n999999999\r\n", "bad value for $nsp$ in CZivFile"},
        {"$mw$\r\n", "$mw$\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Messages().Clear();
        std::string text = good;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), text);
        const int result = built.doc->OpenProject(Path("bad.ziv").c_str());
        if (!c.message) {
            EXPECT_EQ(result, 1);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(Shown(c.message)) << Messages().Last();
        EXPECT_TRUE(Shown("A problem was encountered in parsing the .ziv file, near line "));
        // Nothing of the document changed.
        ASSERT_TRUE(Save(*built.doc, Path("after.ziv"), FALSE));
        EXPECT_EQ(ReadBytes(Path("after.ziv")), before);
        // Reopen the original so the next case starts from it.
        ASSERT_EQ(built.doc->OpenProject(Path("before.ziv").c_str()), 1);
    }
}

// Truncated and corrupted files never crash the reader and never open
// half-read; unknown tags are refused.
TEST_F(ProjectFileTest, TruncatedAndCorruptedFilesAreRefused)
{
    ASSERT_TRUE(Save(*built.doc, Path("good.ziv"), FALSE));
    ASSERT_TRUE(Save(*built.doc, Path("good.gz.ziv"), TRUE));
    const std::string plain = ReadBytes(Path("good.ziv"));
    const std::string packed = ReadBytes(Path("good.gz.ziv"));
    TestDocument doc;
    for (size_t cut = 0; cut + 1 < plain.size(); cut += 37) {
        WriteBytes(Path("cut.ziv"), plain.substr(0, cut));
        ASSERT_EQ(doc.doc->OpenProject(Path("cut.ziv").c_str()), 0) << cut;
    }
    for (size_t cut = 0; cut + 1 < packed.size(); cut += 97) {
        WriteBytes(Path("cut.ziv"), packed.substr(0, cut));
        ASSERT_EQ(doc.doc->OpenProject(Path("cut.ziv").c_str()), 0) << cut;
    }
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text = round % 2 ? plain : packed;
        for (int k = 0; k < 4; ++k)
            text[random() % text.size()] = static_cast<char>(random() % 256);
        WriteBytes(Path("noise.ziv"), text);
        for (int k = 0; k < 8; ++k)
            Messages().QueueAnswer(IDNO);
        doc.doc->OpenProject(Path("noise.ziv").c_str());
        Messages().Clear();
    }
    ASSERT_EQ(doc.doc->OpenProject(Path("good.ziv").c_str()), 1);
    EXPECT_EQ(doc.doc->GetKeyFrameCount(), 3);
}

// A count read a second time for the same movie only ever adds empty
// entries: the definitions and key frames read before it stay.
TEST_F(ProjectFileTest, RepeatedCountsNeverDropWhatWasRead)
{
    ASSERT_TRUE(Save(*built.doc, Path("good.ziv"), FALSE));
    std::string text = ReadBytes(Path("good.ziv"));
    const size_t second = text.find("$kf$", text.find("$kf$") + 1);
    ASSERT_NE(second, std::string::npos);
    text.insert(second, "$nsp$\r\n1\r\n$nfr$\r\n1\r\n");
    WriteBytes(Path("counts.ziv"), text);
    TestDocument doc;
    ASSERT_EQ(doc.doc->OpenProject(Path("counts.ziv").c_str()), 1);
    EXPECT_EQ(doc.doc->GetShapeParentCount(), 4);
    EXPECT_EQ(doc.doc->GetKeyFrameCount(), 3);
}

TEST_F(ProjectFileTest, FailedSaveLeavesTheFormerFileAndTheModifiedMark)
{
    ASSERT_TRUE(Save(*built.doc, Path("p.ziv"), FALSE));
    const std::string former = ReadBytes(Path("p.ziv"));
    built.doc->AppendNewKeyFrame();
    built.doc->SetModifiedFlag(TRUE);
    for (long long limit : {0LL, 100LL, 1000LL}) {
        for (BOOL compressed : {FALSE, TRUE}) {
            SCOPED_TRACE(limit);
            SafeFile::SetWriteLimitForTesting(limit);
            EXPECT_FALSE(Save(*built.doc, Path("p.ziv"), compressed));
            SafeFile::SetWriteLimitForTesting(-1);
            EXPECT_EQ(ReadBytes(Path("p.ziv")), former);
            EXPECT_TRUE(built.doc->IsModified());
        }
    }
    // A folder that cannot be written: nothing is made, the document stays modified.
    WriteBytes(Path("plainfile"), "x");
    EXPECT_FALSE(Save(*built.doc, Path("plainfile/q.ziv"), FALSE));
    EXPECT_TRUE(built.doc->IsModified());
    // No half-written file is left beside the target.
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + folder + "' | grep saving)\"").c_str()), 0);
}

TEST_F(ProjectFileTest, TheBackupKeepsTheFormerFileOfThisProjectOnly)
{
    ASSERT_TRUE(Save(*built.doc, Path("one.ziv"), FALSE));
    const std::string firstOne = ReadBytes(Path("one.ziv"));
    ASSERT_TRUE(Save(*built.doc, Path("two.ziv"), FALSE));
    const std::string firstTwo = ReadBytes(Path("two.ziv"));
    built.doc->AppendNewKeyFrame();
    ASSERT_TRUE(Save(*built.doc, Path("one.ziv"), FALSE));
    EXPECT_EQ(ReadBytes(Path("~backup_one.ziv")), firstOne);
    EXPECT_FALSE(SafeFile::Exists(Path("~backup_two.ziv").c_str()));
    ASSERT_TRUE(Save(*built.doc, Path("two.ziv"), FALSE));
    EXPECT_EQ(ReadBytes(Path("~backup_two.ziv")), firstTwo);
    EXPECT_EQ(ReadBytes(Path("~backup_one.ziv")), firstOne);
}

TEST_F(ProjectFileTest, TemporaryCopiesLiveInAFolderOfThisUserAndProcess)
{
    const std::string temp = CZivDoc::GetTempFileFolder().str();
    ASSERT_FALSE(temp.empty());
    EXPECT_NE(temp.find(std::to_string(getpid())), std::string::npos);
    EXPECT_NE(temp.find(std::to_string(getuid())), std::string::npos);
    ASSERT_TRUE(Save(*built.doc, Path("packed.ziv"), TRUE));
    TestDocument doc;
    ASSERT_EQ(doc.doc->OpenProject(Path("packed.ziv").c_str()), 1);
    // The expanded copy is in that folder, not beside the program.
    EXPECT_TRUE(SafeFile::Exists((temp + "/~temp.ziv").c_str()));
}

// The object clipboard travels to another document through a temporary
// project file: the copied shapes come back with their definitions, and the
// frame buffer comes back as frames.
TEST_F(ProjectFileTest, ClipboardTravelsThroughATemporaryProjectFile)
{
    CZivMovie* pMovie = built.doc->GetCurrentMovie();
    const std::string buffer = CZivDoc::GetTempFileFolder().str() + "/~tempbuf.ziv";
    EXPECT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 0);   // nothing copied

    CKeyFrame* pFrame = built.doc->GetKeyFrame(1);
    ShapeByFrame* pCopy = pFrame->GetShape(0)->CloneFrame();
    ASSERT_NE(pCopy, nullptr);
    pMovie->AddCopiedShape(pCopy);
    ASSERT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 1);

    TestDocument other;
    CZivMovie* pTarget = other.doc->GetCurrentMovie();
    ASSERT_EQ(pTarget->PasteFromTempBuffer(buffer.c_str(), 1, 5, -5), 1);
    ASSERT_EQ(pTarget->GetWorkShapeCount(), 1);
    ShapeByFrame* pPasted = pTarget->GetWorkShape(0);
    ASSERT_NE(pPasted->GetParentShape(), nullptr);
    EXPECT_EQ(pTarget->FindShapeParent(pPasted->GetParentShape()), 0);
    EXPECT_FLOAT_EQ(pPasted->GetX(), pFrame->GetShape(0)->GetX() + 5);
    EXPECT_EQ(pPasted->GetVertexCount(), 4);
    // The receiving document's settings stay its own.
    EXPECT_EQ(other.doc->m_Loop, 0);
}

// Gives the document a symbol library (a clip with one outline, a WAV and
// an MP3 sound, a plain and a photo bitmap, on files of the folder) and two
// colour samples and a gradient sample.
void AddLibrary(CZivDoc& doc, const std::string& folder)
{
    auto file = [&](const char* name) {
        WriteBytes(folder + "/" + name, "data");
        return CString((folder + "/" + name).c_str());
    };
    auto* pClip = new CZivMovie;
    pClip->SetDocument(&doc);
    pClip->m_bMainMovie = 0;
    pClip->m_nMovieNumber = doc.NextMovieNumber();
    doc.AddLibMovieClip(pClip);
    {
        CZivMovieHolder holder(pClip);
        holder.AddRef();
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(&holder);
        auto* pDef = new NSidedShape("Clip shape", TRUE);
        doc.AddShapeParent(pDef);
        pClip->AppendNewKeyFrame();
        AddOutline(doc, pClip->GetKeyFrame(0), pDef, 2, 3.0f);
        saver.Restore();
        holder.Release();
    }
    auto* pWav = new CWavSound(file("lib.wav"));
    pWav->SetName("drum");
    doc.AddLibSound(pWav);
    auto* pMp3 = new CMP3Sound(file("lib.mp3"));
    pMp3->m_ClassName = "qx.Tune";
    doc.AddLibSound(pMp3);
    doc.AddLibBitmap(new CShapeBitmap(file("lib.png")));
    auto* pPhoto = new CDavBitmap(file("photo.png"));
    pPhoto->m_LinkageName = "photo";
    doc.AddLibBitmap(pPhoto);
    doc.AddSolidSample(new CSolidSample(RGB(1, 2, 3), 40), -1);
    doc.AddSolidSample(new CSolidSample(RGB(200, 100, 0), 0), -1);
    auto* pGradient = new CGradient;
    for (int b = 0; b < 2; ++b) {
        auto* pBand = new CGradientBand;
        pBand->m_crColor = RGB(b * 255, 0, 0);
        pBand->m_fPosition = b;
        pGradient->AddBand(pBand);
    }
    doc.AddGradientSample(new CGradientSample(pGradient), -1);
}

// What a document's library and samples are: the entries themselves and the
// uses each asset counts.
struct LibraryState
{
    std::vector<const void*> entries;
    std::vector<int> uses;
    explicit LibraryState(const CZivDoc& doc)
    {
        for (int i = 0; i < doc.GetLibMovieClipCount(); ++i) {
            entries.push_back(doc.GetLibMovieClip(i));
            uses.push_back(doc.GetLibMovieClip(i)->GetRefCount());
        }
        for (int i = 0; i < doc.GetLibSoundCount(); ++i) {
            entries.push_back(doc.GetLibSound(i));
            uses.push_back(doc.GetLibSound(i)->GetUseCount());
        }
        for (int i = 0; i < doc.GetLibBitmapCount(); ++i) {
            entries.push_back(doc.GetLibBitmap(i));
            uses.push_back(doc.GetLibBitmap(i)->GetUseCount());
        }
        for (int i = 0; i < doc.GetSolidSampleCount(); ++i)
            entries.push_back(doc.GetSolidSample(i));
        for (int i = 0; i < doc.GetGradientSampleCount(); ++i)
            entries.push_back(doc.GetGradientSample(i));
    }
    bool operator==(const LibraryState&) const = default;
};

// The library and the samples are written between the scenes and the main
// movie, read back into their lists, and written again to the same bytes; a
// project opened over a document replaces its library instead of adding to it.
TEST_F(ProjectFileTest, LibraryAndSamplesReopenAndSaveToTheSameBytes)
{
    AddLibrary(*built.doc, folder);
    ASSERT_TRUE(Save(*built.doc, Path("lib.ziv"), FALSE));
    const std::string bytes = ReadBytes(Path("lib.ziv"));
    size_t at = 0;
    for (const char* tag : {"$sam$\r\n$nss$\r\n2\r\n$ngs$\r\n1\r\n", "$ssam$", "$gsam$", "$esa$", "$sce$",
                            "$mcl$", "$mcel$", "$slb$", "$mp3l$", "$blb$", "$dlb$", "$fnm$", "$end$"}) {
        const size_t next = bytes.find(tag, at);
        ASSERT_NE(next, std::string::npos) << tag << " after byte " << at;
        at = next;
    }

    TestDocument reopened;
    CZivDoc& r = *reopened.doc;
    ASSERT_EQ(r.OpenProject(Path("lib.ziv").c_str()), 1);
    ASSERT_EQ(r.GetLibMovieClipCount(), 1);
    EXPECT_EQ(r.GetLibMovieClip(0)->GetKeyFrameCount(), 1);
    EXPECT_EQ(r.GetLibMovieClip(0)->GetShapeParentCount(), 1);
    ASSERT_EQ(r.GetLibSoundCount(), 2);
    EXPECT_EQ(r.GetLibSound(0)->GetName(), "drum");
    EXPECT_STREQ(r.GetLibSound(1)->GetRuntimeClass()->m_lpszClassName, "CMP3Sound");
    ASSERT_EQ(r.GetLibBitmapCount(), 2);
    EXPECT_STREQ(r.GetLibBitmap(1)->GetRuntimeClass()->m_lpszClassName, "CDavBitmap");
    EXPECT_EQ(r.GetLibBitmap(1)->m_LinkageName, "photo");
    ASSERT_EQ(r.GetSolidSampleCount(), 2);
    EXPECT_EQ(static_cast<CSolidSample*>(r.GetSolidSample(0))->m_nTransparency, 40);
    ASSERT_EQ(r.GetGradientSampleCount(), 1);
    EXPECT_EQ(static_cast<CGradientSample*>(r.GetGradientSample(0))->GetGradient()->GetBandCount(), 2);
    ASSERT_TRUE(Save(r, Path("again.ziv"), FALSE));
    EXPECT_EQ(ReadBytes(Path("again.ziv")), bytes);

    // Opened again over itself: one library, not two.
    ASSERT_EQ(r.OpenProject(Path("again.ziv").c_str()), 1);
    EXPECT_EQ(r.GetLibMovieClipCount(), 1);
    EXPECT_EQ(r.GetLibSoundCount(), 2);
    EXPECT_EQ(r.GetLibBitmapCount(), 2);
    EXPECT_EQ(r.GetLibSound(0)->GetUseCount(), 1);
    EXPECT_EQ(r.GetSolidSampleCount(), 2);
    ASSERT_TRUE(Save(r, Path("third.ziv"), FALSE));
    EXPECT_EQ(ReadBytes(Path("third.ziv")), bytes);
}

// A file that fails after some of its library and samples were read leaves
// the document's own library and samples in place: the same entries, with
// the same uses, and the same saved bytes.
TEST_F(ProjectFileTest, DamagedFileLeavesTheLibraryAsItWas)
{
    AddLibrary(*built.doc, folder);
    ASSERT_TRUE(Save(*built.doc, Path("before.ziv"), FALSE));
    const std::string before = ReadBytes(Path("before.ziv"));
    const LibraryState state(*built.doc);

    struct Case { const char* name; const char* from; const char* to; bool last; };
    const Case cases[] = {
        {"in the samples", "$ssam$\r\n$c$\r\n", "$ssam$\r\n$cx$\r\n", true},
        {"in the library clip", "$kf$\r\n$n$\r\n", "$kf$\r\n$nx$\r\n", false},
        {"in a library sound", "$mp3l$\r\n$n$\r\n", "$mp3l$\r\n$nx$\r\n", false},
        {"in a library bitmap", "$dlb$\r\n$fi$\r\n", "$dlb$\r\n$fx$\r\n", false},
        {"in the main movie", "$kf$\r\n$n$\r\n", "$kf$\r\n$nx$\r\n", true},
        {"without the end", "$end$\r\n", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = before;
        const size_t at = c.last ? text.rfind(c.from) : text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), text);
        ASSERT_EQ(built.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(LibraryState(*built.doc) == state);
        ASSERT_TRUE(Save(*built.doc, Path("after.ziv"), FALSE));
        EXPECT_TRUE(ReadBytes(Path("after.ziv")) == before);
    }
}

// The preloader follows the header, is read back into the document and
// written again to the same bytes. The tracing image is written relative to
// the project's folder and read back with its full path; saved to another
// folder it is re-based on that folder.
TEST_F(ProjectFileTest, PreloaderAndTracingImageTravelWithTheProject)
{
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "/a/trace' '" + folder + "/b'").c_str()), 0);
    const CString image = CString((folder + "/a/trace/bg.png").c_str());
    built.doc->m_strBackgroundImageFile = image;
    built.doc->SetPreloader(new CUserDefinedPreloader("qx.preloaders.Dots"));
    ASSERT_TRUE(Save(*built.doc, Path("a/p.ziv"), FALSE));
    const std::string bytes = ReadBytes(Path("a/p.ziv"));
    EXPECT_NE(bytes.find("$jpeg$\r\ntrace/bg.png\r\n"), std::string::npos);
    const size_t preloader = bytes.find("$upr$\r\n$cl$\r\nqx.preloaders.Dots\r\n");
    ASSERT_NE(preloader, std::string::npos);
    EXPECT_LT(bytes.find("$dt$"), preloader);
    EXPECT_LT(preloader, bytes.find("$sam$"));
    // The document keeps the full path.
    EXPECT_EQ(built.doc->m_strBackgroundImageFile, image);

    TestDocument reopened;
    CZivDoc& r = *reopened.doc;
    ASSERT_EQ(r.OpenProject(Path("a/p.ziv").c_str()), 1);
    EXPECT_EQ(r.m_strBackgroundImageFile, image);
    auto* pPreloader = dynamic_cast<CUserDefinedPreloader*>(r.GetPreloader());
    ASSERT_NE(pPreloader, nullptr);
    EXPECT_EQ(pPreloader->m_name, "qx.preloaders.Dots");
    EXPECT_TRUE(r.m_bHasPreloader);
    ASSERT_TRUE(Save(r, Path("a/q.ziv"), FALSE));
    EXPECT_EQ(ReadBytes(Path("a/q.ziv")), bytes);

    // Saved from the opened project into a sibling folder.
    ASSERT_TRUE(Save(r, Path("b/p.ziv"), FALSE));
    TestDocument moved;
    ASSERT_EQ(moved.doc->OpenProject(Path("b/p.ziv").c_str()), 1);
    EXPECT_EQ(moved.doc->m_strBackgroundImageFile, image);

    // A damaged file leaves the document's preloader; a project without one
    // takes it away.
    std::string damaged = bytes;
    damaged.replace(damaged.find("$cl$\r\nqx"), 4, "$cx$");
    WriteBytes(Path("a/bad.ziv"), damaged);
    ASSERT_EQ(r.OpenProject(Path("a/bad.ziv").c_str()), 0);
    EXPECT_EQ(r.GetPreloader(), pPreloader);
    built.doc->SetPreloader(nullptr);
    ASSERT_TRUE(Save(*built.doc, Path("a/none.ziv"), FALSE));
    ASSERT_EQ(r.OpenProject(Path("a/none.ziv").c_str()), 1);
    EXPECT_EQ(r.GetPreloader(), nullptr);
    EXPECT_FALSE(r.m_bHasPreloader);
}

} // namespace

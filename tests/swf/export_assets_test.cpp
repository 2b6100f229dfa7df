// The records that name characters, written into a small file and read back
// with the independent reader: ExportAssets of the library symbols, the
// media players' skins and the video holder; SymbolClass entries by their
// kind, last made first and each once; the scenes and labels of the main
// movie with and without the frames of a preloader ahead of them.
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "common/Globals.h"
#include "components/MediaPlayerStyle.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "swf/ExportSwf.h"
#include "swf/SymbolClass.h"
#include "swf_test_support.h"
#include "two_scenes_fixture.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

using swftest::ReaderResult;

class NamingRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewCurrentDocument(doc));
        exportRun = std::make_unique<CSwfExportRun>(*doc);
        writer = &exportRun->Writer();
        qxtest::Messages().Clear();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    // Runs write between the header records and the frame, and reads the file.
    template <typename Write>
    ReaderResult WriteFile(Write write, int version = 8)
    {
        const std::string path = scratch.File("names.swf");
        mediatest::BeginMovie(*writer, version);
        write();
        EXPECT_TRUE(mediatest::FinishMovie(*writer, path));
        return swftest::ReadWithReaderScript("export_assets_read.py", path);
    }
    CZivMovie* AddLibraryClip(const char* linkage, unsigned id, BOOL bComponent = 0)
    {
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(doc.get());
        pMovie->m_bMainMovie = 0;
        pMovie->m_LinkageName = linkage;
        pMovie->m_bComponentMovie = bComponent;
        pMovie->SetExportId(id);
        doc->AddLibMovieClip(pMovie);
        return pMovie;
    }
    CSwfSound* AddLibrarySound(const char* linkage, int id)
    {
        auto* pSound = new CSwfSound("beep.wav");
        pSound->m_LinkageName = linkage;
        pSound->m_nExportId = id;
        doc->AddLibSound(pSound);
        return pSound;
    }
    // The names the reader found in the record, "id:name" each.
    static std::vector<std::string> Entries(const ReaderResult& read, const std::string& record, const char* list)
    {
        std::vector<std::string> entries;
        const int tag = mediatest::FindTag(read, record);
        if (tag < 0)
            return entries;
        const std::string prefix = "tag[" + std::to_string(tag) + "]." + list;
        for (int k = 0; read.Get(prefix + "[" + std::to_string(k) + "].Tag") != "<none>"; ++k) {
            const std::string item = prefix + "[" + std::to_string(k) + "]";
            entries.push_back(read.Get(item + ".Tag") + ":" + read.Get(item + ".Name"));
        }
        return entries;
    }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0* writer = nullptr;
    // The run the fixture writes through; it goes before the document.
    std::unique_ptr<CSwfExportRun> exportRun;
    swftest::ScratchFolder scratch;
};

// Library clips, then sounds, then the transitions bitmap, the skins of the
// used styles from 17000 and the video holder; what has no id or no name
// is left out, and with nothing to list there is no record.
TEST_F(NamingRecords, ExportAssetsListsWhatScriptsReachByName)
{
    ReaderResult read = WriteFile([&] { writer->WriteExportAssets(doc.get()); });
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(mediatest::FindTag(read, "ExportAssets"), -1);

    AddLibraryClip("Ball", 7);
    AddLibraryClip("NeverDefined", 0);
    AddLibraryClip("", 9);
    AddLibrarySound("Beep", 4);
    AddLibrarySound("Undefined", -1);
    auto* pUnused = new CMediaPlayerStyle("Plain");
    pUnused->AddFile("skins/plain/back.png");
    auto* pUsed = new CMediaPlayerStyle("My Skin");
    pUsed->AddFile("skins/my skin/play.png");
    pUsed->AddFile("C:\\skins\\stop.gif");
    pUsed->m_bUsed = 1;
    doc->m_MediaPlayerStyles.Add(pUnused);
    doc->m_MediaPlayerStyles.Add(pUsed);

    // The export run's own characters: the transitions bitmap and the video
    // holder.
    const auto runCharacters = [&] {
        writer->Session().m_nTransitionsBitmapId = 12;
        writer->Session().m_nVideoHolderId = 30;
    };
    read = WriteFile([&] {
        runCharacters();
        writer->WriteExportAssets(doc.get());
    });
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Entries(read, "ExportAssets", "Assets"),
              (std::vector<std::string>{"7:Ball", "4:Beep", "12:ZC8_Transitions", "17000:MySkin_play",
                                        "17001:MySkin_stop", "30:ZC8_VideoHolder"}));

    // The component form: exported component timelines, skins, video holder.
    AddLibraryClip("ZC8_Slider", 40, 1);
    read = WriteFile([&] {
        runCharacters();
        writer->WriteComponentExportAssets(doc.get());
    });
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Entries(read, "ExportAssets", "Assets"),
              (std::vector<std::string>{"40:ZC8_Slider", "17000:MySkin_play", "17001:MySkin_stop",
                                        "30:ZC8_VideoHolder"}));
}

// The id of each kind, the entries last made first, the first group apart,
// and no entry twice.
TEST_F(NamingRecords, SymbolClassWritesEachEntryOnceByItsKind)
{
    auto* pTimeline = AddLibraryClip("", 21);
    auto* pObject = new NSidedShape("star", 1);
    std::unique_ptr<CShapeParent> owned(pObject);
    pObject->SetClipExportId(50);
    doc->AddSymbolClass(new CMovieSymbolClass("Ball", "Ball", "game.Ball", pTimeline, 3));
    doc->AddSymbolClass(new CMotionScriptMCSymbolClass("h", "h", "qx.instances.h", pObject, 3));
    doc->AddSymbolClass(new CMotionScriptMainMCSymbolClass("main__1", "main__1", "qx.instances.main__1", pObject, 3));
    doc->AddSymbolClass(new CPackageSymbolClass("Util", "Util", "Util", 8));
    auto* pMain = new CPackageSymbolClass("MainTimeline", "MainTimeline", "MainTimeline", 0);
    pMain->mainTimelineClass = 1;
    doc->AddSymbolClass(pMain);

    const ReaderResult read = WriteFile(
        [&] {
            writer->WriteSymbolClassFirstGroup(doc.get());
            writer->WriteSymbolClassOtherGroup(doc.get());
            writer->WriteSymbolClass(doc.get());
        },
        9);
    ASSERT_EQ(read.status, 0);
    const int first = mediatest::FindTag(read, "SymbolClass");
    ASSERT_GE(first, 0);
    EXPECT_EQ(read.Get("tag[" + std::to_string(first) + "].Count"), "1");
    EXPECT_EQ(read.Get("tag[" + std::to_string(first) + "].Symbols[0].Name"), "MainTimeline");
    const int second = mediatest::FindTag(read, "SymbolClass", first + 1);
    ASSERT_GE(second, 0);
    std::vector<std::string> entries;
    for (int k = 0; k < 4; ++k) {
        const std::string item = "tag[" + std::to_string(second) + "].Symbols[" + std::to_string(k) + "]";
        entries.push_back(read.Get(item + ".Tag") + ":" + read.Get(item + ".Name"));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"8:Util", "49:qx.instances.main__1", "50:qx.instances.h",
                                                 "21:game.Ball"}));
    // Everything was written: the last call adds no record.
    EXPECT_EQ(mediatest::FindTag(read, "SymbolClass", second + 1), -1);
    EXPECT_TRUE(doc->HasSymbolClass("Ball"));
    EXPECT_FALSE(doc->HasSymbolClass("game.Ball"));
}

// Two scenes over four key frames (tween counts 4, 0, 9, 2), labels on the
// first, third and fourth; a preloader's two frames move the second scene
// and every label of the first scene. Key frames outside the play interval
// have no frames: the scenes and labels after them move back, their own
// labels go, and so does a scene none of whose key frames is written.
TEST_F(NamingRecords, ScenesAndLabelsCountFramesFromTheirStart)
{
    ASSERT_GE(doc->GetSceneCount(), 1);
    swftest::MakeTwoLabelledScenes(*doc, {4, 0, 9, 2});
    ASSERT_EQ(doc->GetSceneCount(), 2);

    struct Case
    {
        int before;
        std::vector<int> outside;   // key frames outside the play interval
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {}, {"0:Scene 1", "6:Finale", "0:intro", "6:middle", "16:end"}},
        {2, {}, {"0:Scene 1", "8:Finale", "2:intro", "8:middle", "18:end"}},
        {0, {1}, {"0:Scene 1", "5:Finale", "0:intro", "5:middle", "15:end"}},
        {0, {0}, {"0:Scene 1", "1:Finale", "1:middle", "11:end"}},
        {2, {2, 3}, {"0:Scene 1", "2:intro"}},
    };
    for (const Case& c : cases) {
        doc->m_nFramesBeforeFirstScene = c.before;
        for (int k = 0; k < 4; ++k)
            doc->GetMainMovie()->GetKeyFrame(k)->m_bOutsidePlayInterval =
                std::find(c.outside.begin(), c.outside.end(), k) != c.outside.end();
        const ReaderResult read = WriteFile([&] { writer->WriteSceneAndFrameLabels(doc.get()); }, 9);
        ASSERT_EQ(read.status, 0);
        const int tag = mediatest::FindTag(read, "DefineSceneAndFrameLabelData");
        ASSERT_GE(tag, 0);
        const std::string p = "tag[" + std::to_string(tag) + "].";
        const int scenes = std::stoi(read.Get(p + "SceneCount"));
        const int labels = std::stoi(read.Get(p + "FrameLabelCount"));
        std::vector<std::string> got;
        for (int s = 1; s <= scenes; ++s)
            got.push_back(read.Get(p + "Offset" + std::to_string(s)) + ":" + read.Get(p + "Name" + std::to_string(s)));
        for (int l = 1; l <= labels; ++l)
            got.push_back(read.Get(p + "FrameNum" + std::to_string(l)) + ":"
                          + read.Get(p + "FrameLabel" + std::to_string(l)));
        EXPECT_EQ(got, c.expected) << "frames before: " << c.before << ", outside: " << c.outside.size();
    }
    for (int k = 0; k < 4; ++k)
        doc->GetMainMovie()->GetKeyFrame(k)->m_bOutsidePlayInterval = 0;

    const ReaderResult single = WriteFile([&] { writer->WriteSingleSceneLabel(); }, 9);
    ASSERT_EQ(single.status, 0);
    const int tag = mediatest::FindTag(single, "DefineSceneAndFrameLabelData");
    ASSERT_GE(tag, 0);
    const std::string p = "tag[" + std::to_string(tag) + "].";
    EXPECT_EQ(single.Get(p + "SceneCount"), "1");
    EXPECT_EQ(single.Get(p + "Name1"), "xx");
    EXPECT_EQ(single.Get(p + "FrameLabelCount"), "0");
}

// The variable-length numbers of the label record at their byte boundaries.
TEST_F(NamingRecords, U30ValuesTakeSevenBitsAByte)
{
    struct Case
    {
        DWORD value;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16384, {0x80, 0x80, 0x01}},
        {0x3FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x03}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writer->Begin(9));
        const int start = writer->GetBufferPosition();
        writer->WriteU30(c.value);
        const std::vector<BYTE> got(writer->GetBuffer() + start, writer->GetBuffer() + writer->GetBufferPosition());
        EXPECT_EQ(got, c.bytes) << c.value;
        writer->Close(TRUE);
    }
}

} // namespace

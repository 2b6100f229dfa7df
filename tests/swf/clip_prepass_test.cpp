// Movie clips in a file exported through File > Export Movie > As SWF and
// read back with the independent reader: each clip timeline is one
// DefineSprite written before anything places it (the clips inside a clip
// first), with its own frame count, labels and placements inside; every
// placement names a character defined earlier; library clips that scripts
// reach by name are defined and listed in ExportAssets; the same project
// exports to the same bytes; a failure inside a clip leaves no file behind.
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace clip_prepass_test {

namespace {

using qxtest::Messages;
using swftest::ReaderResult;

constexpr UINT kExportSwf = 4000;

std::string At(int index) { return "tag[" + std::to_string(index) + "]"; }

// The top-level tags and those of each DefineSprite, as the reader read them.
struct FileTags
{
    explicit FileTags(const ReaderResult& r) : read(r)
    {
        for (int i = 0; read.Get(At(i)) != "<none>"; ++i)
            names.push_back(read.Get(At(i)));
    }
    std::vector<std::string> Inner(int sprite) const
    {
        std::vector<std::string> inner;
        for (int k = 0;; ++k) {
            const std::string name = read.Get(At(sprite) + ".ControlTags[" + std::to_string(k) + "]");
            if (name == "<none>")
                return inner;
            inner.push_back(name);
        }
    }
    std::string Field(int index, const std::string& field) const { return read.Get(At(index) + "." + field); }
    // The index of the DefineSprite of the id, or -1.
    int Sprite(const std::string& id) const
    {
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            if (names[i] == "DefineSprite" && Field(i, "CharacterID") == id)
                return i;
        return -1;
    }

    const ReaderResult& read;
    std::vector<std::string> names;
};

class ClipExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        // Other tests of this program may have emptied the hooks.
        QxInstallClipExportHooks();
        QxInstallMediaExportHooks();
        main = doc->GetMainMovie();
        ASSERT_GT(main->GetKeyFrameCount(), 0);
        main->GetKeyFrame(0)->SetTweenCountRaw(0);
        Messages().Clear();
    }

    // A rectangle in every key frame of the movie.
    static void AddRect(CZivMovie* pMovie, int x)
    {
        auto* pParent = new NSidedShape("box", 1);
        pParent->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pParent);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(static_cast<float>(x + 10 * k));
            pShape->SetYTranslate(30);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    // A clip of the given key frames (their tween counts) holding a
    // rectangle, its definition in pIn.
    CShapeSprite* MakeClip(const char* name, CZivMovie* pIn, std::initializer_list<int> tweens)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pClip);
        CZivMovie* pMovie = pClip->GetClipMovie();
        for (int t : tweens) {
            pMovie->AppendNewKeyFrame();
            pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
        AddRect(pMovie, 5);
        return pClip;
    }
    static void Place(CShapeParent* pClip, CKeyFrame* pFrame, float x)
    {
        auto* pShape = new CSpriteByFrame(pClip);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(50);
        ASSERT_TRUE(pFrame->AddShape(pShape));
    }

    // The project of most tests: the clip "outer" (two key frames, the first
    // with 3 tween frames and named "spin") holding the clip "inner", placed
    // twice on the main timeline's key frame "start", and a library clip
    // that only scripts reach ("LibClip").
    void MakeProject()
    {
        main->GetKeyFrame(0)->SetName("start");
        outer = MakeClip("outer", main, {3, 0});
        outer->GetClipMovie()->GetKeyFrame(0)->SetName("spin");
        inner = MakeClip("inner", outer->GetClipMovie(), {0});
        Place(inner, outer->GetClipMovie()->GetKeyFrame(0), 3);
        Place(inner, outer->GetClipMovie()->GetKeyFrame(1), 6);
        Place(outer, main->GetKeyFrame(0), 100);
        CShapeParent* pTwin = outer->Clone();
        pTwin->SetName("outer2");
        pTwin->AssignNextLevelIn(main);
        main->AddShapeParent(pTwin);
        Place(pTwin, main->GetKeyFrame(0), 300);
        AddRect(main, 200);

        library = new CZivMovie;
        library->SetDocument(doc);
        library->m_bMainMovie = 0;
        library->AppendNewKeyFrame();
        library->GetKeyFrame(0)->SetTweenCountRaw(0);
        AddRect(library, 0);
        library->m_LinkageName = "LibClip";
        doc->AddLibMovieClip(library);
    }

    // Exports through the menu into the scratch folder and reads the file.
    ReaderResult ExportAs(const std::string& name)
    {
        path = scratch.File(name);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return swftest::ReadWithReaderScript("export_assets_read.py", path);
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivMovie* main = nullptr;
    CShapeSprite* outer = nullptr;
    CShapeSprite* inner = nullptr;
    CZivMovie* library = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

TEST_F(ClipExport, EachClipIsOneSpriteDefinedBeforeItsPlacements)
{
    MakeProject();
    const ReaderResult read = ExportAs("clips.swf");
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const FileTags tags(read);

    // The two timelines of the main movie's clips and the library clip,
    // each once, the inner clip ahead of the clip that holds it.
    std::vector<int> sprites;
    for (int i = 0; i < static_cast<int>(tags.names.size()); ++i)
        if (tags.names[i] == "DefineSprite")
            sprites.push_back(i);
    ASSERT_EQ(sprites.size(), 3u);
    const std::string outerId = std::to_string(outer->GetClipExportId());
    const std::string innerId = std::to_string(inner->GetClipExportId());
    const int outerAt = tags.Sprite(outerId);
    const int innerAt = tags.Sprite(innerId);
    ASSERT_GE(outerAt, 0);
    ASSERT_GE(innerAt, 0);
    EXPECT_LT(innerAt, outerAt);

    // The frame counts: 3 tween frames + 1, then the last key frame's one.
    EXPECT_EQ(tags.Field(outerAt, "FrameCount"), "5");
    EXPECT_EQ(tags.Field(innerAt, "FrameCount"), "1");
    const std::vector<std::string> outerTags = tags.Inner(outerAt);
    EXPECT_EQ(std::count(outerTags.begin(), outerTags.end(), "ShowFrame"), 5);
    // Its label opens its first frame; the inner clip is placed inside it.
    ASSERT_FALSE(outerTags.empty());
    EXPECT_EQ(outerTags.front(), "FrameLabel");
    EXPECT_EQ(read.Get(At(outerAt) + ".ControlTags[0].Name"), "spin");
    bool innerPlaced = false;
    for (size_t k = 0; k < outerTags.size(); ++k)
        innerPlaced |= outerTags[k] == "PlaceObject2"
                       && read.Get(At(outerAt) + ".ControlTags[" + std::to_string(k) + "].CharacterId") == innerId;
    EXPECT_TRUE(innerPlaced);

    // The main timeline places the outer clip twice, after its label.
    int placedOuter = 0;
    int label = -1;
    for (int i = 0; i < static_cast<int>(tags.names.size()); ++i) {
        if (tags.names[i] == "FrameLabel" && label < 0)
            label = i;
        if (tags.names[i] == "PlaceObject2" && tags.Field(i, "CharacterId") == outerId) {
            ++placedOuter;
            EXPECT_GT(i, outerAt);
        }
    }
    EXPECT_EQ(placedOuter, 2);
    ASSERT_GE(label, 0);
    EXPECT_EQ(tags.Field(label, "Name"), "start");

    // The library clip is defined and exported by its linkage name.
    const int assets = static_cast<int>(std::find(tags.names.begin(), tags.names.end(), "ExportAssets")
                                        - tags.names.begin());
    ASSERT_LT(assets, static_cast<int>(tags.names.size()));
    EXPECT_EQ(tags.Field(assets, "Count"), "1");
    EXPECT_EQ(tags.Field(assets, "Assets[0].Name"), "LibClip");
    const std::string libraryId = tags.Field(assets, "Assets[0].Tag");
    EXPECT_EQ(libraryId, std::to_string(library->GetExportId()));
    const int libraryAt = tags.Sprite(libraryId);
    ASSERT_GE(libraryAt, 0);
    EXPECT_LT(libraryAt, assets);
}

// Every character is defined once, and every placement, on the main
// timeline and inside the sprites, names a character defined before it:
// with the clips written ahead of the body, and with the media written where
// needed and nothing reached by name, when the clips go out just before the
// first frame that shows one.
TEST_F(ClipExport, EveryPlacedIdIsDefinedBeforeUseAndUnique)
{
    MakeProject();
    struct Case
    {
        BOOL bAtStart;
        const char* linkage;
    };
    for (const Case& c : {Case{1, "LibClip"}, Case{0, ""}}) {
        SCOPED_TRACE(c.bAtStart);
        doc->m_bLoadDefinitionsFirst = c.bAtStart;
        library->m_LinkageName = c.linkage;
        const ReaderResult read = ExportAs("ids.swf");
        ASSERT_EQ(read.status, 0);
        const FileTags tags(read);
        EXPECT_GE(tags.Sprite(std::to_string(outer->GetClipExportId())), 0);
        std::set<std::string> defined;
        int placements = 0;
        for (int i = 0; i < static_cast<int>(tags.names.size()); ++i) {
            const std::string id = tags.Field(i, "DefinedId");
            if (id != "<none>") {
                EXPECT_TRUE(defined.insert(id).second) << "id " << id << " defined twice, tag " << i;
            }
            const auto check = [&](const std::string& prefix) {
                if (read.Get(prefix + ".PlaceFlagHasCharacter") != "1")
                    return;
                ++placements;
                EXPECT_EQ(defined.count(read.Get(prefix + ".CharacterId")), 1u) << prefix;
            };
            if (tags.names[i] == "PlaceObject2")
                check(At(i));
            if (tags.names[i] == "DefineSprite") {
                const std::vector<std::string> inner = tags.Inner(i);
                for (size_t k = 0; k < inner.size(); ++k)
                    if (inner[k] == "PlaceObject2")
                        check(At(i) + ".ControlTags[" + std::to_string(k) + "]");
            }
        }
        // The main timeline's rectangle and two clips, the rectangle of each
        // clip timeline and the inner clip in the outer one.
        EXPECT_GE(placements, 3 + 2 + 1 + (c.linkage[0] ? 1 : 0));
    }
}

TEST_F(ClipExport, TwoExportsOfTheSameProjectAreTheSameBytes)
{
    MakeProject();
    ASSERT_EQ(ExportAs("first.swf").status, 0);
    const std::string first = path;
    ASSERT_EQ(ExportAs("second.swf").status, 0);
    const std::vector<BYTE> a = swftest::ReadAll(first);
    const std::vector<BYTE> b = swftest::ReadAll(path);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

// A library sound that scripts reach by name is defined, whether the
// library's media go at the beginning of the file or where they are needed,
// and ExportAssets lists it after the library clips under its id.
TEST_F(ClipExport, ALibrarySoundWithALinkageNameIsDefinedAndExported)
{
    MakeProject();
    mediatest::WavFormat format;
    format.frames = 500;
    const std::string wav = scratch.File("beep.wav");
    mediatest::WriteBytes(wav, mediatest::MakeWav(format, mediatest::Tone(8000, 440, format.rate)));
    auto* pSound = new CWavSound(wav.c_str());
    pSound->m_LinkageName = "Beep";
    doc->AddLibSound(pSound);
    for (BOOL bAtStart : {1, 0}) {
        SCOPED_TRACE(bAtStart);
        doc->m_bLoadDefinitionsFirst = bAtStart;
        const ReaderResult read = ExportAs("sound.swf");
        ASSERT_EQ(read.status, 0);
        const FileTags tags(read);
        const int sound = static_cast<int>(std::find(tags.names.begin(), tags.names.end(), "DefineSound")
                                           - tags.names.begin());
        const int assets = static_cast<int>(std::find(tags.names.begin(), tags.names.end(), "ExportAssets")
                                            - tags.names.begin());
        ASSERT_LT(sound, assets);
        ASSERT_LT(assets, static_cast<int>(tags.names.size()));
        EXPECT_EQ(tags.Field(assets, "Count"), "2");
        EXPECT_EQ(tags.Field(assets, "Assets[0].Name"), "LibClip");
        EXPECT_EQ(tags.Field(assets, "Assets[1].Name"), "Beep");
        EXPECT_EQ(tags.Field(assets, "Assets[1].Tag"), tags.Field(sound, "DefinedId"));
    }
}

// Two movies that each hold a sound of one file: the file is written once,
// and both movies' sounds go by its one character.
TEST_F(ClipExport, ASoundFileOfTwoMoviesIsDefinedOnce)
{
    MakeProject();
    mediatest::WavFormat format;
    format.frames = 300;
    const std::string wav = scratch.File("shared.wav");
    mediatest::WriteBytes(wav, mediatest::MakeWav(format, mediatest::Tone(8000, 440, format.rate)));
    CWavSound* pSounds[] = {new CWavSound(wav.c_str()), new CWavSound(wav.c_str())};
    for (CWavSound* pSound : pSounds)
        pSound->AddRef();
    main->AddSound(pSounds[0]);
    inner->GetClipMovie()->AddSound(pSounds[1]);
    const ReaderResult read = ExportAs("shared.swf");
    ASSERT_EQ(read.status, 0);
    const FileTags tags(read);
    EXPECT_EQ(std::count(tags.names.begin(), tags.names.end(), "DefineSound"), 1);
    main->RemoveSound(pSounds[0]);
    inner->GetClipMovie()->RemoveSound(pSounds[1]);
    for (CWavSound* pSound : pSounds)
        delete pSound;
}

// A sound of a clip that the export cannot take stops it while the clip's
// definitions are written: the message, no file, no temporary file.
TEST_F(ClipExport, AFailureInsideAClipLeavesNoFileBehind)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    MakeProject();
    mediatest::WavFormat format;
    format.channels = 4;
    format.frames = 100;
    const std::string wav = scratch.File("surround.wav");
    mediatest::WriteBytes(wav, mediatest::MakeWav(format, [](int, int) { return 0; }));
    auto* pSound = new CWavSound(wav.c_str());
    pSound->AddRef();
    inner->GetClipMovie()->AddSound(pSound);

    path = scratch.File("failed.swf");
    qxtest::Choosers().QueuePath(path.c_str());
    EXPECT_TRUE(window.ChooseMenu(kExportSwf));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
    bool notCreated = false;
    for (const auto& message : Messages().Messages())
        notCreated |= std::string(message.text.GetString()) == "SWF file was not created.";
    EXPECT_TRUE(notCreated);
    // The marks of the export are gone: the next export writes the clips again.
    inner->GetClipMovie()->RemoveSound(pSound);
    delete pSound;
    Messages().Clear();
    const ReaderResult read = ExportAs("again.swf");
    ASSERT_EQ(read.status, 0);
    EXPECT_GE(FileTags(read).Sprite(std::to_string(inner->GetClipExportId())), 0);
}

} // namespace

namespace {

// A sprite whose frames pass passes the point where the writer empties its
// buffer into the temporary file: the sprite's header stays in the buffer
// until the sprite ends, so its length covers every tag inside it.
TEST(SpriteWriting, ASpriteLargerThanTheFlushPointKeepsItsLength)
{
    swftest::ScratchFolder scratch;
    CExportSwf0 w;
    mediatest::BeginMovie(w, 8);
    w.BeginNestedTag(kTagDefineSprite);
    w.WriteU16(1);
    w.WriteU16(1);
    const std::string text(60000, 'a');
    int blocks = 0;
    while (w.GetBufferPosition() < CExportSwf0::FlushThreshold + 100000) {
        w.BeginDoAction();
        w.WriteU8(0x96);   // ActionPush of one string
        w.WriteU16(static_cast<int>(text.size()) + 2);
        w.WriteU8(0);
        w.WriteString(text.c_str(), TRUE);
        w.EndActions();
        ++blocks;
    }
    w.WriteShowFrame();
    w.BeginTag(kTagEnd);
    w.EndNestedTag();
    w.WritePlaceWithMatrix(1, 1, 0, 0, 4096, 4096, 0, 0, 0);
    const std::string path = scratch.File("large.swf");
    ASSERT_TRUE(mediatest::FinishMovie(w, path));
    const ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_EQ(read.status, 0);
    const int sprite = mediatest::FindTag(read, "DefineSprite");
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(read.Get(At(sprite) + ".ControlTags.count"), std::to_string(blocks + 1));
    EXPECT_EQ(read.Get(At(sprite + 1)), "PlaceObject2");
    EXPECT_EQ(read.Get(At(sprite + 1) + ".CharacterId"), "1");
}

} // namespace

}  // namespace clip_prepass_test

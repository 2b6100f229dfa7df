// Character ids pass 65,535 in the writers that define a character whole
// (placeholder sprites, a 3D effect's sprite, a text field, a video stream,
// a text field's scroll bar), in the movie body and in the test button of a
// preview: the id would be written as its low 16 bits, repeating an earlier
// character, so the file is abandoned with a message instead. The largest id
// that fits is written as usual.
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeFlv.h"
#include "model/ZivMovie.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/VertexByFrame.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportDriver.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace {

class CharacterIds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        exportRun = std::make_unique<CSwfExportRun>(*doc);
        writer = &exportRun->Writer();
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        writer->Close(TRUE);
        QxSetDocument(nullptr);
    }
    void Restart()
    {
        writer->Close(TRUE);
        ASSERT_TRUE(writer->Begin(8));
        writer->WriteFrameRect(200, 200);
        writer->WriteFixed8(12);
        writer->WriteFrameCountPlaceholder(1);
        qxtest::Messages().Clear();
    }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0* writer = nullptr;
    // The run the fixture writes through; it goes before the document.
    std::unique_ptr<CSwfExportRun> exportRun;
};

TEST_F(CharacterIds, DefinitionsPastTheLastIdAbandonTheFile)
{
    CTextField field("notes", "text", nullptr, 12, 0);
    CTextFieldByFrame fieldShape(&field);
    fieldShape.SetWidth(100.0f);
    fieldShape.SetHeight(200.0f);
    std::unique_ptr<CShapeFlv> video(CShapeFlv::CShapeFlvFor("clip", "/videos/intro.flv", 320, 240));
    CFlvByFrame videoShape(video.get());

    // A button timeline of one rectangle, for the preview's test button.
    NSidedShape box("box", 1);
    CZivMovie button;
    button.SetDocument(doc.get());
    button.m_bMainMovie = 0;
    button.m_bButtonMovie = 1;
    button.AppendNewKeyFrame();
    auto* pBoxShape = new NSidedByFrame(&box, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
        pBoxShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    ASSERT_TRUE(button.GetKeyFrame(0)->AddShape(pBoxShape));

    // The movie body: one rectangle on the main movie's only key frame.
    CZivMovie* pMain = doc->GetMainMovie();
    ASSERT_GT(pMain->GetKeyFrameCount(), 0);
    auto* pBodyShape = new NSidedByFrame(&box, RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 30}, {0, 30}})
        pBodyShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    ASSERT_TRUE(pMain->GetKeyFrame(0)->AddShape(pBodyShape));

    // Each write takes the id it is given, or the ids after the counter.
    struct Case
    {
        const char* name;
        std::function<void(int last)> write;   // last: the largest id the write takes
    };
    const Case cases[] = {
        {"empty sprite", [&](int last) { writer->WriteEmptySprite(last); }},
        {"two-frame sprite", [&](int last) { writer->WriteEmptySprite2Frames(last); }},
        {"3D effect sprite",
         [&](int last) {
             int counter = last - 3;
             writer->Write3dEffectSprite(&counter, 3, 1, FALSE, "spin");
         }},
        {"text field",
         [&](int last) {
             CKeyFrameTween tween(&fieldShape, nullptr, 0);
             writer->WriteDefineEditText(tween, last, 1);
         }},
        {"video stream",
         [&](int last) {
             CKeyFrameTween tween(&videoShape, nullptr, 0);
             writer->WriteDefineVideoStream(tween, last);
         }},
        {"scroll bar",
         [&](int last) {
             int counter = last - 6;
             writer->WriteTextFieldScrollBar(&counter, &field, 200, "notes");
         }},
        {"test button",
         [&](int last) {
             int counter = last - 1;
             button.PlaceTestButton(550, 400, &counter);
         }},
        {"movie body",
         [&](int last) {
             int counter = last - 1;
             pMain->ExportSwfBody(nullptr, &counter, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.write(65535);
        EXPECT_FALSE(writer->HasFailed());
        EXPECT_EQ(qxtest::Messages().Count(), 0u);

        Restart();
        c.write(65536);
        EXPECT_TRUE(writer->HasFailed());
        EXPECT_FALSE(writer->IsOpen());
        EXPECT_TRUE(writer->GetFlushedBytes().empty());
        // The writer says why first (the body then says that no file was made).
        ASSERT_GE(qxtest::Messages().Count(), 1u);
        const CString first = qxtest::Messages().Messages().front().text;
        EXPECT_NE(std::string(first.GetString()).find("65,535"), std::string::npos) << first.GetString();
    }
    // The rectangle's definition is this test's: the shape goes before it.
    if (pMain->GetKeyFrame(0)->RemoveShape(pBodyShape))
        delete pBodyShape;
    while (button.GetKeyFrameCount() > 0) {
        CKeyFrame* pFrame = button.GetKeyFrame(0);
        button.RemoveKeyFrame(pFrame);
        delete pFrame;
    }
}

// A timeline of objects that take a new definition in every key frame:
// pentagons whose corners differ from object to object, and whose lowest
// corner (so their bounds) from key frame to key frame; none of them is
// another one under a matrix or a colour transform. Objects "shape 0" ... on each key
// frame up to keyFrames, none tweened; what the movie holds already stays.
void GrowCrowd(CZivMovie& movie, int objects, int keyFrames)
{
    if (movie.GetKeyFrameCount() == 0)
        movie.AppendNewKeyFrame();
    CKeyFrame* pFirst = movie.GetKeyFrame(0);
    for (int s = pFirst->GetShapeCount(); s < objects; ++s) {
        auto* pParent = new NSidedShape(("shape " + std::to_string(s)).c_str(), 1);
        pParent->AssignNextLevelIn(&movie);
        movie.AddShapeParent(pParent);
    }
    for (int k = 0; k < keyFrames; ++k) {
        if (k == movie.GetKeyFrameCount())
            movie.AppendNewKeyFrame();
        CKeyFrame* pFrame = movie.GetKeyFrame(k);
        pFrame->SetTweenCountRaw(0);
        for (int s = pFrame->GetShapeCount(); s < objects; ++s) {
            auto* pShape = new NSidedByFrame(movie.GetShapeParent(s), RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40 + s % 32, 20}, {20, 20 + s / 32}, {0, 52 + k}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(static_cast<float>(10 + (s % 32) * 20));
            pShape->SetYTranslate(static_cast<float>(10 + (s / 32) * 15));
            pFrame->AddShape(pShape);
        }
    }
}

// Where the crowd is: the main timeline, or the timeline of a clip placed
// on it.
struct CrowdPlace
{
    const char* name;
    const char* clip;   // the clip's name; none: the main timeline
};

class IdsPastTheLast : public ::testing::TestWithParam<CrowdPlace>
{
};

// A movie whose objects truly need more definitions than a file can
// number, exported through File > Export/Publish Movie > As SWF: the
// message says how many the movie needs and which object in which key
// frame (of which clip) took the first id too many; no file is made. The
// ids taken before the crowd's are read back from the export of its first
// key frame alone.
TEST_P(IdsPastTheLast, TheMessageSaysHowManyAndWhere)
{
    constexpr int kObjects = 1024;
    constexpr int kKeyFrames = 65;
    const CrowdPlace& c = GetParam();
    qxtest::ProgramWindow window;
    CZivDoc* pDoc = window.Doc();
    pDoc->m_nSwfVersion = 8;
    pDoc->m_bCompressSwf = 0;
    CZivMovie* pMain = pDoc->GetMainMovie();
    pMain->GetKeyFrame(0)->SetTweenCountRaw(0);
    CZivMovie* pCrowd = pMain;
    if (c.clip) {
        auto* pClip = new CShapeSprite(c.clip);
        pClip->InitMovie(pDoc);
        pClip->AssignNextLevelIn(pMain);
        pMain->AddShapeParent(pClip);
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(100);
        pPlaced->SetYTranslate(50);
        ASSERT_TRUE(pMain->GetKeyFrame(0)->AddShape(pPlaced));
        pCrowd = pClip->GetClipMovie();
    }
    swftest::ScratchFolder scratch;
    const auto exportMovie = [&](const std::string& path) {
        qxtest::Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(swftest::kExportSwf));
        std::vector<std::string> messages;
        for (const auto& m : qxtest::Messages().Messages())
            messages.emplace_back(m.text.GetString());
        return messages;
    };

    GrowCrowd(*pCrowd, kObjects, 1);
    const std::string probe = scratch.File("probe.swf");
    EXPECT_TRUE(exportMovie(probe).empty());
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("display_list_read.py", probe);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    // The largest shape id is the crowd's last object.
    const int before = std::stoi(read.Get("maxId")) - kObjects;
    ASSERT_GE(before, 0);

    GrowCrowd(*pCrowd, kObjects, kKeyFrames);
    const std::string full = scratch.File("full.swf");
    const std::vector<std::string> messages = exportMovie(full);
    EXPECT_FALSE(std::filesystem::exists(full));
    ASSERT_FALSE(messages.empty());
    const std::string& first = messages.front();
    std::smatch count;
    ASSERT_TRUE(std::regex_search(first, count, std::regex("needs at least ([0-9,]+) objects"))) << first;
    EXPECT_EQ(std::regex_replace(count[1].str(), std::regex(","), ""),
              std::to_string(before + static_cast<long long>(kObjects) * kKeyFrames))
        << first;
    // Ids go key frame by key frame, object by object.
    const int index = 65536 - before - 1;
    std::string where = "the first one too many is \"shape " + std::to_string(index % kObjects)
                        + "\" in key frame " + std::to_string(index / kObjects + 1);
    if (c.clip)
        where += std::string(" of clip \"") + c.clip + "\"";
    EXPECT_NE(first.find(where + "."), std::string::npos) << first << "\nwanted: " << where;
    EXPECT_NE(first.find("65,535"), std::string::npos) << first;
    EXPECT_NE(messages.back().find("SWF file was not created."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(CharacterIds, IdsPastTheLast,
                         ::testing::Values(CrowdPlace{"MainTimeline", nullptr}, CrowdPlace{"InsideAClip", "crowd"}),
                         [](const ::testing::TestParamInfo<CrowdPlace>& info) { return info.param.name; });

} // namespace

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
#include "support/MessageLog.h"
#include "swf/ExportDriver.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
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

} // namespace

// The single frame of a preview movie, read back with the independent
// reader: the previewed character at depth 1 as "test", scale 1, in the
// middle of the stage, then ShowFrame; a character of id 0 is not placed
// but the frame is still shown.
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TestPlacement : public ::testing::Test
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
    }
    void TearDown() override { QxSetDocument(nullptr); }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0* writer = nullptr;
    // The run the fixture writes through; it goes before the document.
    std::unique_ptr<CSwfExportRun> exportRun;
    swftest::ScratchFolder scratch;
};

TEST_F(TestPlacement, TheCharacterStandsAtTheStageCentreAsTest)
{
    struct Case
    {
        bool movie;   // the timeline's own character, else an object's
        int id;
        int width, height;
        const char* tx;
        const char* ty;
    };
    const Case cases[] = {
        {false, 5, 550, 400, "5500", "4000"},
        {true, 9, 550, 400, "5500", "4000"},
        {false, 3, 101, 33, "1010", "330"},
        {false, 0, 550, 400, nullptr, nullptr},
        {true, 0, 550, 400, nullptr, nullptr},
    };
    CZivMovie* pMovie = doc->GetMainMovie();
    auto object = std::make_unique<NSidedShape>("shape", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.movie ? " movie" : " object"));
        const std::string path = scratch.File("test.swf");
        ASSERT_TRUE(writer->Begin(8));
        writer->WriteFrameRect(c.width, c.height);
        writer->WriteFixed8(12);
        writer->WriteFrameCountPlaceholder(1);
        if (c.movie) {
            pMovie->SetExportId(static_cast<unsigned>(c.id));
            EXPECT_EQ(pMovie->PlaceTestMovie(c.width, c.height), 1);
        } else {
            object->SetClipExportId(c.id);
            EXPECT_EQ(pMovie->PlaceTestInstance(object.get(), c.width, c.height), 1);
        }
        writer->WriteEndTag();
        ASSERT_TRUE(writer->Finish(path.c_str()));
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
        ASSERT_EQ(read.status, 0);
        const int place = mediatest::FindTag(read, "PlaceObject2");
        const int shown = mediatest::FindTag(read, "ShowFrame");
        ASSERT_GE(shown, 0);
        if (!c.tx) {
            EXPECT_EQ(place, -1);
            continue;
        }
        ASSERT_GE(place, 0);
        EXPECT_EQ(shown, place + 1);
        const std::string p = "tag[" + std::to_string(place) + "].";
        EXPECT_EQ(read.Get(p + "CharacterId"), std::to_string(c.id));
        EXPECT_EQ(read.Get(p + "Depth"), "1");
        EXPECT_EQ(read.Get(p + "Name"), "test");
        EXPECT_EQ(read.Get(p + "Matrix.ScaleX"), "65536");
        EXPECT_EQ(read.Get(p + "Matrix.ScaleY"), "65536");
        EXPECT_EQ(read.Get(p + "Matrix.HasRotate"), "0");
        EXPECT_EQ(read.Get(p + "Matrix.TranslateX"), c.tx);
        EXPECT_EQ(read.Get(p + "Matrix.TranslateY"), c.ty);
    }
    pMovie->SetExportId(0);
}

// A button of one plain shape hits on that shape; one of two shapes gets a
// white rectangle over both, without margin, as its hit area. The button
// reacts to a press-and-release in one condition record.
TEST_F(TestPlacement, AButtonIsDefinedWithItsHitAreaThenPlaced)
{
    struct Case
    {
        int shapes;
        bool hitRect;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.shapes);
        CZivMovie button;
        button.SetDocument(doc.get());
        button.m_bMainMovie = 0;
        button.m_bButtonMovie = 1;
        button.AppendNewKeyFrame();
        std::vector<std::unique_ptr<NSidedShape>> parents;
        const int rects[2][4] = {{10, 5, 40, 20}, {60, 30, 40, 20}};   // x, y, width, height
        for (int k = 0; k < c.shapes; ++k) {
            parents.push_back(std::make_unique<NSidedShape>("part", 1));
            auto* pShape = new NSidedByFrame(parents.back().get(), RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
            const int w = rects[k][2], h = rects[k][3];
            for (auto [vx, vy] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(static_cast<float>(rects[k][0]));
            pShape->SetYTranslate(static_cast<float>(rects[k][1]));
            ASSERT_TRUE(button.GetKeyFrame(0)->AddShape(pShape));
        }
        const std::string path = scratch.File("button.swf");
        ASSERT_TRUE(writer->Begin(8));
        writer->WriteFrameRect(550, 400);
        writer->WriteFixed8(12);
        writer->WriteFrameCountPlaceholder(1);
        int counter = 20;
        EXPECT_EQ(button.PlaceTestButton(550, 400, &counter), 1);
        writer->WriteEndTag();
        ASSERT_TRUE(writer->Finish(path.c_str()));
        while (button.GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = button.GetKeyFrame(0);
            button.RemoveKeyFrame(pFrame);
            delete pFrame;
        }

        const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
        ASSERT_EQ(read.status, 0);
        const int shape = mediatest::FindTag(read, "DefineShape3");
        const int define = mediatest::FindTag(read, "DefineButton2");
        const int place = mediatest::FindTag(read, "PlaceObject2");
        ASSERT_GE(define, 0);
        ASSERT_GE(place, define);
        const std::string b = "tag[" + std::to_string(define) + "].";
        const std::string buttonId = c.hitRect ? "22" : "21";
        EXPECT_EQ(read.Get(b + "ButtonId"), buttonId);
        EXPECT_EQ(read.Get("tag[" + std::to_string(place) + "].CharacterId"), buttonId);
        EXPECT_EQ(read.Get("tag[" + std::to_string(place) + "].Name"), "test");
        EXPECT_EQ(counter, c.hitRect ? 22 : 21);
        EXPECT_EQ(read.Get(b + "Actions.count"), "1");
        EXPECT_EQ(read.Get(b + "Actions[0].CondActionSize"), "0");
        // The hit state: the rectangle's record, else the up record's flag.
        std::string hitCharacter = "<none>";
        for (int r = 0; read.Get(b + "Characters[" + std::to_string(r) + "].CharacterId") != "<none>"; ++r) {
            const std::string rec = b + "Characters[" + std::to_string(r) + "].";
            if (read.Get(rec + "ButtonStateHitTest") == "1" && read.Get(rec + "ButtonStateUp") == "0")
                hitCharacter = read.Get(rec + "CharacterId");
        }
        if (!c.hitRect) {
            EXPECT_EQ(shape, -1);
            EXPECT_EQ(hitCharacter, "<none>");
            EXPECT_EQ(read.Get(b + "Characters[0].ButtonStateHitTest"), "1");
            continue;
        }
        ASSERT_GE(shape, 0);
        ASSERT_LT(shape, define);
        EXPECT_EQ(read.Get("tag[" + std::to_string(shape) + "].ShapeId"), "21");
        EXPECT_EQ(hitCharacter, "21");
        // Both rectangles, (10, 5) to (100, 50) pixels, with the writer's
        // 50 twips of bounds around the filled area.
        const std::string bounds = "tag[" + std::to_string(shape) + "].ShapeBounds";
        EXPECT_EQ(read.Get(bounds + "[0]"), "150");
        EXPECT_EQ(read.Get(bounds + "[1]"), "2050");
        EXPECT_EQ(read.Get(bounds + "[2]"), "50");
        EXPECT_EQ(read.Get(bounds + "[3]"), "1050");
    }
}

} // namespace

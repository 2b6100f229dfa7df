// The single frame of a preview movie, read back with the independent
// reader: the previewed character at depth 1 as "test", scale 1, in the
// middle of the stage, then ShowFrame; a character of id 0 is not placed
// but the frame is still shown.
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "common/Globals.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        writer = doc->EnsureExportSwf();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0* writer = nullptr;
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

} // namespace

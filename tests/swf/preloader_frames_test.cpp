// Preloader frames in front of the movie, exported through the menu and read
// with the independent reader: the progress bar of a preloader taken from a
// project file (its outline, its clip "barmc" and where both are placed).
#include "effects/Preloader.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "preloader_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using preloadertest::MenuExport;

class PreloaderFrames : public MenuExport
{
protected:
    // A rectangle 100 x 50 at (x, y) in every key frame of the movie.
    static void AddRect(CZivMovie* pMovie, const char* name, float x, float y)
    {
        auto* pParent = new NSidedShape(name, 1);
        pMovie->AddShapeParent(pParent);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    // A project of two key frames holding one rectangle, saved as the file.
    void SaveLoaderProject(const std::string& path)
    {
        auto loader = std::make_unique<CZivDoc>();
        QxSetDocument(loader.get());
        ASSERT_TRUE(loader->OnNewDocument());
        CZivMovie* pMovie = loader->GetMainMovie();
        pMovie->AppendNewKeyFrame();
        AddRect(pMovie, "dots", 10, 10);
        ASSERT_EQ(loader->OnSave(path.c_str(), FALSE), 1);
        loader.reset();
        QxSetDocument(doc);
    }
};

// The bar of a project-file preloader: an outline one pixel wide and a clip
// "barmc" of two frames holding the filled bar, both defined in the
// preloader's first frame and placed above its objects, centred on the
// stage with the bar's offsets and 20 pixels below the centre; its colour
// in the file's byte order and its transparency as a share of 255.
TEST_F(PreloaderFrames, ProjectPreloaderBarIsPlacedAboveThePreloadersObjects)
{
    const std::string project = scratch.File("loader.ziv");
    SaveLoaderProject(project);
    doc->m_nMovieWidth = 550;
    doc->m_nMovieHeight = 400;
    MakeKeyFrames({0, 0});
    AddRect(movie, "own", 0, 0);
    auto* pStyle = new CZivFilePreloader;
    // 0xBBGGRR 0x204080: red 0x80, green 0x40, blue 0x20; 50 percent transparent.
    pStyle->SetZivFilePreloaderValues(60, project.c_str(), 1, 100, 8, RGB(0x80, 0x40, 0x20), 50, 10, -5);
    doc->SetPreloader(pStyle);
    doc->m_bHasPreloader = 1;

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << (qxtest::Messages().Count() ? qxtest::Messages().Messages()[0].text.GetString() : "");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    const auto shows = Indexes(tags, "ShowFrame");
    ASSERT_FALSE(shows.empty());
    const auto sprites = Indexes(tags, "DefineSprite");
    ASSERT_EQ(sprites.size(), 1U);
    EXPECT_LT(sprites[0], shows[0]);
    EXPECT_EQ(Field(read, sprites[0], "FrameCount"), "2");

    // The two placements of the first frame above the preloader's one object.
    size_t outline = tags.size(), clip = tags.size();
    for (size_t i = 0; i < shows[0]; ++i) {
        if (tags[i] != "PlaceObject2")
            continue;
        if (Field(read, i, "Depth") == "2")
            outline = i;
        if (Field(read, i, "Depth") == "3")
            clip = i;
    }
    ASSERT_LT(outline, tags.size());
    ASSERT_LT(clip, tags.size());
    EXPECT_EQ(Field(read, clip, "Name"), "barmc");
    EXPECT_EQ(Field(read, clip, "CharacterId"), Field(read, sprites[0], "CharacterId"));
    for (size_t place : {outline, clip}) {
        // x: 275 + 10 - 50 pixels; y: -5 + 200 pixels and 400 twips.
        EXPECT_EQ(Field(read, place, "Matrix.TranslateX"), "4700");
        EXPECT_EQ(Field(read, place, "Matrix.TranslateY"), "4300");
    }
    // The outline's shape: no fill, a line of one pixel; the clip's: filled.
    const std::string outlineId = Field(read, outline, "CharacterId");
    size_t outlineShape = tags.size(), filledShape = tags.size();
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] != "DefineShape3")
            continue;
        if (Field(read, i, "ShapeId") == outlineId)
            outlineShape = i;
        else if (Field(read, i, "Shapes.FillStyles.FillStyleCount") == "1"
                 && Field(read, i, "Shapes.LineStyles.LineStyleCount") == "0")
            filledShape = i;
    }
    ASSERT_LT(outlineShape, tags.size());
    ASSERT_LT(filledShape, tags.size());
    EXPECT_EQ(Field(read, outlineShape, "Shapes.FillStyles.FillStyleCount"), "0");
    EXPECT_EQ(Field(read, outlineShape, "Shapes.LineStyles.LineStyles[0].Width"), "20");
    EXPECT_EQ(Field(read, outlineShape, "Shapes.LineStyles.LineStyles[0].Color.Red"), "128");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color.Red"), "128");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color.Green"), "64");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color.Blue"), "32");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color.Alpha"), "127");
    EXPECT_EQ(Field(read, filledShape, "ShapeBounds.Xmax"), "2020");
}

} // namespace

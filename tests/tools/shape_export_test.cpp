// What the canvas draws is what the exported movie plays: a rectangle drawn
// with the tool, exported through File > Export, read back by the
// independent reader: one closed outline of four edges on the box drawn,
// placed once.
#include "ShapeToolWindow.h"

#include "../swf/swf_test_support.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/FileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT kRectangle = 32775;

class ShapeExport : public qxtest::ShapeToolTest
{
};

TEST_F(ShapeExport, ADrawnRectangleExportsWithTheBoxDrawn)
{
    // A plain drawn shape: the export of shapes drawn as symbols is not
    // built yet.
    QxGetZivApp()->m_bDrawSymbolsEffective = 0;
    ASSERT_TRUE(ChooseMenu(kRectangle));
    Drag(QPoint(40, 30), QPoint(140, 80), 6);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    // The box as the canvas shows it on the stage, in movie units.
    const CRect stage = Frame()->m_rcMovieFrame;
    const float z = Frame()->m_fZoom;
    auto onStageX = [&](int x) { return static_cast<float>(x - stage.left) / z; };
    auto onStageY = [&](int y) { return static_cast<float>(y - stage.top) / z; };
    const float left = onStageX(40), right = onStageX(140), top = onStageY(30), bottom = onStageY(80);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("drawn_export_" + std::to_string(::getpid()) + ".swf");
    std::filesystem::remove(path);
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(path.string().c_str());
        return IDOK;
    });
    ASSERT_TRUE(ChooseMenu(CZivDoc::kCmdExportSwf));
    CFileDialog::SetResponder(nullptr);
    ASSERT_TRUE(std::filesystem::exists(path));

    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path.string());
    std::filesystem::remove(path);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(0, read.status);

    // The one shape definition and its placement.
    std::string shapeTag, placeTag;
    int shapes = 0;
    for (int i = 0; read.values.count("tag[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string name = read.Get(tag);
        if (name.rfind("DefineShape", 0) == 0) {
            ++shapes;
            shapeTag = tag;
        }
        if (name.rfind("PlaceObject", 0) == 0)
            placeTag = tag;
    }
    ASSERT_EQ(1, shapes);
    ASSERT_FALSE(placeTag.empty());
    auto number = [&](const std::string& key) { return std::atof(read.Get(key).c_str()); };
    auto has = [&](const std::string& key) { return read.values.count(key) != 0; };

    // Walk the outline's edges: their box, moved by the placement, is the
    // box drawn on the canvas (in twips).
    const std::string records = shapeTag + ".Shapes.ShapeRecords";
    const int count = static_cast<int>(number(records + ".count"));
    double x = 0, y = 0, xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    int edges = 0;
    for (int i = 0; i < count; ++i) {
        const std::string r = records + "[" + std::to_string(i) + "]";
        if (has(r + ".MoveDeltaX")) {
            x = number(r + ".MoveDeltaX");
            y = number(r + ".MoveDeltaY");
        } else if (number(r + ".TypeFlag") == 1) {
            x += has(r + ".DeltaX") ? number(r + ".DeltaX") : 0;
            y += has(r + ".DeltaY") ? number(r + ".DeltaY") : 0;
            ++edges;
        } else {
            continue;
        }
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    EXPECT_EQ(4, edges);
    EXPECT_EQ(0.0, x - number(records + "[0].MoveDeltaX")); // closed
    const double dx = number(placeTag + ".Matrix.TranslateX"), dy = number(placeTag + ".Matrix.TranslateY");
    EXPECT_NEAR(left, (xmin + dx) / 20.0, 0.05);
    EXPECT_NEAR(right, (xmax + dx) / 20.0, 0.05);
    EXPECT_NEAR(top, (ymin + dy) / 20.0, 0.05);
    EXPECT_NEAR(bottom, (ymax + dy) / 20.0, 0.05);
}

} // namespace

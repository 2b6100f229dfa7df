// What the canvas draws is what the exported movie plays: a rectangle drawn
// with the tool, exported through File > Export, read back by the
// independent reader: one closed outline of four edges on the box drawn,
// placed once; drawn as a symbol (the default), its drawing is defined once
// however many symbols share it, each placed with its own translation.
#include "ShapeToolWindow.h"

#include "../swf/swf_test_support.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ShapeParent.h"
#include "platform/FileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr UINT kRectangle = 32775;

// The box an outline covers, in twips of its own space.
struct Box
{
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    int edges = 0;
    bool closed = false;
};

class ShapeExport : public qxtest::ShapeToolTest
{
protected:
    void ExpectOneRectangle(BOOL bSymbol);

    // Draws a rectangle from a to b with the tool; the box as the canvas
    // shows it on the stage, in movie units.
    void DrawRectangle(QPoint a, QPoint b, double box[4])
    {
        ASSERT_TRUE(ChooseMenu(kRectangle));
        Drag(a, b, 6);
        const CRect stage = Frame()->m_rcMovieFrame;
        const float z = Frame()->m_fZoom;
        box[0] = (std::min(a.x(), b.x()) - stage.left) / z;
        box[1] = (std::max(a.x(), b.x()) - stage.left) / z;
        box[2] = (std::min(a.y(), b.y()) - stage.top) / z;
        box[3] = (std::max(a.y(), b.y()) - stage.top) / z;
    }

    // File > Export to a temporary file, read back by the independent
    // reader (status 3: the reader is not installed).
    swftest::ReaderResult Export()
    {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("drawn_export_" + std::to_string(::getpid()) + ".swf");
        std::filesystem::remove(path);
        CFileDialog::SetResponder([&](CFileDialog& dialog) {
            dialog.SetPathName(path.string().c_str());
            return IDOK;
        });
        const bool bChosen = ChooseMenu(CZivDoc::kCmdExportSwf);
        CFileDialog::SetResponder(nullptr);
        EXPECT_TRUE(bChosen);
        EXPECT_TRUE(std::filesystem::exists(path));
        swftest::ReaderResult read = swftest::ReadWithIndependentReader(path.string());
        std::filesystem::remove(path);
        return read;
    }

    // The outline of a DefineShape tag: its edges walked from the moves, up
    // to the border's own path where it has one (a border of an odd number
    // of pixels, half a pixel right of and below the outline).
    static Box Outline(const swftest::ReaderResult& read, const std::string& tag)
    {
        auto number = [&](const std::string& key) { return std::atof(read.Get(key).c_str()); };
        auto has = [&](const std::string& key) { return read.values.count(key) != 0; };
        const std::string records = tag + ".Shapes.ShapeRecords";
        const int count = static_cast<int>(number(records + ".count"));
        Box box;
        double x = 0, y = 0, x0 = 0, y0 = 0;
        for (int i = 0; i < count; ++i) {
            const std::string r = records + "[" + std::to_string(i) + "]";
            if (box.edges > 0 && number(r + ".StateLineStyle") == 1 && number(r + ".LineStyle") != 0 &&
                number(r + ".StateFillStyle1") == 1 && number(r + ".FillStyle1") == 0)
                break;
            if (has(r + ".MoveDeltaX")) {
                x = x0 = number(r + ".MoveDeltaX");
                y = y0 = number(r + ".MoveDeltaY");
            } else if (number(r + ".TypeFlag") == 1) {
                x += has(r + ".DeltaX") ? number(r + ".DeltaX") : 0;
                y += has(r + ".DeltaY") ? number(r + ".DeltaY") : 0;
                ++box.edges;
            } else {
                continue;
            }
            box.xmin = std::min(box.xmin, x);
            box.xmax = std::max(box.xmax, x);
            box.ymin = std::min(box.ymin, y);
            box.ymax = std::max(box.ymax, y);
        }
        box.closed = box.edges > 0 && x == x0 && y == y0;
        return box;
    }

    // Every DefineShape tag by its character id, and the placements in
    // file order.
    static void Tags(const swftest::ReaderResult& read, std::map<int, std::string>& shapes,
                     std::vector<std::string>& places)
    {
        for (int i = 0; read.values.count("tag[" + std::to_string(i) + "]"); ++i) {
            const std::string tag = "tag[" + std::to_string(i) + "]";
            const std::string name = read.Get(tag);
            if (name.rfind("DefineShape", 0) == 0)
                shapes[std::atoi(read.Get(tag + ".ShapeId").c_str())] = tag;
            if (name.rfind("PlaceObject", 0) == 0)
                places.push_back(tag);
        }
    }

    // The outline moved by the placement covers the box (movie units).
    static void ExpectPlacedOn(const swftest::ReaderResult& read, const Box& outline, const std::string& place,
                               const double box[4])
    {
        const double dx = std::atof(read.Get(place + ".Matrix.TranslateX").c_str());
        const double dy = std::atof(read.Get(place + ".Matrix.TranslateY").c_str());
        EXPECT_EQ(4, outline.edges);
        EXPECT_TRUE(outline.closed);
        EXPECT_NEAR(box[0], (outline.xmin + dx) / 20.0, 0.05);
        EXPECT_NEAR(box[1], (outline.xmax + dx) / 20.0, 0.05);
        EXPECT_NEAR(box[2], (outline.ymin + dy) / 20.0, 0.05);
        EXPECT_NEAR(box[3], (outline.ymax + dy) / 20.0, 0.05);
    }
};

// The rectangle drawn with the switch given, exported on its own: one
// definition, one placement of it, the outline on the box drawn.
void ShapeExport::ExpectOneRectangle(BOOL bSymbol)
{
    const BOOL bWas = QxGetZivApp()->m_bDrawSymbolsEffective;
    QxGetZivApp()->m_bDrawSymbolsEffective = bSymbol;
    double box[4];
    DrawRectangle(QPoint(40, 90), QPoint(140, 140), box);
    QxGetZivApp()->m_bDrawSymbolsEffective = bWas;
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    ASSERT_EQ(bSymbol, KeyFrame()->GetShape(0)->IsNonText());

    const swftest::ReaderResult read = Export();
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(0, read.status);
    std::map<int, std::string> shapes;
    std::vector<std::string> places;
    Tags(read, shapes, places);
    ASSERT_EQ(1u, shapes.size());
    ASSERT_EQ(1u, places.size());
    EXPECT_EQ(shapes.begin()->first, std::atoi(read.Get(places[0] + ".CharacterId").c_str()));
    ExpectPlacedOn(read, Outline(read, shapes.begin()->second), places[0], box);
}

TEST_F(ShapeExport, ADrawnRectangleExportsWithTheBoxDrawn)
{
    ExpectOneRectangle(0);
}

TEST_F(ShapeExport, ARectangleDrawnAsASymbolExportsWithTheBoxDrawn)
{
    ExpectOneRectangle(1);
}

TEST_F(ShapeExport, TwoSymbolsOfOneDrawingDefineItOnceAndPlaceItTwice)
{
    ASSERT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
    double box[4];
    DrawRectangle(QPoint(40, 90), QPoint(140, 140), box);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    ShapeByFrame* pFirst = KeyFrame()->GetShape(0);
    ASSERT_TRUE(pFirst->IsNonText());
    // A second symbol sharing the drawing, placed 60 units right and 40 down.
    CShapeParent* pCopy = pFirst->GetParentShape()->CloneWithName("Copy");
    ASSERT_EQ(pCopy->GetGlyphHolder(), pFirst->GetParentShape()->GetGlyphHolder());
    Frame()->GetDocument()->AddShapeParent(pCopy);
    ShapeByFrame* pSecond = pFirst->CloneFrame();
    pSecond->SetParent(pCopy);
    pSecond->SetXTranslate(pFirst->GetX() + 60.0f);
    pSecond->SetYTranslate(pFirst->GetY() + 40.0f);
    ASSERT_TRUE(KeyFrame()->AddShape(pSecond));

    const swftest::ReaderResult read = Export();
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(0, read.status);
    std::map<int, std::string> shapes;
    std::vector<std::string> places;
    Tags(read, shapes, places);
    ASSERT_EQ(1u, shapes.size());
    ASSERT_EQ(2u, places.size());
    const Box outline = Outline(read, shapes.begin()->second);
    const double moved[4] = {box[0] + 60, box[1] + 60, box[2] + 40, box[3] + 40};
    std::vector<const double*> expected = {box, moved};
    for (size_t k = 0; k < places.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shapes.begin()->first, std::atoi(read.Get(places[k] + ".CharacterId").c_str()));
        ExpectPlacedOn(read, outline, places[k], expected[k]);
    }
}

} // namespace

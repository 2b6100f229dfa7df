// The shapes a 3D effect streams into the writer, read back by the
// independent reader: the RECT that is patched once the last point has come
// (also behind a long tag header), the faces' fill and line styles, moves,
// straight edges of the three forms, quadratic edges, and straight edges too
// long for one record.
#include "bitmap_tags_support.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Effect3dShapes : public ::testing::Test
{
protected:
    // Writes the shape that draw streams as the movie's one definition and
    // reads the file.
    swftest::ReaderResult Write(const std::function<void()>& draw)
    {
        mediatest::BeginMovie(w);
        w.Begin3DShape(7);
        draw();
        w.End3DShape();
        const std::string path = folder.File("shape.swf");
        EXPECT_TRUE(mediatest::FinishMovie(w, path));
        swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        EXPECT_NE(read.status, 3) << "python3-yaswfp is not installed";
        shapeTag.clear();
        for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i)
            if (read.Get("tag[" + std::to_string(i) + "]").rfind("DefineShape3/", 0) == 0)
                shapeTag = "tag[" + std::to_string(i) + "].";
        EXPECT_FALSE(shapeTag.empty());
        return read;
    }
    std::string Shape(const swftest::ReaderResult& read, const std::string& field) const
    {
        return read.Get(shapeTag + field);
    }
    // Bound i (x min, x max, y min, y max) read as the 24-bit signed field
    // it is; the reader gives the field's bits unsigned.
    std::string Bound(const swftest::ReaderResult& read, int i) const
    {
        const std::string text = Shape(read, "ShapeBounds[" + std::to_string(i) + "]");
        if (text == "<none>")
            return text;
        const long value = std::stol(text);
        return std::to_string(value >= (1L << 23) ? value - (1L << 24) : value);
    }
    std::string Record(const swftest::ReaderResult& read, int i, const std::string& field) const
    {
        return Shape(read, "Shapes.ShapeRecords[" + std::to_string(i) + "]." + field);
    }

    CExportSwf0 w;
    swftest::ScratchFolder folder;
    std::string shapeTag;   // "tag[i]." of the shape
    int penX = 0, penY = 0;
};

TEST_F(Effect3dShapes, FaceWithEveryEdgeKindAndItsGatheredBounds)
{
    const swftest::ReaderResult read = Write([&] {
        // Points in pixels, less an offset of (40, -20) twips.
        w.Write3DFirstStyles(RGB(255, 0, 0), 64, RGB(0, 0, 255), 0, 1, 12, 9, 40, -20, penX, penY);
        w.Write3DLineTo(22, 9, 40, -20, penX, penY);     // along x
        w.Write3DLineTo(22, 29, 40, -20, penX, penY);    // along y
        w.Write3DLineTo(12, 9, 40, -20, penX, penY);     // both
        w.Write3DCurveTo(32, 29, 27, 4, 40, -20, penX, penY);
        w.Write3DMoveTo(-1.26, 1.26, 40, -20, penX, penY);
    });
    ASSERT_EQ(read.status, 0);
    // x: -64 (the last move) .. 600, y: 45 .. 600 twips, widened by 50.
    EXPECT_EQ(Bound(read, 0), "-114");
    EXPECT_EQ(Bound(read, 1), "650");
    EXPECT_EQ(Bound(read, 2), "-5");
    EXPECT_EQ(Bound(read, 3), "650");
    // A negative bound read unsigned shows the field is 24 bits wide.
    EXPECT_EQ(Shape(read, "ShapeBounds[0]"), std::to_string((1 << 24) - 114));
    EXPECT_EQ(Shape(read, "Shapes.FillStyles.FillStyleCount"), "1");
    EXPECT_EQ(Shape(read, "Shapes.FillStyles.FillStyles[0].Color[0]"), "255");
    EXPECT_EQ(Shape(read, "Shapes.FillStyles.FillStyles[0].Color[3]"), "191");
    EXPECT_EQ(Shape(read, "Shapes.LineStyles.LineStyles[0].Width"), "20");
    EXPECT_EQ(Shape(read, "Shapes.LineStyles.LineStyles[0].Color[2]"), "255");

    struct Expected
    {
        const char* field;
        const char* value;
    };
    const std::vector<std::vector<Expected>> records = {
        {{"StateMoveTo", "1"}, {"StateLineStyle", "1"}, {"StateFillStyle1", "1"}, {"StateFillStyle0", "0"},
         {"MoveDeltaX", "200"}, {"MoveDeltaY", "200"}, {"FillStyle1", "1"}, {"LineStyle", "1"}},
        {{"StraightFlag", "1"}, {"GeneralLineFlag", "0"}, {"VertLineFlag", "0"}, {"DeltaX", "200"}},
        {{"GeneralLineFlag", "0"}, {"VertLineFlag", "1"}, {"DeltaY", "400"}},
        {{"GeneralLineFlag", "1"}, {"DeltaX", "-200"}, {"DeltaY", "-400"}},
        {{"StraightFlag", "0"}, {"ControlDeltaX", "300"}, {"ControlDeltaY", "-100"}, {"AnchorDeltaX", "100"},
         {"AnchorDeltaY", "500"}},
        // -1.26 px is -24 twips (rounding cuts toward zero), 1.26 px 25.
        {{"StateMoveTo", "1"}, {"StateFillStyle1", "0"}, {"MoveDeltaX", "-64"}, {"MoveDeltaY", "45"}},
    };
    EXPECT_EQ(Shape(read, "Shapes.ShapeRecords.count"), std::to_string(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        for (const Expected& e : records[i])
            EXPECT_EQ(Record(read, static_cast<int>(i), e.field), e.value) << "record " << i << " " << e.field;
    EXPECT_EQ(penX, -64);
    EXPECT_EQ(penY, 45);
}

// A face without a line has no line style and no line-style bits; a later
// face brings its own style arrays and starts with its own move.
TEST_F(Effect3dShapes, FacesWithoutLineAndWithNewStyles)
{
    const swftest::ReaderResult read = Write([&] {
        // Edges of 400 twips: the new-styles record then ends on a byte
        // boundary, where the independent reader expects the bit counts
        // that follow the new style arrays.
        w.Write3DFirstStyles(RGB(0, 128, 0), 0, RGB(0, 0, 0), 0, 0, 0, 0, 0, 0, penX, penY);
        w.Write3DLineTo(20, 0, 0, 0, penX, penY);
        w.Write3DLineTo(0, 0, 0, 0, penX, penY);
        w.Write3DNewStyles(RGB(0, 0, 200), 255, RGB(10, 20, 30), 0, 2, 5, 5, 0, 0, penX, penY);
        w.Write3DLineTo(5, 15, 0, 0, penX, penY);
    });
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Shape(read, "Shapes.LineStyles.LineStyleCount"), "0");
    EXPECT_EQ(Shape(read, "Shapes.NumlineBits"), "0");
    EXPECT_EQ(Record(read, 0, "StateLineStyle"), "0");
    EXPECT_EQ(Record(read, 3, "StateNewStyles"), "1");
    EXPECT_EQ(Record(read, 3, "StateMoveTo"), "0");
    EXPECT_EQ(Record(read, 3, "FillStyles.FillStyles[0].Color[2]"), "200");
    EXPECT_EQ(Record(read, 3, "FillStyles.FillStyles[0].Color[3]"), "0");
    EXPECT_EQ(Record(read, 3, "LineStyles.LineStyles[0].Width"), "40");
    EXPECT_EQ(Record(read, 4, "StateMoveTo"), "1");
    EXPECT_EQ(Record(read, 4, "StateLineStyle"), "1");
    EXPECT_EQ(Record(read, 4, "MoveDeltaX"), "100");
    EXPECT_EQ(Record(read, 5, "DeltaY"), "200");
    // Both faces' points, widened by 50 on every side.
    EXPECT_EQ(Bound(read, 0), "-50");
    EXPECT_EQ(Bound(read, 1), "450");
    EXPECT_EQ(Bound(read, 3), "350");
}

// A body past 62 bytes takes the long tag header, which moves the body by
// four bytes: the RECT is still patched where it went, and an edge longer
// than one record reaches is written as equal edges that end on its point.
TEST_F(Effect3dShapes, LongTagHeaderAndEdgesLongerThanOneRecord)
{
    const swftest::ReaderResult read = Write([&] {
        w.Write3DFirstStyles(RGB(1, 2, 3), 0, RGB(4, 5, 6), 0, 1, 0, 0, 0, 0, penX, penY);
        for (int k = 1; k <= 40; ++k)
            w.Write3DLineTo(k % 2 ? 3.0 * k : 0.0, 2.0 * k, 0, 0, penX, penY);
        w.Write3DLineTo(9000, 80, 0, 0, penX, penY);
    });
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Bound(read, 0), "-50");
    EXPECT_EQ(Bound(read, 1), "180050");
    EXPECT_EQ(Bound(read, 3), "1650");
    // 1 move, 40 short edges, and 180,000 twips in three edges of 60,000.
    ASSERT_EQ(Shape(read, "Shapes.ShapeRecords.count"), "44");
    for (int i = 41; i <= 43; ++i) {
        EXPECT_EQ(Record(read, i, "DeltaX"), "60000") << i;
        EXPECT_EQ(Record(read, i, "NumBits"), "15") << i;
    }
    EXPECT_EQ(penX, 180000);
    EXPECT_EQ(penY, 1600);
}

} // namespace

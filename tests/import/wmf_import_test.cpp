// The WMF importer on small files written here record by record: poly-
// polygons keep their holes as one shape of several contours, the device
// context's saved copies and mappings place and size what follows, pen
// widths follow the mapping, null brushes and pens draw nothing, every
// object takes its slot in the table, texts come in as texts; and files
// that would take without end (many records, deep saves, counts past the
// record) end with what fits, said once.
#include "OutlineCoverage.h"
#include "import/ShapeBitmap.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/ImportWmf.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

// A placeable WMF file of 1,000 units to the inch whose box is 0..1000
// square, unless told otherwise.
class WmfRecords
{
public:
    WmfRecords& Record(unsigned int function, std::vector<int> params)
    {
        Put32(static_cast<uint32_t>(3 + params.size()));
        Put16(function);
        for (int p : params)
            Put16(static_cast<unsigned int>(p) & 0xFFFF);
        largest = std::max<uint32_t>(largest, static_cast<uint32_t>(3 + params.size()));
        return *this;
    }
    WmfRecords& Window(int x, int y, int w, int h) { return Record(0x020B, {y, x}).Record(0x020C, {h, w}); }
    WmfRecords& Pen(int style, int width, int r, int g, int b) { return Record(0x02FA, {style, width, 0, r | g << 8, b}); }
    WmfRecords& Brush(int style, int r, int g, int b) { return Record(0x02FC, {style, r | g << 8, b, 0}); }
    WmfRecords& Select(int index) { return Record(0x012D, {index}); }
    WmfRecords& Rectangle(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }
    WmfRecords& Font(int height, const char* face)
    {
        std::vector<int> p = {height, 0, 0, 0, 400, 0, 0, 0};
        std::string name(face);
        name.push_back('\0');
        if (name.size() % 2)
            name.push_back('\0');
        for (size_t i = 0; i < name.size(); i += 2)
            p.push_back(static_cast<unsigned char>(name[i]) | static_cast<unsigned char>(name[i + 1]) << 8);
        return Record(0x02FB, p);
    }
    WmfRecords& Text(int x, int y, const std::string& text)
    {
        std::vector<int> p = {static_cast<int>(text.size())};
        std::string padded = text;
        if (padded.size() % 2)
            padded.push_back('\0');
        for (size_t i = 0; i < padded.size(); i += 2)
            p.push_back(static_cast<unsigned char>(padded[i]) | static_cast<unsigned char>(padded[i + 1]) << 8);
        p.push_back(y);
        p.push_back(x);
        return Record(0x0521, p);
    }
    std::vector<unsigned char> Bytes(int right = 1000, int bottom = 1000, int inch = 1000) const
    {
        std::vector<unsigned char> file;
        const auto put16 = [&](unsigned int v) { file.push_back(v & 0xFF), file.push_back(v >> 8 & 0xFF); };
        const auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
        const unsigned int words[] = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<unsigned>(right), static_cast<unsigned>(bottom),
                                      static_cast<unsigned>(inch), 0, 0};
        unsigned int sum = 0;
        for (unsigned int w : words)
            put16(w), sum ^= w;
        put16(sum);
        put16(1), put16(9), put16(0x0300);
        put32(static_cast<uint32_t>(9 + records.size() / 2 + 3));
        put16(8), put32(largest), put16(0);
        file.insert(file.end(), records.begin(), records.end());
        put32(3), put16(0);
        return file;
    }

private:
    void Put16(unsigned int v) { records.push_back(v & 0xFF), records.push_back(v >> 8 & 0xFF); }
    void Put32(uint32_t v) { Put16(v & 0xFFFF), Put16(v >> 16); }
    std::vector<unsigned char> records;
    uint32_t largest = 3;
};

// 1,000 units of the box are this many stage units.
constexpr double kWmfInch = 54.734005;

class WmfImport : public qxtest::DocumentTest
{
public:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        frame = movie->GetCurrentKeyFrame();
    }
    void ClearFrame()
    {
        while (frame->GetShapeCount() > 0) {
            ShapeByFrame* pShape = frame->GetShape(0);
            frame->RemoveShape(pShape);
            delete pShape;
        }
    }
    // The pictures go to the folder given, else the fixture's own.
    int Import(const std::vector<unsigned char>& bytes, QString folder = QString())
    {
        if (folder.isEmpty())
            folder = dir.path();
        return CImportWmf(*doc, *movie, (folder + "/drawing.wmf").toStdString(), folder.toStdString(), 0)
            .ImportBytes(bytes.data(), bytes.size());
    }
    NSidedByFrame* Outline(int i) const { return dynamic_cast<NSidedByFrame*>(frame->GetShape(i)); }
    // How many contours the outline has (vertices carrying the restart
    // mark), at least one.
    static int Contours(NSidedByFrame& s)
    {
        int n = 0;
        for (int i = 0; i < s.GetVertexCount(); ++i)
            n += s.GetVertex(i)->IsRestart() ? 1 : 0;
        return std::max(n, 1);
    }
    // The outline's bounds on the stage: left, top, right, bottom.
    static std::vector<float> Bounds(ShapeByFrame& s)
    {
        float l = 0, t = 0, r = 0, b = 0;
        s.GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return {l, t, r, b};
    }

    QTemporaryDir dir;
    CKeyFrame* frame = nullptr;
};

// What each drawing makes of the key frame: the shapes, how they are
// filled and bordered, where they lie.
TEST_F(WmfImport, ShapesFollowTheDeviceContext)
{
    struct Case
    {
        const char* name;
        std::function<void(WmfRecords&)> records;
        std::function<void(WmfImport&)> check;
    };
    const std::vector<int> ring = {2, 4, 4, 100, 100, 900, 100, 900, 900, 100, 900, 300, 300, 300, 700, 700, 700, 700, 300};
    // SETROP2 (0x0104): 7 XORs the pen and brush with what is below, 13
    // draws them as they are. Red bands (one rectangle, or its halves) in
    // XOR, a triangle of the blue given in the plain mode, the bands again
    // in XOR, then (when bBack) the plain mode; no pen (slot 0).
    const auto xorAbout = [](int firstBands, int blue, int secondBands, bool bBack) {
        return [=](WmfRecords& w) {
            const auto bands = [&w](int n) {
                if (n == 1)
                    w.Rectangle(100, 100, 900, 900);
                else
                    w.Rectangle(100, 100, 900, 500).Rectangle(100, 500, 900, 900);
            };
            w.Window(0, 0, 1000, 1000).Pen(5, 0, 0, 0, 0).Select(0).Brush(0, 200, 0, 0).Select(1);
            w.Record(0x0104, {7});
            bands(firstBands);
            w.Record(0x0104, {13}).Brush(0, 0, 0, blue).Select(2).Record(0x0324, {3, 500, 200, 800, 800, 200, 800});
            w.Record(0x0104, {7}).Select(1);
            bands(secondBands);
            if (bBack)
                w.Record(0x0104, {13});
        };
    };
    // This many shapes, none of them a mask.
    const auto allPlain = [](int count) {
        return [count](WmfImport& t) {
            ASSERT_EQ(count, t.frame->GetShapeCount());
            for (int i = 0; i < count; ++i)
                EXPECT_FALSE(t.frame->GetShape(i)->IsMask()) << i;
        };
    };
    const Case cases[] = {
        {"a poly-polygon's inner polygon is a hole of one shape",
         [&](WmfRecords& w) { w.Window(0, 0, 1000, 1000).Brush(0, 0, 128, 0).Select(0).Record(0x0538, ring); },
         [](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             NSidedByFrame* s = t.Outline(0);
             ASSERT_NE(nullptr, s);
             EXPECT_TRUE(s->IsFilled());
             EXPECT_EQ(RGB(0, 128, 0), s->GetBodyColor());
             EXPECT_EQ(2, Contours(*s));
         }},
        {"under the winding fill two polygons turning the same way are two shapes",
         [&](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 0, 128, 0).Select(0).Record(0x0106, {2});
             w.Record(0x0538, {2, 4, 4, 100, 100, 400, 100, 400, 400, 100, 400, 600, 600, 900, 600, 900, 900, 600, 900});
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             EXPECT_EQ(1, Contours(*t.Outline(0)));
             EXPECT_EQ(1, Contours(*t.Outline(1)));
         }},
        {"under the winding fill polygons that overlap are filled first and bordered after",
         [&](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 0, 128, 0).Select(0).Pen(0, 20, 0, 0, 255).Select(1);
             w.Record(0x0106, {2});
             w.Record(0x0538, {2, 4, 4, 100, 100, 600, 100, 600, 600, 100, 600, 400, 400, 900, 400, 900, 900, 400, 900});
         },
         [](WmfImport& t) {
             // The second square's fill would cover the first one's border
             // where they overlap.
             ASSERT_EQ(4, t.frame->GetShapeCount());
             for (int i = 0; i < 4; ++i) {
                 SCOPED_TRACE(i);
                 const bool bFill = i < 2;
                 EXPECT_EQ(bFill, static_cast<bool>(t.Outline(i)->IsFilled()));
                 EXPECT_EQ(bFill ? 0 : 1, t.Outline(i)->GetBorderThickness());
                 if (!bFill) {
                     EXPECT_EQ(RGB(0, 0, 255), t.Outline(i)->GetBorderColor());
                 }
             }
             EXPECT_EQ(RGB(0, 128, 0), t.Outline(0)->GetBodyColor());
             EXPECT_EQ(Bounds(*t.frame->GetShape(0)), Bounds(*t.frame->GetShape(2)));
             EXPECT_EQ(Bounds(*t.frame->GetShape(1)), Bounds(*t.frame->GetShape(3)));
         }},
        {"a window moved inside a saved context moves only what is drawn there",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 255, 0, 0).Select(0).Pen(5, 0, 0, 0, 0).Select(1);
             w.Record(0x001E, {}).Record(0x020B, {-500, -500}).Rectangle(0, 0, 100, 100).Record(0x0127, {-1});
             w.Rectangle(0, 0, 100, 100);
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             const std::vector<float> moved = Bounds(*t.frame->GetShape(0)), kept = Bounds(*t.frame->GetShape(1));
             EXPECT_NEAR(500 * kWmfInch / 1000, moved[0] - kept[0], 0.01);
             EXPECT_NEAR(500 * kWmfInch / 1000, moved[1] - kept[1], 0.01);
             EXPECT_NEAR(kept[2] - kept[0], moved[2] - moved[0], 0.01);
         }},
        {"the box's units to the inch give lengths and pen widths, whatever window is set",
         [](WmfRecords& w) {
             // The pen chosen again keeps the second line a shape of its own.
             w.Window(0, 0, 2000, 2000).Pen(0, 200, 0, 0, 255).Select(0).Record(0x0325, {2, 0, 0, 2000, 0});
             w.Select(0).Record(0x0325, {2, 0, 100, 1000, 100});
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             const std::vector<float> whole = Bounds(*t.frame->GetShape(0)), half = Bounds(*t.frame->GetShape(1));
             EXPECT_NEAR(2 * kWmfInch, whole[2] - whole[0], 0.01);
             EXPECT_NEAR(kWmfInch, half[2] - half[0], 0.01);
             EXPECT_EQ(11, t.Outline(0)->GetBorderThickness());   // a fifth of 54.7
             EXPECT_EQ(RGB(0, 0, 255), t.Outline(0)->GetBorderColor());
         }},
        {"the viewport's extent scales, y counting up under a negative one",
         [](WmfRecords& w) {
             w.Record(0x0103, {8}).Window(0, 0, 1000, 1000).Record(0x020E, {-100, 100});
             w.Brush(0, 0, 0, 255).Select(0).Record(0x0324, {3, 0, 0, 1000, 0, 0, 500});
         },
         [](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             const std::vector<float> b = Bounds(*t.frame->GetShape(0));
             EXPECT_NEAR(kWmfInch, b[2] - b[0], 0.01);
             EXPECT_NEAR(kWmfInch / 2, b[3] - b[1], 0.01);
             // The corner at y 500 is above the other two on the stage.
             EXPECT_LT(t.Outline(0)->GetVertex(2)->GetY(), t.Outline(0)->GetVertex(0)->GetY());
         }},
        {"a thin dashed pen draws dashes of 18 pixels and gaps of 6, a wider one whole lines",
         [](WmfRecords& w) {
             w.Window(0, 0, 2000, 2000).Pen(1, 1, 0, 0, 0).Select(0).Record(0x0325, {2, 0, 0, 1000, 0});
             w.Pen(1, 20, 0, 0, 0).Select(1).Record(0x0325, {2, 0, 100, 1000, 100});
         },
         [](WmfImport& t) {
             // An inch of line: 0 to 18, 24 to 42 and 48 to its end.
             ASSERT_EQ(4, t.frame->GetShapeCount());
             const std::vector<float> first = Bounds(*t.frame->GetShape(0)), second = Bounds(*t.frame->GetShape(1));
             const std::vector<float> last = Bounds(*t.frame->GetShape(2)), whole = Bounds(*t.frame->GetShape(3));
             EXPECT_NEAR(18, first[2] - first[0], 0.01);
             EXPECT_NEAR(24, second[0] - first[0], 0.01);
             EXPECT_NEAR(kWmfInch - 48, last[2] - last[0], 0.01);
             EXPECT_NEAR(kWmfInch, whole[2] - whole[0], 0.01);
             for (int i = 0; i < 4; ++i)
                 EXPECT_FALSE(t.Outline(i)->IsClosed());
         }},
        // As plotting programs write a curve or their own dashes, a segment
        // a record, many thousand of them.
        {"lines one after another in a solid pen are one shape, a line apart a contour of it",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Pen(0, 1, 0, 0, 0).Select(0).Record(0x0214, {100, 100});
             w.Record(0x0213, {100, 500}).Record(0x0213, {500, 500}).Record(0x0325, {3, 500, 500, 900, 500, 900, 600});
             // Apart from the end of the last: a contour of its own.
             w.Record(0x0214, {900, 100}).Record(0x0213, {900, 300}).Record(0x0325, {2, 500, 900, 900, 900});
             // Any other record ends the shape.
             w.Select(0).Record(0x0213, {100, 900});
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             NSidedByFrame& s = *t.Outline(0);
             EXPECT_FALSE(s.IsClosed());
             const std::vector<std::array<int, 3>> expected = {{100, 100, 0}, {500, 100, 0}, {500, 500, 0},
                                                               {900, 500, 0}, {900, 600, 0}, {100, 900, 1},
                                                               {300, 900, 0}, {500, 900, 1}, {900, 900, 0}};
             ASSERT_EQ(static_cast<int>(expected.size()), s.GetVertexCount());
             for (int i = 0; i < s.GetVertexCount(); ++i) {
                 SCOPED_TRACE(i);
                 EXPECT_NEAR(expected[i][0] * kWmfInch / 1000, s.GetVertex(i)->GetX(), 0.01);
                 EXPECT_NEAR(expected[i][1] * kWmfInch / 1000, s.GetVertex(i)->GetY(), 0.01);
                 EXPECT_EQ(expected[i][2] != 0, s.GetVertex(i)->IsRestart() != 0);
             }
             // From the current position, which the polylines leave.
             ASSERT_EQ(2, t.Outline(1)->GetVertexCount());
             EXPECT_NEAR(300 * kWmfInch / 1000, t.Outline(1)->GetVertex(0)->GetX(), 0.01);
             EXPECT_NEAR(900 * kWmfInch / 1000, t.Outline(1)->GetVertex(0)->GetY(), 0.01);
         }},
        {"a dotted line written as a line record a segment stays its dots, the pattern carried on",
         [](WmfRecords& w) {
             // 200 units: 10.9 pixels of the emulated screen, dots of 3 and
             // gaps of 3.
             w.Window(0, 0, 1000, 1000).Pen(2, 1, 0, 0, 0).Select(0).Record(0x0214, {0, 0});
             w.Record(0x0213, {0, 100}).Record(0x0213, {0, 200});
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             for (int i = 0; i < 2; ++i) {
                 const std::vector<float> b = Bounds(*t.frame->GetShape(i));
                 EXPECT_NEAR(3, b[2] - b[0], 0.01) << i;
                 EXPECT_NEAR(6 * i, b[0] - Bounds(*t.frame->GetShape(0))[0], 0.01) << i;
             }
         }},
        {"a null brush fills nothing, a null pen draws nothing",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(1, 0, 0, 0).Select(0).Pen(0, 10, 255, 0, 0).Select(1);
             w.Rectangle(0, 0, 500, 500).Pen(5, 10, 0, 0, 0).Select(2).Brush(0, 9, 9, 9).Select(3);
             w.Rectangle(0, 0, 500, 500);
         },
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             EXPECT_FALSE(t.Outline(0)->IsFilled());
             EXPECT_EQ(1, t.Outline(0)->GetBorderThickness());
             EXPECT_EQ(RGB(255, 0, 0), t.Outline(0)->GetBorderColor());
             EXPECT_TRUE(t.Outline(1)->IsFilled());
             EXPECT_EQ(0, t.Outline(1)->GetBorderThickness());
         }},
        {"a pattern brush takes its slot, so the brush after it keeps its colour",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Record(0x01F9, {0, 0, 0, 0, 0, 0, 0}).Brush(0, 0, 200, 0).Select(1);
             w.Rectangle(0, 0, 500, 500);
         },
         [](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_EQ(RGB(0, 200, 0), t.Outline(0)->GetBodyColor());
         }},
        {"a text record is a text in the text colour, its size the font's",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Record(0x0209, {0x00FF, 0}).Font(-200, "DejaVu Sans").Select(0);
             w.Record(0x012E, {24}).Text(100, 500, "Hello");
         },
         [](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             auto* pText = dynamic_cast<CTextByFrame*>(t.frame->GetShape(0));
             ASSERT_NE(nullptr, pText);
             EXPECT_EQ(RGB(255, 0, 0), pText->GetBodyColor());
             auto* pDef = dynamic_cast<CShapeText*>(pText->GetParentShape());
             ASSERT_NE(nullptr, pDef);
             EXPECT_EQ(CString("Hello"), pDef->GetStoredText());
             const std::vector<float> b = Bounds(*pText);
             EXPECT_NEAR(100 * kWmfInch / 1000, b[0], 3.0);
             // The base line at y 500: the letters stand above it.
             EXPECT_LT(b[1], 500 * kWmfInch / 1000);
         }},
        {"bands in XOR, a black triangle, the bands in XOR again: the bands under the triangle's mask",
         xorAbout(2, 0, 2, true),
         [](WmfImport& t) {
             ASSERT_EQ(3, t.frame->GetShapeCount());
             EXPECT_FALSE(t.frame->GetShape(0)->IsMask());
             EXPECT_FALSE(t.frame->GetShape(1)->IsMask());
             EXPECT_EQ(RGB(200, 0, 0), t.Outline(0)->GetBodyColor());
             ShapeByFrame* pMask = t.frame->GetShape(2);
             ASSERT_TRUE(pMask->IsMask());
             EXPECT_EQ(2, pMask->GetParentShape()->GetMaskDepth());
             const std::vector<float> b = Bounds(*pMask);
             EXPECT_NEAR(200 * kWmfInch / 1000, b[0], 1.0);
             EXPECT_NEAR(200 * kWmfInch / 1000, b[1], 1.0);
             EXPECT_NEAR(800 * kWmfInch / 1000, b[2], 1.0);
         }},
        {"the same ended in XOR, the file over: the bands under the triangle's mask", xorAbout(1, 0, 1, false),
         [](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             EXPECT_FALSE(t.frame->GetShape(0)->IsMask());
             EXPECT_TRUE(t.frame->GetShape(1)->IsMask());
         }},
        {"a shape of a colour between the XOR drawings: all drawn as they are", xorAbout(1, 255, 1, true),
         allPlain(3)},
        {"a second XOR drawing of another number of shapes: all drawn as they are", xorAbout(1, 0, 2, true),
         allPlain(4)},
        {"the XOR mode given back by RESTOREDC ends the second drawing",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Pen(5, 0, 0, 0, 0).Select(0).Brush(0, 200, 0, 0).Select(1);
             w.Record(0x0104, {7}).Rectangle(100, 100, 900, 900);
             w.Record(0x0104, {13}).Brush(0, 0, 0, 0).Select(2).Record(0x0324, {3, 500, 200, 800, 800, 200, 800});
             w.Record(0x001E, {}).Record(0x0104, {7}).Select(1).Rectangle(100, 100, 900, 900).Record(0x0127, {-1});
             w.Brush(0, 0, 0, 255).Select(3).Rectangle(0, 0, 50, 50);
         },
         [](WmfImport& t) {
             // The blue square after the restore is no part of the masked
             // drawing.
             ASSERT_EQ(3, t.frame->GetShapeCount());
             EXPECT_TRUE(t.frame->GetShape(1)->IsMask());
             EXPECT_EQ(1, t.frame->GetShape(1)->GetParentShape()->GetMaskDepth());
             EXPECT_FALSE(t.frame->GetShape(2)->IsMask());
             EXPECT_EQ(RGB(0, 0, 255), t.Outline(2)->GetBodyColor());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        WmfRecords w;
        c.records(w);
        EXPECT_EQ(0, Import(w.Bytes()));
        c.check(*this);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
    }
}

// The crafted files of the fuzz seeds: each ends with what fits and one
// message where something was left out.
TEST_F(WmfImport, CraftedFilesEndWithWhatFits)
{
    struct Case
    {
        const char* file;
        int most;
        const char* message;   // null: none
    };
    const Case cases[] = {
        // Lines one after another: shapes of 1,000 vertices each, all kept.
        {"line-records-100000.wmf", 101, nullptr},
        {"saves-and-counts.wmf", 0, "No vector drawing commands encountered. Most likely bitmap based clipart."},
        // A region object of 20,000 scans is taken whole: the rectangle
        // under a mask of its part of it.
        {"region-scans-20000.wmf", 2, nullptr},
        // A bitmap that says it is 60,000 pixels square in a few bytes and
        // a destination 30,000 units square: both left out, the rectangle
        // after them kept.
        {"pictures-huge.wmf", 1, "Images too large for the import were left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClearFrame();
        Messages().Clear();
        std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/../../fuzz/seeds/wmf/" + c.file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        Import(bytes);
        EXPECT_EQ(c.most, frame->GetShapeCount());
        if (!c.message) {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            continue;
        }
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(CString(c.message), Messages().Last());
    }
}

// The files the fuzz target found faults with (tests/data/fuzz-wmf): each
// is read to its end, the project kept whole.
TEST_F(WmfImport, FilesTheFuzzerFoundEndNormally)
{
    const QDir folder(QString(QX_TEST_DATA_DIR) + "/fuzz-wmf");
    const QFileInfoList files = folder.entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        ClearFrame();
        std::ifstream in(info.filePath().toStdString(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Import(bytes);
        EXPECT_LE(frame->GetShapeCount(), 4096);
        EXPECT_LE(Messages().Count(), 2u);
        Messages().Clear();
    }
}

// A WMF that LibreOffice wrote carries the enhanced metafile it was made
// from in six comment escapes before its own records: drawn from that when
// the pieces are all there, in order, adding up to the size they give, and
// make an enhanced metafile; from its own records otherwise.
TEST_F(WmfImport, TheEnhancedMetafileItCarriesIsDrawnWhenWhole)
{
    std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/metafiles/libreoffice-cut-gradients.wmf", std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 40u);
    const auto get32 = [](const unsigned char* at) {
        return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<uint32_t>(at[3]) << 24;
    };
    // The file as its header and its records, the pieces' indices apart.
    constexpr size_t kHeader = 22 + 18;
    std::vector<std::vector<unsigned char>> records;
    std::vector<size_t> pieces;
    std::vector<unsigned char> enhanced;
    for (size_t at = kHeader; at + 6 <= file.size();) {
        const size_t size = 2 * static_cast<size_t>(get32(&file[at]));
        ASSERT_GE(size, 6u);
        ASSERT_LE(at + size, file.size());
        if (size > 44 && file[at + 4] == 0x26 && file[at + 5] == 0x06 && std::equal(&file[at + 10], &file[at + 14], "WMFC")) {
            pieces.push_back(records.size());
            enhanced.insert(enhanced.end(), &file[at + 44], &file[at + 44] + get32(&file[at + 32]));
        }
        records.emplace_back(&file[at], &file[at] + size);
        at += size;
    }
    ASSERT_EQ(6u, pieces.size());
    const auto join = [&](const std::vector<std::vector<unsigned char>>& kept) {
        std::vector<unsigned char> bytes(file.begin(), file.begin() + kHeader);
        for (const auto& r : kept)
            bytes.insert(bytes.end(), r.begin(), r.end());
        const uint32_t words = static_cast<uint32_t>(bytes.size() / 2);
        for (int i = 0; i < 4; ++i)
            bytes[22 + 6 + i] = static_cast<unsigned char>(words >> (8 * i));
        return bytes;
    };
    // What each import draws: every shape's bounds and vertex count.
    const auto drawn = [&] {
        std::vector<std::vector<float>> shapes;
        for (int i = 0; i < frame->GetShapeCount(); ++i) {
            std::vector<float> d = Bounds(*frame->GetShape(i));
            if (NSidedByFrame* pOutline = Outline(i))
                d.push_back(static_cast<float>(pOutline->GetVertexCount()));
            shapes.push_back(d);
        }
        ClearFrame();
        return shapes;
    };
    std::vector<std::vector<unsigned char>> own;
    for (size_t i = 0; i < records.size(); ++i)
        if (std::find(pieces.begin(), pieces.end(), i) == pieces.end())
            own.push_back(records[i]);
    ASSERT_EQ(0, Import(join(own)));
    const auto fromOwnRecords = drawn();
    ASSERT_EQ(1, CImportEmf(*doc, *movie, (dir.path() + "/drawing.emf").toStdString(), dir.path().toStdString(), 0)
                     .ImportMetafile(enhanced.data(), enhanced.size()));
    const auto fromEnhanced = drawn();
    ASSERT_NE(fromOwnRecords, fromEnhanced);

    struct Case
    {
        const char* name;
        std::function<void(std::vector<std::vector<unsigned char>>&)> change;
        bool bEnhanced;
    };
    const Case cases[] = {
        {"the file as it is", [](auto&) {}, true},
        {"a piece left out", [&](auto& r) { r.erase(r.begin() + pieces[2]); }, false},
        {"the last piece saying more is to come", [&](auto& r) { r[pieces[5]][36] = 1; }, false},
        {"a piece giving another whole size", [&](auto& r) { r[pieces[3]][40] ^= 1; }, false},
        {"a record between two pieces",
         [&](auto& r) { r.insert(r.begin() + pieces[1], std::vector<unsigned char>{4, 0, 0, 0, 0x02, 0x01, 1, 0}); },
         false},
        {"pieces that make no enhanced metafile", [&](auto& r) { r[pieces[0]][44] ^= 0xFF; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<unsigned char>> changed = records;
        c.change(changed);
        Messages().Clear();
        EXPECT_EQ(0, Import(join(changed)));
        EXPECT_EQ(c.bEnhanced ? fromEnhanced : fromOwnRecords, drawn());
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    }
}

} // namespace

// Arcs, pies, chords and rounded rectangles as curves, counterclockwise on
// the screen (the file kind has no other direction); palette-indexed
// colours from the selected palette; texts turned by their font's
// escapement; curves cut to the clipping rectangle. Ten inches of 100
// units: one unit is k stage units.
TEST_F(WmfImport, CurvesPalettesAndTurnedTexts)
{
    const double k = kWmfInch / 100.0;
    struct Case
    {
        const char* name;
        std::function<void(WmfRecords&)> records;
        std::function<void(WmfImport&)> check;
    };
    // The anchors of an outline on the stage, in units of the file.
    const auto anchors = [k](NSidedByFrame& s) {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < s.GetVertexCount(); ++i)
            out.push_back({(s.GetVertex(i)->GetX() + s.GetX()) / k, (s.GetVertex(i)->GetY() + s.GetY()) / k});
        return out;
    };
    const Case cases[] = {
        {"a pie from the right to the top is the top right quarter",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 200, 0, 0).Select(0);
             w.Record(0x081A, {0, 200, 200, 400, 400, 400, 0, 0});
         },
         [&](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             NSidedByFrame* s = t.Outline(0);
             EXPECT_TRUE(s->IsClosed());
             EXPECT_TRUE(s->IsFilled());
             const auto a = anchors(*s);
             EXPECT_NEAR(200.0, a.front().first, 0.01);
             EXPECT_NEAR(200.0, a.front().second, 0.01);
             for (size_t i = 0; i < a.size(); ++i) {
                 EXPECT_GE(a[i].first, 200.0 - 0.01);
                 EXPECT_LE(a[i].second, 200.0 + 0.01);
                 if (i > 0)   // after the centre, on the circle
                     EXPECT_NEAR(200.0, std::hypot(a[i].first - 200, a[i].second - 200), 0.01);
             }
         }},
        {"an arc from the left to the right goes round the bottom",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Pen(0, 1, 0, 0, 0).Select(0);
             w.Record(0x0817, {200, 400, 200, 0, 400, 400, 0, 0});
         },
         [&](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_FALSE(t.Outline(0)->IsClosed());
             const auto a = anchors(*t.Outline(0));
             EXPECT_NEAR(0.0, a.front().first, 0.01);
             EXPECT_NEAR(400.0, a.back().first, 0.01);
             for (const auto& [x, y] : a)
                 EXPECT_GE(y, 200.0 - 0.01);
         }},
        {"a rounded rectangle keeps its box",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 0, 160, 0).Select(0);
             w.Record(0x061C, {40, 60, 300, 500, 100, 100});
         },
         [&](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             const std::vector<float> b = Bounds(*t.frame->GetShape(0));
             EXPECT_NEAR(100.0, b[0] / k, 0.5);
             EXPECT_NEAR(100.0, b[1] / k, 0.5);
             EXPECT_NEAR(500.0, b[2] / k, 0.5);
             EXPECT_NEAR(300.0, b[3] / k, 0.5);
             int curves = 0;
             for (int i = 0; i < t.Outline(0)->GetVertexCount(); ++i)
                 curves += t.Outline(0)->GetVertex(i)->IsSpline() ? 1 : 0;
             EXPECT_GT(curves, 3);
         }},
        {"a brush and a text colour of palette entries",
         [](WmfRecords& w) {
             // The palette takes object 0, the brush object 1.
             w.Window(0, 0, 1000, 1000).Record(0x00F7, {0x300, 2, 0 | 0 << 8, 255, 255 | 140 << 8, 0});
             w.Record(0x0234, {0}).Record(0x0035, {});
             w.Record(0x02FC, {0, 1, 0x0100, 0}).Select(1).Rectangle(0, 0, 100, 100);
             w.Record(0x0209, {0, 0x0100}).Font(-40, "DejaVu Sans").Select(2).Text(100, 300, "Blue");
         },
         [&](WmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             EXPECT_EQ(RGB(255, 140, 0), t.frame->GetShape(0)->GetBodyColor());
             EXPECT_EQ(RGB(0, 0, 255), t.frame->GetShape(1)->GetBodyColor());
         }},
        {"a text of escapement 90 degrees runs up the screen",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000);
             // Height, width, escapement, orientation, weight, eight bytes of
             // flags, then the face's name.
             std::vector<int> font = {-40, 0, 900, 900, 400, 0, 0, 0, 0};
             const std::string face("DejaVu Sans\0", 12);
             for (size_t i = 0; i < face.size(); i += 2)
                 font.push_back(static_cast<unsigned char>(face[i]) | static_cast<unsigned char>(face[i + 1]) << 8);
             w.Record(0x02FB, font).Select(0).Text(500, 500, "Turned");
         },
         [&](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             ShapeByFrame* p = t.frame->GetShape(0);
             EXPECT_NEAR(0.0, p->GetMatrixA(), 1e-5);
             EXPECT_NEAR(-1.0, p->GetMatrixC(), 1e-5);
             EXPECT_NEAR(1.0, p->GetMatrixD(), 1e-5);
             const std::vector<float> b = Bounds(*p);
             EXPECT_GT(b[3] - b[1], 2.0f * (b[2] - b[0]));
             EXPECT_LT(b[1] / k, 450.0);
         }},
        {"an ellipse across the clipping rectangle is cut to it",
         [](WmfRecords& w) {
             w.Window(0, 0, 1000, 1000).Brush(0, 200, 0, 0).Select(0);
             w.Record(0x0416, {400, 300, 0, 0}).Record(0x0418, {300, 400, 100, 200});
         },
         [&](WmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             const std::vector<float> b = Bounds(*t.frame->GetShape(0));
             EXPECT_NEAR(200.0, b[0] / k, 0.5);
             EXPECT_NEAR(300.0, b[2] / k, 0.01);
             for (const auto& [x, y] : anchors(*t.Outline(0)))
                 EXPECT_LE(x, 300.0 + 0.01);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        WmfRecords w;
        c.records(w);
        EXPECT_EQ(0, Import(w.Bytes(1000, 1000, 100)));
        c.check(*this);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
    }
}

namespace {

// A region object's record: its header (chain word, type, object count,
// size, scan count, largest scan, bounds), then each scan of stretches.
std::vector<int> RegionObject(const std::vector<std::pair<std::pair<int, int>, std::vector<int>>>& scans,
                              int claimed = -1)
{
    std::vector<int> body;
    for (const auto& [rows, xs] : scans) {
        body.push_back(static_cast<int>(xs.size()));
        body.push_back(rows.first);
        body.push_back(rows.second);
        body.insert(body.end(), xs.begin(), xs.end());
        body.push_back(static_cast<int>(xs.size()));
    }
    std::vector<int> words{0, 6, 0, 0, 22 + 2 * static_cast<int>(body.size()),
                           claimed < 0 ? static_cast<int>(scans.size()) : claimed, 4, 0, 0, 1000, 1000};
    words.insert(words.end(), body.begin(), body.end());
    return words;
}

} // namespace

// The clip of the device context: excluded rectangles, region objects
// selected as the clip (by SelectClipRegion or SelectObject), a clip moved
// by OffsetClipRgn, what RestoreDC brings back. Each case fills the square
// of 1000 units and names points (in units) shown and not shown.
TEST_F(WmfImport, TheClipFollowsRegionsAndExclusions)
{
    struct Case
    {
        const char* name;
        std::function<void(WmfRecords&)> clip;
        std::vector<std::pair<int, int>> shown, hidden;
    };
    const auto twoScans = RegionObject({{{0, 500}, {0, 400, 600, 1000}}, {{500, 1000}, {200, 800}}});
    std::vector<std::pair<std::pair<int, int>, std::vector<int>>> scans;
    for (int i = 0; i < 240; ++i)
        scans.push_back({{4 * i, 4 * i + 2}, {i, i + 20, 500 + i, 520 + i}});
    const auto manyScans = RegionObject(scans);
    // 333 scans of three stretches each: 999 rectangles, more points than
    // one mask shape holds.
    std::vector<std::pair<std::pair<int, int>, std::vector<int>>> moreScans;
    for (int i = 0; i < 333; ++i)
        moreScans.push_back({{3 * i, 3 * i + 2}, {i, i + 20, 300 + i, 320 + i, 600 + i, 620 + i}});
    const auto mostScans = RegionObject(moreScans);
    const Case cases[] = {
        {"an excluded rectangle is a hole",
         [](WmfRecords& w) { w.Record(0x0415, {600, 600, 400, 400}); },
         {{100, 100}, {900, 500}}, {{500, 500}}},
        {"a region object of two scans",
         [&](WmfRecords& w) { w.Record(0x06FF, twoScans).Record(0x012C, {2}); },
         {{200, 250}, {800, 250}, {500, 750}}, {{500, 250}, {100, 750}}},
        {"a region object selected as an object clips too",
         [&](WmfRecords& w) { w.Record(0x06FF, twoScans).Select(2); },
         {{500, 750}}, {{100, 750}}},
        {"a clip moved by OffsetClipRgn",
         [](WmfRecords& w) { w.Record(0x0416, {200, 200, 0, 0}).Record(0x0220, {500, 500}); },
         {{600, 600}}, {{100, 100}}},
        {"a restored context drops the exclusion saved after",
         [](WmfRecords& w) { w.Record(0x001E, {}).Record(0x0415, {600, 600, 400, 400}).Record(0x0127, {-1}); },
         {{500, 500}}, {}},
        {"a region whose scans run past its record leaves the clip as it is",
         [](WmfRecords& w) { w.Record(0x06FF, RegionObject({{{0, 500}, {0, 400}}}, 5)).Record(0x012C, {2}); },
         {{500, 500}, {100, 900}}, {}},
        {"selecting what is no region takes the clip away",
         [](WmfRecords& w) { w.Record(0x0416, {10, 10, 0, 0}).Record(0x012C, {99}); },
         {{500, 500}}, {}},
        // 240 scans of two stretches each, two staircases of bars: more
        // rectangles than the region keeps, taken whole as a mask.
        {"a region of 480 rectangles is taken whole",
         [&](WmfRecords& w) { w.Record(0x06FF, manyScans).Record(0x012C, {2}); },
         {{10, 1}, {510, 1}, {210, 801}, {710, 801}}, {{10, 3}, {300, 1}, {700, 1}, {100, 990}}},
        {"a region of more points than one shape holds masks in parts",
         [&](WmfRecords& w) { w.Record(0x06FF, mostScans).Record(0x012C, {2}); },
         {{10, 1}, {310, 1}, {610, 1}, {210, 601}, {510, 601}, {810, 601}, {342, 997}, {942, 997}},
         {{40, 1}, {250, 601}, {850, 601}, {10, 999}, {500, 500}}},
    };
    const double k = kWmfInch / 100.0;   // stage units of one logical unit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        WmfRecords w;
        w.Window(0, 0, 1000, 1000).Pen(5, 0, 0, 0, 0).Select(0).Brush(0, 0, 0, 255).Select(1);
        c.clip(w);
        w.Rectangle(0, 0, 1000, 1000);
        EXPECT_EQ(0, Import(w.Bytes(1000, 1000, 100)));
        for (const auto& [x, y] : c.shown)
            EXPECT_TRUE(qxtest::Shows(frame, x * k, y * k)) << x << "," << y;
        for (const auto& [x, y] : c.hidden)
            EXPECT_FALSE(qxtest::Shows(frame, x * k, y * k)) << x << "," << y;
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    }
}

namespace {

// Bytes as the 16-bit words of a record's parameters.
std::vector<int> Words(const std::vector<unsigned char>& bytes)
{
    std::vector<int> words;
    for (size_t i = 0; i < bytes.size(); i += 2)
        words.push_back(bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8);
    return words;
}

// A device-independent bitmap of 4 x 2 pixels, 24 bits: red, green, blue,
// white on the upper row; black, cyan, magenta, yellow on the lower one;
// its rows stored from the bottom, or from the top.
std::vector<int> Dib4x2(bool bTopDown)
{
    std::vector<unsigned char> b;
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put32(40), put32(4), put32(bTopDown ? static_cast<uint32_t>(-2) : 2u);
    b.insert(b.end(), {1, 0, 24, 0});
    put32(0), put32(24), put32(0), put32(0), put32(0), put32(0);
    static const unsigned char kUpper[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    static const unsigned char kLower[] = {0, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 255};
    for (const unsigned char* row : {bTopDown ? kUpper : kLower, bTopDown ? kLower : kUpper})
        b.insert(b.end(), row, row + 12);
    return Words(b);
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// The picture records: each picture lands on its destination through the
// mapping with its own pixels, whichever way its rows are stored, cropped
// to the record's source rectangle, turned over by a negative extent,
// upright under a mapping whose y axis points up, and cut by the clip
// where it lands. The box is 1,000 units at 10 to the inch; the
// destination is at (40, 20), 20 x 12 units, and takes the source's middle
// two columns unless told otherwise.
TEST_F(WmfImport, PicturesLandOnTheirDestinationsWithTheirOwnPixels)
{
    const QRgb G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), C = qRgb(0, 255, 255),
               M = qRgb(255, 0, 255), K = qRgb(0, 0, 0), W = qRgb(255, 255, 255);
    const int kRop[] = {0x0020, 0x00CC};   // a plain copy
    // STRETCHDIB: the source's extent and corner, the destination's, the
    // bitmap.
    const auto stretchDib = [&](int sx, int sy, int sw, int sh, int x, int y, int w, int h, bool bTopDown) {
        return [=](WmfRecords& r) {
            r.Record(0x0F43, std::vector<int>{kRop[0], kRop[1], 0, sh, sw, sy, sx, h, w, y, x} + Dib4x2(bTopDown));
        };
    };
    const auto middle = [&](bool bTopDown) { return stretchDib(1, 0, 2, 2, 40, 20, 20, 12, bTopDown); };
    struct Case
    {
        const char* name;
        std::function<void(WmfRecords&)> records;
        QSize size;                   // the picture's pixels
        std::array<QRgb, 4> quarters; // upper left, upper right, lower left, lower right
        std::vector<double> bounds;   // in units; empty: the destination's
    };
    const Case cases[] = {
        {"a stretched DIB stored from the bottom", middle(false), {109, 66}, {G, B, C, M}, {}},
        {"a stretched DIB stored from the top", middle(true), {109, 66}, {G, B, C, M}, {}},
        {"a stretched copy of a DIB",
         [&](WmfRecords& r) { r.Record(0x0B41, std::vector<int>{kRop[0], kRop[1], 2, 2, 0, 1, 12, 20, 20, 40} + Dib4x2(false)); },
         {109, 66}, {G, B, C, M}, {}},
        {"a DIB copied at the source's size",
         [&](WmfRecords& r) { r.Record(0x0940, std::vector<int>{kRop[0], kRop[1], 0, 1, 2, 2, 20, 40} + Dib4x2(false)); },
         {11, 11}, {G, B, C, M}, {40, 20, 42, 22}},
        {"a DIB set on the device, its source counted from the bottom",
         [&](WmfRecords& r) { r.Record(0x0D33, std::vector<int>{0, 2, 0, 0, 1, 2, 2, 20, 40} + Dib4x2(false)); },
         {11, 11}, {G, B, C, M}, {40, 20, 42, 22}},
        {"the source's upper row alone", stretchDib(1, 0, 2, 1, 40, 20, 20, 12, false), {109, 66}, {G, B, G, B}, {}},
        {"a negative height turns the rows over", stretchDib(1, 0, 2, 2, 40, 32, 20, -12, true), {109, 66},
         {C, M, G, B}, {}},
        {"a negative width turns the columns over", stretchDib(1, 0, 2, 2, 60, 20, -20, 12, false), {109, 66},
         {B, G, M, C}, {}},
        {"upright under a mapping whose y axis points up, from a negative height",
         [&](WmfRecords& r) {
             r.Record(0x0103, {8}).Record(0x020E, {-100, 100});
             stretchDib(1, 0, 2, 2, 40, 980, 20, -12, false)(r);
         },
         {109, 66}, {G, B, C, M}, {}},
        {"an old copy of a one-bit bitmap, clear bits black and set ones white",
         [&](WmfRecords& r) {
             // Its type, width, height, bytes a row, plane and bit count,
             // then the rows: 11110000, 00001111.
             r.Record(0x0922, {kRop[0], kRop[1], 0, 0, 2, 8, 20, 40, 0, 8, 2, 2, 0x0101, 0x00F0, 0x000F});
         },
         {44, 11}, {W, K, K, W}, {40, 20, 48, 22}},
        {"an old copy of a bitmap of 24 bits a pixel, its rows of whole words",
         [&](WmfRecords& r) {
             // Green, blue; cyan, magenta: blue, green and red bytes.
             r.Record(0x0922, {kRop[0], kRop[1], 0, 0, 2, 2, 20, 40, 0, 2, 2, 6, 0x1801, 0xFF00, 0xFF00, 0x0000,
                               0xFFFF, 0xFF00, 0xFF00});
         },
         {11, 11}, {G, B, C, M}, {40, 20, 42, 22}},
        {"an old stretched copy of a bitmap of 4 bits a pixel, in the display's sixteen colours",
         [&](WmfRecords& r) {
             // Red, green, blue, white; black, cyan, magenta, yellow.
             r.Record(0x0B23, {kRop[0], kRop[1], 2, 2, 0, 1, 12, 20, 20, 40, 0, 4, 2, 2, 0x0401, 0xCF9A, 0xDB0E});
         },
         {109, 66}, {G, B, C, M}, {}},
        {"cropped by a clipping rectangle where it lands",
         [&](WmfRecords& r) {
             r.Record(0x0416, {26, 50, 20, 40});
             middle(false)(r);
         },
         {109, 66}, {G, B, C, M}, {40, 20, 50, 26}},
    };
    const double k = kWmfInch / 10.0;   // stage units of one unit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        QTemporaryDir folder;
        WmfRecords w;
        w.Window(0, 0, 1000, 1000);
        c.records(w);
        EXPECT_EQ(0, Import(w.Bytes(1000, 1000, 10), folder.path()));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        ASSERT_EQ(1, frame->GetShapeCount());
        NSidedByFrame* pShape = Outline(0);
        ASSERT_NE(nullptr, pShape);
        CShapeBitmap* pBitmap = pShape->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(nullptr, pBitmap);
        EXPECT_EQ(c.size, QSize(pBitmap->GetWidth(), pBitmap->GetHeight()));
        // The picture's fill starts at the destination's corner; the shape
        // shows it whole, or the part the clip leaves.
        const std::vector<float> b = Bounds(*pShape);
        EXPECT_NEAR(40 * k, pShape->GetBitmapTx(), 0.01);
        EXPECT_NEAR(20 * k, pShape->GetBitmapTy(), 0.01);
        if (c.bounds.empty()) {
            EXPECT_NEAR(40 * k, b[0], 0.01);
            EXPECT_NEAR(20 * k, b[1], 0.01);
            EXPECT_NEAR(40 * k + c.size.width(), b[2], 0.01);
            EXPECT_NEAR(20 * k + c.size.height(), b[3], 0.01);
        } else {
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(c.bounds[i] * k, b[i], 0.6) << "side " << i;
        }
        const QImage written(folder.path() + "/drawing_Img0.bmp");
        ASSERT_EQ(c.size, written.size());
        const int pw = c.size.width(), ph = c.size.height();
        const std::array<QPoint, 4> corners = {QPoint(0, 0), QPoint(pw - 1, 0), QPoint(0, ph - 1),
                                               QPoint(pw - 1, ph - 1)};
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_EQ(c.quarters[i], written.pixel(corners[i])) << "quarter " << i;
    }

}

// The copies without a bitmap of their own fill their destination as their
// raster operation paints from the brush alone, without a border: the
// brush (red here), its inverse, black or white, through each record that
// has such a form and the pattern copy; a hollow brush paints nothing; an
// operation that inverts or mixes in what lies below is left out, with one
// message that counts them.
TEST_F(WmfImport, CopiesWithoutABitmapPaintAsTheirRasterOperationSays)
{
    // The destination at (40, 20), 20 x 12 units: PATBLT's fields, then
    // those of the copies with a source's corner (and extent) before them.
    const auto copy = [](unsigned int function, uint32_t rop) {
        std::vector<int> p = {static_cast<int>(rop & 0xFFFF), static_cast<int>(rop >> 16)};
        if (function == 0x0B23 || function == 0x0B41)
            p.insert(p.end(), {12, 20});
        if (function != 0x061D)
            p.insert(p.end(), {0, 0, 0});
        p.insert(p.end(), {12, 20, 20, 40});
        return std::make_pair(function, p);
    };
    const struct
    {
        const char* name;
        std::pair<unsigned int, std::vector<int>> record;
        int brushStyle;   // 0 solid, 1 hollow
        int shapes;
        COLORREF color;
        const char* message;
    } cases[] = {
        {"a DIB copy of the brush", copy(0x0940, 0x00F00021), 0, 1, RGB(255, 0, 0), nullptr},
        {"a pattern copy", copy(0x061D, 0x00F00021), 0, 1, RGB(255, 0, 0), nullptr},
        {"an old copy of black", copy(0x0922, 0x00000042), 0, 1, RGB(0, 0, 0), nullptr},
        {"an old stretched copy of white", copy(0x0B23, 0x00FF0062), 0, 1, RGB(255, 255, 255), nullptr},
        {"a stretched DIB copy of the brush inverted", copy(0x0B41, 0x000F0001), 0, 1, RGB(0, 255, 255), nullptr},
        {"the brush hollow", copy(0x0940, 0x00F00021), 1, 0, 0, nullptr},
        {"the destination inverted", copy(0x0922, 0x00550009), 0, 0, 0,
         "1 copy that inverts or mixes in what lies below it was left out."},
        {"the brush mixed in", copy(0x061D, 0x005A0049), 0, 0, 0,
         "1 copy that inverts or mixes in what lies below it was left out."},
    };
    const double k = kWmfInch / 10.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        WmfRecords w;
        w.Window(0, 0, 1000, 1000).Brush(c.brushStyle, 255, 0, 0).Select(0);
        w.Record(c.record.first, c.record.second);
        Import(w.Bytes(1000, 1000, 10));
        ASSERT_EQ(c.shapes, frame->GetShapeCount());
        EXPECT_EQ(c.message ? 1u : 0u, Messages().Count()) << Messages().Texts();
        if (c.message)
            EXPECT_NE(std::string::npos, Messages().Texts().find(c.message)) << Messages().Texts();
        if (c.shapes == 0)
            continue;
        NSidedByFrame* pShape = Outline(0);
        ASSERT_NE(nullptr, pShape);
        EXPECT_TRUE(pShape->IsFilled());
        EXPECT_EQ(c.color, pShape->GetBodyColor());
        EXPECT_EQ(0, pShape->GetBorderThickness());
        EXPECT_FALSE(pShape->GetParentShape()->HasShapeBitmap());
        const std::vector<float> b = Bounds(*pShape);
        const double expected[] = {40 * k, 20 * k, 60 * k, 32 * k};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(expected[i], b[i], 0.6) << "side " << i;
    }
}

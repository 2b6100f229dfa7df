// Where the trace image lands on the canvas: its place in the 609 x 406
// area scaled by the zoom (rounded) and moved by the movie's origin, its
// size scaled by the zoom, blended over what is there.
#include "app/ZivDoc.h"
#include "support/DocumentFixture.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

class TraceImageDrawTest : public qxtest::DocumentTest
{
};

TEST_F(TraceImageDrawTest, TheImageIsPlacedAndScaledByTheZoom)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("trace.bmp");
    QImage image(21, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file, "BMP"));
    ASSERT_TRUE(doc->LoadTraceImage(file.toUtf8().constData()));
    // (609 - 21) / 2 = 294, (406 - 10) / 2 = 198.
    ASSERT_EQ(doc->m_TraceImageRect.left, 294);
    ASSERT_EQ(doc->m_TraceImageRect.top, 198);

    struct Case
    {
        float zoom;
        int left, top, width, height;
    };
    const POINT origin = {10, 20};
    const Case cases[] = {
        {1.0f, 304, 218, 21, 10},
        {2.0f, 598, 416, 42, 20},
        {0.5f, 157, 119, 10, 5},   // 294 x 0.5 + 0.5 = 147.5 -> 147; 198 x 0.5 + 0.5 = 99.5 -> 99
    };
    const COLORREF white = RGB(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        CDibSurface canvas;
        ASSERT_TRUE(canvas.Create(1000, 700));
        canvas.FillColor(white);
        doc->DrawTraceImage(&canvas, origin, c.zoom);

        const COLORREF inside = canvas.GetPixel(c.left, c.top);
        EXPECT_EQ(GetRValue(inside), 255);
        EXPECT_GT(GetGValue(inside), 64) << "blended, not pasted";
        EXPECT_LT(GetGValue(inside), 192);
        EXPECT_EQ(canvas.GetPixel(c.left + c.width - 1, c.top + c.height - 1), inside);
        EXPECT_EQ(canvas.GetPixel(c.left - 1, c.top), white);
        EXPECT_EQ(canvas.GetPixel(c.left, c.top - 1), white);
        EXPECT_EQ(canvas.GetPixel(c.left + c.width, c.top), white);
        EXPECT_EQ(canvas.GetPixel(c.left, c.top + c.height), white);
    }

    // Cleared, nothing is drawn.
    doc->ClearTraceImage();
    CDibSurface canvas;
    ASSERT_TRUE(canvas.Create(1000, 700));
    canvas.FillColor(white);
    doc->DrawTraceImage(&canvas, origin, 1.0f);
    EXPECT_EQ(canvas.GetPixel(304, 218), white);
}

} // namespace

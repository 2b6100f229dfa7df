// An imported image with transparent pixels is painted over what lies
// beneath by each pixel's alpha, as the exported movie shows it in the
// player; opaque pixels keep their colour.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace image_alpha_canvas_test {

namespace {

constexpr UINT kExportSwf = 4000;
constexpr COLORREF kBeneath = RGB(200, 40, 40);

// The 4 x 4 fixture, row by row: colour and alpha of each pixel (opaque,
// half and fully transparent ones, the transparent ones of several colours).
struct Texel
{
    int r, g, b, a;
};
constexpr Texel kTexels[4][4] = {
    {{0, 0, 255, 255}, {0, 255, 0, 128}, {255, 255, 255, 0}, {0, 0, 0, 0}},
    {{0, 255, 0, 255}, {0, 0, 255, 128}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    {{255, 255, 0, 128}, {0, 0, 0, 255}, {0, 255, 255, 0}, {0, 0, 255, 128}},
    {{0, 0, 0, 128}, {255, 255, 255, 128}, {0, 255, 0, 255}, {0, 0, 0, 0}},
};

// What a texel over the colour beneath looks like.
int Blend(int v, int under, int a)
{
    return static_cast<int>(std::lround((v * a + under * (255 - a)) / 255.0));
}

class ImageAlphaCanvas : public qxtest::ImageImportWindowTest
{
protected:
    // The fixture (tiles x tiles times over, each texel texelSize pixels
    // square) as a true-colour PNG with an alpha channel, or as a
    // colour-mapped PNG whose table entries carry the alpha.
    std::string Fixture(const char* name, bool bColorMapped, int tiles = 1, int texelSize = 1)
    {
        QImage image(4 * tiles * texelSize, 4 * tiles * texelSize, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const Texel& t = kTexels[y / texelSize % 4][x / texelSize % 4];
                image.setPixel(x, y, qRgba(t.r, t.g, t.b, t.a));
            }
        if (bColorMapped) {
            QList<QRgb> table;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!table.contains(image.pixel(x, y)))
                        table.push_back(image.pixel(x, y));
            image = image.convertToFormat(QImage::Format_Indexed8, table);
        }
        const std::string path = (m_dir.path() + "/" + name).toStdString();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // A rectangle of the colour beneath over the stage's middle.
    void AddRectangleBeneath()
    {
        auto* pDef = new NSidedShape("Beneath", 1);
        m_w->Doc()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, kBeneath, 0, kBeneath, 1);
        for (auto [x, y] : {std::pair{200, 120}, {400, 120}, {400, 280}, {200, 280}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        ASSERT_TRUE(m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pShape));
    }
    // Imports path through the menu; the stage position of the image's top
    // left corner.
    CPoint ImportImage(const std::string& path)
    {
        ImportThroughMenu(path.c_str());
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        CKeyFrame* pKey = m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
        ShapeByFrame* pShape = pKey->GetShape(pKey->GetShapeCount() - 1);
        pShape->Deselect();   // no selection marks over the pixels
        float left = pShape->GetVertex(0)->GetX(), top = pShape->GetVertex(0)->GetY();
        for (int i = 1; i < pShape->GetVertexCount(); ++i) {
            left = std::min(left, pShape->GetVertex(i)->GetX());
            top = std::min(top, pShape->GetVertex(i)->GetY());
        }
        return CPoint(static_cast<int>(std::lround(left + pShape->GetX())),
                      static_cast<int>(std::lround(top + pShape->GetY())));
    }
    // The canvas at zoom 1, painted; the colour of the image pixel (x, y).
    COLORREF CanvasPixel(CPoint corner, int x, int y) const
    {
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        return m_w->View()->GetSurface()->GetPixel(o.x + corner.x + x, o.y + corner.y + y);
    }
    void PaintAtZoomOne()
    {
        m_w->Frame()->m_fZoom = 1.0f;
        m_w->Frame()->UpdateMovieFrameRect(m_w->Frame()->m_ptMovieOrigin, 1.0f);
        m_w->View()->QxPaint();
    }
};

} // namespace

// The last column of a filled span takes the sample one pixel inward (the
// edge rule of every fill), so the checks read the columns before it.
constexpr int kColumnsChecked = 3;

TEST_F(ImageAlphaCanvas, EachPixelIsPaintedOverTheShapeBeneathByItsAlpha)
{
    struct Case
    {
        const char* file;
        bool bColorMapped;
    };
    const Case cases[] = {{"channel.png", false}, {"table.png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AddRectangleBeneath();   // over what the case before left
        const CPoint corner = ImportImage(Fixture(c.file, c.bColorMapped));
        PaintAtZoomOne();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < kColumnsChecked; ++x) {
                const Texel& t = kTexels[y][x];
                const COLORREF cr = CanvasPixel(corner, x, y);
                EXPECT_NEAR(Blend(t.r, GetRValue(kBeneath), t.a), GetRValue(cr), 1) << x << "," << y;
                EXPECT_NEAR(Blend(t.g, GetGValue(kBeneath), t.a), GetGValue(cr), 1) << x << "," << y;
                EXPECT_NEAR(Blend(t.b, GetBValue(kBeneath), t.a), GetBValue(cr), 1) << x << "," << y;
            }
    }
}

TEST_F(ImageAlphaCanvas, OpaqueImageKeepsItsColours)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgba(40 * x, 60 * y, 90, 255));
    const std::string path = (m_dir.path() + "/opaque.png").toStdString();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    AddRectangleBeneath();
    const CPoint corner = ImportImage(path);
    PaintAtZoomOne();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kColumnsChecked; ++x)
            EXPECT_EQ(RGB(40 * x, 60 * y, 90), CanvasPixel(corner, x, y)) << x << "," << y;
}

// The export places a bitmap's origin by its own rules (a pixel or so from
// the shape's corner, the fill repeating), so the player's picture of the
// tiled fixture is compared at the best of the nearby offsets. Each way the
// export writes an image with alpha: 32-bit pixels, a colour table whose
// entries carry the alpha, and JPEG colours with an alpha plane.
TEST_F(ImageAlphaCanvas, CanvasAgreesWithThePlayedExport)
{
    constexpr int kTiles = 4, kReach = 4;
    struct Case
    {
        const char* file;
        bool bColorMapped;
        bool bJpeg;         // alpha images as JPEG, at quality 100
        int texelSize;      // pixels a side
        double tolerance;   // mean difference per channel, in levels
    };
    // Transparent pixels painted black or white would differ by tens of
    // levels. JPEG keeps colour at half the resolution, so its fixture's
    // texels are blocks of 8 pixels, whose edges it still blurs by a few
    // levels on average (6 at quality 100).
    const Case cases[] = {{"channel.png", false, false, 1, 3.0},
                          {"table.png", true, false, 1, 3.0},
                          {"jpeg.png", false, true, 8, 8.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The compared square, a few pixels in from the image's edges.
        const int kFrom = 4, kTo = 4 * kTiles * c.texelSize - 4;
        m_w->Doc()->m_nAlphaImageCompression = c.bJpeg ? 1 : 0;
        m_w->Doc()->m_nJpegQuality = 100;
        AddRectangleBeneath();   // over what the case before left
        const CPoint corner = ImportImage(Fixture(c.file, c.bColorMapped, kTiles, c.texelSize));
        PaintAtZoomOne();
        const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        const std::string movie = (m_dir.path() + "/" + name.c_str() + ".swf").toStdString();
        qxtest::ExportThroughMenu(*m_w, kExportSwf, movie);
        ASSERT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        const std::string out = (m_dir.path() + "/shots-" + name.c_str()).toStdString();
        ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", out));
        const QImage shot(QString::fromStdString(out + "/" + name + "-f1.png"));
        ASSERT_FALSE(shot.isNull());
        const CRect stage = m_w->Frame()->m_rcMovieFrame;
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        // The image's corner in the player's picture.
        const int px = o.x + corner.x - stage.left, py = o.y + corner.y - stage.top;
        double best = 1e9;
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
                double sum = 0;
                for (int y = kFrom; y < kTo; ++y)
                    for (int x = kFrom; x < kTo; ++x) {
                        const COLORREF cr = CanvasPixel(corner, x, y);
                        const QRgb played = shot.pixel(px + x + dx, py + y + dy);
                        sum += std::abs(qRed(played) - GetRValue(cr)) + std::abs(qGreen(played) - GetGValue(cr))
                               + std::abs(qBlue(played) - GetBValue(cr));
                    }
                best = std::min(best, sum / ((kTo - kFrom) * (kTo - kFrom) * 3));
            }
        EXPECT_LT(best, c.tolerance);
    }
}

} // namespace image_alpha_canvas_test

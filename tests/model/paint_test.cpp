// Painting of shapes with vertices into the drawing surface: whole pictures
// compared with reference images under tests/data/model/ (every channel
// within kTolerance: gradient and bitmap sampling go through floats), and
// the paint's decisions (what is drawn, through which pass, with which
// transparency) checked on single pixels.
//
// QX_UPDATE_REFERENCE_IMAGES=1 rewrites the references from the current code.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/TweenShapeWV.h"
#include "model/VertexByFrame.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/Gradient.h"
#include "model/RectFloat.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include "model/ShapeFixtures.h"
#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTolerance = 2;
constexpr int kWidth = 96;
constexpr int kHeight = 64;
const COLORREF kWhite = RGB(255, 255, 255);

std::string ModelReferencePath(const std::string& name)
{
    return std::string(QX_TEST_DATA_DIR) + "/model/" + name;
}

// Compares the surface with a reference image of tests/data/model/; the
// number of pixels with a channel further off than the tolerance, or -1
// when the reference cannot be read or has another size.
int PixelsOffReference(const CDibSurface& surface, const std::string& name)
{
    const std::string path = ModelReferencePath(name);
    if (std::getenv("QX_UPDATE_REFERENCE_IMAGES"))
        qxtest::WriteSurfacePng(surface, path);
    CDibSection reference;
    if (!reference.LoadImageFile(path.c_str()) || reference.GetWidth() != surface.GetWidth()
        || reference.GetHeight() != surface.GetHeight())
        return -1;
    int off = 0;
    for (int i = 0; i < surface.GetWidth() * surface.GetHeight(); ++i) {
        const DWORD a = surface.GetBits()[i], b = reference.GetBits()[i];
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kTolerance) {
                ++off;
                break;
            }
        }
    }
    return off;
}

struct PaintFixture : ::testing::Test
{
    CDibSurface surface;
    CMask mask;

    void SetUp() override
    {
        ASSERT_TRUE(surface.Create(kWidth, kHeight));
        surface.FillColor(kWhite);
        mask.Create(kWidth, kHeight);
        qxtest::Messages().Clear();
    }

    ShapePaintArgs Args(float zoom = 1.0f)
    {
        ShapePaintArgs a;
        a.pSurface = &surface;
        a.pMask = &mask;
        a.zoom = zoom;
        return a;
    }

    void Paint(ShapeByFrame& shape, float zoom = 1.0f)
    {
        ShapePaintArgs a = Args(zoom);
        shape.Paint(a);
    }

    int CountNonWhite() const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += surface.GetPixel(x, y) != kWhite;
        return n;
    }
};

// A filled, borderless rectangle from (x0, y0) to (x1, y1).
qxtest::DrawnShape Rectangle(float x0, float y0, float x1, float y1, COLORREF body)
{
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, x0, y0);
    d.shape->SetBorderThickness(0);
    d.shape->SetBodyColor(body);
    d.shape->AddLineVertex(0, 0, 0);
    d.shape->AddLineVertex(x1 - x0, 0, 0);
    d.shape->AddLineVertex(x1 - x0, y1 - y0, 0);
    d.shape->AddLineVertex(0, y1 - y0, 0);
    return d;
}

CGradient* RadialGradient(COLORREF inner, COLORREF outer)
{
    auto* g = new CGradient;
    g->SetLinear(0);
    auto* b0 = new CGradientBand;
    b0->m_crColor = inner;
    b0->m_fPosition = 0.0;
    auto* b1 = new CGradientBand;
    b1->m_crColor = outer;
    b1->m_fPosition = 1.0;
    g->AddBand(b0);
    g->AddBand(b1);
    return g;
}

// An 8 x 8 checker of two colours in 4 x 4 squares.
std::unique_ptr<CDibSection> Checker(COLORREF a, COLORREF b)
{
    auto dib = std::make_unique<CDibSection>();
    dib->Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            dib->GetBits()[y * 8 + x] = ColorToPixel(((x / 4) + (y / 4)) % 2 ? b : a);
    return dib;
}

// ---------------------------------------------------------------------------
// Whole pictures.

TEST_F(PaintFixture, FilledRectangleMatchesReference)
{
    auto d = Rectangle(10.3f, 12.6f, 80.7f, 50.2f, RGB(200, 60, 40));
    Paint(*d.shape);
    EXPECT_EQ(surface.GetPixel(40, 30), RGB(200, 60, 40));
    EXPECT_EQ(surface.GetPixel(5, 5), kWhite);
    EXPECT_EQ(PixelsOffReference(surface, "paint_rectangle.png"), 0);
}

TEST_F(PaintFixture, RadialGradientEllipseMatchesReference)
{
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 18.0f, 2.0f);
    d.shape->SetBorderThickness(0);
    d.shape->AddCurveVertex(30, 0, 0, 0, 0);
    d.shape->AddCurveVertex(60, 30, 60, 0, 0);
    d.shape->AddCurveVertex(30, 60, 60, 60, 0);
    d.shape->AddCurveVertex(0, 30, 0, 60, 0);
    d.shape->SetGradient(RadialGradient(RGB(255, 240, 0), RGB(0, 40, 160)));
    Paint(*d.shape);
    // Yellow in the middle, blue towards the rim, white outside.
    const COLORREF centre = surface.GetPixel(48, 32);
    EXPECT_GT(GetRValue(centre), 200);
    EXPECT_LT(GetBValue(centre), 60);
    const COLORREF rim = surface.GetPixel(48, 5);
    EXPECT_GT(GetBValue(rim), GetRValue(rim));
    EXPECT_EQ(surface.GetPixel(2, 2), kWhite);
    EXPECT_EQ(PixelsOffReference(surface, "paint_radial_ellipse.png"), 0);
}

TEST_F(PaintFixture, StarWithBorderMatchesReference)
{
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 18.0f, 2.0f);
    d.shape->SetBodyColor(RGB(250, 200, 40));
    d.shape->SetBorderColor(RGB(20, 20, 120));
    d.shape->SetBorderThickness(2);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 30.0 : 12.0;
        const double ang = -pi / 2 + i * pi / 5;
        d.shape->AddLineVertex(static_cast<float>(30 + r * std::cos(ang)), static_cast<float>(30 + r * std::sin(ang)), 0);
    }
    Paint(*d.shape);
    EXPECT_EQ(surface.GetPixel(48, 32), RGB(250, 200, 40));
    // The top tip carries the border colour.
    const COLORREF tip = surface.GetPixel(48, 3);
    EXPECT_LT(GetRValue(tip), 150);
    EXPECT_EQ(PixelsOffReference(surface, "paint_star_border.png"), 0);
}

TEST_F(PaintFixture, ShapeWithHoleFillsEvenOdd)
{
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 8.0f, 4.0f);
    d.shape->SetBorderThickness(0);
    d.shape->SetBodyColor(RGB(30, 140, 60));
    // Each contour starts with a restart vertex and ends back at its start.
    d.shape->AddLineVertex(0, 0, 1);
    d.shape->AddLineVertex(80, 0, 0);
    d.shape->AddLineVertex(80, 56, 0);
    d.shape->AddLineVertex(0, 56, 0);
    d.shape->AddLineVertex(0, 0, 0);
    d.shape->AddLineVertex(20, 14, 1);
    d.shape->AddLineVertex(60, 14, 0);
    d.shape->AddLineVertex(60, 42, 0);
    d.shape->AddLineVertex(20, 42, 0);
    d.shape->AddLineVertex(20, 14, 0);
    Paint(*d.shape);
    EXPECT_EQ(surface.GetPixel(12, 10), RGB(30, 140, 60));
    EXPECT_EQ(surface.GetPixel(48, 32), kWhite);   // inside the hole
    EXPECT_EQ(PixelsOffReference(surface, "paint_hole.png"), 0);
}

TEST_F(PaintFixture, BitmapFillMatchesReference)
{
    auto d = Rectangle(0.0f, 0.0f, 60.0f, 40.0f, RGB(0, 0, 0));
    d.shape->SetXTranslate(20.5f);
    d.shape->SetYTranslate(10.5f);
    CShapeBitmap bitmap;
    bitmap.SetDib(Checker(RGB(240, 60, 60), RGB(60, 60, 240)));
    d.definition->SetShapeBitmap(&bitmap);
    d.shape->SetBitmapScaleX(2.0f);
    d.shape->SetBitmapScaleY(2.0f);
    Paint(*d.shape);
    EXPECT_EQ(PixelsOffReference(surface, "paint_bitmap_fill.png"), 0);
    int red = 0, blue = 0;
    for (int x = 22; x < 78; ++x) {
        const COLORREF c = surface.GetPixel(x, 30);
        red += GetRValue(c) == 240 && GetBValue(c) == 60;
        blue += GetBValue(c) == 240 && GetRValue(c) == 60;
    }
    EXPECT_GT(red, 15);
    EXPECT_GT(blue, 15);
    d.definition->SetShapeBitmap(nullptr);
}

// ---------------------------------------------------------------------------
// What is drawn, and how.

TEST_F(PaintFixture, NeitherFillNorBorderDrawsNothing)
{
    auto d = Rectangle(10, 10, 50, 50, RGB(0, 0, 0));
    d.shape->m_bFill = 0;
    Paint(*d.shape);
    EXPECT_EQ(CountNonWhite(), 0);
}

TEST_F(PaintFixture, HiddenMaskShapeClearsMaskButDrawsOnlyInMaskPass)
{
    auto d = Rectangle(10, 10, 50, 50, RGB(0, 0, 0));
    d.definition->SetIsMask(1);
    d.definition->m_bShowMasking = 1;
    mask.SetInUse(1);
    mask.SetCoverage(70, 50, 200);
    Paint(*d.shape);
    EXPECT_EQ(CountNonWhite(), 0);
    EXPECT_FALSE(mask.IsInUse());
    mask.SetInUse(1);
    EXPECT_EQ(mask.GetCoverage(70, 50), 0);

    ShapePaintArgs a = Args();
    a.bMaskPass = 1;
    d.shape->Paint(a);
    EXPECT_EQ(CountNonWhite(), 0);
    EXPECT_TRUE(mask.IsInUse());
    EXPECT_EQ(mask.GetCoverage(30, 30), 255);
    EXPECT_EQ(mask.GetCoverage(70, 30), 0);
}

TEST_F(PaintFixture, FadeRaisesTransparency)
{
    auto d = Rectangle(10, 10, 50, 50, RGB(0, 0, 0));
    ShapePaintArgs a = Args();
    a.nFade = 255;   // 0 becomes 254: one 255th of the colour shows
    d.shape->Paint(a);
    EXPECT_EQ(surface.GetPixel(30, 30), RGB(254, 254, 254));
}

TEST_F(PaintFixture, TransparencyOverrideReplacesOwnTransparency)
{
    auto d = Rectangle(10, 10, 50, 50, RGB(0, 0, 0));
    d.shape->SetBodyTransparency(200);
    ShapePaintArgs a = Args();
    a.nBodyTransparency = 0;
    d.shape->Paint(a);
    EXPECT_EQ(surface.GetPixel(30, 30), RGB(0, 0, 0));
}

TEST_F(PaintFixture, DrawnAreaWidensCallersRectangle)
{
    auto d = Rectangle(10, 12, 50, 40, RGB(0, 0, 0));
    CRectFloat dirty(30, 30, 30, 30);
    ShapePaintArgs a = Args(1.0f);
    a.origin = CPoint(5, 3);
    a.pDirty = &dirty;
    d.shape->Paint(a);
    EXPECT_NEAR(dirty.left, 15.0f, 0.01f);
    EXPECT_NEAR(dirty.top, 15.0f, 0.01f);
    EXPECT_NEAR(dirty.right, 55.0f, 0.01f);
    EXPECT_NEAR(dirty.bottom, 43.0f, 0.01f);
}

TEST_F(PaintFixture, ZoomAndOriginPlaceTheShape)
{
    auto d = Rectangle(5, 5, 15, 10, RGB(0, 0, 255));
    ShapePaintArgs a = Args(4.0f);
    a.origin = CPoint(-10, 2);
    d.shape->Paint(a);
    // x from -10 + 20 = 10 to -10 + 60 = 50, y from 22 to 42.
    EXPECT_EQ(surface.GetPixel(11, 23), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixel(49, 41), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixel(9, 30), kWhite);
    EXPECT_EQ(surface.GetPixel(51, 30), kWhite);
    EXPECT_EQ(surface.GetPixel(30, 43), kWhite);
}

// At a zoom of 4 the fills are whole pixels: a see-through or gradient
// rectangle covers its last column as the opaque one does, and two
// see-through triangles that share their slanted side leave no pixel
// between them.
TEST_F(PaintFixture, SeeThroughAndGradientFillsAtZoomFourCoverTheirLastColumn)
{
    struct Case
    {
        const char* name;
        int transparency;
        bool bGradient;
    };
    const Case cases[] = {{"opaque", 0, false}, {"see-through", 1, false}, {"gradient", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.FillColor(kWhite);
        // x from 8 to 39, y from 8 to 31.
        auto d = Rectangle(2, 2, 10, 8, RGB(0, 0, 200));
        d.shape->SetBodyTransparency(c.transparency);
        if (c.bGradient)
            d.shape->SetGradient(RadialGradient(RGB(0, 0, 200), RGB(0, 0, 180)));
        Paint(*d.shape, 4.0f);
        std::string uncovered;
        for (int y = 8; y < 32; ++y)
            for (int x : {8, 39})
                if (surface.GetPixel(x, y) == kWhite)
                    uncovered += " " + std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ("", uncovered);
        EXPECT_EQ(surface.GetPixel(40, 20), kWhite);
        EXPECT_EQ(surface.GetPixel(7, 20), kWhite);
    }

    surface.FillColor(kWhite);
    qxtest::DrawnShape upper = qxtest::MakeDrawnShape(1, 1, 2.0f, 2.0f);
    qxtest::DrawnShape lower = qxtest::MakeDrawnShape(1, 1, 2.0f, 2.0f);
    for (auto* pShape : {upper.shape.get(), lower.shape.get()}) {
        pShape->SetBorderThickness(0);
        pShape->SetBodyColor(RGB(0, 0, 200));
        pShape->SetBodyTransparency(1);
    }
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {13.0f, 0.0f}, {0.0f, 11.0f}})
        upper.shape->AddLineVertex(x, y, 0);
    for (auto [x, y] : {std::pair{13.0f, 0.0f}, {13.0f, 11.0f}, {0.0f, 11.0f}})
        lower.shape->AddLineVertex(x, y, 0);
    Paint(*upper.shape, 4.0f);
    Paint(*lower.shape, 4.0f);
    std::string between;
    for (int y = 8; y < 52; ++y)
        for (int x = 9; x < 59; ++x)
            if (surface.GetPixel(x, y) == kWhite)
                between += " " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ("", between);
}

TEST_F(PaintFixture, DropShadowLiesUnderTheFill)
{
    auto d = Rectangle(10, 10, 40, 40, RGB(255, 0, 0));
    d.definition->m_bShadow = 1;
    d.definition->m_nShadowX = 6;
    d.definition->m_nShadowY = 6;
    d.definition->m_crShadow = RGB(0, 0, 0);
    d.definition->m_nShadowTransparency = 0;
    Paint(*d.shape);
    EXPECT_EQ(surface.GetPixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(surface.GetPixel(43, 43), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(43, 12), kWhite);
}

// An open, unfilled line of a variable-width style is drawn as the outline
// around its centre line, filled in the border colour: a growing border is
// thin at the start and wide at the end. A closed or filled outline and the
// constant style keep the ordinary border of the thickness.
TEST_F(PaintFixture, OpenUnfilledLineOfAVariableStyleGetsItsVariableBorder)
{
    struct Case
    {
        BOOL bClosed, bFill;
        int style;
        bool wideAtTheEnd;
    };
    const Case cases[] = {
        {0, 0, 2, true}, {0, 0, 0, false}, {1, 0, 2, false}, {0, 1, 2, false},
    };
    const COLORREF kBorder = RGB(0, 0, 160);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "closed " << c.bClosed << ", filled " << c.bFill << ", style "
                                          << c.style);
        qxtest::DrawnShape d = qxtest::MakeDrawnShape(c.bClosed, c.bFill, 0, 0);
        d.shape->AddLineVertex(10, 30, 0);
        d.shape->AddLineVertex(80, 30, 0);
        d.shape->SetBorderColor(kBorder);
        d.shape->SetBorderThickness(2);
        d.shape->SetBorderThickness2(16);
        d.shape->SetBorderStyle(c.style);
        surface.FillColor(kWhite);
        CRectFloat dirty(1000.0f, 1000.0f, -1000.0f, -1000.0f);
        ShapePaintArgs a = Args();
        a.pDirty = &dirty;
        d.shape->Paint(a);
        // The line is drawn in every case.
        EXPECT_NE(surface.GetPixel(45, 30), kWhite);
        // Half-width 1 at the start growing to 8 at the end: 5 pixels off
        // the line it is covered near the end only.
        EXPECT_EQ(surface.GetPixel(75, 25), c.wideAtTheEnd ? kBorder : kWhite);
        EXPECT_EQ(surface.GetPixel(75, 35), c.wideAtTheEnd ? kBorder : kWhite);
        EXPECT_EQ(surface.GetPixel(15, 25), kWhite);
        if (c.wideAtTheEnd) {
            EXPECT_LE(dirty.top, 22.5f);
            EXPECT_GE(dirty.bottom, 37.5f);
        }
        // Its outline is made for the paint only.
        EXPECT_EQ(d.shape->GetStrokeOutlineCount(), 0);
    }
}

// A 4-pixel border is painted in its own colour across its whole band, over
// the background and over the fill, on straight and on slanted sides; only
// the pixel rows beside the band blend.
TEST_F(PaintFixture, FourPixelBorderIsPaintedInItsOwnColour)
{
    const COLORREF kBorder = RGB(0, 0, 200);
    for (BOOL bFill : {0, 1}) {
        SCOPED_TRACE(bFill);
        // A right triangle: a horizontal side along y = 10, a vertical side
        // along x = 70 and a diagonal back to the start.
        qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, bFill, 0, 0);
        d.shape->AddLineVertex(20, 10, 0);
        d.shape->AddLineVertex(70, 10, 0);
        d.shape->AddLineVertex(70, 60, 0);
        d.shape->SetBorderColor(kBorder);
        d.shape->SetBorderThickness(4);
        surface.FillColor(kWhite);
        Paint(*d.shape);
        for (int k = 8; k <= 11; ++k) {
            EXPECT_EQ(surface.GetPixel(50, k), kBorder) << "horizontal side, row " << k;
            EXPECT_EQ(surface.GetPixel(k + 60, 35), kBorder) << "vertical side, column " << k + 60;
        }
        // The diagonal's band around (40, 30).
        for (int x = 39; x <= 41; ++x)
            EXPECT_EQ(surface.GetPixel(x, 30), kBorder) << "diagonal, column " << x;
        EXPECT_NE(surface.GetPixel(50, 7), kBorder);
        EXPECT_EQ(surface.GetPixel(50, 5), kWhite);
        EXPECT_EQ(surface.GetPixel(60, 25), bFill ? RGB(255, 0, 0) : kWhite);
    }
}

// A bordered shape's fill has hard edges: painted filled and bordered, it
// is the same picture as its fill painted without edge blending and then its
// border alone. The zoom of 4 fills both with one sub-line, the see-through
// fill takes the filler (an opaque one of one sub-line is never blended),
// and the border is see-through so that the fill's edges show beneath it;
// the long, shallow sides are where blended edges would show.
TEST_F(PaintFixture, ABorderedShapesFillHasHardEdges)
{
    auto triangle = [](BOOL bFill, int nBorder) {
        qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, bFill, 1.0f, 2.0f);
        d.shape->AddLineVertex(0, 0, 0);
        d.shape->AddLineVertex(22, 3, 0);
        d.shape->AddLineVertex(2, 11, 0);
        d.shape->SetBodyColor(RGB(30, 90, 200));
        d.shape->SetBodyTransparency(40);
        d.shape->SetBorderColor(RGB(200, 40, 0));
        d.shape->SetBorderThickness(nBorder);
        d.shape->SetBorderTransparency(160);
        return d;
    };
    const float kZoom = 4.0f;
    auto both = triangle(1, 1);
    Paint(*both.shape, kZoom);

    CDibSurface apart;
    ASSERT_TRUE(apart.Create(kWidth, kHeight));
    apart.FillColor(kWhite);
    struct Pass
    {
        BOOL bFill;
        int nBorder;
        BOOL bEdge;
    };
    for (const Pass& pass : {Pass{1, 0, 0}, Pass{0, 1, 1}}) {
        auto d = triangle(pass.bFill, pass.nBorder);
        ShapePaintArgs a = Args(kZoom);
        a.pSurface = &apart;
        a.bEdge = pass.bEdge;
        d.shape->Paint(a);
    }

    int nDiffering = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            nDiffering += surface.GetPixel(x, y) != apart.GetPixel(x, y);
    EXPECT_EQ(nDiffering, 0);
    EXPECT_NE(surface.GetPixel(36, 26), kWhite) << "the fill is painted";
}

TEST_F(PaintFixture, UnloadableBitmapIsDroppedAndFilledPlain)
{
    auto d = Rectangle(10, 10, 50, 50, RGB(0, 128, 0));
    auto* pBitmap = new CShapeBitmap("/nonexistent/quillaxon-missing.png");
    d.definition->SetShapeBitmap(pBitmap);
    Paint(*d.shape);
    EXPECT_EQ(d.definition->GetShapeBitmap(), nullptr);
    EXPECT_TRUE(pBitmap->m_bLoadFailed);
    EXPECT_EQ(surface.GetPixel(30, 30), RGB(0, 128, 0));
    delete pBitmap;
}

TEST_F(PaintFixture, OpaqueBitmapRectangleIsCopiedInsideTheSurface)
{
    auto d = Rectangle(10, 10, 18, 18, RGB(0, 0, 0));
    CShapeBitmap bitmap;
    bitmap.SetDib(Checker(RGB(1, 2, 3), RGB(200, 100, 50)));
    d.definition->SetShapeBitmap(&bitmap);
    Paint(*d.shape);
    // Exact pixels, no edge blending: the image is copied.
    EXPECT_EQ(surface.GetPixel(10, 10), RGB(1, 2, 3));
    EXPECT_EQ(surface.GetPixel(14, 10), RGB(200, 100, 50));
    EXPECT_EQ(surface.GetPixel(17, 17), RGB(1, 2, 3));
    EXPECT_EQ(surface.GetPixel(18, 18), kWhite);
    d.definition->SetShapeBitmap(nullptr);
}

TEST_F(PaintFixture, EffectOffsetFoldsTranslation)
{
    auto d = Rectangle(10, 10, 20, 20, RGB(0, 0, 0));
    ShapePaintArgs a = Args();
    a.bFoldTranslation = 1;
    a.fOffsetX = 5.0f;
    d.shape->Paint(a);
    EXPECT_FLOAT_EQ(a.fOffsetX, 15.0f);
    EXPECT_FLOAT_EQ(a.fOffsetY, 10.0f);
    EXPECT_EQ(surface.GetPixel(17, 15), RGB(0, 0, 0));
}

// ---------------------------------------------------------------------------
// Bad outlines paint nothing wrong and never crash.

struct DegenerateCase
{
    const char* name;
    std::vector<std::pair<float, float>> points;
    int nBorder;
    bool bDrawsSomething;
};

class DegenerateOutline : public PaintFixture, public ::testing::WithParamInterface<DegenerateCase>
{
};

TEST_P(DegenerateOutline, PaintsSafely)
{
    const DegenerateCase& c = GetParam();
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    d.shape->SetBorderThickness(c.nBorder);
    for (const auto& pt : c.points)
        d.shape->AddLineVertex(pt.first, pt.second, 0);
    for (float zoom : {1.0f, 3.0f, 12.0f}) {
        ShapePaintArgs a = Args(zoom);
        d.shape->Paint(a);
        a.bMaskPass = 1;
        d.shape->Paint(a);
    }
    EXPECT_EQ(CountNonWhite() > 0, c.bDrawsSomething) << c.name;
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, DegenerateOutline,
    ::testing::Values(
        DegenerateCase{"no_area", {{10, 10}, {30, 10}, {50, 10}}, 0, false},
        DegenerateCase{"one_point_no_border", {{10, 10}}, 0, false},
        DegenerateCase{"one_point_border", {{10, 10}}, 1, false},
        DegenerateCase{"all_far_away", {{1e9f, 1e9f}, {2e9f, 1e9f}, {2e9f, 2e9f}}, 2, false},
        DegenerateCase{"huge_across", {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}}, 0, true},
        DegenerateCase{"huge_with_border", {{-3e8f, 20}, {3e8f, 20}, {3e8f, 40}, {-3e8f, 40}}, 2, true},
        DegenerateCase{"undefined", {{NAN, 10}, {20, NAN}, {30, 30}}, 1, false}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return std::string(info.param.name); });

TEST_F(PaintFixture, TooManyPointsIsReportedAndCut)
{
    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    d.shape->SetBorderThickness(0);
    for (int i = 0; i < 4100; ++i) {
        const double ang = 2 * 3.14159265358979323846 * i / 4100;
        d.shape->AddLineVertex(static_cast<float>(48 + 30 * std::cos(ang)), static_cast<float>(32 + 30 * std::sin(ang)),
                               0);
    }
    Paint(*d.shape);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString("Too many points"));
    EXPECT_GT(CountNonWhite(), 0);
}

// ---------------------------------------------------------------------------
// Vertex handles.

// The handles' half size for one test, the former one put back after it.
struct HandleHalfSize
{
    explicit HandleHalfSize(int nSize)
        : nBefore(ShapeByFrame::GetHandleHalfSize())
    {
        ShapeByFrame::SetHandleHalfSize(nSize);
    }
    ~HandleHalfSize() { ShapeByFrame::SetHandleHalfSize(nBefore); }
    HandleHalfSize(const HandleHalfSize&) = delete;
    HandleHalfSize& operator=(const HandleHalfSize&) = delete;
    int nBefore;
};

TEST_F(PaintFixture, SelectedShapeShowsSquareHandles)
{
    auto d = Rectangle(20, 20, 60, 50, RGB(0, 0, 0));
    const HandleHalfSize handles(2);
    d.shape->PaintVertexHandles(nullptr, &surface, 0, 0, RGB(0, 0, 255), RGB(255, 0, 0), CPoint(0, 0), 1.0f);
    EXPECT_EQ(CountNonWhite(), 0);   // not selected, no markers
    d.shape->m_bSelected = 1;
    d.shape->PaintVertexHandles(nullptr, &surface, 1, 0, RGB(0, 0, 255), RGB(255, 0, 0), CPoint(0, 0), 1.0f);
    EXPECT_EQ(CountNonWhite(), 0);   // skipped
    d.shape->PaintVertexHandles(nullptr, &surface, 0, 0, RGB(0, 0, 255), RGB(255, 0, 0), CPoint(0, 0), 1.0f);
    // The square around the vertex at (20, 20) is outlined, its centre left.
    EXPECT_EQ(surface.GetPixel(18, 18), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixel(21, 20), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixel(20, 20), kWhite);
    EXPECT_EQ(surface.GetPixel(60, 51), RGB(0, 0, 255));
}

// The handles of a selection are the surface's frames of their squares,
// pixel for pixel, also where a square reaches past an edge of the surface
// or lies beyond it, at every handle size.
TEST_F(PaintFixture, HandlesAreTheFramesOfTheirSquaresAtTheSurfaceEdges)
{
    const int before = ShapeByFrame::GetHandleHalfSize();
    struct Restore
    {
        int size;
        ~Restore() { ShapeByFrame::SetHandleHalfSize(size); }
    } restore{before};
    const CPoint points[] = {{40, 30},           {1, 1},          {2, 2},  {0, 33}, {kWidth - 2, kHeight - 2},
                             {kWidth - 1, 10},   {50, kHeight},   {-3, 20}, {30, -2}, {kWidth + 4, 40},
                             {kWidth, kHeight}};
    auto d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    for (const CPoint& p : points)
        d.shape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    d.shape->m_bSelected = 1;
    const COLORREF kHandle = RGB(0, 90, 255);
    for (int h : {0, 1, 2, 5}) {
        ShapeByFrame::SetHandleHalfSize(h);
        surface.FillColor(kWhite);
        d.shape->PaintVertexHandles(nullptr, &surface, 0, 0, kHandle, RGB(255, 0, 0), CPoint(0, 0), 1.0f);
        CDibSurface expected;
        ASSERT_TRUE(expected.Create(kWidth, kHeight));
        expected.FillColor(kWhite);
        expected.SetLineWidth(1);
        expected.SetLineColor(kHandle);
        for (const CPoint& p : points)
            expected.DrawFrame(p.x - h, p.y - h, p.x + h, p.y + h);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(surface.GetPixel(x, y), expected.GetPixel(x, y)) << "half size " << h << " at " << x << ", "
                                                                           << y;
    }
}

// An unselected shape shows the handles of the points selected on their own,
// in this frame or in every frame, and of the control points so selected;
// none of the others.
TEST_F(PaintFixture, UnselectedShapeShowsTheHandlesOfItsSelectedPoints)
{
    const HandleHalfSize handles(2);
    const COLORREF kHandle = RGB(0, 0, 255);
    // Three corners and a curve whose control point lies at (40, 58).
    const POINT corners[] = {{20, 20}, {60, 20}, {60, 50}, {20, 50}};
    const POINT control{40, 58};
    enum What { kNone, kPoint, kPointInAllFrames, kControl, kControlInAllFrames };
    const struct
    {
        const char* name;
        What what;
        int nVertex;
    } cases[] = {
        {"nothing selected", kNone, 0},
        {"a point", kPoint, 1},
        {"a point in every frame", kPointInAllFrames, 2},
        {"the curve's control point", kControl, 3},
        {"the curve's control point in every frame", kControlInAllFrames, 3},
    };
    for (const auto& c : cases) {
        qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
        d.shape->AddLineVertex(20, 20, 0);
        d.shape->AddLineVertex(60, 20, 0);
        d.shape->AddLineVertex(60, 50, 0);
        d.shape->AddCurveVertex(20, 50, static_cast<float>(control.x), static_cast<float>(control.y), 0);
        CVertexByFrame* pv = d.shape->GetVertex(c.nVertex);
        ASSERT_NE(pv, nullptr) << c.name;
        ASSERT_NE(pv->GetVertexParent(), nullptr) << c.name;
        if (c.what == kPoint)
            pv->SetFlagged();
        else if (c.what == kPointInAllFrames)
            pv->GetVertexParent()->m_bFlagged = 1;
        else if (c.what == kControl)
            pv->SetControlFlagged();
        else if (c.what == kControlInAllFrames)
            pv->GetVertexParent()->m_bControlFlagged = 1;
        surface.FillColor(kWhite);
        d.shape->PaintVertexHandles(nullptr, &surface, 0, 0, kHandle, RGB(255, 0, 0), CPoint(0, 0), 1.0f);
        for (int i = 0; i < 4; ++i) {
            const bool bShown = (c.what == kPoint || c.what == kPointInAllFrames) && i == c.nVertex;
            EXPECT_EQ(surface.GetPixel(corners[i].x - 2, corners[i].y - 2) == kHandle, bShown)
                << c.name << ", point " << i;
        }
        const bool bControl = c.what == kControl || c.what == kControlInAllFrames;
        EXPECT_EQ(surface.GetPixel(control.x, control.y - 2) == kHandle, bControl) << c.name << ", control point";
        if (c.what == kNone)
            EXPECT_EQ(CountNonWhite(), 0);
    }
}

// ---------------------------------------------------------------------------
// The key frame's canvas paint.

class KeyFramePaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        QxCanvasPaint() = QxCanvasPaintState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nMovieWidth = 80;
        doc->m_nMovieHeight = 48;
        doc->m_crBackground = RGB(255, 255, 255);
        doc->m_crCanvas = RGB(120, 120, 120);
        movie = doc->GetMainMovie();
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        movie->DeleteContents();
        for (auto* p : definitions)
            delete p;
        QxSetDocument(nullptr);
        QxMainWindow() = QxMainWindowState();
        QxCanvasPaint() = QxCanvasPaintState();
    }
    CKeyFrame* Frame(int index)
    {
        while (movie->GetKeyFrameCount() <= index) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            movie->AddKeyFrame(pFrame);
        }
        return movie->GetKeyFrame(index);
    }
    // A filled, borderless rectangle added to the frame.
    NSidedByFrame* AddRectangle(CKeyFrame* pFrame, float x, float y, float w, float h, COLORREF body)
    {
        definitions.push_back(new NSidedShape("R", 1));
        auto* pShape = new NSidedByFrame(definitions.back(), body, 0, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->AddLineVertex(0, 0, 0);
        pShape->AddLineVertex(w, 0, 0);
        pShape->AddLineVertex(w, h, 0);
        pShape->AddLineVertex(0, h, 0);
        pFrame->AddShape(pShape);
        return pShape;
    }
    void PaintCurrent(CPoint origin = CPoint(8, 8))
    {
        const int current = QxMainWindow().nCurrentKeyFrame;
        movie->GetKeyFrame(current)->Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, origin, 1.0f);
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
    std::vector<NSidedShape*> definitions;
    CDibSurface surface;
    CMask mask;
};

TEST_F(KeyFramePaintTest, WholeFrameMatchesReference)
{
    CKeyFrame* pFrame = Frame(0);
    AddRectangle(pFrame, 4, 4, 40, 24, RGB(200, 60, 40));
    NSidedByFrame* pEllipse = AddRectangle(pFrame, 0, 0, 0, 0, RGB(0, 0, 0));
    pEllipse->DeleteVertices();
    pEllipse->SetXTranslate(30);
    pEllipse->SetYTranslate(12);
    pEllipse->AddCurveVertex(16, 0, 0, 0, 0);
    pEllipse->AddCurveVertex(32, 16, 32, 0, 0);
    pEllipse->AddCurveVertex(16, 32, 32, 32, 0);
    pEllipse->AddCurveVertex(0, 16, 0, 32, 0);
    pEllipse->SetGradient(RadialGradient(RGB(255, 240, 0), RGB(0, 40, 160)));
    NSidedByFrame* pLine = AddRectangle(pFrame, 50, 6, 24, 30, RGB(40, 160, 60));
    pLine->SetBodyTransparency(128);
    pLine->SetBorderThickness(2);
    pLine->SetBorderColor(RGB(20, 20, 120));
    pLine->Select();
    PaintCurrent();
    // Off-stage grey around the stage, the stage frame, the shapes.
    EXPECT_EQ(surface.GetPixel(1, 1), RGB(120, 120, 120));
    EXPECT_EQ(surface.GetPixel(14, 14), RGB(200, 60, 40));
    EXPECT_EQ(surface.GetPixel(10, 50), RGB(255, 255, 255));
    EXPECT_EQ(surface.GetPixel(8, 60), RGB(120, 120, 120));
    EXPECT_EQ(surface.GetPixel(92, 30), RGB(120, 120, 120));
    // Only the selected shape's drawn area reaches the selection bounds.
    const CRectFloat& rc = QxCanvasPaint().rcSelectionBounds;
    EXPECT_NEAR(rc.left, 58.0f, 1.0f);
    EXPECT_NEAR(rc.right, 82.0f, 1.0f);
    EXPECT_NEAR(rc.top, 14.0f, 1.0f);
    EXPECT_EQ(PixelsOffReference(surface, "keyframe_canvas.png"), 0);
}

// The pixels of the colour in the square of half size r around (x, y).
int CountAround(const CDibSurface& surface, int x, int y, int r, COLORREF colour)
{
    int count = 0;
    for (int v = y - r; v <= y + r; ++v)
        for (int u = x - r; u <= x + r; ++u)
            count += surface.GetPixel(u, v) == colour ? 1 : 0;
    return count;
}

TEST_F(KeyFramePaintTest, ASelectedOutlineShowsAHandleAtEachPointAndPointEditingMarksTheOthers)
{
    const COLORREF kHandle = RGB(204, 51, 204), kMarker = RGB(51, 51, 51);
    CKeyFrame* pFrame = Frame(0);
    NSidedByFrame* pSelected = AddRectangle(pFrame, 10, 10, 20, 20, RGB(0, 200, 0));
    NSidedByFrame* pOther = AddRectangle(pFrame, 50, 10, 20, 20, RGB(0, 200, 0));
    // The corners in view pixels, the origin being (8, 8).
    const std::vector<std::pair<int, int>> selectedCorners = {{18, 18}, {38, 18}, {38, 38}, {18, 38}};
    const std::vector<std::pair<int, int>> otherCorners = {{58, 18}, {78, 18}, {78, 38}, {58, 38}};
    pSelected->Select();
    PaintCurrent();
    for (auto [x, y] : selectedCorners)
        EXPECT_GT(CountAround(surface, x, y, 5, kHandle), 0) << x << ", " << y;
    for (auto [x, y] : otherCorners) {
        EXPECT_EQ(CountAround(surface, x, y, 5, kHandle), 0) << x << ", " << y;
        EXPECT_EQ(CountAround(surface, x, y, 5, kMarker), 0) << x << ", " << y;
    }

    // Point editing: the picked point of the other outline has its handle,
    // its other points and those of the first outline small markers.
    pSelected->Deselect();
    pOther->GetVertex(1)->SetFlagged();
    QxMainWindow().bPointEditMode = 1;
    PaintCurrent();
    EXPECT_GT(CountAround(surface, 78, 18, 5, kHandle), 0);
    for (auto [x, y] : {std::pair{58, 18}, {78, 38}, {18, 18}, {38, 38}}) {
        EXPECT_EQ(CountAround(surface, x, y, 5, kHandle), 0) << x << ", " << y;
        EXPECT_GT(CountAround(surface, x, y, 5, kMarker), 0) << x << ", " << y;
    }
    // Without point editing an unselected outline shows no markers.
    QxMainWindow().bPointEditMode = 0;
    PaintCurrent();
    EXPECT_EQ(CountAround(surface, 18, 18, 5, kMarker), 0);
}

TEST_F(KeyFramePaintTest, OnionSkinsFadeWithDistanceAndSkipFrameGroups)
{
    // Frames 0, 2, 3 each hold a black square at their own place; frame 1 is
    // a frame group; frame 4 is current.
    AddRectangle(Frame(0), 0, 0, 10, 10, RGB(0, 0, 0));
    AddRectangle(Frame(1), 60, 0, 10, 10, RGB(0, 0, 0));
    Frame(1)->m_bMarked = 1;
    AddRectangle(Frame(2), 20, 0, 10, 10, RGB(0, 0, 0));
    AddRectangle(Frame(3), 40, 0, 10, 10, RGB(0, 0, 0));
    AddRectangle(Frame(4), 0, 30, 10, 10, RGB(0, 0, 0));
    QxMainWindow().nCurrentKeyFrame = 4;
    QxCanvasPaint().bOnionSkin = 1;
    QxCanvasPaint().nOnionBefore = 3;
    PaintCurrent();
    // Black over white at transparency t leaves about t in the red channel
    // (the blend rounds down): distances 1, 2, 3 give 128, 179, 230.
    EXPECT_NEAR(GetRValue(surface.GetPixel(8 + 45, 8 + 5)), 128, 1);
    EXPECT_NEAR(GetRValue(surface.GetPixel(8 + 25, 8 + 5)), 179, 1);
    EXPECT_NEAR(GetRValue(surface.GetPixel(8 + 5, 8 + 5)), 230, 1);
    EXPECT_EQ(surface.GetPixel(8 + 65, 8 + 5), RGB(255, 255, 255));   // the frame group
    EXPECT_EQ(surface.GetPixel(8 + 5, 8 + 35), RGB(0, 0, 0));
}

TEST_F(KeyFramePaintTest, FramesAfterLieOverTheFrameAndSuspendedPaintDoesNothing)
{
    AddRectangle(Frame(0), 0, 0, 20, 20, RGB(255, 0, 0));
    AddRectangle(Frame(1), 0, 0, 20, 20, RGB(0, 0, 255));
    QxCanvasPaint().bOnionSkin = 1;
    QxCanvasPaint().nOnionAfter = 1;
    PaintCurrent();
    // The single after frame at transparency 230, over the red square.
    const COLORREF c = surface.GetPixel(18, 18);
    EXPECT_NEAR(GetRValue(c), 230, 1);
    EXPECT_GT(GetBValue(c), 0);

    surface.FillColor(RGB(1, 2, 3));
    doc->m_bSuspendFramePaint = 1;
    PaintCurrent();
    EXPECT_EQ(surface.GetPixel(18, 18), RGB(1, 2, 3));
}

TEST_F(KeyFramePaintTest, ThumbnailNeverEnlarges)
{
    AddRectangle(Frame(0), 0, 0, 10, 10, RGB(0, 0, 0));
    ASSERT_TRUE(surface.Create(kWidth, kHeight));
    surface.FillColor(kWhite);
    Frame(0)->PaintGridCell(&surface, nullptr, 1, 0, 0);
    // One 96-pixel cell: the 10 x 10 square stays 10 x 10, centred at 48.
    EXPECT_EQ(surface.GetPixel(45, 45), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(50, 50), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(40, 48), kWhite);
    EXPECT_EQ(surface.GetPixel(56, 48), kWhite);
}

TEST_F(KeyFramePaintTest, ClipEditingShowsOriginCrossAndNoStage)
{
    CZivMovie clip;
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    clip.AddKeyFrame(pFrame);
    doc->ZvDocCurrentMovie = &clip;
    pFrame->Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(40, 30), 1.0f);
    doc->ZvDocCurrentMovie = movie;
    // No off-stage area and no stage frame: the stage colour everywhere but
    // the four strokes of the cross, whose centre stays free.
    EXPECT_EQ(surface.GetPixel(1, 1), kWhite);
    EXPECT_EQ(surface.GetPixel(7, 7), kWhite);
    EXPECT_EQ(surface.GetPixel(40 - 4, 30), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(40 + 6, 30), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(40, 30 - 3), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(40, 30 + 5), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(40, 30), kWhite);
    EXPECT_EQ(surface.GetPixel(40 - 1, 30), kWhite);
    EXPECT_EQ(surface.GetPixel(40 - 7, 30), kWhite);
    clip.DeleteContents();
}

TEST_F(KeyFramePaintTest, StoryboardCellHasOutlineAndShadow)
{
    AddRectangle(Frame(0), 10, 10, 20, 20, RGB(0, 128, 0));
    ASSERT_TRUE(surface.Create(kWidth, kHeight));
    surface.FillColor(kWhite);
    // A 80 x 48 page at half size: a 40 x 24 cell centred in the row, 5
    // pixels down: (27, 5)-(67, 29).
    Frame(0)->PaintStoryboardCell(&surface, 1, 0, 0, 3, 10, 0.5f, CRect(0, 0, 80, 48));
    EXPECT_EQ(surface.GetPixel(27, 15), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(67, 15), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(47, 5), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(47, 29), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(69, 15), RGB(204, 204, 204));
    EXPECT_EQ(surface.GetPixel(47, 31), RGB(204, 204, 204));
    EXPECT_EQ(surface.GetPixel(69, 5), kWhite);
    EXPECT_EQ(surface.GetPixel(40, 17), RGB(0, 128, 0));   // the shape at (37, 10) .. (47, 20)
}

// ---------------------------------------------------------------------------
// In-between frames of a tween between two key frames.

struct TweenPair
{
    qxtest::DrawnShape d;
    std::unique_ptr<NSidedByFrame> end;
    ~TweenPair() { end.reset(); }
};

// A red 24 x 16 rectangle at (8, 8) tweening to a blue outline moved to the
// right, grown by half, turned by 30 degrees and with one corner pulled out.
std::unique_ptr<TweenPair> MovingRectangle(int nBorder)
{
    auto p = std::make_unique<TweenPair>();
    p->d = qxtest::MakeDrawnShape(1, 1, 8.0f, 8.0f);
    p->d.shape->SetBorderThickness(nBorder);
    p->d.shape->SetBorderColor(RGB(0, 0, 0));
    p->d.shape->SetBodyColor(RGB(220, 30, 30));
    const float corners[4][2] = {{0, 0}, {24, 0}, {24, 16}, {0, 16}};
    for (const auto& c : corners)
        p->d.shape->AddLineVertex(c[0], c[1], 0);
    p->end.reset(static_cast<NSidedByFrame*>(p->d.shape->CloneFrame()));
    p->end->SetXTranslate(56.0f);
    p->end->SetYTranslate(20.0f);
    p->end->SetBodyColor(RGB(30, 60, 220));
    const double a = 30 * 3.14159265358979 / 180.0;
    for (int k = 0; k < 4; ++k) {
        float x = corners[k][0] * 1.5f, y = corners[k][1] * 1.5f;
        if (k == 2) {
            x += 8;
            y += 8;
        }
        p->end->GetVertex(k)->SetX(static_cast<float>(x * std::cos(a) - y * std::sin(a)));
        p->end->GetVertex(k)->SetY(static_cast<float>(x * std::sin(a) + y * std::cos(a)));
    }
    return p;
}

class TweenPaintTest : public PaintFixture
{
protected:
    CZivDoc doc;
};

TEST_F(TweenPaintTest, InBetweenFramesMatchReferences)
{
    auto p = MovingRectangle(1);
    CTweenShapeWV tween(&doc, 1, kWhite, p->d.shape.get(), 3, p->end.get(), 0);
    tween.Compute();
    for (int i = 1; i <= 3; ++i) {
        surface.FillColor(kWhite);
        tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, i);
        EXPECT_EQ(PixelsOffReference(surface, "tween_frame" + std::to_string(i) + ".png"), 0) << i;
    }
    // Half way the body colour is half way, and the shape has moved on.
    surface.FillColor(kWhite);
    tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 2);
    CRect rc;
    tween.GetBounds(rc, CPoint(0, 0), 1.0f, 2);
    const COLORREF mid = surface.GetPixel(rc.CenterPoint().x, rc.CenterPoint().y);
    EXPECT_NEAR(GetRValue(mid), 125, 4);
    EXPECT_NEAR(GetBValue(mid), 125, 4);
    EXPECT_GT(rc.left, 8);
    EXPECT_LT(rc.left, 56);
}

// The start frame is the key frame's shape: the rectangle as drawn, and
// the turned outline (slanted sides) with a see-through fill under a
// see-through border, where the fill's edges are as hard as the shape's.
TEST_F(TweenPaintTest, StartFrameAgreesWithTheKeyFrameShape)
{
    struct Case
    {
        int nBorder;
        BOOL bFromTurned;
        int nTransparency;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 100}}) {
        SCOPED_TRACE(c.nBorder);
        auto p = MovingRectangle(c.nBorder);
        NSidedByFrame* pStart = c.bFromTurned ? p->end.get() : p->d.shape.get();
        NSidedByFrame* pEnd = c.bFromTurned ? p->d.shape.get() : p->end.get();
        pStart->SetBodyTransparency(c.nTransparency);
        pStart->SetBorderTransparency(c.nTransparency);
        CTweenShapeWV tween(&doc, 1, kWhite, pStart, 3, pEnd, 0);
        tween.Compute();
        surface.FillColor(kWhite);
        tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 0);
        CDibSurface direct;
        ASSERT_TRUE(direct.Create(kWidth, kHeight));
        direct.FillColor(kWhite);
        ShapePaintArgs a;
        a.pSurface = &direct;
        pStart->Paint(a);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(surface.GetPixel(x, y), direct.GetPixel(x, y)) << x << "," << y;
    }
}

TEST_F(TweenPaintTest, BoundsFollowTheFrameAndASinglePointIsTwoByTwo)
{
    auto p = MovingRectangle(0);
    CTweenShapeWV tween(&doc, 1, kWhite, p->d.shape.get(), 3, p->end.get(), 0);
    tween.Compute();
    CRect rc;
    tween.GetBounds(rc, CPoint(0, 0), 1.0f, 0);
    EXPECT_EQ(rc, CRect(8, 8, 32, 24));
    tween.GetBounds(rc, CPoint(10, 0), 2.0f, 0);
    EXPECT_EQ(rc, CRect(26, 16, 74, 48));

    qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 5.0f, 5.0f);
    d.shape->AddLineVertex(10, 10, 0);
    std::unique_ptr<NSidedByFrame> end(static_cast<NSidedByFrame*>(d.shape->CloneFrame()));
    CTweenShapeWV single(&doc, 1, kWhite, d.shape.get(), 3, end.get(), 0);
    single.Compute();
    single.GetBounds(rc, CPoint(0, 0), 1.0f, 1);
    EXPECT_EQ(rc, CRect(14, 14, 16, 16));
    single.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 1);   // nothing to fill, no crash
    EXPECT_EQ(CountNonWhite(), 0);
    end.reset();
}

TEST_F(TweenPaintTest, SymbolBoundsInterpolateTheEndsEdgeByEdge)
{
    auto p = MovingRectangle(0);
    p->end.reset(static_cast<NSidedByFrame*>(p->d.shape->CloneFrame()));
    p->end->SetXTranslate(48.0f);
    CTweenSymbolShape tween(&doc, 1, kWhite, p->d.shape.get(), 3, p->end.get(), 0);
    tween.Compute();
    CRect rc;
    tween.GetBounds(rc, CPoint(0, 0), 1.0f, 2);
    EXPECT_EQ(rc, CRect(28, 8, 52, 24));
    tween.GetBounds(rc, CPoint(0, 0), 1.0f, 4);
    EXPECT_EQ(rc, CRect(48, 8, 72, 24));
}

TEST_F(TweenPaintTest, MaskTweenPaintsOnlyIntoTheMask)
{
    auto p = MovingRectangle(2);
    p->d.definition->SetIsMask(1);
    CTweenMaskWV tween(&doc, 1, p->d.shape.get(), 3, p->end.get(), 0);
    tween.Compute();
    mask.SetInUse(1);
    tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 0);   // the normal pass
    EXPECT_FALSE(mask.IsInUse());
    EXPECT_EQ(CountNonWhite(), 0);
    tween.Paint(&doc, &surface, &mask, 0, tween.IsMask(), CPoint(0, 0), 1.0f, 0);
    EXPECT_TRUE(mask.IsInUse());
    EXPECT_EQ(mask.GetCoverage(20, 16), 255);
    EXPECT_EQ(mask.GetCoverage(4, 40), 0);
    EXPECT_EQ(CountNonWhite(), 0);   // no border, no colour
}

TEST_F(TweenPaintTest, UnfilledWithoutBorderPaintsNothingAndShadowLiesUnder)
{
    auto p = MovingRectangle(0);
    p->d.shape->m_bFill = 0;
    p->end->m_bFill = 0;
    {
        CTweenShapeWV tween(&doc, 1, kWhite, p->d.shape.get(), 3, p->end.get(), 0);
        tween.Compute();
        tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 1);
        EXPECT_EQ(CountNonWhite(), 0);
    }
    p->d.shape->m_bFill = 1;
    p->end->m_bFill = 1;
    p->d.definition->m_bShadow = 1;
    p->d.definition->m_nShadowX = 4;
    p->d.definition->m_nShadowY = 4;
    p->d.definition->m_crShadow = RGB(0, 0, 0);
    p->d.definition->m_nShadowTransparency = 0;
    CTweenShapeWV tween(&doc, 1, kWhite, p->d.shape.get(), 3, p->end.get(), 0);
    tween.Compute();
    tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 0);
    EXPECT_EQ(surface.GetPixel(20, 16), RGB(220, 30, 30));
    EXPECT_EQ(surface.GetPixel(34, 26), RGB(0, 0, 0));   // shadow past the body's corner
}

} // namespace

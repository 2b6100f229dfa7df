/* Draws with GDI+ (GdipRecordMetafileFileName) into a metafile of EMF+
   records alone (EmfTypeEmfPlusOnly): wine-gdiplus-drawing.emf, a
   see-through rectangle of a colour, a rectangle drawn with a pen, an
   ellipse filled by a linear gradient, a zigzag of lines, a square with an
   elliptic hole turned by the world transform in a saved state, a triangle
   and a picture of 4 x 3 pixels stretched. Wine's GDI+ writes its fills of
   a colour as FillRects, its polygons and lines as paths (FillPath,
   DrawPath), its picture as a PNG in an image object (DrawImagePoints);
   it writes nothing for path gradients and strings.
   With it wine-gdiplus-plain.emf, the same drawing with the path turned
   itself rather than by the world transform, for the reference picture.
   Build: x86_64-w64-mingw32-gcc -O2 -o gdiplus-drawing.exe gdiplus-drawing.c -lgdiplus -lgdi32
   Run:   WINEPREFIX=/tmp/wineprefix WINEDEBUG=-all wine gdiplus-drawing.exe */
#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>

static int draw(const WCHAR* name, EmfType type, int plain)
{
    HDC ref = GetDC(NULL);
    GpRectF frame = {0, 0, 400, 300};
    GpMetafile* mf = NULL;
    if (GdipRecordMetafileFileName(name, ref, type, &frame, MetafileFrameUnitPixel, L"gdiplus-drawing", &mf) != Ok)
        return 1;
    ReleaseDC(NULL, ref);
    GpGraphics* g = NULL;
    GdipGetImageGraphicsContext((GpImage*)mf, &g);
    GpSolidFill* red = NULL;
    GdipCreateSolidFill(0x80E02020, &red);
    GdipFillRectangle(g, (GpBrush*)red, 20, 20, 150, 90);
    GpPen* blue = NULL;
    GdipCreatePen1(0xFF2040C0, 6, UnitPixel, &blue);
    GdipDrawRectangle(g, blue, 100, 60, 120, 80);
    GpPointF a = {240, 20}, b = {380, 20};
    GpLineGradient* lin = NULL;
    GdipCreateLineBrush(&a, &b, 0xFFFFD000, 0xFF008040, WrapModeTile, &lin);
    GdipFillEllipse(g, (GpBrush*)lin, 240, 20, 140, 100);
    GpPen* green = NULL;
    GdipCreatePen1(0xA0008000, 3, UnitPixel, &green);
    GpPointF zig[5] = {{20, 280}, {60, 200}, {100, 280}, {140, 200}, {180, 280}};
    GdipDrawLines(g, green, zig, 5);
    /* A turned square with a hole, in a saved state under a world
       transform; in the plain file the path itself is turned instead. */
    GpPath* path = NULL;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathRectangle(path, -60, -40, 120, 80);
    GdipAddPathEllipse(path, -30, -25, 60, 50);
    GpSolidFill* violet = NULL;
    GdipCreateSolidFill(0xFF8030C0, &violet);
    GpPen* black = NULL;
    GdipCreatePen1(0xFF000000, 2, UnitPixel, &black);
    GraphicsState st;
    if (plain) {
        GpMatrix* m = NULL;
        GdipCreateMatrix(&m);
        GdipTranslateMatrix(m, 300, 210, MatrixOrderPrepend);
        GdipRotateMatrix(m, 30, MatrixOrderPrepend);
        GdipTransformPath(path, m);
    } else {
        GdipSaveGraphics(g, &st);
        GdipTranslateWorldTransform(g, 300, 210, MatrixOrderPrepend);
        GdipRotateWorldTransform(g, 30, MatrixOrderPrepend);
    }
    GdipFillPath(g, (GpBrush*)violet, path);
    GdipDrawPath(g, black, path);
    if (!plain)
        GdipRestoreGraphics(g, st);
    GpPointF tri[3] = {{200, 160}, {250, 290}, {150, 290}};
    GpSolidFill* orange = NULL;
    GdipCreateSolidFill(0xFFF08020, &orange);
    GdipFillPolygon(g, (GpBrush*)orange, tri, 3, FillModeAlternate);
    /* A picture of 4 x 3 pixels, stretched, and a path gradient. */
    static UINT32 px[12] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF,
                            0xFF000000, 0xFF808080, 0xFFFF8000, 0xFF0080FF, 0xFF80FF00, 0xFF8000FF};
    GpBitmap* bmp = NULL;
    GdipCreateBitmapFromScan0(4, 3, 16, PixelFormat32bppARGB, (BYTE*)px, &bmp);
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    GdipDrawImageRect(g, (GpImage*)bmp, 20, 130, 80, 60);
    GpPointF star[4] = {{120, 150}, {170, 150}, {170, 190}, {120, 190}};
    GpPathGradient* pg = NULL;
    GdipCreatePathGradient(star, 4, WrapModeClamp, &pg);
    GdipSetPathGradientCenterColor(pg, 0xFFFFFFFF);
    ARGB edge = 0xFF0000A0; INT one = 1;
    GdipSetPathGradientSurroundColorsWithCount(pg, &edge, &one);
    GdipFillRectangle(g, (GpBrush*)pg, 120, 150, 50, 40);
    GpFontFamily* fam = NULL;
    GdipGetGenericFontFamilySansSerif(&fam);
    GpFont* font = NULL;
    GdipCreateFont(fam, 24, FontStyleBold, UnitPixel, &font);
    GpSolidFill* ink = NULL;
    GdipCreateSolidFill(0xFF203040, &ink);
    RectF box = {200, 125, 200, 40};
    GdipDrawString(g, L"GDI+ text", -1, font, &box, NULL, (GpBrush*)ink);
    GdipDeleteGraphics(g);
    GdipDisposeImage((GpImage*)mf);
    return 0;
}

int main(void)
{
    GdiplusStartupInput in = {1, NULL, FALSE, FALSE};
    ULONG_PTR token;
    GdiplusStartup(&token, &in, NULL);
    int r = draw(L"wine-gdiplus-drawing.emf", EmfTypeEmfPlusOnly, 0) | draw(L"wine-gdiplus-plain.emf", EmfTypeEmfPlusOnly, 1);
    GdiplusShutdown(token);
    return r;
}

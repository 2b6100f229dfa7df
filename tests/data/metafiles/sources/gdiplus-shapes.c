/* Draws with GDI+ (GdipRecordMetafileFileName) into a metafile of EMF+
   records alone (EmfTypeEmfPlusOnly): wine-gdiplus-shapes.emf, what
   wine-gdiplus-drawing.emf lacks: a pie drawn, cardinal curves (open, closed and drawn, closed and filled) of a
   tension, a region of a rectangle and an ellipse filled, clips (a
   rectangle, a path intersected, a region excluded, moved, then reset)
   over stripes, and a text of glyphs at their own positions (a driver
   string). Wine's GDI+ writes the pie and the curves as path objects
   (FillPath, DrawPath), and nothing for a filled pie, an arc or a texture
   brush's fill (each NotImplemented); it writes every object in one
   record, however large.
   With it wine-gdiplus-shapes-plain.emf, the same drawing with the region
   filled as four rectangles (overlapping, so that no seam shows between them) and an ellipse, for the reference picture.
   Build: x86_64-w64-mingw32-gcc -O2 -o gdiplus-shapes.exe gdiplus-shapes.c -lgdiplus -lgdi32
   Run:   WINEPREFIX=/tmp/wineprefix WINEDEBUG=-all wine gdiplus-shapes.exe */
#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>

static int draw(const WCHAR* name, int plain)
{
    HDC ref = GetDC(NULL);
    GpRectF frame = {0, 0, 480, 360};
    GpMetafile* mf = NULL;
    if (GdipRecordMetafileFileName(name, ref, EmfTypeEmfPlusOnly, &frame, MetafileFrameUnitPixel,
                                   L"gdiplus-shapes", &mf) != Ok)
        return 1;
    ReleaseDC(NULL, ref);
    GpGraphics* g = NULL;
    GdipGetImageGraphicsContext((GpImage*)mf, &g);
    GpPen* blue = NULL;
    GdipCreatePen1(0xFF2040C0, 4, UnitPixel, &blue);
    GpPen* green = NULL;
    GdipCreatePen1(0xFF008000, 5, UnitPixel, &green);
    /* A pie. */
    GdipDrawPie(g, blue, 140, 10, 120, 90, -60, 100);
    /* Cardinal curves. */
    GpPointF wave[5] = {{10, 170}, {50, 120}, {90, 170}, {130, 120}, {170, 170}};
    GdipDrawCurve2(g, green, wave, 5, 0.8f);
    GpPointF blob[4] = {{200, 120}, {280, 130}, {260, 190}, {190, 180}};
    GpSolidFill* orange = NULL;
    GdipCreateSolidFill(0xFFF09020, &orange);
    GdipFillClosedCurve2(g, (GpBrush*)orange, blob, 4, 0.6f, FillModeAlternate);
    GpPointF loop[3] = {{320, 120}, {390, 150}, {330, 190}};
    GdipDrawClosedCurve2(g, blue, loop, 3, 1.0f);
    /* A region: a rectangle joined with an ellipse, less a small rectangle. */
    GpRectF r1 = {10, 200, 100, 50};
    GpRegion* rgn = NULL;
    GdipCreateRegionRect(&r1, &rgn);
    GpPath* ell = NULL;
    GdipCreatePath(FillModeAlternate, &ell);
    GdipAddPathEllipse(ell, 60, 220, 80, 70);
    GdipCombineRegionPath(rgn, ell, CombineModeUnion);
    GpRectF hole = {30, 215, 30, 20};
    GdipCombineRegionRect(rgn, &hole, CombineModeExclude);
    GpSolidFill* violet = NULL;
    GdipCreateSolidFill(0xFF8030C0, &violet);
    if (plain) {
        GpRectF parts[4] = {{10, 200, 100, 15}, {10, 235, 100, 15}, {10, 200, 20, 50}, {60, 200, 50, 50}};
        GdipFillRectangles(g, (GpBrush*)violet, parts, 4);
        GdipFillEllipse(g, (GpBrush*)violet, 60, 220, 80, 70);
    } else {
        GdipFillRegion(g, (GpBrush*)violet, rgn);
    }
    /* Clips over stripes: a rectangle, an ellipse's path within it, then
       a region excluded, the whole moved; then reset. */
    GdipSetClipRect(g, 160, 200, 150, 100, CombineModeReplace);
    GpPath* clipEll = NULL;
    GdipCreatePath(FillModeAlternate, &clipEll);
    GdipAddPathEllipse(clipEll, 150, 190, 150, 110);
    GdipSetClipPath(g, clipEll, CombineModeIntersect);
    GpRectF notch = {200, 230, 40, 30};
    GpRegion* notchRgn = NULL;
    GdipCreateRegionRect(&notch, &notchRgn);
    GdipSetClipRegion(g, notchRgn, CombineModeExclude);
    GdipTranslateClip(g, 10, 5);
    GpSolidFill* teal = NULL;
    GdipCreateSolidFill(0xFF00A0A0, &teal);
    GpSolidFill* navy = NULL;
    GdipCreateSolidFill(0xFF202080, &navy);
    for (int i = 0; i < 8; ++i)
        GdipFillRectangle(g, (GpBrush*)(i % 2 ? teal : navy), 150 + 20 * i, 190, 20, 120);
    GdipResetClip(g);
    /* A text of glyphs at their own positions. */
    GpFontFamily* fam = NULL;
    GdipCreateFontFamilyFromName(L"DejaVu Sans", NULL, &fam);
    GpFont* font = NULL;
    GdipCreateFont(fam, 24, FontStyleBold, UnitPixel, &font);
    GpSolidFill* ink = NULL;
    GdipCreateSolidFill(0xFF203040, &ink);
    PointF pos[6] = {{400, 140}, {418, 140}, {436, 140}, {400, 175}, {418, 175}, {436, 175}};
    GdipDrawDriverString(g, L"ABCDEF", 6, font, (GpBrush*)ink, pos, DriverStringOptionsCmapLookup, NULL);
    GdipDeleteGraphics(g);
    GdipDisposeImage((GpImage*)mf);
    return 0;
}

int main(void)
{
    GdiplusStartupInput in = {1, NULL, FALSE, FALSE};
    ULONG_PTR token;
    GdiplusStartup(&token, &in, NULL);
    int r = draw(L"wine-gdiplus-shapes.emf", 0) | draw(L"wine-gdiplus-shapes-plain.emf", 1);
    GdiplusShutdown(token);
    return r;
}

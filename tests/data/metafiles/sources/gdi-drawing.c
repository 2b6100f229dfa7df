/* Draws two small pictures with the GDI into Windows metafiles
   (CreateMetaFile): wine-gdi-drawing.wmf in an anisotropic mapping,
   wine-gdi-lometric.wmf in tenths of a millimetre with y up.
   Build: x86_64-w64-mingw32-gcc -O2 -o gdi-drawing.exe gdi-drawing.c -lgdi32
   Run:   WINEPREFIX=/tmp/wineprefix WINEDEBUG=-all wine gdi-drawing.exe
   (in the folder the files should go to). */
#include <windows.h>

static HGDIOBJ Keep(HDC dc, HGDIOBJ o) { return SelectObject(dc, o); }

static int Anisotropic(const char* out)
{
    HDC dc = CreateMetaFileA(out);
    if (!dc)
        return 1;
    /* A window of 8000 x 6000 logical units on a viewport of 400 x 300. */
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetWindowExtEx(dc, 8000, 6000, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);
    SetViewportExtEx(dc, 400, 300, NULL);
    SetPolyFillMode(dc, ALTERNATE);
    SetBkMode(dc, TRANSPARENT);

    /* A frame round the picture, a thin black pen, no fill. */
    HPEN thin = CreatePen(PS_SOLID, 20, RGB(0, 0, 0));
    Keep(dc, thin);
    Keep(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 100, 100, 7900, 5900);

    /* A red triangle with a thick dark red outline. */
    HPEN thick = CreatePen(PS_SOLID, 120, RGB(120, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(230, 40, 40));
    Keep(dc, thick);
    Keep(dc, red);
    POINT tri[3] = {{600, 2600}, {2000, 500}, {3200, 2600}};
    Polygon(dc, tri, 3);

    /* A blue square with a square hole and a triangular hole, no outline. */
    HBRUSH blue = CreateSolidBrush(RGB(40, 80, 210));
    Keep(dc, GetStockObject(NULL_PEN));
    Keep(dc, blue);
    POINT holes[11] = {{4000, 500}, {7400, 500}, {7400, 2800}, {4000, 2800},
                       {4500, 900}, {5600, 900}, {5600, 2300}, {4500, 2300},
                       {6000, 2400}, {6600, 1000}, {7100, 2400}};
    INT counts[3] = {4, 4, 3};
    PolyPolygon(dc, holes, counts, 3);

    /* Lines of three widths: cosmetic, 60 and 200 units. */
    HPEN widths[3] = {CreatePen(PS_SOLID, 0, RGB(0, 120, 0)), CreatePen(PS_SOLID, 60, RGB(0, 120, 0)),
                      CreatePen(PS_SOLID, 200, RGB(0, 120, 0))};
    for (int i = 0; i < 3; ++i) {
        Keep(dc, widths[i]);
        MoveToEx(dc, 600, 3200 + 400 * i, NULL);
        LineTo(dc, 3400, 3200 + 400 * i);
    }

    /* Saved state: a yellow ellipse with an orange outline drawn with the
       window origin moved, then the state given back. */
    SaveDC(dc);
    HPEN orange = CreatePen(PS_SOLID, 80, RGB(240, 140, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(250, 220, 60));
    Keep(dc, orange);
    Keep(dc, yellow);
    SetWindowOrgEx(dc, -3400, -2600, NULL);
    Ellipse(dc, 800, 600, 2600, 2200);
    RestoreDC(dc, -1);
    /* Back to the state before: the 200-unit green pen and no shift. */
    HBRUSH grey = CreateSolidBrush(RGB(150, 150, 150));
    Keep(dc, grey);
    Rectangle(dc, 6400, 3400, 7400, 4400);

    /* Text in a font 500 units high. */
    HFONT font = CreateFontA(-500, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    Keep(dc, font);
    SetTextColor(dc, RGB(90, 30, 140));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOutA(dc, 600, 4700, "GDI metafile", 12);

    HMETAFILE mf = CloseMetaFile(dc);
    if (!mf)
        return 2;
    DeleteMetaFile(mf);
    return 0;
}

/* Tenths of a millimetre, y up: the picture spans x 0 to 2000, y 0 to -1500. */
static int LoMetric(const char* out)
{
    HDC dc = CreateMetaFileA(out);
    if (!dc)
        return 1;
    SetMapMode(dc, MM_LOMETRIC);
    SetBkMode(dc, TRANSPARENT);

    /* Two squares of a poly-polygon turning the same way under the winding
       rule (their overlap filled) and a third turning back (a hole). */
    SetPolyFillMode(dc, WINDING);
    HBRUSH teal = CreateSolidBrush(RGB(20, 150, 150));
    HPEN outline = CreatePen(PS_SOLID, 16, RGB(0, 60, 60));
    Keep(dc, teal);
    Keep(dc, outline);
    POINT wind[12] = {{100, -100}, {700, -100}, {700, -600}, {100, -600},
                      {400, -300}, {900, -300}, {900, -800}, {400, -800},
                      {200, -200}, {200, -500}, {500, -500}, {500, -200}};
    INT counts[3] = {4, 4, 4};
    PolyPolygon(dc, wind, counts, 3);

    /* Nested saved states: a magenta pen and brush, then a thick blue pen
       and a shifted origin; both given back at once. */
    SaveDC(dc);
    HPEN magenta = CreatePen(PS_SOLID, 24, RGB(200, 0, 160));
    HBRUSH pink = CreateSolidBrush(RGB(250, 170, 220));
    Keep(dc, magenta);
    Keep(dc, pink);
    RoundRect(dc, 1100, -100, 1900, -600, 240, 240);
    SaveDC(dc);
    HPEN blue = CreatePen(PS_SOLID, 60, RGB(30, 40, 200));
    Keep(dc, blue);
    SetWindowOrgEx(dc, -1000, 700, NULL);
    POINT zig[5] = {{100, -100}, {300, -500}, {500, -100}, {700, -500}, {900, -100}};
    Polyline(dc, zig, 5);
    RestoreDC(dc, -2);
    /* The teal brush and thin outline again, the origin back at 0. */
    Ellipse(dc, 200, -900, 800, -1400);

    /* Centred text on its baseline, 120 units to the em. */
    HFONT font = CreateFontA(-120, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    Keep(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOutA(dc, 1500, -1300, "tenths of a mm", 14);

    HMETAFILE mf = CloseMetaFile(dc);
    if (!mf)
        return 2;
    DeleteMetaFile(mf);
    return 0;
}

int main(void)
{
    int rc = Anisotropic("wine-gdi-drawing.wmf");
    return rc ? rc : LoMetric("wine-gdi-lometric.wmf");
}

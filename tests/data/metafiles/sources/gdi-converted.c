/* Draws a small picture with the GDI into an enhanced metafile
   (CreateEnhMetaFile), then has the GDI convert it to a Windows metafile
   (GetWinMetaFileBits, anisotropic): wine-gdi-converted.wmf.
   Build: x86_64-w64-mingw32-gcc -O2 -o gdi-converted.exe gdi-converted.c -lgdi32
   Run:   WINEPREFIX=/tmp/wineprefix WINEDEBUG=-all wine gdi-converted.exe
   (in the folder the file should go to). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    /* 400 x 300 pixels of the reference device, in hundredths of a mm. */
    HDC ref = GetDC(NULL);
    const int wide = GetDeviceCaps(ref, HORZSIZE) * 100 * 400 / GetDeviceCaps(ref, HORZRES);
    const int high = GetDeviceCaps(ref, VERTSIZE) * 100 * 300 / GetDeviceCaps(ref, VERTRES);
    RECT frame = {0, 0, wide, high};
    HDC dc = CreateEnhMetaFileA(ref, NULL, &frame, "gdi-converted\0converted\0");
    if (!dc)
        return 1;
    SetBkMode(dc, TRANSPARENT);

    /* A thin frame. */
    HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectObject(dc, thin);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 5, 5, 395, 295);

    /* A red rectangle with a thick outline, a blue ellipse. */
    HPEN thick = CreatePen(PS_SOLID, 6, RGB(110, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(230, 40, 40));
    SelectObject(dc, thick);
    SelectObject(dc, red);
    Rectangle(dc, 20, 20, 140, 100);
    HBRUSH blue = CreateSolidBrush(RGB(40, 80, 210));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, blue);
    Ellipse(dc, 170, 20, 290, 100);

    /* A green square with a hole, alternate rule. */
    HBRUSH green = CreateSolidBrush(RGB(40, 160, 70));
    SelectObject(dc, green);
    SetPolyFillMode(dc, ALTERNATE);
    POINT ring[8] = {{300, 20}, {385, 20}, {385, 100}, {300, 100}, {320, 40}, {365, 40}, {365, 80}, {320, 80}};
    INT counts[2] = {4, 4};
    PolyPolygon(dc, ring, counts, 2);

    /* A thick curve of two Bezier segments (which the conversion leaves
       out: a Windows metafile has no Bezier record). */
    HPEN purple = CreatePen(PS_SOLID, 5, RGB(140, 30, 160));
    SelectObject(dc, purple);
    POINT curve[7] = {{20, 250}, {60, 130}, {120, 130}, {160, 250}, {190, 330}, {230, 130}, {260, 200}};
    PolyBezier(dc, curve, 7);

    /* An orange rounded rectangle. */
    HPEN dark = CreatePen(PS_SOLID, 3, RGB(90, 50, 0));
    HBRUSH orange = CreateSolidBrush(RGB(245, 160, 30));
    SelectObject(dc, dark);
    SelectObject(dc, orange);
    RoundRect(dc, 280, 140, 385, 220, 30, 30);

    /* A line of text. */
    HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    SelectObject(dc, font);
    SetTextColor(dc, RGB(20, 20, 120));
    TextOutA(dc, 270, 250, "GDI", 3);

    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    UINT size = GetWinMetaFileBits(emf, 0, NULL, MM_ANISOTROPIC, ref);
    if (size == 0)
        return 2;
    BYTE* bits = malloc(size);
    if (GetWinMetaFileBits(emf, size, bits, MM_ANISOTROPIC, ref) != size)
        return 3;
    FILE* out = fopen("wine-gdi-converted.wmf", "wb");
    fwrite(bits, 1, size, out);
    fclose(out);
    ReleaseDC(NULL, ref);
    return 0;
}

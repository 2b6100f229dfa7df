/* Draws S-shaped Bezier curves with the GDI into an enhanced metafile
   (CreateEnhMetaFile): wine-gdi-curves.emf, a stroked POLYBEZIER and a
   filled and stroked path of two S-shaped POLYBEZIERTO segments, in a
   thin frame.
   Build: x86_64-w64-mingw32-gcc -O2 -o gdi-curves.exe gdi-curves.c -lgdi32
   Run:   WINEPREFIX=/tmp/wineprefix WINEDEBUG=-all wine gdi-curves.exe
   (in the folder the file should go to). */
#include <windows.h>

int main(void)
{
    /* 400 x 300 pixels of the reference device, in hundredths of a mm. */
    HDC ref = GetDC(NULL);
    const int wide = GetDeviceCaps(ref, HORZSIZE) * 100 * 400 / GetDeviceCaps(ref, HORZRES);
    const int high = GetDeviceCaps(ref, VERTSIZE) * 100 * 300 / GetDeviceCaps(ref, VERTRES);
    RECT frame = {0, 0, wide, high};
    HDC dc = CreateEnhMetaFileA(ref, "wine-gdi-curves.emf", &frame, "gdi-curves\0S curves\0");
    ReleaseDC(NULL, ref);
    if (!dc)
        return 1;
    SetBkMode(dc, TRANSPARENT);

    /* A thin frame round the picture, no fill. */
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 5, 5, 395, 295);

    /* A thick dark blue S across the top, one segment. */
    HPEN thick = CreatePen(PS_SOLID, 8, RGB(20, 40, 160));
    SelectObject(dc, thick);
    POINT s[4] = {{20, 110}, {120, -40}, {260, 260}, {380, 60}};
    PolyBezier(dc, s, 4);

    /* An orange wave of two S segments over a straight bottom, filled and
       outlined in black. */
    HPEN black = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HBRUSH orange = CreateSolidBrush(RGB(250, 140, 20));
    SelectObject(dc, black);
    SelectObject(dc, orange);
    BeginPath(dc);
    MoveToEx(dc, 20, 200, NULL);
    POINT w[6] = {{80, 120}, {140, 280}, {200, 200}, {260, 120}, {320, 280}, {380, 200}};
    PolyBezierTo(dc, w, 6);
    LineTo(dc, 380, 280);
    LineTo(dc, 20, 280);
    CloseFigure(dc);
    EndPath(dc);
    StrokeAndFillPath(dc);

    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    return 0;
}

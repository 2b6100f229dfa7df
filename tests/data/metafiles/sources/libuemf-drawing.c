/* Draws a small picture with libUEMF's WMF record writer (uwmf.h):
   libuemf-drawing.wmf, a placeable file of 1,440 units to the inch in an
   anisotropic mapping.
   Build: gcc -O2 -o libuemf-drawing libuemf-drawing.c -luemf
   Run:   ./libuemf-drawing (in the folder the file should go to) */
#include <stdlib.h>
#include <string.h>
#include <uwmf.h>

static WMFTRACK* wt;
static WMFHANDLES* wht;

static void Put(char* rec) { wmf_append((U_METARECORD*)rec, wt, 1); }
static U_POINT16 P(int x, int y) { U_POINT16 p = {x, y}; return p; }
static U_RECT16 R(int l, int t, int r, int b) { return U_RECT16_set(P(l, t), P(r, b)); }

/* A new pen or brush selected, the one before deleted. */
static uint32_t pen, brush;
static int havePen, haveBrush;
static void Pen(uint16_t style, uint16_t width, U_COLORREF color)
{
    uint32_t old = pen;
    Put(wcreatepenindirect_set(&pen, wht, U_PEN_set(style, width, color)));
    Put(wselectobject_set(pen, wht));
    if (havePen)
        Put(wdeleteobject_set(&old, wht));
    havePen = 1;
}
static void Brush(uint16_t style, U_COLORREF color)
{
    uint32_t old = brush;
    Put(wcreatebrushindirect_set(&brush, wht, U_WLOGBRUSH_set(style, color, 0)));
    Put(wselectobject_set(brush, wht));
    if (haveBrush)
        Put(wdeleteobject_set(&old, wht));
    haveBrush = 1;
}

int main(void)
{
    if (wmf_start("libuemf-drawing.wmf", 1 << 16, 1 << 12, &wt) || wmf_htable_create(128, 128, &wht))
        return 1;
    /* 4 x 3 inches, 1,440 units to the inch. */
    U_PAIRF* size = U_PAIRF_set(4.0f, 3.0f);
    wmf_header_append((U_METARECORD*)U_WMRHEADER_set(size, 1440), wt, 1);
    free(size);
    Put(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Put(U_WMRSETWINDOWORG_set(P(0, 0)));
    Put(U_WMRSETWINDOWEXT_set(P(5760, 4320)));
    Put(U_WMRSETBKMODE_set(U_TRANSPARENT));
    Put(U_WMRSETPOLYFILLMODE_set(U_WINDING));
    Put(wlinejoin_set(U_WPS_JOIN_MITER));

    /* A frame. */
    Pen(U_PS_SOLID, 15, U_RGB(0, 0, 0));
    Brush(U_BS_NULL, U_RGB(0, 0, 0));
    Put(U_WMRRECTANGLE_set(R(60, 60, 5700, 4260)));

    /* A red rounded rectangle with a thick outline. */
    Pen(U_PS_SOLID, 90, U_RGB(110, 0, 0));
    Brush(U_BS_SOLID, U_RGB(230, 50, 40));
    Put(U_WMRROUNDRECT_set(500, 400, R(300, 300, 2300, 1600)));

    /* A poly-polygon of two squares apart, the second with a hole turning
       back. */
    Pen(U_PS_NULL, 0, U_RGB(0, 0, 0));
    Brush(U_BS_SOLID, U_RGB(40, 90, 210));
    {
        const U_POINT16 pts[] = {{2800, 300}, {3900, 300}, {3900, 1200}, {2800, 1200},
                                 {4100, 800}, {5400, 800}, {5400, 2000}, {4100, 2000},
                                 {4700, 1100}, {4700, 1700}, {5100, 1700}, {5100, 1100}};
        const uint16_t counts[] = {4, 4, 4};
        Put(U_WMRPOLYPOLYGON_set(3, counts, pts));
    }

    /* A green star of one polygon with a dashed dark outline. */
    Pen(U_PS_DASH, 1, U_RGB(0, 60, 0));
    Brush(U_BS_SOLID, U_RGB(60, 180, 80));
    {
        const U_POINT16 star[] = {{1200, 1900}, {1500, 2800}, {2400, 2800}, {1650, 3300}, {1950, 4100},
                                  {1200, 3600}, {450, 4100}, {750, 3300}, {100, 2800}, {900, 2800}};
        Put(U_WMRPOLYGON_set(10, star));
    }

    /* A pie, a chord and an arc. */
    Pen(U_PS_SOLID, 40, U_RGB(90, 60, 0));
    Brush(U_BS_SOLID, U_RGB(250, 210, 50));
    Put(U_WMRPIE_set(P(3700, 2300), P(2700, 3000), R(2600, 2200, 3800, 3400)));
    Brush(U_BS_SOLID, U_RGB(240, 140, 200));
    Put(U_WMRCHORD_set(P(5500, 2700), P(4100, 2700), R(4000, 2200, 5600, 3400)));
    Pen(U_PS_SOLID, 120, U_RGB(150, 0, 150));
    Put(U_WMRARC_set(P(5400, 4000), P(2900, 4000), R(2800, 3500, 5500, 4500)));

    /* A polyline with round joins (a line-join escape before its pen). */
    Put(wlinejoin_set(U_WPS_JOIN_ROUND));
    Pen(U_PS_SOLID, 60, U_RGB(0, 110, 110));
    {
        const U_POINT16 zig[] = {{2600, 3700}, {3000, 3400}, {3400, 3700}, {3800, 3400}, {4200, 3700}};
        Put(U_WMRPOLYLINE_set(5, zig));
    }
    Put(U_WMREOF_set());
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wht);
    return 0;
}

// The fill pass of a shape outline: picks the fill kind for the outline and
// runs the polygon filler on it once. Built on the stack, rendered, dropped;
// it owns nothing it is given.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"
#include "view/BitmapPolygon.h"
#include "view/Polygon.h"

#include <memory>

class CDibSurface;
class CGradient;
class CMask;
struct GradientPixelTable;

class CRenderPolygon
{
public:
    // pPoints: the outline point buffer, x and y in sub-pixel units.
    // pBitmap / pGradient: null unless the outline has that fill.
    CRenderPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bAntiAlias, unsigned nSubLines,
                   unsigned nShift, int nPoints, const PolygonPoint* pPoints, COLORREF crFill, int nTransparency,
                   BOOL bGlyph, int nGlyphLeft, int nGlyphWidth, BOOL bGreenTint, BOOL bBlueTint,
                   const BitmapFillImage* pBitmap, const CGradient* pGradient, const RECT& rcGradient, float fScale,
                   int nReserved, POINT ptReference, float a, float b, float c, float d, float e, float f, float g,
                   float h, float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX, float fBitmapOffsetY,
                   float fOriginX, float fOriginY);
    virtual ~CRenderPolygon();
    CRenderPolygon(const CRenderPolygon&) = default;
    CRenderPolygon& operator=(const CRenderPolygon&) = delete;

    // While the surface collects fills for its bands (CPaintBands), a fill
    // that can be painted in bands goes to them; any other first paints
    // what they hold.
    void Render();
    // The fill ends with the row above a bottom on a row boundary, as the
    // exported movie shows it, instead of drawing the closing row below it.
    void LeaveOutClosingRow() { m_bClosingRow = false; }
    // The outline was raised by this many sub-lines so that the rows are
    // sampled at their centres; its level edges blend the rows they lay in.
    void RaisedBy(int nSubLines) { m_nRaise = nSubLines; }
    // The same fill into another surface from another copy of its outline.
    void RenderInto(CDibSurface* pSurface, const PolygonPoint* pPoints) const;
    // Whether the fill of this outline writes only the rows of its points
    // (the top one to the one above the bottom one) and reads no pixel:
    // the aliased span fill's.
    bool WritesOnlyItsRows(const PolygonPoint* pPoints, int nPoints) const;

private:
    // Whether the fill paints the device context's aliased polygon (no
    // restart points in the outline given).
    bool UsesDC(bool bRestart) const;
    // Whether the fill reads nothing but its outline and the pixels it
    // covers (no mask, no shared image buffer); the device context of a
    // band paints the band's rows.
    bool PaintsInBands() const;

    // The opaque, plain, unmasked fill without anti-aliasing: the pixels of
    // the device context's own polygon, painted by the aliased span fill.
    void RenderWithDC(const PolygonPoint* pPoints);
    // Fills the outline with the kind, its closing row as this fill has it.
    void FillWith(CPolygon& polygon, const PolygonPointList& list) const;
    // The same for the colour, gradient and picture kinds, in whole pixels
    // by the pixels' centres.
    void FillColourWith(CPolygon& polygon, const PolygonPointList& list) const;

    CDibSurface* m_pSurface;
    CMask* m_pMask;
    BOOL m_bUseMask;
    BOOL m_bAntiAlias;
    unsigned m_n;
    unsigned m_s;
    int m_nPoints;
    const PolygonPoint* m_pPoints;
    COLORREF m_crFill;
    int m_nTransparency;
    BOOL m_bGlyph;
    int m_nGlyphLeft;
    int m_nGlyphWidth;
    BOOL m_bGreenTint;
    BOOL m_bBlueTint;
    const BitmapFillImage* m_pBitmap;
    const CGradient* m_pGradient;
    // The gradient's pixel table, taken on the first Render (on the thread
    // that collects the fills): the bands' copies share it.
    std::shared_ptr<const GradientPixelTable> m_pPixelTable;
    RECT m_rcGradient;
    float m_fScale;
    int m_nReserved;
    POINT m_ptReference;
    float m_a, m_b, m_c, m_d;
    float m_e, m_f, m_g, m_h;
    float m_fFillOffsetX, m_fFillOffsetY;
    float m_fBitmapOffsetX, m_fBitmapOffsetY;
    float m_fOriginX, m_fOriginY;
    bool m_bClosingRow = true;
    int m_nRaise = 0;
};

// Gradient fills of the polygon filler: every pixel takes the colour of its
// own position in the gradient, looked up in the gradient's 256-entry tables.
// A fill reads a table of pixel words (tint applied), given or made once for
// itself; a run then steps the position along its row and reads the table,
// the kind's index computed inline.
#pragma once

#include "platform/Geometry.h"
#include "view/Polygon.h"

// What a gradient fill reads of a gradient: its kind, its centre as
// fractions of the gradient box, and its four colour tables of 256 entries
// each: red, green, blue, transparency (0 opaque).
struct GradientColorTable
{
    BOOL bLinear;
    float fCenterX;
    float fCenterY;
    const int* pRed;
    const int* pGreen;
    const int* pBlue;
    const int* pTransparency;
};

// Index 0..255 of a squared distance from the centre: the distance is
// clamped into 0..65536 and the index is min(255, floor(sqrt(distance))).
int GradientRadialIndex(long long nSquaredDistance);

// Whether opaque radial runs work out sixteen pixels at a time with the
// processor's 512-bit units where it has them (the default), or four at a
// time as every processor can; for comparing the two. Returns whether the
// wide units are used from now on.
bool SetGradientWideRuns(bool bWide);

// A gradient's tables as a fill reads them, tint applied: for each index
// -1 .. 256 (the ends repeating entries 0 and 255) the pixel word and the
// table transparency; the words by the whole square root of a radial
// run's squared distance (the roots past 255 reading entry 255); and
// whether no entry lets the old pixel through. Made once, it may serve
// every fill of the gradient, on any thread, until its tables change.
struct GradientPixelTable
{
    struct Entry
    {
        DWORD px;
        int t;
    };
    static constexpr int kEntries = 258;
    static constexpr int kRootWords = 363;
    Entry entries[kEntries];
    DWORD rootWords[kRootWords];
    // The bytes 0, 1 and 2 of the root words 0 .. 255, one table each,
    // for the runs that look them up in the vector registers.
    alignas(64) unsigned char rootBytes[3][256];
    bool bOpaque;
    // No word has a byte 3 (the byte tables then make the words whole).
    bool bThreeBytes;

    // From the tables (none given read black).
    void Build(const GradientColorTable& gradient, BOOL bGreenTint, BOOL bBlueTint);
};

class CGradientPolygon : public CTransparentPolygon
{
public:
    CGradientPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                     unsigned nShift, const GradientColorTable& gradient, const RECT& rcBox, BOOL bGreenTint,
                     BOOL bBlueTint, float fScale, float a, float b, float c, float d, float e, float f, float g,
                     float h, float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX, float fBitmapOffsetY,
                     float fOriginX, float fOriginY);

    BOOL IsGradientFill() const override { return 1; }
    void Prepare() override;
    void FillRun(int x0, int x1, int row) override;
    void LeftEdgePixel(int col, int row, long long xL) override;
    void RightEdgePixel(int col, int row, long long xR) override;
    void LeftRamp(long long start, long long end, int y, int dir) override;
    void RightRamp(long long start, long long end, int y, int dir) override;
    void MaskedRun(int x0, int x1, int row) override;
    // Its runs write one pixel as well.
    void CentreRun(int x0, int x1, int row) override { FillRun(x0, x1, row); }
    // The table index of a position (u, v) relative to the gradient centre.
    virtual int GradientIndex(long long u, long long v) const;

    // The table colour of surface pixel (x, y) and its table transparency
    // (once prepared).
    COLORREF ColorAt(int x, int y, int& nTransparency) const;

    // One table entry: the pixel word and the table transparency.
    using Entry = GradientPixelTable::Entry;

    // The table made already for this fill's gradient and tints (by
    // default the fill makes its own when prepared); held while the fill
    // lasts.
    void UsePixelTable(const GradientPixelTable* pTable) { m_pShared = pTable; }

protected:
    enum class Kind
    {
        None,
        Linear,
        Radial
    };
    // Which index a run computes inline; None: GradientIndex per pixel.
    virtual Kind GetKind() const { return Kind::None; }

    int LinearIndex(long long u, long long v) const;
    int RadialIndex(long long u, long long v) const;
    // The same from the position in the gradient's own room.
    int LinearIndexOf(long long p) const;
    int RadialIndexOf(long long pu, long long pv) const;
    int IndexAt(int x, int y) const;
    const Entry& EntryAt(int x, int y) const { return m_entries[IndexAt(x, y) + 1]; }
    // The same, the common radial fill's index (both matrices the identity)
    // worked out in line: for its end pixels and ramps.
    const Entry& EntryOf(int x, int y) const;
    template <Kind K>
    void FillRunOf(int x0, int x1, int row);
    // The run from plain conversions where no clamp can act; false (nothing
    // written) where one might.
    template <Kind K>
    bool SpanOf(DWORD* p, int x0, int x1, int row) const;
    // Writes the entry's colour over an old pixel word.
    static DWORD Over(DWORD old, const Entry& e);
    // The same for a colour worked out from the old one (end pixels, ramps).
    void WriteColor(int x, int y, COLORREF crOld, COLORREF cr, int t);
    GradientColorTable m_gradient;
    // The fill's own table, where none was given.
    GradientPixelTable m_own;
    const GradientPixelTable* m_pShared = nullptr;
    // The table's entries and root words (once prepared).
    const Entry* m_entries = m_own.entries;
    const DWORD* m_rootWords = m_own.rootWords;
    // The table's byte tables where the runs look them up in the wide
    // units (null: they read the root words).
    const unsigned char (*m_rootBytes)[256] = nullptr;
    // No entry lets the old pixel through.
    bool m_bOpaque = false;
    // The ends of the last opaque radial run (both matrices the identity)
    // and their words: an end pixel there mixes its entry's word without
    // working out its index again or reading back what the run wrote.
    // An end already mixed is no longer one (m_nRunRow -1: none).
    int m_nRunRow = -1;
    int m_nRunX0 = 0;
    int m_nRunX1 = 0;
    DWORD m_dwRunFirst = 0;
    DWORD m_dwRunLast = 0;
    // Both matrices are the identity (once prepared).
    bool m_bIdentity = false;
    // The kind's index, known once prepared (None: GradientIndex).
    Kind m_kind = Kind::None;
    int m_nLeft, m_nTop, m_nRight, m_nBottom;
    long long m_kx, m_ky;
    int m_cx, m_cy;
    int m_ox, m_oy;
    float m_a, m_b, m_c, m_d;
    float m_e, m_f, m_g, m_h;
    float m_i11 = 1, m_i12 = 0, m_i21 = 0, m_i22 = 1;
    float m_j11 = 1, m_j12 = 0, m_j21 = 0, m_j22 = 1;
};

class CLinGradientPolygon : public CGradientPolygon
{
public:
    using CGradientPolygon::CGradientPolygon;
    int GradientIndex(long long u, long long v) const override;

protected:
    Kind GetKind() const override { return Kind::Linear; }
};

class CRadGradientPolygon : public CGradientPolygon
{
public:
    CRadGradientPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                        unsigned nShift, const GradientColorTable& gradient, const RECT& rcBox, BOOL bGreenTint,
                        BOOL bBlueTint, float fScale, float a, float b, float c, float d, float e, float f, float g,
                        float h, float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX, float fBitmapOffsetY,
                        float fOriginX, float fOriginY);
    int GradientIndex(long long u, long long v) const override;

protected:
    Kind GetKind() const override { return Kind::Radial; }
};

// The anti-aliased scan-line polygon filler and its plain colour kinds.
//
// Coordinates arrive in sub-pixel units: pixels times the sub-line count
// n = 1 << s. Edges are stepped on every sub-line, but a pixel row is drawn
// once, from the state of its first sub-line (its row start). The two end
// pixels of a span are weighted by the sub-pixel x of their edge, and an edge
// that jumped more than two whole pixels since the previous row start gets a
// horizontal blend ramp across the jumped pixels instead of its end pixel.
// The fill rule is even-odd.
//
// CPolygon owns the geometry; a kind decides what a run, an end pixel or a
// ramp writes into its target (the drawing surface, the clip mask or the
// footprint grid).
#pragma once

#include "model/PolygonPoint.h"
#include "platform/WinTypes.h"

#include <climits>
#include <cstdint>
#include <memory>

class CDibSurface;
class CMask;

// A point list of PolygonPoint records: x and y in sub-pixel units and the
// restart flag, which starts a new outline (no edge joins the point to the
// one before it); the fourth word is not read. The point before point 0 is
// the last point, so the list closes by itself unless point 0 carries the
// flag.
struct PolygonPointList
{
    int nCount;
    const PolygonPoint* pPoints;
};

// One edge while a fill runs, as the active edges keep it by value (their
// array starts on a cache line): what each sub-line's step reads and
// writes fills one line. x, step and the error terms are 64-bit so that
// any pair of 32-bit vertices steps exactly.
struct PolygonEdge
{
    long long x;         // current x, sub-pixels
    long long rowStep;   // what a whole pixel row of n sub-lines adds to x
    long long step;      // whole part of |dx| / height, signed
    long long error;
    long long increment;
    long long height;
    long long rowsLeft;  // sub-lines still to step
    unsigned rowIncrement; // what a row adds to the error, before its carry
    int direction;       // +1 when x grows downward, else -1
};
static_assert(sizeof(PolygonEdge) == 64, "an active edge fills one cache line");

// An edge of the edge table: its state on its first sub-line and what only
// the table reads.
struct PolygonTableEdge
{
    PolygonEdge edge;
    int topY;            // active on topY <= y < bottomY
    int bottomY;
    int order;           // build order, breaks ties in the edge table
    // No edge of its contour ends where it starts (the contour turns down
    // on both sides of its top, or ends there): the active edges change
    // at its top by more than one edge following another.
    bool bStartsPiece;
};

class CPolygon
{
public:
    // Entries per row that remember previous positions for the ramps.
    static constexpr int kTrackedEdges = 20;
    // Sub-lines with more active edges than this are stepped one by one.
    static constexpr int kRowStepEdges = 64;

    CPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
             unsigned nShift, BOOL bGreenTint, BOOL bBlueTint);
    virtual ~CPolygon();
    CPolygon(const CPolygon&) = delete;
    CPolygon& operator=(const CPolygon&) = delete;

    // Draws a span of sub-line y from xL to xR (sub-pixels, both inside);
    // answers whether it drew.
    virtual BOOL DrawSpan(int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd);
    virtual BOOL IsBitmapFill() const { return 0; }
    virtual BOOL IsGradientFill() const { return 0; }
    virtual BOOL DrawsClosingRow() const { return 0; }
    virtual void Prepare() {}
    virtual void CollectSubLine(int y);
    virtual void EmitRow(int y);
    virtual void FillRun(int, int, int) {}
    virtual void LeftEdgePixel(int, int, long long) {}
    virtual void RightEdgePixel(int, int, long long) {}
    virtual void LeftRamp(long long, long long, int, int) {}
    virtual void RightRamp(long long, long long, int, int) {}
    virtual void MaskedRun(int, int, int) {}
    // 0 only when the edges cannot be allocated; 1 otherwise, also when
    // nothing was drawn.
    virtual int Fill(const PolygonPointList& list);
    // In whole pixels (one sub-line): fills the pixels whose centres lie
    // inside, the very pixels the aliased fill of an opaque colour paints
    // (QxAliasedFill), through CentreRun or, through a mask in use,
    // MaskedRun; so that two kinds sharing an edge leave no pixel between
    // them. An outline too far out for that is filled by Fill.
    int FillAtPixelCentres(const PolygonPointList& list);
    // A run of whole pixels x0 .. x1 of one row, one pixel too.
    virtual void CentreRun(int x0, int x1, int row) { FillRun(x0, x1, row); }
    // Leaves out the closing row of the kinds that draw one (DrawsClosingRow):
    // a bottom on a row boundary then ends the fill with the row above it,
    // the rows a player fills by their pixels' centres.
    void LeaveOutClosingRow() { m_bClosingRow = false; }
    // The sub-lines the outline was raised by to sample the rows at their
    // centres (0 to n - 1): a level edge then blends the row it lies in
    // as it lay before it was raised.
    void SetRowPhase(int nSubLines) { m_nRowPhase = nSubLines & static_cast<int>(m_n - 1); }

protected:
    // Pixel columns and rows at and beyond which nothing of this kind shows.
    void SetTargetSize(int nCols, int nRows)
    {
        m_nTargetCols = nCols;
        m_nTargetRows = nRows;
    }
    bool MaskClips() const;

    // The edge block of one fill, the edge table in scan order and the
    // active edges in x order.
    bool AllocateEdges(int nCount);
    void FreeEdges();
    void BuildEdgeTable(const PolygonPointList& list);
    bool HasEdgesLeft() const { return m_nTableNext < m_nTableCount || m_nActive > 0; }
    int FirstTopY() const { return m_ppTable[0]->topY; }
    // The top of the next edge of the table (INT_MAX past its end), kept
    // at hand for the check of every sub-line.
    void NoteNextTop() { m_nNextTop = m_nTableNext < m_nTableCount ? m_ppTable[m_nTableNext]->topY : INT_MAX; }
    // Brings every edge that starts above sub-line y to its state on y at
    // once (edges that end before y are dropped): the scan of a far-off
    // outline starts where it can show.
    void SkipTo(int y);
    void AddStartingEdges(int y);
    void AdvanceActiveEdges();
    void SortActiveEdges();
    // Steps the edges from sub-line y over the sub-lines after it at once,
    // up to the next row start or the outline's last sub-line, which draw
    // nothing: the edges that end on the way are dropped, those that start
    // on the way join the list, where the list's order comes out as the
    // single sub-lines would leave it. Answers how many sub-lines it
    // stepped (0: none, the caller steps one).
    int StepSubLines(int y, int nStop);
    // The first sub-line that can no longer show anything.
    int StopSubLine() const;
    // Where the scan starts, the edges brought to their state there.
    int StartSubLine(const PolygonPointList& list);
    bool HasTiedActiveEdges() const;
    bool IsRowStart(int y) const { return y >= 0 && (y & static_cast<int>(m_n - 1)) == 0; }

    // Rows crossed by a level edge part way down. The sub-lines of the
    // level edges that lie inside a row, in scan order, are kept with the
    // edge table; a surface row they cross is kept as it was before the
    // fill, each part of the row is drawn over that from the state of its
    // first sub-line, and the parts are summed by their heights.
    // Whether this kind blends them: the kinds that paint the surface do
    // (LevelEdgesBlendable), the others draw from the row starts alone.
    virtual bool BlendsLevelEdges() const { return false; }
    bool LevelEdgesBlendable() const;
    void NoteNextLevel()
    {
        m_nNextLevel = m_nLevelNext < m_nLevelCount ? m_pLevels[m_nLevelNext] : INT_MAX;
    }
    // What a level edge asks of sub-line y, called on every sub-line the
    // scan reaches (before its spans are collected), and at the scan's end
    // (bCut: it stopped below the target).
    void FollowLevelEdges(int y);
    void EndLevelEdges(bool bCut);
    // The next sub-line FollowLevelEdges acts on (INT_MAX: none).
    int NextLevelEvent() const { return m_nNextEvent; }
    bool FollowsLevelEdges(int y) const { return y >= m_nNextEvent; }
    void NoteNextLevelEvent();
    // The row a level sub-line blends, and the end of the blended row's
    // sub-lines (the row's sub-lines less the phase).
    int LevelRowOf(int y) const { return (y + m_nRowPhase) >> m_s; }
    int BlendEnd() const { return (m_nBlendRow + 1) * static_cast<int>(m_n) - m_nRowPhase; }
    // Keeps the row as it is (y: the sub-line the scan is on, inside the
    // row's sub-lines).
    void BeginRowBlend(int row, int y);
    // On a level sub-line: the part above it is summed, the row put back
    // and the part below drawn.
    void BlendLevelSubLine(int y);
    void DrawPartFrom(int y);
    // Sums the last part of the blended row and writes the row.
    void EndRowBlend();
    void AddRowPart(int nHeight);

    // The spans of a row start, with what a kind writes bound once for the
    // whole fill: Hooks calls the kind's runs, end pixels, ramps and masked
    // runs (TableHooks through the virtual table, for any kind) and may ask
    // for the lines of the pair's span on the next row ahead of its writes.
    struct TableHooks;
    template <class Hooks>
    void CollectRowStart(int y, Hooks& hooks);
    template <class Hooks>
    void DrawPairWith(Hooks& hooks, int y, long long xL, long long xR, int dirL, int dirR, int iL, bool bLeftRamp,
                      bool bRightRamp);
    template <class Hooks>
    BOOL DrawSpanWith(Hooks& hooks, int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd);
    // The first and last pixel column of a span from xL to xR (sub-pixels):
    // a span reaching left of 0 starts at column 0 and xL becomes 0. False
    // when it has no column.
    bool SpanColumns(long long& xL, long long xR, long long& px0, long long& px1) const
    {
        px0 = xL >> m_s;
        if (xL < 0) {
            px0 = 0;
            xL = 0;
        }
        if (xR < 0)
            return false;
        px1 = xR >> m_s;
        return px1 >= px0;
    }

    // A ramp walk: calls pixel(column, written row, row read as old, fill
    // weight out of 512) for every visible column of the ramp.
    template <class Pixel>
    void WalkRamp(bool bLeft, long long start, long long end, int y, int dir, Pixel&& pixel) const;

    BOOL m_bEdgeAntiAlias;
    BOOL m_bUseMask;
    BOOL m_bGreenTint;
    BOOL m_bBlueTint;
    unsigned m_s;
    unsigned m_n;
    long long m_prevX[kTrackedEdges] = {};
    long long m_lastX[kTrackedEdges] = {};
    int m_lastDir[kTrackedEdges] = {};
    int m_nRowStartCount = 0;
    int m_nLatestCount = 0;
    // An edge that starts a piece (bStartsPiece) joined the active edges
    // since the previous row start: though their count may be the same
    // (another piece ended on the way), they are not the same edges.
    bool m_bNewPiece = false;
    CDibSurface* m_pSurface;
    CMask* m_pMask;

    // The active edges in x order, by value.
    PolygonEdge* m_pActive = nullptr;
    int m_nActive = 0;
    // The outline of the fill about to start, while Prepare runs (for a
    // kind that reads it whole); no points otherwise.
    PolygonPointList m_outline{0, nullptr};

private:
    // Prepare, with the outline at hand in m_outline.
    void PrepareFor(const PolygonPointList& list)
    {
        m_outline = list;
        Prepare();
        m_outline = PolygonPointList{0, nullptr};
    }

    // Whether the kinds that draw a closing row draw it in this fill.
    bool m_bClosingRow = true;
    std::unique_ptr<unsigned char[]> m_pEdgeBlock;
    // The edges lie in the thread's shared block (else in m_pEdgeBlock).
    bool m_bSharedEdgeBlock = false;
    PolygonTableEdge* m_pEdges = nullptr;
    PolygonTableEdge** m_ppTable = nullptr;
    int m_nTableCount = 0;
    int m_nTableNext = 0;
    int m_nNextTop = 0;
    // The last sub-line on which an edge is active.
    int m_nLastSubLine = 0;
    // The level sub-lines inside rows (m_pLevels, in the edge block), the
    // next one to reach, and the columns the outline reaches.
    int* m_pLevels = nullptr;
    int m_nLevelCount = 0;
    int m_nLevelNext = 0;
    int m_nNextLevel = INT_MAX;
    int m_nLeftCol = 0;
    int m_nRightCol = -1;
    // The row being blended (-1: none), the first sub-line of its part
    // being drawn, and its first column.
    int m_nBlendRow = -1;
    int m_nBlendFrom = 0;
    int m_nBlendLeft = 0;
    int m_nRowPhase = 0;
    int m_nNextEvent = INT_MAX;
    int m_nTargetCols = 0;
    int m_nTargetRows = 0;
    // The first row written (a band of the target starts lower).
    int m_nTargetTop = 0;
};

template <class Pixel>
void CPolygon::WalkRamp(bool bLeft, long long start, long long end, int y, int dir, Pixel&& pixel) const
{
    if (bLeft ? end < 0 : start < 0)
        return;
    const long long pstart = start >> m_s, pend = end >> m_s;
    const long long f = (pend - pstart) * static_cast<long long>(m_n);
    if (f <= 0)
        return;
    const long long step = 512 / f;
    const int row = y >> m_s;
    // Left ramps going right and right ramps going left lie in this row and
    // read the row below as the old colour; the others lie in the row above.
    const bool bThisRow = bLeft ? dir == 1 : dir != 1;
    const int rowWritten = bThisRow ? row : row - 1;
    const int rowOld = bThisRow ? row + 1 : row - 1;
    // Columns: the left ramp up to i <= end, the right one up to i < end.
    long long lastCol = bLeft ? pend : ((end - 1) >> m_s);
    lastCol = lastCol < m_nTargetCols - 1 ? lastCol : m_nTargetCols - 1;
    for (long long col = pstart < 0 ? 0 : pstart; col <= lastCol; ++col) {
        long long g = (col - pstart) * static_cast<long long>(m_n) * step;
        g = g < 0 ? 0 : (g > 512 ? 512 : g);
        pixel(static_cast<int>(col), rowWritten, rowOld, static_cast<int>(bLeft ? g : 512 - g));
    }
}

// ---------------------------------------------------------------------------
// Plain colour kinds

// One channel-wise mix of an old colour and a new one: t / 256 of the old.
COLORREF MixTransparent(COLORREF crOld, int r, int g, int b, int t);

// An end pixel in pixel words: each channel (old x nOld + fill x (n - nOld))
// >> s with n = 1 << s, whichever order the channels lie in; the top byte
// comes out 0. Up to 256 sub-lines red and blue mix side by side in one
// word, each within its 16 bits.
inline DWORD MixEndWord(DWORD old, DWORD fill, int nOld, unsigned s)
{
    const unsigned nNew = (1u << s) - static_cast<unsigned>(nOld);
    if (s <= 8) {
        const unsigned rb = ((old & 0xFF00FFu) * static_cast<unsigned>(nOld) + (fill & 0xFF00FFu) * nNew) >> s;
        const unsigned g = ((old & 0xFF00u) * static_cast<unsigned>(nOld) + (fill & 0xFF00u) * nNew) >> s;
        return (rb & 0xFF00FFu) | (g & 0xFF00u);
    }
    DWORD out = 0;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const unsigned long long o = (old >> shift) & 0xFF, f = (fill >> shift) & 0xFF;
        out |= static_cast<DWORD>(((o * static_cast<unsigned>(nOld) + f * nNew) >> s) & 0xFF) << shift;
    }
    return out;
}

class CSolidColorPolygon : public CPolygon
{
public:
    CSolidColorPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                       unsigned nShift, COLORREF crFill);

    BOOL DrawsClosingRow() const override { return 1; }
    bool BlendsLevelEdges() const override { return LevelEdgesBlendable(); }
    void Prepare() override;
    void CollectSubLine(int y) override;
    void FillRun(int x0, int x1, int row) override;
    void LeftEdgePixel(int col, int row, long long xL) override;
    void RightEdgePixel(int col, int row, long long xR) override;
    void LeftRamp(long long start, long long end, int y, int dir) override;
    void RightRamp(long long start, long long end, int y, int dir) override;
    void MaskedRun(int x0, int x1, int row) override;
    void CentreRun(int x0, int x1, int row) override;

protected:
    // The same for the kinds below, which also take the tints.
    CSolidColorPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                       unsigned nSubLines, unsigned nShift, COLORREF crFill, BOOL bGreenTint, BOOL bBlueTint);
    void SetFillColor(COLORREF crFill);
    // The weighted end pixel (old the neighbour outside the span).
    COLORREF LeftEndValue(COLORREF crOld, COLORREF crFill, long long a) const;
    COLORREF RightEndValue(COLORREF crOld, COLORREF crFill, long long a) const;
    static COLORREF RampValue(COLORREF crOld, COLORREF crFill, int g);
    // The end pixel of the fill colour over an old pixel word, nOld / n of
    // it the old one's.
    DWORD EndWord(DWORD old, int nOld) const { return MixEndWord(old, m_dwPixel, nOld, m_s); }

    COLORREF m_crFill = 0;
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    DWORD m_dwPixel = 0;

private:
    // The rows of this very kind (not of a kind derived from it, which may
    // write otherwise) are written by direct calls of its hooks.
    struct PlainHooks;
    bool m_bPlainRows = false;
    // Writes the pixels of one ramp walk.
    struct RampWriter;
};

class CTransparentPolygon : public CSolidColorPolygon
{
public:
    CTransparentPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                        unsigned nShift, COLORREF crFill, int nTransparency, BOOL bGreenTint, BOOL bBlueTint);

    BOOL DrawsClosingRow() const override { return 1; }
    void FillRun(int x0, int x1, int row) override;
    void LeftEdgePixel(int col, int row, long long xL) override;
    void RightEdgePixel(int col, int row, long long xR) override;
    void LeftRamp(long long start, long long end, int y, int dir) override;
    void RightRamp(long long start, long long end, int y, int dir) override;
    void MaskedRun(int x0, int x1, int row) override;
    void CentreRun(int x0, int x1, int row) override;

    static COLORREF Mix(COLORREF crOld, int r, int g, int b, int t) { return MixTransparent(crOld, r, g, b, t); }

protected:
    // Transparency of a write through a partly covering mask.
    static int MaskedTransparency(int t, int m);

    int m_nTransparency;
};

// A full repaint in bands. While a frame is painted, the fills that read
// nothing but their outline and the pixels they cover are collected in
// order instead of drawn; Flush() then paints them into horizontal bands of
// the surface, one thread per band, each band clipping every fill to its
// rows. The result is the one-thread paint, pixel for pixel:
// - the filler's state at a band's first row is the state the one-thread
//   fill has there (see CPolygon::Fill);
// - a fill writes its row above (ramps) and reads the row below as it was
//   before the fill: the band under a boundary keeps a copy of its first
//   row (the columns the fill covers) from before each fill that reaches
//   across it, and the band above reads that copy when the fill reads the
//   row at all (a ramp there), waiting for it when it has not been made
//   yet. Bands only wait on the band below them, so the lowest never
//   waits, and a band goes on without its neighbours but for such reads.
// The thin anti-aliased lines of borders are collected too, each segment on
// its own: a line reads the rows next to the ones it writes as they were
// before it, so besides the copy above, the band above a boundary keeps a
// copy of its last row from before each line that reaches across, which
// the band below reads. A band then waits on the band above as well; every
// band makes its copies for a fill or line before it paints it, so the band
// that waits on the earliest one never waits itself, and all go on.
// Anything else written to the surface meanwhile flushes first
// (CDibSurface::FlushBands), so the order of all writes holds.
#pragma once

#include "model/PolygonPoint.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CDibSurface;
class CRenderPolygon;

class CPaintBands
{
public:
    // Bands of at least kMinRows rows each, at most nBands of them.
    static constexpr int kMinRows = 16;
    // Fewer fills than this are painted on the calling thread.
    static constexpr int kMinFills = 16;
    // Lines tie each band to the one above as fills tie it to the one below:
    // past this many bands they wait on one another more than they gain.
    static constexpr int kMaxLineBands = 4;

    CPaintBands(CDibSurface& surface, int nBands);
    ~CPaintBands();
    CPaintBands(const CPaintBands&) = delete;
    CPaintBands& operator=(const CPaintBands&) = delete;

    // How many bands a full repaint of the canvas uses: as set, else one
    // per usable core. SetRepaintBandCount(0) goes back to the cores.
    static int RepaintBandCount();
    static void SetRepaintBandCount(int nBands);

    // Runs rows(top, bottom) over the surface's rows cut into the bands a
    // repaint of nBands would use, each band on a thread of its own (the
    // last on the calling thread): for work that writes its rows alone, as
    // the background before the shapes.
    static void ForEachBand(const CDibSurface& surface, int nBands, const std::function<void(int, int)>& rows);

    // Takes a copy of the fill and of its outline (sub-pixel units, shift s).
    void Add(const CRenderPolygon& fill, const PolygonPoint* pPoints, int nPoints, unsigned nShift);
    // Takes a one-pixel anti-aliased line (CDibSurface::ThickLine of width
    // 1 or less) from (x1, y1) to (x2, y2), pixels.
    void AddLine(int x1, int y1, int x2, int y2, COLORREF cr, int nTransparency);
    // Paints what was collected, then forgets it.
    void Flush();
    int GetBandCount() const { return m_nBands; }

private:
    struct Fill;
    struct Line
    {
        int x1, y1, x2, y2;
        COLORREF cr;
        int nTransparency;
    };
    struct Item;
    struct Band;
    struct Lists;
    void AddItem(int nFill, const Line& line, long long top, long long bottom, long long left, long long right,
                 bool bReadsAbove);
    void PaintBand(Band* pBands, int nBands, int i) const;
    void Forget();

    CDibSurface& m_surface;
    int m_nBands;
    // What is collected and the bands' copies, kept from one repaint to the
    // next (a thread's last painter hands them on).
    std::unique_ptr<Lists> m_pLists;
    std::vector<Fill>& m_fills;
    // The outlines of the fills, one after the other.
    std::vector<PolygonPoint>& m_points;
    // What is painted, in order: the fills and the lines.
    std::vector<Item>& m_items;
};

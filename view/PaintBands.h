// A full repaint in bands. While a frame is painted, the fills that read
// nothing but their outline and the pixels they cover are collected in
// order instead of drawn, and horizontal bands of the surface paint them,
// each band clipping every fill to its rows. Once kMinFills of them are
// collected the bands start, each on a thread of its own but one, and
// paint each fill as soon as it is collected, while the frame's shapes are
// still being walked. The one band is the calling thread's: it paints its
// rows on between the shapes as far as it can without waiting, and the
// rest in Flush(), which then waits for the others. As it has the walk to
// do besides, it is lower than the others, by as much as lets it end with
// them in the frames before. The result is the one-thread paint, pixel for
// pixel:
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
// Thick lines are collected as the thin ones, each segment on its own. An
// opaque thick line's edge pixel that mixes with a neighbour's row is not
// waited for: the band notes it and writes it once the neighbour's copy is
// made, before it paints anything that may read or write that pixel (or at
// its end), so a band waits there only where a later item needs the pixel
// before the neighbour has come to the line.
//
// The squares of points (AddFrame) and other work that writes its rows alone
// and reads nothing of other rows (AddWork: the round joins of a thick
// outline) are drawn by each band in its rows, with no copies for its
// neighbours.
// Anything else written to the surface meanwhile flushes first
// (CDibSurface::FlushBands), so the order of all writes holds.
#pragma once

#include "model/PolygonPoint.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CDibSurface;
class CRenderPolygon;

// Work a band paints into its view (CDibSurface of its rows), on the band's
// thread: it must write nothing but the view's rows, read no pixel of other
// rows and change nothing of its own, as every band paints the same work.
class CBandWork
{
public:
    virtual ~CBandWork() = default;
    virtual void PaintInto(CDibSurface& view) const = 0;
    // Makes now what PaintInto would make first, on a band that would wait
    // for its neighbours otherwise; true when it did. It may be called on
    // any band's thread, before or while other bands paint the work.
    virtual bool Prepare() const { return false; }
    // Whether painting it may write or read pixel (x, y) of its box; true
    // where that is not known. Called on any band's thread, as Prepare.
    virtual bool Touches(int /*x*/, int /*y*/) const { return true; }
};

// The sides of the frame (x1, y1) - (x2, y2), L pixels wide, that lie within
// rows nTop to nBottom - 1 of the surface, written in the pixel word px as
// CDibSurface::DrawFrame draws them.
void QxFrameWithinRows(const CDibSurface& surface, int nTop, int nBottom, long long x1, long long y1, long long x2,
                       long long y2, long long L, DWORD px);

class CPaintBands
{
public:
    // Bands of at least kMinRows rows each, at most nBands of them.
    static constexpr int kMinRows = 16;
    // Fewer fills than this are painted on the calling thread; as many
    // start the bands.
    static constexpr int kMinFills = 16;
    // Lines tie each band to the one above as fills tie it to the one below:
    // past this many bands they wait on one another more than they gain.
    static constexpr int kMaxLineBands = 4;
    // The calling thread paints its own band on after this many items, and
    // tells the other bands of new items this many at a time.
    static constexpr size_t kMainStep = 32;
    static constexpr size_t kPublishStep = 8;
    // At most this many fills and lines are held: the next one first paints
    // what is held.
    static constexpr size_t kMaxItems = size_t{1} << 18;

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
    // Takes an anti-aliased line (CDibSurface::ThickLine, one pixel wide
    // unless told) from (x1, y1) to (x2, y2), pixels.
    void AddLine(int x1, int y1, int x2, int y2, COLORREF cr, int nTransparency, int nWidth = 1);
    // The ends of a line, pixels.
    struct LineEnds
    {
        int x1, y1, x2, y2;
    };
    // Takes the lines in their order, as AddLine takes each: as one item
    // where none of them reaches across a boundary of the bands that paint
    // (the lines of most outlines), else one each.
    void AddLines(const LineEnds* pLines, size_t nLines, COLORREF cr, int nTransparency, int nWidth);
    // Takes the work, which writes within the box (pixels, the last row and
    // column included) and reads only the pixels it writes.
    void AddWork(std::unique_ptr<CBandWork> pWork, int nLeft, int nTop, int nRight, int nBottom);
    // The frame of one-pixel or wider sides (nWidth) that the surface's
    // DrawFrame draws from (x1, y1) to (x2, y2) in the pixel word px.
    struct Frame
    {
        int x1, y1, x2, y2;
        int nWidth;
        DWORD px;
    };
    // Takes the frame: the handle of a point.
    void AddFrame(int x1, int y1, int x2, int y2, int nWidth, DWORD px);
    // Takes the frames, drawn in their order, as one item: the handles of
    // one shape's points.
    void AddFrames(const Frame* pFrames, size_t nFrames);
    // Paints what was collected, then forgets it.
    void Flush();
    int GetBandCount() const { return m_nBands; }
    // The first row of each band while the bands paint (once kMinFills are
    // collected); empty before. The band the calling thread paints is not
    // as high as the others.
    std::vector<int> GetBandTops() const;

private:
    // A line of the surface's walks.
    struct Line
    {
        int x1, y1, x2, y2;
        COLORREF cr;
        int nTransparency;
        int nWidth;
    };
    struct Item;
    struct Fill;
    struct Band;
    struct Lists;
    // The next item's place; what was collected is painted first when the
    // lists can hold no more.
    Item& NextItem();
    void AddItem(Item& item, long long top, long long bottom, long long left, long long right, bool bReadsAbove,
                 bool bReadsBelow = true);
    // Starts the bands' threads on what was collected, when there are
    // bands to start.
    void Start(int nBands);
    // Paints item k into band i, making its copies for the neighbours first;
    // without bWait, not when the neighbours' copies are not made yet.
    bool PaintItem(int i, CDibSurface& view, size_t k, bool bWait) const;
    // Writes the edge pixels band i handed to its neighbours' rows
    // (CRowBelow::TakeMix) whose copies are made, and before item k
    // (pNext) those it may read or write, waiting for their copies; with no
    // pNext all of them. Without bWait, false when one it needs is not
    // made yet.
    bool SettleMixes(int i, const Item* pNext, size_t k, bool bWait) const;
    // Paints the items of band i as they come, on a thread of its own.
    void PaintBand(int i) const;
    // While band i waits: prepares the next work not prepared yet of the
    // items the bands were told of; false when there is none.
    bool HelpAhead(int i) const;
    // Paints the calling thread's band on to the items collected so far,
    // without bWait as far as it goes without waiting on its neighbours.
    void CatchUp(bool bWait);
    void Forget();

    CDibSurface& m_surface;
    int m_nBands;
    // What is collected and the bands' copies, kept from one repaint to the
    // next (a thread's last painter hands them on).
    std::unique_ptr<Lists> m_pLists;
};

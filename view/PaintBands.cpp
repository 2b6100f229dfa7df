#include "view/PaintBands.h"

#include "platform/Cores.h"
#include "view/DibSurface.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <thread>

// Storage the bands read while it is filled.
namespace paint_bands_lists {

// A list that grows without moving what it holds: once a reader on another
// thread has been told (by a store with release order) that the list holds
// item i, it may read item i while the writer goes on appending. What the
// readers read and the count the writer writes lie on cache lines of their
// own.
template <typename T>
class alignas(64) TStableList
{
public:
    static constexpr size_t kChunk = 1024;
    static constexpr size_t kMaxChunks = CPaintBands::kMaxItems / kChunk;

    TStableList()
        : m_pChunks(new std::unique_ptr<T[]>[kMaxChunks])
    {
    }
    bool IsFull() const { return m_n == kChunk * kMaxChunks; }
    size_t Size() const { return m_n; }
    // The next place, as the last use of the list left it.
    T& Append()
    {
        std::unique_ptr<T[]>& pChunk = m_pChunks[m_n / kChunk];
        if (!pChunk)
            pChunk = std::make_unique<T[]>(kChunk);
        return pChunk[m_n++ % kChunk];
    }
    T& operator[](size_t i) const { return m_pChunks[i / kChunk][i % kChunk]; }
    void Clear() { m_n = 0; }

private:
    std::unique_ptr<std::unique_ptr<T[]>[]> m_pChunks;
    alignas(64) size_t m_n = 0;
};

// Room for runs of values that stay where they are until Reset, read on
// other threads through the pointers handed out. One thread takes from it.
template <typename T>
class TPool
{
public:
    T* Take(size_t n)
    {
        while (m_nBlock < m_blocks.size() && m_nUsed + n > m_blocks[m_nBlock].n) {
            ++m_nBlock;
            m_nUsed = 0;
        }
        if (m_nBlock == m_blocks.size()) {
            const size_t nRoom = std::max(n, kBlock);
            m_blocks.push_back(Block{std::make_unique<T[]>(nRoom), nRoom});
        }
        T* p = m_blocks[m_nBlock].p.get() + m_nUsed;
        m_nUsed += n;
        return p;
    }
    void Reset()
    {
        m_nBlock = 0;
        m_nUsed = 0;
    }

private:
    static constexpr size_t kBlock = 16384;
    struct Block
    {
        std::unique_ptr<T[]> p;
        size_t n;
    };
    std::vector<Block> m_blocks;
    size_t m_nBlock = 0;
    size_t m_nUsed = 0;
};

// A pixel of a band's first or last row that a line mixed with the
// neighbour's row next to it (CRowBelow::TakeMix): its word is
// MixWords(copy's x, px, f) with bRowFirst, else MixWords(px, copy's x, f),
// the copy being the one the neighbour made before item k.
struct CEdgeMix
{
    size_t k;
    int x;
    DWORD px;
    int f;
    bool bRowFirst;
    bool bBelow;   // of the band's last row, with the row under it
};

} // namespace paint_bands_lists

using paint_bands_lists::CEdgeMix;
using paint_bands_lists::TPool;
using paint_bands_lists::TStableList;

namespace {

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until ready() holds. What is waited for is mostly an item or two
// away: it spins a little before giving the core away (on a busy machine a
// yield may give it away for long).
template <typename Ready>
void WaitUntil(const Ready& ready)
{
    constexpr int kSpins = 4096;
    for (int n = 0; !ready(); ++n) {
        if (n < kSpins)
            Pause();
        else
            std::this_thread::yield();
    }
}

// The same, doing what help() finds to do meanwhile (while it finds some).
template <typename Ready, typename Help>
void WaitUntil(const Ready& ready, const Help& help)
{
    bool bHelp = true;
    while (bHelp && !ready())
        bHelp = help();
    WaitUntil(ready);
}

} // namespace

// A fill or a line, with the rows it can write: a fill its outline's rows,
// the row above (ramps) and the row below (the closing row); a line the
// rows of its ends and the one on either side. And the columns it can read
// of the rows next to a band (a fill's ramps, a line's neighbours), within
// the surface.
struct CPaintBands::Item
{
    // Into the fills; -1 for the line or the frame.
    int nFill = -1;
    bool bFrame = false;
    Line line{};
    // A frame item's frames, in the order drawn.
    const Frame* pFrames = nullptr;
    // A work item's work.
    const CBandWork* pWork = nullptr;
    size_t nFrames = 0;
    // A run of lines' ends, drawn in order as the line's (line.x1 and the
    // rest unused), and their count; none for a line alone.
    const LineEnds* pLines = nullptr;
    size_t nLines = 0;
    int nTop = 0;
    int nBottom = 0;
    int nLeft = 0;
    int nRight = 0;
    // Whether it reads the row above a band (a line does), and the row below
    // (a fill and a line do, a frame does not).
    bool bReadsAbove = false;
    bool bReadsBelow = true;
};

// A fill and its outline.
struct CPaintBands::Fill
{
    std::optional<CRenderPolygon> fill;
    const PolygonPoint* pPoints = nullptr;
};

struct CPaintBands::Band
{
    // How many items have passed the point of their copies, as far as the
    // neighbours need to know: up to the last one copied. The neighbours
    // read it while the band writes the rest, which lies on other cache
    // lines.
    alignas(64) std::atomic<size_t> nPassed{0};
    alignas(64) int nTop = 0;
    int nBottom = 0;
    // For each item, the copy of the first row from before it when it
    // reaches across the boundary above (else null), and the same of the
    // last row for the items that read across the boundary below.
    TStableList<const DWORD*> firstRowBefore;
    TStableList<const DWORD*> lastRowBefore;
    TPool<DWORD> copies;
    // When it was done (ms from the start of the bands), how long it waited
    // for its neighbours' copies and for the shapes to be walked.
    double fEnd = 0;
    double fWaited = 0;
    double fStarved = 0;
    // The next item whose work the band may prepare while it waits.
    size_t nAhead = 0;
    // The edge pixels of its first and last rows that thick lines mixed
    // with the neighbours' rows, to be written once the neighbours' copies
    // are made (see TakeMix), in the order taken.
    std::vector<CEdgeMix> mixes;
};

struct CPaintBands::Lists
{
    // Read by the bands while they paint: set before they start.
    std::unique_ptr<Band[]> bands;
    int nBandRoom = 0;
    // The bands painting; 0 before they start.
    int nBands = 0;
    // The calling thread's band, -1 for none.
    int nMain = -1;
    std::chrono::steady_clock::time_point tStart;

    // Written by the calling thread while the bands paint.
    TStableList<Item> items;
    TStableList<Fill> fills;
    // The outlines of the fills, and the frames.
    TPool<PolygonPoint> points;
    TPool<Frame> frames;
    TPool<LineEnds> lineEnds;
    std::vector<std::unique_ptr<CBandWork>> works;
    bool bLines = false;
    // The rows of the calling thread's band against those of each other
    // band: it starts once the frame's shapes have been walked, and takes
    // the rows that let it end with the others (learnt from the bands
    // before).
    double fMainShare = 0.75;
    // The calling thread's band: its view, its next item, how long it
    // painted.
    std::unique_ptr<CDibSurface> pMainView;
    size_t nMainNext = 0;
    double fMainWork = 0;
    std::vector<std::thread> threads;

    double Since() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
    }
    // After the bands: the calling thread's band should have taken on
    // what it waited for its neighbours, or left what it went on for
    // after them and what the others waited for the walk.
    void LearnShare()
    {
        if (nMain < 0)
            return;
        double fOthers = 0, fStarved = 1e9;
        for (int i = 0; i < nBands; ++i) {
            if (i != nMain) {
                fOthers = std::max(fOthers, bands[i].fEnd);
                fStarved = std::min(fStarved, bands[i].fStarved);
            }
        }
        const Band& m = bands[nMain];
        const double fWork = fMainWork - m.fWaited;
        if (fWork <= 0.05)
            return;
        const double fMore = (m.fWaited - std::max(m.fEnd - fOthers, 0.0) - fStarved) / 2;
        const double fNew = std::clamp(fMainShare * (1 + fMore / fWork), 0.1, 1.0);
        fMainShare = (fMainShare + fNew) / 2;
    }
    // How many items the bands may paint, and whether that is all: read by
    // every band, on a cache line of their own.
    alignas(64) std::atomic<size_t> nPublished{0};
    std::atomic<bool> bClosed{false};
    alignas(64) char end = 0;

    // Bands of equal height but for the one the calling thread paints
    // (nMain, -1 for none), which has nMainShare of the others' rows.
    void SetUpBands(int n, int nHeight, int nMainBand, double fShare)
    {
        if (nBandRoom < n) {
            bands = std::make_unique<Band[]>(static_cast<size_t>(n));
            nBandRoom = n;
        }
        if (nMainBand >= 0)
            fShare = std::max(fShare, static_cast<double>(kMinRows) * (n - 1) / std::max(nHeight - kMinRows, 1));
        const double fRows = nMainBand >= 0 ? nHeight / (n - 1 + fShare) : static_cast<double>(nHeight) / n;
        double fTop = 0;
        for (int i = 0; i < n; ++i) {
            Band& b = bands[i];
            b.nTop = static_cast<int>(std::lround(fTop));
            fTop += i == nMainBand ? fRows * fShare : fRows;
            b.nBottom = i + 1 == n ? nHeight : static_cast<int>(std::lround(fTop));
            b.firstRowBefore.Clear();
            b.lastRowBefore.Clear();
            b.copies.Reset();
            b.nPassed.store(0, std::memory_order_relaxed);
            b.fEnd = 0;
            b.fWaited = 0;
            b.fStarved = 0;
            b.nAhead = 0;
            b.mixes.clear();
        }
        tStart = std::chrono::steady_clock::now();
        nBands = n;
        nMain = nMainBand;
        nPublished.store(items.Size(), std::memory_order_relaxed);
        bClosed.store(false, std::memory_order_relaxed);
    }

    // The lists the thread's last painter left, else new ones.
    static std::unique_ptr<Lists> Take() { return Spare() ? std::move(Spare()) : std::make_unique<Lists>(); }
    static void Leave(std::unique_ptr<Lists> pLists)
    {
        if (!Spare())
            Spare() = std::move(pLists);
    }

private:
    static std::unique_ptr<Lists>& Spare()
    {
        thread_local std::unique_ptr<Lists> s_pSpare;
        return s_pSpare;
    }
};

namespace {

// The row next to a band for one item: the copy the band next to it makes,
// waited for on the first read.
class CBandRowBelow : public CRowBelow
{
public:
    CBandRowBelow(const std::atomic<size_t>& nPassed, size_t nItem, const TStableList<const DWORD*>& copies,
                  int nLeft, int nRight, double& fWaited, const std::function<bool()>& help)
        : m_nPassed(nPassed)
        , m_nItem(nItem)
        , m_copies(copies)
        , m_nLeft(nLeft)
        , m_nRight(nRight)
        , m_fWaited(fWaited)
        , m_help(help)
    {
    }
    // With pMixes, the band takes the mixes of its edge row with this one
    // instead of reading it (bBelow: its last row, with the row under it).
    void TakeMixes(std::vector<CEdgeMix>* pMixes, bool bBelow)
    {
        m_pMixes = pMixes;
        m_bBelow = bBelow;
    }
    bool TakesMixes() const override { return m_pMixes != nullptr; }
    void TakeMix(int x, DWORD px, int f, bool bRowFirst) const override
    {
        m_pMixes->push_back({m_nItem, x, px, f, bRowFirst, m_bBelow});
    }
    DWORD PixelAt(int x) const override
    {
        if (!m_pCopy) {
            const auto ready = [this] { return m_nPassed.load(std::memory_order_acquire) > m_nItem; };
            if (!ready()) {
                const auto t0 = std::chrono::steady_clock::now();
                WaitUntil(ready, m_help);
                m_fWaited += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            }
            m_pCopy = m_copies[m_nItem];
        }
        return x >= m_nLeft && x <= m_nRight ? m_pCopy[x - m_nLeft] : 0;
    }

private:
    const std::atomic<size_t>& m_nPassed;
    size_t m_nItem;
    const TStableList<const DWORD*>& m_copies;
    int m_nLeft;
    int m_nRight;
    double& m_fWaited;
    const std::function<bool()>& m_help;
    mutable const DWORD* m_pCopy = nullptr;
    std::vector<CEdgeMix>* m_pMixes = nullptr;
    bool m_bBelow = false;
};

// Whether the fill may write row b - 1 reading row b as the old colour.
bool ReachesAcross(int nTop, int nBottom, int b)
{
    return nTop <= b && nBottom >= b - 1;
}

// Whether the line (CDibSurface::ThickLine from (x1, y1) to (x2, y2), nWidth
// wide) reads pixels of rows it does not write: a thin line does, and a
// thick one that walks column by column (shallow or horizontal), whose
// edge pixels mix with the pixels above and below. A thick line that walks
// row by row (steep, diagonal or upright) reads only the row it writes.
bool ReadsOtherRows(long long x1, long long y1, long long x2, long long y2, int nWidth)
{
    return nWidth <= 1 || std::llabs(x2 - x1) > std::llabs(y2 - y1);
}

// How many rows above its upper end and below its lower end the line can
// write or read. A one-pixel line writes at most one pixel to either side
// of its centre and reads one further. A thick line that walks column by
// column writes the column's w + 1 pixels from w / 2 above its centre and
// reads the pixel on either side: w / 2 + 1 rows each way. One that walks
// row by row stays within its ends' rows (its diagonal walk the widest
// across): under its width further is ample.
long long LineReach(long long x1, long long y1, long long x2, long long y2, int nWidth)
{
    if (nWidth <= 1)
        return 1;
    return ReadsOtherRows(x1, y1, x2, y2, nWidth) ? nWidth / 2 + 1 : static_cast<long long>(nWidth) + 1;
}

// Whether the line (CDibSurface::ThickLine from (x1, y1) to (x2, y2),
// nWidth wide) may write or read pixel (x, y). Its walks keep between its
// ends' rows (steep, diagonal, upright) or columns (shallow, flat), both
// included, and across within half its width and the pixel read beyond,
// w / 2 + 1 of the position they step to, which lies within a pixel of the
// segment (a diagonal's wider rows, 0.7 w + 1 across, are nearer than that
// to it): so within w / 2 + 3 of the segment.
bool LineNear(long long x1, long long y1, long long x2, long long y2, int nWidth, long long x, long long y)
{
    if (std::llabs(x2 - x1) > std::llabs(y2 - y1) ? x < std::min(x1, x2) || x > std::max(x1, x2)
                                                  : y < std::min(y1, y2) || y > std::max(y1, y2))
        return false;
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    const double px = static_cast<double>(x - x1), py = static_cast<double>(y - y1);
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = px - t * dx, ey = py - t * dy;
    const double reach = std::max(nWidth, 1) / 2 + 3.0;
    return ex * ex + ey * ey <= reach * reach;
}

// What CDibSurface::FillRect(x, y, w, h) fills, within rows nTop to
// nBottom - 1, in the pixel word.
void FillWithin(const CDibSurface& surface, int nTop, int nBottom, long long x, long long y, long long w,
                long long h, DWORD px)
{
    const long long l = std::max(x, 0LL), r = std::min(x + w, static_cast<long long>(surface.GetWidth()));
    const long long t = std::max({y, 0LL, static_cast<long long>(nTop)});
    const long long b = std::min({y + h, static_cast<long long>(surface.GetHeight()), static_cast<long long>(nBottom)});
    if (l >= r || t >= b)
        return;
    const size_t nWidth = static_cast<size_t>(surface.GetWidth());
    for (long long row = t; row < b; ++row) {
        DWORD* p = surface.GetBits() + static_cast<size_t>(row) * nWidth;
        std::fill(p + l, p + r, px);
    }
}

// Asks for the lines of the one-pixel frame's sides that lie within rows
// nTop to nBottom - 1.
void PrefetchFrame(const CDibSurface& surface, int nTop, int nBottom, const CPaintBands::Frame& f)
{
    constexpr int kMostRows = 24;
    const int t = std::max({f.y1, nTop, 0}), b = std::min({f.y2, nBottom, surface.GetHeight()});
    if (f.nWidth != 1 || t >= b || b - t > kMostRows || f.x1 < 0 || f.x2 > surface.GetWidth() || f.x2 <= f.x1)
        return;
    const size_t nWidth = static_cast<size_t>(surface.GetWidth());
    const DWORD* p = surface.GetBits() + static_cast<size_t>(t) * nWidth;
    for (int row = t; row < b; ++row, p += nWidth) {
        __builtin_prefetch(p + f.x1, 1);
        __builtin_prefetch(p + f.x2 - 1, 1);
    }
}

} // namespace

void QxFrameWithinRows(const CDibSurface& surface, int nTop, int nBottom, long long x1, long long y1, long long x2,
                       long long y2, long long L, DWORD px)
{
    // Nothing of it lies in the rows.
    const long long nReach = L < 0 ? -L : L;
    if (y2 + nReach <= nTop || y1 - nReach >= nBottom)
        return;
    // The one-pixel frame of a handle that lies in the rows and the
    // surface, as the four sides below would draw it, without their
    // clipping: its top and bottom rows and the two columns between.
    if (L == 1 && x2 - x1 >= 2 && y2 - y1 >= 2 && x1 >= 0 && x2 <= surface.GetWidth() && y1 >= std::max(nTop, 0)
        && y2 <= std::min(nBottom, surface.GetHeight())) {
        const size_t nWidth = static_cast<size_t>(surface.GetWidth());
        DWORD* p = surface.GetBits() + static_cast<size_t>(y1) * nWidth;
        const size_t l = static_cast<size_t>(x1), r = static_cast<size_t>(x2) - 1;
        std::fill(p + l, p + r + 1, px);
        for (long long row = y1 + 1; row + 1 < y2; ++row) {
            p += nWidth;
            p[l] = px;
            p[r] = px;
        }
        p += nWidth;
        std::fill(p + l, p + r + 1, px);
        return;
    }
    FillWithin(surface, nTop, nBottom, x1, y1, x2 - x1, L, px);
    FillWithin(surface, nTop, nBottom, x1, y2 - L, x2 - x1, L, px);
    FillWithin(surface, nTop, nBottom, x1, y1 + L, L, y2 - y1 - 2 * L, px);
    FillWithin(surface, nTop, nBottom, x2 - L, y1 + L, L, y2 - y1 - 2 * L, px);
}

CPaintBands::CPaintBands(CDibSurface& surface, int nBands)
    : m_surface(surface)
    , m_nBands(std::clamp(std::min(nBands, surface.GetHeight() / kMinRows), 1, 256))
    , m_pLists(Lists::Take())
{
}

CPaintBands::~CPaintBands()
{
    Flush();
    Lists::Leave(std::move(m_pLists));
}

namespace {

std::atomic<int> s_nRepaintBands{0};

} // namespace

int CPaintBands::RepaintBandCount()
{
    const int n = s_nRepaintBands.load(std::memory_order_relaxed);
    return n > 0 ? n : QxUsableCores();
}

void CPaintBands::SetRepaintBandCount(int nBands)
{
    s_nRepaintBands.store(std::max(nBands, 0), std::memory_order_relaxed);
}

void CPaintBands::ForEachBand(const CDibSurface& surface, int nBands, const std::function<void(int, int)>& rows)
{
    const int nHeight = surface.GetHeight();
    const int n = std::clamp(std::min(nBands, nHeight / kMinRows), 1, 256);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(n - 1));
    auto top = [nHeight, n](int i) { return static_cast<int>(static_cast<long long>(nHeight) * i / n); };
    for (int i = 0; i + 1 < n; ++i)
        threads.emplace_back([&rows, &top, i] { rows(top(i), top(i + 1)); });
    rows(top(n - 1), nHeight);
    for (std::thread& t : threads)
        t.join();
}

CPaintBands::Item& CPaintBands::NextItem()
{
    if (m_pLists->items.IsFull() || m_pLists->fills.IsFull())
        Flush();
    return m_pLists->items.Append();
}

void CPaintBands::AddItem(Item& item, long long top, long long bottom, long long left, long long right,
                          bool bReadsAbove, bool bReadsBelow)
{
    const long long nLastColumn = std::max(m_surface.GetWidth() - 1, 0);
    item.nTop = static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX));
    item.nBottom = static_cast<int>(std::clamp<long long>(bottom, INT_MIN, INT_MAX));
    item.nLeft = static_cast<int>(std::clamp(left, 0LL, nLastColumn));
    item.nRight = static_cast<int>(std::clamp(right, 0LL, nLastColumn));
    item.bReadsAbove = bReadsAbove;
    item.bReadsBelow = bReadsBelow;
    Lists& l = *m_pLists;
    const size_t n = l.items.Size();
    if (l.nBands > 0) {
        // The bands are told of the items a few at a time, and the calling
        // thread's band goes on with what it can paint without waiting now
        // and then.
        if (n % kPublishStep == 0)
            l.nPublished.store(n, std::memory_order_release);
        // A band that could not go on is not asked again for every item.
        if (n - l.nMainNext >= kMainStep && n % kPublishStep == 0)
            CatchUp(false);
    } else if (n >= static_cast<size_t>(kMinFills) && m_nBands > 1)
        Start(m_nBands);
}

void CPaintBands::Add(const CRenderPolygon& fill, const PolygonPoint* pPoints, int nPoints, unsigned nShift)
{
    if (nPoints <= 0 || !pPoints)
        return;
    int nMin = INT_MAX, nMax = INT_MIN, nMinX = INT_MAX, nMaxX = INT_MIN;
    for (int i = 0; i < nPoints; ++i) {
        nMin = std::min(nMin, pPoints[i].y);
        nMax = std::max(nMax, pPoints[i].y);
        nMinX = std::min(nMinX, pPoints[i].x);
        nMaxX = std::max(nMaxX, pPoints[i].x);
    }
    const int s = static_cast<int>(std::min(nShift, 16u));
    Item& item = NextItem();
    Lists& l = *m_pLists;
    item.nFill = static_cast<int>(l.fills.Size());
    item.bFrame = false;
    item.pWork = nullptr;
    item.pLines = nullptr;
    Fill& f = l.fills.Append();
    f.fill.emplace(fill);
    PolygonPoint* pCopy = l.points.Take(static_cast<size_t>(nPoints));
    std::copy(pPoints, pPoints + nPoints, pCopy);
    f.pPoints = pCopy;
    // The aliased fill writes its rows alone and reads nothing: no band
    // copies a row for it, and none waits for a neighbour's copy.
    const bool bReads = !fill.WritesOnlyItsRows(pPoints, nPoints);
    AddItem(item, (static_cast<long long>(nMin) >> s) - 1, (static_cast<long long>(nMax) >> s) + 1,
            (static_cast<long long>(nMinX) >> s) - 1, (static_cast<long long>(nMaxX) >> s) + 1, false, bReads);
}

void CPaintBands::AddLine(int x1, int y1, int x2, int y2, COLORREF cr, int nTransparency, int nWidth)
{
    // Bands that started without lines may be more than lines are worth.
    if (m_pLists->nBands > kMaxLineBands)
        Flush();
    Item& item = NextItem();
    item.nFill = -1;
    item.bFrame = false;
    item.pWork = nullptr;
    item.pLines = nullptr;
    item.line = Line{x1, y1, x2, y2, cr, nTransparency, nWidth};
    if (!m_pLists->bLines)
        m_pLists->bLines = true;
    // The columns it can write and read: under its width further across
    // (the diagonal walk the widest).
    const long long nReach = LineReach(x1, y1, x2, y2, nWidth);
    const long long nAcross = nWidth <= 1 ? 1 : static_cast<long long>(nWidth) + 1;
    const bool bReads = ReadsOtherRows(x1, y1, x2, y2, nWidth);
    AddItem(item, static_cast<long long>(std::min(y1, y2)) - nReach, static_cast<long long>(std::max(y1, y2)) + nReach,
            static_cast<long long>(std::min(x1, x2)) - nAcross - 1,
            static_cast<long long>(std::max(x1, x2)) + nAcross + 1, bReads, bReads);
}

void CPaintBands::AddLines(const LineEnds* pLines, size_t nLines, COLORREF cr, int nTransparency, int nWidth)
{
    if (!pLines || nLines == 0)
        return;
    // The rows the lines write and read, as AddLine reaches them.
    const long long nAcross = nWidth <= 1 ? 1 : static_cast<long long>(nWidth) + 1;
    Lists& l = *m_pLists;
    bool bOne = l.nBands > 0 && l.nBands <= kMaxLineBands && nLines > 1;
    long long top = LLONG_MAX, bottom = LLONG_MIN, left = LLONG_MAX, right = LLONG_MIN;
    for (size_t j = 0; j < nLines; ++j) {
        const LineEnds& e = pLines[j];
        const long long nReach = LineReach(e.x1, e.y1, e.x2, e.y2, nWidth);
        const long long t = static_cast<long long>(std::min(e.y1, e.y2)) - nReach;
        const long long b = static_cast<long long>(std::max(e.y1, e.y2)) + nReach;
        top = std::min(top, t);
        bottom = std::max(bottom, b);
        left = std::min(left, static_cast<long long>(std::min(e.x1, e.x2)) - nAcross - 1);
        right = std::max(right, static_cast<long long>(std::max(e.x1, e.x2)) + nAcross + 1);
        // A line that reads rows it does not write must not reach across
        // a boundary.
        if (bOne && ReadsOtherRows(e.x1, e.y1, e.x2, e.y2, nWidth)) {
            for (int i = 1; bOne && i < l.nBands; ++i)
                bOne = !ReachesAcross(static_cast<int>(std::max<long long>(t, INT_MIN)),
                                      static_cast<int>(std::min<long long>(b, INT_MAX)), l.bands[i].nTop);
        }
    }
    // One item only where the bands are set and no line that reads rows
    // it does not write reaches across a boundary: no band then reads a
    // copy of a neighbour's rows for any of them, and each band draws them
    // in its rows as it would one by one. The other lines read nothing of
    // the rows they do not write, so the item reads no neighbour's rows.
    bOne = bOne && top >= INT_MIN && bottom <= INT_MAX;
    if (!bOne) {
        for (size_t j = 0; j < nLines; ++j)
            AddLine(pLines[j].x1, pLines[j].y1, pLines[j].x2, pLines[j].y2, cr, nTransparency, nWidth);
        return;
    }
    l.bLines = true;
    Item& item = NextItem();
    LineEnds* pCopy = l.lineEnds.Take(nLines);
    std::copy(pLines, pLines + nLines, pCopy);
    item.nFill = -1;
    item.bFrame = false;
    item.pWork = nullptr;
    item.pLines = pCopy;
    item.nLines = nLines;
    item.line = Line{0, 0, 0, 0, cr, nTransparency, nWidth};
    AddItem(item, top, bottom, left, right, false, false);
}

void CPaintBands::AddWork(std::unique_ptr<CBandWork> pWork, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!pWork || nRight < nLeft || nBottom < nTop || nRight < 0 || nBottom < 0 || nLeft >= m_surface.GetWidth()
        || nTop >= m_surface.GetHeight())
        return;
    Item& item = NextItem();
    item.nFill = -1;
    item.bFrame = false;
    item.pWork = pWork.get();
    item.pLines = nullptr;
    m_pLists->works.push_back(std::move(pWork));
    // It writes its rows alone and reads nothing of the others.
    AddItem(item, nTop, nBottom, nLeft, nRight, false, false);
}

void CPaintBands::AddFrame(int x1, int y1, int x2, int y2, int nWidth, DWORD px)
{
    const Frame frame{x1, y1, x2, y2, nWidth, px};
    AddFrames(&frame, 1);
}

void CPaintBands::AddFrames(const Frame* pFrames, size_t nFrames)
{
    if (!pFrames || nFrames == 0)
        return;
    Item& item = NextItem();
    Frame* pCopy = m_pLists->frames.Take(nFrames);
    long long top = LLONG_MAX, bottom = LLONG_MIN, left = LLONG_MAX, right = LLONG_MIN;
    for (size_t j = 0; j < nFrames; ++j) {
        Frame f = pFrames[j];
        if (f.x2 < f.x1)
            std::swap(f.x1, f.x2);
        if (f.y2 < f.y1)
            std::swap(f.y1, f.y2);
        pCopy[j] = f;
        const long long L = std::abs(static_cast<long long>(f.nWidth));
        top = std::min(top, f.y1 - L);
        bottom = std::max(bottom, f.y2 + L);
        left = std::min(left, f.x1 - L);
        right = std::max(right, f.x2 + L);
    }
    item.nFill = -1;
    item.bFrame = true;
    item.pWork = nullptr;
    item.pLines = nullptr;
    item.pFrames = pCopy;
    item.nFrames = nFrames;
    // They write their rows alone and read nothing.
    AddItem(item, top, bottom, left, right, false, false);
}

void CPaintBands::Start(int nBands)
{
    Lists& l = *m_pLists;
    const int nHeight = m_surface.GetHeight();
    if (!m_surface.GetBits() || nHeight <= 0 || m_surface.GetWidth() <= 0)
        return;
    nBands = std::max(1, std::min(nBands, nHeight / kMinRows));
    if (l.bLines)
        nBands = std::min(nBands, kMaxLineBands);
    if (nBands <= 1)
        return;
    // The calling thread paints the band that waits least for the others:
    // fills wait on the band below, lines on the one above.
    l.SetUpBands(nBands, nHeight, l.bLines ? nBands - 1 : 0, l.fMainShare);
    const Band& main = l.bands[l.nMain];
    l.pMainView = std::make_unique<CDibSurface>(m_surface, main.nTop, main.nBottom);
    l.nMainNext = 0;
    l.fMainWork = 0;
    l.threads.reserve(static_cast<size_t>(nBands));
    for (int i = 0; i < nBands; ++i)
        if (i != l.nMain)
            l.threads.emplace_back([this, i] { PaintBand(i); });
}

bool CPaintBands::PaintItem(int i, CDibSurface& view, size_t k, bool bWait) const
{
    const Lists& l = *m_pLists;
    Band& band = l.bands[i];
    Band* pBelow = i + 1 < l.nBands ? &l.bands[i + 1] : nullptr;
    Band* pAbove = i > 0 ? &l.bands[i - 1] : nullptr;
    const Item& item = l.items[k];
    if (!SettleMixes(i, &item, k, bWait))
        return false;
    const bool bBelow = pBelow && item.bReadsBelow && ReachesAcross(item.nTop, item.nBottom, band.nBottom);
    const bool bAbove = pAbove && item.bReadsAbove && ReachesAcross(item.nTop, item.nBottom, band.nTop);
    // An opaque thick line reads the neighbours' rows only for its edge
    // pixels' mixes, which it hands over instead.
    const bool bTakesMixes = item.nFill < 0 && !item.pLines && !item.pWork && !item.bFrame && item.line.nWidth >= 2
                             && item.line.nTransparency <= 0;
    if (!bWait && !bTakesMixes
        && ((bBelow && pBelow->nPassed.load(std::memory_order_acquire) <= k)
            || (bAbove && pAbove->nPassed.load(std::memory_order_acquire) <= k)))
        return false;
    const size_t nWidth = static_cast<size_t>(m_surface.GetWidth());
    const size_t nColumns = static_cast<size_t>(item.nRight - item.nLeft) + 1;
    bool bCopied = false;
    if (pAbove) {
        DWORD* pCopy = nullptr;
        if (item.bReadsBelow && ReachesAcross(item.nTop, item.nBottom, band.nTop)) {
            bCopied = true;
            const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nTop) * nWidth;
            pCopy = band.copies.Take(nColumns);
            std::copy(pRow + item.nLeft, pRow + item.nRight + 1, pCopy);
        }
        band.firstRowBefore.Append() = pCopy;
    }
    if (pBelow) {
        DWORD* pCopy = nullptr;
        if (item.bReadsAbove && ReachesAcross(item.nTop, item.nBottom, band.nBottom)) {
            bCopied = true;
            const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nBottom - 1) * nWidth;
            pCopy = band.copies.Take(nColumns);
            std::copy(pRow + item.nLeft, pRow + item.nRight + 1, pCopy);
        }
        band.lastRowBefore.Append() = pCopy;
    }
    // Only a neighbour that reads a copy waits on the count: it is told of
    // those alone (each store takes the line from the neighbour's core).
    if (bCopied)
        band.nPassed.store(k + 1, std::memory_order_release);
    if (item.nBottom < band.nTop || item.nTop >= band.nBottom)
        return true;
    if (item.bFrame) {
        // The rows of the frames a few ahead are asked for while one is
        // drawn: the handles lie all over the surface.
        constexpr size_t kAhead = 4;
        for (size_t j = 0; j < item.nFrames; ++j) {
            if (j + kAhead < item.nFrames)
                PrefetchFrame(m_surface, band.nTop, band.nBottom, item.pFrames[j + kAhead]);
            const Frame& fr = item.pFrames[j];
            QxFrameWithinRows(m_surface, band.nTop, band.nBottom, fr.x1, fr.y1, fr.x2, fr.y2, fr.nWidth, fr.px);
        }
        return true;
    }
    if (item.pWork) {
        item.pWork->PaintInto(view);
        return true;
    }
    // The copies' places are known before they are made.
    std::optional<CBandRowBelow> below, above;
    std::optional<std::function<bool()>> help;
    if (bBelow || bAbove) {
        band.nAhead = std::max(band.nAhead, k + 1);
        help.emplace([this, i] { return HelpAhead(i); });
    }
    if (bBelow) {
        below.emplace(pBelow->nPassed, k, pBelow->firstRowBefore, item.nLeft, item.nRight, band.fWaited, *help);
        if (bTakesMixes)
            below->TakeMixes(&band.mixes, true);
        view.SetRowBelow(&*below);
    }
    if (bAbove) {
        above.emplace(pAbove->nPassed, k, pAbove->lastRowBefore, item.nLeft, item.nRight, band.fWaited, *help);
        if (bTakesMixes)
            above->TakeMixes(&band.mixes, false);
        view.SetRowAbove(&*above);
    }
    if (item.nFill >= 0) {
        const Fill& f = l.fills[static_cast<size_t>(item.nFill)];
        f.fill->RenderInto(&view, f.pPoints);
    } else if (item.pLines) {
        const Line& ln = item.line;
        for (size_t j = 0; j < item.nLines; ++j) {
            const LineEnds& e = item.pLines[j];
            view.ThickLine(e.x1, e.y1, e.x2, e.y2, ln.cr, ln.nWidth, ln.nTransparency);
        }
    } else {
        const Line& ln = item.line;
        view.ThickLine(ln.x1, ln.y1, ln.x2, ln.y2, ln.cr, ln.nWidth, ln.nTransparency);
    }
    view.SetRowBelow(nullptr);
    view.SetRowAbove(nullptr);
    return true;
}

bool CPaintBands::SettleMixes(int i, const Item* pNext, size_t k, bool bWait) const
{
    const Lists& l = *m_pLists;
    Band& band = l.bands[i];
    std::vector<CEdgeMix>& mixes = band.mixes;
    if (mixes.empty())
        return true;
    const size_t nWidth = static_cast<size_t>(m_surface.GetWidth());
    // Whether the next item may read or write the pixel: its box, a pixel
    // more each way, and what its work knows of it.
    const auto needs = [pNext](int x, int row) {
        if (!pNext)
            return true;
        const Item& it = *pNext;
        if (row < it.nTop - 1 || row > it.nBottom + 1 || x < it.nLeft - 1 || x > it.nRight + 1)
            return false;
        if (it.pWork)
            return it.pWork->Touches(x, row);
        if (it.nFill >= 0 || it.bFrame)
            return true;
        if (!it.pLines)
            return LineNear(it.line.x1, it.line.y1, it.line.x2, it.line.y2, it.line.nWidth, x, row);
        for (size_t j = 0; j < it.nLines; ++j) {
            const LineEnds& e = it.pLines[j];
            if (LineNear(e.x1, e.y1, e.x2, e.y2, it.line.nWidth, x, row))
                return true;
        }
        return false;
    };
    bool bAll = true;
    size_t kept = 0;
    for (size_t j = 0; j < mixes.size(); ++j) {
        const CEdgeMix m = mixes[j];
        const Band& other = l.bands[m.bBelow ? i + 1 : i - 1];
        const int row = m.bBelow ? band.nBottom - 1 : band.nTop;
        const auto ready = [&other, &m] { return other.nPassed.load(std::memory_order_acquire) > m.k; };
        if (!ready()) {
            if (!needs(m.x, row) || !bWait) {
                bAll = bAll && !needs(m.x, row);
                mixes[kept++] = m;
                continue;
            }
            const auto t0 = std::chrono::steady_clock::now();
            band.nAhead = std::max(band.nAhead, k);
            WaitUntil(ready, [this, i] { return HelpAhead(i); });
            band.fWaited += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        // The neighbour's copy of its row from before item m.k, as the
        // line would have read it.
        const Item& item = l.items[m.k];
        const DWORD* pCopy = (m.bBelow ? other.firstRowBefore : other.lastRowBefore)[m.k];
        const DWORD word = pCopy && m.x >= item.nLeft && m.x <= item.nRight ? pCopy[m.x - item.nLeft] : 0;
        DWORD& px = m_surface.GetBits()[static_cast<size_t>(row) * nWidth + static_cast<size_t>(m.x)];
        px = m.bRowFirst ? CDibSurface::MixPixelWords(word, m.px, m.f) : CDibSurface::MixPixelWords(m.px, word, m.f);
    }
    mixes.resize(kept);
    return bAll;
}

void CPaintBands::PaintBand(int i) const
{
    const Lists& l = *m_pLists;
    Band& band = l.bands[i];
    CDibSurface view(m_surface, band.nTop, band.nBottom);
    size_t nKnown = 0;
    for (size_t k = 0;; ++k) {
        if (k >= nKnown) {
            // The items collected meanwhile, or all there are once closed.
            const auto known = [&] {
                nKnown = l.nPublished.load(std::memory_order_acquire);
                if (nKnown > k)
                    return true;
                if (!l.bClosed.load(std::memory_order_acquire))
                    return false;
                nKnown = l.nPublished.load(std::memory_order_acquire);
                return true;
            };
            if (!known()) {
                const auto t0 = std::chrono::steady_clock::now();
                band.nAhead = std::max(band.nAhead, k);
                WaitUntil(known, [this, i] { return HelpAhead(i); });
                band.fStarved +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            }
            if (k >= nKnown)
                break;
        }
        PaintItem(i, view, k, true);
    }
    SettleMixes(i, nullptr, nKnown, true);
    band.fEnd = l.Since();
}

bool CPaintBands::HelpAhead(int i) const
{
    const Lists& l = *m_pLists;
    Band& band = l.bands[i];
    const size_t n = l.nPublished.load(std::memory_order_acquire);
    while (band.nAhead < n) {
        const Item& item = l.items[band.nAhead++];
        if (item.pWork && item.pWork->Prepare())
            return true;
    }
    return false;
}

void CPaintBands::CatchUp(bool bWait)
{
    Lists& l = *m_pLists;
    const auto t0 = std::chrono::steady_clock::now();
    const size_t n = l.items.Size();
    while (l.nMainNext < n && PaintItem(l.nMain, *l.pMainView, l.nMainNext, bWait))
        ++l.nMainNext;
    if (bWait)
        SettleMixes(l.nMain, nullptr, n, true);
    l.fMainWork += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void CPaintBands::Flush()
{
    Lists& l = *m_pLists;
    const size_t n = l.items.Size();
    if (n == 0)
        return;
    if (l.nBands == 0 && n >= static_cast<size_t>(kMinFills))
        Start(m_nBands);
    if (l.nBands > 0) {
        l.nPublished.store(n, std::memory_order_release);
        l.bClosed.store(true, std::memory_order_release);
        CatchUp(true);
        l.bands[l.nMain].fEnd = l.Since();
        for (std::thread& t : l.threads)
            t.join();
        l.threads.clear();
        l.pMainView.reset();
        l.LearnShare();
    } else if (m_surface.GetBits() && m_surface.GetHeight() > 0 && m_surface.GetWidth() > 0) {
        // A handful of items is not worth the threads.
        l.SetUpBands(1, m_surface.GetHeight(), -1, 1.0);
        l.bClosed.store(true, std::memory_order_relaxed);
        PaintBand(0);
    }
    Forget();
}

std::vector<int> CPaintBands::GetBandTops() const
{
    std::vector<int> tops;
    for (int i = 0; m_pLists->nMain >= 0 && i < m_pLists->nBands; ++i)
        tops.push_back(m_pLists->bands[i].nTop);
    return tops;
}

void CPaintBands::Forget()
{
    // The lists keep their room for the next fills.
    Lists& l = *m_pLists;
    for (size_t i = 0; i < l.fills.Size(); ++i)
        l.fills[i].fill.reset();
    l.fills.Clear();
    l.items.Clear();
    l.points.Reset();
    l.frames.Reset();
    l.lineEnds.Reset();
    l.works.clear();
    l.nBands = 0;
    l.nMain = -1;
    l.bLines = false;
}

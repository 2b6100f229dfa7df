#include "view/PaintBands.h"

#include "platform/Cores.h"
#include "view/DibSurface.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>
#include <thread>

// A fill and where its outline starts in m_points.
struct CPaintBands::Fill
{
    CRenderPolygon fill;
    size_t nFirstPoint;
};

// A fill or a line, with the rows it can write: a fill its outline's rows,
// the row above (ramps) and the row below (the closing row); a line the
// rows of its ends and the one on either side. And the columns it can read
// of the rows next to a band (a fill's ramps, a line's neighbours), within
// the surface.
struct CPaintBands::Item
{
    int nFill; // into m_fills; -1 for the line
    Line line;
    int nTop;
    int nBottom;
    int nLeft;
    int nRight;
    // Whether it reads the row above a band (a line does).
    bool bReadsAbove;
};

struct CPaintBands::Band
{
    int nTop = 0;
    int nBottom = 0;
    // Copies of the first row from before each item that reaches across the
    // boundary above, one after the other (where each starts; kNone for the
    // others), the same of the last row for the items that read across the
    // boundary below, and how many items have passed that point (their
    // copies made or not needed).
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<DWORD> firstRowBefore;
    std::vector<size_t> copyAt;
    std::vector<DWORD> lastRowBefore;
    std::vector<size_t> lastCopyAt;
    std::atomic<int> nPassed{0};
};

struct CPaintBands::Lists
{
    std::vector<Fill> fills;
    std::vector<PolygonPoint> points;
    std::vector<Item> items;
    std::unique_ptr<Band[]> bands;
    int nBands = 0;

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
    CBandRowBelow(const std::atomic<int>& nPassed, int nFill, const DWORD* pCopy, int nLeft, int nRight)
        : m_nPassed(nPassed)
        , m_nFill(nFill)
        , m_pCopy(pCopy)
        , m_nLeft(nLeft)
        , m_nRight(nRight)
    {
    }
    DWORD PixelAt(int x) const override
    {
        if (!m_bReady) {
            // The band next to it is mostly an item or two away: spin a little
            // before giving the core away (on a busy machine a yield may
            // give it away for long).
            for (int n = 0; m_nPassed.load(std::memory_order_acquire) <= m_nFill; ++n) {
                if (n < kSpins)
                    Pause();
                else
                    std::this_thread::yield();
            }
            m_bReady = true;
        }
        return x >= m_nLeft && x <= m_nRight ? m_pCopy[x - m_nLeft] : 0;
    }

private:
    static constexpr int kSpins = 4096;
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    const std::atomic<int>& m_nPassed;
    int m_nFill;
    const DWORD* m_pCopy;
    int m_nLeft;
    int m_nRight;
    mutable bool m_bReady = false;
};

} // namespace

namespace {

// Whether the fill may write row b - 1 reading row b as the old colour.
bool ReachesAcross(int nTop, int nBottom, int b)
{
    return nTop <= b && nBottom >= b - 1;
}

} // namespace

CPaintBands::CPaintBands(CDibSurface& surface, int nBands)
    : m_surface(surface)
    , m_nBands(std::clamp(std::min(nBands, surface.GetHeight() / kMinRows), 1, 256))
    , m_pLists(Lists::Take())
    , m_fills(m_pLists->fills)
    , m_points(m_pLists->points)
    , m_items(m_pLists->items)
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

void CPaintBands::AddItem(int nFill, const Line& line, long long top, long long bottom, long long left,
                          long long right, bool bReadsAbove)
{
    const long long nLastColumn = std::max(m_surface.GetWidth() - 1, 0);
    m_items.push_back(Item{nFill, line, static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX)),
                           static_cast<int>(std::clamp<long long>(bottom, INT_MIN, INT_MAX)),
                           static_cast<int>(std::clamp(left, 0LL, nLastColumn)),
                           static_cast<int>(std::clamp(right, 0LL, nLastColumn)), bReadsAbove});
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
    m_fills.push_back(Fill{fill, m_points.size()});
    m_points.insert(m_points.end(), pPoints, pPoints + nPoints);
    AddItem(static_cast<int>(m_fills.size()) - 1, Line{}, (static_cast<long long>(nMin) >> s) - 1,
            (static_cast<long long>(nMax) >> s) + 1, (static_cast<long long>(nMinX) >> s) - 1,
            (static_cast<long long>(nMaxX) >> s) + 1, false);
}

void CPaintBands::AddLine(int x1, int y1, int x2, int y2, COLORREF cr, int nTransparency)
{
    // A one-pixel line writes at most one pixel to either side of its
    // centre and reads one further.
    AddItem(-1, Line{x1, y1, x2, y2, cr, nTransparency}, static_cast<long long>(std::min(y1, y2)) - 1,
            static_cast<long long>(std::max(y1, y2)) + 1, static_cast<long long>(std::min(x1, x2)) - 2,
            static_cast<long long>(std::max(x1, x2)) + 2, true);
}

void CPaintBands::PaintBand(Band* pBands, int nBands, int i) const
{
    Band& band = pBands[i];
    Band* pBelow = i + 1 < nBands ? &pBands[i + 1] : nullptr;
    Band* pAbove = i > 0 ? &pBands[i - 1] : nullptr;
    CDibSurface view(m_surface, band.nTop, band.nBottom);
    const int nWidth = m_surface.GetWidth();
    const int nItems = static_cast<int>(m_items.size());
    for (int k = 0; k < nItems; ++k) {
        const Item& item = m_items[static_cast<size_t>(k)];
        if (pAbove) {
            const size_t at = band.copyAt[static_cast<size_t>(k)];
            if (at != Band::kNone) {
                const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nTop) * nWidth;
                std::copy(pRow + item.nLeft, pRow + item.nRight + 1, band.firstRowBefore.data() + at);
            }
        }
        if (pBelow) {
            const size_t at = band.lastCopyAt[static_cast<size_t>(k)];
            if (at != Band::kNone) {
                const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nBottom - 1) * nWidth;
                std::copy(pRow + item.nLeft, pRow + item.nRight + 1, band.lastRowBefore.data() + at);
            }
        }
        band.nPassed.store(k + 1, std::memory_order_release);
        if (item.nBottom < band.nTop || item.nTop >= band.nBottom)
            continue;
        // The copies' places are known before they are made.
        std::optional<CBandRowBelow> below, above;
        if (pBelow && ReachesAcross(item.nTop, item.nBottom, band.nBottom)) {
            below.emplace(pBelow->nPassed, k, pBelow->firstRowBefore.data() + pBelow->copyAt[static_cast<size_t>(k)],
                          item.nLeft, item.nRight);
            view.SetRowBelow(&*below);
        }
        if (pAbove && item.bReadsAbove && ReachesAcross(item.nTop, item.nBottom, band.nTop)) {
            above.emplace(pAbove->nPassed, k,
                          pAbove->lastRowBefore.data() + pAbove->lastCopyAt[static_cast<size_t>(k)], item.nLeft,
                          item.nRight);
            view.SetRowAbove(&*above);
        }
        if (item.nFill >= 0) {
            const Fill& f = m_fills[static_cast<size_t>(item.nFill)];
            f.fill.RenderInto(&view, m_points.data() + f.nFirstPoint);
        } else {
            const Line& l = item.line;
            view.ThickLine(l.x1, l.y1, l.x2, l.y2, l.cr, 1, l.nTransparency);
        }
        view.SetRowBelow(nullptr);
        view.SetRowAbove(nullptr);
    }
}

void CPaintBands::Flush()
{
    if (m_items.empty())
        return;
    const int nHeight = m_surface.GetHeight();
    if (!m_surface.GetBits() || nHeight <= 0 || m_surface.GetWidth() <= 0) {
        Forget();
        return;
    }
    // A handful of items is not worth the threads.
    const int nItems = static_cast<int>(m_items.size());
    int nBands = nItems < kMinFills ? 1 : std::max(1, std::min(m_nBands, nHeight / kMinRows));
    if (std::any_of(m_items.begin(), m_items.end(), [](const Item& item) { return item.nFill < 0; }))
        nBands = std::min(nBands, kMaxLineBands);
    if (m_pLists->nBands != nBands) {
        m_pLists->bands = std::make_unique<Band[]>(static_cast<size_t>(nBands));
        m_pLists->nBands = nBands;
    }
    Band* bands = m_pLists->bands.get();
    for (int i = 0; i < nBands; ++i) {
        Band& b = bands[i];
        b.nTop = static_cast<int>(static_cast<long long>(nHeight) * i / nBands);
        b.nBottom = static_cast<int>(static_cast<long long>(nHeight) * (i + 1) / nBands);
        b.copyAt.clear();
        b.lastCopyAt.clear();
        b.nPassed.store(0, std::memory_order_relaxed);
    }
    // Room for the copies of the items that reach across a boundary: the
    // first row of the band below it for all, the last row of the band
    // above it for the lines.
    for (int i = 1; i < nBands; ++i) {
        Band& b = bands[i];
        Band& a = bands[i - 1];
        b.copyAt.assign(m_items.size(), Band::kNone);
        a.lastCopyAt.assign(m_items.size(), Band::kNone);
        size_t nWords = 0, nLastWords = 0;
        for (size_t k = 0; k < m_items.size(); ++k) {
            const Item& item = m_items[k];
            if (!ReachesAcross(item.nTop, item.nBottom, b.nTop))
                continue;
            const size_t nColumns = static_cast<size_t>(item.nRight - item.nLeft) + 1;
            b.copyAt[k] = nWords;
            nWords += nColumns;
            if (item.bReadsAbove) {
                a.lastCopyAt[k] = nLastWords;
                nLastWords += nColumns;
            }
        }
        b.firstRowBefore.resize(nWords);
        a.lastRowBefore.resize(nLastWords);
    }
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(nBands - 1));
    // The lowest band on the calling thread.
    for (int i = 0; i + 1 < nBands; ++i)
        threads.emplace_back([this, bands, nBands, i] { PaintBand(bands, nBands, i); });
    PaintBand(bands, nBands, nBands - 1);
    for (std::thread& t : threads)
        t.join();
    Forget();
}

void CPaintBands::Forget()
{
    // The lists keep their room for the next fills.
    m_items.clear();
    m_fills.clear();
    m_points.clear();
}

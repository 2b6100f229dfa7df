#include "view/PaintBands.h"

#include "platform/Cores.h"
#include "view/DibSurface.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

struct CPaintBands::Fill
{
    CRenderPolygon fill;
    std::vector<PolygonPoint> points;
    // The rows the fill can write: its outline's rows, the row above (ramps)
    // and the row below (the closing row).
    int nTop;
    int nBottom;
    // The columns it can read of the row below a band (its ramps'), within
    // the surface.
    int nLeft;
    int nRight;
};

struct CPaintBands::Band
{
    int nTop = 0;
    int nBottom = 0;
    // Copies of the first row from before each fill that reaches across the
    // boundary above, one after the other (where each starts; kNone for the
    // others), and how many fills have passed that point (their copy made
    // or not needed).
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<DWORD> firstRowBefore;
    std::vector<size_t> copyAt;
    std::atomic<int> nPassed{0};
};

namespace {

// The row below a band for one fill: the copy the band below makes, waited
// for on the first read.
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
            // The band below is mostly a fill or two away: spin a little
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
{
}

CPaintBands::~CPaintBands()
{
    Flush();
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
    const long long top = (static_cast<long long>(nMin) >> s) - 1, bottom = (static_cast<long long>(nMax) >> s) + 1;
    const long long nLastColumn = std::max(m_surface.GetWidth() - 1, 0);
    const long long left = std::clamp((static_cast<long long>(nMinX) >> s) - 1, 0LL, nLastColumn);
    const long long right = std::clamp((static_cast<long long>(nMaxX) >> s) + 1, 0LL, nLastColumn);
    m_fills.push_back(Fill{fill, std::vector<PolygonPoint>(pPoints, pPoints + nPoints),
                           static_cast<int>(std::max<long long>(top, INT_MIN)),
                           static_cast<int>(std::min<long long>(bottom, INT_MAX)), static_cast<int>(left),
                           static_cast<int>(right)});
}

void CPaintBands::PaintBand(std::vector<Band>& bands, int i) const
{
    Band& band = bands[static_cast<size_t>(i)];
    Band* pBelow = i + 1 < static_cast<int>(bands.size()) ? &bands[static_cast<size_t>(i) + 1] : nullptr;
    CDibSurface view(m_surface, band.nTop, band.nBottom);
    const int nWidth = m_surface.GetWidth();
    const int nFills = static_cast<int>(m_fills.size());
    for (int k = 0; k < nFills; ++k) {
        const Fill& f = m_fills[static_cast<size_t>(k)];
        if (i > 0) {
            const size_t at = band.copyAt[static_cast<size_t>(k)];
            if (at != Band::kNone) {
                const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nTop) * nWidth;
                std::copy(pRow + f.nLeft, pRow + f.nRight + 1, band.firstRowBefore.data() + at);
            }
            band.nPassed.store(k + 1, std::memory_order_release);
        }
        if (f.nBottom < band.nTop || f.nTop >= band.nBottom)
            continue;
        if (pBelow && ReachesAcross(f.nTop, f.nBottom, band.nBottom)) {
            // The copy's place is known before it is made.
            const DWORD* pCopy = pBelow->firstRowBefore.data() + pBelow->copyAt[static_cast<size_t>(k)];
            const CBandRowBelow below(pBelow->nPassed, k, pCopy, f.nLeft, f.nRight);
            view.SetRowBelow(&below);
            f.fill.RenderInto(&view, f.points.data());
            view.SetRowBelow(nullptr);
        } else {
            f.fill.RenderInto(&view, f.points.data());
        }
    }
}

void CPaintBands::Flush()
{
    if (m_fills.empty())
        return;
    const int nHeight = m_surface.GetHeight();
    if (!m_surface.GetBits() || nHeight <= 0 || m_surface.GetWidth() <= 0) {
        m_fills.clear();
        return;
    }
    // A handful of fills is not worth the threads.
    const int nFills = static_cast<int>(m_fills.size());
    const int nBands = nFills < kMinFills ? 1 : std::max(1, std::min(m_nBands, nHeight / kMinRows));
    std::vector<Band> bands(static_cast<size_t>(nBands));
    for (int i = 0; i < nBands; ++i) {
        Band& b = bands[static_cast<size_t>(i)];
        b.nTop = static_cast<int>(static_cast<long long>(nHeight) * i / nBands);
        b.nBottom = static_cast<int>(static_cast<long long>(nHeight) * (i + 1) / nBands);
        if (i == 0)
            continue;
        // Room for the copies of the fills that reach across the top.
        b.copyAt.assign(m_fills.size(), Band::kNone);
        size_t nWords = 0;
        for (size_t k = 0; k < m_fills.size(); ++k) {
            const Fill& f = m_fills[k];
            if (ReachesAcross(f.nTop, f.nBottom, b.nTop)) {
                b.copyAt[k] = nWords;
                nWords += static_cast<size_t>(f.nRight - f.nLeft) + 1;
            }
        }
        b.firstRowBefore.resize(nWords);
    }
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(nBands - 1));
    // The lowest band on the calling thread: it never waits.
    for (int i = 0; i + 1 < nBands; ++i)
        threads.emplace_back([this, &bands, i] { PaintBand(bands, i); });
    PaintBand(bands, nBands - 1);
    for (std::thread& t : threads)
        t.join();
    m_fills.clear();
}

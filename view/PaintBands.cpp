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
};

struct CPaintBands::Band
{
    int nTop = 0;
    int nBottom = 0;
    // Copies of the first row from before each fill that reaches across the
    // boundary above (empty for the others), and how many fills have passed
    // that point (their copy made or not needed).
    std::vector<std::vector<DWORD>> firstRowBefore;
    std::atomic<int> nPassed{0};
};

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
    int nMin = INT_MAX, nMax = INT_MIN;
    for (int i = 0; i < nPoints; ++i) {
        nMin = std::min(nMin, pPoints[i].y);
        nMax = std::max(nMax, pPoints[i].y);
    }
    const int s = static_cast<int>(std::min(nShift, 16u));
    const long long top = (static_cast<long long>(nMin) >> s) - 1, bottom = (static_cast<long long>(nMax) >> s) + 1;
    m_fills.push_back(Fill{fill, std::vector<PolygonPoint>(pPoints, pPoints + nPoints),
                           static_cast<int>(std::max<long long>(top, INT_MIN)),
                           static_cast<int>(std::min<long long>(bottom, INT_MAX))});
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
            if (ReachesAcross(f.nTop, f.nBottom, band.nTop)) {
                const DWORD* pRow = m_surface.GetBits() + static_cast<size_t>(band.nTop) * nWidth;
                band.firstRowBefore[static_cast<size_t>(k)].assign(pRow, pRow + nWidth);
            }
            band.nPassed.store(k + 1, std::memory_order_release);
        }
        if (f.nBottom < band.nTop || f.nTop >= band.nBottom)
            continue;
        view.SetRowBelow(nullptr);
        if (pBelow && ReachesAcross(f.nTop, f.nBottom, band.nBottom)) {
            while (pBelow->nPassed.load(std::memory_order_acquire) <= k)
                std::this_thread::yield();
            view.SetRowBelow(pBelow->firstRowBefore[static_cast<size_t>(k)].data());
        }
        f.fill.RenderInto(&view, f.points.data());
    }
}

void CPaintBands::Flush()
{
    if (m_fills.empty())
        return;
    const int nHeight = m_surface.GetHeight();
    if (!m_surface.GetBits() || nHeight <= 0) {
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
        if (i > 0)
            b.firstRowBefore.resize(m_fills.size());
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

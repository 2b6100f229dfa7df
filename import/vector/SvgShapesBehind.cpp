#include "import/vector/SvgShapesBehind.h"

#include "import/vector/SvgPathsAhead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The vertices gathered before they are handed to a thread.
constexpr size_t kHandVertices = 16384;

} // namespace

void QxMeasureSvgOutline(SvgOutline& outline)
{
    double rx = 0.0, ry = 0.0;
    int curves = 0;
    bool bFinite = true;
    for (const SvgVertex& v : outline.vertices) {
        bFinite = bFinite && std::isfinite(v.x) && std::isfinite(v.y);
        rx = std::max(rx, std::fabs(v.x));
        ry = std::max(ry, std::fabs(v.y));
        if (v.bCurve) {
            ++curves;
            bFinite = bFinite && std::isfinite(v.cx) && std::isfinite(v.cy);
            rx = std::max(rx, std::fabs(v.cx));
            ry = std::max(ry, std::fabs(v.cy));
        }
    }
    outline.reachX = bFinite ? rx : -1.0;
    outline.reachY = bFinite ? ry : -1.0;
    outline.curves = curves;
    outline.bFirstRestarts = !outline.vertices.empty() && outline.vertices.front().bRestart;
}

bool QxSvgOutlineSurelyInRange(const SvgOutline& outline, const CMatrix& m)
{
    if (outline.curves < 0 || !(outline.reachX >= 0.0) || !(outline.reachY >= 0.0))
        return false;
    // A mapped coordinate is at most the sum of its terms' magnitudes, and
    // its rounding a few units of the last place of that sum: a sum a
    // thousandth below the bound leaves every vertex within it.
    const double rx = outline.reachX, ry = outline.reachY;
    const double x = std::fabs(double(m.m11)) * rx + std::fabs(double(m.m21)) * ry + std::fabs(double(m.dx));
    const double y = std::fabs(double(m.m12)) * rx + std::fabs(double(m.m22)) * ry + std::fabs(double(m.dy));
    constexpr double kSure = kSvgMostCoordinate * 0.999;
    return x <= kSure && y <= kSure;
}

CSvgShapesBehind::CSvgShapesBehind(CSvgPathsAhead* pAhead, int threads) : m_pAhead(pAhead)
{
    // A thread that cannot be made leaves its share to the walk.
    for (int t = 0; t < threads; ++t) {
        try {
            m_Threads.emplace_back([this] { Work(); });
        } catch (...) {
            break;
        }
    }
}

CSvgShapesBehind::~CSvgShapesBehind()
{
    Finish();
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_Work.notify_all();
    for (std::thread& t : m_Threads)
        t.join();
}

void CSvgShapesBehind::WriteJob(Job& job) noexcept
{
    // Mapped a piece at a time into memory at hand.
    constexpr int kPiece = 64;
    QxOutlineVertex piece[kPiece];
    int n = 0;
    for (const SvgVertex& v : job.outline.vertices) {
        QxMapSvgVertex(job.matrix, v, piece[n++]);
        if (n == kPiece) {
            job.room.Put(piece, n);
            n = 0;
        }
    }
    if (n > 0)
        job.room.Put(piece, n);
}

void CSvgShapesBehind::Write(const QxOutlineRoom& room, const CMatrix& matrix, SvgOutline&& outline) noexcept
{
    const size_t count = outline.vertices.size();
    try {
        if (m_Gathered.size() == m_Gathered.capacity())
            m_Gathered.reserve(std::max<size_t>(64, 2 * m_Gathered.capacity()));
    } catch (...) {
        Job job{room, matrix, SvgOutline()};
        job.outline.vertices.swap(outline.vertices);
        WriteJob(job);
        outline.vertices.swap(job.outline.vertices);
        return;
    }
    m_Gathered.push_back(Job{room, matrix, std::move(outline)});
    m_nGatheredVertices += count;
    if (m_nGatheredVertices >= kHandVertices)
        Hand();
}

void CSvgShapesBehind::Hand() noexcept
{
    m_nGatheredVertices = 0;
    if (m_Gathered.empty())
        return;
    if (!m_Threads.empty()) {
        std::vector<Job> jobs;
        bool bRoom = true;
        try {
            jobs.reserve(m_Gathered.size());
        } catch (...) {
            bRoom = false;
        }
        if (bRoom) {
            jobs.swap(m_Gathered);
            bool bWaiting = false;
            try {
                const std::lock_guard<std::mutex> lock(m_Mutex);
                m_Queue.push_back(std::move(jobs));
                bWaiting = m_nWaiting > 0;
            } catch (...) {
                // Written here (the list is left as it was).
                for (Job& job : jobs)
                    WriteJob(job);
                return;
            }
            if (bWaiting)
                m_Work.notify_one();
            return;
        }
    }
    for (Job& job : m_Gathered)
        WriteJob(job);
    m_Gathered.clear();
}

void CSvgShapesBehind::Finish() noexcept
{
    Hand();
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Done.wait(lock, [this] { return m_Queue.empty() && m_nBusy == 0; });
}

void CSvgShapesBehind::Work()
{
    for (;;) {
        std::vector<Job> jobs;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            ++m_nWaiting;
            m_Work.wait(lock, [this] { return m_bStop || !m_Queue.empty(); });
            --m_nWaiting;
            if (m_Queue.empty())
                return;
            jobs = std::move(m_Queue.front());
            m_Queue.pop_front();
            ++m_nBusy;
        }
        for (Job& job : jobs)
            WriteJob(job);
        // The outlines' memory goes back where it was taken.
        if (m_pAhead) {
            try {
                std::vector<SvgOutline> outlines;
                outlines.reserve(jobs.size());
                for (Job& job : jobs)
                    outlines.push_back(std::move(job.outline));
                m_pAhead->GiveBack(std::move(outlines));
            } catch (...) {
                // Freed here.
            }
        }
        jobs.clear();
        bool bIdle = false;
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            --m_nBusy;
            bIdle = m_Queue.empty() && m_nBusy == 0;
        }
        if (bIdle)
            m_Done.notify_all();
    }
}

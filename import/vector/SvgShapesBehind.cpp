#include "import/vector/SvgShapesBehind.h"

#include "import/vector/SvgPathsAhead.h"
#include "platform/LargeBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The vertices gathered before they are handed to a thread.
constexpr size_t kHandVertices = 16384;

} // namespace

void QxMeasureSvgOutline(SvgOutline& outline)
{
    // Without branches: a line vertex's control point counts as 0, and a
    // magnitude that is no finite number fails the comparison with the
    // largest double.
    double rx = 0.0, ry = 0.0;
    int curves = 0;
    bool bFinite = true;
#if defined(__SSE2__) && defined(__GNUC__)
    // Both axes at once (a vertex's x and y lie side by side, and so do its
    // control point's): the same magnitudes and maxima in pairs.
    // A magnitude less itself is 0 when it is a finite number and no
    // number otherwise: their sum tells whether every one was finite.
    using Pair = double __attribute__((vector_size(16)));
    using PairBits = long long __attribute__((vector_size(16)));
    const PairBits magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    Pair reach = {0.0, 0.0};
    Pair spoiled = {0.0, 0.0};
    for (const SvgVertex& v : outline.vertices) {
        Pair point, control;
        std::memcpy(&point, &v.x, sizeof point);
        std::memcpy(&control, &v.cx, sizeof control);
        const long long curve = -static_cast<long long>(v.bCurve);
        const Pair a = reinterpret_cast<Pair>(reinterpret_cast<PairBits>(point) & magnitude);
        const Pair ac = reinterpret_cast<Pair>(reinterpret_cast<PairBits>(control) & magnitude & curve);
        spoiled += (a - a) + (ac - ac);
        const Pair m = a > ac ? a : ac;
        reach = reach > m ? reach : m;
        curves += v.bCurve ? 1 : 0;
    }
    bFinite = spoiled[0] == 0.0 && spoiled[1] == 0.0;
    rx = reach[0];
    ry = reach[1];
#else
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (const SvgVertex& v : outline.vertices) {
        const double ax = std::fabs(v.x), ay = std::fabs(v.y);
        const double acx = v.bCurve ? std::fabs(v.cx) : 0.0, acy = v.bCurve ? std::fabs(v.cy) : 0.0;
        bFinite &= (ax <= kLargest) & (ay <= kLargest) & (acx <= kLargest) & (acy <= kLargest);
        rx = std::max(rx, std::max(ax, acx));
        ry = std::max(ry, std::max(ay, acy));
        curves += v.bCurve ? 1 : 0;
    }
#endif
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

bool CSvgShapesBehind::WriteJob(Job& job) noexcept
{
    if (job.pPages)
        QxMakePages(job.pPages, job.nPagesBytes);
    // Mapped a piece at a time into memory at hand.
    constexpr int kPiece = 64;
    QxOutlineVertex piece[kPiece];
    int n = 0;
    const SvgMapTerms terms(job.matrix);
    for (const SvgVertex& v : job.outline.vertices) {
        QxMapSvgVertex(terms, v, piece[n++]);
        if (n == kPiece) {
            // Only the first piece can fail (the lists grow with it).
            if (!job.room.Put(piece, n))
                return false;
            n = 0;
        }
    }
    return n == 0 || job.room.Put(piece, n);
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
        if (!WriteJob(job)) {
            job.room.GiveBack();
            m_bFailed = true;
        }
        outline.vertices.swap(job.outline.vertices);
        return;
    }
    m_Gathered.push_back(Job{room, matrix, std::move(outline), false, std::exchange(m_pPages, nullptr),
                             std::exchange(m_nPagesBytes, 0)});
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
                m_Batches.push_back(std::move(jobs));
                bWaiting = m_nWaiting > 0;
            } catch (...) {
                // Written here (the list is left as it was).
                WriteHere(jobs);
                return;
            }
            if (bWaiting)
                m_Work.notify_one();
            return;
        }
    }
    WriteHere(m_Gathered);
    m_Gathered.clear();
}

void CSvgShapesBehind::WriteHere(std::vector<Job>& jobs) noexcept
{
    for (Job& job : jobs)
        if (!job.bWritten && !(job.bWritten = WriteJob(job))) {
            // No memory for the shape's lists: it keeps none of its vertices.
            job.room.GiveBack();
            m_bFailed = true;
        }
}

bool CSvgShapesBehind::Finish() noexcept
{
    Hand();
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Done.wait(lock, [this] { return m_nNextBatch == m_Batches.size() && m_nBusy == 0; });
    }
    // What a thread found no memory for is written here, where the model
    // lives.
    if (m_bThreadFailed) {
        for (std::vector<Job>& jobs : m_Batches)
            WriteHere(jobs);
        m_bThreadFailed = false;
    }
    m_Batches.clear();
    m_nNextBatch = 0;
    return !std::exchange(m_bFailed, false);
}

void CSvgShapesBehind::Work()
{
    for (;;) {
        std::vector<Job>* pJobs = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            ++m_nWaiting;
            m_Work.wait(lock, [this] { return m_bStop || m_nNextBatch < m_Batches.size(); });
            --m_nWaiting;
            if (m_nNextBatch >= m_Batches.size())
                return;
            pJobs = &m_Batches[m_nNextBatch++];
            ++m_nBusy;
        }
        bool bFailed = false;
        for (Job& job : *pJobs) {
            job.bWritten = WriteJob(job);
            bFailed = bFailed || !job.bWritten;
        }
        // The outlines written: their memory goes back where it was taken.
        if (m_pAhead) {
            try {
                std::vector<SvgOutline> outlines;
                outlines.reserve(pJobs->size());
                for (Job& job : *pJobs)
                    if (job.bWritten)
                        outlines.push_back(std::move(job.outline));
                m_pAhead->GiveBack(std::move(outlines));
            } catch (...) {
                // Freed with the batch.
            }
        }
        bool bIdle = false;
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            --m_nBusy;
            m_bThreadFailed = m_bThreadFailed || bFailed;
            bIdle = m_nNextBatch == m_Batches.size() && m_nBusy == 0;
        }
        if (bIdle)
            m_Done.notify_all();
    }
}

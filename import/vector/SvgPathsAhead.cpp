#include "import/vector/SvgPathsAhead.h"

#include "import/vector/SvgShapesBehind.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// The path data of one run, in bytes (a longer path makes a run alone).
constexpr size_t kRunBytes = 64 * 1024;
// How many runs the threads read beyond the one the walk is at.
constexpr size_t kRunsAhead = 12;
// How many runs the threads waiting for the walk may read before it wakes
// them.
constexpr size_t kWakeRuns = 4;
// The most lists a thread keeps for the paths it reads next, of outlines
// and of vertices, and the most vertices a kept vertex list holds room for
// (about 10 KB).
constexpr size_t kMostSpareLists = 1024;
constexpr size_t kMostSpareVertices = 256;
// Below this many spare vertex lists the walk takes the outlines given back
// before it reads a run itself.
constexpr size_t kWalkSpareLow = 64;

} // namespace

CSvgPathsAhead::CSvgPathsAhead(std::vector<Path> paths, int threads) : m_Paths(std::move(paths))
{
    m_RunOf.resize(m_Paths.size());
    size_t bytes = 0;
    for (size_t i = 0; i < m_Paths.size(); ++i) {
        if (i == 0 || bytes >= kRunBytes) {
            m_RunStart.push_back(i);
            bytes = 0;
        }
        m_RunOf[i] = m_RunStart.size() - 1;
        bytes += m_Paths[i].data.size();
    }
    m_RunStart.push_back(m_Paths.size());
    m_Results.resize(m_Paths.size());
    const size_t runs = m_RunStart.size() - 1;
    m_PathState = std::make_unique<std::atomic<unsigned char>[]>(m_Paths.size());
    for (size_t i = 0; i < m_Paths.size(); ++i)
        m_PathState[i].store(kPathFree, std::memory_order_relaxed);
    m_State = std::make_unique<std::atomic<int>[]>(runs);
    for (size_t r = 0; r < runs; ++r)
        m_State[r].store(kFree, std::memory_order_relaxed);
    // A thread that cannot be made (or its room in the list) leaves its
    // share to the walk.
    for (int t = 0; t < threads; ++t) {
        try {
            m_Threads.emplace_back([this] { Work(); });
        } catch (...) {
            break;
        }
    }
}

CSvgPathsAhead::~CSvgPathsAhead()
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_Changed.notify_all();
    for (std::thread& t : m_Threads)
        t.join();
}

void CSvgPathsAhead::GiveBack(std::vector<SvgOutline>&& outlines) noexcept
{
    if (m_Threads.empty())
        return;
    try {
        std::vector<SvgOutline> taken = std::move(outlines);
        const std::lock_guard<std::mutex> lock(m_GivenMutex);
        m_GivenBack.push_back(std::move(taken));
    } catch (...) {
        // Freed here.
    }
}

void CSvgPathsAhead::GiveBackLater(std::vector<SvgOutline>&& outlines) noexcept
{
    if (m_Threads.empty())
        return;
    try {
        m_GivenLater.push_back(std::move(outlines));
    } catch (...) {
        return;   // freed here
    }
    constexpr size_t kGivenAtOnce = 64;
    if (m_GivenLater.size() < kGivenAtOnce)
        return;
    try {
        const std::lock_guard<std::mutex> lock(m_GivenMutex);
        m_GivenBack.insert(m_GivenBack.end(), std::make_move_iterator(m_GivenLater.begin()),
                           std::make_move_iterator(m_GivenLater.end()));
    } catch (...) {
        // Freed here.
    }
    m_GivenLater.clear();
}

void CSvgPathsAhead::Spare::Keep(std::vector<SvgOutline>&& outlines) noexcept
{
    std::vector<SvgOutline> given = std::move(outlines);
    try {
        for (SvgOutline& outline : given) {
            const size_t room = outline.vertices.capacity();
            if (room > 0 && room <= kMostSpareVertices && vertices.size() < kMostSpareLists)
                vertices.push_back(std::move(outline.vertices));
        }
        given.clear();
        if (given.capacity() > 0 && lists.size() < kMostSpareLists)
            lists.push_back(std::move(given));
    } catch (...) {
        // What found no room is freed.
    }
}

std::vector<SvgOutline> CSvgPathsAhead::Spare::List() noexcept
{
    std::vector<SvgOutline> list;
    if (!lists.empty()) {
        list.swap(lists.back());
        lists.pop_back();
    }
    return list;
}

void CSvgPathsAhead::ReadRun(size_t run, Spare& spare)
{
    for (size_t i = m_RunStart[run]; i < m_RunStart[run + 1]; ++i) {
        // A path the walk came to first is read there.
        unsigned char state = kPathFree;
        if (!m_PathState[i].compare_exchange_strong(state, kPathReading, std::memory_order_acq_rel))
            continue;
        Result& r = m_Results[i];
        try {
            r.outlines = spare.List();
            r.bRead = QxParseSvgPathData(m_Paths[i].data, r.outlines, r.error, nullptr, &spare.vertices);
            for (SvgOutline& outline : r.outlines) {
                QxReduceSvgOutline(outline);
                QxMeasureSvgOutline(outline);
            }
            r.bReady = true;
        } catch (...) {
            // Read again where the walk asks for it, as it was read before.
            r = Result();
        }
        m_PathState[i].store(kPathRead, std::memory_order_release);
    }
    m_State[run].store(kDone);
}

void CSvgPathsAhead::Work()
{
    const size_t runs = m_RunStart.size() - 1;
    Spare spare;
    for (;;) {
        size_t run = 0;
        std::vector<std::vector<SvgOutline>> given;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            ++m_nThreadsWaiting;
            m_Changed.wait(lock, [&] {
                run = m_nNextRun.load();
                return m_bStop || run >= runs || run <= m_nWalkRun.load() + kRunsAhead;
            });
            --m_nThreadsWaiting;
            if (m_bStop || run >= runs)
                return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_GivenMutex);
            given.swap(m_GivenBack);
        }
        for (std::vector<SvgOutline>& outlines : given)
            spare.Keep(std::move(outlines));
        given.clear();
        if (m_nNextRun.compare_exchange_strong(run, run + 1))
            ReadRun(run, spare);
    }
}

void CSvgPathsAhead::DropBehind(size_t run)
{
    while (m_nDroppedBelow + 1 < run && m_nDroppedBelow < m_nNextRun.load()
           && m_State[m_nDroppedBelow].load(std::memory_order_acquire) == kDone) {
        for (size_t i = m_RunStart[m_nDroppedBelow]; i < m_RunStart[m_nDroppedBelow + 1]; ++i)
            m_Results[i] = Result();
        ++m_nDroppedBelow;
    }
}

bool CSvgPathsAhead::Take(const void* key, std::vector<SvgOutline>& outlines, std::string& error, bool& bRead)
{
    if (!outlines.empty())
        return false;
    size_t i = m_nCursor;
    if (i >= m_Paths.size() || m_Paths[i].key != key) {
        // The index of the paths is made when the walk first asks out of
        // their order (it seldom does).
        if (m_Index.empty() && !m_Paths.empty()) {
            try {
                m_Index.reserve(m_Paths.size());
                for (size_t k = 0; k < m_Paths.size(); ++k)
                    m_Index.emplace(m_Paths[k].key, k);
            } catch (...) {
                m_Index.clear();
                return false;
            }
        }
        const auto it = m_Index.find(key);
        if (it == m_Index.end())
            return false;
        i = it->second;
    }
    m_nCursor = i + 1;
    const size_t run = m_RunOf[i];
    if (run < m_nDroppedBelow)
        return false;
    const size_t at = m_nWalkRun.load();
    if (run > at + kRunsAhead) {
        // Far ahead of the walk: a use that refers forward is read where it
        // is; a second such path in a row means the walk has come there (it
        // passed over elements it does not draw), and the runs between that
        // no thread has begun are left out.
        const bool bJump = m_nFarRun != kNoRun && run >= m_nFarRun;
        m_nFarRun = run;
        if (!bJump)
            return false;
        for (size_t next = m_nNextRun.load(); next < run;)
            if (m_nNextRun.compare_exchange_weak(next, run)) {
                for (size_t r = next; r < run; ++r)
                    m_State[r].store(kDone, std::memory_order_release);
                break;
            }
    }
    m_nFarRun = kNoRun;
    if (run > at) {
        m_nWalkRun.store(run);
        // One more run may be read for each run the walk has come on. The
        // threads waiting are woken once a few runs may be read (each wake
        // costs the walk a system call), or every step near the file's end.
        const size_t allowed = run + kRunsAhead + 1;   // the runs below it may be read
        if (m_nThreadsWaiting.load() > 0
            && (m_nNextRun.load() + kWakeRuns <= allowed || allowed >= m_RunStart.size() - 1)) {
            {
                const std::lock_guard<std::mutex> lock(m_Mutex);
            }
            m_Changed.notify_all();
        }
        DropBehind(run);
    }
    // The runs up to this one that no thread has begun are read here, in
    // the memory of outlines given back when the walk has little of its own.
    for (size_t next = m_nNextRun.load(); next <= run; next = m_nNextRun.load()) {
        if (m_WalkSpare.vertices.size() < kWalkSpareLow && !m_Threads.empty()) {
            std::vector<std::vector<SvgOutline>> given;
            {
                const std::lock_guard<std::mutex> lock(m_GivenMutex);
                given.swap(m_GivenBack);
            }
            for (std::vector<SvgOutline>& outlines : given)
                m_WalkSpare.Keep(std::move(outlines));
        }
        if (m_nNextRun.compare_exchange_strong(next, next + 1))
            ReadRun(next, m_WalkSpare);
    }
    // A run a thread is still reading is not waited for: the walk takes
    // the paths of it that are read and reads the others itself (the
    // thread may have lost its core to another program); one the thread
    // has not come to yet is taken from it, so that it is read only once.
    if (m_State[run].load() != kDone) {
        unsigned char state = kPathFree;
        if (m_PathState[i].compare_exchange_strong(state, kPathWalk, std::memory_order_acq_rel,
                                                   std::memory_order_acquire)
            || state != kPathRead)
            return false;
    }
    Result& r = m_Results[i];
    if (!r.bReady)
        return false;
    outlines = std::move(r.outlines);
    error = std::move(r.error);
    bRead = r.bRead;
    r = Result();
    return true;
}

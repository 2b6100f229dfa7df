// Large aligned blocks. On Linux a block is mapped on its own, aligned by
// trimming a mapping of twice its size, and its memory made at once, in one
// call: a tree of a long script fills block after block, and taking its
// pages one fault at a time costs more than parsing into them. The block is
// kept to small pages, whatever the system's default: a huge page needs a
// whole free range of its size, which the system may have to compact memory
// for first, and which the host of a virtual machine may have taken back
// while it lay free. Such a host maps a range it took back a small page at a
// time, and a block made of a huge page then took four times as long as one
// made of the small pages the system had at hand (measured: 4.5 ms against
// 1.1 ms a block, 24 MB in all for the tree of a script of 100,000 lines).
// A block from the C library's aligned allocation would also write the
// allocator's records beside it, two more small pages of fresh memory a
// block. Blocks are kept by their pools for the life of the program.
// Elsewhere the C library's aligned allocation serves.
//
// Even made at once, the pages of a block cost about a millisecond, a
// quarter of what a parse takes to fill the block, and several where the
// host has to map them anew; a fresh process's first parse of a long script
// pays it for every block it fills. A pool therefore takes its blocks
// through QxAllocateLargeBlockAhead: two threads of the process's own make
// the next blocks while the caller fills the current one, and go on making
// them without a pause as long as the caller takes them. Where the host is
// slow to supply memory, two blocks made at once come sooner than one after
// the other, though more threads than two gain nothing more. A caller that
// finds no block ready waits for one being made rather than making another
// itself: making one stops its work for the whole block, waiting only for
// what is left of one under way. The blocks are made ahead for the whole
// process, not for each pool, so that a program that has parsed on many
// threads keeps only a couple of spare blocks; when callers on several
// threads at once find none ready, one waits and the others make their own,
// as they would without the threads. The threads are started on the first
// call and never end; what they share with callers is made once and never
// destroyed, so that the end of the process (static destructors run while a
// thread may be inside the system making pages) finds nothing torn down
// under it, and nothing joinable is left behind.
#include "platform/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__linux__)
namespace
{

// The mapping of a block, aligned to its size and kept to small pages; its
// pages not made yet.
void* MapBlock(size_t nSize)
{
    void* pMapping = mmap(nullptr, 2 * nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapping == MAP_FAILED)
        return nullptr;
    const uintptr_t nStart = reinterpret_cast<uintptr_t>(pMapping);
    const uintptr_t nAligned = (nStart + nSize - 1) & ~(uintptr_t(nSize) - 1);
    if (nAligned > nStart)
        munmap(pMapping, nAligned - nStart);
    if (nAligned + nSize < nStart + 2 * nSize)
        munmap(reinterpret_cast<void*>(nAligned + nSize), nStart + 2 * nSize - (nAligned + nSize));
    void* pBlock = reinterpret_cast<void*>(nAligned);
    // A failure (a system without huge pages) leaves what the system gives,
    // small pages then.
#if defined(MADV_NOHUGEPAGE)
    madvise(pBlock, nSize, MADV_NOHUGEPAGE);
#endif
    return pBlock;
}

// Starts up to n detached threads running run, with every signal blocked on
// them, so that none the program expects on its own threads is ever
// delivered there; how many the system started.
template <typename Run>
int StartDetached(int n, Run run)
{
    sigset_t all;
    sigset_t former;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &former);
    int nStarted = 0;
    for (; nStarted < n; ++nStarted) {
        try {
            std::thread(run).detach();
        } catch (const std::system_error&) {
            break;
        }
    }
    pthread_sigmask(SIG_SETMASK, &former, nullptr);
    return nStarted;
}

// Whether the system made the block's pages in one call.
bool PopulateBlock(void* pBlock, size_t nSize)
{
#if defined(MADV_POPULATE_WRITE)
    return madvise(pBlock, nSize, MADV_POPULATE_WRITE) == 0;
#else
    (void)pBlock;
    (void)nSize;
    return false;
#endif
}

// A block made on a thread that makes blocks ahead: where the system cannot
// make the pages in one call, a write to each page makes it there, not in the
// caller's work. The write is of the zero the page holds.
void* MakeBlockAhead(size_t nSize)
{
    void* pBlock = MapBlock(nSize);
    if (pBlock && !PopulateBlock(pBlock, nSize)) {
        const long nPage = sysconf(_SC_PAGESIZE);
        const size_t nStep = nPage > 0 ? static_cast<size_t>(nPage) : 4096;
        volatile char* pBytes = static_cast<volatile char*>(pBlock);
        for (size_t nOffset = 0; nOffset < nSize; nOffset += nStep)
            pBytes[nOffset] = 0;
    }
    return pBlock;
}

// The blocks made ahead and the threads that make them. Made on the first
// call and never destroyed (see above).
class CBlockMaker
{
public:
    // A block of nSize bytes made ahead, else null. When none is ready but
    // one of that size is being made, the caller waits for it, unless
    // another caller already waits (this one then makes its own). Either way
    // the threads go on making blocks of nSize until kAhead are ready or
    // being made, unless no thread can be started.
    void* Take(size_t nSize)
    {
        void* pTaken = nullptr;
        void* unfit[kAhead];
        int nUnfit = 0;
        size_t nUnfitSize = 0;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // Blocks of another size are given back: each caller asks for
            // one size, so they would wait for nobody.
            if (m_nReady > 0 && m_nReadySize != nSize) {
                nUnfitSize = m_nReadySize;
                while (m_nReady > 0)
                    unfit[nUnfit++] = m_ready[--m_nReady];
            }
            if (Started()) {
                m_nWanted = nSize;
                if (m_nReady == 0 && m_nMaking > 0 && m_nMakingSize == nSize && !m_bAwaited) {
                    m_bAwaited = true;
                    m_made.wait(lock, [this] { return m_nReady > 0 || m_nMaking == 0; });
                    m_bAwaited = false;
                }
                if (m_nReady > 0 && m_nReadySize == nSize)
                    pTaken = m_ready[--m_nReady];
                if (MustMake())
                    m_wake.notify_all();
            }
        }
        for (int i = 0; i < nUnfit; ++i)
            munmap(unfit[i], nUnfitSize);
        return pTaken;
    }

private:
    // Blocks ready or being made at most, and the threads that make them:
    // a caller that fills blocks faster than the system makes them keeps
    // two under way, and a process that has stopped asking keeps no more
    // than two it may never use.
    static constexpr int kAhead = 2;
    static constexpr int kMakers = 2;

    // Whether the threads run: started on the first call, with every signal
    // blocked, so that none the program expects on its own threads is ever
    // delivered to them. Those the system would start serve when it will
    // not start them all.
    bool Started()
    {
        if (m_bStarted || m_bNoThread)
            return m_bStarted;
        m_bStarted = StartDetached(kMakers, [this] { Run(); }) > 0;
        // No thread: every block is made by its caller.
        m_bNoThread = !m_bStarted;
        return m_bStarted;
    }

    // Whether a block of the size wanted is to be made: some size is wanted,
    // fewer than kAhead are ready or under way, and those are all of that
    // size (blocks of another size ready wait for the next call, which gives
    // them back; those under way are let finish first, so that the blocks
    // made at once are of one size).
    bool MustMake() const
    {
        return m_nWanted != 0 && (m_nReady == 0 || m_nReadySize == m_nWanted) && m_nReady + m_nMaking < kAhead &&
               (m_nMaking == 0 || m_nMakingSize == m_nWanted);
    }

    [[noreturn]] void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return MustMake(); });
            const size_t nSize = m_nWanted;
            ++m_nMaking;
            m_nMakingSize = nSize;
            lock.unlock();
            void* pBlock = MakeBlockAhead(nSize);
            lock.lock();
            --m_nMaking;
            // What is ready is still of this size or nothing: a block is only
            // started when those ready and under way are of its size, and
            // calls only take blocks away.
            if (pBlock) {
                m_ready[m_nReady++] = pBlock;
                m_nReadySize = nSize;
            } else {
                // No memory: nothing more is made until the next call.
                m_nWanted = 0;
            }
            m_made.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;   // a block is wanted
    std::condition_variable m_made;   // a thread has made a block, or failed to
    void* m_ready[kAhead] = {};       // the blocks made ahead, not handed over yet
    int m_nReady = 0;
    size_t m_nReadySize = 0;
    size_t m_nWanted = 0;             // the size of the blocks to make; 0 for none
    size_t m_nMakingSize = 0;         // the size of the blocks being made
    int m_nMaking = 0;                // blocks being made
    bool m_bAwaited = false;          // a caller waits for one
    bool m_bStarted = false;
    bool m_bNoThread = false;         // the system would start no thread
};

CBlockMaker& Maker()
{
    static CBlockMaker* pMaker = new CBlockMaker;
    return *pMaker;
}

} // namespace
#endif

void* QxAllocateLargeBlock(size_t nSize)
{
#if defined(__linux__)
    void* pBlock = MapBlock(nSize);
    // A failure leaves the pages to be made on first touch.
    if (pBlock)
        PopulateBlock(pBlock, nSize);
    return pBlock;
#else
    return std::aligned_alloc(nSize, nSize);
#endif
}

bool QxMakePages(void* p, size_t nSize)
{
#if defined(__linux__)
    const long nPage = sysconf(_SC_PAGESIZE);
    const uintptr_t page = nPage > 0 ? static_cast<uintptr_t>(nPage) : 4096;
    const uintptr_t nStart = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
    const uintptr_t nEnd = (reinterpret_cast<uintptr_t>(p) + nSize) & ~(page - 1);
    // Making a page that is there already costs a quarter of making a new
    // one: memory the C library had freed and hands out again is looked at
    // first, 256 pages at a time, and only the runs of pages not there yet
    // are made.
    constexpr size_t kPagesAtOnce = 256;
    unsigned char there[kPagesAtOnce];
    bool bMade = true;
    for (uintptr_t nAt = nStart; nAt < nEnd;) {
        const size_t nPages = std::min<size_t>(kPagesAtOnce, (nEnd - nAt) / page);
        if (mincore(reinterpret_cast<void*>(nAt), nPages * page, there) != 0)
            return false;
        for (size_t i = 0; i < nPages;) {
            if (there[i] & 1) {
                ++i;
                continue;
            }
            size_t nRun = 1;
            while (i + nRun < nPages && !(there[i + nRun] & 1))
                ++nRun;
            bMade = PopulateBlock(reinterpret_cast<void*>(nAt + i * page), nRun * page) && bMade;
            i += nRun;
        }
        nAt += nPages * page;
    }
    return bMade;
#else
    (void)p;
    (void)nSize;
    return false;
#endif
}

#if defined(__linux__)
namespace
{

// The ranges whose pages are to be made ahead and the thread that makes
// them, started on the first request with every signal blocked; made once
// and never destroyed, as the block maker is (see above).
class CPageMaker
{
public:
    // False when no thread could be started (nothing is asked for then).
    bool Ask(void* p, size_t nSize)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!Started())
            return false;
        m_asked.push_back({p, nSize});
        m_wake.notify_one();
        return true;
    }

    bool End(void* p)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_made.wait(lock, [this, p] { return m_pMaking != p; });
        for (size_t i = 0; i < m_asked.size(); ++i)
            if (m_asked[i].p == p) {
                m_asked.erase(m_asked.begin() + static_cast<std::ptrdiff_t>(i));
                return false;
            }
        for (size_t i = 0; i < m_done.size(); ++i)
            if (m_done[i] == p) {
                m_done.erase(m_done.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }

private:
    struct Range
    {
        void* p;
        size_t nSize;
    };

    bool Started()
    {
        if (m_bStarted || m_bNoThread)
            return m_bStarted;
        m_bStarted = StartDetached(1, [this] { Run(); }) == 1;
        m_bNoThread = !m_bStarted;
        return m_bStarted;
    }

    [[noreturn]] void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_asked.empty(); });
            const Range range = m_asked.front();
            m_asked.erase(m_asked.begin());
            m_pMaking = range.p;
            lock.unlock();
            QxMakePages(range.p, range.nSize);
            lock.lock();
            m_pMaking = nullptr;
            m_done.push_back(range.p);
            m_made.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;   // a range was asked for
    std::condition_variable m_made;   // the range being made is done
    std::vector<Range> m_asked;       // not begun, in the order asked
    std::vector<void*> m_done;        // made, their ends not called yet
    void* m_pMaking = nullptr;
    bool m_bStarted = false;
    bool m_bNoThread = false;
};

CPageMaker& PageMaker()
{
    static CPageMaker* pMaker = new CPageMaker;
    return *pMaker;
}

} // namespace
#endif

void QxMakePagesAhead(void* p, size_t nSize)
{
#if defined(__linux__)
    PageMaker().Ask(p, nSize);
#else
    (void)p;
    (void)nSize;
#endif
}

bool QxEndPagesAhead(void* p)
{
#if defined(__linux__)
    return PageMaker().End(p);
#else
    (void)p;
    return false;
#endif
}

void* QxAllocateLargeBlockAhead(size_t nSize)
{
#if defined(__linux__)
    if (void* pBlock = Maker().Take(nSize))
        return pBlock;
#endif
    return QxAllocateLargeBlock(nSize);
}

#if defined(__linux__)
namespace
{

size_t PageBytes()
{
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<size_t>(page) : 4096;
}

size_t WholePages(size_t nSize)
{
    const size_t page = PageBytes();
    return (nSize + page - 1) / page * page;
}

} // namespace
#endif

void* QxAllocateGuardedBlock(size_t nSize)
{
#if defined(__linux__)
    const size_t page = PageBytes();
    void* pMapping = mmap(nullptr, WholePages(nSize) + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapping == MAP_FAILED)
        return nullptr;
    char* pBlock = static_cast<char*>(pMapping) + page;
    if (mprotect(pBlock, WholePages(nSize), PROT_READ | PROT_WRITE) != 0) {
        munmap(pMapping, WholePages(nSize) + 2 * page);
        return nullptr;
    }
    return pBlock;
#else
    return std::calloc(nSize, 1);
#endif
}

void QxFreeGuardedBlock(void* pBlock, size_t nSize)
{
    if (!pBlock)
        return;
#if defined(__linux__)
    const size_t page = PageBytes();
    munmap(static_cast<char*>(pBlock) - page, WholePages(nSize) + 2 * page);
#else
    (void)nSize;
    std::free(pBlock);
#endif
}

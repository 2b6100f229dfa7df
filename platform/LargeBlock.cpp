// Large aligned blocks. On Linux a block is mapped on its own, aligned by
// trimming a mapping of twice its size, asked to be one huge page and its
// memory made at once, in one call: a tree of a long script fills block
// after block, and taking its pages one fault at a time costs more than
// parsing into them. On a virtual machine whose host maps a guest's pages
// lazily, made pages alone are not enough: the first write to each small
// page still stops for the host, ten times the cost of the parse; one huge
// page is mapped in one step. A block from the C library's aligned
// allocation would also write the allocator's records beside it, two more
// small pages of fresh memory a block. Blocks are kept by their pools, so
// compacting memory for a huge page is paid once per block in the life of
// the program. Elsewhere the C library's aligned allocation serves.
//
// Even made at once, the pages of a block cost from a fraction of a
// millisecond to several on such a machine, about as long as a parse takes to
// fill the block, and a fresh process's first parse of a long script pays it
// for every block it fills. A pool therefore takes its blocks through
// QxAllocateLargeBlockAhead: a thread of the process's own makes the next
// block while the caller fills the current one. One block is made ahead for
// the whole process, not one for each pool, so that a program that has
// parsed on many threads keeps a single spare block; callers on several
// threads at once share it, and one that finds it taken makes its own, as
// it would without it. The thread is started on the first call and never
// ends; what it shares with callers is made once and never destroyed, so
// that the end of the process (static destructors run while the thread may
// be inside the system making pages) finds nothing torn down under it, and
// nothing joinable is left behind.
#include "platform/LargeBlock.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__linux__)
namespace
{

// The mapping of a block, aligned to its size and asked to be a huge page;
// its pages not made yet.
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
    // A failure (an older system, huge pages turned off) leaves small pages.
#if defined(MADV_HUGEPAGE)
    madvise(pBlock, nSize, MADV_HUGEPAGE);
#endif
    return pBlock;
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

// A block made on the thread that makes blocks ahead: where the system cannot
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

// The block made ahead and the thread that makes it. Made on the first call
// and never destroyed (see above).
class CBlockMaker
{
public:
    // The block made ahead when it is of nSize bytes and ready, else null;
    // either way one of nSize bytes is being made ahead after the call,
    // unless one already is or no thread can be started.
    void* Take(size_t nSize)
    {
        void* pTaken = nullptr;
        void* pUnfit = nullptr;
        size_t nUnfitSize = 0;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_pReady) {
                if (m_nReadySize == nSize) {
                    pTaken = m_pReady;
                } else {
                    pUnfit = m_pReady;
                    nUnfitSize = m_nReadySize;
                }
                m_pReady = nullptr;
            }
            if (!m_bMaking && Started()) {
                m_nWanted = nSize;
                m_bMaking = true;
                m_wake.notify_one();
            }
        }
        // A block of another size is given back: each caller asks for one
        // size, so it would wait for nobody.
        if (pUnfit)
            munmap(pUnfit, nUnfitSize);
        return pTaken;
    }

private:
    // Whether the thread runs: started on the first call, with every signal
    // blocked, so that none the program expects on its own threads is ever
    // delivered to it.
    bool Started()
    {
        if (m_bStarted || m_bNoThread)
            return m_bStarted;
        sigset_t all;
        sigset_t former;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &former);
        try {
            std::thread(&CBlockMaker::Run, this).detach();
            m_bStarted = true;
        } catch (const std::system_error&) {
            // No thread: every block is made by its caller.
            m_bNoThread = true;
        }
        pthread_sigmask(SIG_SETMASK, &former, nullptr);
        return m_bStarted;
    }

    [[noreturn]] void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_bMaking; });
            const size_t nSize = m_nWanted;
            lock.unlock();
            void* pBlock = MakeBlockAhead(nSize);
            lock.lock();
            m_pReady = pBlock;
            m_nReadySize = nSize;
            m_bMaking = false;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;   // a block is wanted
    void* m_pReady = nullptr;         // the block made ahead, not handed over yet
    size_t m_nReadySize = 0;
    size_t m_nWanted = 0;             // the size of the block being made
    bool m_bMaking = false;           // a block is wanted or being made
    bool m_bStarted = false;
    bool m_bNoThread = false;         // the system would not start the thread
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

void* QxAllocateLargeBlockAhead(size_t nSize)
{
#if defined(__linux__)
    if (void* pBlock = Maker().Take(nSize))
        return pBlock;
#endif
    return QxAllocateLargeBlock(nSize);
}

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
#include "platform/LargeBlock.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* QxAllocateLargeBlock(size_t nSize)
{
#if defined(__linux__)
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
    // Failures (an older system, huge pages turned off) leave the pages to
    // be made on first touch.
#if defined(MADV_HUGEPAGE)
    madvise(pBlock, nSize, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    madvise(pBlock, nSize, MADV_POPULATE_WRITE);
#endif
    return pBlock;
#else
    return std::aligned_alloc(nSize, nSize);
#endif
}

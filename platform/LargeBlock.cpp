// Large aligned blocks over the C library's aligned allocation. On Linux a
// new block is asked to be one huge page and its memory is made at once, in
// one call: a tree of a long script fills block after block, and taking its
// pages one fault at a time costs more than parsing into them. On a virtual
// machine whose host maps a guest's pages lazily, made pages alone are not
// enough: the first write to each small page still stops for the host, ten
// times the cost of the parse; one huge page is mapped in one step. Blocks
// are kept by their pools, so compacting memory for a huge page is paid once
// per block in the life of the program.
#include "platform/LargeBlock.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* QxAllocateLargeBlock(size_t nSize)
{
    void* pBlock = std::aligned_alloc(nSize, nSize);
    if (!pBlock)
        return nullptr;
#if defined(__linux__)
    // Failures (an older system, huge pages turned off) leave the pages to
    // be made on first touch.
#if defined(MADV_HUGEPAGE)
    madvise(pBlock, nSize, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    madvise(pBlock, nSize, MADV_POPULATE_WRITE);
#endif
#endif
    return pBlock;
}

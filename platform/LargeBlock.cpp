// Large aligned blocks over the C library's aligned allocation. On Linux the
// pages of a new block are made at once, in one call: a tree of a long
// script fills block after block, and taking their pages one fault at a
// time costs more than parsing into them. (Transparent huge pages are not
// asked for: where the system has to compact memory to find them, the wait
// is longer still.)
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
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // A failure (an older system) leaves the pages to be made on first touch.
    madvise(pBlock, nSize, MADV_POPULATE_WRITE);
#endif
    return pBlock;
}

// Large aligned blocks over the C library's aligned allocation; on Linux the
// block is advised for transparent huge pages.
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
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: where large pages are off the block is used as it is.
    madvise(pBlock, nSize, MADV_HUGEPAGE);
#endif
    return pBlock;
}

void QxFreeLargeBlock(void* pBlock, size_t)
{
    std::free(pBlock);
}

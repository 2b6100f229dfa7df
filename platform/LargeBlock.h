// Large aligned blocks of memory for the program's own pools (the syntax-tree
// node pool): each block starts at a multiple of its size, so that a pool
// finds a block's header from any address inside it. Its pages are made when
// the block is, which spares a parse of a long script most of its page
// faults.
#pragma once

#include <cstddef>

// A block of nSize bytes (a power of two, a multiple of the page size)
// aligned to nSize (its bytes zero on Linux); null when the system has no
// memory for it. Blocks are kept for the life of the program and never given
// back.
void* QxAllocateLargeBlock(size_t nSize);

// The same block, for a caller that goes on asking for blocks of one size
// (a pool filling block after block): the process keeps one block made ahead
// on a thread of its own, so that making the pages of the next block runs
// beside the caller's work instead of in it. A call hands over the block made
// ahead when it is ready and has the thread make the next one; when it is not
// ready yet, the call makes a block itself as QxAllocateLargeBlock does, and
// the one being made is the next call's. At most one block is held ahead in
// the whole process (none before the first call); any thread may call.
// Elsewhere than on Linux it is QxAllocateLargeBlock.
void* QxAllocateLargeBlockAhead(size_t nSize);

// Large aligned blocks of memory for the program's own pools (the syntax-tree
// node pool): each block starts at a multiple of its size, so that a pool
// finds a block's header from any address inside it. Its pages are made when
// the block is, which spares a parse of a long script most of its page
// faults.
#pragma once

#include <cstddef>

// A block of nSize bytes (a power of two, a multiple of the page size)
// aligned to nSize; null when the system has no memory for it. Blocks are
// kept for the life of the program and never given back.
void* QxAllocateLargeBlock(size_t nSize);

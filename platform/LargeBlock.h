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
// (a pool filling block after block): two threads of the process's own make
// blocks ahead, so that making the pages of the next blocks runs beside the
// caller's work instead of in it. A call hands over a block made ahead and
// has the threads go on making blocks of that size, two at most ready or
// under way in the whole process; when none is ready but one of that size
// is under way, the call waits for it. It makes a block itself, as
// QxAllocateLargeBlock does, only when none of that size is under way (the
// first call), another caller already waits, or no thread could make it.
// None is made ahead before the first call; any thread may call. Elsewhere
// than on Linux it is QxAllocateLargeBlock.
void* QxAllocateLargeBlockAhead(size_t nSize);

// Makes the pages of memory the caller is about to fill (the whole pages
// within nSize bytes from p) in one call, which costs a fifth less than the
// faults of writing to each page in turn: for a pool's block taken from the
// C library, most of whose pages are new to the process. Pages already made
// are left as they are, their contents kept, and cost little more than the
// look at them. False where the system cannot
// (elsewhere than on Linux, or a kernel without it): the pages are then made
// on first touch as always.
bool QxMakePages(void* p, size_t nSize);

// The same made beside the caller's work, for memory the caller takes a
// little before it fills it (the next few slabs of a pool cut from the C
// library): a thread of the process's own makes the pages of the ranges
// asked for, one after another in the order asked, as QxMakePages would.
// Before the caller writes to a range, or lets it go, it calls
// QxEndPagesAhead with the same start: that waits while the range's pages
// are being made, and takes back a range not begun yet, so that the thread
// never touches memory the caller has given back. True when the thread made
// the range's pages (the caller may make them itself otherwise: a range not
// begun, or none asked for because no thread could be started). A range is
// asked for once until its end is called; any thread may ask. Elsewhere
// than on Linux nothing is made ahead.
void QxMakePagesAhead(void* p, size_t nSize);
bool QxEndPagesAhead(void* p);

// A zeroed block of nSize bytes between two pages that cannot be touched: a
// write past either end stops the program at once, in every build, as the
// address sanitizer would stop it at the ends of a heap block. Null when the
// system has no memory for it; QxFreeGuardedBlock gives it back (with the
// same size). Elsewhere than on Linux a plain zeroed block.
void* QxAllocateGuardedBlock(size_t nSize);
void QxFreeGuardedBlock(void* pBlock, size_t nSize);

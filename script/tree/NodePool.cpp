// The pool the syntax-tree nodes are made from. Nodes are cut one after the
// other from large blocks (2 MB, aligned to their size), so a tree lies in
// memory in the order it was parsed and making a node is a pointer bump
// (inline, through the thread's cursor: JsElement.h). Each block counts its
// living nodes; a freed node only lowers the count, and a block whose count
// falls to zero is used again from its start (the block being filled at
// once, any other one when the pool next needs a block). A list's element
// array that the list outgrows while its items are parsed would stay unused
// in its block as long as the tree lives: a small one given up in the block
// being filled is kept for the next list array of its size instead (a long
// script's tree then takes a few hundred kilobytes less). Blocks are kept for
// the next parse, for the life of the program. A pool with no empty block
// takes a new one made ahead (platform/LargeBlock.h): while a first parse
// fills one block, the pages of the next are made beside it.
//
// Nodes are made and deleted on one thread (the compiler runs on the thread
// that asks for it); each thread has its own pool. Sizes above 1 KB, and
// every node of a build with the address sanitizer (which must see each
// node on its own), use the general heap.
#include "script/tree/JsElement.h"

#include "platform/LargeBlock.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QX_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_NODE_POOL 0
#endif
#endif
#ifndef QX_NODE_POOL
#define QX_NODE_POOL 1
#endif

constinit thread_local QxNodePoolCursor t_NodePoolCursor;

namespace
{
#if QX_NODE_POOL
// Sizes are rounded up to whole words: nodes and list elements hold pointers,
// integers and strings, nothing aligned to more than a word (the list
// allocator checks its elements), and rounding to more would leave a word
// unused in every node of an odd number of words.
constexpr size_t kBlockSize = size_t(2) * 1024 * 1024;

class CNodePool;

struct alignas(32) CBlockHeader
{
    CNodePool* pOwner = nullptr;
    CBlockHeader* pNextFree = nullptr;   // in the owner's list of empty blocks
    size_t nLive = 0;                    // nodes cut from the block and not freed
};
constexpr size_t kFirstNode = sizeof(CBlockHeader);
// List arrays up to this size given up in the block being filled are kept
// for the next array of their size: those of the many lists that outgrow
// their first one, two or four items.
constexpr size_t kKeptLargest = 32;

CBlockHeader* BlockOf(void* pNode)
{
    return reinterpret_cast<CBlockHeader*>(reinterpret_cast<uintptr_t>(pNode) & ~(uintptr_t(kBlockSize) - 1));
}

class CNodePool
{
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    // Never destroyed: a tree that outlives its thread's end (a static one
    // at exit) still gives its nodes back.
    ~CNodePool() = delete;

    // A node that does not fit in what is left of the block being filled:
    // the node starts the next block.
    void* Take(size_t nRounded)
    {
        StartBlock();
        QxNodePoolCursor& cursor = t_NodePoolCursor;
        void* pNode = cursor.pNext;
        cursor.pNext += nRounded;
        cursor.nLeft -= nRounded;
        ++*cursor.pLive;
        return pNode;
    }

    // A list array of nRounded bytes given up in the block being filled,
    // else null.
    void* TakeKept(size_t nRounded)
    {
        void*& pHead = m_kept[nRounded / QxNodePoolCursor::kStep - 1];
        void* pArray = pHead;
        if (pArray) {
            std::memcpy(&pHead, pArray, sizeof pHead);
            --m_nKept;
        }
        return pArray;
    }

    // Keeps a list array given up in the block being filled for the next
    // one of its size. It still counts among the block's living nodes, so
    // that the block is not started again under it; when the pool starts
    // another block, the arrays kept are given back to theirs.
    void Keep(void* pArray, size_t nRounded)
    {
        void*& pHead = m_kept[nRounded / QxNodePoolCursor::kStep - 1];
        std::memcpy(pArray, &pHead, sizeof pHead);
        pHead = pArray;
        if (++m_nKept == m_pCurrent->nLive)
            OnlyKeptLeft(m_pCurrent);
    }

    static void Give(void* pNode)
    {
        CBlockHeader* pBlock = BlockOf(pNode);
        if (--pBlock->nLive == 0)
            pBlock->pOwner->Emptied(pBlock);
        else if (pBlock->nLive == pBlock->pOwner->m_nKept)
            pBlock->pOwner->OnlyKeptLeft(pBlock);
    }

private:
    // A block whose living nodes may be only the arrays kept: when it is the
    // block being filled, on the owner's thread, the arrays are dropped and
    // the block emptied, so that a tree deleted whole leaves its block to
    // be filled again from its start as before.
    void OnlyKeptLeft(CBlockHeader* pBlock)
    {
        if (pBlock != m_pCurrent || t_NodePoolCursor.pOwner != this)
            return;
        for (void*& pHead : m_kept)
            pHead = nullptr;
        m_nKept = 0;
        pBlock->nLive = 0;
        Emptied(pBlock);
    }

    void Emptied(CBlockHeader* pBlock)
    {
        if (pBlock == m_pCurrent) {
            // Fill it again from the start. The cursor is the owner's thread's
            // (a block of a thread that has ended stays as it is).
            QxNodePoolCursor& cursor = t_NodePoolCursor;
            if (cursor.pOwner == this) {
                cursor.pNext = reinterpret_cast<char*>(pBlock) + kFirstNode;
                cursor.nLeft = kBlockSize - kFirstNode;
            }
            return;
        }
        pBlock->pNextFree = m_pEmpty;
        m_pEmpty = pBlock;
    }

    void StartBlock()
    {
        CBlockHeader* pBlock = m_pEmpty;
        if (pBlock) {
            m_pEmpty = pBlock->pNextFree;
        } else {
            void* pMemory = QxAllocateLargeBlockAhead(kBlockSize);
            if (!pMemory)
                throw std::bad_alloc();
            pBlock = new (pMemory) CBlockHeader;
        }
        pBlock->pOwner = this;
        pBlock->pNextFree = nullptr;
        pBlock->nLive = 0;
        // The block left behind still holds nodes (an empty one would have
        // been started again from its start): it comes back through Give.
        m_pCurrent = pBlock;
        QxNodePoolCursor& cursor = t_NodePoolCursor;
        cursor.pNext = reinterpret_cast<char*>(pBlock) + kFirstNode;
        cursor.nLeft = kBlockSize - kFirstNode;
        cursor.pLive = &pBlock->nLive;
        cursor.pOwner = this;
        // The arrays kept lie in the block left behind: given back there
        // (the block may empty and join the empty ones).
        m_nKept = 0;
        for (void*& pHead : m_kept) {
            while (void* pArray = pHead) {
                std::memcpy(&pHead, pArray, sizeof pHead);
                Give(pArray);
            }
        }
    }

    CBlockHeader* m_pCurrent = nullptr;   // the block nodes are cut from
    CBlockHeader* m_pEmpty = nullptr;     // blocks without living nodes
    // List arrays given up in the current block, by size in words (each
    // holds the next one's address in its first word).
    void* m_kept[kKeptLargest / QxNodePoolCursor::kStep] = {};
    size_t m_nKept = 0;
};

// One pool per thread. The blocks stay for the life of the program.
CNodePool& Pool()
{
    thread_local CNodePool* pPool = new CNodePool;
    return *pPool;
}
#endif
} // namespace

void* QxTakeNodeSlowly(size_t nSize)
{
#if QX_NODE_POOL
    if (nSize <= QxNodePoolCursor::kLargest)
        return Pool().Take((nSize + QxNodePoolCursor::kStep - 1) & ~(QxNodePoolCursor::kStep - 1));
#endif
    return ::operator new(nSize);
}

void* QxTakeListArray(size_t nSize)
{
#if QX_NODE_POOL
    const size_t nRounded = (nSize + QxNodePoolCursor::kStep - 1) & ~(QxNodePoolCursor::kStep - 1);
    if (nRounded != 0 && nRounded <= kKeptLargest && t_NodePoolCursor.pOwner)
        if (void* pArray = static_cast<CNodePool*>(t_NodePoolCursor.pOwner)->TakeKept(nRounded))
            return pArray;
#endif
    return Cjs_element::operator new(nSize);
}

void QxGiveListArray(void* pArray, size_t nSize) noexcept
{
#if QX_NODE_POOL
    const size_t nRounded = (nSize + QxNodePoolCursor::kStep - 1) & ~(QxNodePoolCursor::kStep - 1);
    // Only an array of this thread's block being filled: one of another
    // block, or of another thread's pool, is given back at once.
    if (pArray && nRounded != 0 && nRounded <= kKeptLargest && t_NodePoolCursor.pLive == &BlockOf(pArray)->nLive) {
        static_cast<CNodePool*>(t_NodePoolCursor.pOwner)->Keep(pArray, nRounded);
        return;
    }
#endif
    Cjs_element::operator delete(pArray, nSize);
}

void Cjs_element::operator delete(void* pNode, size_t nSize) noexcept
{
    if (!pNode)
        return;
#if QX_NODE_POOL
    if (nSize <= QxNodePoolCursor::kLargest) {
        CNodePool::Give(pNode);
        return;
    }
#endif
    ::operator delete(pNode);
}

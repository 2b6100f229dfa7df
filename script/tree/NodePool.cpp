// The pool the syntax-tree nodes are made from: free lists by size (in steps
// of 16 bytes), filled from blocks of 256 KB that are kept for the next
// parse (and for the life of the program). A freed node goes back to the list of its size. Sizes above 1 KB,
// and every node of a build with the address sanitizer (which must see each
// node on its own), use the general heap.
#include "script/tree/JsElement.h"

#include <cstdlib>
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

namespace
{
#if QX_NODE_POOL
constexpr size_t kStep = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kBlockSize = 256 * 1024;

struct FreeNode
{
    FreeNode* pNext;
};

class CNodePool
{
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    // Never destroyed: a tree that outlives its thread's end (a static one
    // at exit) still gives its nodes back.
    ~CNodePool() = delete;

    void* Take(size_t nSize)
    {
        const size_t nClass = (nSize + kStep - 1) / kStep;
        if (FreeNode* pNode = m_Free[nClass]) {
            m_Free[nClass] = pNode->pNext;
            return pNode;
        }
        const size_t nRounded = nClass * kStep;
        if (m_nLeft < nRounded) {
            char* pBlock = static_cast<char*>(std::malloc(kBlockSize));
            if (!pBlock)
                throw std::bad_alloc();
            m_pNext = pBlock;
            m_nLeft = kBlockSize;
        }
        void* pNode = m_pNext;
        m_pNext += nRounded;
        m_nLeft -= nRounded;
        return pNode;
    }

    void Give(void* pMemory, size_t nSize)
    {
        const size_t nClass = (nSize + kStep - 1) / kStep;
        auto* pNode = static_cast<FreeNode*>(pMemory);
        pNode->pNext = m_Free[nClass];
        m_Free[nClass] = pNode;
    }

private:
    FreeNode* m_Free[kLargest / kStep + 1] = {};
    char* m_pNext = nullptr;
    size_t m_nLeft = 0;
};

// One pool per thread: the compiler runs on the thread that asks for it.
// The blocks stay for the life of the program.
CNodePool& Pool()
{
    thread_local CNodePool* pPool = new CNodePool;
    return *pPool;
}
#endif
} // namespace

void* Cjs_element::operator new(size_t nSize)
{
#if QX_NODE_POOL
    if (nSize <= kLargest)
        return Pool().Take(nSize);
#endif
    return ::operator new(nSize);
}

void Cjs_element::operator delete(void* pNode, size_t nSize) noexcept
{
    if (!pNode)
        return;
#if QX_NODE_POOL
    if (nSize <= kLargest) {
        Pool().Give(pNode, nSize);
        return;
    }
#endif
    ::operator delete(pNode);
}

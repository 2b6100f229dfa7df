#include "model/VertexBlock.h"

#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_VERTEX_BLOCK_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QX_VERTEX_BLOCK_POISON 1
#endif
#ifdef QX_VERTEX_BLOCK_POISON
#include <sanitizer/asan_interface.h>
#endif

struct QxVertexBlock::Block
{
    char* begin = nullptr;
    char* end = nullptr;
    char* next = nullptr;
    std::size_t live = 0;
    bool open = true;
};

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

// Under the address sanitizer the room of a block not yet given out may not
// be touched, nor the first bytes of an object deleted (where its virtual
// function table sits), as with memory of its own.
void Poison(const void* p, std::size_t size)
{
#ifdef QX_VERTEX_BLOCK_POISON
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

void Unpoison(const void* p, std::size_t size)
{
#ifdef QX_VERTEX_BLOCK_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

std::size_t Rounded(std::size_t size)
{
    return (size + kAlign - 1) / kAlign * kAlign;
}

// The place one vertex with its vertex parent takes at most.
constexpr std::size_t kLargestVertex
    = std::max({sizeof(CLineVertexByFrame), sizeof(CSplineVertexByFrame), sizeof(CLineVertexByFrame2),
                sizeof(CSplineVertexByFrame2), sizeof(CT1LineVertexByFrame), sizeof(CT2LineVertexByFrame),
                sizeof(CT1SplineVertexByFrame), sizeof(CT2SplineVertexByFrame)});
constexpr std::size_t kLargestParent = std::max(sizeof(CLineVertexParent), sizeof(CSplineVertexParent));

// The blocks with objects still alive or a scope still open, by their
// first byte, and the one an object was last found in. Like the rest of the
// model, vertices are made and deleted on one thread. The map is never
// destroyed: a vertex may go in the destructor of another static object.
std::map<const char*, QxVertexBlock::Block*>& g_Blocks = *new std::map<const char*, QxVertexBlock::Block*>;
QxVertexBlock::Block* g_pLastFound = nullptr;
QxVertexBlock::Block* g_pOpen = nullptr;

QxVertexBlock::Block* FindBlock(const void* p)
{
    if (g_Blocks.empty())
        return nullptr;
    const char* at = static_cast<const char*>(p);
    if (g_pLastFound && at >= g_pLastFound->begin && at < g_pLastFound->end)
        return g_pLastFound;
    auto it = g_Blocks.upper_bound(at);
    if (it == g_Blocks.begin())
        return nullptr;
    --it;
    if (at >= it->second->end)
        return nullptr;
    return g_pLastFound = it->second;
}

void FreeBlock(QxVertexBlock::Block* pBlock)
{
    if (g_pLastFound == pBlock)
        g_pLastFound = nullptr;
    g_Blocks.erase(pBlock->begin);
    Unpoison(pBlock->begin, static_cast<std::size_t>(pBlock->end - pBlock->begin));
    std::free(pBlock->begin);
    delete pBlock;
}

} // namespace

QxVertexBlock::QxVertexBlock(int count) : m_pOuter(g_pOpen)
{
    if (count <= 0)
        return;
    const std::size_t bytes = static_cast<std::size_t>(count) * (Rounded(kLargestVertex) + Rounded(kLargestParent));
    char* pMemory = static_cast<char*>(std::aligned_alloc(kAlign, bytes));
    if (!pMemory)
        return;   // every object is then allocated on its own
    m_pBlock = new Block{pMemory, pMemory + bytes, pMemory, 0, true};
    Poison(pMemory, bytes);
    g_Blocks.emplace(pMemory, m_pBlock);
    g_pOpen = m_pBlock;
}

QxVertexBlock::~QxVertexBlock()
{
    if (!m_pBlock)
        return;
    g_pOpen = m_pOuter;
    m_pBlock->open = false;
    if (m_pBlock->live == 0)
        FreeBlock(m_pBlock);
}

void* QxVertexBlock::Allocate(std::size_t size)
{
    Block* pBlock = g_pOpen;
    const std::size_t need = Rounded(size);
    if (pBlock && static_cast<std::size_t>(pBlock->end - pBlock->next) >= need) {
        void* p = pBlock->next;
        pBlock->next += need;
        Unpoison(p, size);
        ++pBlock->live;
        return p;
    }
    return ::operator new(size);
}

void QxVertexBlock::Release(void* p) noexcept
{
    if (Block* pBlock = p ? FindBlock(p) : nullptr) {
        const char* at = static_cast<const char*>(p);
        Poison(at, static_cast<std::size_t>(std::min<const char*>(pBlock->next, at + kAlign) - at));
        if (--pBlock->live == 0 && !pBlock->open)
            FreeBlock(pBlock);
        return;
    }
    ::operator delete(p);
}

std::size_t QxVertexBlock::LiveObjects() const
{
    return m_pBlock ? m_pBlock->live : 0;
}

const void* QxVertexBlock::BlockOf(const void* p)
{
    const Block* pBlock = FindBlock(p);
    return pBlock ? pBlock->begin : nullptr;
}

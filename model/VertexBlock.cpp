#include "model/VertexBlock.h"

#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>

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
        ++pBlock->live;
        return p;
    }
    return ::operator new(size);
}

void QxVertexBlock::Release(void* p) noexcept
{
    if (Block* pBlock = p ? FindBlock(p) : nullptr) {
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

#include "model/VertexBlock.h"

#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>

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
    std::size_t held = 0;   // the bytes of its memory (end is where its room ends)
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
using BlockMap = std::map<const char*, QxVertexBlock::Block*>;
BlockMap& g_Blocks = *new BlockMap;
QxVertexBlock::Block* g_pLastFound = nullptr;
QxVertexBlock::Block* g_pOpen = nullptr;

// The memory of the block freed last and its map entry, kept for the next
// block: outlines are read one after another (the glyphs of a text), so
// each block but the first is made without asking the system for memory.
char* g_pSpare = nullptr;
std::size_t g_nSpareBytes = 0;
BlockMap::node_type& SpareNode()
{
    static BlockMap::node_type& node = *new BlockMap::node_type;
    return node;
}

// A block's record sits at the start of its memory, before its objects.
constexpr std::size_t kHeader = (sizeof(QxVertexBlock::Block) + kAlign - 1) / kAlign * kAlign;

inline bool InBlock(const QxVertexBlock::Block* pBlock, const char* at)
{
    return at >= pBlock->begin && at < pBlock->end;
}

QxVertexBlock::Block* FindBlock(const void* p)
{
    if (g_Blocks.empty())
        return nullptr;
    const char* at = static_cast<const char*>(p);
    if (g_pLastFound && InBlock(g_pLastFound, at))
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
    char* pMemory = pBlock->begin;
    const std::size_t bytes = pBlock->held;
    BlockMap::node_type node = g_Blocks.extract(pMemory);
    Unpoison(pMemory, bytes);
    pBlock->~Block();
    // The larger of this block and the spare one is kept.
    if (bytes >= g_nSpareBytes) {
        std::free(g_pSpare);
        g_pSpare = pMemory;
        g_nSpareBytes = bytes;
    } else {
        std::free(pMemory);
    }
    if (node && SpareNode().empty())
        SpareNode() = std::move(node);
}

} // namespace

QxVertexBlock::QxVertexBlock(int count) : m_pOuter(g_pOpen)
{
    if (count <= 0)
        return;
    const std::size_t bytes
        = kHeader + static_cast<std::size_t>(count) * (Rounded(kLargestVertex) + Rounded(kLargestParent));
    char* pMemory = nullptr;
    std::size_t held = bytes;
    if (g_pSpare && g_nSpareBytes >= bytes) {
        pMemory = std::exchange(g_pSpare, nullptr);
        held = std::exchange(g_nSpareBytes, 0);
    } else {
        pMemory = static_cast<char*>(std::aligned_alloc(kAlign, bytes));
        if (!pMemory)
            return;   // every object is then allocated on its own
    }
    // The room is what was asked for, also in a larger spare block.
    m_pBlock = new (pMemory) Block{pMemory, pMemory + bytes, pMemory + kHeader, 0, true, held};
    Poison(pMemory + kHeader, held - kHeader);
    if (!SpareNode().empty()) {
        BlockMap::node_type node = std::move(SpareNode());
        node.key() = pMemory;
        node.mapped() = m_pBlock;
        g_Blocks.insert(std::move(node));
    } else {
        g_Blocks.emplace(pMemory, m_pBlock);
    }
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
    // Objects mostly go in the block the last one went in.
    Block* pBlock = g_pLastFound && InBlock(g_pLastFound, static_cast<const char*>(p)) ? g_pLastFound
                                                                                       : (p ? FindBlock(p) : nullptr);
    if (pBlock) {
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

#include "model/VertexBlock.h"

#include "model/ShapeByFrame.h"
#include "model/ShapeWV.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "platform/PoisonMemory.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>

namespace {

QxVertexBlock::Block* g_pLastFound = nullptr;
QxVertexBlock::Block* g_pOpen = nullptr;

#ifdef QX_POISON_MEMORY
constexpr bool kPoison = true;
#else
constexpr bool kPoison = false;
#endif

} // namespace

// The blocks' shared state, and what of it the class's inline paths see.
struct QxVertexBlockState
{
    static QxVertexBlock::Block* LastFound() { return g_pLastFound; }
    static void SetLastFound(QxVertexBlock::Block* pBlock)
    {
        g_pLastFound = pBlock;
        QxVertexBlock::s_pFastFound = kPoison ? nullptr : pBlock;
    }
    static QxVertexBlock::Block* Open() { return g_pOpen; }
    static void SetOpen(QxVertexBlock::Block* pBlock)
    {
        g_pOpen = pBlock;
        QxVertexBlock::s_pFastOpen = kPoison ? nullptr : pBlock;
    }
    static void SetBlock(QxVertexBlock& block, QxVertexBlock::Block* pBlock)
    {
        block.m_pBlock = pBlock;
        block.m_pFastBlock = kPoison ? nullptr : pBlock;
    }
};

namespace {

// Every vertex and vertex parent is made of pointers, numbers and flags.
constexpr std::size_t kAlign = QxVertexBlock::kAlign;
static_assert(alignof(CSplineVertexByFrame2) <= kAlign && alignof(CT2SplineVertexByFrame) <= kAlign
              && alignof(CLineVertexParent) <= kAlign && alignof(CSplineVertexParent) <= kAlign);

constexpr std::size_t Rounded(std::size_t size)
{
    return QxVertexBlock::Rounded(size);
}

// The place one vertex with its vertex parent takes at most.
constexpr std::size_t kLargestVertex
    = std::max({sizeof(CLineVertexByFrame), sizeof(CSplineVertexByFrame), sizeof(CLineVertexByFrame2),
                sizeof(CSplineVertexByFrame2), sizeof(CT1LineVertexByFrame), sizeof(CT2LineVertexByFrame),
                sizeof(CT1SplineVertexByFrame), sizeof(CT2SplineVertexByFrame)});
constexpr std::size_t kLargestParent = std::max(sizeof(CLineVertexParent), sizeof(CSplineVertexParent));

// The first step of a shape's room: a few vertices' worth.
constexpr std::size_t kFirstStep = 32 * sizeof(CSplineVertexByFrame);

// The blocks with objects still alive or a scope still open, and the spare
// (below), by their first byte. Like the rest of the model, vertices are
// made and deleted on one thread. The map is never destroyed: a vertex may
// go in the destructor of another static object.
using BlockMap = std::map<const char*, QxVertexBlock::Block*>;
BlockMap& g_Blocks = *new BlockMap;

// Memory of blocks freed, each with its record and its map entry (a room of
// no bytes), kept for the blocks that follow: outlines are read one after
// another (the glyphs of a text), so most blocks are made without asking
// the system for memory or changing the map. The largest block freed since
// it was last taken is kept as the large spare; up to kSmallSpares blocks
// of at most kSmallSpareBytes each (a glyph's, a small shape's) are kept
// besides, so that the glyphs a font keeps, freed together, are made again
// from the same memory. The node of the entry of a block freed otherwise is
// kept for the next block that needs one.
char* g_pSpare = nullptr;
std::size_t g_nSpareBytes = 0;
constexpr int kSmallSpares = 64;
constexpr std::size_t kSmallSpareBytes = 16 * 1024;
constexpr std::size_t kSpareStep = 1024;
char* g_pSmallSpares[kSmallSpares];
std::size_t g_nSmallSpareBytes[kSmallSpares];
int g_nSmallSpares = 0;
// The blocks of the map that are spares.
std::size_t SpareCount()
{
    return (g_pSpare ? 1u : 0u) + static_cast<std::size_t>(g_nSmallSpares);
}
BlockMap::node_type& SpareNode()
{
    static BlockMap::node_type& node = *new BlockMap::node_type;
    return node;
}

// The memory of the blocks of up to kSlabBlockBytes is cut from slabs of
// kSlabBytes, one block after another: the shapes of a file read one after
// another take their blocks without a system allocation each (the system's
// search among the memory a former project freed took most of the time of
// a shape's block). A block's memory begins with its slab's address (none
// for a block of its own), and a slab goes back to the system when the
// last of its blocks does and it is not the one being cut. A spare (above)
// keeps its slab too: at most one slab for each of them.
struct QxSlab
{
    std::size_t blocks;   // its blocks not given back, and one while it is being cut
    // Of those, the spares: a slab that only spares would keep goes back
    // with them (ReleaseSparesOf), or a few spares would keep whole slabs
    // of memory that nothing uses, more of them with every project read
    // and let go while another stays (an edited one's key frames).
    std::size_t spares = 0;
};
constexpr std::size_t kSlabBytes = 256 * 1024;
constexpr std::size_t kSlabBlockBytes = 16 * 1024;
constexpr std::size_t kSlabPrefix = 16;   // keeps the blocks' alignment
char* g_pSlab = nullptr;
char* g_pSlabNext = nullptr;
char* g_pSlabEnd = nullptr;

void ReleaseSparesOf(QxSlab* pSlab);

void GiveSlab(QxSlab* pSlab)
{
    if (--pSlab->blocks == 0) {
        pSlab->~QxSlab();
        std::free(pSlab);
    } else if (pSlab->blocks == pSlab->spares) {
        ReleaseSparesOf(pSlab);
    }
}

char* TakeMemory(std::size_t bytes)
{
    if (bytes > kSlabBlockBytes) {
        char* p = static_cast<char*>(std::malloc(kSlabPrefix + bytes));
        if (!p)
            return nullptr;
        *reinterpret_cast<QxSlab**>(p) = nullptr;
        return p + kSlabPrefix;
    }
    const std::size_t need = kSlabPrefix + (bytes + kSlabPrefix - 1) / kSlabPrefix * kSlabPrefix;
    if (!g_pSlab || static_cast<std::size_t>(g_pSlabEnd - g_pSlabNext) < need) {
        char* pNew = static_cast<char*>(std::malloc(kSlabBytes));
        if (!pNew)
            return nullptr;
        new (pNew) QxSlab{1};
        if (g_pSlab)
            GiveSlab(reinterpret_cast<QxSlab*>(g_pSlab));
        g_pSlab = pNew;
        g_pSlabNext = pNew + kSlabPrefix;
        g_pSlabEnd = pNew + kSlabBytes;
    }
    char* p = g_pSlabNext;
    g_pSlabNext += need;
    auto* pSlab = reinterpret_cast<QxSlab*>(g_pSlab);
    ++pSlab->blocks;
    *reinterpret_cast<QxSlab**>(p) = pSlab;
    return p + kSlabPrefix;
}

void GiveMemory(char* pMemory)
{
    char* p = pMemory - kSlabPrefix;
    if (QxSlab* pSlab = *reinterpret_cast<QxSlab**>(p))
        GiveSlab(pSlab);
    else
        std::free(p);
}

// The slab a block's memory was cut from; none for a block of its own.
QxSlab* SlabOf(const char* pMemory)
{
    return *reinterpret_cast<QxSlab* const*>(pMemory - kSlabPrefix);
}

// A block's memory becomes a spare, or a spare's memory is taken again.
void CountSpare(const char* pMemory, bool bSpare)
{
    if (QxSlab* pSlab = SlabOf(pMemory)) {
        if (bSpare)
            ++pSlab->spares;
        else
            --pSlab->spares;
    }
}

// A block's record sits at the start of its memory, before its objects.
constexpr std::size_t kHeader = (sizeof(QxVertexBlock::Block) + kAlign - 1) / kAlign * kAlign;

inline bool InBlock(const QxVertexBlock::Block* pBlock, const char* at)
{
    return at >= pBlock->begin && at < pBlock->end;
}

QxVertexBlock::Block* FindBlock(const void* p)
{
    // The spares, listed with no room, hold no object.
    if (g_Blocks.size() == SpareCount())
        return nullptr;
    const char* at = static_cast<const char*>(p);
    if (QxVertexBlockState::LastFound() && InBlock(QxVertexBlockState::LastFound(), at))
        return QxVertexBlockState::LastFound();
    auto it = g_Blocks.upper_bound(at);
    if (it == g_Blocks.begin())
        return nullptr;
    --it;
    if (at >= it->second->end)
        return nullptr;
    QxVertexBlockState::SetLastFound(it->second);
    return it->second;
}

// Takes the block's entry out of the map, its node kept for the next block.
void Unlist(char* pMemory)
{
    BlockMap::node_type node = g_Blocks.extract(pMemory);
    if (node && SpareNode().empty())
        SpareNode() = std::move(node);
}

// The spares of a slab that nothing else keeps go back, and the slab with
// them (it is not the one being cut, which that keeps).
void ReleaseSparesOf(QxSlab* pSlab)
{
    const auto release = [pSlab](char* pMemory) {
        auto* pBlock = reinterpret_cast<QxVertexBlock::Block*>(pMemory);
        if (QxVertexBlockState::LastFound() == pBlock)
            QxVertexBlockState::SetLastFound(nullptr);
        Unlist(pMemory);
        pBlock->~Block();
        --pSlab->spares;
        --pSlab->blocks;
    };
    for (int i = g_nSmallSpares - 1; i >= 0; --i) {
        char* pMemory = g_pSmallSpares[i];
        if (SlabOf(pMemory) != pSlab)
            continue;
        --g_nSmallSpares;
        g_pSmallSpares[i] = g_pSmallSpares[g_nSmallSpares];
        g_nSmallSpareBytes[i] = g_nSmallSpareBytes[g_nSmallSpares];
        release(pMemory);
    }
    if (g_pSpare && SlabOf(g_pSpare) == pSlab) {
        release(std::exchange(g_pSpare, nullptr));
        g_nSpareBytes = 0;
    }
    if (pSlab->blocks == 0) {
        pSlab->~QxSlab();
        std::free(pSlab);
    }
}

void FreeBlock(QxVertexBlock::Block* pBlock)
{
    if (QxVertexBlockState::LastFound() == pBlock)
        QxVertexBlockState::SetLastFound(nullptr);
    char* pMemory = pBlock->begin;
    const std::size_t bytes = pBlock->held;
    QxUnpoisonMemory(pMemory, bytes);
    if (bytes <= kSmallSpareBytes && g_nSmallSpares < kSmallSpares) {
        pBlock->end = pMemory;
        pBlock->next = pMemory;
        g_pSmallSpares[g_nSmallSpares] = pMemory;
        g_nSmallSpareBytes[g_nSmallSpares] = bytes;
        ++g_nSmallSpares;
        CountSpare(pMemory, true);
        if (QxSlab* pSlab = SlabOf(pMemory); pSlab && pSlab->spares == pSlab->blocks)
            ReleaseSparesOf(pSlab);
        return;
    }
    // The larger of this block and the large spare is kept. The spare keeps
    // its record and its entry in the map, with no room (no object lies in
    // it), for the next block to take as they are.
    if (bytes >= g_nSpareBytes) {
        if (char* pFormer = std::exchange(g_pSpare, nullptr)) {
            g_nSpareBytes = 0;
            CountSpare(pFormer, false);
            Unlist(pFormer);
            GiveMemory(pFormer);
        }
        pBlock->end = pMemory;
        pBlock->next = pMemory;
        g_pSpare = pMemory;
        g_nSpareBytes = bytes;
        CountSpare(pMemory, true);
        if (QxSlab* pSlab = SlabOf(pMemory); pSlab && pSlab->spares == pSlab->blocks)
            ReleaseSparesOf(pSlab);
    } else {
        Unlist(pMemory);
        pBlock->~Block();
        GiveMemory(pMemory);
    }
}

// A block with room of the given bytes after its record, entered in the
// map; none when the system has no memory for it. A scope's block (made for
// glyphs and outlines, and kept as a spare for the next) is rounded up to
// spare sizes; the room of a shape being read is the size of its vertices
// and no more, as a project's shapes stay for as long as it is open.
QxVertexBlock::Block* NewBlock(std::size_t room, bool bSpareSized)
{
    const std::size_t bytes = kHeader + room;
    // A shape's room takes a spare only of about its size (an eighth more
    // at most): it would keep the rest for as long as the shape lives.
    const std::size_t most = bSpareSized ? ~std::size_t{0} : bytes + bytes / 8;
    // The smallest of the small spares with the room (the first of the
    // size a new block would have), else the large one.
    int fit = -1;
    if (bytes <= kSmallSpareBytes) {
        const std::size_t step = (bytes + kSpareStep - 1) / kSpareStep * kSpareStep;
        for (int i = g_nSmallSpares - 1; i >= 0; --i)
            if (g_nSmallSpareBytes[i] >= bytes && g_nSmallSpareBytes[i] <= most
                && (fit < 0 || g_nSmallSpareBytes[i] < g_nSmallSpareBytes[fit])) {
                fit = i;
                if (g_nSmallSpareBytes[i] <= step)
                    break;
            }
    }
    if (fit >= 0) {
        char* pMemory = g_pSmallSpares[fit];
        const std::size_t held = g_nSmallSpareBytes[fit];
        CountSpare(pMemory, false);
        --g_nSmallSpares;
        g_pSmallSpares[fit] = g_pSmallSpares[g_nSmallSpares];
        g_nSmallSpareBytes[fit] = g_nSmallSpareBytes[g_nSmallSpares];
        auto* pBlock = reinterpret_cast<QxVertexBlock::Block*>(pMemory);
        *pBlock = QxVertexBlock::Block{pMemory, pMemory + bytes, pMemory + kHeader, 0, true, held};
        QxPoisonMemory(pMemory + kHeader, held - kHeader);
        QxVertexBlockState::SetLastFound(pBlock);
        return pBlock;
    }
    if (g_pSpare && g_nSpareBytes >= bytes && g_nSpareBytes <= most) {
        // The room is what was asked for, also in a larger spare block; its
        // record and map entry stand.
        char* pMemory = std::exchange(g_pSpare, nullptr);
        const std::size_t held = std::exchange(g_nSpareBytes, 0);
        CountSpare(pMemory, false);
        auto* pBlock = reinterpret_cast<QxVertexBlock::Block*>(pMemory);
        *pBlock = QxVertexBlock::Block{pMemory, pMemory + bytes, pMemory + kHeader, 0, true, held};
        QxPoisonMemory(pMemory + kHeader, held - kHeader);
        QxVertexBlockState::SetLastFound(pBlock);
        return pBlock;
    }
    // A scope's block that may be kept as a small spare is made a whole
    // number of kSpareStep bytes: the spares then come in few sizes, and the
    // search above meets one of the very size asked for soon.
    const std::size_t held
        = bSpareSized && bytes <= kSmallSpareBytes ? (bytes + kSpareStep - 1) / kSpareStep * kSpareStep : bytes;
    char* pMemory = TakeMemory(held);
    if (!pMemory)
        return nullptr;
    auto* pBlock = new (pMemory) QxVertexBlock::Block{pMemory, pMemory + bytes, pMemory + kHeader, 0, true, held};
    QxPoisonMemory(pMemory + kHeader, bytes - kHeader);
    if (!SpareNode().empty()) {
        BlockMap::node_type node = std::move(SpareNode());
        node.key() = pMemory;
        node.mapped() = pBlock;
        g_Blocks.insert(std::move(node));
    } else {
        // Nothing holds the memory until its entry is in: an allocation of
        // the entry that fails gives it back.
        try {
            g_Blocks.emplace(pMemory, pBlock);
        } catch (...) {
            pBlock->~Block();
            GiveMemory(pMemory);
            throw;
        }
    }
    QxVertexBlockState::SetLastFound(pBlock);
    return pBlock;
}

// Its owner is done with it: it goes when its last object does.
void CloseBlock(QxVertexBlock::Block* pBlock)
{
    pBlock->open = false;
    if (pBlock->live == 0)
        FreeBlock(pBlock);
}

// The bytes of the vertices that the entries of the shape's list wait for
// (a list being read is empty): the kind of each is the kind of the
// definition's vertex parent in its place, the largest where it has none.
std::size_t RoomOfEntries(const ShapeByFrame& shape)
{
    const int count = shape.GetVertexCount();
    const auto* pDefinition = DYNAMIC_DOWNCAST(ShapeWV, shape.GetParentShape());
    const int known = pDefinition ? std::min(count, pDefinition->m_VertexParents.GetSize()) : 0;
    std::size_t bytes = static_cast<std::size_t>(count - known) * Rounded(kLargestVertex);
    for (int i = 0; i < known; ++i) {
        const CVertexParent* pParent = pDefinition->m_VertexParents.GetAt(i);
        bytes += !pParent              ? Rounded(kLargestVertex)
                 : pParent->IsSpline() ? Rounded(sizeof(CSplineVertexByFrame))
                                       : Rounded(sizeof(CLineVertexByFrame));
    }
    return bytes;
}

// The bytes of the vertex parents that the empty entries of the
// definition's list wait for.
std::size_t RoomOfEntries(const ShapeWV& definition)
{
    const int count = definition.m_VertexParents.GetSize();
    std::size_t empty = 0;
    for (int i = 0; i < count; ++i)
        empty += definition.m_VertexParents.GetAt(i) == nullptr ? 1 : 0;
    return empty * Rounded(kLargestParent);
}

} // namespace

QxVertexBlock::QxVertexBlock(int count) : m_pOuter(QxVertexBlockState::Open())
{
    if (count <= 0)
        return;
    QxVertexBlockState::SetBlock(
        *this,
        NewBlock(static_cast<std::size_t>(count) * (Rounded(kLargestVertex) + Rounded(kLargestParent)), true));
    if (m_pBlock)
        QxVertexBlockState::SetOpen(m_pBlock);
}

QxVertexBlock::QxVertexBlock(const ShapeByFrame& shape) : m_bScope(false), m_nToGive(RoomOfEntries(shape))
{
}

QxVertexBlock::QxVertexBlock(const ShapeWV& definition) : m_bScope(false), m_nToGive(RoomOfEntries(definition))
{
}

QxVertexBlock::QxVertexBlock(std::size_t bytes, Runs) : m_bScope(false)
{
    if (bytes > 0)
        QxVertexBlockState::SetBlock(*this, NewBlock(bytes, false));
}

void* QxVertexBlock::TakeRunIn(Block* pBlock, std::size_t size, std::size_t objects)
{
    if (!pBlock || static_cast<std::size_t>(pBlock->end - pBlock->next) < size)
        return nullptr;
    void* p = pBlock->next;
    pBlock->next += size;
    pBlock->live += objects;
    QxUnpoisonMemory(p, size);
    return p;
}

void* QxVertexBlock::TakeRunHere(std::size_t size, std::size_t objects) { return TakeRunIn(m_pBlock, size, objects); }

QxVertexBlock::~QxVertexBlock()
{
    if (!m_pBlock)
        return;
    if (m_bScope)
        QxVertexBlockState::SetOpen(m_pOuter);
    CloseBlock(m_pBlock);
}

void* QxVertexBlock::PlaceUnpoisoned(Block* pBlock, std::size_t size)
{
    void* p = PlaceIn(pBlock, size);
    if (p)
        QxUnpoisonMemory(p, size);
    return p;
}

void* QxVertexBlock::AllocateElsewhere(std::size_t size)
{
    if (kPoison) {
        if (void* p = PlaceUnpoisoned(QxVertexBlockState::Open(), size))
            return p;
    }
    return ::operator new(size);
}

void* QxVertexBlock::TakeRunElsewhere(std::size_t size, std::size_t objects)
{
    return kPoison ? TakeRunIn(QxVertexBlockState::Open(), size, objects) : nullptr;
}

void* QxVertexBlock::TakeElsewhere(std::size_t size)
{
    if (kPoison) {
        if (void* p = PlaceUnpoisoned(m_pBlock, size))
            return p;
    }
    return TakeNextStep(size);
}

void* QxVertexBlock::TakeNextStep(std::size_t size)
{
    const std::size_t need = Rounded(size);
    if (m_bScope)
        return ::operator new(size);
    // What the current step has left (too little for this object) is given
    // again in the next one.
    if (m_pBlock) {
        m_nToGive += static_cast<std::size_t>(m_pBlock->end - m_pBlock->next);
        m_pBlock->end = m_pBlock->next;
    }
    if (m_nToGive < need)
        return ::operator new(size);
    // The next step of the shape's room: twice the last one, at most what
    // is left to give.
    const std::size_t step = std::min(m_nToGive, std::max(need, m_nStep ? 2 * m_nStep : kFirstStep));
    Block* pNext = NewBlock(step, false);
    if (!pNext) {
        m_nToGive = 0;
        return ::operator new(size);
    }
    if (m_pBlock)
        CloseBlock(m_pBlock);
    QxVertexBlockState::SetBlock(*this, pNext);
    m_nStep = step;
    m_nToGive -= step;
    return PlaceUnpoisoned(m_pBlock, size);
}

void QxVertexBlock::ReleaseElsewhere(void* p) noexcept
{
    // Objects mostly go in the block the last one went in.
    Block* pLast = QxVertexBlockState::LastFound();
    Block* pBlock = pLast && InBlock(pLast, static_cast<const char*>(p)) ? pLast : (p ? FindBlock(p) : nullptr);
    if (pBlock) {
        const char* at = static_cast<const char*>(p);
        QxPoisonMemory(at, static_cast<std::size_t>(std::min<const char*>(pBlock->next, at + kAlign) - at));
        if (--pBlock->live == 0 && !pBlock->open)
            FreeBlock(pBlock);
        return;
    }
    ::operator delete(p);
}

void QxVertexBlock::FreeEmpty(Block* pBlock) noexcept
{
    FreeBlock(pBlock);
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

std::size_t QxVertexBlock::BlockBytesOf(const void* p)
{
    const Block* pBlock = FindBlock(p);
    return pBlock ? pBlock->held : 0;
}

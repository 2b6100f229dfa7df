// QxVertexBlock: the vertices of an outline made in one go (a glyph read
// whole, a shape's vertex records read from a file) and their vertex
// parents, allocated in one block instead of one heap allocation each.
//
// It is used in one of two ways. As a scope: while it lives, every vertex
// and vertex parent made on its thread takes the next place in its block.
// As the room of one shape: only the objects made with `new (block) T`
// take it. When the block is full, or outside such a scope, each object is
// allocated on its own as before. The objects are still deleted one by one
// wherever their owners delete them: a block goes back to the system when
// its owner has ended and the last of its objects is gone (a small block
// to the slab it was cut from, which goes with its last block). Like the
// rest of the model, vertices are made and deleted on one thread.
#pragma once

#include <cstddef>

class ShapeByFrame;
class ShapeWV;

class QxVertexBlock
{
public:
    // A scope with room for up to count vertices, each with its vertex
    // parent, of any kind.
    explicit QxVertexBlock(int count);
    // The room of the vertices that the empty entries of the shape's list
    // wait for, each of the kind of the definition's vertex parent in its
    // place (a file read fills them one after the other). No scope: only the
    // objects made with `new (block) T` take it. The room is given in steps,
    // a few vertices' worth first and then twice as much each time, so that
    // a list whose records stop early holds little.
    explicit QxVertexBlock(const ShapeByFrame& shape);
    // The room of the vertex parents that the empty entries of the
    // definition's list wait for, each of the larger kind, given in the
    // same steps (a file read fills the entries one after the other). No
    // scope.
    explicit QxVertexBlock(const ShapeWV& definition);
    // Room of the given bytes for the runs of outlines made whole one after
    // another (TakeRunHere: the shapes of a file read one after another
    // share it instead of a block each). No scope.
    struct Runs
    {
    };
    QxVertexBlock(std::size_t bytes, Runs);
    ~QxVertexBlock();
    QxVertexBlock(const QxVertexBlock&) = delete;
    QxVertexBlock& operator=(const QxVertexBlock&) = delete;

    // The allocation and release of the vertex classes (their operator new
    // and delete); the scope last begun takes the objects. The common case,
    // a place in the open scope's block and the release of an object of the
    // block the last one went in, is decided here (see s_pFastOpen).
    static void* Allocate(std::size_t size)
    {
        if (void* p = PlaceIn(s_pFastOpen, size))
            return p;
        return AllocateElsewhere(size);
    }
    static void Release(void* p) noexcept
    {
        Block* pBlock = s_pFastFound;
        if (pBlock && InRoom(pBlock, p)) {
            if (--pBlock->live == 0 && !pBlock->open)
                FreeEmpty(pBlock);
            return;
        }
        ReleaseElsewhere(p);
    }
    // Release of each object of the list, from the last entry to the first
    // (empty entries passed over): a run of objects of one block is given
    // back to it at once.
    template <class T>
    static void ReleaseEach(T* const* objects, std::size_t count) noexcept
    {
        std::size_t i = count;
        while (i > 0) {
            const void* p = objects[--i];
            if (!p)
                continue;
            if (Block* pBlock = s_pFastFound; pBlock && InRoom(pBlock, p)) {
                std::size_t run = 1;
                for (; i > 0; --i) {
                    const void* q = objects[i - 1];
                    if (q && !InRoom(pBlock, q))
                        break;
                    run += q ? 1 : 0;
                }
                pBlock->live -= run;
                if (pBlock->live == 0 && !pBlock->open)
                    FreeEmpty(pBlock);
                continue;
            }
            ReleaseElsewhere(const_cast<void*>(p));
        }
    }
    // A run of size bytes in the innermost open scope's block for the given
    // number of objects, each made at its place in the run with ::new, one
    // after the other at multiples of kAlign (an outline's vertices and
    // their vertex parents made whole); null when the block has not the
    // room, or there is no open scope.
    static void* TakeRun(std::size_t size, std::size_t objects)
    {
        Block* pBlock = s_pFastOpen;
        if (pBlock && static_cast<std::size_t>(pBlock->end - pBlock->next) >= size) {
            void* p = pBlock->next;
            pBlock->next += size;
            pBlock->live += objects;
            return p;
        }
        return TakeRunElsewhere(size, objects);
    }
    // A run of size bytes of this room for the given number of objects, as
    // TakeRun gives one; null when the room has not so much left.
    void* TakeRunHere(std::size_t size, std::size_t objects);
    // The bytes this room has left.
    std::size_t RoomLeft() const
    {
        return m_pBlock ? static_cast<std::size_t>(m_pBlock->end - m_pBlock->next) : 0;
    }
    // A place of size bytes in this block (its next step for the room of a
    // shape), else one of its own.
    void* Take(std::size_t size)
    {
        if (void* p = PlaceIn(m_pFastBlock, size))
            return p;
        return TakeElsewhere(size);
    }

    // The objects of the block (the room's current step) still alive (for
    // tests).
    std::size_t LiveObjects() const;
    // The start of the block that p lies in; null when it lies in none (for
    // tests).
    static const void* BlockOf(const void* p);
    // The bytes of memory the block that p lies in holds, its record with
    // them; 0 when it lies in none (for tests).
    static std::size_t BlockBytesOf(const void* p);

    // A block's record, at the start of its memory.
    struct Block
    {
        char* begin = nullptr;
        char* end = nullptr;    // where its room ends
        char* next = nullptr;   // its next place
        std::size_t live = 0;   // its objects still alive
        bool open = true;       // its owner has not ended
        std::size_t held = 0;   // the bytes of its memory
    };

    // Every object's place is a multiple of this.
    static constexpr std::size_t kAlign = alignof(void*);
    static constexpr std::size_t Rounded(std::size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }

private:
    // Whether p lies in the block's room.
    static bool InRoom(const Block* pBlock, const void* p)
    {
        const char* at = static_cast<const char*>(p);
        return at >= pBlock->begin && at < pBlock->end;
    }
    // The next place in the block, or null when it has none of size bytes.
    static void* PlaceIn(Block* pBlock, std::size_t size)
    {
        const std::size_t need = Rounded(size);
        if (!pBlock || static_cast<std::size_t>(pBlock->end - pBlock->next) < need)
            return nullptr;
        void* p = pBlock->next;
        pBlock->next += need;
        ++pBlock->live;
        return p;
    }
    // PlaceIn, the place then open to the address sanitizer.
    static void* PlaceUnpoisoned(Block* pBlock, std::size_t size);
    // A run of size bytes for objects objects in the block, unpoisoned; null
    // when the block has no room for it.
    static void* TakeRunIn(Block* pBlock, std::size_t size, std::size_t objects);
    // The rest of Allocate, TakeRun, Release and Take.
    static void* AllocateElsewhere(std::size_t size);
    static void* TakeRunElsewhere(std::size_t size, std::size_t objects);
    static void ReleaseElsewhere(void* p) noexcept;
    void* TakeElsewhere(std::size_t size);
    // Take past the room of the current block.
    void* TakeNextStep(std::size_t size);
    // A closed block whose last object has gone.
    static void FreeEmpty(Block* pBlock) noexcept;

    // The innermost open scope's block and the block an object was last
    // found in, for the inline paths above; the block's own state beside.
    // In a build with the address sanitizer, whose library keeps the room
    // not given out poisoned, they stay null: every place is then given and
    // taken back out of line, whatever the code that calls it was built
    // with. Like the rest of the model, vertices are made and deleted on
    // one thread.
    static inline Block* s_pFastOpen = nullptr;
    static inline Block* s_pFastFound = nullptr;
    friend struct QxVertexBlockState;

    Block* m_pBlock = nullptr;
    Block* m_pFastBlock = nullptr;   // m_pBlock for Take's inline path, as s_pFastOpen
    Block* m_pOuter = nullptr;   // the scope this one sits in
    bool m_bScope = true;
    std::size_t m_nToGive = 0;   // a shape's room: the bytes of the steps still to come
    std::size_t m_nStep = 0;     // and the size of the step given last
};

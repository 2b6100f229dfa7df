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
// its owner has ended and the last of its objects is gone. Like the rest of
// the model, vertices are made and deleted on one thread.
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
    ~QxVertexBlock();
    QxVertexBlock(const QxVertexBlock&) = delete;
    QxVertexBlock& operator=(const QxVertexBlock&) = delete;

    // The allocation and release of the vertex classes (their operator new
    // and delete); the scope last begun takes the objects.
    static void* Allocate(std::size_t size);
    static void Release(void* p) noexcept;
    // A place of size bytes in this block (its next step for the room of a
    // shape), else one of its own.
    void* Take(std::size_t size);

    // The objects of the block (the room's current step) still alive (for
    // tests).
    std::size_t LiveObjects() const;
    // The start of the block that p lies in; null when it lies in none (for
    // tests).
    static const void* BlockOf(const void* p);

    struct Block;

private:
    // Take past the room of the current block.
    void* TakeNextStep(std::size_t size);

    Block* m_pBlock = nullptr;
    Block* m_pOuter = nullptr;   // the scope this one sits in
    bool m_bScope = true;
    std::size_t m_nToGive = 0;   // a shape's room: the bytes of the steps still to come
    std::size_t m_nStep = 0;     // and the size of the step given last
};

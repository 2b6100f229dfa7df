// QxVertexBlock: the vertices of an outline made in one go (a glyph read
// whole) and their vertex parents, allocated in one block instead of one
// heap allocation each. While a QxVertexBlock lives, every vertex and
// vertex parent made on its thread takes the next place in its block;
// when the block is full, or outside such a scope, each is allocated on its
// own as before. The objects are still deleted one by one wherever their
// owners delete them: the block goes back to the system when its scope has
// ended and the last of its objects is gone. Like the rest of the model,
// vertices are made and deleted on one thread.
#pragma once

#include <cstddef>

class QxVertexBlock
{
public:
    // Room for up to count vertices, each with its vertex parent, of any kind.
    explicit QxVertexBlock(int count);
    ~QxVertexBlock();
    QxVertexBlock(const QxVertexBlock&) = delete;
    QxVertexBlock& operator=(const QxVertexBlock&) = delete;

    // The allocation and release of the vertex classes (their operator new
    // and delete); the scope last begun takes the objects.
    static void* Allocate(std::size_t size);
    static void Release(void* p) noexcept;

    // The objects of the scope's block still alive (for tests).
    std::size_t LiveObjects() const;
    // The start of the block that p lies in; null when it lies in none (for
    // tests).
    static const void* BlockOf(const void* p);

    struct Block;

private:
    Block* m_pBlock = nullptr;
    Block* m_pOuter = nullptr;   // the scope this one sits in
};

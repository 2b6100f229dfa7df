// Vertices and vertex parents made inside a QxVertexBlock share its block;
// whatever order their owners delete them in, before or after the scope
// ends, the block stays as long as one of them lives, and objects past its
// room or outside any scope live on their own.
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexBlock.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One vertex with its parent, as the outline readers make them.
struct Made
{
    CVertexParent* parent;
    CVertexByFrame* vertex;
};

Made MakeVertex(bool bCurve)
{
    if (bCurve) {
        auto* pParent = new CSplineVertexParent(0);
        return {pParent, new CSplineVertexByFrame(pParent)};
    }
    auto* pParent = new CLineVertexParent(0);
    return {pParent, new CLineVertexByFrame(pParent)};
}

bool InBlock(const void* p)
{
    return QxVertexBlock::BlockOf(p) != nullptr;
}

void Delete(const Made& made)
{
    delete made.vertex;
    delete made.parent;
}

TEST(VertexBlock, ObjectsShareTheBlockWhileItHasRoomAndItLastsAsLongAsTheyDo)
{
    struct Case
    {
        const char* name;
        int room;          // vertices the scope asks room for
        int made;          // vertices made inside it
        int deletedInside; // deleted before the scope ends (the first ones)
        bool bReverse;     // deleted last made first
    };
    const Case cases[] = {
        {"all deleted after the scope", 6, 6, 0, false},
        {"all deleted inside the scope", 6, 6, 6, true},
        {"some deleted inside, the rest after", 6, 6, 2, false},
        {"more made than there is room for", 2, 7, 0, true},
        {"fewer made than there is room for", 10, 4, 1, false},
        {"no room asked for", 0, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Made> made;
        std::optional<QxVertexBlock> block(std::in_place, c.room);
        for (int i = 0; i < c.made; ++i)
            made.push_back(MakeVertex(i % 2 == 1));
        if (c.bReverse)
            std::reverse(made.begin(), made.end());
        int inBlock = 0;
        size_t objectsInBlock = 0;
        for (const Made& m : made) {
            inBlock += InBlock(m.vertex) && InBlock(m.parent) ? 1 : 0;
            objectsInBlock += (InBlock(m.vertex) ? 1u : 0u) + (InBlock(m.parent) ? 1u : 0u);
            // Each object works as one made on its own.
            m.vertex->SetX(7.5f);
            EXPECT_EQ(m.vertex->GetX(), 7.5f);
            EXPECT_EQ(m.vertex->GetVertexParent(), m.parent);
            EXPECT_EQ(m.parent->GetRefCount(), 1);
        }
        // The room asked for holds at least that many, of any kind; past
        // it, objects are made on their own.
        EXPECT_GE(inBlock, std::min(c.room, c.made));
        if (c.made > 3 * c.room) {
            EXPECT_LT(inBlock, c.made);
        }
        EXPECT_EQ(block->LiveObjects(), objectsInBlock);
        const void* pFirstInBlock = inBlock > 0 ? made[c.bReverse ? made.size() - 1 : 0].vertex : nullptr;
        for (int i = 0; i < c.deletedInside; ++i)
            Delete(made[i]);
        block.reset();
        if (pFirstInBlock && c.deletedInside < c.made) {
            EXPECT_TRUE(InBlock(pFirstInBlock)) << "the block outlives its scope while used";
        }
        for (size_t i = c.deletedInside; i < made.size(); ++i)
            Delete(made[i]);
        if (pFirstInBlock) {
            EXPECT_FALSE(InBlock(pFirstInBlock)) << "the block goes with its last object";
        }
    }
}

TEST(VertexBlock, AnInnerScopeTakesTheObjectsUntilItEnds)
{
    auto outer = std::make_unique<QxVertexBlock>(4);
    const Made first = MakeVertex(false);
    Made inner;
    {
        QxVertexBlock block(4);
        inner = MakeVertex(true);
        EXPECT_EQ(block.LiveObjects(), 2u);
    }
    const Made second = MakeVertex(false);
    EXPECT_EQ(outer->LiveObjects(), 4u);
    outer.reset();
    for (const Made& m : {first, inner, second}) {
        EXPECT_TRUE(InBlock(m.vertex));
        Delete(m);
    }
    const Made alone = MakeVertex(false);
    EXPECT_FALSE(InBlock(alone.vertex));
    EXPECT_FALSE(InBlock(alone.parent));
    Delete(alone);
}

// The room of a shape's empty list: the vertices made with it, of the kinds
// of the definition's vertex parents, take it (in steps past the first few
// dozen); those past it, and the room of no list, are made on their own.
// Only the objects made with the block take it: it is no scope.
TEST(VertexBlock, TheRoomOfAShapesListTakesItsVerticesAndNoMore)
{
    struct Case
    {
        const char* name;
        int entries;      // empty entries of the list
        int parents;      // vertex parents of the definition
        int made;         // vertices made with the block
        int inBlocks;     // of them, in a block
    };
    const Case cases[] = {
        {"a short list", 6, 6, 6, 6},
        {"a list past the first step", 100, 100, 100, 100},
        {"more made than the list waits for", 4, 4, 9, 4},
        {"a definition without parents: room of the largest kind", 5, 0, 5, 5},
        {"an empty list", 0, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeWV definition;
        ShapeWVByFrame shape;
        shape.SetParent(&definition);
        for (int i = 0; i < c.parents; ++i)
            definition.AddVertexParent(i % 3 == 1 ? static_cast<CVertexParent*>(new CSplineVertexParent(0))
                                                  : new CLineVertexParent(0));
        shape.SetVertexCount(c.entries);
        std::vector<CVertexByFrame*> made;
        {
            QxVertexBlock block(shape);
            for (int i = 0; i < c.made; ++i) {
                CVertexParent* pParent = definition.GetVertexParent(i % std::max(1, c.parents));
                if (pParent && pParent->IsSpline())
                    made.push_back(new (block) CSplineVertexByFrame(pParent));
                else
                    made.push_back(new (block) CLineVertexByFrame(pParent));
            }
            // No scope: a vertex made the ordinary way lives on its own.
            auto* pAlone = new CLineVertexByFrame(nullptr);
            EXPECT_FALSE(InBlock(pAlone));
            delete pAlone;
        }
        int inBlocks = 0;
        size_t vertexBytes = 0;
        for (CVertexByFrame* pVertex : made) {
            inBlocks += InBlock(pVertex) ? 1 : 0;
            vertexBytes += QxVertexBlock::Rounded(pVertex->IsSpline() ? sizeof(CSplineVertexByFrame)
                                                                      : sizeof(CLineVertexByFrame));
        }
        EXPECT_EQ(inBlocks, c.inBlocks);
        // A list that fits the first step holds its vertices in one block of
        // their size and its record, no more: a project's shapes keep their
        // blocks for as long as it is open.
        if (c.inBlocks == c.made && c.parents > 0 && c.made <= 30) {
            EXPECT_LE(QxVertexBlock::BlockBytesOf(made.front()), vertexBytes + 64);
        }
        for (CVertexByFrame* pVertex : made) {
            pVertex->SetX(2.5f);
            EXPECT_EQ(pVertex->GetX(), 2.5f);
        }
        const void* pFirst = made.empty() ? nullptr : made.front();
        for (CVertexByFrame* pVertex : made)
            delete pVertex;
        if (pFirst) {
            EXPECT_FALSE(InBlock(pFirst)) << "the blocks go with their last object";
        }
        shape.SetVertexCount(0);
    }
}

// A shape that ends deletes its vertices of every kind, and a definition
// its vertex parents: each vertex gives back its parent's count, and the
// block they were made in goes with the last of them. The next scope takes
// its objects in a block again.
TEST(VertexBlock, ShapesThatEndGiveBackTheirParentsAndTheirBlock)
{
    using MakeFn = CVertexByFrame* (*)(CVertexParent*);
    struct Case
    {
        const char* name;
        bool bSpline;   // the kind of the parents
        MakeFn make;
        int room;       // vertices the scope has room for
    };
    const Case cases[] = {
        {"line", false, [](CVertexParent* p) -> CVertexByFrame* { return new CLineVertexByFrame(p); }, 8},
        {"curve", true, [](CVertexParent* p) -> CVertexByFrame* { return new CSplineVertexByFrame(p); }, 8},
        {"line with a second geometry", false,
         [](CVertexParent* p) -> CVertexByFrame* { return new CLineVertexByFrame2(p); }, 8},
        {"curve with a second geometry", true,
         [](CVertexParent* p) -> CVertexByFrame* { return new CSplineVertexByFrame2(p); }, 8},
        {"first side of a line", false,
         [](CVertexParent* p) -> CVertexByFrame* { return new CT1LineVertexByFrame(p); }, 8},
        {"second side of a line", false,
         [](CVertexParent* p) -> CVertexByFrame* { return new CT2LineVertexByFrame(p); }, 8},
        {"first side of a curve", true,
         [](CVertexParent* p) -> CVertexByFrame* { return new CT1SplineVertexByFrame(p); }, 8},
        {"second side of a curve", true,
         [](CVertexParent* p) -> CVertexByFrame* { return new CT2SplineVertexByFrame(p); }, 8},
        {"curves past the room", true, [](CVertexParent* p) -> CVertexByFrame* { return new CSplineVertexByFrame(p); },
         2},
        {"lines without a scope", false, [](CVertexParent* p) -> CVertexByFrame* { return new CLineVertexByFrame(p); },
         0},
    };
    constexpr int kVertices = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto definition = std::make_unique<ShapeWV>();
        auto first = std::make_unique<ShapeWVByFrame>();
        auto second = std::make_unique<ShapeWVByFrame>();
        first->SetParent(definition.get());
        second->SetParent(definition.get());
        std::vector<const void*> objects;
        {
            QxVertexBlock block(c.room);
            for (int i = 0; i < kVertices; ++i) {
                CVertexParent* pParent = c.bSpline ? static_cast<CVertexParent*>(new CSplineVertexParent(i == 0))
                                                   : new CLineVertexParent(i == 0);
                definition->AddVertexParent(pParent);
                for (ShapeWVByFrame* pShape : {first.get(), second.get()}) {
                    CVertexByFrame* pVertex = c.make(pParent);
                    pShape->AddVertex(pVertex);
                    objects.push_back(pVertex);
                }
                objects.push_back(pParent);
            }
            // A list may hold empty entries, at its end and between vertices.
            first->AddVertex(nullptr);
            second->m_Vertices.InsertAt(2, static_cast<CVertexByFrame*>(nullptr));
        }
        const void* pFirstInBlock = nullptr;
        for (const void* p : objects)
            if (!pFirstInBlock && InBlock(p))
                pFirstInBlock = p;
        EXPECT_EQ(pFirstInBlock != nullptr, c.room > 0);
        for (int i = 0; i < kVertices; ++i)
            EXPECT_EQ(definition->GetVertexParent(i)->GetRefCount(), 2);
        first.reset();
        for (int i = 0; i < kVertices; ++i)
            EXPECT_EQ(definition->GetVertexParent(i)->GetRefCount(), 1);
        second.reset();
        for (int i = 0; i < kVertices; ++i)
            EXPECT_EQ(definition->GetVertexParent(i)->GetRefCount(), 0);
        if (pFirstInBlock) {
            EXPECT_TRUE(InBlock(pFirstInBlock)) << "the parents still hold the block";
        }
        definition.reset();
        for (const void* p : objects)
            EXPECT_FALSE(InBlock(p)) << "the block goes with its last object";

        // The memory kept from the block serves the next scope.
        QxVertexBlock next(2);
        const Made again = MakeVertex(c.bSpline);
        EXPECT_TRUE(InBlock(again.vertex));
        EXPECT_TRUE(InBlock(again.parent));
        EXPECT_EQ(next.LiveObjects(), 2u);
        Delete(again);
        EXPECT_EQ(next.LiveObjects(), 0u);
    }
}

} // namespace

// The outlines of many shapes read one after another (more blocks than one
// system allocation holds, and outlines too large to share one), their
// shapes ended in an order of their own while new ones are read: every shape
// still alive reads back its own vertices, whatever memory the ended ones
// gave back and the new ones took.
TEST(VertexBlock, ManyShapesEndedInAnyOrderLeaveTheOthersVerticesWhole)
{
    struct Shape
    {
        std::unique_ptr<ShapeWV> definition;
        std::unique_ptr<ShapeWVByFrame> shape;   // ends before its definition
        float mark = 0.0f;
    };
    const auto end = [](Shape& s) {
        s.shape.reset();
        s.definition.reset();
    };
    const auto make = [](float mark, int count) {
        Shape s;
        s.mark = mark;
        s.definition = std::make_unique<ShapeWV>();
        s.shape = std::make_unique<ShapeWVByFrame>();
        s.shape->SetParent(s.definition.get());
        std::vector<QxOutlineVertex> outline(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            outline[i].x = mark;
            outline[i].y = static_cast<float>(i);
            outline[i].bCurve = i % 2 == 1;
            outline[i].cx = outline[i].bCurve ? -mark : 0.0f;
        }
        s.shape->AppendOutline(outline.data(), count);
        return s;
    };
    const auto whole = [](const Shape& s) {
        for (int i = 0; i < s.shape->GetVertexCount(); ++i) {
            const CVertexByFrame* v = s.shape->GetVertex(i);
            if (!v || v->GetX() != s.mark || v->GetY() != static_cast<float>(i)
                || (i % 2 == 1 && v->GetXControl() != -s.mark))
                return false;
        }
        return true;
    };
    // Mostly small outlines, every 50th one of a thousand vertices.
    std::vector<Shape> shapes;
    for (int i = 0; i < 600; ++i)
        shapes.push_back(make(static_cast<float>(i), i % 50 == 7 ? 1000 : 30));
    // Every third one ends, then new ones are read into what they gave back.
    for (size_t i = 0; i < shapes.size(); i += 3)
        end(shapes[i]);
    for (int i = 0; i < 300; ++i)
        shapes.push_back(make(static_cast<float>(1000 + i), 30));
    for (const Shape& s : shapes)
        if (s.shape)
            EXPECT_TRUE(whole(s)) << s.mark;
    // The rest from the last read to the first, checked along the way.
    for (size_t i = shapes.size(); i-- > 0;) {
        end(shapes[i]);
        if (i % 97 == 0)
            for (size_t k = 0; k < i; ++k)
                if (shapes[k].shape)
                    EXPECT_TRUE(whole(shapes[k])) << shapes[k].mark;
    }
}

// Blocks of a few kilobytes are cut from larger slabs of memory, and some
// of those freed are kept as spares for the next: a slab whose blocks have
// all gone goes back whole, its spares with it, so that projects read and
// let go one after another beside a part that stays (an edited project's
// key frames, kept while the next file is read) hold no more memory with
// every open. The spares there are are taken first (by small blocks kept
// meanwhile); then several slabs' worth of blocks, each kept by one vertex
// past its scope, and every one of those vertices deleted: what stays held
// is at most the slab being cut. Three rounds.
TEST(VertexBlock, SlabsWhoseBlocksAllWentGoBackWithTheirSpares)
{
    const auto held = [] { return mallinfo2().uordblks; };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<Made> taken;
        for (int i = 0; i < 100; ++i) {
            QxVertexBlock block(1);
            taken.push_back(MakeVertex(false));
        }
        const size_t before = held();
        std::vector<Made> made;
        for (int i = 0; i < 64; ++i) {
            QxVertexBlock block(100);
            made.push_back(MakeVertex(i % 2 == 1));
            ASSERT_TRUE(InBlock(made.back().vertex));
        }
        for (const Made& m : made)
            Delete(m);
        EXPECT_LT(held(), before + 300 * 1024);
        for (const Made& m : taken)
            Delete(m);
    }
}

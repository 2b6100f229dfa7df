// An outline handed to a shape whole (AppendOutline) gives the shape and its
// definition what adding its vertices one by one gives: the same entries in
// both lists, kinds, points, restart flags and counts, whatever the lists
// held before (vertices, empty entries, a made look-up index); a new
// outline's objects share one block. Outlines whose room is set aside first
// (ReserveOutline) and whose vertices are made afterwards on another thread
// give the same, several shapes sharing one room of runs, which lasts as
// long as the last of their vertices.
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexBlock.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Lines and curves, a contour restarting on a line and one on a curve.
const std::vector<QxOutlineVertex> kAppendedOutline = {
    {0.0f, 0.0f, 0.0f, 0.0f, false, true},   {10.0f, 0.0f, 0.0f, 0.0f, false, false},
    {10.0f, 10.0f, 14.0f, 5.0f, true, false}, {0.0f, 10.0f, 5.0f, 14.0f, true, false},
    {20.0f, 20.0f, 0.0f, 0.0f, false, true}, {30.5f, 20.25f, 25.0f, 12.5f, true, false},
    {-4.0f, 7.0f, 1.0f, 2.0f, true, true},   {-8.0f, 7.0f, 0.0f, 0.0f, false, false},
};

// What the shape and its definition held before the outline came.
enum class Before { Nothing, Vertices, EmptyVertexEntries, EmptyParentEntry, IndexedLookups };

void Prepare(ShapeWV& definition, ShapeWVByFrame& shape, Before before)
{
    if (before == Before::Nothing)
        return;
    shape.AddLineVertex(1.0f, 2.0f, TRUE);
    shape.AddCurveVertex(3.0f, 4.0f, 5.0f, 6.0f, FALSE);
    shape.AddLineVertex(7.0f, 8.0f, FALSE);
    switch (before) {
    case Before::EmptyVertexEntries:
        shape.SetVertexCount(5);
        break;
    case Before::EmptyParentEntry:
        definition.AddVertexParent(nullptr);
        break;
    case Before::IndexedLookups:
        // Look-ups out of list order make the definition's index.
        for (int round = 0; round < 3; ++round)
            for (int i = 2; i >= 0; --i)
                definition.FindVertexParent(definition.m_VertexParents.GetAt(i));
        break;
    default:
        break;
    }
}

void AddOneByOne(ShapeWVByFrame& shape, const std::vector<QxOutlineVertex>& outline)
{
    for (const QxOutlineVertex& v : outline) {
        if (v.bCurve)
            shape.AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            shape.AddLineVertex(v.x, v.y, v.bRestart);
    }
}

TEST(OutlineAppend, GivesWhatAddingTheVerticesOneByOneGives)
{
    struct Case
    {
        const char* name;
        Before before;
        int count;   // vertices of the outline handed over
    };
    const Case cases[] = {
        {"a new outline", Before::Nothing, 8},
        {"after vertices the shape holds", Before::Vertices, 8},
        {"with empty entries in the shape's list", Before::EmptyVertexEntries, 8},
        {"with an empty entry in the definition's list", Before::EmptyParentEntry, 8},
        {"after look-ups made the definition's index", Before::IndexedLookups, 8},
        {"a single vertex", Before::Vertices, 1},
        {"no vertex", Before::Vertices, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QxOutlineVertex> outline(kAppendedOutline.begin(), kAppendedOutline.begin() + c.count);
        ShapeWV expectedDefinition, definition;
        ShapeWVByFrame expected, shape;
        expected.SetParent(&expectedDefinition);
        shape.SetParent(&definition);
        Prepare(expectedDefinition, expected, c.before);
        Prepare(definition, shape, c.before);
        AddOneByOne(expected, outline);
        shape.AppendOutline(outline.data(), c.count);

        ASSERT_EQ(shape.GetVertexCount(), expected.GetVertexCount());
        ASSERT_EQ(definition.GetVertexParentCount(), expectedDefinition.GetVertexParentCount());
        EXPECT_EQ(shape.m_nDrawnPoints, expected.m_nDrawnPoints);
        for (int i = 0; i < shape.GetVertexCount(); ++i) {
            SCOPED_TRACE(i);
            CVertexByFrame* pWant = expected.GetVertex(i);
            CVertexByFrame* pGot = shape.GetVertex(i);
            ASSERT_EQ(pGot == nullptr, pWant == nullptr);
            if (!pWant)
                continue;
            EXPECT_EQ(pGot->GetRuntimeClass(), pWant->GetRuntimeClass());
            EXPECT_EQ(pGot->GetX(), pWant->GetX());
            EXPECT_EQ(pGot->GetY(), pWant->GetY());
            EXPECT_EQ(pGot->GetXControl(), pWant->GetXControl());
            EXPECT_EQ(pGot->GetYControl(), pWant->GetYControl());
            CVertexParent* pParent = pGot->GetVertexParent();
            ASSERT_NE(pParent, nullptr);
            EXPECT_EQ(pParent->GetRuntimeClass(), pWant->GetVertexParent()->GetRuntimeClass());
            EXPECT_EQ(pParent->IsRestart(), pWant->GetVertexParent()->IsRestart());
            EXPECT_EQ(pParent->GetRefCount(), 1);
            // The parent stands where the one-by-one parent stands, and the
            // definition's look-up finds it there.
            EXPECT_EQ(definition.FindVertexParent(pParent),
                      expectedDefinition.FindVertexParent(pWant->GetVertexParent()));
        }
        for (int i = 0; i < definition.GetVertexParentCount(); ++i)
            EXPECT_EQ(definition.m_VertexParents.GetAt(i) == nullptr,
                      expectedDefinition.m_VertexParents.GetAt(i) == nullptr);
        // More vertices added afterwards go where they would have gone.
        expected.AddLineVertex(99.0f, 98.0f, FALSE);
        shape.AddLineVertex(99.0f, 98.0f, FALSE);
        ASSERT_EQ(shape.GetVertexCount(), expected.GetVertexCount());
        for (int i = 0; i < shape.GetVertexCount(); ++i)
            EXPECT_EQ(shape.GetVertex(i) == nullptr, expected.GetVertex(i) == nullptr) << i;
        EXPECT_EQ(definition.FindVertexParent(shape.GetVertex(shape.GetVertexCount() - 1)->GetVertexParent()),
                  expectedDefinition.FindVertexParent(
                      expected.GetVertex(expected.GetVertexCount() - 1)->GetVertexParent()));
    }
}

TEST(OutlineAppend, ANewOutlinesObjectsShareOneBlock)
{
    ShapeWV definition;
    ShapeWVByFrame shape;
    shape.SetParent(&definition);
    shape.AppendOutline(kAppendedOutline.data(), static_cast<int>(kAppendedOutline.size()));
    ASSERT_EQ(shape.GetVertexCount(), static_cast<int>(kAppendedOutline.size()));
    const void* pBlock = QxVertexBlock::BlockOf(shape.GetVertex(0));
    ASSERT_NE(pBlock, nullptr);
    for (int i = 0; i < shape.GetVertexCount(); ++i) {
        EXPECT_EQ(QxVertexBlock::BlockOf(shape.GetVertex(i)), pBlock) << i;
        EXPECT_EQ(QxVertexBlock::BlockOf(shape.GetVertex(i)->GetVertexParent()), pBlock) << i;
    }
}

TEST(OutlineAppend, ReservedOutlinesMadeOnAnotherThreadShareARoomAsLongAsTheyLast)
{
    const int count = static_cast<int>(kAppendedOutline.size());
    int curves = 0;
    for (const QxOutlineVertex& v : kAppendedOutline)
        curves += v.bCurve ? 1 : 0;
    struct Case
    {
        const char* name;
        size_t roomBytes;   // of the shared room of runs (0: none)
        bool bShared;       // whether both shapes' vertices fit in it
        bool bGrowAtPut;    // the lists grow on the thread that puts
    };
    const size_t outlineBytes = ShapeWVByFrame::OutlineBytes(count, curves);
    const Case cases[] = {
        {"a room for both", 2 * outlineBytes, true, false},
        {"a room for one only", outlineBytes + outlineBytes / 2, false, false},
        {"no shared room", 0, false, false},
        {"a room for both, the lists grown where the vertices are made", 2 * outlineBytes, true, true},
        {"no shared room, the lists grown where the vertices are made", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeWV expectedDefinition;
        ShapeWVByFrame expected;
        expected.SetParent(&expectedDefinition);
        expected.AppendOutline(kAppendedOutline.data(), count);
        auto definitions = std::make_unique<ShapeWV[]>(2);
        auto shapes = std::make_unique<ShapeWVByFrame[]>(2);
        std::unique_ptr<QxVertexBlock> room;
        if (c.roomBytes > 0)
            room = std::make_unique<QxVertexBlock>(c.roomBytes, QxVertexBlock::Runs{});
        QxOutlineRoom rooms[2];
        for (int s = 0; s < 2; ++s) {
            shapes[s].SetParent(&definitions[s]);
            ASSERT_TRUE(shapes[s].ReserveOutline(count, curves, rooms[s], room.get(), c.bGrowAtPut));
            // Set aside, not made yet.
            EXPECT_EQ(shapes[s].GetVertexCount(), c.bGrowAtPut ? 0 : count);
            EXPECT_EQ(definitions[s].GetVertexParentCount(), c.bGrowAtPut ? 0 : count);
            EXPECT_EQ(shapes[s].GetVertex(0), nullptr);
            EXPECT_EQ(rooms[s].Left(), count);
        }
        // Made on another thread, in two pieces.
        std::thread([&] {
            for (QxOutlineRoom& r : rooms) {
                EXPECT_TRUE(r.Put(kAppendedOutline.data(), 3));
                EXPECT_TRUE(r.Put(kAppendedOutline.data() + 3, count - 3));
            }
        }).join();
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(rooms[s].Left(), 0);
            ASSERT_EQ(shapes[s].GetVertexCount(), count);
            ASSERT_EQ(definitions[s].GetVertexParentCount(), count);
            EXPECT_EQ(shapes[s].m_nDrawnPoints, expected.m_nDrawnPoints);
            for (int i = 0; i < count; ++i) {
                const CVertexByFrame* pGot = shapes[s].GetVertex(i);
                const CVertexByFrame* pWant = expected.GetVertex(i);
                ASSERT_NE(pGot, nullptr);
                EXPECT_EQ(pGot->GetRuntimeClass(), pWant->GetRuntimeClass());
                EXPECT_EQ(pGot->GetX(), pWant->GetX());
                EXPECT_EQ(pGot->GetY(), pWant->GetY());
                EXPECT_EQ(pGot->GetXControl(), pWant->GetXControl());
                EXPECT_EQ(pGot->GetYControl(), pWant->GetYControl());
                EXPECT_EQ(pGot->GetVertexParent()->IsRestart(), pWant->GetVertexParent()->IsRestart());
                EXPECT_EQ(definitions[s].m_VertexParents.GetAt(i), pGot->GetVertexParent());
            }
        }
        const void* pFirst = shapes[0].GetVertex(0);
        const void* pSecond = shapes[1].GetVertex(0);
        EXPECT_EQ(QxVertexBlock::BlockOf(pFirst) == QxVertexBlock::BlockOf(pSecond), c.bShared);
        // The shared room lasts while either shape's vertices do.
        room.reset();
        shapes[0].DeleteVertices();
        definitions[0].DeleteVertexParents();
        if (c.bShared) {
            EXPECT_NE(QxVertexBlock::BlockOf(pSecond), nullptr);
            EXPECT_EQ(shapes[1].GetVertex(count - 1)->GetY(), kAppendedOutline.back().y);
        }
        shapes[1].DeleteVertices();
        definitions[1].DeleteVertexParents();
        EXPECT_EQ(QxVertexBlock::BlockOf(pSecond), nullptr);
    }
}

} // namespace

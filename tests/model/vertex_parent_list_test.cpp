// The vertex-parent list of an outline definition: the shortcuts that find
// an entry and the next empty slot must always agree with a walk of the list,
// whatever edits came before.
#include "model/ShapeWV.h"
#include "model/VertexParent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

int ScanFor(const ShapeWV& shape, const CVertexParent* p)
{
    for (int i = 0; i < shape.m_VertexParents.GetSize(); ++i)
        if (shape.m_VertexParents.GetAt(i) == p)
            return i;
    return -1;
}

// Every entry is found where it is, and the next parent added takes the
// first empty slot (or the end).
void ExpectAgreesWithScan(ShapeWV& shape)
{
    for (int i = 0; i < shape.m_VertexParents.GetSize(); ++i) {
        CVertexParent* p = shape.m_VertexParents.GetAt(i);
        if (p) {
            ASSERT_EQ(shape.FindVertexParent(p), i);   // each parent is in the list once
        }
    }
    const int firstEmpty = ScanFor(shape, nullptr);
    const int expected = firstEmpty >= 0 ? firstEmpty : shape.m_VertexParents.GetSize();
    auto* pProbe = new CLineVertexParent;
    shape.AddVertexParent(pProbe);
    ASSERT_EQ(ScanFor(shape, pProbe), expected);
    ASSERT_EQ(shape.FindVertexParent(pProbe), expected);
}

TEST(VertexParentList, ShortcutsAgreeWithAWalkAfterEveryKindOfEdit)
{
    // Random edits of every kind the program makes to the list: reserving
    // empty entries (a file's count), adding, inserting (empty or not),
    // removing, replacing (by an empty entry too) and dropping the empty
    // entries (the reader's clean-up).
    std::mt19937 random(7);
    ShapeWV shape;
    const auto pick = [&](int n) { return n > 0 ? static_cast<int>(random() % n) : 0; };
    const std::function<void()> edits[] = {
        [&] { shape.m_VertexParents.SetSize(shape.m_VertexParents.GetSize() + 1 + pick(4)); },
        [&] { shape.AddVertexParent(new CLineVertexParent); },
        [&] { shape.InsertVertexParent(new CLineVertexParent, pick(shape.m_VertexParents.GetSize() + 1)); },
        [&] { shape.InsertVertexParent(nullptr, pick(shape.m_VertexParents.GetSize() + 1)); },
        [&] { shape.RemoveVertexParent(pick(shape.m_VertexParents.GetSize())); },
        [&] {
            CVertexParent* pOld = shape.GetVertexParent(pick(shape.m_VertexParents.GetSize()));
            if (pOld)
                shape.ReplaceVertexParent(pOld, random() % 2 ? nullptr : new CLineVertexParent);
        },
        [&] {
            int kept = 0;
            for (int i = 0; i < shape.m_VertexParents.GetSize(); ++i)
                if (shape.m_VertexParents[i])
                    shape.m_VertexParents[kept++] = shape.m_VertexParents[i];
            shape.m_VertexParents.SetSize(kept);
        },
        [&] {
            // The clean-up of the parents no vertex uses, some in use.
            for (int i = 0; i < shape.m_VertexParents.GetSize(); ++i)
                if (CVertexParent* p = shape.m_VertexParents[i]) {
                    p->ResetRefCount();
                    if (random() % 3)
                        p->AddRef();
                }
            shape.RemoveUnusedVertexParents();
        },
    };
    for (int step = 0; step < 600; ++step) {
        edits[pick(static_cast<int>(std::size(edits)))]();
        SCOPED_TRACE(step);
        ExpectAgreesWithScan(shape);
        if (HasFatalFailure())
            return;
    }
}

TEST(VertexParentList, TheCleanUpDeletesTheUnusedFromTheEndAndStopsAtANegativeCount)
{
    // Counts of the entries in list order (kEmpty an empty entry), the
    // entries left, by their first place, and the answer.
    constexpr int kEmpty = -100;
    struct Case { std::vector<int> counts; std::vector<int> left; bool result; };
    const Case cases[] = {
        {{}, {}, true},
        {{0, 0, 0}, {}, true},
        {{1, 0, kEmpty, 0, 2}, {0, 2, 4}, true},
        {{0, -1, 0, 1, 0}, {0, 1, 3}, false},
        {{1, 0, -1}, {0, 1, 2}, false},
        {{kEmpty, 0, kEmpty}, {0, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        ShapeWV shape;
        std::vector<CVertexParent*> entries;
        for (const int count : c.counts) {
            CVertexParent* p = count == kEmpty ? nullptr : new CLineVertexParent;
            for (int k = 0; p && k < std::abs(count); ++k)
                count > 0 ? p->AddRef() : p->Release();
            shape.m_VertexParents.Add(p);
            entries.push_back(p);
        }
        EXPECT_EQ(shape.RemoveUnusedVertexParents() != 0, c.result);
        std::vector<CVertexParent*> expected;
        for (const int i : c.left)
            expected.push_back(entries[static_cast<size_t>(i)]);
        std::vector<CVertexParent*> left;
        for (int i = 0; i < shape.m_VertexParents.GetSize(); ++i)
            left.push_back(shape.m_VertexParents[i]);
        EXPECT_EQ(left, expected);
        ExpectAgreesWithScan(shape);
    }
}

TEST(VertexParentList, AParentInTwoListsIsFoundInEach)
{
    // A clone's parents may be asked of another definition: the remembered
    // place of one list never answers for the other.
    ShapeWV first;
    ShapeWV second;
    auto* pShared = new CLineVertexParent;
    first.AddVertexParent(new CLineVertexParent);
    first.AddVertexParent(pShared);
    second.AddVertexParent(pShared);
    EXPECT_EQ(first.FindVertexParent(pShared), 1);
    EXPECT_EQ(second.FindVertexParent(pShared), 0);
    EXPECT_EQ(first.FindVertexParent(pShared), 1);
    second.m_VertexParents.RemoveAll();
    EXPECT_EQ(second.FindVertexParent(pShared), -1);
}

} // namespace

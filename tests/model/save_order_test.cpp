// The save order of definitions: CParentOrder's placing rule against a
// plain list walked and rotated (the independent answer), the placings
// outside the numbering on the movie's own list (which the index calls may
// fill with repeats and nulls), and the levels that the first-use numbering
// of a movie gives.
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ParentOrder.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qxtest::TestParent;
using qxtest::TestShape;

using ParentList = std::vector<CShapeParent*>;

// The placing rule on a plain list: the first entry of d is p, the first of
// pOther q. With no pOther, d goes in front unless it is there; with pOther
// absent nothing happens; an absent d goes in at q + 1; a d after pOther
// stays; else the entries p + 1 .. q move up one and d takes q.
void ReferencePlace(ParentList& list, CShapeParent* d, CShapeParent* pOther)
{
    const auto first = [&](CShapeParent* p) {
        const auto at = std::find(list.begin(), list.end(), p);
        return at == list.end() ? -1 : static_cast<int>(at - list.begin());
    };
    const int p = first(d);
    if (pOther == nullptr) {
        if (p < 0)
            list.insert(list.begin(), d);
        return;
    }
    const int q = first(pOther);
    if (q < 0)
        return;
    if (p < 0) {
        list.insert(list.begin() + q + 1, d);
        return;
    }
    if (p <= q)
        std::rotate(list.begin() + p, list.begin() + p + 1, list.begin() + q + 1);
}

// Definitions that no movie owns: the order only compares and stores them.
class Definitions
{
public:
    explicit Definitions(int n)
    {
        for (int i = 0; i < n; ++i)
            m_Parents.push_back(std::make_unique<TestParent>());
    }
    CShapeParent* operator[](int i) const { return i < 0 ? nullptr : m_Parents[static_cast<size_t>(i)].get(); }
    int Count() const { return static_cast<int>(m_Parents.size()); }
    // The list as indexes (-1 for null), for readable failures.
    std::vector<int> Indexes(const ParentList& list) const
    {
        std::vector<int> indexes;
        for (CShapeParent* p : list) {
            int i = -1;
            for (int k = 0; k < Count(); ++k) {
                if ((*this)[k] == p)
                    i = k;
            }
            indexes.push_back(i);
        }
        return indexes;
    }

private:
    std::vector<std::unique_ptr<TestParent>> m_Parents;
};

TEST(SaveOrder, EachBranchOfTheRule)
{
    // Definitions A..E are 0..4; -1 is none.
    struct Case
    {
        const char* what;
        std::vector<int> start;
        int d, other;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"first of an empty order", {}, 0, -1, {0}},
        {"new and first goes in front", {1, 2}, 0, -1, {0, 1, 2}},
        {"placed and first stays", {1, 0, 2}, 0, -1, {1, 0, 2}},
        {"after a definition not in the order", {0, 1}, 2, 3, {0, 1}},
        {"placed, after one not in the order", {0, 1}, 0, 3, {0, 1}},
        {"new goes right after the other", {0, 1, 2}, 3, 0, {0, 3, 1, 2}},
        {"new after the last", {0, 1, 2}, 3, 2, {0, 1, 2, 3}},
        {"already right after", {0, 1, 2}, 1, 0, {0, 1, 2}},
        {"already further after", {0, 1, 2}, 2, 0, {0, 1, 2}},
        {"after itself", {0, 1, 2}, 1, 1, {0, 1, 2}},
        {"before moves to right after", {0, 1, 2, 3}, 0, 2, {1, 2, 0, 3}},
        {"before moves to the end", {0, 1, 2, 3}, 1, 3, {0, 2, 3, 1}},
        {"just before swaps", {0, 1, 2}, 1, 2, {0, 2, 1}},
    };
    const Definitions defs(5);
    for (const Case& c : cases) {
        CParentOrder order;
        for (size_t i = c.start.size(); i-- > 0;)
            order.InsertFirst(defs[c.start[i]]);
        order.PlaceAfter(defs[c.d], defs[c.other]);
        EXPECT_EQ(defs.Indexes(order.GetInOrder()), c.expected) << c.what;
        EXPECT_EQ(order.GetCount(), static_cast<int>(c.expected.size())) << c.what;
    }
}

TEST(SaveOrder, RandomPlacingsAgreeWithTheWalkedList)
{
    // Few definitions repeat and move often; many make long orders. The
    // other one is none, d itself or one not placed yet now and then.
    struct Run
    {
        int definitions, placings;
        unsigned seed;
    };
    const Run runs[] = {{3, 200, 1}, {8, 2000, 2}, {40, 4000, 3}, {300, 6000, 4}, {2000, 6000, 5}};
    for (const Run& run : runs) {
        const Definitions defs(run.definitions);
        std::mt19937 random(run.seed);
        std::uniform_int_distribution<int> pick(0, run.definitions - 1);
        std::uniform_int_distribution<int> kind(0, 19);
        CParentOrder order;
        ParentList reference;
        for (int i = 0; i < run.placings; ++i) {
            CShapeParent* d = defs[pick(random)];
            const int k = kind(random);
            CShapeParent* pOther = k < 3 ? nullptr : k == 3 ? d : defs[pick(random)];
            order.PlaceAfter(d, pOther);
            ReferencePlace(reference, d, pOther);
            ASSERT_EQ(order.GetCount(), static_cast<int>(reference.size())) << "seed " << run.seed << " step " << i;
            ASSERT_EQ(order.GetInOrder(), reference) << "seed " << run.seed << " step " << i;
        }
        for (size_t a = 0; a + 1 < reference.size(); a += 1 + reference.size() / 50) {
            EXPECT_TRUE(order.IsBefore(reference[a], reference[a + 1]));
            EXPECT_FALSE(order.IsBefore(reference[a + 1], reference[a]));
        }
    }
}

TEST(SaveOrder, PlacingsAtOnePlaceRenumberAndKeepTheOrder)
{
    // A number halfway between two neighbours lasts only so many placings
    // at one place before the nodes around it are numbered again: in front,
    // each after the one placed before it, after one fixed definition, and
    // moves back and forth between two neighbours.
    const int n = 3000;
    const Definitions defs(n + 2);
    struct Pattern
    {
        const char* what;
        std::function<std::pair<int, int>(int)> placing;   // (d, other) of step i
    };
    const Pattern patterns[] = {
        {"in front", [](int i) { return std::pair{i, -1}; }},
        {"after the one before", [](int i) { return std::pair{i, i == 0 ? -1 : i - 1}; }},
        {"after the first", [](int i) { return std::pair{i, i == 0 ? -1 : 0}; }},
        {"after the first, back to front",
         [](int i) { return i < 2 ? std::pair{i, i == 0 ? -1 : 0} : std::pair{(i % 2) ? 0 : 1, (i % 2) ? 1 : 0}; }},
        {"in front, then each moved to the end",
         [n](int i) { return i < n / 2 ? std::pair{i, -1} : std::pair{i - n / 2, i == n / 2 ? 0 : i - n / 2 - 1}; }},
    };
    for (const Pattern& pattern : patterns) {
        CParentOrder order;
        ParentList reference;
        for (int i = 0; i < n; ++i) {
            const auto [d, other] = pattern.placing(i);
            order.PlaceAfter(defs[d], defs[other]);
            ReferencePlace(reference, defs[d], defs[other]);
        }
        ASSERT_EQ(order.GetInOrder(), reference) << pattern.what;
        for (size_t a = 0; a + 1 < reference.size(); ++a)
            ASSERT_TRUE(order.IsBefore(reference[a], reference[a + 1])) << pattern.what << " at " << a;
    }
}

TEST(SaveOrder, NullDefinitionChangesNothing)
{
    const Definitions defs(2);
    CParentOrder order;
    order.PlaceAfter(defs[0], nullptr);
    order.PlaceAfter(nullptr, nullptr);
    order.PlaceAfter(nullptr, defs[0]);
    EXPECT_EQ(defs.Indexes(order.GetInOrder()), std::vector<int>{0});
}

class SaveOrderInMovie : public qxtest::DocumentTest
{
protected:
    // A definition registered in the movie, which owns it from then on.
    CShapeParent* AddDefinition(CZivMovie* pMovie, int level)
    {
        auto* p = new TestParent("", level);
        pMovie->AddShapeParent(p);
        return p;
    }
    CShapeParent* AddGroupDefinition(CZivMovie* pMovie, int level)
    {
        auto* p = new CShapeGroupParent("G");
        p->SetLevel(level);
        pMovie->AddShapeParent(p);
        return p;
    }
};

TEST_F(SaveOrderInMovie, PlacingsOutsideTheNumberingWalkTheListAsTheIndexCallsLeftIt)
{
    // The list is filled by the index calls, repeats and nulls among them,
    // between placings by the shapes themselves.
    std::vector<CShapeParent*> defs;
    std::vector<std::unique_ptr<TestShape>> shapes;
    for (int i = 0; i < 6; ++i) {
        defs.push_back(AddDefinition(movie, -1));
        shapes.push_back(std::make_unique<TestShape>(defs.back()));
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(-1, 5);
    std::uniform_int_distribution<int> step(0, 5);
    const auto def = [&](int i) { return i < 0 ? nullptr : defs[static_cast<size_t>(i)]; };
    ParentList reference;
    for (int i = 0; i < 3000; ++i) {
        const int a = pick(random);
        const int b = pick(random);
        const int at = static_cast<int>(random() % (reference.size() + 1));
        switch (step(random)) {
        case 0:
            movie->AddOrderedParent(def(a));
            reference.push_back(def(a));
            break;
        case 1:
            movie->InsertOrderedParentAt(at, def(a));
            reference.insert(reference.begin() + at, def(a));
            break;
        case 2:
            if (at < static_cast<int>(reference.size())) {
                movie->SetOrderedParentAt(at, def(a));
                reference[static_cast<size_t>(at)] = def(a);
            }
            break;
        default:
            if (a < 0)
                break;
            shapes[static_cast<size_t>(a)]->PlaceParentAfter(doc.get(), def(b));
            ReferencePlace(reference, def(a), def(b));
            break;
        }
        if (reference.size() > 40) {
            movie->m_OrderedParents.RemoveAll();
            reference.clear();
        }
        ParentList list;
        for (int k = 0; k < movie->GetOrderedParentCount(); ++k)
            list.push_back(movie->GetOrderedParent(k));
        ASSERT_EQ(list, reference) << "step " << i;
        if (a >= 0) {
            const auto first = std::find(reference.begin(), reference.end(), def(a));
            ASSERT_EQ(movie->FindOrderedParent(def(a)),
                      first == reference.end() ? -1 : static_cast<int>(first - reference.begin()));
        }
    }
    movie->m_OrderedParents.RemoveAll();
}

// The definitions a shape places, as the numbering has it: a group's
// members one after the other from the other one, then the group's own
// definition after the last member that has one.
void ReferencePlaceShape(ParentList& list, ShapeByFrame* pShape, CShapeParent* pOther)
{
    CShapeParent* pAnchor = pOther;
    for (int i = 0; i < pShape->GetMemberCount(); ++i) {
        ShapeByFrame* pMember = pShape->GetMember(i);
        if (!pMember)
            continue;
        ReferencePlaceShape(list, pMember, pAnchor);
        if (pMember->GetParentShape())
            pAnchor = pMember->GetParentShape();
    }
    if (pShape->GetParentShape())
        ReferencePlace(list, pShape->GetParentShape(), pAnchor);
}

ParentList ReferenceFirstUseOrder(CZivMovie* pMovie)
{
    ParentList list;
    for (int f = 0; f < pMovie->m_KeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = pMovie->m_KeyFrames[f];
        CShapeParent* pPrevious = nullptr;
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            ReferencePlaceShape(list, pShape, pPrevious);
            pPrevious = pShape->GetParentShape();
        }
    }
    return list;
}

TEST_F(SaveOrderInMovie, FirstUseNumberingGivesTheLevelsOfTheWalkedList)
{
    // Key frames that reuse earlier definitions in other orders, add new
    // ones, leave some out, and hold groups (one inside another) whose
    // members come in other orders; in the main movie, which is current,
    // and in a clip's, which the numbering makes current for a while.
    struct Run
    {
        int frames, definitions, perFrame;
        unsigned seed;
        bool clip;
    };
    const Run runs[] = {
        {1, 5, 5, 11, false}, {6, 12, 6, 12, false}, {40, 30, 10, 13, false},
        {200, 400, 12, 14, false}, {25, 20, 8, 15, true},
    };
    for (const Run& run : runs) {
        CZivMovie* pMovie = run.clip ? NewClipHolder()->GetMovie() : movie;
        std::mt19937 random(run.seed);
        std::vector<CShapeParent*> defs, members, groups;
        for (int i = 0; i < run.definitions; ++i)
            defs.push_back(AddDefinition(pMovie, 1000 + i));
        for (int i = 0; i < 4; ++i)
            members.push_back(AddDefinition(pMovie, 2000 + i));
        for (int i = 0; i < 2; ++i)
            groups.push_back(AddGroupDefinition(pMovie, 3000 + i));
        // New definitions come in over the frames: frame f uses the first
        // few + f * step of them.
        const int step = std::max(1, run.definitions / (2 * run.frames));
        for (int f = 0; f < run.frames; ++f) {
            while (pMovie->GetKeyFrameCount() <= f)
                pMovie->AppendNewKeyFrame();
            CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
            const int reach = std::min(run.definitions, run.perFrame + f * step);
            std::vector<CShapeParent*> used(defs.begin(), defs.begin() + reach);
            std::shuffle(used.begin(), used.end(), random);
            used.resize(std::min<size_t>(used.size(), static_cast<size_t>(run.perFrame)));
            // Two frames in three hold the group, somewhere among the others.
            const size_t groupAt = f % 3 != 2 ? random() % (used.size() + 1) : used.size() + 1;
            for (size_t i = 0; i <= used.size(); ++i) {
                if (i == groupAt) {
                    std::vector<CShapeParent*> order = members;
                    std::shuffle(order.begin(), order.end(), random);
                    auto* pInner = new CShapeGroup(groups[1]);
                    pInner->AddMember(new TestShape(order[2]));
                    pInner->AddMember(new TestShape(order[3]));
                    auto* pOuter = new CShapeGroup(groups[0]);
                    pOuter->AddMember(new TestShape(order[0]));
                    pOuter->AddMember(pInner);
                    pOuter->AddMember(new TestShape(order[1]));
                    ASSERT_TRUE(pFrame->AddShape(pOuter));
                }
                if (i < used.size()) {
                    ASSERT_TRUE(pFrame->AddShape(new TestShape(used[i])));
                }
            }
        }
        // Every definition of the run: a used one takes its place in the
        // walked list as its level, an unused one keeps its level.
        std::vector<CShapeParent*> all = defs;
        all.insert(all.end(), members.begin(), members.end());
        all.insert(all.end(), groups.begin(), groups.end());
        const ParentList expected = ReferenceFirstUseOrder(pMovie);
        std::vector<int> expectedLevels;
        for (CShapeParent* p : all) {
            const auto at = std::find(expected.begin(), expected.end(), p);
            expectedLevels.push_back(at == expected.end() ? p->GetLevel() : static_cast<int>(at - expected.begin()));
        }
        pMovie->NumberParentsByFirstUse();
        std::vector<int> levels;
        for (CShapeParent* p : all)
            levels.push_back(p->GetLevel());
        EXPECT_EQ(levels, expectedLevels) << "seed " << run.seed;
        EXPECT_EQ(pMovie->GetOrderedParentCount(), 0) << "seed " << run.seed;
        EXPECT_EQ(doc->GetCurrentMovie(), movie) << "seed " << run.seed;
        if (!run.clip)
            pMovie->DeleteContents();
    }
}

} // namespace

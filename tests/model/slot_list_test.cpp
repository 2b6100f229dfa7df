// The registries' first-empty-entry search: after every change that can
// empty an entry or move one (a reader's reserved entries filled out of
// order, removals, insertions, resizing, entries emptied), the entry the
// list answers and the one an addition takes are those a scan from the
// start finds.
#include "model/SlotList.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Items carry no data; the test tells them apart by address alone.
struct Item : CObject
{
};

// Reserve grows the list by n entries, whereas Shrink sets its size to n.
enum class Op { Reserve, Fill, Clear, Add, Remove, InsertEmpty, Insert, Shrink, AppendEmpty, RemoveAll };

struct Step
{
    Op op;
    // Add, AppendEmpty and RemoveAll ignore it.
    int n = 0;   // an index, a count or a size
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// Uses only GetSize and GetAt, so it is independent of the search under test. A full list gives
// its size, the index at which an addition then appends.
int FreshScan(const QxSlotList<Item>& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (!list.GetAt(i))
            return i;
    return list.GetSize();
}

// In the first case, filling 2 and 0 of four entries leaves 1 and 3 empty, so the additions land
// at 1, 3 and then 4. In the second, removing entry 0 shifts the empty entry from 2 to 1.
const Case kCases[] = {
    {"reserved entries filled out of order, then added to",
     {{Op::Reserve, 4}, {Op::Fill, 2}, {Op::Fill, 0}, {Op::Add}, {Op::Add}, {Op::Add}}},
    {"a removal moves an empty entry forward",
     {{Op::Reserve, 3}, {Op::Fill, 0}, {Op::Fill, 1}, {Op::Remove, 0}, {Op::Add}, {Op::Add}}},
    {"an entry emptied before the place found last",
     {{Op::Add}, {Op::Add}, {Op::Add}, {Op::Clear, 1}, {Op::Add}, {Op::Add}}},
    {"an empty entry inserted at the start", {{Op::Add}, {Op::Add}, {Op::InsertEmpty, 0}, {Op::Add}}},
    {"an entry inserted before the empty one",
     {{Op::Reserve, 2}, {Op::Fill, 0}, {Op::Insert, 0}, {Op::Add}, {Op::Add}}},
    {"shrunk below the place found last, then grown",
     {{Op::Add}, {Op::Add}, {Op::Add}, {Op::Add}, {Op::Shrink, 2}, {Op::Reserve, 2}, {Op::Add}, {Op::Add}}},
    {"an empty entry appended", {{Op::Add}, {Op::Add}, {Op::AppendEmpty}, {Op::Add}, {Op::Add}}},
    {"emptied whole", {{Op::Add}, {Op::Add}, {Op::RemoveAll}, {Op::Add}}},
};

TEST(SlotListTest, FirstEmptyEntryIsTheOneAScanFromTheStartFinds)
{
    for (const Case& c : kCases) {
        // A deque keeps the addresses of its elements when it grows at the end, so the pointers
        // held by the list stay valid; a vector could move the items.
        std::deque<Item> items;
        QxSlotList<Item> list;
        int stepIndex = 0;
        for (const Step& step : c.steps) {
            const std::string where = std::string(c.name) + ", step " + std::to_string(stepIndex++);
            switch (step.op) {
            case Op::Reserve: list.SetSize(list.GetSize() + step.n); break;
            case Op::Fill: list.SetAt(step.n, &items.emplace_back()); break;
            case Op::Clear: list.SetAt(step.n, nullptr); break;
            case Op::Add: {
                // Taken before the addition, which fills the very entry being looked for.
                const int expected = FreshScan(list);
                Item* pItem = &items.emplace_back();
                ASSERT_EQ(list.AddToFirstEmpty(pItem), expected) << where;
                ASSERT_EQ(list.GetAt(expected), pItem) << where;
                break;
            }
            case Op::Remove: list.RemoveAt(step.n); break;
            case Op::InsertEmpty: list.InsertAt(step.n, nullptr); break;
            case Op::Insert: list.InsertAt(step.n, &items.emplace_back()); break;
            case Op::Shrink: list.SetSize(step.n); break;
            case Op::AppendEmpty: list.Add(nullptr); break;
            case Op::RemoveAll: list.RemoveAll(); break;
            }
            // Checked after every step, so a wrong answer is reported at the change that caused
            // it. A failure ends the whole test, since later steps build on this state.
            ASSERT_EQ(list.FirstEmpty(), FreshScan(list)) << where;
        }
    }
}

} // namespace

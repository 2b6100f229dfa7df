/*
 * Checks the array, list and map classes of platform/Collections.h through their public calls.
 * Array edits run from a table, each on a fresh array, and the whole content is compared
 * afterwards; lists are read once from each end, so that both directions of the links are checked.
 * Calls with a bad index, an empty list or a null position must end the process with a message,
 * which the death tests match. Pointer collections hold the addresses of local CItem objects,
 * which are read again after removal to show that they were left alone.
 */
#include "platform/Collections.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// An array that never held anything gives a null data pointer and size 0, which makes an empty
// range and so an empty vector.
std::vector<int> Items(const CArray<int, int>& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

// Returning the local array by value needs CArray to be copyable or movable, even where the
// compiler elides the copy.
CArray<int, int> Make(std::initializer_list<int> values)
{
    CArray<int, int> a;
    for (int v : values)
        a.Add(v);
    return a;
}

// The CObject base is what lets its address go into CObArray, CObList and CMapStringToOb.
class CItem : public CObject
{
public:
    explicit CItem(int id) : m_id(id) {}
    int m_id;
};

} // namespace

// ---------------------------------------------------------------------------
// Arrays

TEST(Array, InsertAndRemoveShiftTheRest)
{
    // The edit is a plain function pointer, so the lambdas in the table cannot capture anything
    // and work only on the array they are given.
    struct Case { const char* name; void (*edit)(CArray<int, int>&); std::vector<int> expected; };
    // Each expected list is the result of one edit on 1, 2, 3, 4. Inserting two 8s at index 6
    // first fills slots 4 and 5 with zeros and ends with size 8. Removing zero elements at index
    // 4, one past the last, is allowed. Inserting the array into itself at 1 must use its content
    // from before the shift: 1, then 1 2 3 4, then 2 3 4. FreeExtra gives up spare room so that
    // the following Add has to grow the storage.
    const Case cases[] = {
        {"insert one in the middle", [](CArray<int, int>& a) { a.InsertAt(1, 9); }, {1, 9, 2, 3, 4}},
        {"insert three at the front", [](CArray<int, int>& a) { a.InsertAt(0, 7, 3); }, {7, 7, 7, 1, 2, 3, 4}},
        {"insert at the end", [](CArray<int, int>& a) { a.InsertAt(4, 5); }, {1, 2, 3, 4, 5}},
        {"insert past the end grows with zeros", [](CArray<int, int>& a) { a.InsertAt(6, 8, 2); },
         {1, 2, 3, 4, 0, 0, 8, 8}},
        {"remove first", [](CArray<int, int>& a) { a.RemoveAt(0); }, {2, 3, 4}},
        {"remove two in the middle", [](CArray<int, int>& a) { a.RemoveAt(1, 2); }, {1, 4}},
        {"remove the last", [](CArray<int, int>& a) { a.RemoveAt(3); }, {1, 2, 3}},
        {"remove none", [](CArray<int, int>& a) { a.RemoveAt(4, 0); }, {1, 2, 3, 4}},
        {"insert an array", [](CArray<int, int>& a) { CArray<int, int> b = Make({8, 9}); a.InsertAt(2, &b); },
         {1, 2, 8, 9, 3, 4}},
        {"insert itself", [](CArray<int, int>& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 4, 2, 3, 4}},
        {"append itself", [](CArray<int, int>& a) { EXPECT_EQ(a.Append(a), 4); }, {1, 2, 3, 4, 1, 2, 3, 4}},
        {"add an own element while growing", [](CArray<int, int>& a) { a.FreeExtra(); a.Add(a[0]); },
         {1, 2, 3, 4, 1}},
        {"set at grow past the end", [](CArray<int, int>& a) { a.SetAtGrow(6, 5); }, {1, 2, 3, 4, 0, 0, 5}},
        {"set at grow inside", [](CArray<int, int>& a) { a.SetAtGrow(0, a[3]); }, {4, 2, 3, 4}},
        {"shrink", [](CArray<int, int>& a) { a.SetSize(2); }, {1, 2}},
        {"grow with zeros", [](CArray<int, int>& a) { a.SetSize(6, 16); }, {1, 2, 3, 4, 0, 0}},
        {"copy", [](CArray<int, int>& a) { a.Copy(Make({5})); }, {5}},
    };
    for (const Case& c : cases) {
        CArray<int, int> a = Make({1, 2, 3, 4});
        c.edit(a);
        EXPECT_EQ(Items(a), c.expected) << c.name;
        EXPECT_EQ(a.GetUpperBound(), a.GetSize() - 1) << c.name;
    }
}

TEST(Array, IndexesAndCounts)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    // The upper bound is the last valid index, so an empty array has -1 and a loop up to it runs
    // zero times.
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.GetData(), nullptr);
    // Add returns the index of the new element, not the new count.
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    a.SetAt(0, 11);
    // ElementAt and the non-const operator[] both give references: 20 becomes 21 here and 22 on
    // the next line.
    a.ElementAt(1) += 1;
    a[1] += 1;
    EXPECT_EQ(a.GetAt(0), 11);
    EXPECT_EQ(a[1], 22);
    EXPECT_EQ(a.GetCount(), 2);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

// EXPECT_DEATH runs its statement in a child process, so the arrays here keep their two elements
// from one check to the next.
TEST(ArrayDeathTest, BadIndexStopsWithAMessage)
{
    CArray<int, int> a = Make({1, 2});
    EXPECT_DEATH(a.GetAt(2), "CArray::GetAt: index 2 is outside");
    EXPECT_DEATH(a[-1], "index -1");
    // Index 1 is valid, but two elements from there would reach past the size of 2; the whole
    // range is checked, not just its start.
    EXPECT_DEATH(a.RemoveAt(1, 2), "CArray::RemoveAt");
    // Unlike SetAtGrow, SetAt does not extend the array.
    EXPECT_DEATH(a.SetAt(5, 0), "CArray::SetAt");

    // The typed arrays reach the elements their own way: the same checks.
    CItem item(1);
    CTypedPtrArray<CObArray, CItem*> typed;
    typed.Add(&item);
    typed.Add(nullptr);
    // The const reference selects the const operator[], which reports as GetAt, while the
    // non-const one reports as ElementAt.
    const CTypedPtrArray<CObArray, CItem*>& readOnly = typed;
    EXPECT_DEATH(typed.GetAt(2), "CArray::GetAt: index 2 is outside the collection of 2 entries");
    EXPECT_DEATH(readOnly[-1], "CArray::GetAt: index -1 ");
    EXPECT_DEATH(typed.ElementAt(2), "CArray::ElementAt: index 2 ");
    // Written as a subtraction because 2147483648 does not fit in an int, so its negation would
    // not be an int constant either.
    EXPECT_DEATH(typed[-2147483647 - 1], "CArray::ElementAt: index -2147483648 ");
}

TEST(Array, StringArrayGrowsWithEmptyStrings)
{
    CStringArray names;
    names.SetSize(3);
    names[1] = "middle";
    names.InsertAt(0, "first");
    // The argument is an element of the same array, so its text must survive the growth that
    // adding it may cause.
    names.Add(names[0]);
    // This has to be an ASSERT: with fewer elements the loop below would index past the end and
    // stop the whole test program.
    ASSERT_EQ(names.GetSize(), 5);
    const char* expected[] = {"first", "", "middle", "", "first"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(names[i], expected[i]) << i;
    EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringArray)));
}

TEST(Array, TypedPointerArrayNeverDeletesAndKeepsNulls)
{
    CItem a(1), b(2), c(3);
    CTypedPtrArray<CObArray, CItem*> list;
    list.Add(&a);
    list.Add(&c);
    list.InsertAt(1, &b);
    list.SetSize(5); // empty slots read as null
    EXPECT_EQ(list.GetAt(3), nullptr);
    list[4] = &a;
    // The slots go from a, b, c, null, a to b, c, null, a, so the last one is now at index 3.
    list.RemoveAt(0); // removing leaves the object alone
    EXPECT_EQ(a.m_id, 1);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0]->m_id, 2);
    EXPECT_EQ(list.GetAt(1)->m_id, 3);
    EXPECT_EQ(list.GetData()[3], &a);

    // The typed array is usable as its base array.
    CObArray& base = list;
    EXPECT_EQ(base.GetAt(0), &b);
}

// ---------------------------------------------------------------------------
// Lists

namespace {

// GetNext returns the element at pos and moves pos on, to null after the tail, which is why the
// loop has no step of its own.
std::vector<int> Forward(const CList<int, int>& l)
{
    std::vector<int> out;
    for (POSITION pos = l.GetHeadPosition(); pos != nullptr;)
        out.push_back(l.GetNext(pos));
    return out;
}

std::vector<int> Backward(const CList<int, int>& l)
{
    std::vector<int> out;
    for (POSITION pos = l.GetTailPosition(); pos != nullptr;)
        out.push_back(l.GetPrev(pos));
    return out;
}

} // namespace

TEST(List, BuildsAndWalksBothWays)
{
    CList<int, int> l;
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    l.AddTail(2);
    l.AddHead(1);
    // The position of 3 is used for two later inserts, so it must stay valid while neighbours are
    // added.
    POSITION three = l.AddTail(3);
    l.InsertBefore(three, 25);
    l.InsertAfter(three, 4);
    l.InsertBefore(nullptr, 0); // null inserts at the head
    l.InsertAfter(nullptr, 5);  // ... or the tail
    EXPECT_EQ(Forward(l), (std::vector<int>{0, 1, 2, 25, 3, 4, 5}));
    EXPECT_EQ(Backward(l), (std::vector<int>{5, 4, 3, 25, 2, 1, 0}));
    EXPECT_EQ(l.GetCount(), 7);
    EXPECT_EQ(l.GetHead(), 0);
    EXPECT_EQ(l.GetTail(), 5);

    EXPECT_EQ(l.Find(25), l.FindIndex(3));
    EXPECT_EQ(l.Find(0, l.GetHeadPosition()), nullptr); // search starts after the position
    // With seven elements the valid indexes are 0 to 6; outside them FindIndex returns null
    // instead of stopping the program.
    EXPECT_EQ(l.FindIndex(7), nullptr);
    EXPECT_EQ(l.FindIndex(-1), nullptr);
    l.SetAt(l.FindIndex(3), 26);
    EXPECT_EQ(l.GetAt(l.FindIndex(3)), 26);

    EXPECT_EQ(l.RemoveHead(), 0);
    EXPECT_EQ(l.RemoveTail(), 5);
    EXPECT_EQ(Forward(l), (std::vector<int>{1, 2, 26, 3, 4}));

    CList<int, int> other;
    other.AddTail(8);
    other.AddTail(9);
    // The added list keeps its order at the head, 8 then 9, and is not emptied, so it can be added
    // again at the tail.
    l.AddHead(&other);
    l.AddTail(&other);
    EXPECT_EQ(Forward(l), (std::vector<int>{8, 9, 1, 2, 26, 3, 4, 8, 9}));
    CList<int, int> copy(l);
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 9);
}

TEST(List, RemovalThroughASavedPositionDuringIteration)
{
    CList<int, int> l;
    for (int i = 0; i < 8; ++i)
        l.AddTail(i);
    // Remove the odd values, forwards; then every value above 4, backwards.
    for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) {
        // GetNext must move pos off the node before that node is removed. For the value 1, pos
        // already stands at 2 when the node of 1 goes.
        POSITION current = pos;
        if (l.GetNext(pos) % 2 != 0)
            l.RemoveAt(current);
    }
    EXPECT_EQ(Forward(l), (std::vector<int>{0, 2, 4, 6}));
    for (POSITION pos = l.GetTailPosition(); pos != nullptr;) {
        POSITION current = pos;
        // Going back through 0, 2, 4, 6, this removes 6 and then 4.
        if (l.GetPrev(pos) > 3)
            l.RemoveAt(current);
    }
    EXPECT_EQ(Forward(l), (std::vector<int>{0, 2}));
    EXPECT_EQ(Backward(l), (std::vector<int>{2, 0}));
    l.RemoveAt(l.GetHeadPosition());
    // The one node left is head and tail at once, so removing it has to clear both ends.
    l.RemoveAt(l.GetTailPosition());
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    EXPECT_EQ(l.GetTailPosition(), nullptr);
}

TEST(ListDeathTest, EmptyListAndNullPositionStop)
{
    CList<int, int> l;
    EXPECT_DEATH(l.GetHead(), "CList::GetHead: the list is empty");
    EXPECT_DEATH(l.RemoveTail(), "CList::RemoveTail");
    // GetNext advances its argument, so it needs a variable and not a literal null.
    POSITION none = nullptr;
    EXPECT_DEATH(l.GetNext(none), "null position");
}

TEST(List, TypedPointerListAndStringList)
{
    CItem a(1), b(2);
    CTypedPtrList<CObList, CItem*> items;
    items.AddTail(&a);
    items.AddHead(&b);
    POSITION pos = items.GetHeadPosition();
    EXPECT_EQ(items.GetNext(pos)->m_id, 2);
    EXPECT_EQ(items.GetNext(pos)->m_id, 1);
    // Objects are found by address, while the string list below finds its entries by their text.
    EXPECT_EQ(items.Find(&a), items.GetTailPosition());
    EXPECT_EQ(items.RemoveHead(), &b);
    EXPECT_EQ(b.m_id, 2);

    CStringList words;
    words.AddTail("alpha");
    words.AddTail(CString("beta"));
    EXPECT_NE(words.Find("beta"), nullptr);
    EXPECT_EQ(words.Find("gamma"), nullptr);
}

// ---------------------------------------------------------------------------
// Maps

namespace {

// A key whose hashes all collide, to run every entry through one bucket.
struct CollidingKey
{
    int id;
    bool operator==(const CollidingKey&) const = default;
};

} // namespace

// The specialization must be declared before the first use of a map with this key, and outside the
// unnamed namespace, since HashKey is not a member of it.
template <>
inline UINT HashKey<CollidingKey>(CollidingKey)
{
    return 7;
}

TEST(Map, CollidingKeysStayApart)
{
    CMap<CollidingKey, CollidingKey, int, int> m;
    for (int i = 0; i < 20; ++i)
        m.SetAt(CollidingKey{i}, i * 10);
    EXPECT_EQ(m.GetCount(), 20);
    // Taking key 5 out of the shared bucket must leave the other nineteen entries reachable.
    EXPECT_TRUE(m.RemoveKey(CollidingKey{5}));
    EXPECT_FALSE(m.RemoveKey(CollidingKey{5}));
    for (int i = 0; i < 20; ++i) {
        // Set anew for each key, so that a failed lookup shows as an untouched -1.
        int value = -1;
        EXPECT_EQ(m.Lookup(CollidingKey{i}, value), i != 5) << i;
        EXPECT_EQ(value, i == 5 ? -1 : i * 10) << i; // a failed lookup leaves the value alone
    }
}

TEST(Map, IterationVisitsEveryEntryOnceWhileValuesChange)
{
    CMapStringToString m;
    m.InitHashTable(10);
    const int count = 50;
    for (int i = 0; i < count; ++i)
        m[CString(std::to_string(i))] = "v";
    m.SetAt("7", "replaced"); // an existing key keeps its one entry
    EXPECT_EQ(m.GetCount(), count);

    std::map<std::string, int> visits;
    POSITION pos = m.GetStartPosition();
    while (pos != nullptr) {
        CString key, value;
        // pos moves on to the next entry here, so the one just returned may be removed further
        // down.
        m.GetNextAssoc(pos, key, value);
        ++visits[key.str()];
        m.SetAt(key, "seen");              // changing the current entry
        // 49 is not a multiple of 3, so its key is still in the map on every round and this never
        // adds an entry.
        m.SetAt("49", "touched");          // or another one
        // Removal comes after the SetAt on the same key; the other way round, SetAt would put the
        // entry back.
        if (std::stoi(key.str()) % 3 == 0) // removing the entry just visited
            m.RemoveKey(key);
    }
    ASSERT_EQ(static_cast<int>(visits.size()), count);
    for (const auto& [key, n] : visits)
        EXPECT_EQ(n, 1) << key;
    // The multiples of 3 from 0 to 48 are 17 keys, which leaves 33.
    EXPECT_EQ(m.GetCount(), count - 17); // the multiples of 3 are gone
    CString value;
    EXPECT_TRUE(m.Lookup("1", value));
    EXPECT_STREQ(value, "seen");
    EXPECT_FALSE(m.Lookup("3", value));
}

TEST(Map, TypedPointerMapsAndDefaults)
{
    CItem a(1), b(2);
    CTypedPtrMap<CMapStringToOb, CString, CItem*> byName;
    byName.SetAt("a", &a);
    byName["b"] = &b;
    CItem* found = nullptr;
    EXPECT_TRUE(byName.Lookup("b", found));
    EXPECT_EQ(found, &b);
    EXPECT_FALSE(byName.Lookup("c", found));
    EXPECT_EQ(found, &b);
    EXPECT_EQ(byName["new"], nullptr); // operator[] adds a null value
    EXPECT_EQ(byName.GetCount(), 3);
    EXPECT_TRUE(byName.RemoveKey("a"));
    EXPECT_EQ(a.m_id, 1); // removal never deletes the object

    // A set, so that the check does not depend on the order in which the map gives its entries.
    std::set<CItem*> values;
    for (POSITION pos = byName.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItem* item = nullptr;
        byName.GetNextAssoc(pos, key, item);
        values.insert(item);
    }
    EXPECT_EQ(values, (std::set<CItem*>{&b, nullptr}));

    CTypedPtrMap<CMapPtrToPtr, CItem*, CItem*> links;
    links[&a] = &b;
    CItem* linked = nullptr;
    EXPECT_TRUE(links.Lookup(&a, linked));
    EXPECT_EQ(linked, &b);

    CMapWordToPtr words;
    words[3] = &a;
    words.RemoveAll();
    EXPECT_TRUE(words.IsEmpty());
    EXPECT_EQ(words.GetStartPosition(), nullptr);

    // Copies are independent.
    CMap<int, int, int, int> original;
    original[1] = 10;
    // The copy holds its own entries: it keeps 10 when the original changes to 11.
    CMap<int, int, int, int> copy(original);
    original[1] = 11;
    int v = 0;
    EXPECT_TRUE(copy.Lookup(1, v));
    EXPECT_EQ(v, 10);
}

// Entries of a list grouped by a key, for walks over the pairs of a list
// that can match only within one key: each entry then meets only the later
// entries of its key, in list order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <vector>

// The hash of a key made of several fields.
struct QxTupleHash
{
    template <class... Field>
    size_t operator()(const std::tuple<Field...>& key) const noexcept
    {
        size_t h = 0;
        std::apply([&h](const Field&... field) { ((h = h * 1000003u ^ std::hash<Field>()(field)), ...); }, key);
        return h;
    }
};

// The entries of a list grouped by a key: Group(i) answers the indexes of the
// entries whose key equals entry i's, in list order. Where only entries of
// one key can match, a walk over the later members of i's group meets, in
// the same order, every entry that a walk over all later entries would get
// past its tests. Empty entries belong to no group. The list and the keys
// of its entries must stay as they are while the groups are used.
template <typename Key, typename Hash = std::hash<Key>>
class CKeyGroups
{
public:
    template <typename List, typename KeyOf>
    CKeyGroups(const List& list, KeyOf keyOf) : m_groupOf(list.GetSize(), -1), m_rank(list.GetSize(), 0)
    {
        std::unordered_map<Key, int, Hash> byKey;
        for (int i = 0; i < list.GetSize(); ++i) {
            if (!list[i])
                continue;
            const auto [it, bNew] = byKey.emplace(keyOf(*list[i]), static_cast<int>(m_groups.size()));
            if (bNew)
                m_groups.emplace_back();
            std::vector<int>& members = m_groups[it->second];
            m_groupOf[i] = it->second;
            m_rank[i] = static_cast<int>(members.size());
            members.push_back(i);
        }
        m_cursor.assign(m_groups.size(), 0);
    }
    const std::vector<int>& Group(int i) const { return m_groups[m_groupOf[i]]; }
    // Where the walk of the members after entry i may start. The members at
    // the group's start that doneWith answers for are passed over for good:
    // doneWith must answer for a member only what, once true, stays true for
    // the rest of the walk and makes the walk pass the member by.
    template <typename DoneWith>
    int FirstOpen(int i, DoneWith doneWith)
    {
        const std::vector<int>& members = Group(i);
        int& cursor = m_cursor[m_groupOf[i]];
        while (cursor < static_cast<int>(members.size()) && doneWith(members[cursor]))
            ++cursor;
        return std::max(cursor, m_rank[i] + 1);
    }

private:
    std::vector<std::vector<int>> m_groups;
    std::vector<int> m_groupOf;
    std::vector<int> m_rank;
    std::vector<int> m_cursor;
};

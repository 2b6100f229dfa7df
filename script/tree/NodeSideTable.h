// CNodeSideTable: records that few nodes have, kept beside the tree in a
// table keyed by the node instead of in a field of every node (the
// ActionScript 3 type state of an expression, the declared type, qualifier
// and marks of a name). The node keeps one bit that says it has a record,
// asks the table only then, and drops its record when it is deleted, so a
// record never outlives its node (the node pool hands the node's memory to
// the next one).
//
// Each table is made once and never destroyed, so that a tree deleted at
// exit still finds it; a lock guards it, as trees may live on more than one
// thread. A record stays where it was made until it is dropped.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

template <class TRecord>
class CNodeSideTable
{
public:
    // The program's table of these records.
    static CNodeSideTable& Get()
    {
        static CNodeSideTable* pTable = new CNodeSideTable;
        return *pTable;
    }

    // The node's record, made empty when it has none.
    TRecord& Make(const void* pNode)
    {
        std::lock_guard<std::mutex> lock(m_guard);
        std::unique_ptr<TRecord>& pRecord = m_records[pNode];
        if (!pRecord)
            pRecord = std::make_unique<TRecord>();
        return *pRecord;
    }
    // The node's record, or null.
    TRecord* Find(const void* pNode)
    {
        std::lock_guard<std::mutex> lock(m_guard);
        auto it = m_records.find(pNode);
        return it == m_records.end() ? nullptr : it->second.get();
    }
    // How many nodes have a record (for the tests).
    size_t GetCount()
    {
        std::lock_guard<std::mutex> lock(m_guard);
        return m_records.size();
    }
    void Drop(const void* pNode)
    {
        std::unique_ptr<TRecord> pRecord;   // deleted after the lock is left
        std::lock_guard<std::mutex> lock(m_guard);
        auto it = m_records.find(pNode);
        if (it == m_records.end())
            return;
        pRecord = std::move(it->second);
        m_records.erase(it);
    }

private:
    CNodeSideTable() = default;

    std::mutex m_guard;
    std::unordered_map<const void*, std::unique_ptr<TRecord>> m_records;
};

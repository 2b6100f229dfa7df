// CComponentContent: what a content editor changes in a component, copied
// for an undo step (CShapeParent::CopyContent): clones of its entries
// (content pages, slides or playlist entries) and the values the editors
// set beside them (colours, numbers, a path). Two copies hold the same
// content when their records are equal: the entries' own project records
// followed by the values.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class ZivOutStream;

class CComponentContent : public CObject
{
public:
    CComponentContent();
    ~CComponentContent() override;
    CComponentContent(const CComponentContent&) = delete;
    CComponentContent& operator=(const CComponentContent&) = delete;

    // The whole copy at once: a clone of each entry (its record written by
    // save), the values and the path.
    template <class Entry, class SaveFn>
    static CComponentContent* Make(const std::vector<std::unique_ptr<Entry>>& entries, SaveFn save,
                                   const std::vector<long long>& values, const CString& path = CString())
    {
        auto* pCopy = new CComponentContent;
        for (const auto& pEntry : entries)
            pCopy->AddEntry(pEntry->Clone(), save);
        for (long long value : values)
            pCopy->AddValue(value);
        pCopy->SetPath(path);
        pCopy->Finish();
        return pCopy;
    }

    // Keeps the entry (owned) after the record its save wrote.
    template <class Entry, class SaveFn>
    void AddEntry(Entry* pEntry, SaveFn save)
    {
        save(*pEntry, Out());
        m_Entries.emplace_back(pEntry);
    }
    // Keeps a value or the path, written into the record as well.
    void AddValue(long long value);
    void SetPath(const CString& path);
    // Ends the record; the copy is complete.
    void Finish();

    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    // New clones of the kept entries, in order (the caller owns them).
    template <class Entry>
    std::vector<Entry*> CloneEntries() const
    {
        std::vector<Entry*> clones;
        for (const auto& pEntry : m_Entries)
            if (const auto* p = dynamic_cast<const Entry*>(pEntry.get()))
                clones.push_back(p->Clone());
        return clones;
    }
    // Kept entry i, or none.
    const CObject* GetEntry(int index) const
    {
        return index >= 0 && index < GetEntryCount() ? m_Entries[static_cast<size_t>(index)].get() : nullptr;
    }
    long long GetValue(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_Values.size()) ? m_Values[index] : 0;
    }
    const CString& GetPath() const { return m_strPath; }
    const CString& GetRecord() const { return m_strRecord; }

private:
    ZivOutStream& Out();

    struct Writer;
    std::unique_ptr<Writer> m_pWriter;   // while the copy is made
    std::vector<std::unique_ptr<CObject>> m_Entries;
    std::vector<long long> m_Values;
    CString m_strPath;
    CString m_strRecord;
};

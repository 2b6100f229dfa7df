// QxSlotList: a movie's list of definitions or assets (shapes, fonts,
// sounds, bitmaps...), whose entries may be empty: the project reader
// reserves entries and fills them by their index, and a new object takes the
// first empty entry, else goes at the end.
//
// The search for the first empty entry starts where the last one stopped:
// the list keeps the count of entries at its start known to be filled, and
// every change that can empty an entry there, or move one into it (removing,
// inserting, resizing, storing null), brings that count back to the place of
// the change. Reading an entry never lowers it, so a run of additions costs
// one pass over the list, not one pass each. Entries are written only through
// the list's own members (an index gives the entry, never a reference to it),
// so nothing changes the list past its notice.
//
// Every change (each write through a member, and an assignment over the
// list) also counts one: a map made from the list for a while can tell
// whether the list is still the one it was made from.
#pragma once

#include "platform/Collections.h"

#include <algorithm>

template <class T>
class QxSlotList
{
public:
    QxSlotList() = default;
    QxSlotList(const QxSlotList&) = default;
    QxSlotList& operator=(const QxSlotList& other)
    {
        m_list.Copy(other.m_list);
        m_nFilled = other.m_nFilled;
        ++m_nChanges;
        return *this;
    }

    int GetSize() const { return m_list.GetSize(); }
    int GetCount() const { return m_list.GetSize(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }
    int GetUpperBound() const { return m_list.GetUpperBound(); }

    T* GetAt(int index) const { return m_list.GetAt(index); }
    T* operator[](int index) const { return m_list.GetAt(index); }

    void SetAt(int index, T* pObject)
    {
        ++m_nChanges;
        m_list.SetAt(index, pObject);
        if (!pObject)
            Lower(index);
    }
    int Add(T* pObject)
    {
        ++m_nChanges;
        const int index = m_list.Add(pObject);
        if (!pObject)
            Lower(index);
        return index;
    }
    void InsertAt(int index, T* pObject, int count = 1)
    {
        ++m_nChanges;
        m_list.InsertAt(index, pObject, count);
        Lower(index);
    }
    void RemoveAt(int index, int count = 1)
    {
        ++m_nChanges;
        m_list.RemoveAt(index, count);
        Lower(index);
    }
    void RemoveAll()
    {
        ++m_nChanges;
        m_list.RemoveAll();
        m_nFilled = 0;
    }
    // New entries are empty.
    void SetSize(int size)
    {
        ++m_nChanges;
        m_list.SetSize(size);
        Lower(size);
    }

    // The index of the first empty entry; the size when none is.
    int FirstEmpty() const
    {
        const int size = m_list.GetSize();
        int index = std::min(m_nFilled, size);
        while (index < size && m_list.GetAt(index))
            ++index;
        m_nFilled = index;
        return index;
    }
    // Stores the object in the first empty entry, else appends it; answers
    // its index.
    int AddToFirstEmpty(T* pObject)
    {
        const int index = FirstEmpty();
        if (index == m_list.GetSize())
            return Add(pObject);
        ++m_nChanges;
        m_list.SetAt(index, pObject);
        if (pObject)
            m_nFilled = index + 1;
        return index;
    }

    // How many changes the list has had.
    unsigned long long Changes() const { return m_nChanges; }

private:
    void Lower(int index) { m_nFilled = std::max(0, std::min(m_nFilled, index)); }

    CTypedPtrArray<CObArray, T*> m_list;
    // Every entry before this index holds an object.
    mutable int m_nFilled = 0;
    unsigned long long m_nChanges = 0;
};

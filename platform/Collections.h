// Collection classes: growable arrays (CArray and its named kinds), doubly
// linked lists (CList and its named kinds), hash maps (CMap and its named
// kinds), and the typed wrappers over the pointer kinds (CTypedPtrArray,
// CTypedPtrList, CTypedPtrMap).
//
// Indexes are 0-based. Removing an entry from a pointer collection never
// deletes the object it points to; deletion is always the owner's business.
// A bad index or position (outside the array, a null position, an empty
// list's head) stops the program with a message naming the operation: it is
// a programming error that must never go on to corrupt memory.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A place in a list or a map, handed out by GetHeadPosition,
// GetStartPosition and their kin, and advanced by GetNext/GetNextAssoc.
// Null means "no more entries".
struct QxPositionTag;
typedef QxPositionTag* POSITION;

// Report a bad index (a bad position, an operation on an empty list) and
// stop the program.
[[noreturn]] void QxIndexFault(const char* operation, long long index, long long count);
[[noreturn]] void QxCollectionFault(const char* operation, const char* problem);

// On the arrays' size and element accessors: the undefined-behaviour
// sanitizer does not check the array object's dynamic type again inside them.
// The caller's call has checked it already, and the repeated checks (at every
// member read and inner call) kept these small functions from being inlined,
// at a cost to every element access in the sanitized builds. The bounds
// checks stay, and so does the check of a typed array's element type.
#define QX_ARRAY_ACCESSOR __attribute__((no_sanitize("vptr")))

// ===========================================================================
// Arrays

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;

    QX_ARRAY_ACCESSOR int GetSize() const { return static_cast<int>(m_data.size()); }
    QX_ARRAY_ACCESSOR int GetCount() const { return static_cast<int>(m_data.size()); }
    QX_ARRAY_ACCESSOR BOOL IsEmpty() const { return m_data.empty(); }
    QX_ARRAY_ACCESSOR int GetUpperBound() const { return static_cast<int>(m_data.size()) - 1; }

    // Sets the number of elements; new elements are value-initialised
    // (0 for numbers and pointers, empty for strings). The growth step is
    // accepted for compatibility; the storage grows as it needs.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        if (nNewSize < 0)
            QxIndexFault("CArray::SetSize", nNewSize, GetSize());
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    QX_ARRAY_ACCESSOR const TYPE& GetAt(int nIndex) const { return Element(m_data, "CArray::GetAt", nIndex); }
    QX_ARRAY_ACCESSOR TYPE& GetAt(int nIndex) { return Element(m_data, "CArray::GetAt", nIndex); }
    QX_ARRAY_ACCESSOR void SetAt(int nIndex, ARG_TYPE newElement) { Element(m_data, "CArray::SetAt", nIndex) = newElement; }
    QX_ARRAY_ACCESSOR const TYPE& ElementAt(int nIndex) const { return Element(m_data, "CArray::ElementAt", nIndex); }
    QX_ARRAY_ACCESSOR TYPE& ElementAt(int nIndex) { return Element(m_data, "CArray::ElementAt", nIndex); }
    QX_ARRAY_ACCESSOR const TYPE& operator[](int nIndex) const { return Element(m_data, "CArray::operator[]", nIndex); }
    QX_ARRAY_ACCESSOR TYPE& operator[](int nIndex) { return Element(m_data, "CArray::operator[]", nIndex); }

    // The elements in one block (null when there are none), valid until
    // the size changes.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets an element, first growing the array to hold it when needed.
    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            QxIndexFault("CArray::SetAtGrow", nIndex, GetSize());
        TYPE value(newElement); // the argument may live in this array
        if (nIndex >= GetSize())
            m_data.resize(static_cast<size_t>(nIndex) + 1);
        m_data[static_cast<size_t>(nIndex)] = std::move(value);
    }

    // Appends an element and returns its index.
    int Add(ARG_TYPE newElement)
    {
        TYPE value(newElement);
        m_data.push_back(std::move(value));
        return GetSize() - 1;
    }

    // Appends the elements of another array; returns the index of the first.
    int Append(const CArray& src)
    {
        const int first = GetSize();
        if (&src == this) {
            const std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }

    // Makes this array a copy of another.
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserts nCount copies of an element at nIndex, moving later elements up.
    // An index at or past the end grows the array first, so that the copies
    // land at nIndex.
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            QxIndexFault("CArray::InsertAt", nIndex, GetSize());
        if (nCount == 0)
            return;
        TYPE value(newElement);
        if (nIndex >= GetSize()) {
            m_data.resize(static_cast<size_t>(nIndex) + static_cast<size_t>(nCount));
            std::fill(m_data.begin() + nIndex, m_data.end(), value);
        } else {
            m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
        }
    }

    // Inserts all elements of another array at nStartIndex.
    void InsertAt(int nStartIndex, CArray* pNewArray)
    {
        if (pNewArray == nullptr)
            QxCollectionFault("CArray::InsertAt", "null array");
        if (nStartIndex < 0)
            QxIndexFault("CArray::InsertAt", nStartIndex, GetSize());
        if (pNewArray->m_data.empty())
            return;
        const std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize())
            m_data.resize(static_cast<size_t>(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }

    // Removes nCount elements from nIndex, moving later elements down.
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex > GetSize() - nCount)
            QxIndexFault("CArray::RemoveAt", nIndex, GetSize());
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    // The element at the index of the elements, checked.
    template <class Data>
    QX_ARRAY_ACCESSOR static auto& Element(Data& data, const char* operation, int nIndex)
    {
        if (static_cast<unsigned>(nIndex) >= data.size())
            QxIndexFault(operation, nIndex, static_cast<long long>(data.size()));
        return data[static_cast<size_t>(nIndex)];
    }

    std::vector<TYPE> m_data;

private:
    int m_nGrowBy = -1;
};

// The named arrays of the framework.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_DYNAMIC(CObArray)
};

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_DYNAMIC(CStringArray)
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_DYNAMIC(CDWordArray)
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_DYNAMIC(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_DYNAMIC(CByteArray)
};

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

// An array of pointers of one type over CObArray or CPtrArray: the same
// array, read and written as TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    QX_ARRAY_ACCESSOR TYPE GetAt(int nIndex) const
    {
        return Downcast(BASE_CLASS::Element(this->m_data, "CArray::GetAt", nIndex));
    }
    QX_ARRAY_ACCESSOR TYPE& ElementAt(int nIndex)
    {
        return reinterpret_cast<TYPE&>(BASE_CLASS::Element(this->m_data, "CArray::ElementAt", nIndex));
    }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    int Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(int nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    QX_ARRAY_ACCESSOR TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    QX_ARRAY_ACCESSOR TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }

private:
    // The element as TYPE, outside the accessors: the sanitizer checks here
    // that an object element is of that type.
    template <class Stored>
    static TYPE Downcast(Stored element)
    {
        return static_cast<TYPE>(element);
    }
};

// ===========================================================================
// Lists

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is accepted for compatibility; nodes are allocated singly.
    explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    CList(const CList& other) : CObject(other), m_nBlockSize(other.m_nBlockSize) { AppendAll(other); }
    CList& operator=(const CList& other)
    {
        if (&other != this) {
            RemoveAll();
            AppendAll(other);
        }
        return *this;
    }
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty("CList::GetHead")->data; }
    const TYPE& GetHead() const { return NonEmpty("CList::GetHead")->data; }
    TYPE& GetTail() { NonEmpty("CList::GetTail"); return m_pTail->data; }
    const TYPE& GetTail() const { NonEmpty("CList::GetTail"); return m_pTail->data; }

    // Remove the first (last) element and return it.
    TYPE RemoveHead()
    {
        CNode* node = NonEmpty("CList::RemoveHead");
        TYPE value(std::move(node->data));
        FreeNode(node);
        return value;
    }
    TYPE RemoveTail()
    {
        NonEmpty("CList::RemoveTail");
        CNode* node = m_pTail;
        TYPE value(std::move(node->data));
        FreeNode(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return ToPos(NewNode(newElement, nullptr, m_pHead)); }
    POSITION AddTail(ARG_TYPE newElement) { return ToPos(NewNode(newElement, m_pTail, nullptr)); }
    // Add all elements of another list, in their order, before the head
    // (after the tail).
    void AddHead(CList* pNewList)
    {
        if (pNewList == nullptr)
            QxCollectionFault("CList::AddHead", "null list");
        const CList copy(*pNewList); // the other list may be this one
        for (CNode* node = copy.m_pTail; node != nullptr; node = node->pPrev)
            AddHead(node->data);
    }
    void AddTail(CList* pNewList)
    {
        if (pNewList == nullptr)
            QxCollectionFault("CList::AddTail", "null list");
        const CList copy(*pNewList);
        AppendAll(copy);
    }

    void RemoveAll()
    {
        CNode* node = m_pHead;
        while (node != nullptr) {
            CNode* next = node->pNext;
            delete node;
            node = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_pHead); }
    POSITION GetTailPosition() const { return ToPos(m_pTail); }

    // Return the element at rPosition and move rPosition to the next
    // (previous) element, or to null past the end. The returned position
    // stays valid when the element just returned is removed.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* node = FromPos("CList::GetNext", rPosition);
        rPosition = ToPos(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* node = FromPos("CList::GetNext", rPosition);
        rPosition = ToPos(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* node = FromPos("CList::GetPrev", rPosition);
        rPosition = ToPos(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* node = FromPos("CList::GetPrev", rPosition);
        rPosition = ToPos(node->pPrev);
        return node->data;
    }

    TYPE& GetAt(POSITION position) { return FromPos("CList::GetAt", position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPos("CList::GetAt", position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos("CList::SetAt", pos)->data = newElement; }
    void RemoveAt(POSITION position) { FreeNode(FromPos("CList::RemoveAt", position)); }

    // Insert before (after) a position; a null position inserts at the head
    // (tail). Return the new element's position.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        CNode* node = FromPos("CList::InsertBefore", position);
        return ToPos(NewNode(newElement, node->pPrev, node));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* node = FromPos("CList::InsertAfter", position);
        return ToPos(NewNode(newElement, node, node->pNext));
    }

    // The first element equal to searchValue after startAfter (from the
    // head when null), or null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* node = startAfter ? FromPos("CList::Find", startAfter)->pNext : m_pHead;
        for (; node != nullptr; node = node->pNext) {
            if (node->data == searchValue)
                return ToPos(node);
        }
        return nullptr;
    }
    // The position of the element at a 0-based index, or null when the
    // index is outside the list.
    POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* node = m_pHead;
        while (nIndex-- > 0)
            node = node->pNext;
        return ToPos(node);
    }

private:
    static POSITION ToPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* FromPos(const char* operation, POSITION position)
    {
        if (position == nullptr)
            QxCollectionFault(operation, "null position");
        return reinterpret_cast<CNode*>(position);
    }
    CNode* NonEmpty(const char* operation) const
    {
        if (m_pHead == nullptr)
            QxCollectionFault(operation, "the list is empty");
        return m_pHead;
    }
    CNode* NewNode(ARG_TYPE value, CNode* prev, CNode* next)
    {
        CNode* node = new CNode{next, prev, TYPE(value)};
        (prev ? prev->pNext : m_pHead) = node;
        (next ? next->pPrev : m_pTail) = node;
        ++m_nCount;
        return node;
    }
    void FreeNode(CNode* node)
    {
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
        --m_nCount;
        delete node;
    }
    void AppendAll(const CList& other)
    {
        for (CNode* node = other.m_pHead; node != nullptr; node = node->pNext)
            AddTail(node->data);
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&>
{
    DECLARE_DYNAMIC(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
};

// A list of pointers of one type over CObList or CPtrList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

// ===========================================================================
// Maps

// The hash of a map key, given as the map's argument key type. Numbers and
// pointers hash by value, character pointers by the text they point to,
// other types through std::hash. A key type of the program's own may
// specialise this template.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<K>)
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
        return static_cast<UINT>(key);
    else
        return static_cast<UINT>(std::hash<K>()(key));
}

template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    return static_cast<UINT>(std::hash<std::string_view>()(key ? key : ""));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
    struct CAssoc
    {
        CAssoc* pNext = nullptr;
        CAssoc* pPrev = nullptr;
        const KEY* pKey = nullptr;
        VALUE value{};
    };
    struct Hasher
    {
        size_t operator()(const KEY& key) const { return HashKey<ARG_KEY>(const_cast<KEY&>(key)); }
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    // The block size is accepted for compatibility.
    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    CMap(const CMap& other) : CObject(other), m_nBlockSize(other.m_nBlockSize) { CopyFrom(other); }
    CMap& operator=(const CMap& other)
    {
        if (&other != this) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    ~CMap() override = default;

    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_map.empty(); }

    // Copies the value stored under key into rValue and returns TRUE; leaves
    // rValue alone and returns FALSE when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const auto it = m_map.find(KEY(key));
        if (it == m_map.end())
            return FALSE;
        rValue = it->second.value;
        return TRUE;
    }

    // The value stored under key, added (value-initialised) when absent.
    VALUE& operator[](ARG_KEY key)
    {
        auto [it, inserted] = m_map.try_emplace(KEY(key));
        CAssoc& assoc = it->second;
        if (inserted) {
            assoc.pKey = &it->first;
            assoc.pPrev = m_pTail;
            (m_pTail ? m_pTail->pNext : m_pHead) = &assoc;
            m_pTail = &assoc;
        }
        return assoc.value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    // Removes the entry of key; FALSE when there was none. Removing the
    // entry last returned by GetNextAssoc does not disturb the iteration.
    BOOL RemoveKey(ARG_KEY key)
    {
        const auto it = m_map.find(KEY(key));
        if (it == m_map.end())
            return FALSE;
        CAssoc& assoc = it->second;
        (assoc.pPrev ? assoc.pPrev->pNext : m_pHead) = assoc.pNext;
        (assoc.pNext ? assoc.pNext->pPrev : m_pTail) = assoc.pPrev;
        m_map.erase(it);
        return TRUE;
    }

    void RemoveAll()
    {
        m_map.clear();
        m_pHead = m_pTail = nullptr;
    }

    // Iteration: every entry is visited once, in the order the keys were
    // first added. Changing the value of an existing key during the walk
    // is allowed.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pHead); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (rNextPosition == nullptr)
            QxCollectionFault("CMap::GetNextAssoc", "null position");
        const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        rNextPosition = reinterpret_cast<POSITION>(assoc->pNext);
        rKey = *assoc->pKey;
        rValue = assoc->value;
    }

    // Sizes the hash table; the table also grows by itself as entries are added.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        m_nHashTableSize = nHashSize;
        if (bAllocNow)
            m_map.rehash(nHashSize);
    }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

private:
    void CopyFrom(const CMap& other)
    {
        m_nHashTableSize = other.m_nHashTableSize;
        for (const CAssoc* assoc = other.m_pHead; assoc != nullptr; assoc = assoc->pNext)
            (*this)[*assoc->pKey] = assoc->value;
    }

    std::unordered_map<KEY, CAssoc, Hasher> m_map;
    CAssoc* m_pHead = nullptr; // the entries in the order of their first addition
    CAssoc* m_pTail = nullptr;
    UINT m_nHashTableSize = 17;
    int m_nBlockSize;
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_DYNAMIC(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// A map with keys and pointer values of given types over one of the named
// pointer maps.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
    typedef typename BASE_CLASS::BASE_KEY BaseKey;
    typedef typename BASE_CLASS::BASE_ARG_KEY BaseArgKey;
    typedef typename BASE_CLASS::BASE_VALUE BaseValue;

public:
    explicit CTypedPtrMap(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(BaseArgKey key, VALUE& rValue) const
    {
        BaseValue value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](BaseArgKey key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        BaseKey key{};
        BaseValue value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};

#include "model/ShapeWV.h"

#include "file/ZivTagStream.h"
#include "model/MotionPath.h"
#include "model/VertexParent.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ShapeWV, CShapeParent)

ShapeWV::ShapeWV() = default;

namespace {

// The read-only look-ups of this thread (CReadOnlyLookups) and their guess.
thread_local bool t_bReadOnlyLookups = false;
thread_local int t_nReadOnlyGuess = -1;

} // namespace

ShapeWV::CReadOnlyLookups::CReadOnlyLookups() : m_bOuter(t_bReadOnlyLookups)
{
    t_bReadOnlyLookups = true;
    t_nReadOnlyGuess = -1;
}

ShapeWV::CReadOnlyLookups::~CReadOnlyLookups()
{
    t_bReadOnlyLookups = m_bOuter;
}

ShapeWV::~ShapeWV()
{
    DeleteVertexParents();
}

int ShapeWV::FindVertexParent(CVertexParent* pVertexParent) const
{
    if (pVertexParent == nullptr)
        return -1;
    // Lookups mostly go in list order (a file read, a save, every frame's
    // copy walking its vertices): the entry after the one found last, and
    // that one, are tried first. The pointer is only compared, never
    // followed: callers ask for parents that may be gone.
    const int count = m_VertexParents.GetSize();
    if (t_bReadOnlyLookups) {
        // The same answer as below, without writing anything of this one.
        for (const int guess : {t_nReadOnlyGuess + 1, t_nReadOnlyGuess}) {
            if (guess >= 0 && guess < count && m_VertexParents.GetAt(guess) == pVertexParent)
                return t_nReadOnlyGuess = guess;
        }
        if (m_pEntryIndex) {
            const auto found = m_pEntryIndex->find(pVertexParent);
            if (found != m_pEntryIndex->end() && found->second < count
                && m_VertexParents.GetAt(found->second) == pVertexParent)
                return t_nReadOnlyGuess = found->second;
        }
        for (int i = 0; i < count; ++i) {
            if (m_VertexParents.GetAt(i) == pVertexParent)
                return t_nReadOnlyGuess = i;
        }
        return -1;
    }
    for (const int guess : {m_nLastFound + 1, m_nLastFound}) {
        if (guess >= 0 && guess < count && m_VertexParents.GetAt(guess) == pVertexParent)
            return m_nLastFound = guess;
    }
    const int indexed = m_pEntryIndex ? IndexedEntry(pVertexParent) : -1;
    if (indexed >= 0)
        return m_nLastFound = indexed;
    // Not where the index has it, or not in it: the walk answers, and an
    // index that missed a listed parent is out of date.
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (m_VertexParents.GetAt(i) == pVertexParent) {
            found = i;
            break;
        }
    }
    if (found >= 0)
        m_pEntryIndex.reset();
    // Once the walks without an index have read as many entries as the list
    // holds, making one costs no more than they did.
    if (!m_pEntryIndex) {
        m_nWalkedEntries += found >= 0 ? found + 1 : count;
        if (m_nWalkedEntries > count) {
            MakeEntryIndex();
            m_nWalkedEntries = 0;
        }
    }
    if (found >= 0)
        m_nLastFound = found;
    return found;
}

int ShapeWV::FindNextVertexParent(int previous, CVertexParent* pVertexParent) const
{
    const int next = previous + 1;
    if (pVertexParent && previous >= 0 && next < m_VertexParents.GetSize()
        && m_VertexParents.GetAt(next) == pVertexParent) {
        if (t_bReadOnlyLookups)
            t_nReadOnlyGuess = next;
        else
            m_nLastFound = next;
        return next;
    }
    return FindVertexParent(pVertexParent);
}

void ShapeWV::MakeEntryIndex() const
{
    const int count = m_VertexParents.GetSize();
    m_pEntryIndex = std::make_unique<EntryIndex>();
    m_pEntryIndex->reserve(static_cast<std::size_t>(count));
    // From the end down, so that each parent keeps its first entry.
    for (int i = count - 1; i >= 0; --i) {
        if (const CVertexParent* q = m_VertexParents.GetAt(i))
            (*m_pEntryIndex)[q] = i;
    }
}

int ShapeWV::IndexedEntry(const CVertexParent* p) const
{
    const auto found = m_pEntryIndex->find(p);
    if (found == m_pEntryIndex->end())
        return -1;
    const int i = found->second;
    if (i < m_VertexParents.GetSize() && m_VertexParents.GetAt(i) == p)
        return i;
    m_pEntryIndex.reset();
    return -1;
}

void ShapeWV::IndexEntryWritten(int i, const CVertexParent* pOld, const CVertexParent* pNew)
{
    if (!m_pEntryIndex)
        return;
    if (pOld) {
        const auto found = m_pEntryIndex->find(pOld);
        if (found != m_pEntryIndex->end() && found->second == i)
            m_pEntryIndex->erase(found);
    }
    if (pNew) {
        const auto [at, bAdded] = m_pEntryIndex->emplace(pNew, i);
        if (!bAdded && at->second > i)
            at->second = i;
    }
}

void ShapeWV::InsertVertexParent(CVertexParent* pVertexParent, int index)
{
    if (index < 0)
        index = 0;
    if (index > m_VertexParents.GetSize())
        index = m_VertexParents.GetSize();
    // At the end nothing moves; elsewhere the entries after it move up.
    if (index == m_VertexParents.GetSize())
        IndexEntryWritten(index, nullptr, pVertexParent);
    else
        m_pEntryIndex.reset();
    m_VertexParents.InsertAt(index, pVertexParent);
    if (pVertexParent == nullptr && index < m_nFilledBefore)
        m_nFilledBefore = index;
}

void ShapeWV::AddVertexParent(CVertexParent* pVertexParent)
{
    const int count = m_VertexParents.GetSize();
    for (int i = std::min(m_nFilledBefore, count); i < count; ++i) {
        if (m_VertexParents.GetAt(i) == nullptr) {
            m_VertexParents.SetAt(i, pVertexParent);
            IndexEntryWritten(i, nullptr, pVertexParent);
            m_nFilledBefore = pVertexParent ? i + 1 : i;
            m_nLastFound = i;
            return;
        }
    }
    m_VertexParents.Add(pVertexParent);
    IndexEntryWritten(count, nullptr, pVertexParent);
    m_nFilledBefore = pVertexParent ? count + 1 : count;
    m_nLastFound = count;
}

CVertexParent** ShapeWV::AppendEntries(int count)
{
    const int first = m_VertexParents.GetSize();
    if (count <= 0)
        return nullptr;
    for (int i = std::min(m_nFilledBefore, first); i < first; ++i)
        if (m_VertexParents.GetAt(i) == nullptr)
            return nullptr;
    m_VertexParents.SetSize(first + count);
    // The index would not know the new entries: a lookup makes it again.
    m_pEntryIndex.reset();
    m_nFilledBefore = first + count;
    m_nLastFound = first + count - 1;
    return m_VertexParents.GetData() + first;
}

void ShapeWV::InsertVertexParentBefore(CVertexParent* pNew, CVertexParent* pExisting)
{
    int index = FindVertexParent(pExisting);
    if (index >= 0)
        InsertVertexParent(pNew, index);
}

void ShapeWV::CopyTo(CShapeParent* pTarget) const
{
    CShapeParent::CopyTo(pTarget);
}

void ShapeWV::RemoveVertexParent(int index)
{
    if (index < 0 || index >= m_VertexParents.GetSize())
        return;
    CVertexParent* p = m_VertexParents.GetAt(index);
    // The last entry goes without moving any other.
    if (index == m_VertexParents.GetSize() - 1)
        IndexEntryWritten(index, p, nullptr);
    else
        m_pEntryIndex.reset();
    m_VertexParents.RemoveAt(index);
    // The entries after it moved down by one; those before stay filled.
    m_nFilledBefore = std::min(m_nFilledBefore, index);
    delete p;
}

BOOL ShapeWV::RemoveUnusedVertexParents()
{
    CVertexParent** entries = m_VertexParents.GetData();
    const int count = m_VertexParents.GetSize();
    // The entries that stay are moved up against the end as the walk goes
    // down the list: [kept, count) holds them, in their order.
    int kept = count;
    int lowestRemoved = count;
    BOOL bGood = TRUE;
    int v = count - 1;
    for (; v >= 0; --v) {
        CVertexParent* p = entries[v];
        if (p) {
            const int n = p->GetRefCount();
            if (n < 0) {
                bGood = FALSE;
                break;
            }
            if (n == 0) {
                delete p;
                lowestRemoved = v;
                continue;
            }
        }
        entries[--kept] = p;
    }
    // The entries before the walk's end were not looked at.
    const int head = v + 1;
    if (kept > head) {
        m_pEntryIndex.reset();
        std::move(entries + kept, entries + count, entries + head);
        m_VertexParents.SetSize(count - (kept - head));
        m_nFilledBefore = std::min(m_nFilledBefore, lowestRemoved);
    }
    return bGood;
}

BOOL ShapeWV::SetAsideUnusedVertexParents(const std::unordered_map<const CVertexParent*, int>& historyUses,
                                          SetAsideEntries& aside)
{
    aside.whole.Copy(m_VertexParents);
    aside.nFilledBefore = m_nFilledBefore;
    aside.bSet = TRUE;
    // The walk of RemoveUnusedVertexParents, with the counts the entries
    // would have once the history has gone.
    CVertexParent** entries = m_VertexParents.GetData();
    const int count = m_VertexParents.GetSize();
    int kept = count;
    int lowestRemoved = count;
    BOOL bGood = TRUE;
    int v = count - 1;
    for (; v >= 0; --v) {
        CVertexParent* p = entries[v];
        if (p) {
            const auto uses = historyUses.find(p);
            const int n = p->GetRefCount() - (uses == historyUses.end() ? 0 : uses->second);
            if (n < 0) {
                bGood = FALSE;
                break;
            }
            if (n == 0) {
                lowestRemoved = v;
                continue;
            }
        }
        entries[--kept] = p;
    }
    const int head = v + 1;
    m_pEntryIndex.reset();
    if (kept > head) {
        std::move(entries + kept, entries + count, entries + head);
        m_VertexParents.SetSize(count - (kept - head));
        m_nFilledBefore = std::min(m_nFilledBefore, lowestRemoved);
    }
    return bGood;
}

void ShapeWV::PutBackVertexParents(SetAsideEntries& aside)
{
    if (!aside.bSet)
        return;
    m_pEntryIndex.reset();
    m_nLastFound = -1;
    m_VertexParents.Copy(aside.whole);
    m_nFilledBefore = aside.nFilledBefore;
    aside.whole.RemoveAll();
    aside.bSet = FALSE;
}

void ShapeWV::ReplaceVertexParent(CVertexParent* pOld, CVertexParent* pNew)
{
    int index = FindVertexParent(pOld);
    if (index >= 0) {
        m_VertexParents.SetAt(index, pNew);
        IndexEntryWritten(index, pOld, pNew);
        if (pNew == nullptr)
            m_nFilledBefore = std::min(m_nFilledBefore, index);
    }
    delete pOld;
}

void ShapeWV::DeleteVertexParents()
{
    CVertexParent::DestroyEach(m_VertexParents.GetData(), m_VertexParents.GetSize());
    m_VertexParents.RemoveAll();
    m_pEntryIndex.reset();
    m_nFilledBefore = 0;
}

CVertexParent* ShapeWV::GetVertexParent(int index) const
{
    if (index < 0 || index >= m_VertexParents.GetSize())
        return nullptr;
    return m_VertexParents.GetAt(index);
}

int ShapeWV::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad ShapeWV pointer");
        return 0;
    }
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$nvp$", m_VertexParents.GetSize());
    if (!SaveEffectRecords(out, pDoc))
        return 0;
    for (int i = 0; i < m_VertexParents.GetSize(); ++i) {
        CVertexParent* p = m_VertexParents.GetAt(i);
        if (!p || !p->Save(out, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int ShapeWV::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "ShapeWV";
    if (in.Version() >= 35) {
        if (!in.ExpectTag(line, "$nvp$"))
            return 0;
        const int count = in.ReadInt(line);
        // The count reserves empty entries that the vertex-parent records fill.
        if (count > 0 && count > m_VertexParents.GetSize()) {
            if (!in.CountFits(count, m_VertexParents.GetSize(), kMaxReservedVertexParents, "$nvp$"))
                return 0;
            m_VertexParents.SetSize(count);
        }
    }
    return 1;
}

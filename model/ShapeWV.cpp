#include "model/ShapeWV.h"

#include "file/ZivTagStream.h"
#include "model/MotionPath.h"
#include "model/VertexParent.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ShapeWV, CShapeParent)

ShapeWV::ShapeWV() = default;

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
    for (const int guess : {m_nLastFound + 1, m_nLastFound}) {
        if (guess >= 0 && guess < count && m_VertexParents.GetAt(guess) == pVertexParent)
            return m_nLastFound = guess;
    }
    for (int i = 0; i < count; ++i) {
        if (m_VertexParents.GetAt(i) == pVertexParent)
            return m_nLastFound = i;
    }
    return -1;
}

void ShapeWV::InsertVertexParent(CVertexParent* pVertexParent, int index)
{
    if (index < 0)
        index = 0;
    if (index > m_VertexParents.GetSize())
        index = m_VertexParents.GetSize();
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
            m_nFilledBefore = pVertexParent ? i + 1 : i;
            m_nLastFound = i;
            return;
        }
    }
    m_VertexParents.Add(pVertexParent);
    m_nFilledBefore = pVertexParent ? count + 1 : count;
    m_nLastFound = count;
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
        std::move(entries + kept, entries + count, entries + head);
        m_VertexParents.SetSize(count - (kept - head));
        m_nFilledBefore = std::min(m_nFilledBefore, lowestRemoved);
    }
    return bGood;
}

void ShapeWV::ReplaceVertexParent(CVertexParent* pOld, CVertexParent* pNew)
{
    int index = FindVertexParent(pOld);
    if (index >= 0) {
        m_VertexParents.SetAt(index, pNew);
        if (pNew == nullptr)
            m_nFilledBefore = std::min(m_nFilledBefore, index);
    }
    delete pOld;
}

void ShapeWV::DeleteVertexParents()
{
    CVertexParent::DestroyEach(m_VertexParents.GetData(), m_VertexParents.GetSize());
    m_VertexParents.RemoveAll();
    m_nFilledBefore = 0;
}

CVertexParent* ShapeWV::GetVertexParent(int index) const
{
    if (index < 0 || index >= m_VertexParents.GetSize())
        return nullptr;
    return m_VertexParents.GetAt(index);
}

int ShapeWV::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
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

int ShapeWV::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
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

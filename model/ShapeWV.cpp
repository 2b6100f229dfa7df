#include "model/ShapeWV.h"

#include "file/ZivTagStream.h"
#include "model/MotionPath.h"
#include "model/VertexParent.h"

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
    for (int i = 0; i < m_VertexParents.GetSize(); ++i) {
        if (m_VertexParents.GetAt(i) == pVertexParent)
            return i;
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
}

void ShapeWV::AddVertexParent(CVertexParent* pVertexParent)
{
    for (int i = 0; i < m_VertexParents.GetSize(); ++i) {
        if (m_VertexParents.GetAt(i) == nullptr) {
            m_VertexParents.SetAt(i, pVertexParent);
            return;
        }
    }
    m_VertexParents.Add(pVertexParent);
}

void ShapeWV::InsertVertexParentBefore(CVertexParent* pNew, CVertexParent* pExisting)
{
    int index = FindVertexParent(pExisting);
    if (index >= 0)
        m_VertexParents.InsertAt(index, pNew);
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
    delete p;
}

void ShapeWV::ReplaceVertexParent(CVertexParent* pOld, CVertexParent* pNew)
{
    int index = FindVertexParent(pOld);
    if (index >= 0)
        m_VertexParents.SetAt(index, pNew);
    delete pOld;
}

void ShapeWV::DeleteVertexParents()
{
    for (int i = m_VertexParents.GetSize() - 1; i >= 0; --i)
        delete m_VertexParents.GetAt(i);
    m_VertexParents.RemoveAll();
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
    const CTypedPtrArray<CObArray, CEffect*>* lists[] = {&m_Transitions, &m_SpinRotates, &m_MotionScripts,
                                                        &m_Effects3D,   &m_Filters,     &m_FiltersV10,
                                                        &m_CssEffects,  &m_TextillateEffects};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CEffect* pEffect = pList->GetAt(i);
            if (!pEffect || !pEffect->Save(out, pDoc))
                return 0;
        }
    }
    if (m_pMotionPath && !m_pMotionPath->Save(out, pDoc))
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

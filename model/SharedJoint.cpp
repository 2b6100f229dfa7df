#include "model/SharedJoint.h"

#include "file/ZivTagStream.h"
#include "model/ShapeByFrame.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"

IMPLEMENT_DYNAMIC(CBonesPoint, CObject)
IMPLEMENT_DYNAMIC(CSharedJoint, CObject)

// ---------------------------------------------------------------------------
// CBonesPoint

int CBonesPoint::Write(ZivOutStream& out, CZivProjectFile* pDoc, const CSkeletonWrittenPoints* pPoints) const
{
    (void)pDoc;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CBonesPoint pointer");
        return 0;
    }
    out.Line("$sbp$");
    const int bone = pPoints ? pPoints->BoneIndex(pShape) : -1;
    const int vertex = bone >= 0 ? pPoints->VertexIndex(pShape, pVertex) : -1;
    if (vertex < 0)
        return 0;
    out.Item("$sh$", bone);
    out.Item("$ve$", vertex);
    return out.Good() ? 1 : 0;
}

int CBonesPoint::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line, const CSkeleton* pSkeleton)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CBonesPoint";
    int bone = -1;
    int vertex = -1;
    if (!in.ReadIntItem(line, "$sh$", nullptr, nullptr, bone) || !in.ReadIntItem(line, "$ve$", nullptr, nullptr, vertex))
        return 0;
    ShapeByFrame* pBone = pSkeleton ? pSkeleton->GetBone(bone) : nullptr;
    CVertexByFrame* pFound = pBone && vertex >= 0 && vertex < pBone->GetVertexCount() ? pBone->GetVertex(vertex) : nullptr;
    if (!pFound)
        return 0;
    pShape = pBone;
    pVertex = pFound;
    return 1;
}

// ---------------------------------------------------------------------------
// CSharedJoint

CSharedJoint::~CSharedJoint()
{
    for (int i = m_Points.GetSize() - 1; i >= 0; --i)
        delete m_Points[i];
    m_Points.RemoveAll();
}

CBonesPoint* CSharedJoint::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return nullptr;
    return m_Points[index];
}

void CSharedJoint::AddPoint(CBonesPoint* pPoint)
{
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        if (!m_Points[i]) {
            m_Points[i] = pPoint;
            return;
        }
    }
    m_Points.Add(pPoint);
}

void CSharedJoint::RemovePoint(int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    CBonesPoint* pPoint = m_Points[index];
    m_Points.RemoveAt(index);
    delete pPoint;
}

CSharedJoint* CSharedJoint::Clone() const
{
    auto* pJoint = new CSharedJoint;
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        if (const CBonesPoint* pPoint = m_Points[i])
            pJoint->m_Points.Add(pPoint->Clone());
    }
    return pJoint;
}

int CSharedJoint::Write(ZivOutStream& out, CZivProjectFile* pDoc, const CSkeletonWrittenPoints* pPoints) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSharedJoint pointer");
        return 0;
    }
    out.Line("$sj$");
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        if (m_Points[i] && !m_Points[i]->Write(out, pDoc, pPoints))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

#include "model/Skeleton.h"

#include "file/ZivTagStream.h"
#include "model/BoneMapping.h"
#include "model/ShapeByFrame.h"
#include "model/SharedJoint.h"
#include "model/VertexByFrame.h"

#include <cstdlib>
#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(CSkeleton, CObject)

namespace {

// Reservations read from a file are bounded: a skeleton of more bones or
// joints than this is a damaged file.
constexpr int kMaxSkeletonSlots = 100000;

template <class T>
void AddToFirstEmpty(CTypedPtrArray<CObArray, T*>& list, T* p)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (!list[i]) {
            list[i] = p;
            return;
        }
    }
    list.Add(p);
}

template <class T>
T* EntryAt(const CTypedPtrArray<CObArray, T*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
}

int IndexOfVertexIn(const ShapeByFrame* pBone, const CVertexByFrame* pVertex)
{
    if (!pBone || !pVertex)
        return -1;
    for (int i = 0; i < pBone->GetVertexCount(); ++i) {
        if (pBone->GetVertex(i) == pVertex)
            return i;
    }
    return -1;
}

CVertexByFrame* VertexOfParentIn(const ShapeByFrame* pShape, const CVertexByFrame* pOld)
{
    if (!pShape || !pOld || !pOld->GetVertexParent())
        return nullptr;
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(i);
        if (v && v->GetVertexParent() == pOld->GetVertexParent())
            return v;
    }
    return nullptr;
}

} // namespace

void QxSkeletonDeleter::operator()(CSkeleton* pSkeleton) const
{
    delete pSkeleton;
}

CSkeleton::~CSkeleton()
{
    Clear();
}

ShapeByFrame* CSkeleton::GetBone(int index) const { return EntryAt(m_Bones, index); }
CSharedJoint* CSkeleton::GetJoint(int index) const { return EntryAt(m_Joints, index); }
CBonesMapping* CSkeleton::GetMapping(int index) const { return EntryAt(m_Mappings, index); }
void CSkeleton::AddBone(ShapeByFrame* pBone) { AddToFirstEmpty(m_Bones, pBone); }
void CSkeleton::AddJoint(CSharedJoint* pJoint) { AddToFirstEmpty(m_Joints, pJoint); }
void CSkeleton::AddMapping(CBonesMapping* pMapping) { AddToFirstEmpty(m_Mappings, pMapping); }

int CSkeleton::RemoveMapping(CBonesMapping* pMapping)
{
    for (int i = 0; i < m_Mappings.GetSize(); ++i) {
        if (m_Mappings[i] == pMapping) {
            m_Mappings.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int CSkeleton::ReplaceMapping(CBonesMapping* pOld, CBonesMapping* pNew)
{
    for (int i = 0; i < m_Mappings.GetSize(); ++i) {
        if (m_Mappings[i] == pOld) {
            m_Mappings[i] = pNew;
            return 1;
        }
    }
    return 0;
}

ShapeByFrame* CSkeleton::FindBoneOfParent(const CShapeParent* pParent) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i] && m_Bones[i]->GetParentShape() == pParent)
            return m_Bones[i];
    }
    return nullptr;
}

int CSkeleton::IndexOfBone(const ShapeByFrame* pBone) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i] == pBone)
            return i;
    }
    return -1;
}

int CSkeleton::AreJoined(const CVertexByFrame* pA, const CVertexByFrame* pB) const
{
    if (!pB)
        return 0;
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        CSharedJoint* pJoint = m_Joints[j];
        if (!pJoint)
            continue;
        bool hasA = false, hasB = false;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            const CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            hasA = hasA || pPoint->pVertex == pA;
            hasB = hasB || pPoint->pVertex == pB;
        }
        if (hasA && hasB)
            return 1;
    }
    return 0;
}

int CSkeleton::AreNotNeighbours(const CVertexByFrame* pA, const ShapeByFrame* pBoneA, const CVertexByFrame* pB,
                                const ShapeByFrame* pBoneB) const
{
    if (!pA || !pBoneA || !pB || !pBoneB)
        return 0;
    if (pBoneA == pBoneB)
        return std::abs(IndexOfVertexIn(pBoneA, pA) - IndexOfVertexIn(pBoneA, pB)) > 1 ? 1 : 0;
    // A joint glues the two bones: the glued point on the other bone decides.
    auto search = [this](const CVertexByFrame* v1, const ShapeByFrame* b1, const CVertexByFrame* v2,
                         const ShapeByFrame* b2, int& result) {
        for (int j = 0; j < m_Joints.GetSize(); ++j) {
            CSharedJoint* pJoint = m_Joints[j];
            if (!pJoint)
                continue;
            bool holds = false;
            for (int p = 0; p < pJoint->GetPointCount() && !holds; ++p)
                holds = pJoint->GetPoint(p)->pShape == b1 && pJoint->GetPoint(p)->pVertex == v1;
            if (!holds)
                continue;
            for (int p = 0; p < pJoint->GetPointCount(); ++p) {
                const CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
                if (pPoint->pShape == b2) {
                    result = std::abs(IndexOfVertexIn(b2, pPoint->pVertex) - IndexOfVertexIn(b2, v2)) > 1 ? 1 : 0;
                    return true;
                }
            }
        }
        return false;
    };
    int result = 1;
    if (search(pA, pBoneA, pB, pBoneB, result) || search(pB, pBoneB, pA, pBoneA, result))
        return result;
    return 1;
}

void CSkeleton::AlignSharedJoints(BOOL bSelectedOnly)
{
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        CSharedJoint* pJoint = m_Joints[j];
        if (!pJoint)
            continue;
        const int count = pJoint->GetPointCount();
        for (int q = 0; q < count; ++q) {
            const CSharedJoint::Point leader = *pJoint->GetPoint(q);
            if (!leader.pShape || !leader.pVertex)
                continue;
            if (bSelectedOnly && !leader.pVertex->IsFlagged())
                continue;
            for (int s = bSelectedOnly ? 0 : q + 1; s < count; ++s) {
                if (s == q)
                    continue;
                const CSharedJoint::Point follower = *pJoint->GetPoint(s);
                if (!follower.pShape || !follower.pVertex)
                    continue;
                if (bSelectedOnly && follower.pVertex->IsFlagged())
                    continue;
                follower.pVertex->SetX(leader.pVertex->GetX() + leader.pShape->GetX() - follower.pShape->GetX());
                follower.pVertex->SetY(leader.pVertex->GetY() + leader.pShape->GetY() - follower.pShape->GetY());
            }
        }
    }
}

CSkeleton* CSkeleton::CloneForShape(ShapeByFrame* pNewHolder, ShapeByFrame* pOldHolder) const
{
    auto* pCopy = new CSkeleton;
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        if (m_Joints[j])
            pCopy->AddJoint(m_Joints[j]->Clone());
    }
    for (int m = 0; m < m_Mappings.GetSize(); ++m) {
        if (m_Mappings[m])
            if (CBonesMapping* pClone = m_Mappings[m]->Clone())
                pCopy->AddMapping(pClone);
    }
    // The mappings follow the new holder and its vertices.
    for (int m = 0; m < pCopy->GetMappingCount(); ++m) {
        CBonesMapping* pMap = pCopy->m_Mappings[m];
        if (pMap->m_pShape == pOldHolder) {
            pMap->m_pShape = pNewHolder;
            pMap->m_pShapeVertex = VertexOfParentIn(pNewHolder, pMap->m_pShapeVertex);
        }
    }
    for (int b = 0; b < m_Bones.GetSize(); ++b) {
        ShapeByFrame* pOld = m_Bones[b];
        if (!pOld)
            continue;
        ShapeByFrame* pBone = pOld->CloneFrame();
        if (!pBone)
            continue;
        pCopy->AddBone(pBone);
        for (int m = 0; m < pCopy->GetMappingCount(); ++m) {
            CBonesMapping* pMap = pCopy->m_Mappings[m];
            if (pMap->m_pBoneA == pOld) {
                pMap->m_pBoneA = pBone;
                pMap->m_pJointA = VertexOfParentIn(pBone, pMap->m_pJointA);
            }
            if (pMap->m_pBoneB == pOld) {
                pMap->m_pBoneB = pBone;
                pMap->m_pJointB = VertexOfParentIn(pBone, pMap->m_pJointB);
            }
        }
        for (int j = 0; j < pCopy->GetJointCount(); ++j) {
            CSharedJoint* pJoint = pCopy->m_Joints[j];
            for (int p = 0; p < pJoint->GetPointCount(); ++p) {
                CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
                if (pPoint->pShape == pOld) {
                    pPoint->pShape = pBone;
                    pPoint->pVertex = VertexOfParentIn(pBone, pPoint->pVertex);
                }
            }
        }
    }
    return pCopy;
}

int CSkeleton::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSkeleton pointer");
        return 0;
    }
    // Empty slots (a count larger than the records of a file read) are not
    // written; the indexes count the bones that are.
    std::map<const ShapeByFrame*, int> boneIndex;
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i])
            boneIndex.emplace(m_Bones[i], static_cast<int>(boneIndex.size()));
    }
    int joints = 0;
    for (int i = 0; i < m_Joints.GetSize(); ++i)
        joints += m_Joints[i] ? 1 : 0;
    out.Line("$sk$");
    out.Item("$nb$", static_cast<int>(boneIndex.size()));
    out.Item("$nj$", joints);
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i] && !m_Bones[i]->Write(out, pDoc, bAllParent))
            return 0;
    }
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        CSharedJoint* pJoint = m_Joints[j];
        if (!pJoint)
            continue;
        out.Line("$sj$");
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            const CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            out.Line("$sbp$");
            auto it = boneIndex.find(pPoint->pShape);
            const int vertex = it == boneIndex.end() ? -1 : IndexOfVertexIn(pPoint->pShape, pPoint->pVertex);
            if (vertex < 0) {
                out.Context().WriteBugReport("bad CBonesPoint pointer");
                return 0;
            }
            out.Item("$sh$", it->second);
            out.Item("$ve$", vertex);
        }
    }
    return out.Good() ? 1 : 0;
}

int CSkeleton::Read(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CSkeleton";
    if (ctx.m_FileVersion < 88)
        ctx.m_bOldBones = 1;
    if (ctx.m_FileVersion <= 34)
        return 1;
    int bones = 0;
    int joints = 0;
    if (!in.ReadIntItem(line, "$nb$", nullptr, nullptr, bones))
        return 0;
    if (bones > kMaxSkeletonSlots) {
        ZivTagStreamError::BadValue("$nb$", "CSkeleton");
        return 0;
    }
    if (bones > m_Bones.GetSize())
        m_Bones.SetSize(bones);
    if (!in.ReadIntItem(line, "$nj$", nullptr, nullptr, joints))
        return 0;
    if (joints > kMaxSkeletonSlots) {
        ZivTagStreamError::BadValue("$nj$", "CSkeleton");
        return 0;
    }
    if (joints > m_Joints.GetSize())
        m_Joints.SetSize(joints);
    return 1;
}

int CSkeleton::ReadBonesPoint(ZivInStream& in, CSharedJoint* pJoint, char* line) const
{
    in.Context().m_LoadingClass = "CBonesPoint";
    int bone = -1;
    int vertex = -1;
    if (!in.ReadIntItem(line, "$sh$", nullptr, nullptr, bone) || !in.ReadIntItem(line, "$ve$", nullptr, nullptr, vertex))
        return 0;
    ShapeByFrame* pBone = GetBone(bone);
    CVertexByFrame* pVertex = pBone && vertex >= 0 && vertex < pBone->GetVertexCount() ? pBone->GetVertex(vertex) : nullptr;
    if (!pJoint || !pVertex)
        return 0;
    pJoint->AddPoint(pBone, pVertex);
    return 1;
}

void CSkeleton::Clear()
{
    for (int i = m_Bones.GetSize() - 1; i >= 0; --i)
        delete m_Bones[i];
    m_Bones.RemoveAll();
    for (int i = m_Joints.GetSize() - 1; i >= 0; --i)
        delete m_Joints[i];
    m_Joints.RemoveAll();
    for (int i = m_Mappings.GetSize() - 1; i >= 0; --i)
        delete m_Mappings[i];
    m_Mappings.RemoveAll();
}

int QxWriteSkeleton(const CSkeleton* pSkeleton, ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    return pSkeleton ? pSkeleton->Write(out, pDoc, bAllParent) : 1;
}

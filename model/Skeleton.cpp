#include "model/Skeleton.h"

#include "file/ZivTagStream.h"
#include "model/BoneMapping.h"
#include "model/BonesShape.h"
#include "model/ShapeByFrame.h"
#include "model/SharedJoint.h"
#include "model/VertexByFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The shape's vertex at the index, or none.
CVertexByFrame* VertexAt(const ShapeByFrame* pShape, int index)
{
    return pShape && index >= 0 && index < pShape->GetVertexCount() ? pShape->GetVertex(index) : nullptr;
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

int CSkeleton::IndexOfVertexIn(const ShapeByFrame* pShape, const CVertexByFrame* pVertex)
{
    if (!pShape || !pVertex)
        return -1;
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        if (pShape->GetVertex(i) == pVertex)
            return i;
    }
    return -1;
}

int CSkeleton::WrittenIndexOfBone(const ShapeByFrame* pBone) const
{
    if (!pBone)
        return -1;
    int written = 0;
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i] == pBone)
            return written;
        if (m_Bones[i])
            ++written;
    }
    return -1;
}

int CSkeleton::AreJoined(const CVertexByFrame* pA, const CVertexByFrame* pB) const
{
    if (!pB)
        return 0;
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        const CSharedJoint* pJoint = m_Joints[j];
        if (!pJoint)
            continue;
        bool hasA = false, hasB = false;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            if (const CBonesPoint* pPoint = pJoint->GetPoint(p)) {
                hasA = hasA || pPoint->pVertex == pA;
                hasB = hasB || pPoint->pVertex == pB;
            }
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
            const CSharedJoint* pJoint = m_Joints[j];
            if (!pJoint)
                continue;
            bool holds = false;
            for (int p = 0; p < pJoint->GetPointCount() && !holds; ++p) {
                const CBonesPoint* pPoint = pJoint->GetPoint(p);
                holds = pPoint && pPoint->pShape == b1 && pPoint->pVertex == v1;
            }
            if (!holds)
                continue;
            for (int p = 0; p < pJoint->GetPointCount(); ++p) {
                const CBonesPoint* pPoint = pJoint->GetPoint(p);
                if (pPoint && pPoint->pShape == b2) {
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
        const CSharedJoint* pJoint = m_Joints[j];
        if (!pJoint)
            continue;
        const int count = pJoint->GetPointCount();
        for (int q = 0; q < count; ++q) {
            const CBonesPoint* pLeader = pJoint->GetPoint(q);
            if (!pLeader || !pLeader->pShape || !pLeader->pVertex)
                continue;
            if (bSelectedOnly && !pLeader->pVertex->IsFlagged())
                continue;
            for (int s = bSelectedOnly ? 0 : q + 1; s < count; ++s) {
                if (s == q)
                    continue;
                const CBonesPoint* pFollower = pJoint->GetPoint(s);
                if (!pFollower || !pFollower->pShape || !pFollower->pVertex)
                    continue;
                if (bSelectedOnly && pFollower->pVertex->IsFlagged())
                    continue;
                pFollower->pVertex->SetX(pLeader->pVertex->GetX() + pLeader->pShape->GetX() - pFollower->pShape->GetX());
                pFollower->pVertex->SetY(pLeader->pVertex->GetY() + pLeader->pShape->GetY() - pFollower->pShape->GetY());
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
    if (pNewHolder)
        pNewHolder->RetargetMappings(pCopy, pOldHolder);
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
            const CSharedJoint* pJoint = pCopy->m_Joints[j];
            for (int p = 0; p < pJoint->GetPointCount(); ++p) {
                CBonesPoint* pPoint = pJoint->GetPoint(p);
                if (pPoint && pPoint->pShape == pOld) {
                    pPoint->pShape = pBone;
                    pPoint->pVertex = VertexOfParentIn(pBone, pPoint->pVertex);
                }
            }
        }
    }
    return pCopy;
}

CSkeleton* CSkeleton::CloneWithNewBones(CZivProjectFile* pDoc, ShapeByFrame* pNewHolder, ShapeByFrame* pOldHolder) const
{
    auto* pCopy = new CSkeleton;
    // The new bone of every slot, so that positions can be carried over.
    std::vector<ShapeByFrame*> newBones(static_cast<size_t>(m_Bones.GetSize()), nullptr);
    for (int b = 0; b < m_Bones.GetSize(); ++b) {
        ShapeByFrame* pOld = m_Bones[b];
        if (!pOld)
            continue;
        CBonesByFrame* pOldBone = DYNAMIC_DOWNCAST(CBonesByFrame, pOld);
        ShapeByFrame* pNew = pOldBone ? pOldBone->DuplicateAsNewBone(pDoc) : pOld->CloneFrame();
        newBones[static_cast<size_t>(b)] = pNew;
        if (pNew)
            pCopy->AddBone(pNew);
    }
    auto newBoneOf = [&](const ShapeByFrame* pOld) -> ShapeByFrame* {
        const int index = IndexOfBone(pOld);
        return pOld && index >= 0 ? newBones[static_cast<size_t>(index)] : nullptr;
    };
    auto newJointOf = [&](const ShapeByFrame* pOldBone, const CVertexByFrame* pOldJoint) {
        return VertexAt(newBoneOf(pOldBone), IndexOfVertexIn(pOldBone, pOldJoint));
    };

    std::vector<std::pair<const CSharedJoint*, CSharedJoint*>> joints;
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        if (const CSharedJoint* pJoint = m_Joints[j]) {
            CSharedJoint* pClone = pJoint->Clone();
            pCopy->AddJoint(pClone);
            joints.emplace_back(pJoint, pClone);
        }
    }
    std::vector<std::pair<const CBonesMapping*, CBonesMapping*>> mappings;
    for (int m = 0; m < m_Mappings.GetSize(); ++m) {
        const CBonesMapping* pMap = m_Mappings[m];
        if (CBonesMapping* pClone = pMap ? pMap->Clone() : nullptr) {
            pCopy->AddMapping(pClone);
            mappings.emplace_back(pMap, pClone);
        }
    }
    // Mapping i of the copy takes the new holder and, by position, its
    // vertex and the new bones and joints.
    for (auto [pOld, pNew] : mappings) {
        pNew->m_pShape = pNewHolder;
        pNew->m_pShapeVertex = VertexAt(pNewHolder, IndexOfVertexIn(pOldHolder, pOld->m_pShapeVertex));
        pNew->m_pBoneA = newBoneOf(pOld->m_pBoneA);
        pNew->m_pJointA = newJointOf(pOld->m_pBoneA, pOld->m_pJointA);
        pNew->m_pBoneB = newBoneOf(pOld->m_pBoneB);
        pNew->m_pJointB = newJointOf(pOld->m_pBoneB, pOld->m_pJointB);
    }
    // Each joint point: the new bone at the old bone's index and its vertex
    // at the old vertex's index.
    for (auto [pOld, pNew] : joints) {
        for (int p = 0, q = 0; p < pOld->GetPointCount(); ++p) {
            const CBonesPoint* pOldPoint = pOld->GetPoint(p);
            if (!pOldPoint)
                continue;
            CBonesPoint* pPoint = pNew->GetPoint(q++);
            pPoint->pShape = newBoneOf(pOldPoint->pShape);
            pPoint->pVertex = newJointOf(pOldPoint->pShape, pOldPoint->pVertex);
        }
    }
    return pCopy;
}

void CSkeleton::MarkFollowedJoints() const
{
    for (int m = 0; m < m_Mappings.GetSize(); ++m) {
        const CBonesMapping* pMap = m_Mappings[m];
        const CVertexByFrame* pVertex = pMap ? pMap->m_pShapeVertex : nullptr;
        if (!pVertex)
            continue;
        const BOOL bFollowed = pMap->IsSpline() ? pVertex->IsControlFlagged() : pVertex->IsFlagged();
        if (!bFollowed)
            continue;
        if (pMap->m_pJointA)
            pMap->m_pJointA->m_nJointMarks |= kFirstJointMark;
        if (pMap->m_pJointB)
            pMap->m_pJointB->m_nJointMarks |= kSecondJointMark;
    }
}

void CSkeleton::ClearJointMarks() const
{
    for (int b = 0; b < m_Bones.GetSize(); ++b) {
        const ShapeByFrame* pBone = m_Bones[b];
        for (int i = 0; pBone && i < pBone->GetVertexCount(); ++i) {
            if (CVertexByFrame* pVertex = pBone->GetVertex(i))
                pVertex->m_nJointMarks = 0;
        }
    }
}

int CSkeleton::LookUpBoneParents(CZivMovie* pMovie) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, m_Bones[i]))
            pBone->FindParentInMovie(pMovie);
    }
    return m_Bones.GetSize();
}

int CSkeleton::LookUpBoneVertexParents() const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, m_Bones[i]))
            pBone->FindVertexParents();
    }
    return m_Bones.GetSize();
}

int CSkeleton::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSkeleton pointer");
        return 0;
    }
    // Empty slots (a count larger than the records of a file read) are not
    // written; the counts and indexes count the entries that are.
    int bones = 0;
    for (int i = 0; i < m_Bones.GetSize(); ++i)
        bones += m_Bones[i] ? 1 : 0;
    int joints = 0;
    for (int i = 0; i < m_Joints.GetSize(); ++i)
        joints += m_Joints[i] ? 1 : 0;
    out.Line("$sk$");
    out.Item("$nb$", bones);
    out.Item("$nj$", joints);
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (m_Bones[i] && !m_Bones[i]->Write(out, pDoc, bAllParent))
            return 0;
    }
    if (joints > 0) {
        const CSkeletonWrittenPoints points(*this);
        for (int j = 0; j < m_Joints.GetSize(); ++j) {
            if (m_Joints[j] && !m_Joints[j]->Write(out, pDoc, &points))
                return 0;
        }
    }
    return out.Good() ? 1 : 0;
}

int CSkeleton::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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
    if (bones > m_Bones.GetSize()) {
        if (!in.CountFits(bones, m_Bones.GetSize(), kMaxSkeletonSlots, "$nb$"))
            return 0;
        m_Bones.SetSize(bones);
    }
    if (!in.ReadIntItem(line, "$nj$", nullptr, nullptr, joints))
        return 0;
    if (joints > m_Joints.GetSize()) {
        if (!in.CountFits(joints, m_Joints.GetSize(), kMaxSkeletonSlots, "$nj$"))
            return 0;
        m_Joints.SetSize(joints);
    }
    return 1;
}

int CSkeleton::ReadBonesPoint(ZivInStream& in, CSharedJoint* pJoint, char* line) const
{
    auto* pPoint = new CBonesPoint;
    // A point that does not resolve is not kept: a joint holds no point
    // without its bone and vertex.
    if (!pJoint || !pPoint->Read(in, nullptr, line, this)) {
        delete pPoint;
        return 0;
    }
    pJoint->AddPoint(pPoint);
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

// ---------------------------------------------------------------------------
// CSkeletonWrittenPoints

CSkeletonWrittenPoints::CSkeletonWrittenPoints(const CSkeleton& skeleton)
{
    int written = 0;
    for (int i = 0; i < skeleton.m_Bones.GetSize(); ++i) {
        const ShapeByFrame* pBone = skeleton.m_Bones[i];
        if (!pBone)
            continue;
        const auto owner = reinterpret_cast<uintptr_t>(pBone);
        m_Entries.push_back({owner, 0, written++});
        for (int v = 0; v < pBone->GetVertexCount(); ++v) {
            if (const CVertexByFrame* pVertex = pBone->GetVertex(v))
                m_Entries.push_back({owner, reinterpret_cast<uintptr_t>(pVertex), v});
        }
    }
    std::sort(m_Entries.begin(), m_Entries.end());
}

int CSkeletonWrittenPoints::Find(const void* pOwner, const void* pItem) const
{
    // The smallest index of the pair: the first entry, as a walk finds it.
    const CEntry key{reinterpret_cast<uintptr_t>(pOwner), reinterpret_cast<uintptr_t>(pItem), -1};
    const auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), key);
    return it != m_Entries.end() && it->owner == key.owner && it->item == key.item ? it->index : -1;
}

int CSkeletonWrittenPoints::BoneIndex(const ShapeByFrame* pBone) const
{
    return pBone ? Find(pBone, nullptr) : -1;
}

int CSkeletonWrittenPoints::VertexIndex(const ShapeByFrame* pBone, const CVertexByFrame* pVertex) const
{
    return pBone && pVertex ? Find(pBone, pVertex) : -1;
}

int QxWriteSkeleton(const CSkeleton* pSkeleton, ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return pSkeleton ? pSkeleton->Write(out, pDoc, bAllParent) : 1;
}

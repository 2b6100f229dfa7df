// CShapeGroup: membership, finding, the group's skeleton, cloning, the
// record and the walks of the key frame that reach the members.
#include "model/ShapeGroup.h"

#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CShapeGroup, ShapeByFrame)
IMPLEMENT_DYNAMIC(CTextGroup, CShapeGroup)

namespace {

// Member lists of a group never hold more entries than a record may
// announce; the reader bounds the count before reserving.
constexpr int kMaxGroupMembers = 1000000;

} // namespace

CShapeGroup::CShapeGroup()
{
    m_bMarked = 1;
}

CShapeGroup::CShapeGroup(CShapeParent* pParent)
    : CShapeGroup()
{
    if (pParent) {
        m_pParent = pParent;
        pParent->AddRef();
    }
}

CShapeGroup::~CShapeGroup()
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i)
        delete m_Members.GetAt(i);
    m_Members.RemoveAll();
    delete m_pSkeleton;
    m_pSkeleton = nullptr;
}

// ---------------------------------------------------------------------------
// Membership

ShapeByFrame* CShapeGroup::GetMember(int index) const
{
    if (index < 0 || index >= m_Members.GetSize())
        return nullptr;
    return m_Members.GetAt(index);
}

int CShapeGroup::IndexOfMember(const ShapeByFrame* pMember) const
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (pMember && m_Members.GetAt(i) == pMember)
            return i;
    }
    return -1;
}

void CShapeGroup::LinkMember(ShapeByFrame* pMember, BOOL bFrameLink, BOOL bDeep)
{
    if (CShapeParent* pDef = pMember->GetParentShape()) {
        pDef->m_pGroupParent = m_pParent;
        if (bDeep) {
            pMember->UpdateGroupDepth();
        } else {
            int depth = 0;
            for (CShapeParent* p = pDef->m_pGroupParent; p && depth < 10000; p = p->m_pGroupParent)
                ++depth;
            pDef->m_nGroupDepth = depth;
        }
    }
    if (bFrameLink)
        pMember->SetGroupParent(m_pParent);
}

void CShapeGroup::AddMember(ShapeByFrame* pMember)
{
    if (!pMember || pMember == this || IndexOfMember(pMember) >= 0)
        return;
    LinkMember(pMember, 1, 1);
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (m_Members.GetAt(i) == nullptr) {
            m_Members.SetAt(i, pMember);
            return;
        }
    }
    m_Members.Add(pMember);
}

void CShapeGroup::AddMemberShallow(ShapeByFrame* pMember)
{
    if (!pMember || pMember == this || IndexOfMember(pMember) >= 0)
        return;
    int index = 0;
    while (index < m_Members.GetSize() && m_Members.GetAt(index) != nullptr)
        ++index;
    AddNewMemberShallowAt(pMember, index);
}

void CShapeGroup::AddNewMemberShallowAt(ShapeByFrame* pMember, int index)
{
    LinkMember(pMember, 1, 0);
    if (index < m_Members.GetSize())
        m_Members.SetAt(index, pMember);
    else
        m_Members.Add(pMember);
}

void CShapeGroup::InsertMember(ShapeByFrame* pMember, int index)
{
    if (!pMember || pMember == this || IndexOfMember(pMember) >= 0)
        return;
    if (index == -1) {
        // As AddMember, but the per-frame link stays as the caller set it.
        CShapeParent* pKept = pMember->GetGroupParent();
        AddMember(pMember);
        pMember->SetGroupParent(pKept);
        return;
    }
    LinkMember(pMember, 0, 1);
    m_Members.InsertAt(std::clamp(index, 0, m_Members.GetSize()), pMember);
}

void CShapeGroup::InsertMemberAt(ShapeByFrame* pMember, int index)
{
    if (!pMember || pMember == this || IndexOfMember(pMember) >= 0)
        return;
    LinkMember(pMember, 1, 1);
    m_Members.InsertAt(std::clamp(index, 0, m_Members.GetSize()), pMember);
}

void CShapeGroup::RemoveMember(ShapeByFrame* pMember)
{
    const int index = IndexOfMember(pMember);
    if (index < 0)
        return;
    pMember->SetGroupParent(nullptr);
    if (CShapeParent* pDef = pMember->GetParentShape()) {
        pDef->m_pGroupParent = nullptr;
        pMember->UpdateGroupDepth();
    }
    m_Members.RemoveAt(index);
}

void CShapeGroup::SwapMembers(int i, int j)
{
    const int count = m_Members.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    ShapeByFrame* pMember = m_Members.GetAt(i);
    m_Members.SetAt(i, m_Members.GetAt(j));
    m_Members.SetAt(j, pMember);
}

int CShapeGroup::UngroupInto(CKeyFrame* pFrame)
{
    int at = -1;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount() && at < 0; ++i) {
        if (pFrame->GetShape(i) == this)
            at = i;
    }
    if (at < 0)
        return 0;
    int moved = 0;
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember) {
            m_Members.RemoveAt(i);
            continue;
        }
        RemoveMember(pMember);
        if (!pFrame->InsertShape(pMember, at + 1)) {
            // The frame refuses it (its definition is there already): the
            // member stays in the group rather than being lost.
            InsertMemberAt(pMember, i);
            continue;
        }
        ++moved;
    }
    return moved;
}

void CShapeGroup::DropEmptyMembers()
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        if (m_Members.GetAt(i) == nullptr)
            m_Members.RemoveAt(i);
        else if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, m_Members.GetAt(i)))
            pGroup->DropEmptyMembers();
    }
}

CShapeParent* CShapeGroup::UpdateGroupDepth()
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->UpdateGroupDepth();
    }
    return ShapeByFrame::UpdateGroupDepth();
}

void CShapeGroup::ForgetMovie(CZivMovie* pMovie)
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember)
            continue;
        if (pMember->IsMarked()) {
            pMember->ForgetMovie(pMovie);
            continue;
        }
        CShapeParent* pDef = pMember->GetParentShape();
        CZivMovieHolder* pHolder = pDef ? pDef->GetClipHolder() : nullptr;
        if (pHolder && pHolder->GetMovie() == pMovie) {
            RemoveMember(pMember);
            delete pMember;
        }
    }
}

// ---------------------------------------------------------------------------
// Finding

ShapeByFrame* CShapeGroup::FindByParent(CShapeParent* pParent)
{
    if (!pParent)
        return nullptr;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i)) {
            if (ShapeByFrame* pFound = pMember->FindByParent(pParent))
                return pFound;
        }
    }
    return m_pParent == pParent ? this : nullptr;
}

ShapeByFrame* CShapeGroup::FindGroupOfParent(CShapeParent* pParent)
{
    if (!pParent)
        return nullptr;
    if (m_pParent == pParent)
        return this;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (ShapeByFrame* pFound = pMember ? pMember->FindGroupOfParent(pParent) : nullptr)
            return pFound;
    }
    return nullptr;
}

BOOL CShapeGroup::ContainsParent(CShapeParent* pParent) const
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (pMember && (pMember->GetParentShape() == pParent || pMember->ContainsParent(pParent)))
            return 1;
    }
    return 0;
}

BOOL CShapeGroup::DiffersFromParent(CShapeParent* pParent) const
{
    return m_pParent != pParent && !ContainsParent(pParent);
}

BOOL CShapeGroup::HasStates() const
{
    return m_pParent ? m_pParent->HasStates() : 0;
}

// ---------------------------------------------------------------------------
// Skeleton

void CShapeGroup::SetSkeleton(CSkeleton* pSkeleton)
{
    if (pSkeleton == m_pSkeleton)
        return;
    delete m_pSkeleton;
    m_pSkeleton = pSkeleton;
}

BOOL CShapeGroup::AddSkeleton()
{
    SetSkeleton(new CSkeleton);
    return 1;
}

BOOL CShapeGroup::RemoveSkeleton()
{
    SetSkeleton(nullptr);
    return 1;
}

void CShapeGroup::ForgetShapeInSkeleton(ShapeByFrame* pShape)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->ForgetShapeInSkeleton(pShape);
    }
    ShapeByFrame::ForgetShapeInSkeleton(pShape);
}

// ---------------------------------------------------------------------------
// Cloning

ShapeByFrame* CShapeGroup::CloneFrame()
{
    CShapeGroup* pCopy = NewEmpty();
    ShapeByFrame::CopyTo(pCopy);
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (ShapeByFrame* pClone = pMember ? pMember->CloneFrame() : nullptr)
            pCopy->AddMember(pClone);
    }
    if (m_pSkeleton && ClonesSkeleton())
        pCopy->m_pSkeleton = m_pSkeleton->CloneForShape(pCopy, this);
    return pCopy;
}

ShapeByFrame* CShapeGroup::CloneWithoutBones()
{
    CShapeGroup* pCopy = NewEmpty();
    ShapeByFrame::CopyTo(pCopy);
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (ShapeByFrame* pClone = pMember ? pMember->CloneWithoutBones() : nullptr)
            pCopy->AddMember(pClone);
    }
    return pCopy;
}

ShapeByFrame* CShapeGroup::CloneUnderParent(CShapeParent* pParent)
{
    CShapeGroup* pCopy = NewEmpty();
    ShapeByFrame::CopyTo(pCopy);
    if (pParent)
        pCopy->SetParent(pParent);
    if (m_pSkeleton)
        pCopy->SetSkeleton(m_pSkeleton->CloneWithNewBones(nullptr, pCopy, this));
    return pCopy;
}

ShapeByFrame* CShapeGroup::PasteIntoMovie(CZivProjectFile* pDoc)
{
    if (!m_pParent || !pDoc)
        return nullptr;
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    CShapeParent* pDef = m_pParent->CloneWithName("");
    if (!pDef)
        return nullptr;
    auto* pCopy = static_cast<CShapeGroup*>(CloneUnderParent(pDef));
    // The copy has no skeleton yet: members first, then the bones.
    pCopy->SetSkeleton(nullptr);
    for (int i = 0; i < m_Members.GetSize(); ++i)
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            if (ShapeByFrame* pMemberCopy = PasteMember(pMember, pDoc, pMovie))
                pCopy->AddMember(pMemberCopy);
    CString name;
    if (pMovie)
        NamePastedDefinition(pMovie, name);
    pDef->m_strName = name;
    pDef->AddToMovie(pMovie);
    if (m_pSkeleton)
        pCopy->SetSkeleton(m_pSkeleton->CloneWithNewBones(pDoc, pCopy, this));
    return pCopy;
}

ShapeByFrame* CShapeGroup::PasteMember(ShapeByFrame* pMember, CZivProjectFile* pDoc, CZivMovie* pMovie)
{
    if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pMember))
        return pGroup->PasteIntoMovie(pDoc);
    CShapeParent* pMemberDef = pMember->GetParentShape();
    if (!pMemberDef)
        return nullptr;
    CString name;
    if (pMovie)
        pMovie->MakeDefaultShapeName(name);
    CShapeParent* pNewDef = pMemberDef->CloneWithName(name);
    if (!pNewDef)
        return nullptr;
    pNewDef->AddToMovie(pMovie);
    return pMember->CloneUnderParent(pNewDef);
}

void CShapeGroup::NamePastedDefinition(CZivMovie* pMovie, CString& name) const
{
    pMovie->MakeDefaultGroupName(name);
}

// ---------------------------------------------------------------------------
// The record

BOOL CShapeGroup::WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy)
{
    if (m_nValid != 1)
        return 0;
    const BOOL bAll = bAllObjects || (IsSelected() && IsEditable());
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (pMember && !pMember->WriteSvg(svg, bAll, dx, dy))
            return 0;
    }
    return 1;
}

int CShapeGroup::FindRecordLinks(ZivRecordContext& ctx, BOOL bAllParent, int& index, int& groupIndex) const
{
    index = m_pParent ? ctx.GetShapeParentIndex(m_pParent, bAllParent) : -1;
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CShapeGroup: bAllParent = TRUE, finding index for m_pshapeparent, Index < 0"
                                      : "CShapeGroup: bAllParent = FALSE, finding index for m_pshapeparent, Index < 0");
        ctx.m_bSaveProblem = 1;
        return 0;
    }
    groupIndex = -1;
    if (HasGroupParent() && !ctx.m_bSingleShape) {
        groupIndex = ctx.GetShapeParentIndex(GetGroupParent(), bAllParent);
        if (groupIndex < 0) {
            ctx.WriteBugReport(bAllParent ? "CShapeGroup: bAllParent = TRUE, finding index for groupparent, Index < 0"
                                          : "CShapeGroup: bAllParent = FALSE, finding index for groupparent, Index < 0");
            ctx.m_bSaveProblem = 1;
            return 0;
        }
    }
    return 1;
}

int CShapeGroup::WriteMemberRecords(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    // Only the outermost group of a shape written on its own drops its link.
    const BOOL bSingle = ctx.m_bSingleShape;
    ctx.m_bSingleShape = 0;
    int count = 0;
    for (int i = 0; i < m_Members.GetSize(); ++i)
        count += m_Members.GetAt(i) ? 1 : 0;
    out.Item("$ngi$", count);
    int ok = 1;
    if (m_pSkeleton && !QxWriteSkeleton(m_pSkeleton, out, pDoc, bAllParent))
        ok = 0;
    for (int i = 0; ok && i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (pMember && !pMember->Write(out, pDoc, bAllParent))
            ok = 0;
    }
    ctx.m_bSingleShape = bSingle;
    return ok && out.Good() ? 1 : 0;
}

BOOL CShapeGroup::TakesDefinition(const CShapeParent* pParent) const
{
    return pParent->IsGroup();
}

int CShapeGroup::ReadLinksAndMembers(ZivInStream& in, char* line)
{
    ZivRecordContext& ctx = in.Context();
    if (!in.ExpectTag(line, "$p$", "$parent$", "$p$"))
        return 0;
    const int index = in.ReadInt(line);
    // A group stands for its definition: one the movie does not hold (or
    // one of another kind) fails the read.
    CShapeParent* pParent = index >= 0 ? ctx.GetShapeParent(index + ctx.m_nShapeParentBase) : nullptr;
    if (!pParent || !TakesDefinition(pParent)) {
        ZivTagStreamError::BadValue("$p$", ctx.m_LoadingClass);
        return 0;
    }
    SetParent(pParent);
    if (!in.ExpectTag(line, "$gp$", "$groupparent$", "$gp$"))
        return 0;
    const int groupIndex = in.ReadInt(line);
    if (groupIndex != -1) {
        CShapeParent* pGroup = groupIndex >= 0 ? ctx.GetShapeParent(groupIndex + ctx.m_nShapeParentBase) : nullptr;
        if (!pGroup || !pGroup->IsGroup() || pGroup == pParent) {
            ZivTagStreamError::BadValue("$gp$", ctx.m_LoadingClass);
            return 0;
        }
        if (ctx.IsMovieShapeParent(pGroup))
            SetGroupParent(pGroup);
    }
    if (ctx.m_FileVersion <= 34)
        return 1;
    if (!in.ExpectTag(line, "$ngi$"))
        return 0;
    const int count = in.ReadInt(line);
    if (count > 0) {
        if (!in.CountFits(count, m_Members.GetSize(), kMaxGroupMembers, "$ngi$"))
            return 0;
        m_Members.SetSize(count);
    }
    return 1;
}

int CShapeGroup::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CShapeGroup pointer");
        return 0;
    }
    int index = -1, groupIndex = -1;
    if (!FindRecordLinks(ctx, bAllParent, index, groupIndex))
        return 0;
    out.Line("$sg$");
    out.Item("$p$", index);
    out.Item("$gp$", groupIndex);
    return WriteMemberRecords(out, pDoc, bAllParent);
}

int CShapeGroup::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CShapeGroup";
    return ReadLinksAndMembers(in, line);
}

// ---------------------------------------------------------------------------
// The key frame's walks

int* CShapeGroup::GetLevel(int* pLevel) const
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->GetLevel(pLevel);
    }
    return ShapeByFrame::GetLevel(pLevel);
}

BOOL CShapeGroup::RaiseLevel(int* pMax)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (pMember && !pMember->RaiseLevel(pMax))
            return 0;
    }
    return ShapeByFrame::RaiseLevel(pMax);
}

void CShapeGroup::LowerToLevelOfMarked(int* pMin)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->LowerToLevelOfMarked(pMin);
    }
    if (m_pParent && m_pParent->m_bEditMark && m_pParent->m_nLevel < *pMin)
        *pMin = m_pParent->m_nLevel;
}

BOOL CShapeGroup::IsNotOfParent(CShapeParent* pParent) const
{
    auto& members = const_cast<CTypedPtrArray<CObArray, ShapeByFrame*>&>(m_Members);
    for (int i = 0; i < members.GetSize();) {
        ShapeByFrame* pMember = members.GetAt(i);
        if (!pMember) {
            members.RemoveAt(i);
            continue;
        }
        if (!pMember->IsNotOfParent(pParent))
            return 0;
        ++i;
    }
    return pParent != m_pParent;
}

void CShapeGroup::PlaceParentAfter(CZivProjectFile* pDoc, CShapeParent* pOther)
{
    CShapeParent* pAnchor = pOther;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember)
            continue;
        pMember->PlaceParentAfter(pDoc, pAnchor);
        if (pMember->GetParentShape())
            pAnchor = pMember->GetParentShape();
    }
    PlaceParentAfterImpl(pDoc, pAnchor);
}

void CShapeGroup::CountUsesOfParent(CShapeParent* pParent, int* pCount)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->CountUsesOfParent(pParent, pCount);
    }
    if (m_pParent == pParent)
        ++*pCount;
    if (m_pSkeleton) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            ShapeByFrame* pBone = m_pSkeleton->GetBone(i);
            if (pBone && pBone->GetParentShape() == pParent)
                ++*pCount;
        }
    }
}

void CShapeGroup::CountUsesOfVertexParent(CVertexParent* pVertexParent, int* pCount)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->CountUsesOfVertexParent(pVertexParent, pCount);
    }
    if (m_pSkeleton) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = m_pSkeleton->GetBone(i))
                pBone->CountUsesOfVertexParent(pVertexParent, pCount);
        }
    }
}

#define QX_GROUP_MEMBERS_THEN_BASE(Name, Type, arg)                                                                 \
    void CShapeGroup::Name(Type arg)                                                                               \
    {                                                                                                              \
        for (int i = 0; i < m_Members.GetSize(); ++i) {                                                            \
            if (ShapeByFrame* pMember = m_Members.GetAt(i))                                                        \
                pMember->Name(arg);                                                                                \
        }                                                                                                          \
        ShapeByFrame::Name(arg);                                                                                   \
    }

QX_GROUP_MEMBERS_THEN_BASE(LookUpInMovie, CZivMovie*, pMovie)
QX_GROUP_MEMBERS_THEN_BASE(LookUpVertexParents, CZivMovie*, pMovie)
QX_GROUP_MEMBERS_THEN_BASE(LookUpBitmap, CZivMovie*, pMovie)
QX_GROUP_MEMBERS_THEN_BASE(LookUpSounds, CZivMovie*, pMovie)
QX_GROUP_MEMBERS_THEN_BASE(LookUpFont, CZivMovie*, pMovie)
QX_GROUP_MEMBERS_THEN_BASE(AttachToDocument, CZivProjectFile*, pDoc)

#undef QX_GROUP_MEMBERS_THEN_BASE

void CShapeGroup::AddParentToCopied()
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->AddParentToCopied();
    }
    ShapeByFrame::AddParentToCopied();
}

void CShapeGroup::AddParentToCopiedOnce()
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* pMember = m_Members.GetAt(i))
            pMember->AddParentToCopiedOnce();
    }
    ShapeByFrame::AddParentToCopiedOnce();
}

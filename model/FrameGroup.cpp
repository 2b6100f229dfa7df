#include "model/FrameGroup.h"

#include "actions/Action.h"
#include "file/ZivTagStream.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/SharedJoint.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CFrameGroup, CKeyFrame)
IMPLEMENT_DYNAMIC(CBonesFrame, CKeyFrame)

// ---------------------------------------------------------------------------
// Frame group

CFrameGroup::CFrameGroup()
{
    m_bMarked = 1;
}

void CFrameGroup::AddAction(CAction* pAction)
{
    // A group holds no actions; the action handed over is not kept alive.
    delete pAction;
}

BOOL CFrameGroup::Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bClipboard)
{
    (void)bClipboard;
    out.Line("$gf$");
    out.Item("$n$", static_cast<LPCTSTR>(m_strName));
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    out.Item("$g$", pMovie && m_pGroup ? pMovie->IndexOfKeyFrame(m_pGroup) : -1);
    return TRUE;
}

BOOL CFrameGroup::Load(ZivInStream& in, CZivProjectFile* pDoc)
{
    in.Context().m_LoadingClass = "CFrameGroup";
    char line[kZivShortLineLimit];
    if (!in.ExpectTag(line, "$n$", "$name$"))
        return FALSE;
    m_strName = in.ReadText(line);
    int group = -1;
    if (!in.ReadIntItem(line, "$g$", "$group$", nullptr, group))
        return FALSE;
    if (group != -1) {
        CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
        CKeyFrame* pGroup = pMovie ? pMovie->GetKeyFrame(group) : nullptr;
        // A group cannot be its own group: that link would never end.
        m_pGroup = pGroup == this ? nullptr : pGroup;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Bones frame

CBonesFrame::CBonesFrame()
{
    m_bSelected = 0;
    m_bContentChanged = 1;
    m_bOverviewChanged = 1;
    m_strName.Empty();
    m_nTweens = -1;
    m_pGroup = nullptr;
    m_strCaption1.Empty();
    m_nSoundLoops = 0;
}

CModifiedFrame* CBonesFrame::MakeMod(BOOL bGlobal, const CString& label, int nEditNumber) const
{
    return new CModifiedBonesFrame(bGlobal, label, nEditNumber);
}

void CBonesFrame::InitHistory()
{
    CKeyFrame::InitHistory();
}

int CBonesFrame::GetJointCount() const
{
    return m_pCurrentMod ? m_pCurrentMod->GetJointCount() : 0;
}

CSharedJoint* CBonesFrame::GetJoint(int index) const
{
    return m_pCurrentMod ? m_pCurrentMod->GetJoint(index) : nullptr;
}

void CBonesFrame::AddJoint(CSharedJoint* pJoint)
{
    if (m_pCurrentMod)
        m_pCurrentMod->AddJoint(pJoint);
    else
        delete pJoint;
}

void CBonesFrame::RemoveJointAt(int index)
{
    if (m_pCurrentMod)
        m_pCurrentMod->RemoveJointAt(index);
}

void CBonesFrame::AlignJointPoints(BOOL bSelectedOnly)
{
    for (int j = 0; j < GetJointCount(); ++j) {
        CSharedJoint* pJoint = GetJoint(j);
        const int count = pJoint->GetPointCount();
        for (int p = 0; p < count; ++p) {
            CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            if (!pPoint->pShape || !pPoint->pVertex)
                continue;
            if (bSelectedOnly && !pPoint->pVertex->IsFlagged())
                continue;
            const float ax = pPoint->pShape->GetX() + pPoint->pVertex->GetX();
            const float ay = pPoint->pShape->GetY() + pPoint->pVertex->GetY();
            for (int q = bSelectedOnly ? 0 : p + 1; q < count; ++q) {
                CSharedJoint::Point* pOther = pJoint->GetPoint(q);
                if (q == p || !pOther->pShape || !pOther->pVertex)
                    continue;
                if (bSelectedOnly && pOther->pVertex->IsFlagged())
                    continue;
                pOther->pVertex->SetX(ax - pOther->pShape->GetX());
                pOther->pVertex->SetY(ay - pOther->pShape->GetY());
            }
        }
    }
}

void CBonesFrame::RemoveStaleJointPoints()
{
    for (int j = 0; j < GetJointCount(); ++j) {
        CSharedJoint* pJoint = GetJoint(j);
        for (int p = pJoint->GetPointCount() - 1; p >= 0; --p) {
            CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            BOOL bValid = FALSE;
            if (pPoint->pShape && IndexOfShape(pPoint->pShape) >= 0) {
                for (int v = 0; v < pPoint->pShape->GetVertexCount(); ++v) {
                    if (pPoint->pShape->GetVertex(v) == pPoint->pVertex) {
                        bValid = TRUE;
                        break;
                    }
                }
            }
            if (!bValid)
                pJoint->RemovePoint(p);
        }
    }
    for (int j = GetJointCount() - 1; j >= 0; --j) {
        if (GetJoint(j)->GetPointCount() < 2)
            RemoveJointAt(j);
    }
}

void CBonesFrame::UnjoinSelectedJoints()
{
    for (int j = GetJointCount() - 1; j >= 0; --j) {
        CSharedJoint* pJoint = GetJoint(j);
        BOOL bSelected = FALSE;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            if (pPoint->pVertex && pPoint->pVertex->IsFlagged()) {
                bSelected = TRUE;
                break;
            }
        }
        if (!bSelected)
            continue;
        int k = 0;
        for (int p = pJoint->GetPointCount() - 1; p >= 0; --p, ++k) {
            CVertexByFrame* pVertex = pJoint->GetPoint(p)->pVertex;
            if (!pVertex)
                continue;
            pVertex->SetX(pVertex->GetX() + 3.0f * static_cast<float>(k));
            pVertex->SetY(pVertex->GetY() + 3.0f * static_cast<float>(k));
        }
        RemoveJointAt(j);
    }
}

void CBonesFrame::SelectJointPartners()
{
    for (int j = 0; j < GetJointCount(); ++j) {
        CSharedJoint* pJoint = GetJoint(j);
        BOOL bSelected = FALSE;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            CVertexByFrame* pVertex = pJoint->GetPoint(p)->pVertex;
            if (pVertex && pVertex->IsFlagged()) {
                bSelected = TRUE;
                break;
            }
        }
        if (!bSelected)
            continue;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            if (CVertexByFrame* pVertex = pJoint->GetPoint(p)->pVertex)
                pVertex->SetFlagged();
        }
    }
}

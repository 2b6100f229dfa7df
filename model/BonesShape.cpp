#include "model/BonesShape.h"

#include "file/ZivTagStream.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CBonesShape, ShapeWV)
IMPLEMENT_DYNAMIC(CBonesByFrame, ShapeWVByFrame)

namespace {

// The most entries a record's count may reserve.
constexpr int kMaxReservedVertices = 1000000;

CZivMovie* CurrentMovie()
{
    CZivProject* pProject = QxGetProject();
    return pProject ? pProject->GetCurrentMovie() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// CBonesShape

CBonesShape::CBonesShape()
{
    m_bClosed = 0;
}

CBonesShape::CBonesShape(LPCTSTR name)
    : CBonesShape()
{
    m_strName = name;
}

void CBonesShape::AssignNextLevelIn(CZivMovie* pMovie)
{
    int maxLevel = -1;
    for (int i = 0; pMovie && i < pMovie->GetBonesParentCount(); ++i) {
        const CShapeParent* p = pMovie->GetBonesParent(i);
        if (p && p->m_nLevel > maxLevel)
            maxLevel = p->m_nLevel;
    }
    m_nLevel = maxLevel + 1;
}

void CBonesShape::AssignNextLevel()
{
    AssignNextLevelIn(CurrentMovie());
}

CShapeParent* CBonesShape::CloneWithName(LPCTSTR name) const
{
    auto* p = new CBonesShape;
    ShapeWV::CopyTo(p);
    p->m_strName = name;
    return p;
}

CShapeParent* CBonesShape::Clone() const
{
    auto* p = new CBonesShape;
    ShapeWV::CopyTo(p);
    return p;
}

void CBonesShape::CopyTo(CShapeParent* pTarget) const
{
    ShapeWV::CopyTo(pTarget);
}

int CBonesShape::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    (void)bAllParent;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CBonesShape pointer");
        return 0;
    }
    // The name is one line: line breaks are left out of what is written.
    CString name = m_strName;
    name.Replace("\r\r\n", "");
    name.Replace("\r\n", "");
    out.Line("$bop$");
    out.Item("$n$", static_cast<LPCTSTR>(name));
    out.Item("$l$", m_nLevel);
    out.Item("$nvp$", m_VertexParents.GetSize());
    for (int i = 0; i < m_VertexParents.GetSize(); ++i) {
        CVertexParent* p = m_VertexParents.GetAt(i);
        if (!p || !p->Save(out, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int CBonesShape::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CBonesShape";
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    if (!in.ExpectTag(line, "$l$"))
        return 0;
    m_nLevel = in.ReadInt(line) + ctx.m_nLevelOffset;
    if (ctx.m_FileVersion > 34) {
        if (!in.ExpectTag(line, "$nvp$"))
            return 0;
        const int count = in.ReadInt(line);
        // The count reserves empty entries that the vertex-parent records fill.
        if (count > m_VertexParents.GetSize()) {
            if (!in.CountFits(count, m_VertexParents.GetSize(), kMaxReservedVertexParents, "$nvp$"))
                return 0;
            m_VertexParents.SetSize(count);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// CBonesByFrame: construction, copies, look-ups

CBonesByFrame::CBonesByFrame()
{
    m_crBody = RGB(255, 255, 255);
    m_nBorderThickness = 1;
    m_crBorder = 0;
    m_bFill = 0;
}

CBonesByFrame::CBonesByFrame(CShapeParent* pParent)
    : CBonesByFrame()
{
    if (pParent) {
        m_pParent = pParent;
        pParent->AddRef();
    }
}

ShapeByFrame* CBonesByFrame::CloneFrame()
{
    auto* pCopy = new CBonesByFrame;
    ShapeWVByFrame::CopyTo(pCopy);
    return pCopy;
}

ShapeByFrame* CBonesByFrame::DuplicateAsNewBone(CZivProjectFile* pDoc)
{
    CZivProject* pProject = pDoc ? QxProjectOf(pDoc) : QxGetProject();
    if (!pProject || !m_pParent)
        return nullptr;
    CZivMovie* pMovie = pProject->GetCurrentMovie();
    CString name;
    if (pMovie)
        pMovie->MakeDefaultBonesName(name);
    CShapeParent* pParent = m_pParent->CloneWithName(name);
    if (!pParent)
        return nullptr;
    ShapeByFrame* pBone = CloneUnderParent(pParent);
    pParent->AssignNextLevelIn(pMovie);
    if (pMovie)
        pMovie->AddBonesParent(pParent);
    return pBone;
}

void CBonesByFrame::AddParentToCopied()
{
    CZivMovie* pMovie = CurrentMovie();
    if (pMovie && m_pParent && pMovie->FindBonesParent(m_pParent) >= 0)
        pMovie->AddSelBonesParent(m_pParent);
}

void CBonesByFrame::AddParentToCopiedOnce()
{
    CZivMovie* pMovie = CurrentMovie();
    if (pMovie && m_pParent && pMovie->FindBonesParent(m_pParent) >= 0 && pMovie->FindSelBonesParent(m_pParent) < 0)
        pMovie->AddSelBonesParent(m_pParent);
}

int CBonesByFrame::FindParentInMovie(const CZivMovie* pMovie) const
{
    return pMovie ? pMovie->FindBonesParent(m_pParent) : -1;
}

int CBonesByFrame::FindVertexParents() const
{
    int found = 0;
    for (int i = 0; m_pParent && i < m_Vertices.GetSize(); ++i) {
        const CVertexByFrame* v = m_Vertices[i];
        if (v && m_pParent->FindVertexParent(v->GetVertexParent()) >= 0)
            ++found;
    }
    return found;
}

// ---------------------------------------------------------------------------
// CBonesByFrame: the record

int CBonesByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CBonesByFrame pointer");
        return 0;
    }
    out.Line("$bs$");
    CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
    int index = -1;
    if (pMovie && m_pParent)
        index = bAllParent ? pMovie->FindBonesParent(m_pParent) : pMovie->FindSelBonesParent(m_pParent);
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CBonesByFrame: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                      : "CBonesByFrame: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    out.Item("$p$", index);
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$nv$", m_Vertices.GetSize());
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || !v->Save(out, m_pParent, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int CBonesByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CBonesByFrame";
    int index = -1;
    if (!in.ReadIntItem(line, "$p$", nullptr, nullptr, index))
        return 0;
    // The index counts from the bones list base; one that names no bones
    // definition of the movie leaves the bone without one.
    if (index >= 0 && pDoc) {
        CZivProject* pProject = QxProjectOf(pDoc);
        CZivMovie* pMovie = pProject->GetCurrentMovie();
        const long long at = static_cast<long long>(index) + pProject->m_InsertOffsets[qxBaseBonesParents];
        CShapeParent* pParent = at <= 2147483647LL && pMovie ? pMovie->GetBonesParent(static_cast<int>(at)) : nullptr;
        if (pParent) {
            m_pParent = pParent;
            pParent->AddRef();
        }
    }
    if (!in.ReadRealItem(line, "$x$", nullptr, nullptr, m_fX) || !in.ReadRealItem(line, "$y$", nullptr, nullptr, m_fY))
        return 0;
    if (ctx.m_FileVersion > 34) {
        if (!in.ExpectTag(line, "$nv$"))
            return 0;
        const int count = in.ReadInt(line);
        if (count > m_Vertices.GetSize()) {
            if (!in.CountFits(count, m_Vertices.GetSize(), kMaxReservedVertices, "$nv$"))
                return 0;
            m_Vertices.SetSize(count);
        }
    }
    return 1;
}

void CBonesByFrame::ClearJointMarks()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (CVertexByFrame* pv = GetVertex(i))
            pv->m_nJointMarks = 0;
    }
}

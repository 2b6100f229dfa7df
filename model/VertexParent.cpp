#include "model/VertexParent.h"

#include "file/ZivTagStream.h"
#include "model/VertexByFrame.h"

IMPLEMENT_DYNAMIC(CVertexParent, CObject)
IMPLEMENT_DYNAMIC(CLineVertexParent, CVertexParent)
IMPLEMENT_DYNAMIC(CSplineVertexParent, CVertexParent)

void CVertexParent::CopyStateTo(CVertexParent* pOther) const
{
    pOther->m_bFlagged = m_bFlagged;
    pOther->m_bControlFlagged = m_bControlFlagged;
    pOther->m_nRefCount = m_nRefCount;
}

int CVertexParent::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CVertexParent pointer");
        return 0;
    }
    out.Item("$r$", m_bRestart);
    return out.Good() ? 1 : 0;
}

int CVertexParent::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    if (!in.ExpectTag(line, "$r$", "$restart$"))
        return 0;
    m_bRestart = in.ReadInt(line);
    return 1;
}

// ---------------------------------------------------------------------------

int CLineVertexParent::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CLineVertexParent pointer");
        return 0;
    }
    out.Line("$lv$");
    out.Item("$rn$", m_bBoneOrientation);
    return CVertexParent::Save(out, pDoc);
}

int CLineVertexParent::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CLineVertexParent";
    if (ctx.m_FileVersion > 86) {
        if (!in.ReadIntItem(line, "$rn$", nullptr, nullptr, m_bBoneOrientation, 1))
            return 0;
    }
    ctx.m_LoadingClass = "CVertexParent";
    return CVertexParent::Load(in, pDoc, line);
}

CVertexParent* CLineVertexParent::Clone() const
{
    CLineVertexParent* p = new CLineVertexParent(m_bRestart);
    p->m_bBoneOrientation = m_bBoneOrientation;
    return p;
}

CVertexByFrame* CLineVertexParent::NewVertexByFrame()
{
    return new CLineVertexByFrame(this);
}

CVertexParent* CLineVertexParent::NewOfOtherKind() const
{
    CSplineVertexParent* p = new CSplineVertexParent(m_bRestart);
    CopyStateTo(p);
    return p;
}

// ---------------------------------------------------------------------------

int CSplineVertexParent::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSplineVertexParent pointer");
        return 0;
    }
    out.Line("$sv$");
    return CVertexParent::Save(out, pDoc);
}

int CSplineVertexParent::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CVertexParent";
    if (!CVertexParent::Load(in, pDoc, line))
        return 0;
    ctx.m_LoadingClass = "CSplineVertexParent";
    return 1;
}

CVertexParent* CSplineVertexParent::Clone() const
{
    return new CSplineVertexParent(m_bRestart);
}

CVertexByFrame* CSplineVertexParent::NewVertexByFrame()
{
    return new CSplineVertexByFrame(this);
}

CVertexParent* CSplineVertexParent::NewOfOtherKind() const
{
    CLineVertexParent* p = new CLineVertexParent(m_bRestart);
    CopyStateTo(p);
    p->m_bBoneOrientation = 0;
    return p;
}

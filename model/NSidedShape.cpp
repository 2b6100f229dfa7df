#include "model/NSidedShape.h"

#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(NSidedShape, ShapeWV)
IMPLEMENT_DYNCREATE(CNonTextGlyphParent, NSidedShape)

NSidedShape::NSidedShape()
    : m_nMorphHintPu(0), m_nMorphHintNu(0), m_pShapeBitmap(nullptr)
{
}

NSidedShape::NSidedShape(LPCTSTR name, BOOL bClosed)
    : NSidedShape()
{
    m_strName = name;
    m_bClosed = bClosed;
}

NSidedShape::~NSidedShape()
{
    if (m_pShapeBitmap)
        m_pShapeBitmap->Release();
    m_pShapeBitmap = nullptr;
}

BOOL NSidedShape::ReplaceShapeBitmap(CShapeBitmap* pOld, CShapeBitmap* pNew)
{
    if (m_pShapeBitmap != pOld || pOld == nullptr)
        return 0;
    SetShapeBitmap(pNew);
    return 1;
}

void NSidedShape::SetShapeBitmap(CShapeBitmap* pBitmap)
{
    if (pBitmap)
        pBitmap->AddRef();
    if (m_pShapeBitmap)
        m_pShapeBitmap->Release();
    m_pShapeBitmap = pBitmap;
}

CShapeParent* NSidedShape::CloneWithName(LPCTSTR name) const
{
    NSidedShape* p = new NSidedShape;
    ShapeWV::CopyTo(p);
    p->m_strName = name;
    p->SetShapeBitmap(m_pShapeBitmap);
    p->SetMorphHintPu(m_nMorphHintPu);
    p->SetMorphHintNu(m_nMorphHintNu);
    return p;
}

CShapeParent* NSidedShape::Clone() const
{
    NSidedShape* p = new NSidedShape;
    ShapeWV::CopyTo(p);
    p->SetShapeBitmap(m_pShapeBitmap);
    p->SetMorphHintPu(m_nMorphHintPu);
    p->SetMorphHintNu(m_nMorphHintNu);
    return p;
}

void NSidedShape::CopyTo(CShapeParent* pTarget) const
{
    ShapeWV::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    pTarget->SetShapeBitmap(m_pShapeBitmap);
    pTarget->SetMorphHintPu(m_nMorphHintPu);
    pTarget->SetMorphHintNu(m_nMorphHintNu);
}

int NSidedShape::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return SaveNSided(out, pDoc, bAllParent, "$np$", "NSidedShape");
}

int NSidedShape::SaveNSided(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR className)
{
    const CString name = className;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad " + name + " pointer");
        return 0;
    }
    int index = -1;
    if (m_pShapeBitmap) {
        index = out.Context().GetBitmapIndex(m_pShapeBitmap, bAllParent);
        if (index < 0) {
            out.Context().WriteBugReport(
                name + (bAllParent ? ": bAllParent = TRUE, finding index for m_pShapeBitmap, Index < 0"
                                   : ": bAllParent = FALSE, finding index for m_pShapeBitmap, Index < 0"));
            return 0;
        }
    }
    out.Line(tag);
    out.Item("$bm$", index);
    out.Item("$pu$", m_nMorphHintPu);
    out.Item("$nu$", m_nMorphHintNu);
    return ShapeWV::SaveParent(out, pDoc, bAllParent);
}

int NSidedShape::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "NSidedShape";
    if (ctx.m_FileVersion >= 7) {
        int index = -1;
        if (!in.ReadIntItem(line, "$bm$", nullptr, nullptr, index))
            return 0;
        if (index != -1) {
            // An index that names no bitmap of the movie fails the open.
            const long long at = static_cast<long long>(index) + ctx.m_nBitmapBase;
            CShapeBitmap* pBitmap = index >= 0 && at <= 0x7fffffff ? ctx.GetBitmap(static_cast<int>(at)) : nullptr;
            if (!pBitmap) {
                ZivTagStreamError::BadValue("$bm$", ctx.m_LoadingClass);
                return 0;
            }
            SetShapeBitmap(pBitmap);
        }
    }
    if (ctx.m_FileVersion >= 55) {
        if (!in.ReadIntItem(line, "$pu$", nullptr, nullptr, m_nMorphHintPu, 1)
            || !in.ReadIntItem(line, "$nu$", nullptr, nullptr, m_nMorphHintNu, 1))
            return 0;
    }
    return ShapeWV::LoadParent(in, pDoc, line);
}

// ---------------------------------------------------------------------------
// CNonTextGlyphParent

int CNonTextGlyphParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return SaveNSided(out, pDoc, bAllParent, "$ntgp$", "CNonTextGlyphParent");
}

int CNonTextGlyphParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!NSidedShape::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CNonTextGlyphParent";
    return 1;
}

CShapeParent* CNonTextGlyphParent::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    static_cast<CNonTextGlyphParent*>(p)->m_strName = name;
    return p;
}

CShapeParent* CNonTextGlyphParent::Clone() const
{
    auto* p = new CNonTextGlyphParent;
    NSidedShape::CopyTo(p);
    return p;
}

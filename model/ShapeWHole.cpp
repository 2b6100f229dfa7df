#include "model/ShapeWHole.h"

#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNCREATE(CShapeWHole, ShapeWV)
IMPLEMENT_DYNCREATE(CShapeWHoleByFrame, ShapeWVByFrame)

CShapeWHole::CShapeWHole(LPCTSTR name)
{
    m_strName = name;
    m_bClosed = 1;
}

int CShapeWHole::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeWhole pointer");
        return 0;
    }
    out.Line("$hp$");
    return ShapeWV::SaveParent(out, pDoc, bAllParent);
}

CShapeParent* CShapeWHole::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    static_cast<CShapeWHole*>(p)->m_strName = name;
    return p;
}

CShapeParent* CShapeWHole::Clone() const
{
    auto* p = new CShapeWHole;
    ShapeWV::CopyTo(p);
    return p;
}

CShapeWHoleByFrame::CShapeWHoleByFrame(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border,
                                       BOOL bFill)
{
    m_pParent = pParent;
    if (pParent)
        pParent->AddRef();
    m_crBody = body;
    m_nBorderThickness = borderThickness;
    m_crBorder = border;
    m_bFill = bFill ? 1 : 0;
}

ShapeByFrame* CShapeWHoleByFrame::CloneFrame()
{
    auto* p = new CShapeWHoleByFrame;
    ShapeWVByFrame::CopyTo(p);
    return p;
}

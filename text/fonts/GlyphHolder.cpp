#include "text/fonts/GlyphHolder.h"

#include "model/ZivProject.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"

#include <memory>
#include <ostream>

IMPLEMENT_DYNAMIC(CModifiedGlyph, CObject)
IMPLEMENT_DYNAMIC(CGlyphHolder, CObject)

// ---------------------------------------------------------------------------
// CModifiedGlyph

CModifiedGlyph::~CModifiedGlyph()
{
    delete m_pShape;
}

void CModifiedGlyph::SetShape(ShapeByFrame* pShape)
{
    if (pShape != m_pShape)
        delete m_pShape;
    m_pShape = pShape;
}

void CGlyphHolder::DeleteDrawings()
{
    for (int i = 0; i < m_States.GetSize(); ++i)
        if (m_States[i])
            m_States[i]->SetShape(nullptr);
}

void CModifiedGlyph::CopyShapeTo(CModifiedGlyph* pOther) const
{
    if (pOther && pOther != this)
        pOther->m_pShape = m_pShape ? m_pShape->CloneFrame() : nullptr;
}

// ---------------------------------------------------------------------------
// CGlyphHolder

CGlyphHolder::CGlyphHolder()
{
    auto pFirst = std::make_unique<CModifiedGlyph>("Initial empty mod");
    m_States.Add(pFirst.get());
    m_pCurrent = pFirst.release();
}

CGlyphHolder::~CGlyphHolder()
{
    for (int i = m_States.GetSize() - 1; i >= 0; --i)
        delete m_States[i];
    m_States.RemoveAll();
    m_pCurrent = nullptr;
    m_nValid = 0;
}

int CGlyphHolder::FindState(const CModifiedGlyph* pState) const
{
    for (int i = 0; i < m_States.GetSize(); ++i) {
        if (m_States[i] == pState)
            return i;
    }
    return -1;
}

CModifiedGlyph* CGlyphHolder::GetState(int index) const
{
    if (index < 0 || index >= m_States.GetSize())
        return nullptr;
    return m_States[index];
}

ShapeByFrame* CGlyphHolder::GetCurrentShape() const
{
    return m_pCurrent ? m_pCurrent->GetShape() : nullptr;
}

void CGlyphHolder::SetShape(ShapeByFrame* pShape)
{
    if (m_pCurrent && m_pCurrent->GetShape() && m_pCurrent->GetShape() != pShape) {
        for (int i = m_States.GetSize() - 1; i >= 0; --i)
            delete m_States[i];
        m_States.RemoveAll();
        m_pCurrent = nullptr;
    }
    if (!m_pCurrent) {
        m_pCurrent = new CModifiedGlyph("New state");
        m_States.Add(m_pCurrent);
    }
    m_pCurrent->SetShape(pShape);
}

CModifiedGlyph* CGlyphHolder::AddState(const CString& name)
{
    auto* pState = new CModifiedGlyph(name);
    const int at = FindState(m_pCurrent);
    if (m_pCurrent)
        m_pCurrent->CopyShapeTo(pState);
    if (at >= 0)
        m_States.InsertAt(at + 1, pState);
    else
        m_States.Add(pState);
    m_pCurrent = pState;
    if (CZivProject* pProject = QxGetProject())
        pProject->SetModifiedFlag();
    return pState;
}

BOOL CGlyphHolder::SetCurrentState(const CModifiedGlyph* pState)
{
    const int at = FindState(pState);
    if (at < 0)
        return 0;
    m_pCurrent = m_States[at];
    return 1;
}

CModifiedGlyph* CGlyphHolder::GetPreviousState() const
{
    const int at = FindState(m_pCurrent);
    return at > 0 ? m_States[at - 1] : nullptr;
}

ShapeByFrame* CGlyphHolder::GetPreviousShape() const
{
    CModifiedGlyph* pState = GetPreviousState();
    return pState ? pState->GetShape() : nullptr;
}

void CGlyphHolder::DeleteOtherStates()
{
    for (int i = m_States.GetSize() - 1; i >= 0; --i) {
        CModifiedGlyph* pState = m_States[i];
        if (pState == m_pCurrent)
            continue;
        m_States.RemoveAt(i);
        delete pState;
    }
}

CGlyphHolder* CGlyphHolder::Clone(CZivProjectFile* pDoc) const
{
    auto* pHolder = new CGlyphHolder;
    ShapeByFrame* pShape = GetCurrentShape();
    CShapeParent* pDefinition = pShape ? pShape->GetParentShape() : nullptr;
    // The copy of the definition belongs to the current movie's symbol
    // glyph parents: without a document there is nowhere to put it.
    if (!pDefinition || !pDoc)
        return pHolder;
    CString name;
    QxProjectOf(pDoc)->GetNewSpriteName(name);
    CShapeParent* pCopy = pDefinition->CloneWithName(name);
    if (!pCopy)
        return pHolder;
    QxProjectOf(pDoc)->AddSpriteParent(pCopy);
    pHolder->SetShape(pShape->CloneUnderParent(pCopy));
    return pHolder;
}

void CGlyphHolder::TraceVertexUse(const CVertexParent* pVertexParent, std::ostream& trace) const
{
    for (int i = 0; i < m_States.GetSize(); ++i) {
        ShapeByFrame* pShape = m_States[i]->GetShape();
        if (!pShape)
            continue;
        for (int v = 0; v < pShape->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pShape->GetVertex(v);
            if (pVertex && pVertex->GetVertexParent() == pVertexParent) {
                trace << "      ModGlyph " << i << " -- 1\n";
                break;
            }
        }
    }
}

BOOL CGlyphHolder::Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGlyphHolder pointer");
        return 0;
    }
    out.Line("$gh$");
    // A holder whose drawing was never made writes its tag alone and reads
    // back the same way.
    ShapeByFrame* pShape = GetCurrentShape();
    if (!pShape)
        return out.Good() ? 1 : 0;
    return pShape->Write(out, pDoc, bAllParent) ? 1 : 0;
}

BOOL CGlyphHolder::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CGlyphHolder";
    return 1;
}

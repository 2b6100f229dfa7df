#include "text/fonts/GlyphHolder.h"

#include "model/ShapeByFrame.h"

IMPLEMENT_DYNAMIC(CModifiedGlyph, CObject)
IMPLEMENT_DYNAMIC(CGlyphHolder, CObject)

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

CGlyphHolder::CGlyphHolder()
{
    m_States.push_back(new CModifiedGlyph(CString()));
}

CGlyphHolder::~CGlyphHolder()
{
    for (auto it = m_States.rbegin(); it != m_States.rend(); ++it)
        delete *it;
}

CModifiedGlyph* CGlyphHolder::GetState(int index) const
{
    if (index < 0 || index >= GetStateCount())
        return nullptr;
    return m_States[static_cast<size_t>(index)];
}

ShapeByFrame* CGlyphHolder::GetCurrentShape() const
{
    CModifiedGlyph* pState = GetCurrentState();
    return pState ? pState->GetShape() : nullptr;
}

void CGlyphHolder::SetShape(ShapeByFrame* pShape)
{
    if (CModifiedGlyph* pState = GetCurrentState())
        pState->SetShape(pShape);
}

CModifiedGlyph* CGlyphHolder::NewState(const CString& label)
{
    auto* pState = new CModifiedGlyph(label);
    if (ShapeByFrame* pShape = GetCurrentShape())
        pState->SetShape(pShape->CloneFrame());
    m_States.insert(m_States.begin() + m_nCurrent + 1, pState);
    ++m_nCurrent;
    return pState;
}

void CGlyphHolder::DiscardOtherStates()
{
    for (int i = GetStateCount() - 1; i >= 0; --i) {
        if (i == m_nCurrent)
            continue;
        delete m_States[static_cast<size_t>(i)];
        m_States.erase(m_States.begin() + i);
    }
    m_nCurrent = 0;
}

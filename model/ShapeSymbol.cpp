#include "model/ShapeSymbol.h"

#include "actions/Action.h"
#include "media/SwfSound.h"
#include "text/fonts/GlyphHolder.h"

IMPLEMENT_DYNAMIC(CShapeSymbol, CShapeParent)

CShapeSymbol::~CShapeSymbol()
{
    // The state drawings belong to the movie's glyph-holder list: only the
    // uses are given back.
    if (m_pOverState)
        m_pOverState->Release();
    if (m_pDownState)
        m_pDownState->Release();
    m_pOverState = nullptr;
    m_pDownState = nullptr;
    ReplaceSound(m_pUpSound, nullptr);
    ReplaceSound(m_pOverSound, nullptr);
    ReplaceSound(m_pDownSound, nullptr);
    DeleteActions();
}

void CShapeSymbol::ReplaceHolder(CGlyphHolder*& pField, CGlyphHolder* pHolder)
{
    if (pHolder)
        pHolder->AddRef();
    if (pField)
        pField->Release();
    pField = pHolder;
}

void CShapeSymbol::ReplaceSound(CSwfSound*& pField, CSwfSound* pSound)
{
    if (pSound)
        pSound->AddRef();
    if (pField)
        pField->Release();
    pField = pSound;
}

void CShapeSymbol::SetOverState(CGlyphHolder* pHolder)
{
    ReplaceHolder(m_pOverState, pHolder);
}

void CShapeSymbol::SetDownState(CGlyphHolder* pHolder)
{
    ReplaceHolder(m_pDownState, pHolder);
}

void CShapeSymbol::SetUpSound(CSwfSound* pSound)
{
    ReplaceSound(m_pUpSound, pSound);
}

void CShapeSymbol::SetOverSound(CSwfSound* pSound)
{
    ReplaceSound(m_pOverSound, pSound);
}

void CShapeSymbol::SetDownSound(CSwfSound* pSound)
{
    ReplaceSound(m_pDownSound, pSound);
}

BOOL CShapeSymbol::SetStatesOn()
{
    if (m_bHasStates)
        return 0;
    m_bHasStates = 1;
    return 1;
}

BOOL CShapeSymbol::SetStatesOff()
{
    if (!m_bHasStates)
        return 0;
    m_bHasStates = 0;
    return 1;
}

CAction* CShapeSymbol::GetAction(int index) const
{
    if (index < 0 || index >= m_Actions.GetSize())
        return nullptr;
    return m_Actions.GetAt(index);
}

BOOL CShapeSymbol::RemoveAction(CAction* pAction)
{
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        if (m_Actions.GetAt(i) == pAction)
            return RemoveActionAt(i);
    }
    return 0;
}

BOOL CShapeSymbol::RemoveActionAt(int index)
{
    if (index < 0 || index >= m_Actions.GetSize())
        return 0;
    CAction* pAction = m_Actions.GetAt(index);
    m_Actions.RemoveAt(index);
    delete pAction;
    return 1;
}

void CShapeSymbol::AddAction(CAction* pAction)
{
    m_Actions.Add(pAction);
}

void CShapeSymbol::SwapActions(int i, int j)
{
    const int count = m_Actions.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CAction* pAction = m_Actions.GetAt(i);
    m_Actions.SetAt(i, m_Actions.GetAt(j));
    m_Actions.SetAt(j, pAction);
}

void CShapeSymbol::DeleteActions()
{
    for (int i = m_Actions.GetSize() - 1; i >= 0; --i)
        delete m_Actions.GetAt(i);
    m_Actions.RemoveAll();
}

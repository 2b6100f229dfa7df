#include "model/ButtonParent.h"

#include "actions/Action.h"
#include "media/SwfSound.h"
#include "text/fonts/GlyphHolder.h"

IMPLEMENT_DYNAMIC(CButtonParent, CShapeParent)

namespace {

template <class T>
void ReplaceCounted(T*& pField, T* pNew)
{
    if (pNew)
        pNew->AddRef();
    if (pField)
        pField->Release();
    pField = pNew;
}

} // namespace

CButtonParent::~CButtonParent()
{
    // The state drawings belong to the movie's glyph-holder list and the
    // sounds to its sound list: only the uses are given back.
    ReplaceCounted(m_pOverState, static_cast<CGlyphHolder*>(nullptr));
    ReplaceCounted(m_pDownState, static_cast<CGlyphHolder*>(nullptr));
    ReplaceCounted(m_pUpSound, static_cast<CSwfSound*>(nullptr));
    ReplaceCounted(m_pOverSound, static_cast<CSwfSound*>(nullptr));
    ReplaceCounted(m_pDownSound, static_cast<CSwfSound*>(nullptr));
    DeleteActions();
}

void CButtonParent::SetOverState(CGlyphHolder* pHolder)
{
    ReplaceCounted(m_pOverState, pHolder);
}

void CButtonParent::SetDownState(CGlyphHolder* pHolder)
{
    ReplaceCounted(m_pDownState, pHolder);
}

void CButtonParent::SetUpSound(CSwfSound* pSound)
{
    ReplaceCounted(m_pUpSound, pSound);
}

void CButtonParent::SetOverSound(CSwfSound* pSound)
{
    ReplaceCounted(m_pOverSound, pSound);
}

void CButtonParent::SetDownSound(CSwfSound* pSound)
{
    ReplaceCounted(m_pDownSound, pSound);
}

BOOL CButtonParent::SetStatesOn()
{
    if (m_bHasStates)
        return 0;
    m_bHasStates = 1;
    return 1;
}

BOOL CButtonParent::SetStatesOff()
{
    if (!m_bHasStates)
        return 0;
    m_bHasStates = 0;
    return 1;
}

CAction* CButtonParent::GetAction(int index) const
{
    if (index < 0 || index >= m_Actions.GetSize())
        return nullptr;
    return m_Actions.GetAt(index);
}

BOOL CButtonParent::RemoveAction(CAction* pAction)
{
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        if (m_Actions.GetAt(i) == pAction)
            return RemoveActionAt(i);
    }
    return 0;
}

BOOL CButtonParent::RemoveActionAt(int index)
{
    if (index < 0 || index >= m_Actions.GetSize())
        return 0;
    CAction* pAction = m_Actions.GetAt(index);
    m_Actions.RemoveAt(index);
    delete pAction;
    return 1;
}

void CButtonParent::AddAction(CAction* pAction)
{
    if (pAction)
        m_Actions.Add(pAction);
}

void CButtonParent::SwapActions(int i, int j)
{
    const int count = m_Actions.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CAction* pAction = m_Actions.GetAt(i);
    m_Actions.SetAt(i, m_Actions.GetAt(j));
    m_Actions.SetAt(j, pAction);
}

void CButtonParent::DeleteActions()
{
    for (int i = m_Actions.GetSize() - 1; i >= 0; --i)
        delete m_Actions.GetAt(i);
    m_Actions.RemoveAll();
}

int CButtonParent::SaveActionRecords(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        CAction* pAction = m_Actions.GetAt(i);
        if (!pAction || !pAction->Save(out, pDoc))
            return 0;
    }
    return 1;
}

void CButtonParent::CopyButtonSideTo(CShapeParent* pTarget) const
{
    pTarget->SetHasStates(m_bHasStates);
    if (m_pOverState)
        pTarget->SetOverState(CopyStateDrawing(m_pOverState));
    if (m_pDownState)
        pTarget->SetDownState(CopyStateDrawing(m_pDownState));
    pTarget->SetUpSound(m_pUpSound);
    pTarget->SetOverSound(m_pOverSound);
    pTarget->SetDownSound(m_pDownSound);
    pTarget->SetUpSoundLoop(m_nUpSoundLoop);
    pTarget->SetOverSoundLoop(m_nOverSoundLoop);
    pTarget->SetDownSoundLoop(m_nDownSoundLoop);
    pTarget->SetHitArea(m_nHitArea);
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        if (CAction* pAction = m_Actions.GetAt(i))
            pTarget->AddAction(pAction->Clone());
    }
}

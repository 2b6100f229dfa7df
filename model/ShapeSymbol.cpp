#include "model/ShapeSymbol.h"

#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"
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

// ---------------------------------------------------------------------------
// The symbol record

int CShapeSymbol::SaveSymbol(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeSymbol pointer");
        return 0;
    }
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    // A drawing without a current shape has nothing to show: none.
    auto holderIndex = [&](const CGlyphHolder* pHolder) {
        if (pHolder == nullptr || pHolder->GetCurrentShape() == nullptr || pDoc == nullptr)
            return -1;
        return bAllParent ? pDoc->GetGlyphHolderIndex(pHolder) : pDoc->GetCopiedGlyphHolderIndex(pHolder);
    };
    auto soundIndex = [&](const CSwfSound* pSound) {
        if (pSound == nullptr || pDoc == nullptr)
            return -1;
        return bAllParent ? pDoc->GetSoundIndex(pSound) : pDoc->GetCopiedSoundIndex(pSound);
    };
    out.Item("$hs$", m_bHasStates);
    out.Item("$oh$", holderIndex(m_pOverState));
    out.Item("$dh$", holderIndex(m_pDownState));
    out.Item("$us$", soundIndex(m_pUpSound));
    out.Item("$ul$", m_nUpSoundLoop);
    out.Item("$os$", soundIndex(m_pOverSound));
    out.Item("$ol$", m_nOverSoundLoop);
    out.Item("$ds$", soundIndex(m_pDownSound));
    out.Item("$dl$", m_nDownSoundLoop);
    out.Item("$ha$", m_nHitArea);
    return out.Good() ? 1 : 0;
}

int CShapeSymbol::LoadSymbol(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeSymbol";
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    // -1 is none; any other position, with the reader's base added, must
    // name an entry of the current movie's list.
    auto readHolder = [&](LPCTSTR tag, CGlyphHolder*& pHolder) {
        int index = 0;
        if (!in.ReadIntItem(line, tag, nullptr, nullptr, index))
            return false;
        pHolder = nullptr;
        if (index == -1)
            return true;
        const long long at = static_cast<long long>(index) + ctx.m_nGlyphHolderBase;
        if (index < 0 || pMovie == nullptr || at >= pMovie->GetGlyphHolderCount()
            || (pHolder = pMovie->GetGlyphHolder(static_cast<int>(at))) == nullptr) {
            ZivTagStreamError::BadValue(tag, ctx.m_LoadingClass);
            return false;
        }
        return true;
    };
    auto readSound = [&](LPCTSTR tag, CSwfSound*& pSound) {
        int index = 0;
        if (!in.ReadIntItem(line, tag, nullptr, nullptr, index))
            return false;
        pSound = nullptr;
        if (index == -1)
            return true;
        const long long at = static_cast<long long>(index) + ctx.m_nSoundBase;
        if (index < 0 || pMovie == nullptr || at >= pMovie->GetSoundCount()
            || (pSound = pMovie->GetSound(static_cast<int>(at))) == nullptr) {
            ZivTagStreamError::BadValue(tag, ctx.m_LoadingClass);
            return false;
        }
        return true;
    };
    CGlyphHolder* pOver = nullptr;
    CGlyphHolder* pDown = nullptr;
    CSwfSound* pUp = nullptr;
    CSwfSound* pOverSound = nullptr;
    CSwfSound* pDownSound = nullptr;
    if (!in.ReadIntItem(line, "$hs$", nullptr, nullptr, m_bHasStates, 1) || !readHolder("$oh$", pOver)
        || !readHolder("$dh$", pDown) || !readSound("$us$", pUp)
        || !in.ReadIntItem(line, "$ul$", nullptr, nullptr, m_nUpSoundLoop) || !readSound("$os$", pOverSound)
        || !in.ReadIntItem(line, "$ol$", nullptr, nullptr, m_nOverSoundLoop) || !readSound("$ds$", pDownSound)
        || !in.ReadIntItem(line, "$dl$", nullptr, nullptr, m_nDownSoundLoop)
        || !in.ReadIntItem(line, "$ha$", nullptr, nullptr, m_nHitArea))
        return 0;
    // Through the symbol's own setters, which count what they keep: kinds
    // that are never buttons keep nothing.
    SetOverState(pOver);
    SetDownState(pDown);
    SetUpSound(pUp);
    SetOverSound(pOverSound);
    SetDownSound(pDownSound);
    return 1;
}

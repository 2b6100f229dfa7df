#include "model/DefinitionStates.h"

#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"

#include <vector>

namespace {

template <typename Fn> void ForEachDefinition(const CZivMovie* pMovie, Fn fn)
{
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetShapeParent(i))
            fn(pParent);
    for (int i = 0; i < pMovie->GetBonesParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetBonesParent(i))
            fn(pParent);
}

template <typename Fn> void ForEachHolder(const CZivMovie* pMovie, Fn fn)
{
    for (int i = 0; pMovie && i < pMovie->GetGlyphHolderCount(); ++i)
        if (CGlyphHolder* pHolder = pMovie->GetGlyphHolder(i))
            fn(pHolder);
}

} // namespace

CDefinitionStates::CDefinitionStates(const CZivMovie* pMovie)
{
    ForEachDefinition(pMovie, [this](CShapeParent* pParent) { m_States.emplace(pParent, StateOf(pParent)); });
    ForEachHolder(pMovie,
                  [this](CGlyphHolder* pHolder) { m_Drawings.emplace(pHolder, pHolder->GetCurrentState()); });
}

CModifiedFrame::DefinitionState CDefinitionStates::StateOf(const CShapeParent* pParent)
{
    CModifiedFrame::DefinitionState state{pParent->GetLevel(), pParent->m_fRx, pParent->m_fRy};
    state.bShadow = pParent->HasShadow() != 0;
    state.nShadowX = pParent->GetShadowX();
    state.nShadowY = pParent->GetShadowY();
    state.crShadow = pParent->GetShadowColor();
    state.nShadowTransparency = pParent->GetShadowTransparency();
    return state;
}

void CDefinitionStates::RestoreLevels() const
{
    for (const auto& [pParent, state] : m_States)
        pParent->SetLevel(state.nLevel);
}

void CDefinitionStates::NoteChanges(const CZivMovie* pMovie, CKeyFrame* pCurrent) const
{
    CModifiedFrame* pMod = pCurrent ? pCurrent->GetCurrentMod() : nullptr;
    if (!pMod)
        return;
    std::vector<CModifiedFrame*> versions{pMod};
    if (pMod->m_bGlobal && pMod->m_nEditNumber != 0 && pMovie) {
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
            CModifiedFrame* pOther = pFrame ? pFrame->GetCurrentMod() : nullptr;
            if (pOther && pOther != pMod && pOther->m_bGlobal && pOther->m_nEditNumber == pMod->m_nEditNumber)
                versions.push_back(pOther);
        }
    }
    ForEachDefinition(pMovie, [&](CShapeParent* pParent) {
        // A new definition had no level and no centre.
        CModifiedFrame::DefinitionState before{-1, -1.0f, -1.0f};
        bool bFound = false;
        for (const CModifiedFrame* pVersion : versions) {
            if (const CModifiedFrame::DefinitionChange* pNoted = pVersion->FindDefinitionChange(pParent)) {
                before = pNoted->before;
                bFound = true;
                break;
            }
        }
        bool bTaken = bFound;
        if (const auto it = m_States.find(pParent); !bFound && it != m_States.end()) {
            before = it->second;
            bTaken = true;
        }
        const CModifiedFrame::DefinitionState after = StateOf(pParent);
        // A new definition's shadow has nothing earlier to go back to.
        if (!bTaken) {
            before.bShadow = after.bShadow;
            before.nShadowX = after.nShadowX;
            before.nShadowY = after.nShadowY;
            before.crShadow = after.crShadow;
            before.nShadowTransparency = after.nShadowTransparency;
        }
        for (CModifiedFrame* pVersion : versions)
            pVersion->NoteDefinitionChange(pParent, before, after);
    });
    ForEachHolder(pMovie, [&](CGlyphHolder* pHolder) {
        const CModifiedGlyph* pBefore = nullptr;
        bool bFound = false;
        for (const CModifiedFrame* pVersion : versions) {
            if (const CModifiedFrame::SymbolChange* pNoted = pVersion->FindSymbolChange(pHolder)) {
                pBefore = pNoted->pBefore;
                bFound = true;
                break;
            }
        }
        if (const auto it = m_Drawings.find(pHolder); !bFound && it != m_Drawings.end()) {
            pBefore = it->second;
            bFound = true;
        }
        // A holder made during the edit has nothing to go back to.
        if (!bFound)
            return;
        for (CModifiedFrame* pVersion : versions)
            pVersion->NoteSymbolChange(pHolder, pBefore, pHolder->GetCurrentState());
    });
}

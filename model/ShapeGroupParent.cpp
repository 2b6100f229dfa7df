#include "model/ShapeGroupParent.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "media/SwfSound.h"
#include "model/MotionPath.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CShapeGroupParent, CButtonParent)
IMPLEMENT_DYNAMIC(CTextGroupParent, CShapeGroupParent)

namespace {

// A copy of a state drawing for a copied group: a new holder whose drawing
// is a copy of the current one under a copy of its definition with a new
// name. The document's current movie takes the new definition and the new
// holder. None when there is nothing to copy.
CGlyphHolder* CopyStateHolder(CGlyphHolder* pHolder)
{
    ShapeByFrame* pShape = pHolder ? pHolder->GetCurrentShape() : nullptr;
    CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || !QxGetProject())
        return nullptr;
    CZivMovie* pMovie = QxCurrentMovie();
    CString name;
    if (pMovie)
        pMovie->MakeDefaultShapeName(name);
    CShapeParent* pNewParent = pParent->CloneWithName(name);
    if (!pNewParent)
        return nullptr;
    if (pMovie)
        pMovie->AddShapeParent(pNewParent);
    ShapeByFrame* pCopy = pShape->CloneUnderParent(pNewParent);
    if (!pCopy)
        return nullptr;
    auto* pNew = new CGlyphHolder;
    pNew->SetShape(pCopy);
    if (pMovie)
        pMovie->AddGlyphHolder(pNew);
    return pNew;
}

// The index that names a state drawing in the record: -1 for none or an
// empty holder; -2 when the list being written does not hold it.
int HolderIndex(const CGlyphHolder* pHolder, const CZivMovie* pMovie, BOOL bAllParent)
{
    if (!pHolder || !pHolder->GetCurrentShape())
        return -1;
    const int index = !pMovie ? -1 : bAllParent ? pMovie->FindGlyphHolderIndex(pHolder)
                                                : pMovie->FindSelGlyphHolderIndex(pHolder);
    return index < 0 ? -2 : index;
}

int SoundIndex(const CSwfSound* pSound, const CZivMovie* pMovie, BOOL bAllParent)
{
    if (!pSound)
        return -1;
    const int index = !pMovie ? -1 : bAllParent ? pMovie->FindSoundIndex(pSound) : pMovie->FindSelSoundIndex(pSound);
    return index < 0 ? -2 : index;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

CShapeGroupParent::CShapeGroupParent() = default;

CShapeGroupParent::CShapeGroupParent(LPCTSTR name)
    : CButtonParent(name)
{
}

CShapeGroupParent::~CShapeGroupParent() = default;

// ---------------------------------------------------------------------------
// Button side

void CShapeGroupParent::ResetButtonSettings()
{
    SetOverState(nullptr);
    SetDownState(nullptr);
    SetUpSound(nullptr);
    SetOverSound(nullptr);
    SetDownSound(nullptr);
    m_nUpSoundLoop = m_nOverSoundLoop = m_nDownSoundLoop = 0;
    m_nHitArea = 100;
    DeleteActions();
    m_bHasStates = 0;
}

// ---------------------------------------------------------------------------
// Copying

CGlyphHolder* CShapeGroupParent::CopyStateDrawing(CGlyphHolder* pHolder) const
{
    return CopyStateHolder(pHolder);
}

void CShapeGroupParent::CopyTo(CShapeParent* pTarget) const
{
    if (pTarget == nullptr || pTarget == this)
        return;
    CShapeParent::CopyTo(pTarget);
    CopyButtonSideTo(pTarget);
}

CShapeParent* CShapeGroupParent::CloneWithName(LPCTSTR name) const
{
    auto* pCopy = new CShapeGroupParent;
    CShapeParent::CopyTo(pCopy);
    pCopy->m_strName = name;
    CopyButtonSideTo(pCopy);
    return pCopy;
}

CShapeParent* CShapeGroupParent::Clone() const
{
    auto* pCopy = new CShapeGroupParent;
    CopyTo(pCopy);
    return pCopy;
}

CShapeParent* CTextGroupParent::CloneWithName(LPCTSTR name) const
{
    auto* pCopy = new CTextGroupParent;
    CopyTo(pCopy);
    pCopy->SetName(name);
    return pCopy;
}

CShapeParent* CTextGroupParent::Clone() const
{
    auto* pCopy = new CTextGroupParent;
    CopyTo(pCopy);
    return pCopy;
}

// ---------------------------------------------------------------------------
// The record

int CShapeGroupParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CShapeGroupParent pointer");
        return 0;
    }
    // Every asset the record names must be in the list being written; one
    // that is not fails the save before anything is written.
    const CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    const int indexes[5] = {HolderIndex(m_pOverState, pMovie, bAllParent),
                            HolderIndex(m_pDownState, pMovie, bAllParent), SoundIndex(m_pUpSound, pMovie, bAllParent),
                            SoundIndex(m_pOverSound, pMovie, bAllParent), SoundIndex(m_pDownSound, pMovie, bAllParent)};
    const char* names[5] = {"m_pOverState", "m_pDownState", "m_pUpSound", "m_pOverSound", "m_pDownSound"};
    for (int i = 0; i < 5; ++i) {
        if (indexes[i] == -2) {
            CString text = bAllParent ? "CShapeGroupParent: bAllParent = TRUE, finding index for "
                                      : "CShapeGroupParent: bAllParent = FALSE, finding index for ";
            text += names[i];
            text += ", Index < 0";
            ctx.WriteBugReport(text);
            ctx.m_bSaveProblem = 1;
            return 0;
        }
    }
    out.Line("$sgp$");
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$hs$", m_bHasStates);
    out.Item("$oh$", indexes[0]);
    out.Item("$dh$", indexes[1]);
    out.Item("$us$", indexes[2]);
    out.Item("$ul$", m_nUpSoundLoop);
    out.Item("$os$", indexes[3]);
    out.Item("$ol$", m_nOverSoundLoop);
    out.Item("$ds$", indexes[4]);
    out.Item("$dl$", m_nDownSoundLoop);
    out.Item("$ha$", m_nHitArea);
    if (!SaveActionRecords(out, pDoc) || !SaveEffectRecords(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CShapeGroupParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeGroupParent";
    if (ctx.m_FileVersion < 49)
        return 1;
    int hasStates = 0;
    int overIndex = -1, downIndex = -1, upSound = -1, overSound = -1, downSound = -1;
    if (!in.ReadIntItem(line, "$hs$", nullptr, nullptr, hasStates, 1)
        || !in.ReadIntItem(line, "$oh$", nullptr, nullptr, overIndex)
        || !in.ReadIntItem(line, "$dh$", nullptr, nullptr, downIndex)
        || !in.ReadIntItem(line, "$us$", nullptr, nullptr, upSound)
        || !in.ReadIntItem(line, "$ul$", nullptr, nullptr, m_nUpSoundLoop)
        || !in.ReadIntItem(line, "$os$", nullptr, nullptr, overSound)
        || !in.ReadIntItem(line, "$ol$", nullptr, nullptr, m_nOverSoundLoop)
        || !in.ReadIntItem(line, "$ds$", nullptr, nullptr, downSound)
        || !in.ReadIntItem(line, "$dl$", nullptr, nullptr, m_nDownSoundLoop)
        || !in.ReadIntItem(line, "$ha$", nullptr, nullptr, m_nHitArea))
        return 0;
    m_bHasStates = hasStates;
    const CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    // An index names an entry of the movie's lists read so far; one that
    // names none fails the read.
    auto holder = [&](int index, LPCTSTR tag, CGlyphHolder*& pOut) {
        pOut = nullptr;
        if (index == -1)
            return true;
        const long long at = static_cast<long long>(index) + ctx.m_nGlyphHolderBase;
        if (index >= 0 && pMovie && at < pMovie->GetGlyphHolderCount())
            pOut = pMovie->GetGlyphHolder(static_cast<int>(at));
        if (!pOut)
            ZivTagStreamError::BadValue(tag, ctx.m_LoadingClass);
        return pOut != nullptr;
    };
    auto sound = [&](int index, LPCTSTR tag, CSwfSound*& pOut) {
        pOut = nullptr;
        if (index == -1)
            return true;
        const long long at = static_cast<long long>(index) + ctx.m_nSoundBase;
        if (index >= 0 && pMovie && at < pMovie->GetSoundCount())
            pOut = pMovie->GetSound(static_cast<int>(at));
        if (!pOut)
            ZivTagStreamError::BadValue(tag, ctx.m_LoadingClass);
        return pOut != nullptr;
    };
    CGlyphHolder* pOver = nullptr;
    CGlyphHolder* pDown = nullptr;
    CSwfSound* pSounds[3] = {};
    if (!holder(overIndex, "$oh$", pOver) || !holder(downIndex, "$dh$", pDown)
        || !sound(upSound, "$us$", pSounds[0]) || !sound(overSound, "$os$", pSounds[1])
        || !sound(downSound, "$ds$", pSounds[2]))
        return 0;
    SetOverState(pOver);
    SetDownState(pDown);
    SetUpSound(pSounds[0]);
    SetOverSound(pSounds[1]);
    SetDownSound(pSounds[2]);
    return 1;
}

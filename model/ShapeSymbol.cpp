#include "model/ShapeSymbol.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/SimpleTransition.h"
#include "file/ZivTagStream.h"
#include "media/SwfSound.h"
#include "model/GlyphParent.h"
#include "model/ModelHost.h"
#include "model/MotionPath.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CShapeSymbol, CButtonParent)
IMPLEMENT_DYNAMIC(CSymbolByFrame, ShapeByFrame)

// ---------------------------------------------------------------------------
// Copy

CGlyphHolder* CShapeSymbol::CopyStateDrawing(CGlyphHolder* pHolder) const
{
    return QxModelHost().CopyStateDrawing(pHolder);
}

CShapeParent* CShapeSymbol::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    if (p)
        p->m_strName = name;
    return p;
}

CTweenShape* CShapeSymbol::CreateCubicTween(CZivProjectFile* pDoc, int position, int antiAlias, COLORREF background,
                                            ShapeByFrame* pFirst, int frames1, ShapeByFrame* pSecond, int frames2,
                                            ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int value)
{
    switch (position) {
    case -1: return CreateTween(pDoc, antiAlias, background, pSecond, frames2, pThird, value);
    case -2: return CreateTween(pDoc, antiAlias, background, pThird, frames3, pFourth, value);
    case -3: return CreateTween(pDoc, antiAlias, background, pFourth, frames3, pFourth, value);
    default: return CreateTween(pDoc, antiAlias, background, pFirst, frames1, pSecond, value);
    }
}

void CShapeSymbol::CopyTo(CShapeParent* pTarget) const
{
    CShapeParent::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    CopyButtonSideTo(pTarget);
    pTarget->SetMorphHintPu(m_bMorphHintPu);
    pTarget->SetMorphHintNu(m_bMorphHintNu);
    pTarget->SetSymbolBc(m_bBc);
}

void CShapeSymbol::DropButtonAssets(CZivMovie* pMovie)
{
    CGlyphHolder* holders[2] = {m_pOverState, m_pDownState};
    SetOverState(nullptr);
    SetDownState(nullptr);
    for (CGlyphHolder* pHolder : holders) {
        if (pHolder && pHolder->GetUseCount() == 0 && pMovie && pMovie->RemoveGlyphHolder(pHolder))
            delete pHolder;
    }
    CSwfSound* sounds[3] = {m_pUpSound, m_pOverSound, m_pDownSound};
    SetUpSound(nullptr);
    SetOverSound(nullptr);
    SetDownSound(nullptr);
    for (CSwfSound* pSound : sounds) {
        if (pSound && pSound->GetUseCount() == 0 && pMovie && pMovie->RemoveSound(pSound))
            delete pSound;
    }
}

// ---------------------------------------------------------------------------
// Record

namespace {

// The position of a state drawing: -1 for none or an empty holder.
int HolderIndex(CZivProjectFile* pDoc, const CGlyphHolder* pHolder, BOOL bAllParent)
{
    if (pDoc == nullptr || pHolder == nullptr || pHolder->GetCurrentShape() == nullptr)
        return -1;
    const CZivMovie* pMovie = QxProjectOf(pDoc)->GetCurrentMovie();
    if (pMovie == nullptr)
        return -1;
    return bAllParent ? pMovie->FindGlyphHolderIndex(pHolder) : pMovie->FindSelGlyphHolderIndex(pHolder);
}

int SoundIndex(CZivProjectFile* pDoc, const CSwfSound* pSound, BOOL bAllParent)
{
    if (pDoc == nullptr || pSound == nullptr)
        return -1;
    const CZivMovie* pMovie = QxProjectOf(pDoc)->GetCurrentMovie();
    if (pMovie == nullptr)
        return -1;
    return bAllParent ? pMovie->FindSoundIndex(pSound) : pMovie->FindSelSoundIndex(pSound);
}


// A holder or sound index read from a file: -1 is none; any other value
// must name an entry of the current movie, else the open fails.
// ReadIndexedValue reads the value line of a tag line already read.
template <class T, class Lookup>
BOOL ReadIndexedValue(ZivInStream& in, char* line, LPCTSTR tag, int base, BOOL bTake, Lookup lookup, T*& pOut)
{
    pOut = nullptr;
    const int index = in.ReadInt(line);
    if (index == -1 || !bTake)
        return 1;
    const long long at = static_cast<long long>(index) + base;
    T* pEntry = index >= 0 && at <= 0x7fffffff ? lookup(static_cast<int>(at)) : nullptr;
    if (pEntry == nullptr) {
        ZivTagStreamError::BadValue(tag, in.Context().m_LoadingClass);
        return 0;
    }
    pOut = pEntry;
    return 1;
}

template <class T, class Lookup>
BOOL ReadIndexed(ZivInStream& in, char* line, LPCTSTR tag, int base, BOOL bTake, Lookup lookup, T*& pOut)
{
    pOut = nullptr;
    if (!in.ExpectTag(line, tag))
        return 0;
    return ReadIndexedValue(in, line, tag, base, bTake, lookup, pOut);
}

} // namespace

int CShapeSymbol::StateSoundIndex(CZivProjectFile* pDoc, const CSwfSound* pSound, BOOL bAllParent)
{
    return SoundIndex(pDoc, pSound, bAllParent);
}

BOOL CShapeSymbol::ReadStateSound(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR tag, CSwfSound*& pSound,
                                  BOOL bTagRead)
{
    ZivRecordContext& ctx = in.Context();
    CZivMovie* pReadMovie = QxRecordMovie(ctx, pDoc);
    auto soundAt = [&](int i) { return pReadMovie ? pReadMovie->GetSound(i) : nullptr; };
    if (bTagRead)
        return ReadIndexedValue(in, line, tag, ctx.m_nSoundBase, 1, soundAt, pSound);
    return ReadIndexed(in, line, tag, ctx.m_nSoundBase, 1, soundAt, pSound);
}

int CShapeSymbol::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeSymbol pointer");
        return 0;
    }
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$hs$", m_bHasStates);
    out.Item("$oh$", HolderIndex(pDoc, m_pOverState, bAllParent));
    out.Item("$dh$", HolderIndex(pDoc, m_pDownState, bAllParent));
    out.Item("$us$", SoundIndex(pDoc, m_pUpSound, bAllParent));
    out.Item("$ul$", m_nUpSoundLoop);
    out.Item("$os$", SoundIndex(pDoc, m_pOverSound, bAllParent));
    out.Item("$ol$", m_nOverSoundLoop);
    out.Item("$ds$", SoundIndex(pDoc, m_pDownSound, bAllParent));
    out.Item("$dl$", m_nDownSoundLoop);
    out.Item("$ha$", m_nHitArea);
    // Written in the escaped form when it holds a line break, so it cannot
    // break the record.
    out.Item("$id$", m_strId);
    out.Item("$pu$", m_bMorphHintPu);
    out.Item("$nu$", m_bMorphHintNu);
    return out.Good() ? 1 : 0;
}

int CShapeSymbol::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeSymbol";
    const int version = ctx.m_FileVersion;
    const BOOL bTextGlyph = IsKindOf(RUNTIME_CLASS(CTextGlyphParent));
    CZivMovie* pReadMovie = QxRecordMovie(ctx, pDoc);
    auto holderAt = [&](int i) { return pReadMovie ? pReadMovie->GetGlyphHolder(i) : nullptr; };
    auto soundAt = [&](int i) { return pReadMovie ? pReadMovie->GetSound(i) : nullptr; };
    if (version >= 14) {
        // Files of these versions may keep fade transitions here: a fade-in,
        // a fade-out, then another fade-in, each optional.
        in.ReadLine(line);
        for (const char* tag : {"$fai$", "$fao$", "$fai$"}) {
            if (std::strcmp(line, tag) != 0)
                continue;
            CEffect* pFade = std::strcmp(tag, "$fao$") == 0 ? static_cast<CEffect*>(new CFadeOut) : new CFadeIn;
            AddTransition(pFade);
            if (!pFade->Load(in, pDoc, line))
                return 0;
            ctx.m_LoadingClass = "CShapeSymbol";
            in.ReadLine(line);
        }
        if (std::strcmp(line, "$hs$") != 0) {
            ZivTagStreamError::ExpectedTag("$hs$", ctx.m_LoadingClass);
            return 0;
        }
        const int hasStates = in.ReadInt(line);
        if (hasStates != 0 && hasStates != 1) {
            ZivTagStreamError::BadValue("$hs$", ctx.m_LoadingClass);
            return 0;
        }
        m_bHasStates = bTextGlyph ? 0 : hasStates;
        CGlyphHolder* pOver = nullptr;
        CGlyphHolder* pDown = nullptr;
        if (!ReadIndexed(in, line, "$oh$", ctx.m_nGlyphHolderBase, !bTextGlyph, holderAt, pOver))
            return 0;
        SetOverState(pOver);
        if (!ReadIndexed(in, line, "$dh$", ctx.m_nGlyphHolderBase, !bTextGlyph, holderAt, pDown))
            return 0;
        SetDownState(pDown);
    }
    if (version >= 16) {
        CSwfSound* pSound = nullptr;
        if (!ReadIndexed(in, line, "$us$", ctx.m_nSoundBase, !bTextGlyph, soundAt, pSound))
            return 0;
        SetUpSound(pSound);
        if (!in.ReadIntItem(line, "$ul$", nullptr, nullptr, m_nUpSoundLoop))
            return 0;
        if (!ReadIndexed(in, line, "$os$", ctx.m_nSoundBase, !bTextGlyph, soundAt, pSound))
            return 0;
        SetOverSound(pSound);
        if (!in.ReadIntItem(line, "$ol$", nullptr, nullptr, m_nOverSoundLoop))
            return 0;
        if (!ReadIndexed(in, line, "$ds$", ctx.m_nSoundBase, !bTextGlyph, soundAt, pSound))
            return 0;
        SetDownSound(pSound);
        if (!in.ReadIntItem(line, "$dl$", nullptr, nullptr, m_nDownSoundLoop))
            return 0;
    }
    if (version >= 17 && !in.ReadIntItem(line, "$ha$", nullptr, nullptr, m_nHitArea))
        return 0;
    if (version >= 36) {
        if (!in.ExpectTag(line, "$id$"))
            return 0;
        m_strId = in.ReadText(line);
    }
    if (version >= 55) {
        if (!in.ReadIntItem(line, "$pu$", nullptr, nullptr, m_bMorphHintPu, 1)
            || !in.ReadIntItem(line, "$nu$", nullptr, nullptr, m_bMorphHintNu, 1))
            return 0;
    }
    return 1;
}

int CShapeSymbol::SaveActionsAndEffects(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (!SaveActionRecords(out, pDoc))
        return 0;
    const CTypedPtrArray<CObArray, CEffect*>* lists[] = {&m_Transitions, &m_SpinRotates, &m_MotionScripts,
                                                        &m_Effects3D,   &m_Filters,     &m_FiltersV10,
                                                        &m_CssEffects};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CEffect* pEffect = pList->GetAt(i);
            if (pEffect == nullptr || !pEffect->Save(out, pDoc))
                return 0;
        }
    }
    if (m_pMotionPath && !m_pMotionPath->Save(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// CSymbolByFrame

CSymbolByFrame::CSymbolByFrame()
{
    m_bPointEditing = 0;
}

CSymbolByFrame::CSymbolByFrame(CShapeParent* pParent, COLORREF body, int ignored, COLORREF border, BOOL bFill)
{
    (void)ignored;
    m_pParent = pParent;
    if (pParent)
        pParent->AddRef();
    m_crBody = body;
    m_nBorderThickness = 0;
    m_crBorder = border;
    m_bFill = bFill ? 1 : 0;
}

BOOL CSymbolByFrame::HasStates() const
{
    return m_pParent ? m_pParent->HasStates() : 0;
}

int CSymbolByFrame::WriteWithTag(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR badText)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport(badText);
        return 0;
    }
    out.Line(tag);
    return CSymbolByFrame::Write(out, pDoc, bAllParent) ? 1 : 0;
}

int CSymbolByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSymbolByFrame pointer");
        return 0;
    }
    if (!ShapeByFrame::Write(out, pDoc, bAllParent))
        return 0;
    out.Item("$sx$", static_cast<double>(m_fScaleX));
    out.Item("$sy$", static_cast<double>(m_fScaleY));
    out.Item("$cos$", static_cast<double>(m_fRotateSkew0));
    out.Item("$sin$", static_cast<double>(m_fRotateSkew1));
    return out.Good() ? 1 : 0;
}

int CSymbolByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!ShapeByFrame::Read(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CSymbolByFrame";
    in.ReadLine(line);
    if (std::strcmp(line, "$sx$") != 0 && std::strcmp(line, "$scale$") != 0 && std::strcmp(line, "$sc$") != 0) {
        ZivTagStreamError::ExpectedTag("$sx$", ctx.m_LoadingClass);
        return 0;
    }
    m_fScaleX = static_cast<float>(in.ReadReal(line));
    if (ctx.m_FileVersion >= 9 && !in.ReadRealItem(line, "$sy$", nullptr, nullptr, m_fScaleY))
        return 0;
    if (ctx.m_FileVersion >= 10) {
        if (!in.ReadRealItem(line, "$cos$", nullptr, nullptr, m_fRotateSkew0)
            || !in.ReadRealItem(line, "$sin$", nullptr, nullptr, m_fRotateSkew1))
            return 0;
    }
    // A matrix the paint and the export cannot compute with is refused.
    for (float v : {m_fScaleX, m_fScaleY, m_fRotateSkew0, m_fRotateSkew1}) {
        if (!std::isfinite(v) || std::fabs(v) > kZivMaxCoordinate) {
            ZivTagStreamError::BadValue("$sx$", ctx.m_LoadingClass);
            return 0;
        }
    }
    return 1;
}

BOOL CSymbolByFrame::TakesDragTransform() const
{
    return !QxMainWindow().bPointEditMode && IsEditable() && IsSelected();
}

void CSymbolByFrame::MirrorX(float x)
{
    if (!TakesDragTransform())
        return;
    m_fX = 2.0f * x - m_fX;
    m_fScaleX = -m_fScaleX;
    m_fRotateSkew1 = -m_fRotateSkew1;
}

void CSymbolByFrame::MirrorY(float y)
{
    if (!TakesDragTransform())
        return;
    m_fY = 2.0f * y - m_fY;
    m_fScaleY = -m_fScaleY;
    m_fRotateSkew0 = -m_fRotateSkew0;
}

void CSymbolByFrame::ScaleAbout(float q, float px, float py)
{
    m_fX = px - (px - m_fX) * q;
    m_fY = py - (py - m_fY) * q;
    m_fScaleX *= q;
    m_fScaleY *= q;
    m_fRotateSkew0 *= q;
    m_fRotateSkew1 *= q;
}

void CSymbolByFrame::ScaleYAbout(float q, float py)
{
    m_fY = py - (py - m_fY) * q;
    m_fScaleY *= q;
    m_fRotateSkew0 *= q;
}

void CSymbolByFrame::RotateFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float s,
                                float c, float fx, float fy)
{
    if (pSource == nullptr || !TakesDragTransform())
        return;
    const float cx = left + (right - left) * fx;
    const float cy = top + (bottom - top) * fy;
    const float x0 = pSource->GetX(), y0 = pSource->GetY();
    m_fX = cx + (x0 - cx) * c + (y0 - cy) * s;
    m_fY = cy + (y0 - cy) * c - (x0 - cx) * s;
    const float a = pSource->GetMatrixA(), d = pSource->GetMatrixB();
    const float b = pSource->GetMatrixC(), t = pSource->GetMatrixD();
    m_fScaleX = s * b + c * a;
    m_fScaleY = c * d - s * t;
    m_fRotateSkew0 = c * b - s * a;
    m_fRotateSkew1 = s * d + c * t;
}

bool CSymbolByFrame::DragFactors(ShapeByFrame* pSource, float e, float f, float g, float h, float& w, float& ht,
                                 float& dx, float& dy)
{
    CRect box;
    pSource->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    w = static_cast<float>(box.right - box.left);
    ht = static_cast<float>(box.bottom - box.top);
    if (w == 0.0f || ht == 0.0f)
        return false;
    dx = w * f - w * e;
    dy = ht * h - ht * g;
    return true;
}

void CSymbolByFrame::StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e,
                                 float f, float g, float h)
{
    if (pSource == nullptr || !TakesDragTransform())
        return;
    float w = 0, ht = 0, dx = 0, dy = 0;
    if (!DragFactors(pSource, e, f, g, h, w, ht, dx, dy))
        return;
    const float x0 = pSource->GetX(), y0 = pSource->GetY();
    m_fX = x0 + f * (x0 - left) + e * (right - x0);
    m_fY = y0 + h * (y0 - top) + g * (bottom - y0);
    float u = 1.0f, v = 1.0f;
    if (std::fabs(dx) > 1.0f && std::fabs(dy) > 1.0f) {
        u = dx / w + 1.0f;
        v = dy / ht + 1.0f;
    } else if (std::fabs(dx) > 1.0f) {
        u = dx / w + 1.0f;
    } else {
        v = dy / ht + 1.0f;
    }
    m_fScaleX = pSource->GetMatrixA() * u;
    m_fScaleY = pSource->GetMatrixB() * v;
    m_fRotateSkew0 = pSource->GetMatrixC() * v;
    m_fRotateSkew1 = pSource->GetMatrixD() * u;
}

void CSymbolByFrame::StretchVerticesFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom,
                                         float e, float f, float g, float h)
{
    if (pSource == nullptr || !TakesDragTransform())
        return;
    const float x0 = pSource->GetX(), y0 = pSource->GetY();
    m_fX = x0 + f * (x0 - left) + e * (right - x0);
    m_fY = y0 + h * (y0 - top) + g * (bottom - y0);
    float w = 0, ht = 0, dx = 0, dy = 0;
    if (!DragFactors(pSource, e, f, g, h, w, ht, dx, dy))
        return;
    float u = 1.0f, v = 1.0f;
    if (std::fabs(dx) > 1.0f) {
        u = dx / w + 1.0f;
        // A squeeze to nothing has no inverse: the other side keeps its size.
        v = u != 0.0f ? 1.0f / u : 1.0f;
    } else {
        v = dy / ht + 1.0f;
        u = v != 0.0f ? 1.0f / v : 1.0f;
    }
    m_fScaleX = pSource->GetMatrixA() * u;
    m_fScaleY = pSource->GetMatrixB() * v;
    m_fRotateSkew0 = pSource->GetMatrixC() * v;
    m_fRotateSkew1 = pSource->GetMatrixD() * u;
}

void CSymbolByFrame::SetMorphHintNu(int hint)
{
    if (IsEditable() && m_pParent)
        m_pParent->SetMorphHintNu(hint);
}

ShapeByFrame* CSymbolByFrame::CloneUnderParent(CShapeParent* pParent)
{
    ShapeByFrame* pCopy = CloneFrame();
    if (pCopy && pParent)
        pCopy->SetParent(pParent);
    return pCopy;
}

void CSymbolByFrame::CopyTo(ShapeByFrame* pTarget)
{
    ShapeByFrame::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    pTarget->SetScaleX(m_fScaleX);
    pTarget->SetScaleY(m_fScaleY);
    pTarget->SetRotateSkew0(m_fRotateSkew0);
    pTarget->SetRotateSkew1(m_fRotateSkew1);
}

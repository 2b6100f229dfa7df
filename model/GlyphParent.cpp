#include "model/GlyphParent.h"

#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CSpriteGlyphParent, CShapeSprite)
IMPLEMENT_DYNCREATE(CSpriteGlyph, CSpriteByFrame)

namespace {

// The movie whose lists a record's indexes refer to: the current movie of
// the project that reads or writes (the document is one), else of pDoc's.
CZivMovie* ListMovie(ZivRecordContext& ctx, CZivProjectFile* pDoc)
{
    if (auto* p = dynamic_cast<CZivProject*>(&ctx))
        return p->GetCurrentMovie();
    return QxCurrentMovieOf(QxProjectOf(pDoc));
}

} // namespace

// ---------------------------------------------------------------------------
// CSpriteGlyphParent

void CSpriteGlyphParent::SetButtonGlyph(BOOL bButton)
{
    m_bButtonGlyph = bButton;
    if (!m_pClipHolder)
        return;
    m_pClipHolder->SetIsButton(bButton);
    if (CZivMovie* pMovie = m_pClipHolder->GetMovie())
        pMovie->m_bButtonMovie = bButton;
}

CShapeParent* CSpriteGlyphParent::Clone() const
{
    auto* p = new CSpriteGlyphParent;
    CShapeSprite::CopyTo(p);
    p->m_bButtonGlyph = m_bButtonGlyph;
    return p;
}

void CSpriteGlyphParent::CopyTo(CShapeParent* pTarget) const
{
    CShapeSprite::CopyTo(pTarget);
    if (pTarget && pTarget != this)
        pTarget->SetButtonGlyph(m_bButtonGlyph);
}

int CSpriteGlyphParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSpriteGlyphParent pointer");
        return 0;
    }
    // A glyph keeps no button states or sounds: the record has no place for
    // them, and the write leaves the object as it is.
    out.Line("$mgp$");
    out.Item("$sf$", m_bButtonGlyph);
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent) || !SaveClipHead(out))
        return 0;
    // Its effects and motion path are kept like those of every other kind.
    return SaveClipTail(out, pDoc, 1);
}

int CSpriteGlyphParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    if (ctx.m_FileVersion >= 50) {
        ctx.m_LoadingClass = "CSpriteGlyphParent";
        if (!in.ReadIntItem(line, "$sf$", nullptr, nullptr, m_bButtonGlyph, 1))
            return 0;
    }
    return CShapeSprite::LoadParent(in, pDoc, line);
}

// ---------------------------------------------------------------------------
// CSpriteGlyph

BOOL CSpriteGlyph::IsButtonGlyph() const
{
    return m_pParent ? m_pParent->IsButtonGlyphParent() : 0;
}

void CSpriteGlyph::MoveContentBy(float dx, float dy)
{
    CKeyFrame* pFrame = GetFirstClipFrame();
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->MoveBy(dx, dy);
    }
}

ShapeByFrame* CSpriteGlyph::CloneFrame()
{
    auto* p = new CSpriteGlyph;
    CSymbolByFrame::CopyTo(p);
    return p;
}

int CSpriteGlyph::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CSpriteGlyph pointer");
        return 0;
    }
    CZivMovie* pListMovie = ListMovie(ctx, pDoc);
    int index = -1;
    if (pListMovie && m_pParent)
        index = bAllParent ? pListMovie->FindSymbolGlyphParent(m_pParent)
                           : pListMovie->FindSelSymbolGlyphParent(m_pParent);
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CSpriteGlyph: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                      : "CSpriteGlyph: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    out.Line("$mg$");
    out.Item("$p$", index);
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$ba$", static_cast<COLORREF>(m_nBodyTransparency));
    out.Item("$sx$", static_cast<double>(m_fScaleX));
    out.Item("$sy$", static_cast<double>(m_fScaleY));
    out.Item("$cos$", static_cast<double>(m_fRotateSkew0));
    out.Item("$sin$", static_cast<double>(m_fRotateSkew1));
    return out.Good() ? 1 : 0;
}

int CSpriteGlyph::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CSpriteGlyph";
    if (!in.ExpectTag(line, "$p$"))
        return 0;
    const int index = in.ReadInt(line);
    CZivMovie* pListMovie = ListMovie(ctx, pDoc);
    const long long at = static_cast<long long>(index) + ctx.m_nSymbolGlyphBase;
    CShapeParent* pParent = pListMovie && index >= 0 && at <= 0x7fffffff
                                ? pListMovie->GetSymbolGlyphParent(static_cast<int>(at))
                                : nullptr;
    // Only a clip glyph can stand behind a clip glyph's record.
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CSpriteGlyphParent))) {
        ZivTagStreamError::BadValue("$p$", ctx.m_LoadingClass);
        return 0;
    }
    SetParent(pParent);
    if (!in.ReadCoordinateItem(line, "$x$", nullptr, nullptr, m_fX)
        || !in.ReadCoordinateItem(line, "$y$", nullptr, nullptr, m_fY)
        || !in.ReadIntItem(line, "$ba$", nullptr, nullptr, m_nBodyTransparency, 0, 255)
        || !in.ReadRealItem(line, "$sx$", nullptr, nullptr, m_fScaleX)
        || !in.ReadRealItem(line, "$sy$", nullptr, nullptr, m_fScaleY)
        || !in.ReadRealItem(line, "$cos$", nullptr, nullptr, m_fRotateSkew0)
        || !in.ReadRealItem(line, "$sin$", nullptr, nullptr, m_fRotateSkew1))
        return 0;
    // A matrix the paint and the export cannot compute with is refused.
    for (float v : {m_fScaleX, m_fScaleY, m_fRotateSkew0, m_fRotateSkew1}) {
        if (!std::isfinite(v) || std::fabs(v) > kZivMaxCoordinate) {
            ZivTagStreamError::BadValue("$sx$", ctx.m_LoadingClass);
            return 0;
        }
    }
    return 1;
}

#include "model/ImportedClip.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <climits>
#include <new>

IMPLEMENT_DYNCREATE(CShapeFlvSprite, CShapeSprite)
IMPLEMENT_DYNCREATE(CFlvSpriteByFrame, CSpriteByFrame)
IMPLEMENT_DYNAMIC(CShapeSpriteImport, CShapeSprite)
IMPLEMENT_DYNAMIC(CSpriteImportByFrame, CSpriteByFrame)
IMPLEMENT_DYNCREATE(CShapeGifSprite, CShapeSpriteImport)
IMPLEMENT_DYNCREATE(CGifSpriteByFrame, CSpriteImportByFrame)
IMPLEMENT_DYNCREATE(CShapeImported3DSprite, CShapeSpriteImport)
IMPLEMENT_DYNCREATE(CImported3DSpriteByFrame, CSpriteImportByFrame)

// The tween makers of the clip kinds differ only in the class they make.
#define QX_CLIP_TWEENS(Class, Tween, MaskTween)                                                                   \
    CTweenShape* Class::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,      \
                                    int tweenCount, ShapeByFrame* pEnd, int value)                                \
    {                                                                                                             \
        return new (std::nothrow) Tween(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);            \
    }                                                                                                             \
    CTweenShape* Class::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,       \
                                        ShapeByFrame* pEnd, int value)                                            \
    {                                                                                                             \
        return new (std::nothrow) MaskTween(pDoc, antiAlias, pStart, tweenCount, pEnd, value);                   \
    }

QX_CLIP_TWEENS(CShapeFlvSprite, CTweenShapeFlvSprite, CTweenMaskFlvSprite)
QX_CLIP_TWEENS(CShapeGifSprite, CTweenShapeGifSprite, CTweenMaskGifSprite)
QX_CLIP_TWEENS(CShapeImported3DSprite, CTweenShapeImported3DSprite, CTweenMaskImported3DSprite)

// ---------------------------------------------------------------------------
// Video clips

CShapeParent* CShapeFlvSprite::GetInnerVideo(BOOL bOnlyShape) const
{
    CZivMovie* pMovie = GetClipMovie();
    if (pMovie == nullptr || pMovie->GetKeyFrameCount() != 1)
        return nullptr;
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    if (pFrame == nullptr || pFrame->GetShapeCount() < 1 || (bOnlyShape && pFrame->GetShapeCount() != 1))
        return nullptr;
    ShapeByFrame* pShape = pFrame->GetShape(0);
    return pShape ? pShape->GetParentShape() : nullptr;
}

int CShapeFlvSprite::GetContentWidth() const
{
    const CShapeParent* pVideo = GetInnerVideo(0);
    return pVideo ? pVideo->GetContentWidth() : 0;
}

int CShapeFlvSprite::GetContentHeight() const
{
    const CShapeParent* pVideo = GetInnerVideo(0);
    return pVideo ? pVideo->GetContentHeight() : 0;
}

void CShapeFlvSprite::SetName(LPCTSTR name)
{
    CShapeSprite::SetName(name);
    if (CShapeParent* pVideo = GetInnerVideo(1))
        pVideo->SetName(name);
}

void CShapeFlvSprite::GetSourcePath(CString& text) const
{
    if (const CShapeParent* pVideo = GetInnerVideo(0))
        pVideo->GetSourcePath(text);
}

void CShapeFlvSprite::SetFilePath(const CString& path)
{
    if (CShapeParent* pVideo = GetInnerVideo(0))
        pVideo->SetSourcePath(path);
}

CShapeParent* CShapeFlvSprite::CloneWithName(LPCTSTR name) const
{
    auto* p = new CShapeFlvSprite(name);
    CopyTo(p);
    return p;
}

CShapeParent* CShapeFlvSprite::Clone() const
{
    auto* p = new CShapeFlvSprite;
    CopyTo(p);
    return p;
}

int CShapeFlvSprite::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeFlvSprite pointer");
        return 0;
    }
    out.Line("$sfv$");
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent) || !SaveClipHead(out))
        return 0;
    return SaveClipTail(out, pDoc, 1);
}

void CFlvSpriteByFrame::SetName(const CString& name)
{
    ShapeByFrame::SetName(name);
    if (auto* pClip = dynamic_cast<CShapeFlvSprite*>(m_pParent)) {
        if (CShapeParent* pVideo = pClip->GetInnerVideo(1))
            pVideo->SetName(name);
    }
}

int CFlvSpriteByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$fcs$", "bad CFlvSpriteByFrame pointer");
}

ShapeByFrame* CFlvSpriteByFrame::CloneFrame()
{
    auto* p = new CFlvSpriteByFrame;
    CSymbolByFrame::CopyTo(p);
    return p;
}

// ---------------------------------------------------------------------------
// The import base

void CShapeSpriteImport::CopyTo(CShapeParent* pTarget) const
{
    CShapeSprite::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    pTarget->SetSourcePath(m_strSourcePath);
    pTarget->SetImportRect(m_ImportRect);
}

int CShapeSpriteImport::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeSpriteImport pointer");
        return 0;
    }
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$lef$", static_cast<int>(m_ImportRect.left));
    out.Item("$top$", static_cast<int>(m_ImportRect.top));
    out.Item("$rig$", static_cast<int>(m_ImportRect.right));
    out.Item("$bot$", static_cast<int>(m_ImportRect.bottom));
    // Escaped when needed, so that any path reads back whole.
    out.Item("$swfp$", m_strSourcePath);
    if (!SaveClipHead(out))
        return 0;
    return SaveClipTail(out, pDoc, 1);
}

int CShapeSpriteImport::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeSpriteImport";
    int sides[4] = {};
    const char* tags[4] = {"$lef$", "$top$", "$rig$", "$bot$"};
    for (int i = 0; i < 4; ++i) {
        if (!in.ReadIntItem(line, tags[i], nullptr, nullptr, sides[i]))
            return 0;
    }
    m_ImportRect.SetRect(sides[0], sides[1], sides[2], sides[3]);
    if (!in.ExpectTag(line, "$swfp$"))
        return 0;
    m_strSourcePath = in.ReadText(line);
    // From "$id$" on the clip's own steps, "$mci$" allowed in place of "$bc$".
    BOOL bMciRead = 0;
    if (!LoadClipHead(in, line, "CShapeSprite", 1, bMciRead))
        return 0;
    return LoadClipMovie(in, pDoc, line, "CShapeSprite", bMciRead);
}

int CSpriteImportByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSpriteImportByFrame pointer");
        return 0;
    }
    return CSymbolByFrame::Write(out, pDoc, bAllParent);
}

void CSpriteImportByFrame::Corners(CPoint origin, float zoom, float x, float y, const float m[4],
                                   CPoint corners[4]) const
{
    CRect r;
    if (m_pParent)
        m_pParent->GetImportRect(r);
    const float px[4] = {static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.right),
                         static_cast<float>(r.left)};
    const float py[4] = {static_cast<float>(r.top), static_cast<float>(r.top), static_cast<float>(r.bottom),
                         static_cast<float>(r.bottom)};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = origin.x + static_cast<int>(zoom * (m[0] * px[i] + m[3] * py[i] + x));
        corners[i].y = origin.y + static_cast<int>(zoom * (m[2] * px[i] + m[1] * py[i] + y));
    }
}

CRect& CSpriteImportByFrame::BoxOf(const CPoint corners[4], CRect& rect)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < 4; ++i) {
        left = std::min(left, static_cast<int>(corners[i].x));
        right = std::max(right, static_cast<int>(corners[i].x));
        top = std::min(top, static_cast<int>(corners[i].y));
        bottom = std::max(bottom, static_cast<int>(corners[i].y));
    }
    if (right == left)
        ++right;
    if (bottom == top)
        ++bottom;
    rect.SetRect(left, top, right, bottom);
    return rect;
}

CRect& CSpriteImportByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                       float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    float x = m_fX, y = m_fY;
    if (bFlag)
        QxFoldOffset(c, d, e, f, g, h, x, y);
    float m[4];
    ComposeMatrix(c, d, e, f, m);
    CPoint corners[4];
    Corners(origin, zoom, x, y, m, corners);
    return BoxOf(corners, rect);
}

CRect& CSpriteImportByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c,
                                              float d, float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

// ---------------------------------------------------------------------------
// Animated GIF clips

CShapeParent* CShapeGifSprite::CloneWithName(LPCTSTR name) const
{
    auto* p = new CShapeGifSprite;
    CopyTo(p);
    p->SetName(name);
    return p;
}

CShapeParent* CShapeGifSprite::Clone() const
{
    auto* p = new CShapeGifSprite;
    CopyTo(p);
    return p;
}

int CShapeGifSprite::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeGifSprite pointer");
        return 0;
    }
    out.Line("$sgs$");
    return CShapeSpriteImport::SaveParent(out, pDoc, bAllParent);
}

int CGifSpriteByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGifSpriteByFrame pointer");
        return 0;
    }
    out.Line("$fgs$");
    return CSpriteImportByFrame::Write(out, pDoc, bAllParent);
}

ShapeByFrame* CGifSpriteByFrame::CloneFrame()
{
    auto* p = new CGifSpriteByFrame;
    CopyTo(p);
    return p;
}

// ---------------------------------------------------------------------------
// Imported 3D model clips

void CShapeImported3DSprite::CopyModelSettingsTo(CShapeParent* pTarget) const
{
    if (pTarget == nullptr)
        return;
    pTarget->Set3dRx(m_nRotX);
    pTarget->Set3dRy(m_nRotY);
    pTarget->Set3dCx(m_nCameraX);
    pTarget->Set3dCy(m_nCameraY);
    pTarget->Set3dCz(m_nCameraZ);
    pTarget->Set3dLp(m_nLoops);
    pTarget->Set3dScale(m_fScale);
    pTarget->Set3dTf(m_strTextureFile);
    pTarget->Set3dTc(m_strTextureClass);
    pTarget->Set3dSq(m_strSequence);
}

void CShapeImported3DSprite::CopyTo(CShapeParent* pTarget) const
{
    CShapeSpriteImport::CopyTo(pTarget);
    CopyModelSettingsTo(pTarget);
}

CShapeParent* CShapeImported3DSprite::CloneWithName(LPCTSTR name) const
{
    auto* p = new CShapeImported3DSprite;
    CopyTo(p);
    p->SetName(name);
    return p;
}

CShapeParent* CShapeImported3DSprite::Clone() const
{
    auto* p = new CShapeImported3DSprite;
    CopyTo(p);
    return p;
}

int CShapeImported3DSprite::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeImported3DSprite pointer");
        return 0;
    }
    out.Line("$si3$");
    out.Item("$rx$", m_nRotX);
    out.Item("$ry$", m_nRotY);
    out.Item("$cx$", m_nCameraX);
    out.Item("$cy$", m_nCameraY);
    out.Item("$cz$", m_nCameraZ);
    out.Item("$lp$", m_nLoops);
    out.Item("$sc$", static_cast<double>(m_fScale));
    out.Item("$tf$", m_strTextureFile);
    out.Item("$tc$", m_strTextureClass);
    out.Item("$sq$", m_strSequence);
    return CShapeSpriteImport::SaveParent(out, pDoc, bAllParent);
}

int CShapeImported3DSprite::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeImported3DSprite";
    const int version = ctx.m_FileVersion;
    if (!in.ReadIntItem(line, "$rx$", nullptr, nullptr, m_nRotX)
        || !in.ReadIntItem(line, "$ry$", nullptr, nullptr, m_nRotY)
        || !in.ReadIntItem(line, "$cx$", nullptr, nullptr, m_nCameraX)
        || !in.ReadIntItem(line, "$cy$", nullptr, nullptr, m_nCameraY)
        || !in.ReadIntItem(line, "$cz$", nullptr, nullptr, m_nCameraZ))
        return 0;
    if (version >= 102 && !in.ReadIntItem(line, "$lp$", nullptr, nullptr, m_nLoops))
        return 0;
    if (!in.ReadRealItem(line, "$sc$", nullptr, nullptr, m_fScale))
        return 0;
    if (!in.ExpectTag(line, "$tf$"))
        return 0;
    m_strTextureFile = in.ReadText(line);
    if (!in.ExpectTag(line, "$tc$"))
        return 0;
    m_strTextureClass = in.ReadText(line);
    if (version >= 102) {
        if (!in.ExpectTag(line, "$sq$"))
            return 0;
        m_strSequence = in.ReadText(line);
    }
    return CShapeSpriteImport::LoadParent(in, pDoc, line);
}

namespace {

// The panel's edits reach the definition only through a selected,
// editable instance.
template <typename Fn>
void SetOnDefinition(ShapeByFrame& shape, Fn fn)
{
    if (shape.IsEditable() && shape.IsSelected() && shape.GetParentShape())
        fn(shape.GetParentShape());
}

} // namespace

void CImported3DSpriteByFrame::Set3dRx(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dRx(value); }); }
void CImported3DSpriteByFrame::Set3dRy(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dRy(value); }); }
void CImported3DSpriteByFrame::Set3dCx(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dCx(value); }); }
void CImported3DSpriteByFrame::Set3dCy(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dCy(value); }); }
void CImported3DSpriteByFrame::Set3dCz(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dCz(value); }); }
void CImported3DSpriteByFrame::Set3dLp(int value) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dLp(value); }); }
void CImported3DSpriteByFrame::Set3dScale(float scale)
{
    SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dScale(scale); });
}
void CImported3DSpriteByFrame::Set3dSq(LPCTSTR text) { SetOnDefinition(*this, [&](CShapeParent* p) { p->Set3dSq(text); }); }

int CImported3DSpriteByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CImported3DSpriteByFrame pointer");
        return 0;
    }
    out.Line("$fi3$");
    return CSpriteImportByFrame::Write(out, pDoc, bAllParent);
}

ShapeByFrame* CImported3DSpriteByFrame::CloneFrame()
{
    auto* p = new CImported3DSpriteByFrame;
    CopyTo(p);
    return p;
}

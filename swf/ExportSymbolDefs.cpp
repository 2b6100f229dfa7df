// The definitions of the symbols that the ActionScript 1/2 frame loop hands
// to their own kinds (QxExport().defineSymbol): a loaded SWF file, a
// component, a video clip, a video object, a text field with its font and
// scroll bar, and a static text with its font and drop shadow. The loop
// itself defines clips, buttons made of timelines and broken-apart texts.
//
// Each kind takes its ids from the running counter in both passes of a clip,
// writing only when definitions are written, so the frames pass meets the
// ids of the definitions pass. The loop reads the writer's failed flag after
// every definition.
//
// Also here: the export view of the symbol kinds that the plain key-frame
// view does not tell apart (loaded SWF, video object, video clip,
// component), installed as the loop's makeTween hook.
#include "swf/ExportSwf.h"

#include "model/ShapeByFrame.h"
#include "model/ShapeFlv.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportDriver.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextFieldByFrame.h"

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// Asked of every object of every key frame: the exact type of the final
// class answers what a cast would, without the walk of the hierarchy.
bool IsVideoObjectDefinition(const CShapeParent* pParent)
{
    return pParent && typeid(*pParent) == typeid(CShapeFlv);
}

// The key-frame view that also answers the symbol kinds of imported and
// generated content.
class CSymbolKindTween : public CKeyFrameTween
{
public:
    using CKeyFrameTween::CKeyFrameTween;

    BOOL IsImportedSwf() const override { return m_pStart->IsSwf(); }
    BOOL IsVideoClip() const override { return m_pStart->IsFlvSprite(); }
    BOOL IsVideoObject() const override { return IsVideoObjectDefinition(m_pParent); }
    BOOL IsComponent() const override { return m_pStart->IsComponent(); }
    CString GetImportedFile() const override
    {
        CString path;
        if (m_pParent)
            m_pParent->GetSourcePath(path);
        return path;
    }
    CString GetImportedQuery() const override
    {
        CString query;
        if (m_pParent)
            m_pParent->GetSwfParameters(query);
        return query;
    }

    // Whether the plain view would miss the kind of this shape.
    static BOOL Covers(const ShapeByFrame* pShape)
    {
        return pShape->IsSwf() || pShape->IsFlvSprite() || pShape->IsComponent()
               || IsVideoObjectDefinition(pShape->GetParentShape());
    }
};

// The font asset's id in the file: its alias's when it is merged into one.
int FontExportId(const CShapeFont* pFont)
{
    if (pFont && pFont->m_pAlias)
        pFont = pFont->m_pAlias;
    return pFont ? pFont->m_nExportId : -1;
}

// Defines the font asset of a text under the id when it has none yet; FALSE
// when the writer failed (the loop then ends the export).
BOOL DefineTextFont(CExportSwf0& writer, int id, CShapeFont* pFont)
{
    CZivProject* pProject = writer.GetProject();
    CZivMovie* pMovie = pProject ? pProject->GetMainMovie() : nullptr;
    if (!pFont || FontExportId(pFont) >= 0 || !pMovie)
        return TRUE;
    return pMovie->ExportSwfFont(id, pFont) && !writer.HasFailed();
}

int DefineTextField(CExportSwf0& writer, int* pCounter, CKeyFrameTween& t, BOOL bDefine, CString& name)
{
    CShapeParent* d = t.GetParent();
    CZivProject* pProject = writer.GetProject();
    int f = ++*pCounter;
    if (writer.GetVersion() >= 6 && (!(pProject && pProject->m_bUnnamedTextFields) || writer.Session().IsNamedText(d))) {
        d->GetName(name);
        writer.Session().GetPlacedName(d, name);
    }
    if (bDefine) {
        if (CShapeFont* pFont = d->GetTextFont()) {
            if (!DefineTextFont(writer, f, pFont))
                return 0;
            f = FontExportId(pFont);
        } else {
            writer.WriteTextFieldFont(t, f);
        }
    } else if (CShapeFont* pFont = d->GetTextFont(); pFont && FontExportId(pFont) >= 0) {
        f = FontExportId(pFont);
    }
    const int c = ++*pCounter;
    if (bDefine)
        writer.WriteDefineEditText(t, c, f);
    // On the ActionScript 3 road the bar is the sprite reserved for its class.
    if (const int reserved = writer.Session().ReservedIdOf(d); d->GetFieldScrollBar() && reserved > 0) {
        t.m_nScrollBarId = reserved;
    } else if (d->GetFieldScrollBar()) {
        const auto* pBox = dynamic_cast<const CTextFieldByFrame*>(t.GetStartShape());
        const int h = pBox ? SwfTrunc(pBox->GetHeight()) : 0;
        const int w = d->GetFieldSwd();
        if (2 * w < h) {
            CString own;
            d->GetName(own);
            if (bDefine) {
                t.m_nScrollBarId = writer.WriteTextFieldScrollBar(pCounter, d, h, own);
            } else {
                // The ids the scroll bar took in the definitions pass; the
                // last is its outer clip.
                *pCounter += 6;
                t.m_nScrollBarId = *pCounter;
            }
        }
    }
    if (bDefine && writer.m_bTemplate)
        writer.WriteTextAttributes(t, f);
    return c;
}

int DefineStaticText(CExportSwf0& writer, int* pCounter, CKeyFrameTween& t, BOOL bDefine)
{
    CShapeParent* d = t.GetParent();
    CShapeFont* pFont = d->GetTextFont();
    int f = ++*pCounter;
    if (bDefine && !DefineTextFont(writer, f, pFont))
        return 0;
    ++*pCounter;
    if (FontExportId(pFont) >= 0)
        f = FontExportId(pFont);

    // A text that spins, rotates or morphs is placed at its centre, so it is
    // defined about that point: its letters start where they start without
    // the effect, at the start of its baseline (the text's origin), not at
    // the corner of its ink.
    double ox = 0.0, oy = 0.0;
    if (t.HasSpinRotateEffect() || t.HasMorphTarget()) {
        double cx = 0.0, cy = 0.0;
        t.CentreAt(0, cx, cy);
        const double unit = d->GetFontSize() / 51.0;
        if (unit != 0.0) {
            ox = (cx - t.GetX(0)) / unit;
            oy = (cy - t.GetY(0)) / unit;
        }
    }
    if (d->HasShadow()) {
        const int s = *pCounter;
        if (bDefine)
            writer.WriteTweenTextAt(t, s, f, ox, oy, d->GetShadowColor(), d->GetShadowTransparency());
        d->m_nShadowCharId = static_cast<WORD>(s);
        ++*pCounter;
    }
    const int c = *pCounter;
    if (bDefine) {
        writer.WriteTweenText(t, c, f, ox, oy);
        if (writer.m_bTemplate)
            writer.WriteTextAttributes(t, f);
    }
    return c;
}

int DefineSymbol(CExportSwf0& writer, int* pCounter, CExportTween& tween, BOOL bDefine, BOOL bClip,
                 CString& name)
{
    (void)bClip;
    auto* pTween = dynamic_cast<CKeyFrameTween*>(&tween);
    CShapeParent* d = tween.GetParent();
    if (!pTween || !d)
        return 0;
    CKeyFrameTween& t = *pTween;
    d->m_nShadowCharId = 0;
    CString own;
    d->GetName(own);
    writer.Session().GetPlacedName(d, own);

    if (t.IsImportedSwf()) {
        name = own;
        // A file kept as bytes has the sprite the program reserved for its
        // class.
        if (const int reserved = writer.Session().ReservedIdOf(d); reserved > 0)
            return reserved;
        // The file is loaded into this clip when it is placed.
        const int c = ++*pCounter;
        if (bDefine)
            writer.WriteEmptySprite(c);
        return c;
    }
    if (t.IsComponent()) {
        const int c = ++*pCounter;
        name = own;
        if (bDefine)
            writer.WriteComponentSprite(c, t.GetStartShape());
        return c;
    }
    if (t.IsVideoClip() || t.IsSprite()) {
        // Written by the clip pre-passes; on the ActionScript 3 road a
        // video plays in the sprite reserved for its class.
        name = own;
        const int reserved = t.IsVideoClip() ? writer.Session().ReservedIdOf(d) : 0;
        return reserved > 0 ? reserved : d->GetClipExportId();
    }
    if (t.IsVideoObject()) {
        const int c = ++*pCounter;
        name = own;
        if (bDefine)
            writer.WriteDefineVideoStream(t, c);
        return c;
    }
    if (t.IsTextField())
        return DefineTextField(writer, pCounter, t, bDefine, name);
    if (t.IsText())
        return DefineStaticText(writer, pCounter, t, bDefine);
    return 0;
}

// The makeTween hook of this file: the kinds above first, any view that was
// installed before it for the rest.
struct SymbolTweenMaker
{
    std::function<std::unique_ptr<CExportTween>(ShapeByFrame*, ShapeByFrame*, int)> previous;
    std::unique_ptr<CExportTween> operator()(ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount) const
    {
        if (pStart && pStart->GetParentShape() && CSymbolKindTween::Covers(pStart))
            return std::make_unique<CSymbolKindTween>(pStart, pEnd, tweenCount);
        return previous ? previous(pStart, pEnd, tweenCount) : nullptr;
    }
};

} // namespace

void QxInstallSymbolExportHooks()
{
    QxExportHooks& hooks = QxExport();
    if (!hooks.defineSymbol)
        hooks.defineSymbol = DefineSymbol;
    if (!hooks.makeTween.target<SymbolTweenMaker>())
        hooks.makeTween = SymbolTweenMaker{hooks.makeTween};
}

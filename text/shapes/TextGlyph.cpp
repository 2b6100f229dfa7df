#include "text/shapes/TextGlyph.h"

#include "model/ZivProject.h"
#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"

#include <climits>
#include <cstring>

IMPLEMENT_DYNCREATE(CTextGlyphParent, CShapeText)
IMPLEMENT_DYNCREATE(CTextGlyph, CTextByFrame)

// ---------------------------------------------------------------------------
// The definition

CShapeParent* CTextGlyphParent::Clone() const
{
    auto* pClone = new CTextGlyphParent;
    CShapeText::CopyTo(pClone);
    return pClone;
}

CShapeParent* CTextGlyphParent::CloneWithName(LPCTSTR name) const
{
    CShapeParent* pClone = Clone();
    pClone->SetName(name ? name : "");
    return pClone;
}

int CTextGlyphParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextGlyphParent pointer");
        return 0;
    }
    out.Line("$tgp$");
    SetHasStates(0);
    SetOverState(nullptr);
    SetDownState(nullptr);
    SetUpSound(nullptr);
    SetOverSound(nullptr);
    SetDownSound(nullptr);
    if (!CShapeSymbol::SaveParent(out, pDoc, bAllParent))
        return 0;
    if (!SaveTextFields(out, pDoc, bAllParent, "CTextGlyphParent"))
        return 0;
    return out.Good() ? 1 : 0;
}

int CTextGlyphParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeText::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CTextGlyphParent";
    return 1;
}

// ---------------------------------------------------------------------------
// The drawing

ShapeByFrame* CTextGlyph::CloneFrame()
{
    auto* pClone = new CTextGlyph;
    CopyTo(pClone);
    return pClone;
}

int CTextGlyph::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextGlyph pointer");
        return 0;
    }
    out.Line("$tg$");
    int index = -1;
    if (pDoc) {
        if (bAllParent) {
            index = QxProjectOf(pDoc)->GetSymbolGlyphParentIndex(m_pParent);
        } else if (CZivMovie* pMovie = QxProjectOf(pDoc)->GetCurrentMovie()) {
            index = pMovie->FindSelSymbolGlyphParent(m_pParent);
        }
    }
    if (index < 0) {
        const char* text = bAllParent ? "CTextGlyph: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                      : "CTextGlyph: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0";
        if (pDoc)
            QxRecordContextOf(pDoc)->WriteBugReport(text);
        else
            out.Context().WriteBugReport(text);
        return 0;
    }
    out.Item("$p$", index);
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$bc$", m_crBody);
    out.Item("$ba$", m_nBodyTransparency);
    out.Item("$sx$", static_cast<double>(m_fScaleX));
    out.Item("$sy$", static_cast<double>(m_fScaleY));
    out.Item("$cos$", static_cast<double>(m_fRotateSkew0));
    out.Item("$sin$", static_cast<double>(m_fRotateSkew1));
    return out.Good() ? 1 : 0;
}

int CTextGlyph::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CTextGlyph";
    const int version = ctx.m_FileVersion;

    auto expect = [&](LPCTSTR tag, LPCTSTR longTag, LPCTSTR longTag2, LPCTSTR shown, LPCTSTR className) {
        in.ReadLine(line);
        if (std::strcmp(line, tag) == 0 || (longTag && std::strcmp(line, longTag) == 0)
            || (longTag2 && std::strcmp(line, longTag2) == 0))
            return true;
        ZivTagStreamError::ExpectedTag(shown, className);
        return false;
    };
    if (!expect("$p$", "$parent$", nullptr, "$parent$", "ShapeByFrame"))
        return 0;
    const int index = in.ReadInt(line);
    // The definition must be a text the file brought among the symbol-glyph
    // definitions.
    CShapeParent* pParent = nullptr;
    if (pDoc && index >= 0) {
        const long long at = static_cast<long long>(QxProjectOf(pDoc)->m_InsertOffsets[qxBaseSymbolGlyphParents]) + index;
        if (at <= INT_MAX)
            pParent = QxProjectOf(pDoc)->GetSymbolGlyphParent(static_cast<int>(at));
    }
    if (!pParent || !pParent->IsText()) {
        ZivTagStreamError::BadValue("$p$", "CTextGlyph");
        return 0;
    }
    SetParent(pParent);

    auto readCoordinate = [&](LPCTSTR tag, LPCTSTR longTag, float& value) {
        if (!expect(tag, longTag, nullptr, longTag, "ShapeByFrame"))
            return false;
        const double v = in.ReadReal(line);
        if (!(v >= -kZivMaxCoordinate && v <= kZivMaxCoordinate)) {
            ZivTagStreamError::BadValue(tag, "CTextGlyph");
            return false;
        }
        value = static_cast<float>(v);
        return true;
    };
    if (!readCoordinate("$x$", "$xtranslate$", m_fX) || !readCoordinate("$y$", "$ytranslate$", m_fY))
        return 0;
    if (!expect("$bc$", "$bodycolor$", nullptr, "$bodycolor$", "ShapeByFrame"))
        return 0;
    m_crBody = static_cast<COLORREF>(in.ReadInt(line));
    if (!expect("$ba$", "$bodytrans$", nullptr, "$bodytrans$", "ShapeByFrame"))
        return 0;
    m_nBodyTransparency = in.ReadInt(line);
    if (!expect("$sx$", "$scale$", "$sc$", "$sx$", "CTextByFrame"))
        return 0;
    m_fScaleX = static_cast<float>(in.ReadReal(line));
    if (version > 8) {
        if (!expect("$sy$", nullptr, nullptr, "$sy$", "CTextByFrame"))
            return 0;
        m_fScaleY = static_cast<float>(in.ReadReal(line));
    }
    if (version > 9) {
        if (!expect("$cos$", nullptr, nullptr, "$cos$", "CTextByFrame"))
            return 0;
        m_fRotateSkew0 = static_cast<float>(in.ReadReal(line));
        if (!expect("$sin$", nullptr, nullptr, "$sin$", "CTextByFrame"))
            return 0;
        m_fRotateSkew1 = static_cast<float>(in.ReadReal(line));
    }
    return in.Failed() ? 0 : 1;
}

#include "text/fonts/GlyphCreation.h"

#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "platform/FontOutline.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/Glyph.h"
#include "text/fonts/ShapeFont.h"

#include <cstring>
#include <unordered_set>

namespace {

// The font asset whose face outlines a character of the given font: the
// font itself, except for a character above 255 in a font of character set
// 0, which takes the system face and character set (an asset of that face
// is found or added to the movie).
CShapeFont* OutlineFont(CZivProject* pProject, CShapeFont* pFont, UINT code)
{
    if (pFont->m_nCharSet != 0 || code <= 255 || !pProject)
        return pFont;
    const CString face = QxModelHost().GetUiFontName();
    const int charSet = QxModelHost().GetUiFontCharSet();
    CZivProject& project = *pProject;
    CShapeFont* pSystem =
        project.FindFont(face, pFont->m_nWeight, pFont->m_bItalic, charSet, pFont->m_nHeightMode, 0, 0);
    if (!pSystem) {
        pSystem = new CShapeFont(face, pFont->m_nWeight, pFont->m_bItalic, charSet, pFont->m_nHeightMode);
        project.AddFont(pSystem);
        // Without a movie the project keeps nothing: the glyph's own font
        // stands in.
        if (project.GetFontIndex(pSystem) < 0) {
            delete pSystem;
            return pFont;
        }
    }
    return pSystem;
}

void CopyFaceName(LOGFONT& logFont, const CString& face)
{
    std::memset(logFont.lfFaceName, 0, sizeof logFont.lfFaceName);
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
}

} // namespace

BOOL QxCreateGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text, BOOL bLibrary,
                    QxGlyphCreation* pResult)
{
    return QxCreateProjectGlyphs(pDoc ? QxProjectOf(pDoc) : nullptr, logFont, pFont, text, bLibrary, pResult);
}

BOOL QxCreateProjectGlyphs(CZivProject* pProject, LOGFONT& logFont, CShapeFont* pFont, const CString& text,
                           BOOL bLibrary, QxGlyphCreation* pResult)
{
    QxGlyphCreation local;
    QxGlyphCreation& result = pResult ? *pResult : local;
    // An ordinary glyph parent belongs to the current movie.
    if (!pFont || (!bLibrary && (!pProject || !pProject->GetCurrentMovie())))
        return FALSE;
    logFont.lfHeight = pFont->m_nHeightMode == 1 ? -kGlyphDesignHeight : kGlyphDesignHeight;
    // After the first few characters, the codes the font has glyphs for are
    // taken once, so that a long text does not walk the font's glyphs for
    // each of its characters; nothing but this changes them meanwhile.
    constexpr int kWalkedLookUps = 8;
    int lookUps = 0;
    std::unordered_set<UINT> codes;
    const auto hasGlyph = [&](UINT code) {
        if (lookUps < kWalkedLookUps) {
            ++lookUps;
            return pFont->HasGlyph(code) != 0;
        }
        if (lookUps == kWalkedLookUps) {
            ++lookUps;
            for (int i = 0; i < pFont->GetGlyphCount(); ++i) {
                if (const CCharGlyph* pGlyph = pFont->GetGlyph(i))
                    codes.insert(pGlyph->GetCharacterCode());
            }
        }
        return codes.count(code) != 0;
    };
    const char* p = text.GetString();
    const size_t size = static_cast<size_t>(text.GetLength());
    for (size_t pos = 0; pos < size;) {
        int length = 0;
        const UINT code = DecodeChar(p + pos, size - pos, &length);
        const size_t at = pos;
        pos += static_cast<size_t>(length > 0 ? length : 1);
        // Line breaks get no glyph; a character is read once per font.
        if (code == '\n' || code == '\r' || hasGlyph(code))
            continue;
        const CString character(std::string(p + at, static_cast<size_t>(length)).c_str());
        CShapeFont* pOutlineFont = code == ' ' ? pFont : OutlineFont(pProject, pFont, code);
        LOGFONT described = logFont;
        described.lfCharSet = static_cast<BYTE>(pOutlineFont->m_nCharSet);
        described.lfPitchAndFamily = 0;
        CopyFaceName(described, pOutlineFont->m_strFontName);

        CGlyph reader;
        const BOOL bRead = reader.LoadGlyph(code, nullptr, &described, pOutlineFont);
        if (reader.IsSubstitute() && result.substituteFace.IsEmpty())
            result.substituteFace = reader.GetFaceUsed();
        // An outline that cannot be read is not kept as an empty glyph: the
        // character is reported and read again next time.
        if (!bRead) {
            result.unreadable.push_back(code);
            continue;
        }

        const CString name = QxGlyphParentName(code, character);
        CGlyphParent* pParent = bLibrary ? new CLibFontGlyphParent(name) : new CGlyphParent(name);
        CCharGlyph* pGlyph = nullptr;
        if (bLibrary) {
            pFont->AddGlyphParent(pParent);
            pGlyph = new CLibFontCharGlyph(pParent, code, kGlyphBodyColor, 1, kGlyphOutlineColor, 1);
        } else {
            pParent->AssignNextLevelIn(pProject->GetCurrentMovie());
            pProject->AddTextParent(pParent);
            pGlyph = new CCharGlyph(pParent, code, kGlyphBodyColor, 1, kGlyphOutlineColor, 1);
        }
        pGlyph->SetCodePoint(static_cast<int>(code));
        pFont->AddGlyph(pGlyph);
        if (lookUps > kWalkedLookUps)
            codes.insert(pGlyph->GetCharacterCode());
        pGlyph->SetAdvance(static_cast<float>(reader.GetCellIncX()));
        if (code == ' ') {
            pGlyph->SetVerticalExtent(kBlankGlyphY1, kBlankGlyphY2);
        } else {
            reader.BuildVertices(pGlyph);
            const float top = static_cast<float>(reader.GetGlyphOriginY());
            pGlyph->SetVerticalExtent(top - static_cast<float>(reader.GetBlackBoxY()), top);
        }
        ++result.added;
    }
    return TRUE;
}

LOGFONT QxDesignLogFont(const CShapeFont& font)
{
    LOGFONT lf{};
    lf.lfHeight = font.m_nHeightMode == 1 ? -kGlyphDesignHeight : kGlyphDesignHeight;
    lf.lfWeight = font.m_nWeight;
    lf.lfItalic = font.m_bItalic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(font.m_nCharSet);
    lf.lfQuality = 2;   // proof quality
    CopyFaceName(lf, font.m_strFontName);
    return lf;
}

int QxMeasureLineHeight(const LOGFONT& logFont)
{
    COutlineFont font;
    TEXTMETRIC metrics{};
    if (!font.CreateFontIndirect(&logFont) || !font.GetTextMetrics(&metrics))
        return 0;
    return static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading);
}

CString QxGlyphParentName(UINT code, const CString& character)
{
    switch (code) {
    case ' ': return "space";
    case 7: return "bell";
    case 12: return "formfeed";
    case 9: return "horizontal tab";
    case 11: return "vertical tab";
    case 10: return "new line";
    case 13: return "carriage return";
    case '\'': return "single quote";
    case '"': return "double quote";
    case '\\': return "backslash";
    default: return character;
    }
}

// The fonts that Embed metadata carries into an ActionScript 3 movie: a
// TrueType file read for the time of the export under the metadata's font
// name (never installed), or a library font named by its description.
#include "swf/ExportAS3.h"

#include "app/ZivDoc.h"
#include "platform/FontOutline.h"
#include "platform/MessageBox.h"
#include "script/as3/EmbedBytesAS3.h"
#include "swf/ExportSwf.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kEmbedFontWeight = 400;
constexpr int kEmbedFontHeightMode = 1;

// The characters an embedded font carries: printable ASCII and the Latin-1
// letters and signs, as UTF-8.
CString EmbeddedCharacters()
{
    std::string text;
    for (unsigned code = 0x20; code <= 0xFF; ++code) {
        if (code >= 0x7F && code < 0xA0)
            continue;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return CString(text.c_str());
}

// The face of the name is installed (not a stand-in of the matching).
bool IsInstalledFace(const CString& faceName)
{
    LOGFONT logFont{};
    logFont.lfHeight = -51;
    logFont.lfWeight = kEmbedFontWeight;
    std::strncpy(logFont.lfFaceName, faceName.GetString(), LF_FACESIZE - 1);
    COutlineFont font;
    return font.CreateFontIndirect(&logFont) && !font.IsSubstitute();
}

int WriteTrueTypeFont(CZivProject& project, CExportSwf0& writer, const CEmbedBytes& embed, int id)
{
    CString faceName = embed.m_strFontName;
    if (faceName.IsEmpty())
        faceName = embed.m_strClassName;
    faceName = faceName.Left(LF_FACESIZE - 1);
    const bool bAdded = !IsInstalledFace(faceName);
    if (bAdded && !QxAddFontFile(embed.m_strSource, faceName)) {
        AfxMessageBox("Unable to add font specified in Embed statement. -- " + embed.m_strSource, MB_OK);
        return -1;
    }
    auto pFont = std::make_unique<CShapeFont>(faceName, kEmbedFontWeight, FALSE, 0, kEmbedFontHeightMode);
    pFont->SetF2(1);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(QxDocumentOf(&project), logFont, pFont.get(), EmbeddedCharacters(), TRUE);
    pFont->MeasureLineHeight();
    if (bAdded)
        QxRemoveFontFile(faceName);
    writer.WriteDefineFont2(pFont.get(), id);
    return id;
}

// A library font's description: face#weight#italic#character set.extension.
int WriteLibraryFont(const CZivProject& project, CExportSwf0& writer, const CEmbedBytes& embed, int id)
{
    const CString& text = embed.m_strSource;
    int marks[3] = {-1, -1, -1};
    for (int k = 0, from = 0; k < 3; ++k) {
        marks[k] = text.Find('#', from);
        if (marks[k] < 0)
            return 0;
        from = marks[k] + 1;
    }
    const int dot = text.Find('.', marks[2] + 1);
    const CString face = text.Left(marks[0]);
    const int weight = std::atoi(text.Mid(marks[0] + 1, marks[1] - marks[0] - 1).GetString());
    const int italic = std::atoi(text.Mid(marks[1] + 1, marks[2] - marks[1] - 1).GetString());
    const int charSet =
        std::atoi((dot < 0 ? text.Mid(marks[2] + 1) : text.Mid(marks[2] + 1, dot - marks[2] - 1)).GetString()) & 0xFF;
    for (int i = 0; i < project.GetLibFontCount(); ++i) {
        CShapeFont* pFont = project.GetLibFont(i);
        if (pFont && pFont->GetFontName() == face && pFont->GetCharSet() == charSet
            && (pFont->IsItalic() != 0) == (italic != 0) && pFont->GetWeight() == weight) {
            // A font the movie has written already (for a text, or with the
            // library's assets ahead of the movie) is that one tag.
            CShapeFont* pWritten = pFont->m_pAlias ? pFont->m_pAlias : pFont;
            if (pWritten->m_nExportId > 0)
                return pWritten->m_nExportId;
            writer.WriteDefineFont2(pFont, id);
            pWritten->m_nExportId = id;
            return id;
        }
    }
    return 0;
}

} // namespace

int QxWriteEmbeddedFont(CZivProject& project, CExportSwf0& writer, const CEmbedBytes& embed, int id)
{
    CString source = embed.m_strSource;
    source.TrimRight();
    return CZivProject::HasExtension(source, "ttf") ? WriteTrueTypeFont(project, writer, embed, id)
                                                    : WriteLibraryFont(project, writer, embed, id);
}

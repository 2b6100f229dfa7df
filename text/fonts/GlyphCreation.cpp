#include "text/fonts/GlyphCreation.h"

#include "text/fonts/ShapeFont.h"

#include <cstring>

LOGFONT QxDesignLogFont(const CShapeFont& font)
{
    LOGFONT lf{};
    lf.lfHeight = font.m_nHeightMode == 1 ? -kGlyphDesignHeight : kGlyphDesignHeight;
    lf.lfWeight = font.m_nWeight;
    lf.lfItalic = font.m_bItalic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(font.m_nCharSet);
    lf.lfQuality = 2;   // proof quality
    std::strncpy(lf.lfFaceName, font.m_strFontName, LF_FACESIZE - 1);
    return lf;
}

int QxMeasureLineHeight(const LOGFONT& logFont)
{
    // Measured through the outline reader once it is in place.
    (void)logFont;
    return 0;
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

// The glyph creation of the text tools: for every character of a text that
// a font asset lacks, read its outline from the installed face and keep it in
// the asset as a character glyph on a new glyph parent. The asset is thus a
// cache: each character is read once per font, and a text "AAA" followed by
// "BA" reads only B the second time.
//
// Every outline is read at the design height (51, or -51 for a font of
// height mode 1) whatever the size of the text. Line breaks get no glyph; a
// blank keeps its advance and the empty vertical range (5000, -5000). A
// character whose outline cannot be read gets no glyph (an empty one would
// stay in the font for good and show nothing): it is reported in
// QxGlyphCreation::unreadable and read again by the next text that has it.
#pragma once

#include "platform/Gdi.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CShapeFont;
class CZivProjectFile;
class CZivProject;

// What one run of the glyph creation did.
struct QxGlyphCreation
{
    int added = 0;                        // glyphs added to the font
    std::vector<UINT> unreadable;         // codes whose outline could not be read
    // The face that outlines came from when the asked one is not installed
    // (fontconfig's substitute); empty when the face was found.
    CString substituteFace;
};

// The colours a new glyph takes: the tools' default body (white) and
// outline (black) colours, outline thickness 1, filled.
constexpr COLORREF kGlyphBodyColor = 0x00FFFFFF;
constexpr COLORREF kGlyphOutlineColor = 0;

// Adds the glyphs the font lacks for the text. logFont is the caller's face
// description (weight, italic, character set, quality, face name); its
// height is set to the design height. bLibrary: the font is a library font
// (its glyph parents go into the font, not into the current movie). The
// movie is the document's current movie; a character above 255 in a font of
// character set 0 is outlined in the system face (a font asset of the
// system face is found or added for it), the glyph still going into the
// given font. Returns TRUE; FALSE only without a font or document.
BOOL QxCreateGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text, BOOL bLibrary,
                    QxGlyphCreation* pResult = nullptr);
// The same for the project's current movie (a project without a window).
BOOL QxCreateProjectGlyphs(CZivProject* pProject, LOGFONT& logFont, CShapeFont* pFont, const CString& text,
                           BOOL bLibrary, QxGlyphCreation* pResult = nullptr);

// The face description of the outlines of a font asset: its face name
// (first 31 characters), weight, italic and character set at the design
// height (-51 for height mode 1), proof quality.
LOGFONT QxDesignLogFont(const CShapeFont& font);
// The height plus external leading of the described face.
int QxMeasureLineHeight(const LOGFONT& logFont);

// The name a glyph parent gets for a character ("space", "horizontal tab",
// "backslash", ... or the character itself).
CString QxGlyphParentName(UINT code, const CString& character);

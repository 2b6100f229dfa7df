// The embedded fonts of an imported SWF: each DefineFont, DefineFont2 or
// DefineFont3 becomes a font asset whose glyphs hold the SWF outlines and
// the characters of the font's code table (and the tag keeps the font's
// layout, which lays out a text field set in it). The font waits here until a
// text takes it; one that no text took is freed with its glyphs.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CShapeFont;
class CZivMovie;

class CFontTagObject
{
public:
    CFontTagObject(int id, CShapeFont* pFont) : m_Id(id), m_pFont(pFont) {}
    ~CFontTagObject() { ReleaseIfUnused(); }
    CFontTagObject(const CFontTagObject&) = delete;
    CFontTagObject& operator=(const CFontTagObject&) = delete;

    // Frees the font, its glyphs and their parents unless a text took it.
    void ReleaseIfUnused();
    CShapeFont* GetFont() const { return m_pFont; }

    int m_Id;
    // The glyphs a DefineFont defined, for the DefineFontInfo that follows
    // it (kept with the font, so an id used twice cannot mix them up).
    int m_nGlyphCount = 0;
    BOOL m_Used = FALSE;
    CZivMovie* m_Movie = nullptr;
    // The last text record read for the font had an advance above 65 (in
    // the 51-unit em of the glyphs): its texts take the installed face.
    BOOL m_bWideAdvance = FALSE;
    // The layout of a DefineFont2 or DefineFont3 that has one, in the
    // units of the font's outlines (m_nEmUnits to the em): each glyph's
    // advance, the ascent, descent and leading.
    BOOL m_bLayout = FALSE;
    int m_nEmUnits = 1024;
    int m_nAscent = 0, m_nDescent = 0, m_nLeading = 0;
    std::vector<int> m_Advances;

private:
    CShapeFont* m_pFont;   // owned until used
};

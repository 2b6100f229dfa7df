// The embedded fonts of an imported SWF: each DefineFont, DefineFont2 or
// DefineFont3 becomes a font asset whose glyphs hold the SWF outlines and
// the characters of the font's code table. The font waits here until a
// text takes it; one that no text took is freed with its glyphs.
#pragma once

#include "platform/WinTypes.h"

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

private:
    CShapeFont* m_pFont;   // owned until used
};

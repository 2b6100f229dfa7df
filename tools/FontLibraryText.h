// CFontLibraryText: the text tool of the font library. It asks the author
// for the face of a new library font in the "Add Font" dialog and keeps the
// choice (face, listed name, weight, italic, size, character set) for the
// glyph building that follows (CreateGlyphs in library mode).
#pragma once

#include "tools/TextTool.h"

class CShapeFont;

class CFontLibraryText : public CTextTool
{
    DECLARE_DYNAMIC(CFontLibraryText)
public:
    static constexpr UINT kItemTextId = 2861; // "Item 1"

    CFontLibraryText(const CString& faceName, const CString& secondName, int nWeight, BOOL bItalic, int nSize,
                     BYTE nCharSet, CMainFrame* pMainFrame);

    // Opens the "Add Font" dialog on the tool's font; after OK takes the
    // choice back and answers TRUE.
    BOOL ChooseFont();

    BYTE GetCharSet() const { return m_nCharSet; }
    BOOL IsItalic() const { return m_bItalic; }
    int GetWeight() const { return m_nWeight; }
    const CString& GetFaceName() const { return m_strFaceName; }
    const CString& GetSecondName() const { return m_strAltFaceName; }
    int GetSize() const { return m_nSize; }
    BOOL IsChosen() const { return m_bChosen; }

private:
    BOOL m_bChosen = FALSE;
};

// The font library's "Add Font": asks the author for the face of a new
// library font through the tool and makes the font with the glyphs of every
// character of its character set; null when cancelled.
CShapeFont* QxChooseLibraryFont();

// CShapeFont: a font asset of a movie, described by its face name and style.
// Texts that show it count their uses; the movie's clean-up deletes a font
// that nothing uses any more.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CShapeFont : public CObject
{
    DECLARE_DYNAMIC(CShapeFont)
public:
    CShapeFont() = default;
    CShapeFont(const CString& faceName, int weight, BOOL bItalic, int charSet)
        : m_strFontName(faceName), m_nWeight(weight), m_bItalic(bItalic), m_nCharSet(charSet) {}
    ~CShapeFont() override = default;

    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    const CString& GetFontName() const { return m_strFontName; }
    int GetWeight() const { return m_nWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    int GetCharSet() const { return m_nCharSet; }
    // Whether the other font shows text the same way: same face, style and
    // sizing (the export and use state aside).
    bool HasSameLook(const CShapeFont& other) const
    {
        return m_strFontName == other.m_strFontName && m_bSmallText == other.m_bSmallText && m_nF2 == other.m_nF2
               && m_bItalic == other.m_bItalic && m_nWeight == other.m_nWeight && m_nCharSet == other.m_nCharSet
               && m_nHeightMode == other.m_nHeightMode;
    }

    CString m_strFontName;    // face name
    int m_nWeight = 400;      // $w$
    BOOL m_bItalic = 0;       // $i$
    int m_nCharSet = 0;       // $cs$
    int m_nHeightMode = 0;    // $u$
    BOOL m_bSmallText = 0;    // $sm$
    int m_nF2 = 0;            // $f2$
    BOOL m_bFromSwf = 0;      // $swi$: taken over from an imported SWF file
    // Export state: the character id of the running export (-1 before it
    // defines the font), the equal font it was merged into, and the shared
    // copy that stands for it in the export.
    int m_nExportId = -1;
    CShapeFont* m_pAlias = nullptr;
    CShapeFont* m_pSharedCopy = nullptr;

protected:
    int m_nUseCount = 0;
};

// CGlyph: reads one character's outline from an installed face and turns
// it into the line and curve vertices of a shape with vertices (the
// character glyph a font asset keeps). The text tools make one for each new
// character: LoadGlyph reads the outline, BuildVertices appends its
// vertices, and GetCellIncX and the glyph metrics give the advance width
// and the vertical extent.
//
// Units: the caller's logical font is 51 units high (cell height, or the
// character height when negative), so outlines, advances and line heights
// are in the design units of text. Outline y grows upward; vertex y grows
// downward with the baseline at 0.
//
// CBufferGlyph: the same reader where a tool only needs a blank's metrics.
#pragma once

#include "platform/FontOutline.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"

class CDC;
class CShapeFont;
class ShapeByFrame;

class CGlyph
{
public:
    CGlyph();
    virtual ~CGlyph();
    CGlyph(const CGlyph&) = delete;
    CGlyph& operator=(const CGlyph&) = delete;

    BOOL IsLoaded() const { return m_bLoaded; }
    // Reads the outline of the character (a Unicode code point) in the
    // face the logical font describes; TRUE when a complete outline is held
    // afterwards (a blank holds an empty one). The device context is not
    // needed here (outlines do not depend on the device) and may be null.
    // With a font asset and a font, the asset's line height becomes the
    // face's height plus its external leading, even when the outline
    // cannot be read. The glyph metrics are filled whenever the face could
    // tell them.
    BOOL LoadGlyph(UINT nChar, CDC* pDC, const LOGFONT* pLogFont, CShapeFont* pFont);
    // Appends the vertices of the held outline to the shape; nothing when
    // no outline is held.
    virtual void BuildVertices(ShapeByFrame* pShape);
    void FreeOutline();

    // The advance width of the last read character.
    int GetCellIncX() const { return m_GlyphMetrics.gmCellIncX; }
    const GLYPHMETRICS& GetGlyphMetrics() const { return m_GlyphMetrics; }
    UINT GetBlackBoxY() const { return m_GlyphMetrics.gmBlackBoxY; }
    LONG GetGlyphOriginY() const { return m_GlyphMetrics.gmptGlyphOrigin.y; }
    UINT GetCharCode() const { return m_nChar; }
    // Height plus external leading of the face at the last read (0 before).
    int GetLineHeight() const { return m_nLineHeight; }
    // The face used at the last read is not the one the font names (the
    // system's nearest face stood in); its family name.
    BOOL IsSubstitute() const { return m_bSubstitute; }
    const CString& GetFaceUsed() const { return m_strFaceUsed; }
    // Contours of the held outline (0 for a blank or when none is held).
    int GetContourCount() const;

    // The raw outline as read: in the glyph's own room when it fits there,
    // else allocated with new[] (as a buffer put here from outside is).
    DWORD m_cbBuffer = 0;
    BYTE* m_lpvBuffer = nullptr;

protected:
    // The conversion shared with CBufferGlyph.
    void AppendOutlineVertices(ShapeByFrame* pShape) const;

    double m_dScale = 1.0;   // kept with the outline; not used by the conversion
    BOOL m_bLoaded = 0;
    double m_dAngle = 0;     // degrees; the outline call's matrix is made from it
    GLYPHMETRICS m_GlyphMetrics{};
    MAT2 m_Matrix{};
    UINT m_nChar = 0;
    int m_nLineHeight = 0;
    BOOL m_bSubstitute = 0;
    CString m_strFaceUsed;

private:
    // Lets go of the outline's buffer.
    void ReleaseBuffer();

    // Room for the outline of most characters, so that reading one needs
    // no allocation (left unset until an outline is read into it).
    static constexpr DWORD kOwnRoom = 4096;
    BYTE m_ownRoom[kOwnRoom];
};

class CBufferGlyph : public CGlyph
{
public:
    CBufferGlyph() = default;
    void BuildVertices(ShapeByFrame* pShape) override;
};

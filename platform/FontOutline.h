// Character outlines and font metrics of the installed faces.
//
// An outline font is chosen from a logical font description (face name,
// weight, italic, character set and height) through the system's font
// matching; when no face of that name is installed the matching gives its
// nearest face, and IsSubstitute() tells the caller so. The font is sized
// in device units: a positive height is the cell height (ascent plus
// descent), a negative one the character height (the em square), as
// logical fonts have it.
//
// GetGlyphOutline answers a character's outline in the native form: a
// sequence of polygons, each a TTPOLYGONHEADER (total size, type
// TT_POLYGON_TYPE, start point) followed by TTPOLYCURVE records of straight
// lines (TT_PRIM_LINE) and quadratic B-splines (TT_PRIM_QSPLINE, all points
// control points but the last). Coordinates are 16.16 fixed point, relative
// to the character origin on the baseline, x to the right and y upward.
// Outlines are unhinted, so they are the same at every size and on every
// machine that has the face.
//
// Faces and matches are kept for the run: making a font for a face that has
// been used before costs a table look-up.
#pragma once

#include "platform/Gdi.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// 16.16 fixed point: the fraction below the signed integer part.
struct FIXED
{
    WORD fract;
    SHORT value;
};

// The 32 bits of a FIXED read as one signed integer (value x 65536).
inline std::int32_t QxFixedBits(FIXED f)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<WORD>(f.value)) << 16) | f.fract);
}
inline FIXED QxFixedFromBits(std::int32_t bits)
{
    FIXED f;
    f.fract = static_cast<WORD>(static_cast<std::uint32_t>(bits) & 0xFFFF);
    f.value = static_cast<SHORT>(static_cast<std::uint32_t>(bits) >> 16);
    return f;
}

// Four raw values as floats at out: each the float nearest its integer,
// times its factor (in one vector step where the processor has one). With
// a factor of plus or minus a power of two the result is the value's float
// scaled exactly.
inline void QxFloatsOfInts(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, float fa, float fb,
                           float fc, float fd, float out[4])
{
#if defined(__SSE2__)
    _mm_storeu_ps(out, _mm_mul_ps(_mm_cvtepi32_ps(_mm_set_epi32(d, c, b, a)), _mm_set_ps(fd, fc, fb, fa)));
#else
    out[0] = static_cast<float>(a) * fa;
    out[1] = static_cast<float>(b) * fb;
    out[2] = static_cast<float>(c) * fc;
    out[3] = static_cast<float>(d) * fd;
#endif
}

struct POINTFX
{
    FIXED x;
    FIXED y;
};

// A transformation of the outline: the identity has 1 in eM11 and eM22.
struct MAT2
{
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct GLYPHMETRICS
{
    UINT gmBlackBoxX;       // width of the smallest box around the outline
    UINT gmBlackBoxY;       // its height
    POINT gmptGlyphOrigin;  // its upper left corner, from the character origin (y upward)
    SHORT gmCellIncX;       // advance to the next character's origin
    SHORT gmCellIncY;
};

struct TTPOLYGONHEADER
{
    DWORD cb;        // size of the polygon in bytes, header included
    DWORD dwType;    // TT_POLYGON_TYPE
    POINTFX pfxStart;
};

struct TTPOLYCURVE
{
    WORD wType;      // TT_PRIM_LINE or TT_PRIM_QSPLINE
    WORD cpfx;       // number of points that follow
    POINTFX apfx[1];
};

constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;

constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
// With either format: the character given is a glyph index of the face.
constexpr UINT GGO_GLYPH_INDEX = 0x80;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

struct TEXTMETRIC
{
    LONG tmHeight;            // ascent + descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;   // height - the em square
    LONG tmExternalLeading;   // space the face advises between lines
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    BYTE tmItalic;
    BYTE tmPitchAndFamily;    // FIXED_PITCH for a fixed-pitch face
    BYTE tmCharSet;
};

struct QxOutlineFace;

// Test hook: while set, the outline of every character for which the hook
// answers true cannot be read (GetGlyphOutline answers GDI_ERROR for
// GGO_NATIVE), as with a damaged face. Answers the hook it replaces.
using QxOutlineFault = std::function<bool(UINT nChar)>;
QxOutlineFault QxSetOutlineFault(QxOutlineFault fault);

class COutlineFont
{
public:
    COutlineFont() = default;
    ~COutlineFont() = default;
    COutlineFont(const COutlineFont&) = delete;
    COutlineFont& operator=(const COutlineFont&) = delete;

    // Chooses the face and sizes it. FALSE when the description is missing,
    // its height is 0, or no outline face at all is installed.
    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    BOOL IsCreated() const { return m_pFace != nullptr; }
    void DeleteObject()
    {
        m_pFace = nullptr;
        m_bNativeHeld = false;
        m_bMetricsHeld = false;
    }
    // The face is not the one asked for: the family name differs (a
    // metric-compatible stand-in counts as a substitute too).
    BOOL IsSubstitute() const { return m_bSubstitute; }
    // Family name of the face in use.
    const CString& GetFaceName() const;
    // The font file behind the face (for diagnostics and tests).
    const CString& GetFilePath() const;

    BOOL GetTextMetrics(TEXTMETRIC* pMetrics) const;
    // As the outline call of logical fonts: with cbBuffer 0 (or no buffer)
    // the size the outline needs, else the outline written into the buffer
    // and its size; GDI_ERROR when the character cannot be read or the
    // buffer is too small. pMetrics is filled in both cases when the
    // character's metrics can be read. Only GGO_NATIVE and GGO_METRICS are
    // offered; a character the face lacks is read as the face's missing
    // glyph, as the system's outline call does. The matrix is applied to
    // the outline (it may be null for the identity).
    DWORD GetGlyphOutline(UINT nChar, UINT nFormat, GLYPHMETRICS* pMetrics, DWORD cbBuffer, LPVOID pBuffer,
                          const MAT2* pMatrix) const;
    // Whether the face has an outline of its own for the character.
    BOOL HasGlyph(UINT nChar) const;

private:
    QxOutlineFace* m_pFace = nullptr;  // owned by the run's face cache
    double m_dScale = 0;               // device units per font unit
    BOOL m_bSubstitute = 0;
    BOOL m_bSynthBold = 0;
    BOOL m_bSynthItalic = 0;
    LOGFONT m_logFont{};
    // The faces read from files when the face was chosen: the same
    // description chooses the same face while they stay as they were.
    unsigned m_nFileFacesEdition = 0;
    // The text metrics, worked out at the first call for the face and size.
    mutable TEXTMETRIC m_metrics{};
    mutable bool m_bMetricsHeld = false;
    // The last native outline made (its first m_nNativeSize bytes), with
    // what it was made for.
    mutable std::vector<BYTE> m_native;
    mutable size_t m_nNativeSize = 0;
    mutable bool m_bNativeHeld = false;
    mutable UINT m_nNativeChar = 0;
    mutable MAT2 m_nativeMatrix{};
    mutable GLYPHMETRICS m_nativeMetrics{};
};

// A font file read for a while under a face name of the caller's (the first
// 31 characters count, any case), without installing it: fonts described
// with that name take their outlines from the file until it is removed.
// FALSE when the file holds no scalable face.
BOOL QxAddFontFile(const CString& path, const CString& faceName);
void QxRemoveFontFile(const CString& faceName);

// Walks an outline of the native form (GetGlyphOutline's GGO_NATIVE answer,
// its first size bytes): for each polygon start(x, y) at its start point,
// then line(x, y) for each straight piece and quad(cx, cy, x, y) for each
// curve piece (a spline taken apart at the points half way between its
// control points), then close(). Coordinates as the outline has them, the
// fixed point divided out. Stops at the first record that does not fit.
struct QxNativeOutlineSink
{
    std::function<void(double, double)> start;
    std::function<void(double, double)> line;
    std::function<void(double, double, double, double)> quad;
    std::function<void()> close;
};
void QxWalkNativeOutline(const BYTE* data, size_t size, const QxNativeOutlineSink& sink);

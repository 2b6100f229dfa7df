#include "platform/FontOutline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// One face file opened for the run. Outlines are read in font units and
// scaled by each font, so one face serves every size.
struct QxOutlineFace
{
    FT_Face face = nullptr;
    CString family;
    CString path;
    int unitsPerEm = 2048;
    int winAscent = 0;    // font units above the baseline of the cell
    int winDescent = 0;   // below it
    int lineHeight = 0;   // the face's advised line distance, font units
    int avgCharWidth = 0;
    BOOL bSymbolMap = 0;  // characters are looked up in the symbol map (0xF000 + code)
    bool bBold = false;   // the face itself is bold
    bool bItalic = false; // the face itself slants
    // The glyph indexes of characters looked up before, in the place of the
    // code's low bits: the characters of a text repeat, and the face's
    // character map does not change once the face is open.
    struct CharSlot
    {
        UINT nChar = 0;
        FT_UInt index = 0;
        bool bHeld = false;
    };
    static constexpr UINT kCharSlots = 256;
    CharSlot charSlots[kCharSlots];
};

namespace {

struct FontCache
{
    FT_Library library = nullptr;
    bool bFcReady = false;
    // Opened faces by file and index within the file.
    std::map<std::pair<std::string, int>, std::unique_ptr<QxOutlineFace>> faces;
    // Matching results by the description's face, weight, italic flag and
    // character set.
    struct Match
    {
        QxOutlineFace* pFace;
        bool bSubstitute;
    };
    std::map<std::tuple<std::string, int, int, int>, Match> matches;
    // Faces read from files of the caller's for a while, by the lower-case
    // name they are known under: found before any installed face.
    std::map<std::string, QxOutlineFace*> fileFaces;
    // Counts the changes of fileFaces.
    unsigned fileFacesEdition = 0;
    // The description matched last and its result: a text asks for one
    // font glyph after glyph. Forgotten when the faces read from files
    // change.
    struct LastMatch
    {
        bool bValid = false;
        char face[LF_FACESIZE + 1] = {};
        int weight = 0;
        int italic = 0;
        int charSet = 0;
        Match match{nullptr, true};
    };
    LastMatch last;

    ~FontCache()
    {
        for (auto& entry : faces)
            if (entry.second->face)
                FT_Done_Face(entry.second->face);
        faces.clear();
        if (library)
            FT_Done_FreeType(library);
    }
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// The language fontconfig asks a face to cover for a character set (none:
// any face will do).
const char* LanguageOfCharSet(int charSet)
{
    switch (charSet) {
    case 128: return "ja";
    case 129: case 130: return "ko";
    case 134: return "zh-cn";
    case 136: return "zh-tw";
    case 161: return "el";
    case 162: return "tr";
    case 163: return "vi";
    case 177: return "he";
    case 178: return "ar";
    case 186: return "lt";
    case 204: return "ru";
    case 222: return "th";
    case 238: return "cs";
    default: return nullptr;
    }
}

QxOutlineFace* OpenFace(const std::string& path, int index, const char* family)
{
    FontCache& cache = Cache();
    auto key = std::make_pair(path, index);
    auto it = cache.faces.find(key);
    if (it != cache.faces.end())
        return it->second->face ? it->second.get() : nullptr;
    auto pFace = std::make_unique<QxOutlineFace>();
    QxOutlineFace* pResult = nullptr;
    if (cache.library && FT_New_Face(cache.library, path.c_str(), index, &pFace->face) == 0) {
        FT_Face face = pFace->face;
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            pFace->face = nullptr;
        } else {
            if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0
                && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
                pFace->bSymbolMap = 1;
            pFace->family = family ? family : (face->family_name ? face->family_name : "");
            pFace->path = path.c_str();
            pFace->unitsPerEm = face->units_per_EM;
            pFace->winAscent = face->ascender;
            pFace->winDescent = -face->descender;
            const auto* pOS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            if (pOS2 && pOS2->version != 0xFFFF && pOS2->usWinAscent + pOS2->usWinDescent > 0) {
                pFace->winAscent = pOS2->usWinAscent;
                pFace->winDescent = pOS2->usWinDescent;
                pFace->avgCharWidth = pOS2->xAvgCharWidth;
            }
            if (pFace->winAscent + pFace->winDescent <= 0) {
                pFace->winAscent = face->units_per_EM;
                pFace->winDescent = 0;
            }
            pFace->lineHeight = face->height;
            pFace->bBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            pFace->bItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            pResult = pFace.get();
        }
    } else {
        pFace->face = nullptr;
    }
    cache.faces.emplace(key, std::move(pFace));
    return pResult;
}

bool SameFamily(FcPattern* pMatch, const char* asked)
{
    FcChar8* pName = nullptr;
    for (int i = 0; FcPatternGetString(pMatch, FC_FAMILY, i, &pName) == FcResultMatch; ++i)
        if (CString(reinterpret_cast<const char*>(pName)).CompareNoCase(asked) == 0)
            return true;
    return false;
}

std::string FileFaceKey(const char* name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

FontCache::Match MatchFace(const LOGFONT& lf)
{
    FontCache& cache = Cache();
    const int weight = lf.lfWeight > 0 ? static_cast<int>(lf.lfWeight) : 400;
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    const int italic = lf.lfItalic ? 1 : 0;
    const int charSet = static_cast<int>(lf.lfCharSet);
    FontCache::LastMatch& last = cache.last;
    if (last.bValid && last.weight == weight && last.italic == italic && last.charSet == charSet
        && std::strcmp(last.face, face) == 0)
        return last.match;
    const auto remember = [&](FontCache::Match match) {
        std::memcpy(last.face, face, sizeof face);
        last.weight = weight;
        last.italic = italic;
        last.charSet = charSet;
        last.match = match;
        last.bValid = true;
        return match;
    };
    if (auto own = cache.fileFaces.find(FileFaceKey(face)); own != cache.fileFaces.end())
        return remember(FontCache::Match{own->second, false});
    auto key = std::make_tuple(std::string(face), weight, italic, charSet);
    auto it = cache.matches.find(key);
    if (it != cache.matches.end())
        return remember(it->second);

    FontCache::Match result{nullptr, true};
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0)
        cache.library = nullptr;
    if (!cache.bFcReady)
        cache.bFcReady = FcInit() == FcTrue;
    if (cache.library && cache.bFcReady) {
        FcPattern* pPattern = FcPatternCreate();
        if (face[0])
            FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
        FcPatternAddInteger(pPattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pPattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pPattern, FC_OUTLINE, FcTrue);
        FcPatternAddBool(pPattern, FC_SCALABLE, FcTrue);
        if (const char* lang = LanguageOfCharSet(lf.lfCharSet))
            FcPatternAddString(pPattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
        FcDefaultSubstitute(pPattern);
        FcResult res = FcResultNoMatch;
        FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &res);
        if (pMatch) {
            FcChar8* pFile = nullptr;
            FcChar8* pFamily = nullptr;
            int index = 0;
            FcPatternGetInteger(pMatch, FC_INDEX, 0, &index);
            FcPatternGetString(pMatch, FC_FAMILY, 0, &pFamily);
            if (FcPatternGetString(pMatch, FC_FILE, 0, &pFile) == FcResultMatch) {
                result.pFace = OpenFace(reinterpret_cast<const char*>(pFile), index,
                                        reinterpret_cast<const char*>(pFamily));
                result.bSubstitute = !face[0] || !SameFamily(pMatch, face);
            }
            FcPatternDestroy(pMatch);
        }
        FcPatternDestroy(pPattern);
    }
    cache.matches.emplace(key, result);
    return remember(result);
}

FT_UInt GlyphIndex(QxOutlineFace& face, UINT nChar)
{
    QxOutlineFace::CharSlot& slot = face.charSlots[nChar % QxOutlineFace::kCharSlots];
    if (slot.bHeld && slot.nChar == nChar)
        return slot.index;
    FT_UInt index = FT_Get_Char_Index(face.face, nChar);
    if (!index && face.bSymbolMap && nChar < 0x100)
        index = FT_Get_Char_Index(face.face, 0xF000 + nChar);
    slot = {nChar, index, true};
    return index;
}

bool IsIdentity(const MAT2* pMatrix)
{
    return !pMatrix
           || (QxFixedBits(pMatrix->eM11) == 0x10000 && QxFixedBits(pMatrix->eM12) == 0
               && QxFixedBits(pMatrix->eM21) == 0 && QxFixedBits(pMatrix->eM22) == 0x10000);
}

// A point of a contour in 16.16 device units.
struct FxPoint
{
    std::int32_t x;
    std::int32_t y;
};

std::int32_t Mid(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) >> 1);
}

void PutDword(BYTE* at, DWORD v)
{
    std::memcpy(at, &v, 4);
}

// Whether the contours follow one another over all the outline's points,
// each of two points at least: WriteNative then visits every point.
bool ContoursCoverPoints(const FT_Outline& outline)
{
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        if (last - first + 1 < 2 || last >= outline.n_points)
            return false;
        first = last + 1;
    }
    return first == outline.n_points;
}

// The most bytes the native records of the contours take, walked as
// WriteNative walks them: per point at most a record header and the point
// (a cubic of three points turns into four points in two records); per
// contour its polygon header with the start point, a closing spline point
// with its header, and a cubic that wraps round to the start.
size_t NativeRoom(size_t nPoints, const short* pContourEnds, int nContours)
{
    size_t room = 0;
    int first = 0;
    for (int c = 0; c < nContours; ++c) {
        const int last = pContourEnds[c];
        const int n = last - first + 1;
        if (n >= 2 && last < static_cast<int>(nPoints))
            room += static_cast<size_t>(n) * 16 + 64;
        first = last + 1;
    }
    return room;
}

// The nearest integer, ties to even (the rounding of the default
// floating-point mode), for coordinates within the int32 range.
std::int32_t RoundToInt(double v)
{
#if defined(__SSE2__)
    return static_cast<std::int32_t>(_mm_cvtsd_si64(_mm_set_sd(v)));
#else
    return static_cast<std::int32_t>(std::lrint(v));
#endif
}

// The whole numbers at or below and at or above v, as std::floor and
// std::ceil give them for the box of an outline (far within the range of a
// 64-bit integer), without their long expansion for the general case.
LONG FloorToLong(double v)
{
    const long long t = static_cast<long long>(v);
    return static_cast<LONG>(t - (v < static_cast<double>(t) ? 1 : 0));
}
LONG CeilToLong(double v)
{
    const long long t = static_cast<long long>(v);
    return static_cast<LONG>(t + (v > static_cast<double>(t) ? 1 : 0));
}

// Builds the native records of the contours into room made once for the
// whole outline (NativeRoom), through a cursor kept in the writer. The
// record being filled is open from m_pRecord; its type and point count are
// written when it ends.
class ContourWriter
{
public:
    explicit ContourWriter(BYTE* pOut) : m_p(pOut) {}

    // Where the next byte goes.
    BYTE* Cursor() const { return m_p; }

    void Begin(std::int32_t x, std::int32_t y)
    {
        m_pPolygon = m_p;
        PutDword(m_p + 4, TT_POLYGON_TYPE);
        m_p += 8;
        Append(x, y);
        m_lastX = x;
        m_lastY = y;
    }
    void Line(std::int32_t x, std::int32_t y)
    {
        Point(TT_PRIM_LINE, x, y);
        m_lastX = x;
        m_lastY = y;
    }
    // A control point of the running quadratic spline.
    void Control(std::int32_t x, std::int32_t y) { Point(TT_PRIM_QSPLINE, x, y); }
    // The on-curve point that ends the running spline.
    void SplineEnd(std::int32_t x, std::int32_t y)
    {
        Point(TT_PRIM_QSPLINE, x, y);
        Close();
        m_lastX = x;
        m_lastY = y;
    }
    bool InSpline() const { return m_recordType == TT_PRIM_QSPLINE; }
    // A cubic segment from the last point, as two quadratic ones (each half
    // of the cubic split at its middle, with the control point that best
    // matches it). Inline, as every member is: a writer whose address is
    // handed to a call keeps its cursor in memory, written and read again
    // at every point.
    [[gnu::always_inline]] void Cubic(std::int32_t c1x, std::int32_t c1y, std::int32_t c2x, std::int32_t c2y,
                                      std::int32_t x, std::int32_t y)
    {
        Close();
        const double p0x = m_lastX, p0y = m_lastY;
        const double abx = (p0x + c1x) / 2, aby = (p0y + c1y) / 2;
        const double bcx = (static_cast<double>(c1x) + c2x) / 2, bcy = (static_cast<double>(c1y) + c2y) / 2;
        const double cdx = (static_cast<double>(c2x) + x) / 2, cdy = (static_cast<double>(c2y) + y) / 2;
        const double abcx = (abx + bcx) / 2, abcy = (aby + bcy) / 2;
        const double bcdx = (bcx + cdx) / 2, bcdy = (bcy + cdy) / 2;
        const double mx = (abcx + bcdx) / 2, my = (abcy + bcdy) / 2;
        const double q1x = (3 * (abx + abcx) - p0x - mx) / 4, q1y = (3 * (aby + abcy) - p0y - my) / 4;
        const double q2x = (3 * (bcdx + cdx) - mx - x) / 4, q2y = (3 * (bcdy + cdy) - my - y) / 4;
        auto r = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
        Control(r(q1x), r(q1y));
        SplineEnd(r(mx), r(my));
        Control(r(q2x), r(q2y));
        SplineEnd(x, y);
    }
    void End()
    {
        Close();
        PutDword(m_pPolygon, static_cast<DWORD>(m_p - m_pPolygon));
    }

private:
    void Append(std::int32_t x, std::int32_t y)
    {
        const POINTFX p{QxFixedFromBits(x), QxFixedFromBits(y)};
        std::memcpy(m_p, &p, sizeof p);
        m_p += sizeof p;
    }
    void Point(WORD type, std::int32_t x, std::int32_t y)
    {
        if (m_recordType != type) {
            Close();
            m_pRecord = m_p;
            m_p += 4;
            m_recordType = type;
            m_count = 0;
        }
        Append(x, y);
        ++m_count;
    }
    // Ends the open record, if any: its type and point count are written.
    void Close()
    {
        if (m_recordType != 0) {
            const WORD header[2] = {m_recordType, static_cast<WORD>(m_count)};
            std::memcpy(m_pRecord, header, 4);
        }
        m_recordType = 0;
    }

    BYTE* m_p;
    BYTE* m_pPolygon = nullptr;
    BYTE* m_pRecord = nullptr;
    WORD m_recordType = 0;
    int m_count = 0;
    std::int32_t m_lastX = 0, m_lastY = 0;
};

// Writes the native outline of the contours at pOut and answers its end.
// pointAt(i) gives point i in device units; tags are FreeType's. onCurve(i)
// is told of each on-curve point i of the contours written, once each (a
// copy of it, kept in registers, is told and copied back at the end).
template <class PointAt, class OnCurve>
BYTE* WriteNative(const PointAt& pointAt, OnCurve& onCurveBack, const char* tags, int nPoints,
                  const short* pContourEnds, int nContours, BYTE* pOut)
{
    OnCurve onCurve = onCurveBack;
    ContourWriter w(pOut);
    int first = 0;
    for (int c = 0; c < nContours; ++c) {
        const int last = pContourEnds[c];
        const int n = last - first + 1;
        if (n < 2 || last >= nPoints) {
            first = last + 1;
            continue;
        }
        // The start: the first on-curve point, else the point between the
        // two control points at the contour's seam.
        FxPoint start;
        int walkFrom = first, walkTo = last;
        if (FT_CURVE_TAG(tags[first]) == FT_CURVE_TAG_ON) {
            start = pointAt(first);
            onCurve(first);
            walkFrom = first + 1;
        } else if (FT_CURVE_TAG(tags[last]) == FT_CURVE_TAG_ON) {
            start = pointAt(last);
            onCurve(last);
            walkTo = last - 1;
        } else {
            const FxPoint p0 = pointAt(first), pn = pointAt(last);
            start = {Mid(p0.x, pn.x), Mid(p0.y, pn.y)};
        }
        w.Begin(start.x, start.y);
        for (int i = walkFrom; i <= walkTo; ++i) {
            const int tag = FT_CURVE_TAG(tags[i]);
            const FxPoint p = pointAt(i);
            if (tag == FT_CURVE_TAG_ON) {
                onCurve(i);
                if (w.InSpline())
                    w.SplineEnd(p.x, p.y);
                else
                    w.Line(p.x, p.y);
            } else if (tag == FT_CURVE_TAG_CONIC) {
                w.Control(p.x, p.y);
            } else {
                // A cubic takes two control points and an end point (the
                // start when the contour wraps).
                const FxPoint c2 = i + 1 <= walkTo ? pointAt(i + 1) : start;
                const FxPoint e = i + 2 <= walkTo ? pointAt(i + 2) : start;
                for (const int j : {i + 1, i + 2})
                    if (j <= walkTo && FT_CURVE_TAG(tags[j]) == FT_CURVE_TAG_ON)
                        onCurve(j);
                w.Cubic(p.x, p.y, c2.x, c2.y, e.x, e.y);
                i += 2;
            }
        }
        // A spline that runs to the seam ends on the start point; a closing
        // straight line is left implicit.
        if (w.InSpline())
            w.SplineEnd(start.x, start.y);
        w.End();
        first = last + 1;
    }
    onCurveBack = onCurve;
    return w.Cursor();
}

// Gathers the box of the on-curve points, in font units.
struct OnCurveBox
{
    const FT_Vector* pPoints;
    FT_BBox box{0x7FFFFFFFL, 0x7FFFFFFFL, -0x7FFFFFFFL, -0x7FFFFFFFL};
    void operator()(int i)
    {
        const FT_Vector& v = pPoints[i];
        box.xMin = std::min(box.xMin, v.x);
        box.xMax = std::max(box.xMax, v.x);
        box.yMin = std::min(box.yMin, v.y);
        box.yMax = std::max(box.yMax, v.y);
    }
};

// Gathers nothing.
struct NoBox
{
    void operator()(int) const {}
};

} // namespace

BOOL COutlineFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
    m_bNativeHeld = false;
    // The description it already has (the characters of a text are read
    // one after another in one font): face, scale and metrics stand.
    if (m_pFace && pLogFont && m_nFileFacesEdition == Cache().fileFacesEdition
        && std::memcmp(&m_logFont, pLogFont, sizeof m_logFont) == 0)
        return TRUE;
    m_pFace = nullptr;
    m_bMetricsHeld = false;
    if (!pLogFont || pLogFont->lfHeight == 0)
        return FALSE;
    m_nFileFacesEdition = Cache().fileFacesEdition;
    FontCache::Match match = MatchFace(*pLogFont);
    if (!match.pFace)
        return FALSE;
    m_logFont = *pLogFont;
    m_pFace = match.pFace;
    m_bSubstitute = match.bSubstitute ? 1 : 0;
    const LONG h = pLogFont->lfHeight;
    if (h > 0)
        m_dScale = static_cast<double>(h) / (m_pFace->winAscent + m_pFace->winDescent);
    else
        m_dScale = static_cast<double>(-static_cast<double>(h)) / m_pFace->unitsPerEm;
    // A bold or italic face that is not installed is made from the regular
    // one, as the system does.
    m_bSynthBold = pLogFont->lfWeight >= 600 && !m_pFace->bBold;
    m_bSynthItalic = pLogFont->lfItalic && !m_pFace->bItalic;
    return TRUE;
}

const CString& COutlineFont::GetFaceName() const
{
    static const CString empty;
    return m_pFace ? m_pFace->family : empty;
}

const CString& COutlineFont::GetFilePath() const
{
    static const CString empty;
    return m_pFace ? m_pFace->path : empty;
}

BOOL COutlineFont::GetTextMetrics(TEXTMETRIC* pMetrics) const
{
    if (!m_pFace || !pMetrics)
        return FALSE;
    if (m_bMetricsHeld) {
        *pMetrics = m_metrics;
        return TRUE;
    }
    const QxOutlineFace& f = *m_pFace;
    auto scaled = [this](double v) { return static_cast<LONG>(std::lround(v * m_dScale)); };
    TEXTMETRIC tm{};
    tm.tmAscent = scaled(f.winAscent);
    tm.tmDescent = scaled(f.winDescent);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = tm.tmHeight - scaled(f.unitsPerEm);
    tm.tmExternalLeading = std::max<LONG>(0, scaled(f.lineHeight - (f.winAscent + f.winDescent)));
    tm.tmAveCharWidth = scaled(f.avgCharWidth);
    tm.tmMaxCharWidth = scaled(f.face->max_advance_width);
    tm.tmWeight = m_logFont.lfWeight > 0 ? m_logFont.lfWeight : 400;
    tm.tmItalic = m_logFont.lfItalic ? 1 : 0;
    tm.tmPitchAndFamily = FT_IS_FIXED_WIDTH(f.face) ? FIXED_PITCH : 0;
    tm.tmCharSet = m_logFont.lfCharSet;
    m_metrics = tm;
    m_bMetricsHeld = true;
    *pMetrics = tm;
    return TRUE;
}

BOOL COutlineFont::HasGlyph(UINT nChar) const
{
    return m_pFace && GlyphIndex(*m_pFace, nChar) != 0;
}

namespace {

QxOutlineFault& OutlineFault()
{
    static QxOutlineFault fault;
    return fault;
}

} // namespace

QxOutlineFault QxSetOutlineFault(QxOutlineFault fault)
{
    return std::exchange(OutlineFault(), std::move(fault));
}

DWORD COutlineFont::GetGlyphOutline(UINT nChar, UINT nFormat, GLYPHMETRICS* pMetrics, DWORD cbBuffer,
                                    LPVOID pBuffer, const MAT2* pMatrix) const
{
    // With GGO_GLYPH_INDEX nChar is the face's glyph index itself; the
    // held outline knows which of the two it was made for.
    const bool bGlyphIndex = (nFormat & GGO_GLYPH_INDEX) != 0;
    nFormat &= ~GGO_GLYPH_INDEX;
    if (!m_pFace || (nFormat != GGO_NATIVE && nFormat != GGO_METRICS)
        || (bGlyphIndex && nChar >= static_cast<UINT>(m_pFace->face->num_glyphs)))
        return GDI_ERROR;
    const UINT nHeldKey = bGlyphIndex ? (nChar | 0x80000000u) : nChar;
    if (nFormat == GGO_NATIVE && OutlineFault() && OutlineFault()(nChar))
        return GDI_ERROR;
    // The outline is asked for twice, for its size and then for itself:
    // the second call copies what the first made.
    const MAT2 matrix = pMatrix ? *pMatrix : MAT2{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (nFormat == GGO_NATIVE && m_bNativeHeld && m_nNativeChar == nHeldKey
        && std::memcmp(&m_nativeMatrix, &matrix, sizeof matrix) == 0) {
        if (pMetrics)
            *pMetrics = m_nativeMetrics;
        const DWORD held = static_cast<DWORD>(m_nNativeSize);
        if (cbBuffer == 0 || !pBuffer)
            return held;
        if (cbBuffer < held)
            return GDI_ERROR;
        if (held)
            std::memcpy(pBuffer, m_native.data(), held);
        return held;
    }
    m_bNativeHeld = false;
    FT_Face face = m_pFace->face;
    if (FT_Load_Glyph(face, bGlyphIndex ? nChar : GlyphIndex(*m_pFace, nChar),
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)
            != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return GDI_ERROR;
    FT_GlyphSlot slot = face->glyph;
    FT_Outline& outline = slot->outline;
    FT_Pos advance = slot->metrics.horiAdvance;
    if (m_bSynthItalic) {
        // About 12 degrees, leaning right.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    if (m_bSynthBold && outline.n_points > 0) {
        const FT_Pos strength = m_pFace->unitsPerEm / 24;
        FT_Outline_EmboldenXY(&outline, strength, 0);
        advance += strength;
    }

    // Font units to 16.16 device units, then the caller's matrix.
    const bool bIdentity = IsIdentity(pMatrix);
    const double m11 = bIdentity ? 1 : QxFixedBits(pMatrix->eM11) / 65536.0;
    const double m12 = bIdentity ? 0 : QxFixedBits(pMatrix->eM12) / 65536.0;
    const double m21 = bIdentity ? 0 : QxFixedBits(pMatrix->eM21) / 65536.0;
    const double m22 = bIdentity ? 1 : QxFixedBits(pMatrix->eM22) / 65536.0;
    const double k = m_dScale * 65536.0;
    const int nPoints = outline.n_points;
    const FT_Vector* pPoints = outline.points;
    // The transformed points (scratch kept between calls: one glyph after
    // another needs no new allocation); without a matrix each point is
    // scaled where the native records take it.
    thread_local std::vector<FxPoint> transformed;
    // Without a matrix the box is the tight box of the curves, not the box
    // of their control points. The box of the on-curve points is the tight
    // box when every control point lies within it (FreeType's own test);
    // else FreeType finds the curves' extremes. The scale is positive, so a
    // box in font units scales to the box of the scaled points.
    FT_BBox control{0, 0, 0, 0};
    OnCurveBox onCurve{pPoints};
    // The outline as loaded, its contours over all its points: the box of
    // the control points is the one FreeType made for the metrics of the
    // load, and the on-curve points are gathered as the native records are
    // written, which visits each point once. Else both boxes take a pass of
    // their own.
    const bool bBoxWhileWriting = bIdentity && nFormat == GGO_NATIVE && !m_bSynthItalic && !m_bSynthBold
                                  && ContoursCoverPoints(outline);
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (bBoxWhileWriting) {
        const FT_Glyph_Metrics& fm = slot->metrics;
        if (nPoints > 0)
            control = {fm.horiBearingX, fm.horiBearingY - fm.height, fm.horiBearingX + fm.width, fm.horiBearingY};
    } else if (bIdentity) {
        if (nPoints > 0)
            control = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
        for (int i = 0; i < nPoints; ++i) {
            const FT_Vector& v = pPoints[i];
            control.xMin = std::min(control.xMin, v.x);
            control.xMax = std::max(control.xMax, v.x);
            control.yMin = std::min(control.yMin, v.y);
            control.yMax = std::max(control.yMax, v.y);
            if (FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON)
                onCurve(i);
        }
    } else {
        // The box of the points as transformed.
        transformed.resize(static_cast<size_t>(nPoints));
        for (int i = 0; i < nPoints; ++i) {
            double x = pPoints[i].x * k, y = pPoints[i].y * k;
            const double tx = m11 * x + m21 * y;
            y = m12 * x + m22 * y;
            x = tx;
            transformed[i] = {RoundToInt(x), RoundToInt(y)};
            if (i == 0 || x < xMin) xMin = x;
            if (i == 0 || x > xMax) xMax = x;
            if (i == 0 || y < yMin) yMin = y;
            if (i == 0 || y > yMax) yMax = y;
        }
    }
    const auto metrics = [&] {
        if (bIdentity) {
            const FT_BBox& on = onCurve.box;
            FT_BBox box = control;
            FT_BBox curves{};
            if (control.xMin >= on.xMin && control.xMax <= on.xMax && control.yMin >= on.yMin
                && control.yMax <= on.yMax)
                box = on;
            else if (nPoints > 0 && FT_Outline_Get_BBox(&outline, &curves) == 0)
                box = curves;
            xMin = box.xMin * k;
            xMax = box.xMax * k;
            yMin = box.yMin * k;
            yMax = box.yMax * k;
        }
        GLYPHMETRICS gm{};
        if (outline.n_points > 0) {
            const LONG left = FloorToLong(xMin / 65536.0);
            const LONG right = CeilToLong(xMax / 65536.0);
            const LONG bottom = FloorToLong(yMin / 65536.0);
            const LONG top = CeilToLong(yMax / 65536.0);
            gm.gmBlackBoxX = static_cast<UINT>(std::max<LONG>(1, right - left));
            gm.gmBlackBoxY = static_cast<UINT>(std::max<LONG>(1, top - bottom));
            gm.gmptGlyphOrigin = {left, top};
        } else {
            gm.gmBlackBoxX = 1;
            gm.gmBlackBoxY = 1;
        }
        const double adv = advance * m_dScale;
        gm.gmCellIncX = static_cast<SHORT>(std::lround(bIdentity ? adv : adv * m11));
        gm.gmCellIncY = static_cast<SHORT>(bIdentity ? 0 : std::lround(adv * m12));
        return gm;
    };
    if (nFormat == GGO_METRICS) {
        if (pMetrics)
            *pMetrics = metrics();
        return 0;
    }

    // A buffer with room for the most the outline can take is written
    // straight; else the outline is made in the font's own room (which
    // only grows: later glyphs write into it without clearing it) and
    // copied, and held for the call that asks again.
    std::vector<BYTE>& native = m_native;
    const size_t room = NativeRoom(static_cast<size_t>(nPoints), outline.contours, outline.n_contours);
    const bool bDirect = pBuffer && cbBuffer >= room;
    if (!bDirect && native.size() < room)
        native.resize(room);
    BYTE* const pNative = bDirect ? static_cast<BYTE*>(pBuffer) : native.data();
    BYTE* pEnd = pNative;
    if (bIdentity) {
        const auto scaled = [pPoints, k](int i) {
            return FxPoint{RoundToInt(pPoints[i].x * k), RoundToInt(pPoints[i].y * k)};
        };
        NoBox none;
        if (bBoxWhileWriting)
            pEnd = WriteNative(scaled, onCurve, outline.tags, nPoints, outline.contours, outline.n_contours, pNative);
        else
            pEnd = WriteNative(scaled, none, outline.tags, nPoints, outline.contours, outline.n_contours, pNative);
    } else {
        const FxPoint* pTransformed = transformed.data();
        const auto at = [pTransformed](int i) { return pTransformed[i]; };
        NoBox none;
        pEnd = WriteNative(at, none, outline.tags, nPoints, outline.contours, outline.n_contours, pNative);
    }
    const GLYPHMETRICS gm = metrics();
    if (pMetrics)
        *pMetrics = gm;
    const DWORD size = static_cast<DWORD>(pEnd - pNative);
    if (bDirect)
        return size;
    m_nNativeSize = size;
    m_nativeMetrics = gm;
    m_nNativeChar = nHeldKey;
    m_nativeMatrix = matrix;
    m_bNativeHeld = true;
    if (cbBuffer == 0 || !pBuffer)
        return size;
    if (cbBuffer < size)
        return GDI_ERROR;
    if (size)
        std::memcpy(pBuffer, native.data(), size);
    return size;
}

BOOL QxAddFontFile(const CString& path, const CString& faceName)
{
    FontCache& cache = Cache();
    if (faceName.IsEmpty() || (!cache.library && FT_Init_FreeType(&cache.library) != 0)) {
        cache.library = nullptr;
        return FALSE;
    }
    char face[LF_FACESIZE + 1] = {};
    std::strncpy(face, faceName.GetString(), LF_FACESIZE - 1);
    QxOutlineFace* pFace = OpenFace(path.GetString(), 0, face);
    if (!pFace)
        return FALSE;
    cache.fileFaces[FileFaceKey(face)] = pFace;
    ++cache.fileFacesEdition;
    cache.last.bValid = false;
    return TRUE;
}

void QxRemoveFontFile(const CString& faceName)
{
    char face[LF_FACESIZE + 1] = {};
    std::strncpy(face, faceName.GetString(), LF_FACESIZE - 1);
    Cache().fileFaces.erase(FileFaceKey(face));
    ++Cache().fileFacesEdition;
    Cache().last.bValid = false;
}

void QxWalkNativeOutline(const BYTE* data, size_t size, const QxNativeOutlineSink& sink)
{
    const auto point = [&](size_t at, double& x, double& y) {
        POINTFX p;
        std::memcpy(&p, data + at, sizeof p);
        x = QxFixedBits(p.x) / 65536.0;
        y = QxFixedBits(p.y) / 65536.0;
    };
    for (size_t at = 0; at + sizeof(TTPOLYGONHEADER) <= size;) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, data + at, sizeof header);
        if (header.cb < sizeof header || header.cb > size - at || header.dwType != TT_POLYGON_TYPE)
            break;
        double lastX = 0.0, lastY = 0.0;
        point(at + offsetof(TTPOLYGONHEADER, pfxStart), lastX, lastY);
        sink.start(lastX, lastY);
        const size_t end = at + header.cb;
        for (size_t c = at + sizeof header; c + 4 <= end;) {
            WORD type = 0, count = 0;
            std::memcpy(&type, data + c, 2);
            std::memcpy(&count, data + c + 2, 2);
            c += 4;
            if (count > (end - c) / sizeof(POINTFX) || (type != TT_PRIM_LINE && type != TT_PRIM_QSPLINE))
                break;
            for (WORD i = 0; i < count; ++i) {
                double x = 0.0, y = 0.0;
                point(c + i * sizeof(POINTFX), x, y);
                if (type == TT_PRIM_LINE) {
                    sink.line(x, y);
                    continue;
                }
                if (i + 1 == count)
                    break;
                // Every point but the last a control point; between two of
                // them the curve passes half way.
                double nextX = 0.0, nextY = 0.0;
                point(c + (i + 1) * sizeof(POINTFX), nextX, nextY);
                if (i + 2 != count) {
                    nextX = (x + nextX) / 2;
                    nextY = (y + nextY) / 2;
                }
                sink.quad(x, y, nextX, nextY);
            }
            c += count * sizeof(POINTFX);
        }
        sink.close();
        at = end;
    }
}

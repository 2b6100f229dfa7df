#include "text/fonts/Glyph.h"

#include "model/ShapeByFrame.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexBlock.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr size_t kPolygonHeaderSize = 16;  // size, type, start point
constexpr size_t kCurveHeaderSize = 4;     // type, point count
constexpr size_t kPointSize = 8;

FIXED ToFixed(double value)
{
    return QxFixedFromBits(static_cast<std::int32_t>(value * 65536.0));
}

// A raw 16.16 fixed-point coordinate becomes a float as its integer's float
// times this. The integer rounds to the float's precision and the
// power-of-two scale is exact, so this is the float nearest bits / 65536, as
// through a double.
constexpr float kCoordScale = 1.0f / 65536.0f;

struct RawPoint
{
    std::int32_t x;
    std::int32_t y;
    bool operator!=(const RawPoint& o) const { return x != o.x || y != o.y; }
};

RawPoint ReadPoint(const BYTE* p)
{
    static_assert(sizeof(POINTFX) == 2 * sizeof(std::int32_t));
    if constexpr (std::endian::native == std::endian::little) {
        // A FIXED is its fraction followed by its integer part: read at
        // once, the 32 bits are its QxFixedBits.
        std::int32_t bits[2];
        std::memcpy(bits, p, sizeof bits);
        return {bits[0], bits[1]};
    } else {
        POINTFX fx;
        std::memcpy(&fx, p, sizeof fx);
        return {QxFixedBits(fx.x), QxFixedBits(fx.y)};
    }
}

// The midpoint of two raw fixed-point values, as an arithmetic shift.
std::int32_t Half(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) >> 1);
}

DWORD ReadDword(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

WORD ReadWord(const BYTE* p)
{
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

// The font glyphs are read in, kept from one read to the next: the
// characters of a text come one after another in one font, so the face is
// matched once for the run of them and the font's buffers are reused.
COutlineFont& KeptFont()
{
    thread_local COutlineFont font;
    return font;
}

// Room for more entries at the end of a list, its entries unchanged.
template <class List>
void ReserveRoom(List& list, int more)
{
    const int size = list.GetSize();
    list.SetSize(size + more);
    list.SetSize(size);
}

} // namespace

CGlyph::CGlyph() = default;

CGlyph::~CGlyph()
{
    ReleaseBuffer();
}

void CGlyph::ReleaseBuffer()
{
    if (m_lpvBuffer != m_ownRoom)
        delete[] m_lpvBuffer;
    m_lpvBuffer = nullptr;
}

void CGlyph::FreeOutline()
{
    m_GlyphMetrics = GLYPHMETRICS{};
    m_cbBuffer = 0;
    ReleaseBuffer();
    m_bLoaded = 0;
}

BOOL CGlyph::LoadGlyph(UINT nChar, CDC* /*pDC*/, const LOGFONT* pLogFont, CShapeFont* pFont)
{
    m_nChar = nChar;
    if (m_bLoaded || m_lpvBuffer)
        FreeOutline();
    if (m_dAngle == 0) {
        // Upright: the identity, as the cosine and sine of 0 give it.
        m_Matrix = MAT2{QxFixedFromBits(0x10000), QxFixedFromBits(0), QxFixedFromBits(0), QxFixedFromBits(0x10000)};
    } else {
        const double radians = m_dAngle * 3.14159265358979 / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        m_Matrix.eM11 = ToFixed(c);
        m_Matrix.eM12 = ToFixed(s);
        m_Matrix.eM21 = ToFixed(-s);
        m_Matrix.eM22 = ToFixed(c);
    }
    if (!pLogFont)
        return FALSE;

    COutlineFont& font = KeptFont();
    if (!font.CreateFontIndirect(pLogFont))
        return FALSE;
    m_bSubstitute = font.IsSubstitute();
    m_strFaceUsed = font.GetFaceName();
    TEXTMETRIC tm{};
    if (font.GetTextMetrics(&tm)) {
        m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
        if (pFont)
            pFont->SetLineHeight(m_nLineHeight);
    }

    // Most outlines fit the glyph's own room and are read into it at once;
    // a larger one is asked for its size, then read into room of its own.
    DWORD size = font.GetGlyphOutline(nChar, GGO_NATIVE, &m_GlyphMetrics, kOwnRoom, m_ownRoom, &m_Matrix);
    if (size != GDI_ERROR) {
        m_cbBuffer = size;
        m_lpvBuffer = size > 0 ? m_ownRoom : nullptr;
        m_bLoaded = 1;
        return TRUE;
    }
    size = font.GetGlyphOutline(nChar, GGO_NATIVE, &m_GlyphMetrics, 0, nullptr, &m_Matrix);
    if (size == GDI_ERROR) {
        const GLYPHMETRICS metrics = m_GlyphMetrics;
        FreeOutline();
        m_GlyphMetrics = metrics;
        return FALSE;
    }
    m_cbBuffer = size;
    if (size > 0) {
        m_lpvBuffer = size <= kOwnRoom ? m_ownRoom : new (std::nothrow) BYTE[size];
        const DWORD result = m_lpvBuffer
                                 ? font.GetGlyphOutline(nChar, GGO_NATIVE, &m_GlyphMetrics, size, m_lpvBuffer, &m_Matrix)
                                 : GDI_ERROR;
        if (result != size) {
            // Out of memory, or the face answered differently the second
            // time: the outline is not complete.
            const GLYPHMETRICS metrics = m_GlyphMetrics;
            FreeOutline();
            m_GlyphMetrics = metrics;
            return FALSE;
        }
    }
    m_bLoaded = 1;
    return TRUE;
}

int CGlyph::GetContourCount() const
{
    int contours = 0;
    size_t at = 0;
    while (m_lpvBuffer && at + kPolygonHeaderSize <= m_cbBuffer) {
        const DWORD cb = ReadDword(m_lpvBuffer + at);
        if (cb < kPolygonHeaderSize || cb > m_cbBuffer - at)
            break;
        ++contours;
        at += cb;
    }
    return contours;
}

void CGlyph::BuildVertices(ShapeByFrame* pShape)
{
    AppendOutlineVertices(pShape);
}

void CBufferGlyph::BuildVertices(ShapeByFrame* pShape)
{
    AppendOutlineVertices(pShape);
}

namespace {

// The most vertices an outline of `total` bytes gives: each takes at least
// one point of it, the closing line of a polygon the room of a point in its
// polygon's header.
size_t GlyphVertexRoom(size_t total)
{
    return total / kPointSize;
}

// Walks the polygons of a native outline and hands its vertices in order to
// the sink: sink.Line(point, bRestart) for a line vertex (the restart flag
// at a polygon's start), sink.Curve(end, control) for a curve vertex.
// Answers the number of polygons read. Damaged data (a size that runs past
// the buffer, an unknown record) stops the reading there.
template <class Sink>
int WalkNativeOutline(const BYTE* pBase, size_t total, Sink& sink)
{
    int contours = 0;
    size_t polygonAt = 0;
    bool bDamaged = false;
    while (!bDamaged && polygonAt + kPolygonHeaderSize <= total) {
        const DWORD cb = ReadDword(pBase + polygonAt);
        const DWORD type = ReadDword(pBase + polygonAt + 4);
        if (cb < kPolygonHeaderSize || cb > total - polygonAt || type != TT_POLYGON_TYPE)
            break;
        const RawPoint start = ReadPoint(pBase + polygonAt + 8);
        sink.Line(start, 1);
        ++contours;
        RawPoint last = start;
        size_t curveAt = kPolygonHeaderSize;
        while (cb >= curveAt + 12) {
            const BYTE* pCurve = pBase + polygonAt + curveAt;
            const WORD wType = ReadWord(pCurve);
            const size_t n = ReadWord(pCurve + 2);
            if (curveAt + kCurveHeaderSize + kPointSize * n > cb
                || (wType != TT_PRIM_LINE && wType != TT_PRIM_QSPLINE)) {
                bDamaged = true;
                break;
            }
            const BYTE* pPoints = pCurve + kCurveHeaderSize;
            if (wType == TT_PRIM_LINE) {
                for (size_t i = 0; i < n; ++i) {
                    last = ReadPoint(pPoints + kPointSize * i);
                    sink.Line(last, 0);
                }
            } else {
                for (size_t i = 0; i + 1 < n; ++i) {
                    const RawPoint control = ReadPoint(pPoints + kPointSize * i);
                    const RawPoint next = ReadPoint(pPoints + kPointSize * (i + 1));
                    RawPoint end = next;
                    if (i + 2 != n)
                        end = {Half(control.x, next.x), Half(control.y, next.y)};
                    sink.Curve(end, control);
                    last = end;
                }
            }
            curveAt += kCurveHeaderSize + kPointSize * n;
        }
        if (last != start)
            sink.Line(start, 0);
        polygonAt += cb;
    }
    return contours;
}

// Writes each vertex it is given as the next record from pNext.
struct GlyphVertexWriter
{
    QxOutlineVertex* pNext;
    // The point and the control point converted at once, each coordinate
    // the float nearest its integer scaled by a power of two (the scale and
    // the sign are exact); a line's control point is zero.
    static_assert(offsetof(QxOutlineVertex, cy) == offsetof(QxOutlineVertex, x) + 3 * sizeof(float));
    void Put(const float coords[4], bool bCurve, bool bRestart)
    {
        std::memcpy(reinterpret_cast<char*>(pNext) + offsetof(QxOutlineVertex, x), coords, 4 * sizeof(float));
        pNext->bCurve = bCurve;
        pNext->bRestart = bRestart;
        ++pNext;
    }
    void Line(RawPoint p, BOOL bRestart)
    {
        float coords[4];
        QxFloatsOfInts(p.x, p.y, 0, 0, kCoordScale, -kCoordScale, 0.0f, 0.0f, coords);
        Put(coords, false, bRestart != 0);
    }
    void Curve(RawPoint end, RawPoint control)
    {
        float coords[4];
        QxFloatsOfInts(end.x, end.y, control.x, control.y, kCoordScale, -kCoordScale, kCoordScale, -kCoordScale,
                       coords);
        Put(coords, true, false);
    }
};

// Writes the vertices of the native outline in order into pOut (room for
// GlyphVertexRoom of them), their number into count, and answers the number
// of polygons read.
int ReadGlyphOutlineVertices(const BYTE* pBase, size_t total, QxOutlineVertex* pOut, int& count)
{
    GlyphVertexWriter sink{pOut};
    const int contours = WalkNativeOutline(pBase, total, sink);
    count = static_cast<int>(sink.pNext - pOut);
    return contours;
}

// Whether the vertices can be put straight into the shape's and its
// definition's lists: an outline shape or a character glyph (neither adds
// vertices its own way) with a definition that keeps vertex parents, both
// lists still empty.
ShapeWV* GlyphDefinitionToFill(ShapeByFrame* pShape)
{
    if (pShape->GetRuntimeClass() != RUNTIME_CLASS(ShapeWVByFrame) && !pShape->IsKindOf(RUNTIME_CLASS(CCharGlyph)))
        return nullptr;
    auto* pDefinition = DYNAMIC_DOWNCAST(ShapeWV, pShape->GetParentShape());
    if (!pDefinition || pDefinition->m_VertexParents.GetSize() != 0
        || static_cast<ShapeWVByFrame*>(pShape)->m_Vertices.GetSize() != 0)
        return nullptr;
    return pDefinition;
}

} // namespace

// Each polygon becomes one contour: a line vertex with the restart flag at
// its start, a line vertex per straight point, a curve vertex per quadratic
// piece (the implied on-curve points between two control points are their
// midpoints), and a closing line vertex where the contour does not end on
// its start. A glyph of one contour is then made an implicitly closed path.
// Damaged data (a size that runs past the buffer, an unknown record) stops
// the conversion there.
void CGlyph::AppendOutlineVertices(ShapeByFrame* pShape) const
{
    if (!pShape || !m_bLoaded || !m_lpvBuffer)
        return;
    // Scratch kept between calls: one glyph after another needs no new
    // allocation.
    thread_local std::vector<QxOutlineVertex> scratch;
    if (scratch.size() < GlyphVertexRoom(m_cbBuffer))
        scratch.resize(GlyphVertexRoom(m_cbBuffer));
    QxOutlineVertex* const pVertices = scratch.data();
    int count = 0;
    const int contours = ReadGlyphOutlineVertices(m_lpvBuffer, m_cbBuffer, pVertices, count);

    // A new glyph shape takes its vertices whole, with the one-contour
    // ending below made first: the first vertex loses its restart flag and
    // the last vertex is dropped, unless it is a curve (whose restart flag
    // is clear), which keeps its place.
    if (GlyphDefinitionToFill(pShape)) {
        if (contours == 1 && count > 0) {
            pVertices[0].bRestart = false;
            if (!pVertices[count - 1].bCurve)
                --count;
        }
        static_cast<ShapeWVByFrame*>(pShape)->AppendOutline(pVertices, count);
        return;
    }

    // The glyph's vertices and their vertex parents come from one block,
    // with room for the line vertex the one-contour ending adds.
    const int most = count + 1;
    const QxVertexBlock block(most);
    // The lists of the shape and its definition take them without growing
    // again and again: grown to their room and back, they keep the room.
    if (auto* pWV = DYNAMIC_DOWNCAST(ShapeWVByFrame, pShape)) {
        ReserveRoom(pWV->m_Vertices, most);
        if (auto* pDefinition = DYNAMIC_DOWNCAST(ShapeWV, pWV->GetParentShape()))
            ReserveRoom(pDefinition->m_VertexParents, most);
    }
    for (int i = 0; i < count; ++i) {
        const QxOutlineVertex& v = pVertices[i];
        if (v.bCurve)
            pShape->AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            pShape->AddLineVertex(v.x, v.y, v.bRestart);
    }

    if (contours != 1)
        return;
    // One contour: the path closes by itself. A curve that ends the path
    // keeps its place: a line vertex on its end point takes the last place
    // and is the one dropped.
    const int total = pShape->GetVertexCount();
    CVertexByFrame* pLast = total > 0 ? pShape->GetVertex(total - 1) : nullptr;
    if (pLast && pLast->IsCurve() && pLast->GetVertexParent()) {
        CVertexParent* pParent = pLast->GetVertexParent();
        const BOOL bRestart = pParent->IsRestart();
        const float x = pLast->GetX(), y = pLast->GetY();
        pParent->SetRestart(0);
        pShape->AddLineVertex(x, y, 0);
        CVertexByFrame* pAdded = pShape->GetVertex(pShape->GetVertexCount() - 1);
        if (pAdded && pAdded->GetVertexParent())
            pAdded->GetVertexParent()->SetRestart(bRestart);
    }
    // Clears the first vertex's restart flag and drops the last vertex with
    // its vertex parent.
    pShape->RemoveLastVertex();
}

#include "text/fonts/CharGlyph.h"

#include "model/ZivProject.h"
#include "common/MbcsString.h"
#include "file/ZivTagStream.h"
#include "model/SpareRoom.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MultiByte.h"
#include "text/fonts/ShapeFont.h"

#include <string>

IMPLEMENT_DYNCREATE(CGlyphParent, ShapeWV)
IMPLEMENT_DYNCREATE(CLibFontGlyphParent, CGlyphParent)
IMPLEMENT_DYNCREATE(CCharGlyph, ShapeWVByFrame)
IMPLEMENT_DYNCREATE(CLibFontCharGlyph, CCharGlyph)

namespace {
// Up to this many glyph parents and glyphs of each kind kept per thread: a
// font asset of the letters, digits and signs of a language.
constexpr int kKeptGlyphs = 256;
using GlyphParentRoom = QxSpareRoom<sizeof(CGlyphParent), kKeptGlyphs>;
using CharGlyphRoom = QxSpareRoom<sizeof(CCharGlyph), kKeptGlyphs>;
} // namespace

void* CGlyphParent::operator new(std::size_t size)
{
    return GlyphParentRoom::Take(size);
}

void CGlyphParent::operator delete(void* p, std::size_t size) noexcept
{
    GlyphParentRoom::Give(p, size);
}

void* CCharGlyph::operator new(std::size_t size)
{
    return CharGlyphRoom::Take(size);
}

void CCharGlyph::operator delete(void* p, std::size_t size) noexcept
{
    CharGlyphRoom::Give(p, size);
}

// ---------------------------------------------------------------------------
// CGlyphParent

CGlyphParent::CGlyphParent(LPCTSTR name)
{
    m_strName = name;
    m_bClosed = 1;
}

CShapeParent* CGlyphParent::Clone() const
{
    CGlyphParent* pCopy = NewOfKind();
    ShapeWV::CopyTo(pCopy);
    return pCopy;
}

CShapeParent* CGlyphParent::CloneWithName(LPCTSTR name) const
{
    CShapeParent* pCopy = Clone();
    pCopy->SetName(name);
    return pCopy;
}

int CGlyphParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport(TraceName());
        return 0;
    }
    out.Line(RecordTag());
    return ShapeWV::SaveParent(out, pDoc, bAllParent);
}

int CGlyphParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!ShapeWV::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CGlyphParent";
    return 1;
}

// ---------------------------------------------------------------------------
// CCharGlyph

CCharGlyph::CCharGlyph() = default;

CCharGlyph::CCharGlyph(CShapeParent* pParent, UINT code, COLORREF body, int outlineThickness, COLORREF outline,
                       int fill)
    : m_nCode(code)
{
    m_pParent = pParent;
    if (pParent)
        pParent->AddRef();
    m_crBody = body;
    m_nBorderThickness = outlineThickness;
    m_crBorder = outline;
    m_bFill = fill ? 1 : 0;
}

void CCharGlyph::SetCodePoint(int codePoint)
{
    m_nCodePoint = codePoint;
    // A code point beyond the 16-bit range travels as its surrogate pair.
    std::u16string units;
    if (codePoint < 0 || codePoint > 0x10FFFF) {
        units = u"\uFFFD";
    } else if (codePoint > 0xFFFF) {
        const int v = codePoint - 0x10000;
        units += static_cast<char16_t>(0xD800 + (v >> 10));
        units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
        units += static_cast<char16_t>(codePoint);
    }
    m_strChar = Utf16ToUtf8(units).c_str();
    m_nCode = ::GetCharCode(m_strChar);
}

void CCharGlyph::ComputeHalfExtent()
{
    if (m_bHalfExtentComputed)
        return;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    m_fHalfWidth = (right - left) * 0.5f;
    m_fHalfHeight = (top - bottom) * 0.5f;
    m_bHalfExtentComputed = 1;
}

void CCharGlyph::CopyGlyphFields(CCharGlyph* pTarget) const
{
    pTarget->m_nCode = m_nCode;
    pTarget->m_nCodePoint = m_nCodePoint;
    pTarget->m_fWidth = m_fWidth;
    pTarget->m_fY1 = m_fY1;
    pTarget->m_fY2 = m_fY2;
}

ShapeByFrame* CCharGlyph::CloneFrame()
{
    CCharGlyph* pCopy = NewOfKind();
    CopyTo(pCopy);
    CopyGlyphFields(pCopy);
    return pCopy;
}

ShapeByFrame* CCharGlyph::CloneUnderParent(CShapeParent* pParent)
{
    return ShapeWVByFrame::CloneUnderParent(pParent);
}

CCharGlyph* CCharGlyph::CloneOnParent(CShapeParent* pParent)
{
    return DYNAMIC_DOWNCAST(CCharGlyph, CloneUnderParent(pParent));
}

// ---------------------------------------------------------------------------
// Records

int CCharGlyph::WriteFields(ZivOutStream& out, CZivProjectFile* pDoc, int parentIndex)
{
    out.Item("$p$", parentIndex);
    out.Item("$l$", static_cast<int>(m_nCode));
    out.Item("$cp$", m_nCodePoint);
    out.Item("$w$", static_cast<double>(m_fWidth));
    out.Item("$y1$", static_cast<double>(m_fY1));
    out.Item("$y2$", static_cast<double>(m_fY2));
    out.Item("$nv$", m_Vertices.GetSize());
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || !v->Save(out, m_pParent, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int CCharGlyph::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CCharGlyph pointer");
        return 0;
    }
    out.Line("$gs$");
    CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
    int index = -1;
    if (pMovie && m_pParent)
        index = bAllParent ? pMovie->FindCharGlyphParent(m_pParent) : pMovie->FindSelCharGlyphParent(m_pParent);
    if (index < 0) {
        out.Context().WriteBugReport(bAllParent
                                         ? "CCharGlyph: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                         : "CCharGlyph: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    return WriteFields(out, pDoc, index);
}

void CCharGlyph::TakeCodeFromCodePage(int charSet, int fileVersion)
{
    if (m_nCodePoint > 0 && static_cast<UINT>(m_nCodePoint) != m_nCode) {
        SetCodePoint(m_nCodePoint);
        return;
    }
    // Before version 89 only the code page's code was kept.
    if (fileVersion < 89 && m_nCode >= 0x80) {
        if (const UINT codePoint = CodePageCharToCodePoint(CharSetCodePage(charSet), m_nCode))
            m_nCode = codePoint;
    }
}

int CCharGlyph::ReadFields(ZivInStream& in, char* line)
{
    ZivRecordContext& ctx = in.Context();
    int code = 0;
    if (!in.ReadIntItem(line, "$l$", "$letter$", "$l$", code))
        return 0;
    m_nCode = static_cast<UINT>(code);
    if (ctx.m_FileVersion >= 89 && !in.ReadIntItem(line, "$cp$", nullptr, nullptr, m_nCodePoint))
        return 0;
    if (!in.ReadRealItem(line, "$w$", "$width$", nullptr, m_fWidth)
        || !in.ReadRealItem(line, "$y1$", "$miny$", nullptr, m_fY1)
        || !in.ReadRealItem(line, "$y2$", "$maxy$", "$y2$", m_fY2))
        return 0;
    if (ctx.m_FileVersion >= 35) {
        if (!in.ExpectTag(line, "$nv$"))
            return 0;
        const int count = in.ReadInt(line);
        // The count reserves empty entries that the vertex records fill.
        if (count > 0 && count > m_Vertices.GetSize()) {
            if (!in.CountFits(count, m_Vertices.GetSize(), kMaxReservedVertexParents, "$nv$"))
                return 0;
            m_Vertices.SetSize(count);
        }
    }
    return in.Failed() ? 0 : 1;
}

// Reads the parent index and attaches the glyph to the parent that the
// look-up gives; an index naming no parent fails the read.
template <class Lookup>
static int ReadParentIndex(ZivInStream& in, char* line, CShapeParent*& pParentField, Lookup lookup)
{
    int index = 0;
    if (!in.ReadIntItem(line, "$p$", "$parent$", nullptr, index))
        return 0;
    CShapeParent* pParent = lookup(index);
    if (!pParent) {
        ZivTagStreamError::BadValue("$p$", "CCharGlyph");
        return 0;
    }
    if (pParentField)
        pParentField->Release();
    pParentField = pParent;
    pParent->AddRef();
    return 1;
}

int CCharGlyph::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CCharGlyph";
    CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
    const auto lookup = [&](int index) -> CShapeParent* {
        const long long at = static_cast<long long>(ctx.m_nGlyphBase) + index;
        if (!pMovie || index < 0 || at >= pMovie->GetCharGlyphParentCount())
            return nullptr;
        return pMovie->GetCharGlyphParent(static_cast<int>(at));
    };
    if (!ReadParentIndex(in, line, m_pParent, lookup))
        return 0;
    return ReadFields(in, line);
}

int CCharGlyph::SaveWithFont(ZivOutStream& out, CZivProjectFile* pDoc, CShapeFont* pFont)
{
    (void)out;
    (void)pDoc;
    (void)pFont;
    return 1;
}

int CCharGlyph::LoadWithFont(ZivInStream& in, CZivProjectFile* pDoc, char* line, CShapeFont* pFont)
{
    (void)in;
    (void)pDoc;
    (void)line;
    (void)pFont;
    return 1;
}

// ---------------------------------------------------------------------------
// CLibFontCharGlyph

int CLibFontCharGlyph::SaveWithFont(ZivOutStream& out, CZivProjectFile* pDoc, CShapeFont* pFont)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CLibFontCharGlyph pointer");
        return 0;
    }
    out.Line("$lgs$");
    const int index = pFont ? pFont->FindGlyphParent(m_pParent) : -1;
    if (index < 0) {
        out.Context().WriteBugReport("CLibFontCharGlyph: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    return WriteFields(out, pDoc, index);
}

int CLibFontCharGlyph::LoadWithFont(ZivInStream& in, CZivProjectFile* pDoc, char* line, CShapeFont* pFont)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CCharGlyph";
    const auto lookup = [&](int index) -> CShapeParent* { return pFont ? pFont->GetGlyphParent(index) : nullptr; };
    const int ok = ReadParentIndex(in, line, m_pParent, lookup) && ReadFields(in, line);
    ctx.m_LoadingClass = "CLibFontCharGlyph";
    return ok;
}

// The text definition: construction and copies, the character walk's glyph
// look-ups, the measuring operations and the "$tp$" record.
#include "text/shapes/ShapeText.h"

#include "actions/Action.h"
#include "model/ZivProject.h"
#include "file/ZivTagStream.h"
#include "file/ZivTextLines.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CShapeText, CShapeSymbol)

CShapeText::CShapeText(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing)
    : m_strText(text)
    , m_nSize(size)
    , m_nLetterSpacing(letterSpacing)
    , m_pFont(pFont)
{
    SetNameFrom(name);
    if (m_pFont)
        m_pFont->AddRef();
}

CShapeText::~CShapeText()
{
    if (m_pFont)
        m_pFont->Release();
    m_pFont = nullptr;
}

void CShapeText::SetNameFrom(LPCTSTR name)
{
    CString instanceName = name ? name : "";
    instanceName.Remove('\r');
    instanceName.Replace('\n', ' ');
    m_strName = instanceName;
}

void CShapeText::GetText(CString& text) const
{
    text = m_strText;
    text.Replace(" \r", "\r");
    text.Replace("  \r", "\r");
    text.Replace("   \r", "\r");
    text.TrimRight();
}

BOOL CShapeText::IsMultiline() const
{
    return m_strText.FindOneOf("\r\n") >= 0 ? 1 : 0;
}

int CShapeText::GetLineCount() const
{
    CString text;
    GetText(text);
    int count = 1;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\n')
            ++count;
    }
    return count;
}

void CShapeText::ReplaceFont(CShapeFont* pOld, CShapeFont* pNew)
{
    if (pNew)
        pNew->AddRef();
    if (pOld)
        pOld->Release();
    m_pFont = pNew;
}

void CShapeText::SetContents(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing)
{
    if (pFont)
        pFont->AddRef();
    if (m_pFont)
        m_pFont->Release();
    m_pFont = pFont;
    m_strText = text;
    m_nSize = size;
    SetNameFrom(name);
    m_nLetterSpacing = letterSpacing;
}

// ---------------------------------------------------------------------------
// Glyph look-ups of the walk

CCharGlyph* CShapeText::FindTextGlyph(CShapeFont* pFont, UINT code)
{
    return pFont ? pFont->FindGlyph(code) : nullptr;
}

double CShapeText::GlyphAdvance(const CCharGlyph* pGlyph)
{
    return pGlyph ? static_cast<double>(pGlyph->GetAdvance()) : 0.0;
}

BOOL CShapeText::GlyphHasOutline(const CCharGlyph* pGlyph)
{
    return pGlyph && pGlyph->GetVertexCount() > 0;
}

double CShapeText::GetLineStep() const
{
    if (!m_pFont)
        return 0.0;
    return m_pFont->GetLineHeight() * (m_nLinePitch / 100.0);
}

namespace {

// One glyph measurement: every argument, compared bit for bit (laid out
// without padding).
struct GlyphMeasure
{
    const CCharGlyph* pGlyph;
    double scale, penX, penY;
    long long origin[2];
    float x, y, zoom, m[4];
    BOOL bControl;
    bool operator==(const GlyphMeasure& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
};

struct GlyphMeasureHash
{
    size_t operator()(const GlyphMeasure& key) const
    {
        // FNV-1a over the bytes of the key.
        const auto* p = reinterpret_cast<const unsigned char*>(&key);
        size_t h = 1469598103934665603ull;
        for (size_t i = 0; i < sizeof(key); ++i)
            h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }
};

// The measurements of the open scope, or none.
std::unordered_map<GlyphMeasure, CRect, GlyphMeasureHash>* g_pGlyphMeasures = nullptr;

} // namespace

CShapeText::CGlyphMeasureScope::CGlyphMeasureScope() : m_bOpened(g_pGlyphMeasures == nullptr)
{
    if (m_bOpened)
        g_pGlyphMeasures = new std::unordered_map<GlyphMeasure, CRect, GlyphMeasureHash>;
}

CShapeText::CGlyphMeasureScope::~CGlyphMeasureScope()
{
    if (m_bOpened) {
        delete g_pGlyphMeasures;
        g_pGlyphMeasures = nullptr;
    }
}

CRect CShapeText::MeasureGlyphAt(CCharGlyph* pGlyph, float x, float y, CPoint origin, float zoom, double scale,
                                 const float m[4], double penX, double penY, BOOL bControl)
{
    GlyphMeasure key;
    if (g_pGlyphMeasures) {
        // Zeroed first so that the padding compares equal too.
        std::memset(&key, 0, sizeof(key));
        key.pGlyph = pGlyph;
        key.x = x;
        key.y = y;
        key.zoom = zoom;
        std::memcpy(key.m, m, sizeof(key.m));
        key.origin[0] = origin.x;
        key.origin[1] = origin.y;
        key.scale = scale;
        key.penX = penX;
        key.penY = penY;
        key.bControl = bControl;
        static_assert(sizeof(GlyphMeasure) == 80, "a key without padding");
        if (auto known = g_pGlyphMeasures->find(key); known != g_pGlyphMeasures->end())
            return known->second;
    }
    // Glyphs are shared by every text of the font: the position is borrowed
    // for the measurement only.
    const float oldX = pGlyph->m_fX, oldY = pGlyph->m_fY;
    pGlyph->m_fX = x;
    pGlyph->m_fY = y;
    CRect r;
    if (bControl)
        pGlyph->GetControlBounds(r, origin, zoom, static_cast<float>(scale), m[0], m[1], m[2], m[3],
                                 static_cast<float>(penX), static_cast<float>(penY), 0);
    else
        pGlyph->GetBounds(r, origin, zoom, static_cast<float>(scale), m[0], m[1], m[2], m[3],
                          static_cast<float>(penX), static_cast<float>(penY), 0);
    pGlyph->m_fX = oldX;
    pGlyph->m_fY = oldY;
    if (g_pGlyphMeasures)
        g_pGlyphMeasures->emplace(key, r);
    return r;
}

// ---------------------------------------------------------------------------
// Measuring

namespace {

// The union of integer rectangles, from the empty start values.
struct InkUnion
{
    long long left = INT_MAX, top = INT_MAX, right = -INT_MAX, bottom = -INT_MAX;
    bool any = false;
    void Add(const CRect& r)
    {
        any = true;
        left = std::min<long long>(left, r.left);
        top = std::min<long long>(top, r.top);
        right = std::max<long long>(right, r.right);
        bottom = std::max<long long>(bottom, r.bottom);
    }
};

// The single character of a one-character text, or 0 when the text holds
// some other number of characters.
bool SingleCharacter(const CString& text, UINT& code)
{
    const size_t n = static_cast<size_t>(text.GetLength());
    if (n == 0)
        return false;
    int length = 0;
    code = DecodeChar(text.GetString(), n, &length);
    return static_cast<size_t>(length) == n;
}

} // namespace

// The one-character cases: 0 when the text is not a single character, 1
// when it is measured like any text, 2 when it covers nothing (a lone line
// break or a character without glyph) and 3 for a lone glyph without
// outline, whose advance goes to *pAdvance.
int CShapeText::SingleCharacterCase(const CString& text, double* pAdvance) const
{
    UINT code = 0;
    if (!SingleCharacter(text, code))
        return 0;
    if (code == '\r' || code == '\n')
        return 2;
    CCharGlyph* pGlyph = FindTextGlyph(m_pFont, code);
    if (!pGlyph)
        return 2;
    if (GlyphHasOutline(pGlyph))
        return 1;
    *pAdvance = GlyphAdvance(pGlyph);
    return 3;
}

BOOL CShapeText::MeasureText(const CString& text, CRect& rect, float x, float y, CPoint origin, float zoom,
                             const float m[4], BOOL bControl) const
{
    const double scale = GetScale();
    double advance = 0.0;
    switch (SingleCharacterCase(text, &advance)) {
    case 2:
        return 0;
    case 3:
        // A lone blank: its advance over a tenth of the design height.
        rect.SetRect(static_cast<int>(origin.x + zoom * x), static_cast<int>(origin.y + zoom * (y - scale * 10.0)),
                     static_cast<int>(origin.x + zoom * (x + scale * advance)), static_cast<int>(origin.y + zoom * y));
        return 1;
    default:
        break;
    }
    InkUnion ink;
    double penX = 0.0, penY = 0.0;
    WalkText(
        m_pFont, text, m_nLetterSpacing, GetLineStep(), penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double px, double py) {
            if (GlyphHasOutline(pGlyph))
                ink.Add(MeasureGlyphAt(pGlyph, x, y, origin, zoom, scale, m, px, py, bControl));
        },
        [](size_t) {});
    if (!ink.any) {
        // No outlined glyph: nothing is drawn, so nothing is covered.
        rect.SetRect(0, 0, 0, 0);
        return 1;
    }
    if (ink.right == ink.left)
        ++ink.right;
    if (ink.bottom == ink.top)
        ++ink.bottom;
    rect.SetRect(static_cast<int>(ink.left), static_cast<int>(ink.top), static_cast<int>(ink.right),
                 static_cast<int>(ink.bottom));
    return 1;
}

BOOL CShapeText::MeasureTextF(const CString& text, float& left, float& top, float& right, float& bottom, float x,
                              float y, CPoint origin, float zoom, const float m[4]) const
{
    const double scale = GetScale();
    double advance = 0.0;
    switch (SingleCharacterCase(text, &advance)) {
    case 2:
        return 0;
    case 3:
        left = static_cast<float>(origin.x + zoom * x);
        top = static_cast<float>(origin.y + zoom * (y - scale * 10.0));
        right = static_cast<float>(origin.x + zoom * (x + scale * advance));
        bottom = static_cast<float>(origin.y + zoom * y);
        return 1;
    default:
        break;
    }
    float l = 2147483648.0f, t = 2147483648.0f, r = -2147483648.0f, b = -2147483648.0f;
    bool any = false;
    double penX = 0.0, penY = 0.0;
    WalkText(
        m_pFont, text, m_nLetterSpacing, GetLineStep(), penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double px, double py) {
            if (!GlyphHasOutline(pGlyph))
                return;
            const float oldX = pGlyph->m_fX, oldY = pGlyph->m_fY;
            pGlyph->m_fX = x;
            pGlyph->m_fY = y;
            float gl = 0, gt = 0, gr = 0, gb = 0;
            pGlyph->GetBoundsF(gl, gt, gr, gb, origin, zoom, static_cast<float>(scale), m[0], m[1], m[2], m[3],
                               static_cast<float>(px), static_cast<float>(py), 0);
            pGlyph->m_fX = oldX;
            pGlyph->m_fY = oldY;
            l = std::min(l, gl);
            t = std::min(t, gt);
            r = std::max(r, gr);
            b = std::max(b, gb);
            any = true;
        },
        [](size_t) {});
    if (!any)
        l = t = r = b = 0.0f;
    left = l;
    top = t;
    right = r;
    bottom = b;
    return 1;
}

void CShapeText::GetTextBounds(CRect& rect) const
{
    CString text;
    GetText(text);
    static const float kIdentity[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    MeasureText(text, rect, 0.0f, 0.0f, CPoint(0, 0), 1.0f, kIdentity);
}

int CShapeText::GetTextWidth() const
{
    CRect rect(0, 0, 0, 0);
    GetTextBounds(rect);
    return rect.right - rect.left;
}

int CShapeText::GetTextHeight() const
{
    CRect rect(0, 0, 0, 0);
    GetTextBounds(rect);
    return rect.bottom - rect.top;
}

int CShapeText::GetLineWidth(const CString& text) const
{
    static const float kIdentity[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    CRect rect(0, 0, 0, 0);
    if (!MeasureText(text, rect, 0.0f, 0.0f, CPoint(0, 0), 1.0f, kIdentity))
        return 0;
    return rect.right - rect.left;
}

int CShapeText::GetMaxLineAdvance(const CString& text) const
{
    double widest = 0.0, line = 0.0;
    double penX = 0.0, penY = 0.0;
    WalkText(
        m_pFont, text, m_nLetterSpacing, 0.0, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double, double) {
            line += m_nLetterSpacing + GlyphAdvance(pGlyph);
            widest = std::max(widest, line);
        },
        [&](size_t) { line = 0.0; });
    return static_cast<int>(widest * (m_nSize / kDesignHeight));
}

int CShapeText::GetTextAdvanceWidth() const
{
    CString text;
    GetText(text);
    return GetMaxLineAdvance(text);
}

int CShapeText::GetInkAscent(const CString& text) const
{
    const double scale = GetScale();
    static const float kIdentity[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    long long top = INT_MAX;
    bool any = false;
    double penX = 0.0, penY = 0.0;
    WalkText(
        m_pFont, text, m_nLetterSpacing, GetLineStep(), penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double, double py) {
            if (!GlyphHasOutline(pGlyph))
                return;
            // Measured where it stands, at the start of its line.
            CRect r;
            pGlyph->GetBounds(r, CPoint(0, 0), 1.0f, static_cast<float>(scale), kIdentity[0], kIdentity[1],
                              kIdentity[2], kIdentity[3], 0.0f, static_cast<float>(py), 0);
            top = std::min<long long>(top, r.top);
            any = true;
        },
        [](size_t) {});
    return any ? static_cast<int>(-top) : 0;
}

float CShapeText::GetFirstLineAscent() const
{
    CString text, first;
    GetText(text);
    CopyUntilChar(text, first, '\n');
    const double scale = GetScale();
    float top = 2147483648.0f;
    bool any = false;
    double penX = 0.0, penY = 0.0;
    WalkText(
        m_pFont, first, m_nLetterSpacing, 0.0, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double, double) {
            if (!GlyphHasOutline(pGlyph))
                return;
            const float oldX = pGlyph->m_fX, oldY = pGlyph->m_fY;
            pGlyph->m_fX = pGlyph->m_fY = 0.0f;
            float l = 0, t = 0, r = 0, b = 0;
            pGlyph->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, static_cast<float>(scale), 1.0f, 1.0f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0);
            pGlyph->m_fX = oldX;
            pGlyph->m_fY = oldY;
            top = std::min(top, t);
            any = true;
        },
        [](size_t) {});
    return any ? -top : 0.0f;
}

// ---------------------------------------------------------------------------
// Copies

CShapeParent* CShapeText::Clone() const
{
    auto* pClone = new CShapeText;
    CopyTo(pClone);
    return pClone;
}

CShapeParent* CShapeText::CloneWithName(LPCTSTR name) const
{
    auto* pClone = static_cast<CShapeText*>(Clone());
    pClone->SetNameFrom(name);
    return pClone;
}

void CShapeText::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    auto* pText = dynamic_cast<CShapeText*>(pTarget);
    if (!pText || pText == this)
        return;
    if (m_pFont)
        m_pFont->AddRef();
    if (pText->m_pFont)
        pText->m_pFont->Release();
    pText->SetFontSize(m_nSize);
    pText->SetLetterSpacing(m_nLetterSpacing);
    pText->SetLeading(m_nLeading);
    pText->SetText(m_strText);
    pText->SetFont(m_pFont);
    pText->SetAlignment(m_nAlignment);
    pText->SetLinePitch(m_nLinePitch);
}

CTweenShape* CShapeText::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeText(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* CShapeText::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                         ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMaskText(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// The record


int CShapeText::SaveTextFields(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR className)
{
    int index = -1;
    if (const CZivProject* pProject = QxProjectOf(pDoc))
        index = bAllParent ? pProject->GetFontIndex(m_pFont) : pProject->GetCopiedFontIndex(m_pFont);
    if (index < 0) {
        CString text = CString(className)
                       + (bAllParent ? ": bAllParent = TRUE, finding index for m_pFont, Index < 0"
                                     : ": bAllParent = FALSE, finding index for m_pFont, Index < 0");
        if (pDoc)
            QxRecordContextOf(pDoc)->WriteBugReport(text);
        else
            out.Context().WriteBugReport(text);
        return 0;
    }
    out.Item("$f$", index);
    out.Item("$z$", m_nSize);
    out.Item("$sp$", m_nLetterSpacing);
    out.Item("$le$", m_nLeading);
    out.Item("$lp$", m_nLinePitch);
    out.Item("$al$", m_nAlignment);
    return SaveTextLines(out);
}

int CShapeText::SaveTextLines(ZivOutStream& out) const
{
    if (!IsMultiline()) {
        out.Item("$tx$", m_strText);
        return out.Good() ? 1 : 0;
    }
    // Several lines, up to the end line: one file line each, or one escaped
    // line. A text whose lines would not read back as they are (a line that
    // looks like the end line, a lone CR or LF, a leading line break, a very
    // long line) is always escaped, so nothing of it is lost.
    out.Line("$txm$");
    ZivWriteTextLines(out, m_strText);
    out.Line(kZivTextLinesEnd);
    return out.Good() ? 1 : 0;
}

int CShapeText::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeText pointer");
        return 0;
    }
    out.Line("$tp$");
    if (!CShapeSymbol::SaveParent(out, pDoc, bAllParent))
        return 0;
    if (!SaveTextFields(out, pDoc, bAllParent, "CShapeText"))
        return 0;
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        CAction* pAction = m_Actions.GetAt(i);
        if (!pAction || !pAction->Save(out, pDoc))
            return 0;
    }
    if (!SaveEffectRecords(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CShapeText::LoadTextFields(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeText";
    const int version = ctx.m_FileVersion;

    in.ReadLine(line);
    if (std::strcmp(line, "$f$") != 0 && std::strcmp(line, "$font$") != 0) {
        ZivTagStreamError::ExpectedTag("$f$", "CShapeText");
        return 0;
    }
    const int index = in.ReadInt(line);
    // The font must be one the file brought: an index outside the movie's
    // font list, or at an entry no font record filled, fails the read.
    CShapeFont* pFont = nullptr;
    if (pDoc && index >= 0) {
        const long long at = static_cast<long long>(QxProjectOf(pDoc)->m_InsertOffsets[qxBaseFonts]) + index;
        if (at <= INT_MAX)
            pFont = QxProjectOf(pDoc)->GetFont(static_cast<int>(at));
    }
    if (!pFont) {
        ZivTagStreamError::BadValue("$f$", "CShapeText");
        return 0;
    }
    if (m_pFont)
        m_pFont->Release();
    m_pFont = pFont;
    m_pFont->AddRef();

    // The messages of the fields after the font name the class "ShapeText".
    auto expect = [&](LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown) {
        in.ReadLine(line);
        if (std::strcmp(line, tag) == 0 || (longTag && std::strcmp(line, longTag) == 0))
            return true;
        ZivTagStreamError::ExpectedTag(shown, "ShapeText");
        return false;
    };
    if (!expect("$z$", "$fontsize$", "$fontsize$"))
        return 0;
    m_nSize = in.ReadInt(line);
    if (!expect("$sp$", "$spacing$", "$spacing$"))
        return 0;
    m_nLetterSpacing = in.ReadInt(line);
    if (version > 14) {
        if (!expect("$le$", nullptr, "$le$"))
            return 0;
        m_nLeading = in.ReadInt(line);
    }
    if (version > 17) {
        if (!expect("$lp$", nullptr, "$lp$"))
            return 0;
        m_nLinePitch = in.ReadInt(line);
        if (!expect("$al$", nullptr, "$al$"))
            return 0;
        m_nAlignment = in.ReadInt(line);
    }

    if (!LoadTextLines(in, line, 1))
        return 0;
    TakeTextFromCodePage(m_pFont->GetCharSet());
    return 1;
}

int CShapeText::LoadTextLines(ZivInStream& in, char* line, BOOL bLongTag)
{
    in.ReadLine(line);
    if (std::strcmp(line, "$tx$") == 0 || (bLongTag && std::strcmp(line, "$text$") == 0)) {
        // The text is in its font's code page: TakeTextFromCodePage converts it.
        m_strText = in.ReadTextAsWritten(line);
        return in.Failed() ? 0 : 1;
    }
    if (std::strcmp(line, "$txm$") != 0) {
        ZivTagStreamError::ExpectedTag("$tx$ or $txm$", "ShapeText");
        return 0;
    }
    // A line beyond the reader's bound fails the stream: the text is not
    // taken cut short.
    return ZivReadTextLines(in, m_strText) ? 1 : 0;
}

void CShapeText::TakeTextFromCodePage(int charSet)
{
    m_strText = ZivTextFromCodePage(m_strText, charSet);
}

int CShapeText::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeSymbol::LoadParent(in, pDoc, line))
        return 0;
    return LoadTextFields(in, pDoc, line);
}

#include "import/swf/SwfImportTexts.h"

#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double kTextPixelsPerTwip = 0.05;
// Above this advance (in the 51-unit em) the embedded outlines do not fit
// the text's advances.
constexpr double kWidestAdvance = 65.0;

// Every CR becomes CR LF.
CString WithLineFeeds(const CString& text)
{
    std::string out;
    for (const char* p = text.GetString(); *p; ++p) {
        out += *p;
        if (*p == '\r' && p[1] != '\n')
            out += '\n';
    }
    return CString(out.c_str());
}

// The lines of a text whose lines end in CR LF.
std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    const std::string all(text.GetString());
    for (size_t from = 0;;) {
        const size_t end = all.find("\r\n", from);
        lines.emplace_back(all.substr(from, end - from).c_str());
        if (end == std::string::npos)
            return lines;
        from = end + 2;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

CFontTagObject* CExtractSwf::FindFontTag(int id, const CZivMovie* pMovie) const
{
    for (const auto& pTag : m_Fonts)
        if (pTag->m_Id == id && pTag->m_Movie == pMovie && pTag->GetFont())
            return pTag.get();
    return nullptr;
}

void CExtractSwf::OnDefineText(BOOL bAlpha)
{
    const int id = GetWord();
    int xMin, xMax, yMin, yMax;
    GetRect(xMin, xMax, yMin, yMax);
    // The text matrix's scale and rotate terms are not carried over.
    const SwfMatrix m = GetMatrix();
    const int glyphBits = std::min<int>(GetByte(), 32);
    const int advanceBits = std::min<int>(GetByte(), 32);
    auto pText = std::make_unique<CTextTagObject>(id);
    CTextTagObject& text = *pText;
    text.m_nMatrixX = m.translateX;
    text.m_nMatrixY = m.translateY;
    if (!AddTagObject(std::move(pText)))
        return;
    while (ReadTextRecord(text, glyphBits, advanceBits, bAlpha) && !IsOverrun()) {
    }
}

BOOL CExtractSwf::ReadTextRecord(CTextTagObject& text, int glyphBits, int advanceBits, BOOL bAlpha)
{
    const int flags = GetByte();
    if (flags == 0 || !m_bKeepGoing)
        return FALSE;
    if (flags & 0x80) {
        // A style record.
        if (flags & 0x08) {
            const int fontId = GetWord();
            if (!text.m_bFontChosen) {
                text.m_bFontChosen = TRUE;
                text.m_nFontId = fontId;
            }
        }
        if (flags & 0x04) {
            const int red = GetByte(), green = GetByte(), blue = GetByte();
            const int alpha = bAlpha ? GetByte() : 255;
            text.m_crColor = RGB(red, green, blue);
            text.m_nTransparency = 255 - alpha;
        }
        // Offsets after the first glyphs move later lines only.
        if (flags & 0x01) {
            const int x = static_cast<short>(GetWord());
            text.m_nPenX = x;
            if (text.m_strText.IsEmpty())
                text.m_nXOffset = static_cast<int>(x * kTextPixelsPerTwip);
        }
        if (flags & 0x02) {
            const int y = static_cast<short>(GetWord());
            text.m_nPenY = y;
            if (text.m_strText.IsEmpty())
                text.m_nYOffset = static_cast<int>(y * kTextPixelsPerTwip);
        }
        if (flags & 0x08)
            text.m_nSize = static_cast<int>(GetWord() * kTextPixelsPerTwip);
        return TRUE;
    }
    // A glyph record: each glyph's advance becomes the glyph's width in the
    // em of the glyphs, its character one of the line's.
    const int count = flags & 0x7f;
    InitBits();
    CFontTagObject* pFontTag = FindFontTagById(text.m_nFontId);
    CShapeFont* pFont = pFontTag ? pFontTag->GetFont() : nullptr;
    const double unit = text.m_nSize * 20 / CShapeText::kDesignHeight;
    std::string line;
    BOOL bWide = FALSE;
    text.m_Lines.push_back({text.m_nPenX, text.m_nPenY});
    for (int i = 0; i < count && !IsOverrun(); ++i) {
        const int index = static_cast<int>(GetBits(glyphBits));
        const int advance = GetSBits(advanceBits);
        text.m_nPenX += advance;
        if (!pFont || index >= pFont->GetGlyphCount())
            continue;
        CCharGlyph* pGlyph = pFont->GetGlyph(index);
        if (!pGlyph)
            continue;
        const double width = unit > 0.0 ? advance / unit : 0.0;
        pGlyph->SetAdvance(static_cast<float>(width));
        if (width > kWidestAdvance)
            bWide = TRUE;
        // A glyph the font's code table gave no character, or a tab, shows
        // nothing; the line breaks stay as they are.
        const UINT code = pGlyph->GetCharacterCode();
        if (code == 0 || code == '\t' || !pFont->FindGlyph(code))
            continue;
        AppendUtf8(line, code);
    }
    if (pFontTag)
        pFontTag->m_bWideAdvance = bWide;
    // Each glyph record is a line of its own.
    if (!text.m_strText.IsEmpty())
        text.m_strText += "\r\n";
    text.m_strText += WithLineFeeds(CString(line.c_str()));
    return TRUE;
}

void CExtractSwf::OnDefineEditText()
{
    auto pField = std::make_unique<CTextFieldTagObject>(GetWord());
    CTextFieldTagObject& field = *pField;
    if (!AddTagObject(std::move(pField)))
        return;
    int xMin, xMax, yMin, yMax;
    GetRect(xMin, xMax, yMin, yMax);
    field.m_fLeft = static_cast<float>(xMin * kTextPixelsPerTwip);
    field.m_fTop = static_cast<float>(yMin * kTextPixelsPerTwip);
    field.m_fRight = static_cast<float>(xMax * kTextPixelsPerTwip);
    field.m_fBottom = static_cast<float>(yMax * kTextPixelsPerTwip);
    field.m_nBoxLeft = xMin;
    field.m_nBoxRight = xMax;
    field.m_nBoxTop = yMin;
    const int b1 = GetByte(), b2 = GetByte();
    field.m_bUseOutlines = b2 & 0x01 ? TRUE : FALSE;
    if (b1 & 0x01) {
        const int fontId = GetWord();
        const int height = GetWord();
        field.m_nFontId = fontId;
        field.m_nHeight = height;
        CFontTagObject* pTag = FindFontTagById(fontId);
        if (CShapeFont* pFont = pTag ? pTag->GetFont() : nullptr) {
            field.m_bItalic = pFont->IsItalic() ? 1 : 0;
            field.m_nWeight = pFont->GetWeight();
            field.m_nSize = static_cast<int>(height * kTextPixelsPerTwip);
            field.m_strFaceName = pFont->GetFontName();
            field.m_nCharSet = static_cast<BYTE>(pFont->GetCharSet());
        } else {
            field.m_strFaceName = "arial";
            field.m_bItalic = 0;
            field.m_nWeight = 400;
            field.m_nSize = 16;
        }
    }
    if (b1 & 0x04) {
        const int red = GetByte(), green = GetByte(), blue = GetByte(), alpha = GetByte();
        field.m_crColor = RGB(red, green, blue);
        field.m_nTransparency = 255 - alpha;
    }
    if (b1 & 0x02)
        GetWord();   // the most characters: not kept
    if (b2 & 0x20) {
        static const int kAlignment[4] = {0, 2, 1, 3};   // left, right, centre, justify
        const int alignment = GetByte();
        field.m_nAlignment = alignment < 4 ? kAlignment[alignment] : 0;
        field.m_nFileAlignment = alignment < 4 ? alignment : 0;
        // The margins and the indent have no field in the program's text
        // fields; the leading has.
        field.m_nLeftMargin = GetWord();
        field.m_nRightMargin = GetWord();
        field.m_nIndent = static_cast<short>(GetWord());
        field.m_nFileLeading = static_cast<short>(GetWord());
        field.m_nLeading = field.m_nFileLeading / 20;
    }
    field.m_strVariableName = FileText(GetString(), field.m_nCharSet);
    if (b1 & 0x80) {
        const CString text = FileText(GetString(), field.m_nCharSet);
        for (int i = 0; i < text.GetLength();) {
            int length = 1;
            DecodeChar(text.GetString() + i, static_cast<size_t>(text.GetLength() - i), &length);
            i += std::max(length, 1);
            ++field.m_nFileCharacters;
        }
        field.m_strText = WithLineFeeds(text);
    }
    field.m_bMultiline = b1 & 0x20 ? 1 : 0;
    field.m_bWordWrap = b1 & 0x40 ? 1 : 0;
    field.m_bPassword = b1 & 0x10 ? 1 : 0;
    field.m_bReadOnly = b1 & 0x08 ? 1 : 0;
    field.m_bSelectable = b2 & 0x10 ? 0 : 1;
    field.m_bBorder = b2 & 0x08 ? 1 : 0;
    field.m_bHtml = b2 & 0x02 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Fonts

namespace {

// The objects leave the list again.
template <class T>
void TakeOut(QxSlotList<T>& list, const std::vector<T*>& objects)
{
    for (T* p : objects)
        for (int i = list.GetSize() - 1; i >= 0; --i)
            if (list[i] == p) {
                list.RemoveAt(i);
                break;
            }
}

} // namespace

CShapeFont* CExtractSwf::InstalledFontFor(const CString& face, int weight, BOOL bItalic, int charSet,
                                          const CString& text)
{
    CShapeFont* pFont = m_pMovie->FindFont(face, weight, bItalic, charSet, 0, 0, 0);
    BOOL bNew = FALSE;
    if (!pFont || pFont->IsImported()) {
        auto pHeld = std::make_unique<CShapeFont>(face, weight, bItalic, charSet);
        pFont = pHeld.get();
        m_pMovie->AddShapeFont(pFont);
        pHeld.release();
        bNew = TRUE;
    }
    // The glyph parents go to the movie the text is read into, a clip's too.
    CZivMovie* const pCurrent = m_project.ZvDocCurrentMovie;
    m_project.ZvDocCurrentMovie = m_pMovie;
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxGlyphCreation created;
    QxCreateProjectGlyphs(&m_project, logFont, pFont, text, FALSE, &created);
    m_project.ZvDocCurrentMovie = pCurrent;
    pFont->MeasureLineHeight();
    if (!created.unreadable.empty())
        AddWarning(SwfText("Characters without outline in the face \"%s\": %d", face.GetString(),
                           static_cast<int>(created.unreadable.size())));
    if (bNew && pFont->GetGlyphCount() == 0 && !created.unreadable.empty())
        return nullptr;
    return pFont;
}

namespace {

// The font's line height and each glyph's vertical extent, from its
// outline (a glyph of none takes the blank glyph's).
void MeasureImportedGlyphs(CShapeFont& font)
{
    font.MeasureLineHeight();
    for (int i = 0; i < font.GetGlyphCount(); ++i) {
        CCharGlyph* pGlyph = font.GetGlyph(i);
        if (!pGlyph)
            continue;
        float top = FLT_MAX, bottom = -FLT_MAX;
        for (int v = 0; v < pGlyph->GetVertexCount(); ++v)
            if (const CVertexByFrame* pVertex = pGlyph->GetVertex(v)) {
                top = std::min(top, pVertex->GetY());
                bottom = std::max(bottom, pVertex->GetY());
            }
        if (pGlyph->GetVertexCount() > 0)
            pGlyph->SetVerticalExtent(-bottom, -top);
        else
            pGlyph->SetVerticalExtent(kBlankGlyphY1, kBlankGlyphY2);
    }
}

} // namespace

CShapeFont* CTextTagObject::TakeFont(CExtractSwf& run)
{
    CZivMovie* pMovie = run.TargetMovie();
    if (CFontTagObject* pTag = run.FindFontTag(m_nFontId, nullptr)) {
        CShapeFont* pFont = pTag->GetFont();
        // Advances wider than the outlines: the installed face of the font.
        if (pTag->m_bWideAdvance)
            return run.InstalledFontFor(pFont->GetFontName(), pFont->GetWeight(), pFont->IsItalic(),
                                        pFont->GetCharSet(), m_strText);
        // The movie takes the font with all its glyphs' definitions or none
        // of them: what it did not take stays the font tag's.
        std::vector<CShapeParent*> joined;
        joined.reserve(static_cast<size_t>(pFont->GetGlyphCount()));
        try {
            pMovie->AddShapeFont(pFont);
            for (int i = 0; i < pFont->GetGlyphCount(); ++i) {
                CCharGlyph* pGlyph = pFont->GetGlyph(i);
                if (CShapeParent* pParent = pGlyph ? pGlyph->GetParentShape() : nullptr) {
                    pParent->AssignNextLevelIn(pMovie);
                    pMovie->AddCharGlyphParent(pParent);
                    joined.push_back(pParent);
                }
            }
        } catch (...) {
            TakeOut(pMovie->m_CharGlyphParents, joined);
            TakeOut(pMovie->m_ShapeFonts, std::vector<CShapeFont*>{pFont});
            throw;
        }
        pTag->m_Used = TRUE;
        pTag->m_Movie = pMovie;
        MeasureImportedGlyphs(*pFont);
        return pFont;
    }
    if (CFontTagObject* pTag = run.FindFontTag(m_nFontId, pMovie))
        return pTag->GetFont();
    // The font went into another movie: this one gets a copy of its own.
    CFontTagObject* pTag = run.FindFontTagById(m_nFontId);
    if (!pTag || !pTag->GetFont())
        return nullptr;
    return run.AddMovieFontCopy(*pTag);
}

CShapeFont* CExtractSwf::AddMovieFontCopy(const CFontTagObject& font)
{
    CShapeFont* pCopy = font.GetFont()->CloneToMovie(m_pMovie);
    m_Fonts.push_back(std::make_unique<CFontTagObject>(font.m_Id, pCopy));
    m_Fonts.back()->m_Used = TRUE;
    m_Fonts.back()->m_Movie = m_pMovie;
    return pCopy;
}

// ---------------------------------------------------------------------------
// Placing

namespace {

// A static text of the characters (lines separated by CR LF) in the font
// and size, one baseline to the next lineStep pixels (0: the font's line
// height), made a definition of the movie named by its first 12
// characters without the line breaks, and an instance of it in the colour
// and transparency.
// One line of a clip of lines: its characters, its start and baseline
// (twips); and the look of all of them.
struct ClipLine
{
    CString text;
    int start = 0, baseline = 0;
};
struct ClipLook
{
    int id, fontId, size;
    COLORREF color;
    int transparency;
};

std::unique_ptr<CTextByFrame> NewStaticText(CExtractSwf& run, CZivMovie* pMovie, const CString& text,
                                            CShapeFont* pFont, int size, double lineStep, COLORREF color,
                                            int transparency)
{
    CString joined = text;
    joined.Replace("\r\r\n", "");
    joined.Replace("\r\n", "");
    CString name;
    MbcsMid(joined, name, 0, 12);
    auto pHeldSymbol = std::make_unique<CShapeText>(name, text, pFont, size, 0);
    CShapeText* pSymbol = pHeldSymbol.get();
    if (lineStep > 0.0 && size > 0 && pFont->GetLineHeight() > 0)
        pSymbol->SetLinePitch(static_cast<int>(
            std::lround(100.0 * lineStep * CShapeText::kDesignHeight / size / pFont->GetLineHeight())));
    pSymbol->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pSymbol);
    pHeldSymbol.release();
    auto pInstance = std::make_unique<CTextByFrame>(pSymbol, color, 0, 0, 1);
    pInstance->SetBodyTransparency(transparency);
    pInstance->SetBodyColor(color);
    run.SetBaseColor(pSymbol, color, transparency);
    return pInstance;
}

// A clip of a static text for each line, at the line's start and
// baseline, placed for the placement; the clip's movie has the font's
// outlines of its own, and its definition goes to owned. None without the
// font.
ShapeByFrame* PlaceLinesAsClip(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                               const ClipLook& look, const std::vector<ClipLine>& lines,
                               std::vector<std::unique_ptr<CTagObject>>& owned)
{
    CFontTagObject* pTag = run.FindFontTagById(look.fontId);
    if (!pTag || !pTag->GetFont())
        return nullptr;
    auto* pSprite = new CZivMovie;
    owned.push_back(std::make_unique<CSpriteTagObject>(look.id, pSprite));
    CTagObject* pClip = owned.back().get();
    pSprite->SetDocument(&run.Project());
    pSprite->m_bMainMovie = 0;
    pSprite->m_nMovieNumber = run.Project().NextMovieNumber();
    pSprite->SetKeyFrameArraySize(1);
    auto pHeldFrame = std::make_unique<CKeyFrame>();
    pHeldFrame->InitHistory();
    CKeyFrame* pFrame = pHeldFrame.get();
    pSprite->SetKeyFrameAt(0, pHeldFrame.release());
    CShapeFont* pFont = pTag->GetFont()->CloneToMovie(pSprite);
    MeasureImportedGlyphs(*pFont);
    for (const ClipLine& line : lines) {
        std::unique_ptr<CTextByFrame> pInstance =
            NewStaticText(run, pSprite, line.text, pFont, look.size, 0.0, look.color, look.transparency);
        SwfMatrix at;
        at.translateX = line.start;
        at.translateY = line.baseline;
        CExtractSwf::ApplyMatrix(pInstance.get(), at);
        if (!pFrame->AddShape(pInstance.get()))
            return nullptr;
        pInstance.release();
    }
    placement.originX = placement.originY = 0;
    return pClip->Place(run, placement, args);
}

} // namespace

ShapeByFrame* CTextTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    CZivMovie* pMovie = run.TargetMovie();
    if (!run.KeepGoing() || !pMovie)
        return nullptr;
    // Lines that start at several places (centred or right-aligned in the
    // authoring program): a clip of a static text for each, at the place
    // its record gives. A text in the installed face lays its lines out
    // its own way.
    const std::vector<CString> lines = SplitLines(m_strText);
    const CFontTagObject* pTag = run.FindFontTagById(m_nFontId);
    if (lines.size() == m_Lines.size() && pTag && !pTag->m_bWideAdvance
        && std::any_of(m_Lines.begin(), m_Lines.end(), [this](const LineStart& l) { return l.x != m_Lines[0].x; })) {
        std::vector<ClipLine> placed;
        for (size_t k = 0; k < lines.size(); ++k)
            placed.push_back({lines[k], m_nMatrixX + m_Lines[k].x, m_nMatrixY + m_Lines[k].baseline});
        if (ShapeByFrame* pClip =
                PlaceLinesAsClip(run, placement, args, {m_Id, m_nFontId, m_nSize, m_crColor, m_nTransparency}, placed,
                                 m_Clips)) {
            // Placed, as the text it stands for.
            MarkUsed();
            if (!m_Movie)
                m_Movie = pMovie;
            return pClip;
        }
    }
    CShapeFont* pFont = TakeFont(run);
    if (!pFont) {
        run.AddWarning(SwfText("Text %d: no font of id %d; the text is left out", m_Id, m_nFontId));
        return nullptr;
    }
    std::unique_ptr<CTextByFrame> pInstance =
        NewStaticText(run, pMovie, m_strText, pFont, m_nSize, m_fLineStep, m_crColor, m_nTransparency);
    // The records' first offsets and the text matrix move the text's origin.
    placement.originX = m_nXOffset * 20 + m_nMatrixX;
    placement.originY = m_nYOffset * 20 + m_nMatrixY;
    SwfPlacement at = args;
    at.matrix = MovedToOrigin(args.matrix, placement.originX, placement.originY);
    return EnterFrame(run, placement, at, pInstance.release());
}

namespace {

// One paragraph of a field's text: its characters, and its alignment as
// the file gives it (0 left, 1 right, 2 centre, 3 justify).
struct FieldParagraph
{
    std::vector<UINT> codes;
    int alignment = 0;
};

// The paragraphs of a plain text: each line break ends one.
std::vector<FieldParagraph> PlainParagraphs(const CString& text, int alignment)
{
    std::vector<FieldParagraph> paragraphs(1, FieldParagraph{{}, alignment});
    const char* p = text.GetString();
    const size_t n = static_cast<size_t>(text.GetLength());
    for (size_t i = 0; i < n;) {
        int length = 1;
        const UINT code = DecodeChar(p + i, n - i, &length);
        i += static_cast<size_t>(std::max(length, 1));
        if (code == '\n')
            paragraphs.push_back({{}, alignment});
        else
            paragraphs.back().codes.push_back(code);
    }
    return paragraphs;
}

std::string Lowered(const std::string& s)
{
    CString text(s.c_str());
    text.MakeLower();
    return std::string(text.GetString());
}

// The name (lowered) and the attributes (names lowered, values as they
// stand) of the tag between < and >, and whether it closes (</p>).
struct HtmlTag
{
    std::string name;
    BOOL bClosing = FALSE;
    std::vector<std::pair<std::string, std::string>> attributes;
};

HtmlTag ReadTag(const std::string& inside)
{
    HtmlTag tag;
    size_t i = 0;
    const auto blank = [&inside](size_t k) {
        return k < inside.size() && (inside[k] == ' ' || inside[k] == '\t' || inside[k] == '\r' || inside[k] == '\n');
    };
    if (i < inside.size() && inside[i] == '/') {
        tag.bClosing = TRUE;
        ++i;
    }
    const auto word = [&]() {
        const size_t from = i;
        while (i < inside.size() && !blank(i) && inside[i] != '=' && inside[i] != '/')
            ++i;
        return Lowered(inside.substr(from, i - from));
    };
    tag.name = word();
    for (;;) {
        while (blank(i) || (i < inside.size() && inside[i] == '/'))
            ++i;
        if (i >= inside.size())
            break;
        std::string name = word(), value;
        while (blank(i))
            ++i;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            while (blank(i))
                ++i;
            if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                const char quote = inside[i++];
                const size_t close = inside.find(quote, i);
                value = inside.substr(i, close == std::string::npos ? std::string::npos : close - i);
                i = close == std::string::npos ? inside.size() : close + 1;
            } else {
                const size_t from = i;
                while (i < inside.size() && !blank(i))
                    ++i;
                value = inside.substr(from, i - from);
            }
        }
        if (name.empty())
            ++i;
        else
            tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return tag;
}

// The character an entity (between & and ;) stands for, or 0.
UINT EntityCode(const std::string& name)
{
    static const std::pair<const char*, UINT> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (const auto& [text, code] : kNamed)
        if (name == text)
            return code;
    if (name.size() > 1 && name[0] == '#') {
        const BOOL bHex = name[1] == 'x' || name[1] == 'X';
        char* stop = nullptr;
        const long code = std::strtol(name.c_str() + (bHex ? 2 : 1), &stop, bHex ? 16 : 10);
        if (stop && *stop == 0 && code > 0 && code < 0x110000)
            return static_cast<UINT>(code);
    }
    return 0;
}

// The paragraphs of a field's HTML text in the form its field's own font
// sets it: <p> (with its alignment), <br>, line breaks, and <font> (its face
// the field's, its colour of no matter to a mask, no letter spacing or
// kerning) and <textformat> that change nothing. height: the field's font
// height (twips), on return that of the whole text. Empty when read, else
// why not.
CString ReadHtmlParagraphs(const CString& html, int alignment, const CString& face, int leading, int& height,
                           std::vector<FieldParagraph>& paragraphs)
{
    paragraphs.assign(1, FieldParagraph{{}, alignment});
    std::vector<int> heights(1, height);
    int textHeight = 0;   // of the characters so far; 0: none yet
    const std::string text(html.GetString(), static_cast<size_t>(html.GetLength()));
    const auto add = [&](UINT code) -> CString {
        if (textHeight == 0)
            textHeight = heights.back();
        else if (textHeight != heights.back())
            return "mixes font sizes in its HTML text";
        paragraphs.back().codes.push_back(code);
        return CString();
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = text.find('>', i);
            if (close == std::string::npos)
                return "holds an HTML tag without its end";
            const HtmlTag tag = ReadTag(text.substr(i + 1, close - i - 1));
            i = close + 1;
            if (tag.name == "p") {
                if (tag.bClosing || !paragraphs.back().codes.empty())
                    paragraphs.push_back({{}, alignment});
                if (tag.bClosing)
                    continue;
                for (const auto& [name, value] : tag.attributes) {
                    const std::string v = Lowered(value);
                    if (name != "align")
                        return SwfText("sets \"%s\" on an HTML paragraph", name.c_str());
                    paragraphs.back().alignment = v == "right" ? 1 : v == "center" ? 2 : v == "justify" ? 3 : 0;
                }
            } else if (tag.name == "br") {
                paragraphs.push_back({{}, paragraphs.back().alignment});
            } else if (tag.name == "font") {
                if (tag.bClosing) {
                    if (heights.size() > 1)
                        heights.pop_back();
                    continue;
                }
                int fontHeight = heights.back();
                for (const auto& [name, value] : tag.attributes) {
                    if (name == "face" && CString(value.c_str()).CompareNoCase(face) != 0)
                        return "sets its HTML text in other fonts than the field's";
                    if (name == "size") {
                        char* stop = nullptr;
                        const long size = std::strtol(value.c_str(), &stop, 10);
                        if (value.empty() || value[0] == '+' || value[0] == '-' || !stop || *stop || size <= 0
                            || size > 1000)
                            return SwfText("sets a font size of \"%s\" in its HTML text", value.c_str());
                        fontHeight = static_cast<int>(size) * 20;
                    }
                    if ((name == "letterspacing" || name == "kerning") && value != "0")
                        return SwfText("sets \"%s\" in its HTML text", name.c_str());
                    if (name != "face" && name != "size" && name != "color" && name != "letterspacing"
                        && name != "kerning")
                        return SwfText("sets \"%s\" on an HTML font", name.c_str());
                }
                heights.push_back(fontHeight);
            } else if (tag.name == "textformat") {
                for (const auto& [name, value] : tag.attributes)
                    if (name != "leading" || std::strtol(value.c_str(), nullptr, 10) * 20 != leading)
                        return SwfText("sets \"%s\" in an HTML text format", name.c_str());
            } else {
                return SwfText("holds the HTML tag <%s>", tag.name.c_str());
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF is one line break.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            paragraphs.push_back({{}, paragraphs.back().alignment});
            continue;
        }
        UINT code = 0;
        if (c == '&') {
            const size_t semicolon = text.find(';', i);
            if (semicolon != std::string::npos && semicolon - i <= 10)
                code = EntityCode(text.substr(i + 1, semicolon - i - 1));
            if (code) {
                i = semicolon + 1;
                if (CString why = add(code); !why.IsEmpty())
                    return why;
                continue;
            }
        }
        int length = 1;
        code = DecodeChar(text.c_str() + i, text.size() - i, &length);
        i += static_cast<size_t>(std::max(length, 1));
        if (CString why = add(code); !why.IsEmpty())
            return why;
    }
    // The paragraph a closing tag left open at the end holds nothing.
    while (paragraphs.size() > 1 && paragraphs.back().codes.empty())
        paragraphs.pop_back();
    if (textHeight > 0)
        height = textHeight;
    return CString();
}

// One character of a field's text laid out: its glyph and its advance
// (twips).
struct FieldChar
{
    UINT code;
    CCharGlyph* glyph;
    double advance;
};

// Where the player ends the line of a word-wrapped field that starts at
// pos within the room (twips): the line is [pos, end), the next starts at
// next. Lines break at spaces, after the last word that fits (its trailing
// space need not), and the space there goes with the line; a word wider
// than the room at the start of a line breaks after its last character
// that fits, and where not even one fits, the rest stays on the line.
void BreakLine(const std::vector<FieldChar>& chars, size_t pos, double room, size_t& end, size_t& next)
{
    const size_t n = chars.size();
    double used = 0.0;
    size_t lineEnd = pos;
    BOOL bAtStart = TRUE;
    for (size_t i = pos;;) {
        size_t wordEnd = i;
        double width = 0.0;
        while (wordEnd < n && chars[wordEnd].code != ' ')
            width += chars[wordEnd++].advance;
        if (used + width > room) {
            if (!bAtStart) {
                end = lineEnd;
                next = lineEnd + 1;
                return;
            }
            size_t k = i;
            for (double at = used; k < wordEnd && at + chars[k].advance < room; ++k)
                at += chars[k].advance;
            end = next = k == pos ? n : k;
            return;
        }
        lineEnd = wordEnd;
        used += width;
        bAtStart = bAtStart && wordEnd == i;
        if (wordEnd >= n) {
            end = next = n;
            return;
        }
        used += chars[wordEnd].advance;
        if (used > room) {
            end = wordEnd;
            next = wordEnd + 1;
            return;
        }
        i = wordEnd + 1;
    }
}

} // namespace

CString CTextFieldTagObject::LayOutOutlines(CExtractSwf& run, OutlinedLayout& layout)
{
    if (!m_bUseOutlines)
        return "is drawn in a font of the player's, not in outlines of the file";
    CFontTagObject* pTag = m_nFontId >= 0 ? run.FindFontTagById(m_nFontId) : nullptr;
    CShapeFont* pFont = pTag ? pTag->GetFont() : nullptr;
    if (!pFont || pFont->GetGlyphCount() == 0)
        return "has no font with outlines in the file";
    if (!pTag->m_bLayout || pTag->m_Advances.size() < static_cast<size_t>(pFont->GetGlyphCount()))
        return "has a font without advances in the file";
    // The characters the player lays out, in paragraphs: a password field
    // shows one '*' for each of its characters, on one line.
    int height = m_nHeight;
    std::vector<FieldParagraph> paragraphs;
    if (m_bHtml && m_bPassword)
        return "is a password field of HTML text";
    if (m_bHtml) {
        const CString why =
            ReadHtmlParagraphs(m_strText, m_nFileAlignment, pFont->GetFontName(), m_nFileLeading, height, paragraphs);
        if (!why.IsEmpty())
            return why;
    } else if (m_bPassword) {
        if (!CShapeText::FindTextGlyph(pFont, '*'))
            return "is a password field whose font has no '*'";
        paragraphs.push_back({std::vector<UINT>(static_cast<size_t>(m_nFileCharacters), '*'), m_nFileAlignment});
    } else {
        paragraphs = PlainParagraphs(m_strText, m_nFileAlignment);
    }
    if (height <= 0)
        return "has a font height of 0";
    // The outlines' em is 51.2 units of the text's design face, which is
    // 51 high: the size that draws them the field's height, in whole
    // pixels. Each glyph's advance is the font's at the field's height.
    const double twipsPerUnit = static_cast<double>(height) / pTag->m_nEmUnits;
    const int size = std::max(1, static_cast<int>(std::lround(height * kTextPixelsPerTwip
                                                              * CShapeText::kDesignHeight / 51.2)));
    const double unit = size * 20 / CShapeText::kDesignHeight;
    std::unordered_map<const CCharGlyph*, size_t> indexOf;
    for (int i = 0; i < pFont->GetGlyphCount(); ++i)
        indexOf.emplace(pFont->GetGlyph(i), static_cast<size_t>(i));
    // The lines start past the box's 2-pixel gutter, the left margin and,
    // the first of each paragraph, the indent; right-aligned ones end at the
    // right margin, and centred ones are centred in the room between the
    // margins, unless they are wider than that room: those start as
    // left-aligned ones do, and so do justified ones. A word-wrapped
    // paragraph breaks into lines of that room. The first baseline lies the
    // font's ascent below the top gutter, each next one the ascent, the
    // descent and the field's leading below it. Each glyph steps on by its
    // advance.
    constexpr int kGutter = 40;
    struct Line
    {
        std::string text;
        double width = 0.0, start = 0.0;
        BOOL bShows = FALSE;   // holds more than blanks
    };
    std::vector<Line> lines;
    std::vector<std::pair<CCharGlyph*, float>> advances;
    for (const FieldParagraph& paragraph : paragraphs) {
        // The characters as the static text walks them: the control
        // characters it skips take no room, nor does one without a glyph.
        // The glyphs take their advances once the layout holds.
        std::vector<FieldChar> chars;
        for (UINT code : paragraph.codes) {
            if (code == 13 || code == 7 || code == 8 || code == 12 || code == 9 || code == 11)
                continue;
            CCharGlyph* pGlyph = CShapeText::FindTextGlyph(pFont, code);
            const auto found = pGlyph ? indexOf.find(pGlyph) : indexOf.end();
            if (found == indexOf.end())
                continue;
            const double advance = pTag->m_Advances[found->second] * twipsPerUnit;
            chars.push_back({code, pGlyph, advance});
            advances.emplace_back(pGlyph, static_cast<float>(advance / unit));
        }
        size_t pos = 0;
        do {
            const int indent = pos == 0 ? m_nIndent : 0;
            const double room = m_nBoxRight - m_nBoxLeft - 2 * kGutter - m_nLeftMargin - m_nRightMargin - indent;
            size_t end = chars.size(), next = chars.size();
            if (m_bWordWrap)
                BreakLine(chars, pos, room, end, next);
            Line line;
            for (size_t k = pos; k < end; ++k) {
                line.width += chars[k].advance;
                line.bShows = line.bShows || (chars[k].code != ' ' && chars[k].code != 0xA0);
                AppendUtf8(line.text, chars[k].code);
            }
            const double left = m_nBoxLeft + kGutter + m_nLeftMargin + indent;
            line.start = left;
            if (paragraph.alignment == 1 && line.width <= room)
                line.start = m_nBoxRight - kGutter - m_nRightMargin - line.width;
            else if (paragraph.alignment == 2 && line.width <= room)
                line.start = left + (room - line.width) / 2.0;
            lines.push_back(std::move(line));
            pos = next;
        } while (pos < chars.size());
    }
    for (const auto& [pGlyph, advance] : advances)
        pGlyph->SetAdvance(advance);
    layout.size = size;
    layout.lineStep =
        ((pTag->m_nAscent + pTag->m_nDescent) * twipsPerUnit + m_nFileLeading) * kTextPixelsPerTwip;
    layout.baseline = static_cast<int>(std::lround(m_nBoxTop + kGutter + pTag->m_nAscent * twipsPerUnit));
    for (Line& line : lines)
        layout.lines.push_back({std::move(line.text), static_cast<int>(std::lround(line.start)), line.bShows});
    return CString();
}

ShapeByFrame* CTextFieldTagObject::PlaceOutlined(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                                                 const OutlinedLayout& layout)
{
    // One static text where every line that shows starts at one place.
    const OutlinedLine* pFirst = nullptr;
    BOOL bOneStart = TRUE;
    for (const OutlinedLine& line : layout.lines)
        if (line.bShows) {
            pFirst = pFirst ? pFirst : &line;
            bOneStart = bOneStart && std::abs(line.start - pFirst->start) < 1;
        }
    if (bOneStart) {
        std::string text;
        for (size_t k = 0; k < layout.lines.size(); ++k)
            text += (k > 0 ? "\r\n" : "") + layout.lines[k].text;
        auto pText = std::make_unique<CTextTagObject>(m_Id);
        pText->m_bFontChosen = TRUE;
        pText->m_nFontId = m_nFontId;
        pText->m_nSize = layout.size;
        pText->m_crColor = m_crColor;
        pText->m_nTransparency = m_nTransparency;
        pText->m_strText = CString(text.c_str());
        pText->m_fLineStep = layout.lineStep;
        pText->m_nMatrixX = (pFirst ? pFirst : &layout.lines.front())->start;
        pText->m_nMatrixY = layout.baseline;
        m_Outlined.push_back(std::move(pText));
        return m_Outlined.back()->Place(run, placement, args);
    }
    // Else a clip of a static text for each line that shows, at its own
    // start, in the field's coordinates.
    std::vector<ClipLine> lines;
    for (size_t k = 0; k < layout.lines.size(); ++k)
        if (layout.lines[k].bShows)
            lines.push_back({CString(layout.lines[k].text.c_str()), layout.lines[k].start,
                             layout.baseline + static_cast<int>(std::lround(k * layout.lineStep * 20))});
    return PlaceLinesAsClip(run, placement, args, {m_Id, m_nFontId, layout.size, m_crColor, m_nTransparency},
                            lines, m_Outlined);
}

ShapeByFrame* CTextFieldTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    CZivMovie* pMovie = run.TargetMovie();
    if (!run.KeepGoing() || !pMovie)
        return nullptr;
    if (args.clipDepth > 0) {
        OutlinedLayout layout;
        const CString why = LayOutOutlines(run, layout);
        if (why.IsEmpty()) {
            ShapeByFrame* pShape = PlaceOutlined(run, placement, args, layout);
            if (pShape) {
                MarkUsed();
                if (!m_Movie)
                    m_Movie = pMovie;
            }
            return pShape;
        }
        run.AddWarning(SwfText("Text field %d masks the depths above it but %s: it stays a text field", m_Id,
                               why.GetString()));
    }
    CString name;
    pMovie->MakeTextInstanceName(name);
    auto pHeldField = std::make_unique<CTextField>(name, m_strText, nullptr, m_nSize, 0);
    CTextField* pField = pHeldField.get();
    pField->SetName(name);
    pField->SetVariableName(m_strVariableName.IsEmpty() ? name + "var" : m_strVariableName);
    pField->SetFontName(m_strFaceName);
    pField->SetSecondFontName(m_strFaceName);
    pField->SetItalic(m_bItalic);
    pField->SetWeight(m_nWeight);
    pField->SetCharset(m_nCharSet);
    pField->SetReadOnly(m_bReadOnly);
    pField->SetSelectable(m_bSelectable);
    pField->SetBorder(m_bBorder);
    pField->SetWordWrap(m_bWordWrap);
    pField->SetMultiline(m_bMultiline);
    pField->SetPassword(m_bPassword);
    pField->SetHtml(m_bHtml);
    pField->SetAlignment(m_nAlignment);
    if (m_nLeading >= 0)
        pField->SetLeading(m_nLeading);
    pField->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pField);
    pHeldField.release();
    auto pInstance = std::make_unique<CTextFieldByFrame>(pField);
    pInstance->SetBodyColor(m_crColor);
    pInstance->SetBodyTransparency(m_nTransparency);
    run.SetBaseColor(pField, m_crColor, m_nTransparency);
    pInstance->SetWidth(m_fRight - m_fLeft);
    pInstance->SetHeight(m_fBottom - m_fTop);
    placement.originX = m_nBoxLeft;
    placement.originY = m_nBoxTop;
    SwfPlacement at = args;
    at.matrix = MovedToOrigin(args.matrix, placement.originX, placement.originY);
    return EnterFrame(run, placement, at, pInstance.release());
}

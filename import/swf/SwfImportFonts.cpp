/*
 * Builds font assets from the embedded fonts of a SWF. OnDefineFont and OnDefineFont2 create a
 * font through AddFontTag and fill it through ReadGlyphs, which reads each outline record by
 * record. The characters come from ReadCodeTable, called at once for the later font tags but only
 * at OnDefineFontInfo for a DefineFont. Glyphs, codes and advances are matched by index alone, so
 * a glyph must exist for every table entry, even an empty one.
 */
#include "import/swf/SwfImportFonts.h"

#include "import/swf/ExtractSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <memory>
#include <vector>

namespace {

// The character set of a SWF language code.
int CharSetOfLanguage(int language)
{
    // The results are the Windows character set numbers; Latin and unknown languages fall to 0,
    // the ANSI set.
    switch (language) {
    case 2: return 128;   // Japanese: Shift-JIS
    case 3: return 129;   // Korean: Hangul
    case 4: return 134;   // simplified Chinese: GB2312
    case 5: return 136;   // traditional Chinese: Big5
    default: return 0;
    }
}

} // namespace

void CFontTagObject::ReleaseIfUnused()
{
    // Clearing m_pFont below makes a second call do nothing, as when the destructor follows an
    // explicit release.
    if (m_Used || !m_pFont)
        return;
    // The parents are reached only through the glyphs, so they are collected before the font is
    // deleted.
    std::vector<CShapeParent*> parents;
    for (int i = 0; i < m_pFont->GetGlyphCount(); ++i)
        if (CCharGlyph* pGlyph = m_pFont->GetGlyph(i))
            parents.push_back(pGlyph->GetParentShape());
    delete m_pFont;   // the glyphs first: each holds a use of its parent
    m_pFont = nullptr;
    for (CShapeParent* pParent : parents)
        delete pParent;
}

CFontTagObject* CExtractSwf::FindFontTagById(int id) const
{
    // If an id was defined twice, the earlier font is found.
    for (const auto& pTag : m_Fonts)
        if (pTag->m_Id == id)
            return pTag.get();
    return nullptr;
}

CFontTagObject* CExtractSwf::AddFontTag(int id)
{
    // The unique_ptr holds the font until the tag object exists to own it; releasing it sooner
    // would leak it if that allocation threw.
    auto pFont = std::make_unique<CShapeFont>();
    pFont->m_bFromSwf = 1;
    auto pTag = std::make_unique<CFontTagObject>(id, pFont.get());
    pFont.release();
    m_Fonts.push_back(std::move(pTag));
    return m_Fonts.back().get();
}

void CExtractSwf::ReadGlyphs(CShapeFont& font, size_t tableStart, const std::vector<size_t>& offsets, double scale)
{
    // Glyphs whose offsets share bytes read them again: all the glyphs
    // together read no more records than the tag's bytes could hold twice
    // over, so that a font cannot multiply its outlines beyond its size.
    const size_t tagBytes = GetTagEnd() > tableStart ? GetTagEnd() - tableStart : 0;
    // For example, 1000 bytes from the table's start to the tag's end allow 2064 records for the
    // whole font, not for each glyph.
    size_t budget = 2 * tagBytes + 64;
    int emptied = 0;
    for (size_t offset : offsets) {
        // The font frees the glyph, its tag the glyph's definition.
        auto pParent = std::make_unique<CGlyphParent>("char glyph");
        auto pHeld = std::make_unique<CCharGlyph>(pParent.get(), 0, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        CCharGlyph* pGlyph = pHeld.get();
        font.AddGlyph(pGlyph);
        pHeld.release();
        pParent.release();
        // Checked after the glyph was added, so that the glyphs behind it keep their indices for
        // the code table and the advances.
        if (budget == 0) {
            ++emptied;
            continue;
        }
        // Offsets count from the start of the offset table. Each outline starts on a byte with its
        // own index widths, and its pen starts at the origin.
        SetPosition(tableStart + offset);
        InitBits();
        m_nFillBits = static_cast<int>(GetBits(4));
        m_nLineBits = static_cast<int>(GetBits(4));
        int penX = 0, penY = 0;
        // The record that ends a glyph is not charged. The glyph that uses up the budget keeps the
        // outline read so far; the ones after it stay empty.
        while (!ReadGlyphRecord(*pGlyph, penX, penY, scale) && !IsOverrun())
            if (--budget == 0) {
                ++emptied;
                break;
            }
    }
    if (emptied)
        AddWarning(SwfText("A font's glyphs share their outlines' bytes beyond the font's size; %d glyphs were "
                           "cut short or left empty",
                           emptied));
}

BOOL CExtractSwf::ReadGlyphRecord(CCharGlyph& glyph, int& penX, int& penY, double scale)
{
    // The pen stays in whole file units and is scaled only on output, so rounding does not add up
    // along a contour.
    const auto at = [scale](int v) { return static_cast<float>(v * scale); };
    if (GetBits(1)) {
        int cx = 0, cy = 0;
        if (ReadEdge(penX, penY, cx, cy))
            glyph.AddCurveVertex(at(penX), at(penY), at(cx), at(cy), FALSE);
        else
            glyph.AddLineVertex(at(penX), at(penY), FALSE);
        return FALSE;
    }
    const DWORD flags = GetBits(5);
    // An edge bit of 0 with no flags set is the end record, the only case that returns TRUE.
    if (flags == 0)
        return TRUE;
    if (flags & 0x01) {
        const int m = static_cast<int>(GetBits(5));
        // A move gives a position measured from the glyph's origin, so it replaces the pen instead
        // of adding to it.
        penX = GetSBits(m);
        penY = GetSBits(m);
        // A move begins a new contour.
        glyph.AddLineVertex(at(penX), at(penY), TRUE);
    }
    // The indices mean nothing to a glyph but must be read past, and with the old bit widths: the
    // block below replaces those.
    SkipStyleIndices(flags);
    if (flags & 0x10) {
        // New styles are read only to get past them to the new index widths; the shared style
        // lists are emptied again.
        ReadStyles(FALSE, 1);
        m_FillStyles.clear();
        m_LineStyles.clear();
        InitBits();
        m_nFillBits = static_cast<int>(GetBits(4));
        m_nLineBits = static_cast<int>(GetBits(4));
    }
    return FALSE;
}

void CExtractSwf::OnDefineFont()
{
    CFontTagObject* pTag = AddFontTag(GetWord());
    const size_t tableStart = GetPosition();
    // With two bytes an entry, a first offset of 20 means 10 glyphs. The limit below adds one
    // because this entry is already read. A first offset of 0 or 1 gives a font with no glyphs.
    const size_t first = GetWord();
    // The first offset is also the table's length; no more offsets than
    // the tag holds.
    const size_t count = std::min(first / 2, TagBytesLeft() / 2 + 1);
    std::vector<size_t> offsets;
    if (count > 0)
        offsets.push_back(first);
    for (size_t i = 1; i < count; ++i)
        offsets.push_back(GetWord());
    // Kept for OnDefineFontInfo, whose code table does not state its own length.
    pTag->m_nGlyphCount = static_cast<int>(count);
    ReadGlyphs(*pTag->GetFont(), tableStart, offsets, 0.05);
}

void CExtractSwf::OnDefineFontInfo(BOOL bInfo2)
{
    CFontTagObject* pTag = FindFontTagById(GetWord());
    if (!pTag || !pTag->GetFont())
        return;
    CShapeFont& font = *pTag->GetFont();
    const int length = GetByte();
    CString name;
    for (int i = 0; i < length; ++i)
        name += static_cast<char>(GetByte());
    const int flags = GetByte();
    font.m_nWeight = flags & 0x02 ? 700 : 400;
    if (flags & 0x04)
        font.m_bItalic = 1;
    const BOOL bWide = flags & 0x01;
    // The character set must be known before the name and any one-byte codes are converted.
    // Without bInfo2 the font keeps the one it had.
    if (bInfo2)
        font.m_nCharSet = CharSetOfLanguage(GetByte());
    font.SetFontName(FileText(name, font.m_nCharSet));
    ReadCodeTable(font, pTag->m_nGlyphCount, bWide);
}

void CExtractSwf::ReadCodeTable(CShapeFont& font, size_t count, BOOL bWide)
{
    // The code at position i belongs to glyph i. If the data runs out, the remaining glyphs are
    // left without a code from here.
    for (size_t i = 0; i < count && !IsOverrun(); ++i) {
        const UINT code = bWide ? GetWord() : FileCharCode(GetByte(), font.m_nCharSet);
        if (CCharGlyph* pGlyph = font.GetGlyph(static_cast<int>(i)))
            pGlyph->SetCodePoint(static_cast<int>(code));
    }
}

void CExtractSwf::OnDefineFont2(BOOL bFont3)
{
    CFontTagObject* pTag = AddFontTag(GetWord());
    CShapeFont& font = *pTag->GetFont();
    // The bits differ from those of OnDefineFontInfo: here bold is 0x01 and italic 0x02, there
    // 0x02 and 0x04.
    const int flags = GetByte();
    font.m_nWeight = flags & 0x01 ? 700 : 400;
    if (flags & 0x02)
        font.m_bItalic = 1;
    const BOOL bWideCodes = flags & 0x04, bWideOffsets = flags & 0x08;
    font.m_nCharSet = CharSetOfLanguage(GetByte());
    const int length = GetByte();
    CString name;
    for (int i = 0; i < length; ++i)
        name += static_cast<char>(GetByte());
    font.SetFontName(FileText(name, font.m_nCharSet));
    // Every glyph needs an offset of at least two bytes, which limits the count before anything is
    // allocated for it.
    const size_t count = std::min<size_t>(GetWord(), TagBytesLeft() / 2);
    const size_t tableStart = GetPosition();
    if (count == 0)
        return;
    std::vector<size_t> offsets;
    for (size_t i = 0; i < count; ++i)
        offsets.push_back(bWideOffsets ? GetDWord() : GetWord());
    // Also measured from tableStart, and read now because ReadGlyphs moves the position away.
    const size_t codeTable = bWideOffsets ? GetDWord() : GetWord();
    // DefineFont3 outlines are 20 times finer. Both scales give the same em: 1024 * 0.05 and 20480
    // * 0.0025 are 51.2.
    ReadGlyphs(font, tableStart, offsets, bFont3 ? 0.0025 : 0.05);
    // The code table follows the last glyph; elsewhere the glyphs keep no
    // codes (and texts find none of them).
    if (tableStart + codeTable != GetPosition())
        return;
    ReadCodeTable(font, count, bWideCodes);
    // The ascent, descent, leading and advances of the layout; its bounds
    // and kerning are not used.
    if (!(flags & 0x80) || TagBytesLeft() < 6 + 2 * count)
        return;
    // Set only once the three metrics and all advances are known to fit, 26 bytes for 10 glyphs;
    // with it set, m_Advances has one entry for each glyph.
    pTag->m_bLayout = TRUE;
    pTag->m_nEmUnits = bFont3 ? 20480 : 1024;
    // The cast restores the sign: a word of 0xFFF6 is -10.
    pTag->m_nAscent = static_cast<short>(GetWord());
    pTag->m_nDescent = static_cast<short>(GetWord());
    pTag->m_nLeading = static_cast<short>(GetWord());
    pTag->m_Advances.reserve(count);
    for (size_t i = 0; i < count; ++i)
        pTag->m_Advances.push_back(static_cast<short>(GetWord()));
}

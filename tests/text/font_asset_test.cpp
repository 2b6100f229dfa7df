// Font assets and their character glyphs: the glyphs the text tools create
// from the installed faces (read once per character and font), the ranking
// and the used-glyph sweep, copies into a movie, the "$f$", "$flib$",
// "$glp$", "$fglp$", "$gs$" and "$lgs$" records with their older forms, and
// the project round trip.
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"

#include "file/ProjectFixtures.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "platform/MultiByte.h"
#include "support/MessageLog.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// A glyph on a new parent of the document's current movie, with a square
// outline of the given size (none for 0).
CString NameOf(UINT code)
{
    CString name;
    name.Format("c%u", code);
    return name;
}

CCharGlyph* AddGlyph(CZivDoc& doc, CShapeFont& font, UINT code, float size = 10)
{
    auto* pParent = new CGlyphParent(NameOf(code));
    doc.AddTextParent(pParent);
    auto* pGlyph = new CCharGlyph(pParent, code, kGlyphBodyColor, 1, kGlyphOutlineColor, 1);
    if (size > 0) {
        pGlyph->AddLineVertex(0, -size, 1);
        pGlyph->AddCurveVertex(size, -size, size / 2, -size - 3, 0);
        pGlyph->AddLineVertex(size, 0, 0);
    }
    pGlyph->SetAdvance(size + 2.5f);
    pGlyph->SetVerticalExtent(0, size);
    font.AddGlyph(pGlyph);
    return pGlyph;
}

std::vector<UINT> Codes(const CShapeFont& font)
{
    std::vector<UINT> codes;
    for (int i = 0; i < font.GetGlyphCount(); ++i)
        codes.push_back(font.GetGlyph(i)->GetCharacterCode());
    return codes;
}

CString ParentName(const CCharGlyph* pGlyph)
{
    CString name;
    pGlyph->GetParentShape()->GetName(name);
    return name;
}

// ---------------------------------------------------------------------------
// Glyph creation

class GlyphCreationTest : public ::testing::Test
{
protected:
    GlyphCreationTest() { doc.AddFont(pFont); }
    BOOL Create(const CString& text, QxGlyphCreation* pResult = nullptr, CShapeFont* pOn = nullptr)
    {
        CShapeFont* pTarget = pOn ? pOn : pFont;
        LOGFONT logFont = QxDesignLogFont(*pTarget);
        return QxCreateGlyphs(&doc, logFont, pTarget, text, 0, pResult);
    }

    TestDocument built;
    CZivDoc& doc = *built.doc;
    CShapeFont* pFont = new CShapeFont("Liberation Sans", 400, 0, 0);
};

TEST_F(GlyphCreationTest, EachCharacterIsReadOncePerFont)
{
    QxGlyphCreation first;
    ASSERT_TRUE(Create("AAA", &first));
    EXPECT_EQ(first.added, 1);
    ASSERT_EQ(Codes(*pFont), std::vector<UINT>{'A'});
    CCharGlyph* pA = pFont->GetGlyph(0);
    EXPECT_EQ(ParentName(pA), "A");
    EXPECT_EQ(doc.GetCharGlyphParentIndex(pA->GetParentShape()), 0);
    EXPECT_GT(pA->GetVertexCount(), 3);
    EXPECT_GT(pA->GetAdvance(), 20);
    EXPECT_EQ(pA->GetCodePoint(), 'A');
    // A capital sits on the baseline and rises about 32 units of a cell 51
    // units high.
    EXPECT_NEAR(pA->GetY1(), 0, 1);
    EXPECT_NEAR(pA->GetY2(), 32, 2);
    EXPECT_GT(pFont->GetLineHeight(), 51);

    QxGlyphCreation second;
    ASSERT_TRUE(Create("BA", &second));
    EXPECT_EQ(second.added, 1);
    EXPECT_EQ(Codes(*pFont), (std::vector<UINT>{'A', 'B'}));
    EXPECT_EQ(pFont->GetGlyph(0), pA);
    EXPECT_EQ(doc.GetCharGlyphParentCount(), 2);
    EXPECT_TRUE(second.unreadable.empty());
    EXPECT_TRUE(second.substituteFace.IsEmpty());
}

TEST_F(GlyphCreationTest, BlanksKeepAnAdvanceAndLineBreaksGetNothing)
{
    ASSERT_TRUE(Create("a b\r\n\t\\"));
    ASSERT_EQ(Codes(*pFont), (std::vector<UINT>{'a', ' ', 'b', '\t', '\\'}));
    CCharGlyph* pSpace = pFont->GetGlyph(1);
    EXPECT_EQ(ParentName(pSpace), "space");
    EXPECT_EQ(pSpace->GetVertexCount(), 0);
    EXPECT_GT(pSpace->GetAdvance(), 0);
    EXPECT_EQ(pSpace->GetY1(), kBlankGlyphY1);
    EXPECT_EQ(pSpace->GetY2(), kBlankGlyphY2);
    EXPECT_EQ(ParentName(pFont->GetGlyph(3)), "horizontal tab");
    EXPECT_EQ(ParentName(pFont->GetGlyph(4)), "backslash");
}

TEST_F(GlyphCreationTest, CharactersBeyondTheSingleByteRangeAreKeptByTheirCode)
{
    // "é" and the euro sign: one glyph each, found again by their code.
    ASSERT_TRUE(Create("\xC3\xA9\xE2\x82\xAC"));
    ASSERT_EQ(Codes(*pFont), (std::vector<UINT>{0xE9, 0x20AC}));
    EXPECT_EQ(pFont->GetGlyph(1)->GetCharText(), "\xE2\x82\xAC");
    EXPECT_GT(pFont->GetGlyph(1)->GetVertexCount(), 0);
    QxGlyphCreation again;
    ASSERT_TRUE(Create("\xE2\x82\xAC\xC3\xA9", &again));
    EXPECT_EQ(again.added, 0);
    // The euro sign of a font of character set 0 is outlined in the system
    // face, whose font asset the movie gains; the glyph stays in this one.
    EXPECT_EQ(doc.GetFontCount(), 2);
}

TEST_F(GlyphCreationTest, AFaceThatIsNotInstalledIsReplacedAndNamed)
{
    auto* pMissing = new CShapeFont("No Such Face Anywhere", 400, 0, 0);
    doc.AddFont(pMissing);
    QxGlyphCreation result;
    ASSERT_TRUE(Create("Ok", &result, pMissing));
    EXPECT_EQ(pMissing->GetGlyphCount(), 2);
    EXPECT_GT(pMissing->GetGlyph(0)->GetVertexCount(), 0);
    EXPECT_FALSE(result.substituteFace.IsEmpty());
    EXPECT_NE(result.substituteFace, "No Such Face Anywhere");
}

// The characters a text adds are the ones a walk of the font's glyphs at
// each character would not find: line breaks and repeats none, a character
// the font holds none, also in texts long enough to be looked up otherwise,
// and a glyph whose code changed between texts stands for its new code.
TEST_F(GlyphCreationTest, AddsTheCharactersThatAWalkOfTheGlyphsDoesNotFind)
{
    struct Step
    {
        const char* text;
        int recode = -1;   // before the text: glyph 0 takes the code of this character
    };
    const Step steps[] = {
        {"AAA"},
        {"The quick brown fox jumps\nover the lazy dog\r\n\xC3\x89t\xC3\xA9 \xC3\xBC" "ber AAA"},
        {"TTTTTTTTTTZZ", 'Z'},   // the 'A' glyph now stands for 'Z': 'A' is added again, 'Z' is not
        {"0123456789012345678901234567890A"},
        {"\n\n\n\n\n\n\n\n\n\nqq"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        if (step.recode >= 0)
            pFont->GetGlyph(0)->SetCharacterCode(static_cast<UINT>(step.recode));
        // The walk: each character, in order, against the glyphs held then.
        std::vector<UINT> expected = Codes(*pFont);
        const CString text(step.text);
        for (int pos = 0; pos < text.GetLength();) {
            int length = 0;
            const UINT code = DecodeChar(text.GetString() + pos, static_cast<size_t>(text.GetLength() - pos), &length);
            pos += length > 0 ? length : 1;
            if (code != '\n' && code != '\r' && std::find(expected.begin(), expected.end(), code) == expected.end())
                expected.push_back(code);
        }
        QxGlyphCreation result;
        ASSERT_TRUE(Create(text, &result));
        EXPECT_TRUE(result.unreadable.empty());
        EXPECT_EQ(Codes(*pFont), expected);
    }
}

TEST_F(GlyphCreationTest, LibraryFontsKeepTheirGlyphParents)
{
    CShapeFont library("Liberation Serif", 700, 1, 0, 1);
    library.SetF2(1);
    LOGFONT logFont = QxDesignLogFont(library);
    ASSERT_TRUE(QxCreateGlyphs(&doc, logFont, &library, "xy", 1));
    EXPECT_EQ(logFont.lfHeight, -kGlyphDesignHeight);
    ASSERT_EQ(library.GetGlyphParentCount(), 2);
    EXPECT_EQ(doc.GetCharGlyphParentCount(), 0);
    auto* pGlyph = library.GetGlyph(1);
    EXPECT_TRUE(pGlyph->IsKindOf(RUNTIME_CLASS(CLibFontCharGlyph)));
    EXPECT_EQ(library.FindGlyphParent(pGlyph->GetParentShape()), 1);
    EXPECT_EQ(library.GetGlyphParent(0)->m_nListKind, 3);
}

// A library font's save looks up each glyph's parent: the answer is the
// parent's entry in the list, also for parents added after an earlier
// look-up, and none for a parent the font does not hold.
TEST(FontAsset, GlyphParentLookUpFollowsTheListAsItGrows)
{
    CShapeFont library("Liberation Serif", 400, 0, 0, 1);
    std::vector<CGlyphParent*> parents;
    for (int i = 0; i < 6; ++i)
        parents.push_back(new CGlyphParent("g"));
    CGlyphParent stranger("s");
    int nAdded = 0;
    for (const int nUpTo : {0, 2, 3, 6}) {
        SCOPED_TRACE(nUpTo);
        for (; nAdded < nUpTo; ++nAdded)
            library.AddGlyphParent(parents[nAdded]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(library.FindGlyphParent(parents[i]), i < nAdded ? i : -1);
        EXPECT_EQ(library.FindGlyphParent(&stranger), -1);
        EXPECT_EQ(library.FindGlyphParent(nullptr), -1);
    }
}

TEST(FontAsset, LineHeightIsMeasuredOnce)
{
    CShapeFont cell("Liberation Sans", 400, 0, 0);
    CShapeFont character("Liberation Sans", 400, 0, 0, 1);
    EXPECT_EQ(cell.GetLineHeight(), 0);
    cell.MeasureLineHeight();
    character.MeasureLineHeight();
    // A cell 51 high, plus the face's leading; the character height of
    // mode 1 makes the face larger.
    EXPECT_GE(cell.GetLineHeight(), 51);
    EXPECT_LT(cell.GetLineHeight(), 60);
    EXPECT_GT(character.GetLineHeight(), cell.GetLineHeight());
    cell.SetLineHeight(77);
    cell.MeasureLineHeight();
    EXPECT_EQ(cell.GetLineHeight(), 77);
}

TEST_F(GlyphCreationTest, HeightModeOneReadsTheLargerCharacterHeight)
{
    auto* pTall = new CShapeFont("Liberation Sans", 400, 0, 0, 1);
    doc.AddFont(pTall);
    ASSERT_TRUE(Create("H"));
    ASSERT_TRUE(Create("H", nullptr, pTall));
    EXPECT_GT(pTall->GetGlyph(0)->GetY2(), pFont->GetGlyph(0)->GetY2());
}

// ---------------------------------------------------------------------------
// Ranking and the sweep

TEST(FontAsset, RankingByCodeTakesInsertionOrderOnTies)
{
    TestDocument built;
    CShapeFont font("F", 400, 0, 0);
    CCharGlyph* p66 = AddGlyph(*built.doc, font, 66);
    CCharGlyph* p65a = AddGlyph(*built.doc, font, 65);
    CCharGlyph* p65b = AddGlyph(*built.doc, font, 65);
    EXPECT_EQ(font.GetGlyphInCodeOrder(0), p65a);
    EXPECT_EQ(font.GetGlyphInCodeOrder(1), p65b);
    EXPECT_EQ(font.GetGlyphInCodeOrder(2), p66);
    EXPECT_EQ(font.GetGlyphInCodeOrder(3), nullptr);
    EXPECT_EQ(font.GetCodeOrderIndex(66), 2);
    EXPECT_EQ(font.GetCodeOrderIndex(67), -1);
    // By character: a code point recorded counts before the character code.
    p66->SetCodePoint(0x41);   // now 'A', before both others
    EXPECT_EQ(font.GetGlyphInCharOrder(0), p66);
    EXPECT_EQ(font.GetCharOrderIndex(p65b), 2);
    EXPECT_EQ(font.FindGlyph(65), p66);   // the code followed the code point
}

TEST(FontAsset, SweepKeepsEveryGlyphAUserMayShow)
{
    struct Case
    {
        const char* label;
        int extraUses;     // uses beyond the texts (a widget, a library entry)
        int flag2;
        BOOL borrowed;
        std::vector<UINT> kept;
    };
    const Case cases[] = {
        {"only its texts use it", 0, 0, 0, {'A', ' ', 'B'}},
        {"a user without a text", 1, 0, 0, {'A', ' ', 'B', 'C'}},
        {"a font of text fields", 0, 1, 0, {'A', ' ', 'B', 'C'}},
        {"borrowed glyphs", 0, 0, 1, {'A', ' ', 'B', 'C'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestDocument built;
        CShapeFont font("F", 400, 0, 0);
        font.SetF2(c.flag2);
        std::vector<CCharGlyph*> owned;
        for (UINT code : {'A', ' ', 'B', 'C'})
            owned.push_back(AddGlyph(*built.doc, font, code));
        if (c.borrowed)
            font.SetGlyphsBorrowed();
        CShapeText text("t", "B A\r\nB", &font, 20, 0);
        for (int i = 0; i < c.extraUses; ++i)
            font.AddRef();
        font.SweepGlyphs({"B A\r\nB"});
        EXPECT_EQ(Codes(font), c.kept);
        if (c.borrowed) {
            font.RemoveAllGlyphs();
            for (CCharGlyph* p : owned)
                delete p;
        }
        for (int i = 0; i < c.extraUses; ++i)
            font.Release();
    }
}

// The sweep keeps the glyphs that a walk of the font's glyphs finds for the
// texts' characters: the first glyph of a code (a later one of the same
// code goes), whatever the characters' order, repeats or byte lengths.
TEST(FontAsset, SweepKeepsTheGlyphsTheWalkFinds)
{
    struct Case
    {
        const char* label;
        std::vector<UINT> codes;   // the font's glyphs, in order
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"repeated codes", {'A', 'B', 'A', 'C', 'A'}, {"AB", "A\r\nA"}},
        {"wide characters", {0x4E2D, 'x', 0x6587, 0x4E2D, 0x20AC}, {"\xE4\xB8\xAD x", "\xE2\x82\xAC\xE2\x82\xAC"}},
        {"no character shown", {'A', 'B'}, {"", "\n"}},
        {"every glyph shown", {'z', 'y', 'x'}, {"xyz", "zz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestDocument built;
        CShapeFont font("F", 400, 0, 0);
        for (UINT code : c.codes)
            AddGlyph(*built.doc, font, code);
        CShapeText text("t", c.texts[0], &font, 20, 0);
        std::vector<CString> texts(c.texts.begin(), c.texts.end());
        // The walk: the first glyph of each character's code.
        std::vector<UINT> kept;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            const bool bFirst = std::find(c.codes.begin(), c.codes.begin() + static_cast<long>(i), c.codes[i])
                                == c.codes.begin() + static_cast<long>(i);
            bool bShown = false;
            for (const CString& t : texts) {
                for (int pos = 0; pos < t.GetLength();) {
                    int length = 0;
                    bShown = bShown || DecodeChar(t.GetString() + pos, static_cast<size_t>(t.GetLength() - pos), &length)
                                           == c.codes[i];
                    pos += length > 0 ? length : 1;
                }
            }
            if (bFirst && bShown)
                kept.push_back(c.codes[i]);
        }
        font.SweepGlyphs(texts);
        EXPECT_EQ(Codes(font), kept);
    }
}

TEST(FontAsset, MergedFontTakesTheOtherFontsCharacters)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    auto* pFirst = new CShapeFont("F", 400, 0, 0);
    auto* pSecond = new CShapeFont("F", 400, 0, 0);
    doc.AddFont(pFirst);
    doc.AddFont(pSecond);
    AddGlyph(doc, *pFirst, 'A');
    AddGlyph(doc, *pFirst, 'Z');   // no text shows it
    AddGlyph(doc, *pSecond, 'A');
    CCharGlyph* pB = AddGlyph(doc, *pSecond, 'B', 7);
    auto* pOne = new CShapeText("one", "A", pFirst, 20, 0);
    auto* pTwo = new CShapeText("two", "BA", pSecond, 20, 0);
    doc.AddShapeParent(pOne);
    doc.AddShapeParent(pTwo);

    doc.GetCurrentMovie()->MergeDuplicateFonts();
    ASSERT_EQ(doc.GetFontCount(), 1);
    EXPECT_EQ(doc.GetFont(0), pFirst);
    EXPECT_EQ(pTwo->GetTextFont(), pFirst);
    EXPECT_EQ(Codes(*pFirst), (std::vector<UINT>{'A', 'B'}));
    CCharGlyph* pCopy = pFirst->GetGlyph(1);
    EXPECT_NE(pCopy, pB);
    EXPECT_EQ(pCopy->GetAdvance(), 9.5f);
    EXPECT_EQ(pCopy->GetVertexCount(), 3);
}

TEST(FontAsset, CloneToMovieCopiesGlyphsOntoNewParentsAndDropsTheLinkage)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    CShapeFont font("F", 700, 1, 128, 1);
    font.SetLineHeight(59);
    font.SetLinkageName("linked");
    font.SetClassDetails("FontClass", "flash.text.Font", 0, 0);
    font.AddRef();
    CCharGlyph* pGlyph = AddGlyph(doc, font, 'Q');
    pGlyph->SetCodePoint('Q');

    CShapeFont* pClone = font.CloneToMovie(doc.GetCurrentMovie());
    EXPECT_EQ(doc.GetFont(0), pClone);
    EXPECT_TRUE(pClone->HasSameLook(font));
    EXPECT_EQ(pClone->GetLineHeight(), 59);
    EXPECT_TRUE(pClone->GetLinkageName().IsEmpty());
    EXPECT_TRUE(pClone->GetClassName().IsEmpty());
    EXPECT_TRUE(pClone->IsIncludedInExport());
    EXPECT_EQ(pClone->GetUseCount(), 0);
    ASSERT_EQ(pClone->GetGlyphCount(), 1);
    CCharGlyph* pCopy = pClone->GetGlyph(0);
    EXPECT_EQ(pCopy->GetCharacterCode(), 'Q');
    EXPECT_EQ(pCopy->GetCodePoint(), 'Q');
    EXPECT_TRUE(pCopy->GetCharText().IsEmpty());
    EXPECT_EQ(doc.GetCharGlyphParentIndex(pCopy->GetParentShape()), 1);
    EXPECT_EQ(pCopy->GetParentShape()->GetVertexParentCount(), 3);
    EXPECT_EQ(pCopy->GetParentShape()->FindVertexParent(pCopy->GetVertex(2)->GetVertexParent()), 2);
    font.Release();
}

TEST(FontAsset, HalfExtentOfTheOutline)
{
    TestDocument built;
    CShapeFont font("F", 400, 0, 0);
    CCharGlyph* pGlyph = AddGlyph(*built.doc, font, 'x', 0);
    pGlyph->AddLineVertex(2, -36, 1);
    pGlyph->AddLineVertex(12, 1, 0);
    pGlyph->AddLineVertex(2, 1, 0);
    pGlyph->ComputeHalfExtent();
    float w = 0, h = 0;
    pGlyph->GetHalfExtent(w, h);
    EXPECT_FLOAT_EQ(w, 5.0f);
    EXPECT_FLOAT_EQ(h, -18.5f);
}

// ---------------------------------------------------------------------------
// Records of older versions and bad values

// Reads a font record body (the lines after "$f$") of the given version.
struct FontRead
{
    BOOL ok;
    std::unique_ptr<CShapeFont> font;
};

FontRead ReadFont(CZivDoc& doc, int version, const std::string& lines)
{
    doc.m_FileVersion = version;
    std::istringstream input(lines);
    ZivInStream in(input, doc);
    std::vector<char> line(kZivTextLimit + 1);
    FontRead read{0, std::make_unique<CShapeFont>()};
    read.ok = read.font->Load(in, &doc, line.data());
    doc.m_FileVersion = kZivFileVersion;
    return read;
}

TEST(FontAsset, RecordsOfOlderVersionsAndBadValues)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    const std::string tail101 = "$lk$\r\nlink\r\n$cl$\r\nC\r\n$bc$\r\nB\r\n$ex$\r\n0\r\n";
    const std::string full = "$n$\r\nFace\r\n$w$\r\n700\r\n$cs$\r\n128\r\n$sm$\r\n5\r\n$f2$\r\n5\r\n$i$\r\n5\r\n"
                             "$lh$\r\n59\r\n$u$\r\n1\r\n$swi$\r\n0\r\n" + tail101;
    struct Case
    {
        const char* label;
        int version;
        std::string lines;
        const char* message;   // null when the read succeeds
        int charSet = 0, heightMode = 0, smallText = 0, flag2 = 0, italic = 0;
    };
    const Case cases[] = {
        {"current, flags above 1 read as 1", 110, full, nullptr, 128, 1, 1, 1, 1},
        {"version 26 has no character set or height mode", 26,
         "$name$\r\nFace\r\n$weight$\r\n700\r\n$italic$\r\n0\r\n$lh$\r\n59\r\n", nullptr, 0, 0, 0, 0, 0},
        {"version 27 takes the first character as the set", 27,
         "$n$\r\nFace\r\n$w$\r\n700\r\n$cs$\r\n\x80x\r\n$i$\r\n1\r\n$lh$\r\n59\r\n", nullptr, 128, 0, 0, 0, 1},
        {"version 27 with an empty set line", 27, "$n$\r\nFace\r\n$w$\r\n700\r\n$cs$\r\n\r\n$i$\r\n1\r\n$lh$\r\n59\r\n",
         nullptr, 255, 0, 0, 0, 1},
        {"imported flag 2", 110, full.substr(0, full.find("$swi$")) + "$swi$\r\n2\r\n" + tail101,
         "bad value for $swi$ in CShapeFont"},
        {"export flag 2", 110, full.substr(0, full.rfind("0\r\n")) + "2\r\n", "bad value for $ex$ in CShapeFont"},
        {"first tag wrong", 110, "$x$\r\nFace\r\n", "expected $name$ in ShapeFont"},
        {"character set missing", 60, "$n$\r\nF\r\n$w$\r\n4\r\n$sm$\r\n0\r\n", "expected $cs$ in ShapeFont"},
        {"linkage missing", 110, full.substr(0, full.find("$lk$")) + "$cl$\r\nC\r\n", "expected $lk$ in CShapeFont"},
        {"height mode missing", 50, "$n$\r\nF\r\n$w$\r\n4\r\n$cs$\r\n0\r\n$i$\r\n0\r\n$lh$\r\n9\r\n$swi$\r\n0\r\n",
         "expected $u$ in CShapeFont"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Messages().Clear();
        FontRead read = ReadFont(doc, c.version, c.lines);
        if (c.message) {
            EXPECT_FALSE(read.ok);
            EXPECT_EQ(Messages().Last(), c.message);
            continue;
        }
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(Messages().Count(), 0u);
        const CShapeFont& f = *read.font;
        EXPECT_EQ(f.GetFontName(), "Face");
        EXPECT_EQ(f.GetWeight(), 700);
        EXPECT_EQ(f.GetLineHeight(), 59);
        EXPECT_EQ(f.GetCharSet(), c.charSet);
        EXPECT_EQ(f.GetHeightMode(), c.heightMode);
        EXPECT_EQ(f.IsSmallText(), c.smallText);
        EXPECT_EQ(f.GetFlag2(), c.flag2);
        EXPECT_EQ(f.IsItalic(), c.italic);
        EXPECT_EQ(doc.m_LoadingClass, "CShapeFont");
        if (c.version >= 101) {
            EXPECT_EQ(f.GetLinkageName(), "link");
            EXPECT_EQ(f.GetBaseClass(), "B");
            EXPECT_FALSE(f.IsIncludedInExport());
            EXPECT_FALSE(f.IsExported(1));   // a class, but not included
            EXPECT_TRUE(f.IsExported(0));
            EXPECT_EQ(f.GetExportName(1), "C");
        } else {
            EXPECT_TRUE(f.IsIncludedInExport());
        }
    }
}

// Reads a glyph record body (the lines after "$gs$") of the given version
// into a glyph of a font whose movie has two glyph parents.
TEST(FontAsset, GlyphRecordsOfOlderVersionsAndBadParents)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    doc.AddTextParent(new CGlyphParent("a"));
    doc.AddTextParent(new CGlyphParent("b"));
    struct Case
    {
        const char* label;
        int version;
        std::string lines;
        const char* message;
        int codePoint = -1;
    };
    const Case cases[] = {
        {"current", 110, "$p$\r\n1\r\n$l$\r\n66\r\n$cp$\r\n66\r\n$w$\r\n9.5\r\n$y1$\r\n0\r\n$y2$\r\n36\r\n$nv$\r\n0\r\n",
         nullptr, 66},
        {"version 88: no code point, long tags", 88,
         "$parent$\r\n1\r\n$letter$\r\n66\r\n$width$\r\n9.5\r\n$miny$\r\n0\r\n$maxy$\r\n36\r\n$nv$\r\n0\r\n", nullptr,
         -1},
        {"version 34: no vertex count", 34, "$p$\r\n1\r\n$l$\r\n66\r\n$w$\r\n9.5\r\n$y1$\r\n0\r\n$y2$\r\n36\r\n",
         nullptr, -1},
        {"parent past the list", 110, "$p$\r\n2\r\n$l$\r\n66\r\n", "bad value for $p$ in CCharGlyph"},
        {"negative parent", 110, "$p$\r\n-1\r\n$l$\r\n66\r\n", "bad value for $p$ in CCharGlyph"},
        {"wrong width tag", 110, "$p$\r\n0\r\n$l$\r\n66\r\n$cp$\r\n66\r\n$x$\r\n9\r\n",
         "expected $width$ in CCharGlyph"},
        {"wrong letter tag", 110, "$p$\r\n0\r\n$letter2$\r\n66\r\n", "expected $l$ in CCharGlyph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Messages().Clear();
        doc.m_FileVersion = c.version;
        std::istringstream input(c.lines);
        ZivInStream in(input, doc);
        char line[kZivShortLineLimit];
        CCharGlyph glyph;
        const BOOL ok = glyph.Read(in, &doc, line);
        doc.m_FileVersion = kZivFileVersion;
        if (c.message) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Messages().Last(), c.message);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(glyph.GetParentShape(), doc.GetCharGlyphParent(1));
        EXPECT_EQ(glyph.GetCharacterCode(), 66u);
        EXPECT_EQ(glyph.GetCodePoint(), c.codePoint);
        EXPECT_EQ(glyph.GetCharCode(), 66u);
        EXPECT_FLOAT_EQ(glyph.GetAdvance(), 9.5f);
        EXPECT_FLOAT_EQ(glyph.GetY2(), 36.0f);
    }
}

// ---------------------------------------------------------------------------
// Project round trip

class FontProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        CZivDoc& doc = *built.doc;
        // A movie font with glyphs and a library font with its own parents.
        auto* pFont = new CShapeFont("Liberation Sans", 700, 1, 0);
        pFont->SetLineHeight(59);
        doc.AddFont(pFont);
        AddGlyph(doc, *pFont, 'A');
        AddGlyph(doc, *pFont, ' ', 0)->SetVerticalExtent(kBlankGlyphY1, kBlankGlyphY2);
        AddGlyph(doc, *pFont, 0x20AC, 7.25f)->SetCodePoint(0x20AC);
        auto* pLibrary = new CShapeFont("Liberation Serif", 400, 0, 0, 1);
        pLibrary->SetF2(1);
        pLibrary->SetLinkageName(CString(std::string(3000, 'k').c_str()));
        for (UINT code : {'x', 'y'}) {
            auto* pParent = new CLibFontGlyphParent(NameOf(code));
            pLibrary->AddGlyphParent(pParent);
            auto* pGlyph = new CLibFontCharGlyph(pParent, code, kGlyphBodyColor, 1, kGlyphOutlineColor, 1);
            pGlyph->AddLineVertex(1, -2, 1);
            pGlyph->AddLineVertex(3, -4, 0);
            pLibrary->AddGlyph(pGlyph);
        }
        doc.AddLibFont(pLibrary);
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    // Writes the project records of the document as its save does, without
    // the save's clean-ups (a font no text uses would go), and gives them.
    std::string Save(CZivDoc& doc, const char* name) const
    {
        std::ostringstream s;
        ZivOutStream out(s, doc);
        ZivWriteHeader(out, &doc, FALSE);
        ZivWriteSettings(out, &doc, FALSE);
        EXPECT_EQ(ZivWriteLibrary(out, &doc), 1);
        EXPECT_EQ(doc.GetMainMovie()->SaveContent(out, doc.GetMainMovieHolder()), 1);
        out.Line("$end$");
        WriteBytes(Path(name), s.str());
        return s.str();
    }

    std::string folder;
    TestDocument built;
};

TEST_F(FontProjectTest, FontsAndGlyphsReopenAndSaveToTheSameBytes)
{
    const std::string bytes = Save(*built.doc, "a.ziv");
    size_t at = 0;
    for (const char* tag : {"$flib$", "$fglp$", "$fglp$", "$lgs$", "$fnm$", "$ncp$\r\n3\r\n$nfo$\r\n1\r\n",
                            "$glp$", "$f$", "$gs$", "$gs$", "$gs$", "$end$"}) {
        const size_t next = bytes.find(tag, at);
        ASSERT_NE(next, std::string::npos) << tag << " after byte " << at;
        at = next;
    }

    // Opened as the program's first project: without the clean-up that
    // drops fonts no text uses.
    StartupDocument reopened;
    CZivDoc& r = *reopened.doc;
    ASSERT_EQ(r.OpenProject(Path("a.ziv").c_str()), 1);
    ASSERT_EQ(r.GetFontCount(), 1);
    CShapeFont* pFont = r.GetFont(0);
    EXPECT_EQ(Codes(*pFont), (std::vector<UINT>{'A', ' ', 0x20AC}));
    EXPECT_EQ(pFont->GetLineHeight(), 59);
    CCharGlyph* pEuro = pFont->GetGlyph(2);
    EXPECT_EQ(pEuro->GetParentShape(), r.GetCharGlyphParent(2));
    EXPECT_EQ(pEuro->GetVertexCount(), 3);
    EXPECT_TRUE(pEuro->GetVertex(1)->IsCurve());
    EXPECT_FLOAT_EQ(pEuro->GetAdvance(), 9.75f);
    EXPECT_EQ(pFont->GetGlyph(1)->GetY1(), kBlankGlyphY1);
    ASSERT_EQ(r.GetLibFontCount(), 1);
    CShapeFont* pLibrary = r.GetLibFont(0);
    EXPECT_EQ(pLibrary->GetLinkageName().GetLength(), 3000);
    ASSERT_EQ(pLibrary->GetGlyphParentCount(), 2);
    ASSERT_EQ(pLibrary->GetGlyphCount(), 2);
    EXPECT_EQ(pLibrary->GetGlyph(1)->GetParentShape(), pLibrary->GetGlyphParent(1));
    EXPECT_EQ(pLibrary->GetGlyph(1)->GetVertexCount(), 2);

    EXPECT_EQ(Save(r, "b.ziv"), bytes);
}

// The save's sweep of unused glyphs lets their parents go with them, so the
// first save of a project is the save after reopening it. A parent that a
// kept glyph still uses stays.
TEST(FontProject, GlyphsNoTextShowsLeaveWithTheirParentsAtTheFirstSave)
{
    const std::string folder = TestFolder("GlyphsNoTextShowsLeaveWithTheirParents");
    TestDocument built;
    CZivDoc& doc = *built.doc;
    // "AB" edited to "A" in one font; a second font of the same look, merged
    // into the first at the save, brings C (shown) and D (not shown).
    auto* pFont = new CShapeFont("F", 400, 0, 0);
    auto* pDuplicate = new CShapeFont("F", 400, 0, 0);
    doc.AddFont(pFont);
    doc.AddFont(pDuplicate);
    for (UINT code : {'A', 'B'})
        AddGlyph(doc, *pFont, code);
    for (UINT code : {'C', 'D'})
        AddGlyph(doc, *pDuplicate, code);
    for (auto [pText, pOwn] : {std::pair{new CShapeText("one", "AB", pFont, 20, 0), pFont},
                               std::pair{new CShapeText("two", "C", pDuplicate, 20, 0), pDuplicate}}) {
        (void)pOwn;
        doc.AddShapeParent(pText);
        doc.GetKeyFrame(0)->AddShape(new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1));
    }
    doc.GetShapeParent(0)->SetText("A");
    doc.GetMainMovie()->NumberParentsByFirstUse();

    const std::string first = folder + "/first.ziv", second = folder + "/second.ziv";
    doc.m_bSaveCompressed = FALSE;
    ASSERT_EQ(doc.OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc.GetFontCount(), 1);
    EXPECT_EQ(Codes(*doc.GetFont(0)), (std::vector<UINT>{'A', 'C'}));
    EXPECT_EQ(doc.GetCharGlyphParentCount(), 2);

    TestDocument reopened;
    CZivDoc& r = *reopened.doc;
    ASSERT_EQ(r.OpenProject(first.c_str()), 1);
    ASSERT_EQ(r.GetFontCount(), 1);
    CShapeFont* pReopened = r.GetFont(0);
    EXPECT_EQ(Codes(*pReopened), (std::vector<UINT>{'A', 'C'}));
    ASSERT_EQ(r.GetCharGlyphParentCount(), 2);
    for (int i = 0; i < pReopened->GetGlyphCount(); ++i)
        EXPECT_GE(r.GetCharGlyphParentIndex(pReopened->GetGlyph(i)->GetParentShape()), 0);
    r.m_bSaveCompressed = FALSE;
    ASSERT_EQ(r.OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(FontProjectTest, AGlyphParentIndexOutsideTheListFailsTheOpen)
{
    const std::string bytes = Save(*built.doc, "a.ziv");
    struct Case
    {
        const char* label;
        std::string from, to;
        const char* message;
    };
    const Case cases[] = {
        {"movie glyph", "$gs$\r\n$p$\r\n2\r\n", "$gs$\r\n$p$\r\n3\r\n", "bad value for $p$ in CCharGlyph"},
        {"library glyph", "$lgs$\r\n$p$\r\n1\r\n", "$lgs$\r\n$p$\r\n2\r\n", "bad value for $p$ in CCharGlyph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string damaged = bytes;
        const size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, c.from.size(), c.to);
        WriteBytes(Path("bad.ziv"), damaged);
        Messages().Clear();
        StartupDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        bool shown = false;
        for (const auto& m : Messages().Messages())
            shown = shown || m.text == c.message;
        EXPECT_TRUE(shown) << Messages().Last().str();
    }
}

} // namespace

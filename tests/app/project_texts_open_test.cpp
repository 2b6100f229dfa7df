// Texts of a project as File > Open brings them back. Every character a
// text shows has its glyph in the text's font afterwards: the glyphs a
// project lacks are made afresh, in the movie that holds the font. And a
// project written on Windows, which keeps the texts and the glyphs'
// character codes in the ANSI code page of each font's character set (1252,
// 932 for a Japanese face), reads as this program's UTF-8 and code points.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/GlyphParent.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/DocCommands.h"
#include "platform/MultiByte.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code points of a UTF-8 text.
std::vector<UINT> CodePoints(const CString& text)
{
    std::vector<UINT> codes;
    const char* p = text.GetString();
    const size_t size = static_cast<size_t>(text.GetLength());
    for (size_t pos = 0; pos < size;) {
        int length = 0;
        codes.push_back(DecodeChar(p + pos, size - pos, &length));
        pos += static_cast<size_t>(length > 0 ? length : 1);
    }
    return codes;
}

std::string ReadFile(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const CString& path, const std::string& bytes)
{
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Replaces the one occurrence of a piece of a project file.
void ReplaceOnce(std::string& file, const std::string& from, const std::string& to)
{
    const size_t at = file.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(file.find(from, at + 1), std::string::npos) << from;
    file.replace(at, from.size(), to);
}

class ProjectTextsOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(window.Doc(), nullptr);
    }

    CString Path(const char* name) const { return CString(dir.filePath(name).toUtf8().constData()); }

    // A font of the movie with a box glyph for each of the characters.
    static CShapeFont* AddFont(CZivDoc& doc, const char* face, int charSet, const char* characters)
    {
        auto* pFont = new CShapeFont(face, 400, 0, charSet);
        doc.AddFont(pFont);
        for (UINT code : CodePoints(characters)) {
            auto* pParent = new CGlyphParent("g");
            pParent->AssignNextLevelIn(doc.GetCurrentMovie());
            doc.AddTextParent(pParent);
            auto* pGlyph = new CCharGlyph(pParent, code, 0, 0, 0, 1);
            pGlyph->SetCodePoint(static_cast<int>(code));
            for (auto [x, y] : {std::pair{0, -30}, {20, -30}, {20, 0}, {0, 0}})
                pGlyph->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            pGlyph->SetAdvance(25);
            pFont->AddGlyph(pGlyph);
        }
        return pFont;
    }

    // A text of the current movie in its first key frame.
    static void AddText(CZivDoc& doc, CShapeFont* pFont, const char* text, float y)
    {
        auto* pText = new CShapeText("t", text, pFont, 24, 0);
        pText->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pShape->SetXTranslate(20);
        pShape->SetYTranslate(y);
        ASSERT_TRUE(doc.GetCurrentMovie()->GetKeyFrame(0)->AddShape(pShape));
    }

    // Saves the window's project, then brings the file back through
    // File > Open.
    void SaveAndReopen(const CString& path, const std::function<void(std::string&)>& edit = nullptr)
    {
        CZivDoc* doc = window.Doc();
        doc->m_bSaveCompressed = 0;   // the file is edited as text
        ASSERT_EQ(doc->OnSave(path, 0), 1);
        if (edit) {
            std::string file = ReadFile(path);
            edit(file);
            WriteFile(path, file);
        }
        doc->SetModifiedFlag(FALSE);
        qxtest::Messages().Clear();
        qxtest::Choosers().QueuePath(path);
        ASSERT_TRUE(window.ChooseMenu(ID_FILE_OPEN));
        EXPECT_EQ(window.Doc()->GetPathName(), path);
        // (The first open of a run may tell that no components project
        // stands beside the program.)
        for (const qxtest::ShownMessage& message : qxtest::Messages().Messages())
            if (message.text != "Can't load AS1 component library")
                ADD_FAILURE() << "the open showed: " << message.text.GetString();
    }

    // The texts of a movie, in list order.
    static std::vector<CShapeText*> Texts(CZivMovie& movie)
    {
        std::vector<CShapeText*> texts;
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (auto* pText = dynamic_cast<CShapeText*>(movie.GetShapeParent(i)))
                texts.push_back(pText);
        return texts;
    }

    qxtest::DocumentWindow window;   // File > Open acts on its document
    QTemporaryDir dir;
};

// A project whose fonts hold the glyph of the first letter only: the open
// makes the others, for a text of the movie and one of a clip, each glyph's
// definition in the movie of its font; the project saved again keeps them.
TEST_F(ProjectTextsOpen, EveryCharacterOfEveryTextHasItsGlyphAfterTheOpen)
{
    CZivDoc& doc = *window.Doc();
    AddText(doc, AddFont(doc, "DejaVu Sans", 0, "H"), "Hi there", 40);
    auto* pClip = new CShapeSprite("mcLabel");
    pClip->InitMovie(&doc);
    pClip->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pClip);
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    ASSERT_NE(pClipMovie, nullptr);
    if (pClipMovie->GetKeyFrameCount() == 0) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pClipMovie->AddKeyFrame(pFrame);
    }
    {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(pClip->GetClipHolder());
        AddText(doc, AddFont(doc, "DejaVu Sans", 0, "w"), "wave", 10);
        saver.Restore();
    }
    ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));

    const CString path = Path("texts.ziv");
    SaveAndReopen(path);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "saved and opened again");
        CZivDoc* pOpened = window.Doc();
        CZivMovie* pMain = pOpened->GetMainMovie();
        CZivMovie* pInClip = nullptr;
        for (int i = 0; i < pMain->GetShapeParentCount(); ++i)
            if (CZivMovie* pMovie = pMain->GetShapeParent(i)->GetClipMovie())
                pInClip = pMovie;
        ASSERT_NE(pInClip, nullptr);
        for (CZivMovie* pMovie : {pMain, pInClip}) {
            const std::vector<CShapeText*> texts = Texts(*pMovie);
            ASSERT_EQ(texts.size(), 1u);
            CString text;
            texts[0]->GetText(text);
            CShapeFont* pFont = texts[0]->GetFont();
            ASSERT_NE(pFont, nullptr);
            for (UINT code : CodePoints(text)) {
                SCOPED_TRACE(code);
                CCharGlyph* pGlyph = pFont->FindGlyph(code);
                ASSERT_NE(pGlyph, nullptr);
                EXPECT_GE(pMovie->FindCharGlyphParent(pGlyph->GetParentShape()), 0)
                    << "a glyph's definition is in its font's movie";
            }
            // One glyph a character: H i blank t h e r; w a v e.
            EXPECT_EQ(pFont->GetGlyphCount(), pMovie == pMain ? 7 : 4);
        }
        if (pass == 0)
            SaveAndReopen(path);
    }
}

// Texts and glyph codes as a project written on Windows holds them: a Latin
// face's text in code page 1252 (the euro sign, curly quotes and a dash lie
// in 0x80-0x9F there), a Japanese face's in 932, each glyph's code that of
// its code page with the UTF-16 code beside it. A UTF-8 text of a file
// written here stays as it is, whatever its font's character set.
TEST_F(ProjectTextsOpen, TextsOfAProjectWrittenOnWindowsReadThroughTheirFontsCodePage)
{
    struct Glyph { UINT codePage; UINT unicode; };
    struct Case
    {
        const char* face;
        int charSet;
        const char* text;          // UTF-8, as read back
        const char* windowsBytes;  // the text in the font's code page
        std::vector<Glyph> glyphs;
    };
    const std::vector<Case> cases = {
        {"DejaVu Sans", 0, "\xE2\x82\xAC 5 \xE2\x80\x9Cso\xE2\x80\x9D \xE2\x80\x93 ok",
         "\x80 5 \x93so\x94 \x96 ok", {{0x80, 0x20AC}, {0x93, 0x201C}, {0x94, 0x201D}, {0x96, 0x2013}}},
        {"DejaVu Serif", 128, "\xE3\x81\x82\xE3\x82\xA2\xE6\x97\xA5", "\x82\xA0\x83\x41\x93\xFA",
         {{0x82A0, 0x3042}, {0x8341, 0x30A2}, {0x93FA, 0x65E5}}},
        {"DejaVu Sans Mono", 128, "caf\xC3\xA9 \xE8\xAA\x9E", nullptr, {}},
    };
    CZivDoc& doc = *window.Doc();
    for (const Case& c : cases) {
        CShapeFont* pFont = AddFont(doc, c.face, c.charSet, c.text);
        AddText(doc, pFont, c.text, 40.0f + 40.0f * pFont->GetGlyphCount());
    }
    SaveAndReopen(Path("windows.ziv"), [&](std::string& file) {
        for (const Case& c : cases) {
            if (!c.windowsBytes)
                continue;
            ReplaceOnce(file, std::string("\r\n") + c.text + "\r\n", std::string("\r\n") + c.windowsBytes + "\r\n");
            for (const Glyph& g : c.glyphs)
                ReplaceOnce(file, "$l$\r\n" + std::to_string(g.unicode) + "\r\n",
                            "$l$\r\n" + std::to_string(g.codePage) + "\r\n");
        }
    });

    const std::vector<CShapeText*> texts = Texts(*window.Doc()->GetMainMovie());
    ASSERT_EQ(texts.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].face);
        CString text;
        texts[i]->GetText(text);
        EXPECT_EQ(std::string(text.GetString()), cases[i].text);
        CShapeFont* pFont = texts[i]->GetFont();
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->GetCharSet(), cases[i].charSet);
        // The glyphs the file brought, one per character: none was made
        // afresh for a code the file spelt another way.
        const std::vector<UINT> codes = CodePoints(text);
        std::set<UINT> distinct(codes.begin(), codes.end());
        EXPECT_EQ(pFont->GetGlyphCount(), static_cast<int>(distinct.size()));
        for (UINT code : codes) {
            CCharGlyph* pGlyph = pFont->FindGlyph(code);
            ASSERT_NE(pGlyph, nullptr) << code;
            EXPECT_EQ(pGlyph->GetVertexCount(), 4) << code << " is the file's box";
        }
    }
}

// Projects before version 89 keep a glyph's code page code alone; later
// ones the UTF-16 code beside it, which wins when the two differ.
TEST(GlyphCodesOfWindowsProjects, BecomeCodePoints)
{
    struct Case { int charSet; int version; UINT code; int codePoint; UINT expected; };
    const Case cases[] = {
        {0, 88, 0x80, -1, 0x20AC},     {0, 88, 0x41, -1, 0x41},       {0, 88, 0xE9, -1, 0xE9},
        {128, 88, 0x82A0, -1, 0x3042}, {204, 88, 0xC0, -1, 0x0410},   {0, 110, 0x80, 0x20AC, 0x20AC},
        {0, 110, 0x20AC, 0x20AC, 0x20AC}, {128, 110, 0x3042, -1, 0x3042}, {0, 88, 0x81, -1, 0x81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charSet << "/" << c.version << "/" << c.code);
        CCharGlyph glyph;
        glyph.SetCharacterCode(c.code);
        if (c.codePoint != -1) {
            // As the reader leaves it: both codes as the file gives them.
            glyph.SetCodePoint(c.codePoint);
            glyph.SetCharacterCode(c.code);
        }
        glyph.TakeCodeFromCodePage(c.charSet, c.version);
        EXPECT_EQ(glyph.GetCharacterCode(), c.expected);
    }
}

} // namespace

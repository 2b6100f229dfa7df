// Static texts in two fonts exported as the author exports them (File >
// Export/Publish Movie > As SWF), read back by the independent reader: each
// font defined once, before the first text that names it; every text's
// glyphs in its records, in its colour (a drop shadow in the shadow's);
// character ids unique in the file, each placed after its definition; and
// the device font of a text field without a font asset.
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kExportSwf = 4000;

// What tests/swf/font_tags_read.py prints, tag by tag.
struct FileTag
{
    std::string name;
    int defines = -1;
    std::vector<int> uses;
    int glyphs = -1;
    std::string font;
    std::string color;
    std::vector<int> codes;
};

struct ReadFile
{
    int status = -1;
    std::vector<FileTag> tags;   // top-level and sprite tags in file order
};

ReadFile ReadTags(const std::string& path)
{
    ReadFile file;
    std::string output;
    file.status = swftest::RunReaderScript("font_tags_read.py", path, output);
    std::map<std::string, size_t> index;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || line.compare(0, 4, "tag[") != 0)
            continue;
        std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        const size_t dot = key.rfind('.');
        if (dot == std::string::npos || key.compare(dot, 5, ".tag[") == 0 || key.back() == ']') {
            index[key] = file.tags.size();
            FileTag tag;
            tag.name = value;
            file.tags.push_back(tag);
            continue;
        }
        const auto found = index.find(key.substr(0, dot));
        if (found == index.end())
            continue;
        FileTag& tag = file.tags[found->second];
        const std::string field = key.substr(dot + 1);
        if (field == "defines") {
            tag.defines = std::stoi(value);
        } else if (field == "glyphs") {
            tag.glyphs = std::stoi(value);
        } else if (field == "font") {
            tag.font = value;
        } else if (field == "color") {
            tag.color = value;
        } else if (field == "uses" || field == "codes") {
            std::istringstream ids(value);
            std::string id;
            while (std::getline(ids, id, ','))
                (field == "uses" ? tag.uses : tag.codes).push_back(std::stoi(id));
        }
    }
    return file;
}

class TextExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        // Other tests of this program may have emptied the hooks.
        QxInstallFontExportHooks();
        QxInstallSymbolExportHooks();
        QxInstallClipExportHooks();
    }

    CShapeFont* AddFont(const char* face)
    {
        auto* pFont = new CShapeFont(face, 400, 0, 0);
        doc->AddFont(pFont);
        return pFont;
    }

    // A static text of the current movie in the first key frame.
    CTextByFrame* AddText(CShapeFont* pFont, const char* text, float x, float y)
    {
        return AddTextTo(doc->GetCurrentMovie(), pFont, text, x, y);
    }

    // The same in the first key frame of a movie, whose font the font is.
    CTextByFrame* AddTextTo(CZivMovie* pMovie, CShapeFont* pFont, const char* text, float x, float y)
    {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(doc, logFont, pFont, text, 0));
        pFont->MeasureLineHeight();
        auto* pText = new CShapeText(text, text, pFont, 24, 0);
        pText->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(20, 40, 200), 0, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(pMovie->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }

    // A clip placed in the first key frame whose movie shows a text in a
    // font of its own of the face.
    CShapeText* AddClipWithText(const char* face, const char* text)
    {
        auto* pClip = new CShapeSprite("mcWords");
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pClip);
        CZivMovie* pClipMovie = clipMovie = pClip->GetClipMovie();
        EXPECT_NE(pClipMovie, nullptr);
        if (pClipMovie->GetKeyFrameCount() == 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pClipMovie->AddKeyFrame(pFrame);
        }
        auto* pFont = new CShapeFont(face, 400, 0, 0);
        CTextByFrame* pShape = nullptr;
        {
            // The glyphs of a font are made in the movie that owns it.
            CCurrentMovieSaver saver(doc);
            saver.SetMovie(pClip->GetClipHolder());
            pClipMovie->AddShapeFont(pFont);
            pShape = AddTextTo(pClipMovie, pFont, text, 10, 10);
            saver.Restore();
        }
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(40);
        pPlaced->SetYTranslate(260);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pPlaced));
        return static_cast<CShapeText*>(pShape->GetParentShape());
    }

    // Exports through the menu and reads the file back.
    ReadFile Export()
    {
        const fs::path swf = fs::path(scratch.File("texts.swf"));
        qxtest::Choosers().QueuePath(swf.string().c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        EXPECT_TRUE(fs::exists(swf));
        return ReadTags(swf.string());
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivMovie* clipMovie = nullptr;   // the movie of the clip made last
    swftest::ScratchFolder scratch;
};

TEST_F(TextExport, TextsInTwoFontsDefineEachFontOnceBeforeItsTexts)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    CShapeFont* pSans = AddFont("DejaVu Sans");
    CShapeFont* pSerif = AddFont("DejaVu Serif");
    AddText(pSans, "Hello", 40, 60);
    AddText(pSerif, "Caf\xC3\xA9 \xC5\x93uvre\r\nsecond line", 40, 120);
    CTextByFrame* pShadowed = AddText(pSans, "Hello again", 40, 220);
    CShapeParent* pShadowedText = pShadowed->GetParentShape();
    pShadowedText->SetShadow(TRUE);
    pShadowedText->SetShadowColor(RGB(90, 90, 90));
    pShadowedText->SetShadowTransparency(128);

    const ReadFile read = Export();
    ASSERT_NE(read.status, 3) << "python3-yaswfp must be installed";
    ASSERT_EQ(read.status, 0);

    std::set<int> defined;
    std::set<int> fonts;
    std::vector<const FileTag*> texts;
    for (const FileTag& tag : read.tags) {
        SCOPED_TRACE(tag.name);
        const bool font = tag.name == "DefineFont" || tag.name == "DefineFont2";
        if (tag.name == "DefineFontInfo" || tag.name == "DefineFontInfo2") {
            ASSERT_EQ(tag.uses.size(), 1u);
            EXPECT_TRUE(fonts.count(tag.uses[0])) << "font info before its font";
            continue;
        }
        for (int id : tag.uses)
            EXPECT_TRUE(defined.count(id)) << "id " << id << " used before it is defined";
        if (tag.name == "DefineText2") {
            texts.push_back(&tag);
            ASSERT_EQ(tag.uses.size(), 1u);
            EXPECT_TRUE(fonts.count(tag.uses[0])) << "a static text names a font";
        }
        if (tag.defines >= 0) {
            EXPECT_TRUE(defined.insert(tag.defines).second) << "id " << tag.defines << " defined twice";
            if (font)
                fonts.insert(tag.defines);
        }
    }
    EXPECT_EQ(fonts.size(), 2u);
    ASSERT_EQ(texts.size(), 4u);
    // Blanks have glyphs of their own; line ends take none. The shadow
    // comes before its text.
    EXPECT_EQ(texts[0]->glyphs, 5);
    EXPECT_EQ(texts[1]->glyphs, 21);
    EXPECT_EQ(texts[2]->glyphs, 11);
    EXPECT_EQ(texts[3]->glyphs, 11);
    EXPECT_EQ(texts[0]->color, "20,40,200,255");
    EXPECT_EQ(texts[2]->color, "90,90,90,127");
    EXPECT_EQ(texts[3]->color, "20,40,200,255");
    EXPECT_EQ(texts[0]->uses, texts[3]->uses);
    EXPECT_EQ(texts[2]->uses, texts[3]->uses);
    EXPECT_NE(texts[0]->uses, texts[1]->uses);
    // Every text is placed, the shadow too.
    std::set<int> placed;
    for (const FileTag& tag : read.tags)
        if (tag.name == "PlaceObject2" || tag.name == "PlaceObject3")
            placed.insert(tag.uses.begin(), tag.uses.end());
    for (const FileTag* pText : texts)
        EXPECT_TRUE(placed.count(pText->defines)) << pText->defines;
    EXPECT_FALSE(exportRun.Writer().HasFailed());
}

// One face used by a text of the movie and by a text of a clip it shows:
// each movie has a font asset of its own, holding the characters of its own
// text. The file defines one font holding the characters of both, and both
// texts name it; a face nobody else uses keeps its own font.
TEST_F(TextExport, EqualFontsOfTwoMoviesGoOutAsOneFontWithAllTheirCharacters)
{
    CShapeFont* pMain = AddFont("DejaVu Sans");
    AddText(pMain, "Hello", 40, 60);
    CShapeFont* pSerif = AddFont("DejaVu Serif");
    AddText(pSerif, "Fig", 40, 160);

    CShapeFont* pInClip = AddClipWithText("DejaVu Sans", "world")->GetFont();
    ASSERT_EQ(pMain->GetGlyphCount(), 4);    // H e l o
    ASSERT_EQ(pInClip->GetGlyphCount(), 5);  // w o r l d

    const ReadFile read = Export();
    ASSERT_NE(read.status, 3) << "python3-yaswfp must be installed";
    ASSERT_EQ(read.status, 0);
    std::map<int, const FileTag*> fonts;
    std::vector<const FileTag*> texts;
    const auto collect = [&](const FileTag& tag) {
        if (tag.name == "DefineFont2" || tag.name == "DefineFont")
            fonts[tag.defines] = &tag;
        if (tag.name == "DefineText2")
            texts.push_back(&tag);
    };
    for (const FileTag& tag : read.tags)
        collect(tag);
    ASSERT_EQ(fonts.size(), 2u) << "the sans face once, the serif face once";
    ASSERT_EQ(texts.size(), 3u);
    std::map<std::string, int> glyphsByText;
    std::set<int> sansIds;
    for (const FileTag* pText : texts) {
        ASSERT_EQ(pText->uses.size(), 1u);
        ASSERT_TRUE(fonts.count(pText->uses[0])) << "a text names a defined font";
        if (pText->glyphs != 3)
            sansIds.insert(pText->uses[0]);
    }
    ASSERT_EQ(sansIds.size(), 1u) << "both sans texts name one font";
    const FileTag* pSans = fonts[*sansIds.begin()];
    // H e l o w r d: the union, each character once, in code order.
    EXPECT_EQ(pSans->glyphs, 7);
    std::vector<int> codes = pSans->codes;
    for (const FileTag& tag : read.tags)
        if ((tag.name == "DefineFontInfo" || tag.name == "DefineFontInfo2") && tag.uses == std::vector<int>{pSans->defines})
            codes = tag.codes;
    EXPECT_EQ(codes, (std::vector<int>{'H', 'd', 'e', 'l', 'o', 'r', 'w'}));
    // The export leaves the movies' own fonts as they were.
    EXPECT_EQ(pMain->GetGlyphCount(), 4);
    EXPECT_EQ(pInClip->GetGlyphCount(), 5);
    EXPECT_EQ(doc->GetSharedFontCount(), 0);
    EXPECT_EQ(pMain->m_pSharedCopy, nullptr);
}

// While an export runs, the shared font borrows the glyphs of the fonts it
// stands for: a merge of duplicate fonts then (a body's clean-up) leaves
// them in place, though the clip's text no longer shows some of them.
TEST_F(TextExport, TheFontsOfASharedFontKeepTheirGlyphsThroughAMerge)
{
    CShapeFont* pMain = AddFont("DejaVu Sans");
    AddText(pMain, "Hello", 40, 60);
    CShapeText* pClipText = AddClipWithText("DejaVu Sans", "world");
    CShapeFont* pInClip = pClipText->GetFont();
    CZivMovie* pClipMovie = clipMovie;
    ASSERT_NE(pClipMovie, nullptr);

    doc->BuildExportResources();
    ASSERT_EQ(doc->GetSharedFontCount(), 1);
    CShapeFont* pShared = doc->GetSharedFont(0);
    EXPECT_EQ(pMain->m_pSharedCopy, pShared);
    EXPECT_EQ(pInClip->m_pSharedCopy, pShared);
    EXPECT_TRUE(pShared->AreGlyphsBorrowed());
    ASSERT_EQ(pShared->GetGlyphCount(), 7);

    pClipText->SetText("w");
    pClipMovie->MergeDuplicateFonts();
    EXPECT_EQ(pInClip->GetGlyphCount(), 5);
    std::string codes;
    for (int i = 0; i < pShared->GetGlyphCount(); ++i)
        codes += static_cast<char>(pShared->GetGlyphInCodeOrder(i)->GetCharacterCode());
    EXPECT_EQ(codes, "Hdelorw");

    // Once the export is over, the font is trimmed as ever.
    doc->ClearSharedExportLinks();
    doc->ClearExportResources();
    pClipMovie->MergeDuplicateFonts();
    EXPECT_EQ(pInClip->GetGlyphCount(), 1);
}

// A text field without a font asset shows its face as a device font: a
// DefineFont2 without glyphs that names the face, defined before the field.
TEST_F(TextExport, ATextFieldWithoutAFontNamesItsDeviceFont)
{
    auto* pField = new CTextField("total", "Line one", nullptr, 15, 0);
    pField->SetFontName("DejaVu Sans Mono");
    pField->SetWeight(700);
    pField->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pField);
    auto* pShape = new CTextFieldByFrame(pField);
    pShape->SetWidth(120.0f);
    pShape->SetHeight(30.0f);
    pShape->SetXTranslate(50);
    pShape->SetYTranslate(50);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));

    const ReadFile read = Export();
    ASSERT_NE(read.status, 3) << "python3-yaswfp must be installed";
    ASSERT_EQ(read.status, 0);
    const FileTag* pFont = nullptr;
    const FileTag* pEdit = nullptr;
    for (const FileTag& tag : read.tags) {
        if (tag.name == "DefineFont2" && !pEdit)
            pFont = &tag;
        if (tag.name == "DefineEditText")
            pEdit = &tag;
    }
    ASSERT_NE(pFont, nullptr);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pFont->font, "DejaVu Sans Mono");
    EXPECT_EQ(pFont->glyphs, 0);
    EXPECT_EQ(pEdit->uses, std::vector<int>{pFont->defines});
}

} // namespace

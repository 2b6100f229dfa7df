// The library's fonts, sounds and binary data exported under a class name
// in an ActionScript 3 movie (File > Export SWF): each font written once
// and linked to its class, a font without glyphs still one the player
// takes, and a missing file named in the export's messages.
#include "actions/ScriptActions.h"
#include "library/SwfBinary.h"
#include "model/KeyFrame.h"
#include "media/SwfSound.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "support/As3Harness.h"
#include "support/As3TestRun.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kExportSwf = 4000;
constexpr int kTagDefineFont = 10, kTagDefineFont2 = 48, kTagDefineFont3 = 75, kTagSymbolClass = 76;

int U16(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// The ids a SymbolClass tag links to the class name.
std::vector<int> LinkedIds(const std::vector<swftest::SwfTag>& tags, const std::string& className)
{
    std::vector<int> ids;
    for (const swftest::SwfTag& tag : tags) {
        if (tag.code != kTagSymbolClass || tag.body.size() < 2)
            continue;
        size_t at = 2;
        for (int n = U16(tag.body, 0); n > 0 && at + 2 < tag.body.size(); --n) {
            const int id = U16(tag.body, at);
            at += 2;
            std::string name;
            while (at < tag.body.size() && tag.body[at] != 0)
                name += static_cast<char>(tag.body[at++]);
            ++at;
            if (name == className)
                ids.push_back(id);
        }
    }
    return ids;
}

class As3LibraryAssetsTest : public ::testing::Test
{
protected:
    // A new document of the window at the version, its assets added by
    // `library` (files in the folder), saved there and exported through the
    // menu with the frame script; the movie's path.
    std::string Export(const std::string& label, int version, const std::string& script,
                       const std::function<void(CZivDoc&, const std::filesystem::path&)>& library)
    {
        CZivDoc* doc = nullptr;
        qxtest::NewWindowDocument(window, doc);
        if (!doc)
            return {};
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = version;
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(script.c_str()));
        const std::filesystem::path folder = scratch.File(label);
        std::filesystem::create_directories(folder);
        library(*doc, folder);
        EXPECT_TRUE(doc->OnSaveDocument((folder / (label + ".ziv")).string().c_str()));
        qxtest::Messages().Clear();
        return qxtest::ExportThroughMenu(window, kExportSwf, (folder / (label + ".swf")).string());
    }

    // Plays the movies in one player run: each traces its lines, with no
    // error.
    void ExpectPlayed(const std::vector<std::string>& movies, const std::vector<std::vector<std::string>>& expected)
    {
        std::string failure;
        const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure);
        ASSERT_EQ(movies.size(), played.size()) << failure;
        for (size_t i = 0; i < played.size(); ++i) {
            SCOPED_TRACE(movies[i]);
            EXPECT_EQ("", played[i].errors);
            EXPECT_EQ(as3test::Joined(expected[i]), as3test::Joined(played[i].trace));
        }
    }

    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
};

// A library font is one font tag, the one its class (if any) names; with
// glyphs or without (a font the author has not used in a text yet), written
// ahead of the movie or with the classes, the player takes it: the class
// makes a font of the face.
TEST_F(As3LibraryAssetsTest, ALibraryFontIsWrittenOnceAndPlays)
{
    struct Case
    {
        const char* label;
        const char* glyphs;   // the characters the font has outlines of
        bool bLoadFirst;      // the library's assets written ahead of the movie
        bool bClass;
    };
    const Case cases[] = {
        {"fontglyphs", "Qx", false, true},
        {"fontnoglyphs", "", false, true},
        {"fontloadfirst", "Qx", true, true},
        {"fontnoglyphsloadfirst", "", true, true},
        {"fontnoclassloadfirst", "", true, false},
    };
    const std::string classScript = "import flash.text.Font;\nvar f:Font = new LibFont();\ntrace(f.fontName);\n"
                                    "trace(f.fontStyle);\n";
    std::vector<std::string> movies;
    std::vector<std::vector<std::string>> expected;
    for (const Case& c : cases) {
        for (const int version : {9, 10}) {
            const std::string label = c.label + std::to_string(version);
            SCOPED_TRACE(label);
            const std::string script = c.bClass ? classScript : "trace(2);\n";
            const std::string movie = Export(label, version, script, [&](CZivDoc& doc, const std::filesystem::path&) {
                auto* pFont = new CShapeFont("Quill Sans", 700, TRUE, 0);
                if (*c.glyphs) {
                    LOGFONT logFont = QxDesignLogFont(*pFont);
                    QxCreateGlyphs(&doc, logFont, pFont, c.glyphs, TRUE);
                }
                if (c.bClass)
                    pFont->SetClassDetails("LibFont", "", 0, TRUE);
                doc.m_LibFonts.Add(pFont);
                doc.m_bLoadDefinitionsFirst = c.bLoadFirst ? 1 : 0;
            });
            EXPECT_EQ("", qxtest::Messages().Texts());
            const std::vector<swftest::SwfTag> tags = swftest::TagListOf(swftest::ReadAll(movie));
            std::vector<int> fonts;
            for (const swftest::SwfTag& tag : tags)
                if ((tag.code == kTagDefineFont || tag.code == kTagDefineFont2 || tag.code == kTagDefineFont3)
                    && tag.body.size() >= 2)
                    fonts.push_back(U16(tag.body, 0));
            ASSERT_EQ(1u, fonts.size());
            EXPECT_EQ(c.bClass ? fonts : std::vector<int>{}, LinkedIds(tags, "LibFont"));
            EXPECT_EQ("", as3test::VerifyAbc(movie));
            movies.push_back(movie);
            expected.push_back(c.bClass ? std::vector<std::string>{"Quill Sans", "boldItalic"}
                                        : std::vector<std::string>{"2"});
        }
    }
    if (!as3test::PlayerInstalled())
        GTEST_SKIP() << "no player";
    ExpectPlayed(movies, expected);
}

// A library sound or binary data with a class whose file is not there: the
// export names the file once and writes the movie, whose class is still
// there (an empty sound, no bytes).
TEST_F(As3LibraryAssetsTest, AMissingLibraryFileIsNamedAndItsClassStays)
{
    struct Case
    {
        const char* label;
        const char* file;
        bool bSound;
        const char* script;
        const char* traced;
    };
    const Case cases[] = {
        {"lostwav", "gone.wav", true, "var s:Sound = new LostSound();\ntrace(s.length);\n", "0"},
        {"lostmp3", "gone.mp3", true, "var s:Sound = new LostSound();\ntrace(s.length);\n", "0"},
        {"lostdata", "gone.bin", false, "var b:ByteArray = new LostData();\ntrace(b.length);\n", "0"},
        {"lostunused", "gone.bin", false, "trace(1);\n", "1"},
    };
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string movie = Export(c.label, 9, c.script, [&](CZivDoc& doc, const std::filesystem::path&) {
            if (c.bSound) {
                auto* pSound = new CSwfSound(c.file);
                pSound->m_ClassName = "LostSound";
                doc.m_LibSounds.Add(pSound);
            } else {
                auto* pData = new CSwfBinary(c.file);
                pData->m_ClassName = "LostData";
                doc.m_LibBinaries.Add(pData);
            }
        });
        const std::string said = qxtest::Messages().Texts();
        EXPECT_NE(std::string::npos, said.find(c.file)) << said;
        EXPECT_EQ(1u, qxtest::Messages().Count()) << said;
        ASSERT_TRUE(std::filesystem::exists(movie));
        EXPECT_EQ("", as3test::VerifyAbc(movie));
        movies.push_back(movie);
    }
    if (!as3test::PlayerInstalled())
        GTEST_SKIP() << "no player";
    std::vector<std::vector<std::string>> expected;
    for (const Case& c : cases)
        expected.push_back({c.traced});
    ExpectPlayed(movies, expected);
}

} // namespace

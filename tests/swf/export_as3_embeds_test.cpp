// Sounds and fonts carried by Embed metadata on class files in the export of
// an ActionScript 3 movie: each becomes a character linked to its class (a
// WAV file ADPCM-coded, an MP3 file's frames, a TrueType file read under the
// metadata's font name without installing it), read back with the
// independent reader and played; files that cannot be read are reported.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/FontOutline.h"
#include "support/As3Harness.h"
#include "support/As3TestRun.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/bitmap_tags_support.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;
using swftest::ReaderResult;

constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A sound class and a font class per embedded file, in package media.
const char* const kSoundClass = "package media {\n"
                                "  import flash.media.Sound;\n"
                                "  [Embed(source=\"%s\")]\n"
                                "  public class %s extends Sound {}\n"
                                "}\n";

std::string Format(const char* pattern, const std::string& a, const std::string& b)
{
    std::string text(pattern);
    text.replace(text.find("%s"), 2, a);
    text.replace(text.find("%s"), 2, b);
    return text;
}

as3test::ClassFile FontClass(const std::string& source)
{
    return {"media/Face.as", "package media {\n"
                             "  import flash.text.Font;\n"
                             "  [Embed(source=\"" + source + "\", fontName=\"Quill Embedded Face\")]\n"
                             "  public class Face extends Font {}\n"
                             "}\n"};
}

class As3EmbedsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        mediatest::WavFormat wav;
        wav.channels = 1;
        wav.rate = 11025;
        wav.frames = 2205;
        mediatest::WriteBytes(scratch.File("tone.wav"),
                              mediatest::MakeWav(wav, mediatest::Tone(8000, 500, wav.rate)));
        // Extensions in capitals count as well.
        mediatest::WriteBytes(scratch.File("beep.MP3"), mediatest::MakeMpeg2Mp3(20));
        fs::copy_file(kFaceFile, scratch.File("face.TTF"));
        ASSERT_TRUE(doc->OnSaveDocument(scratch.File("embeds.ziv").c_str()));
        Messages().Clear();
    }
    std::string Export(const char* name)
    {
        return qxtest::ExportThroughMenu(window, swftest::kExportSwf, scratch.File(name));
    }
    // The classes of the symbol-class entries, in their order.
    static std::vector<std::string> Classes(const ReaderResult& read)
    {
        std::vector<std::string> classes;
        for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i) {
            const std::string entry = read.Get("symbol." + std::to_string(i));
            classes.push_back(entry.substr(entry.find(':') + 1));
        }
        return classes;
    }
    static int CountTag(const ReaderResult& read, int code)
    {
        const std::string tags = "," + read.Get("tags") + ",";
        const std::string mark = "," + std::to_string(code) + ",";
        int count = 0;
        for (size_t at = tags.find(mark); at != std::string::npos; at = tags.find(mark, at + 1))
            ++count;
        return count;
    }

    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = nullptr;
};

TEST_F(As3EmbedsTest, SoundsAndATrueTypeFontBecomeCharactersOfTheirClasses)
{
    const as3test::detail::ClassPathScope classPath(std::vector<as3test::ClassFile>{
        {"media/Tone.as", Format(kSoundClass, "tone.wav", "Tone")},
        {"media/Beep.as", Format(kSoundClass, "beep.MP3", "Beep")},
        FontClass("face.TTF"),
    });
    ASSERT_NE(nullptr, classPath.App());
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.media.Sound;\r\nimport flash.text.Font;\r\nimport media.*;\r\n"
        "trace(\"start\");\r\n"
        "try { trace(new Tone() is Sound); } catch (e:Error) { trace(e); }\r\n"
        "try { trace(new Beep() is Sound); } catch (e:Error) { trace(e); }\r\n"
        "try { trace(new Face().fontName); } catch (e:Error) { trace(e); }\r\n"
        "var fonts:Array = Font.enumerateFonts(false);\r\n"
        "trace(fonts.length + \" \" + fonts[0].fontName);\r\n"));

    const std::string path = Export("embeds.swf");
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();
    const ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
    ASSERT_EQ(0, read.status);
    EXPECT_EQ("<none>", read.Get("fault.0"));
    // The assets' entries (in the order the program took their classes in),
    // then the main timeline's.
    std::vector<std::string> classes = Classes(read);
    ASSERT_EQ(4u, classes.size());
    EXPECT_EQ("embeds_ziv.MainTimeline", classes.back());
    std::sort(classes.begin(), classes.end() - 1);
    EXPECT_EQ((std::vector<std::string>{"media.Beep", "media.Face", "media.Tone", "embeds_ziv.MainTimeline"}),
              classes);
    EXPECT_EQ(2, CountTag(read, 14));   // DefineSound
    EXPECT_EQ(1, CountTag(read, 48));   // DefineFont2
    EXPECT_EQ("", as3test::VerifyAbc(path));
    // The face was read for the export only: the name is unknown again.
    LOGFONT logFont{};
    logFont.lfHeight = -51;
    std::strcpy(logFont.lfFaceName, "Quill Embedded Face");
    COutlineFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&logFont) && font.IsSubstitute());

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure);
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ((std::vector<std::string>{"start", "true", "true", "Quill Embedded Face", "1 Quill Embedded Face"}),
              played[0].trace);
}

// A sound file that is not there stops the export with the writer's message;
// a font file that is not there is reported, the export goes on without the
// assets after it, and no class is linked to a character that is missing.
TEST_F(As3EmbedsTest, UnreadableFilesAreReported)
{
    struct Case
    {
        const char* name;
        std::vector<as3test::ClassFile> files;
        bool bWritten;
        const char* message;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {"missing sound",
         {{"media/Gone.as", Format(kSoundClass, "gone.wav", "Gone")}},
         false,
         "gone.wav",
         {}},
        {"missing font, then a sound",
         {FontClass("gone.ttf"), {"media/Tone.as", Format(kSoundClass, "tone.wav", "Tone")}},
         true,
         "Unable to add font specified in Embed statement.",
         {"embeds_ziv.MainTimeline"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnOpenDocument(scratch.File("embeds.ziv").c_str()));
        doc->m_bCompressSwf = 0;
        const as3test::detail::ClassPathScope classPath(c.files);
        std::string script = "import media.*;\r\n";
        for (const as3test::ClassFile& file : c.files)
            script += "trace(" + fs::path(file.path).stem().string() + ");\r\n";
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(script.c_str()));
        Messages().Clear();
        const std::string path = Export((std::string(c.name) + ".swf").c_str());
        bool bReported = false;
        for (const auto& shown : Messages().Messages())
            bReported = bReported || shown.text.str().find(c.message) != std::string::npos;
        EXPECT_TRUE(bReported) << Messages().Last().str();
        EXPECT_EQ(c.bWritten, fs::exists(path));
        if (!c.bWritten)
            continue;
        const ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
        ASSERT_EQ(0, read.status);
        EXPECT_EQ("<none>", read.Get("fault.0"));
        EXPECT_EQ(c.classes, Classes(read));
        EXPECT_EQ(0, CountTag(read, 14));
        EXPECT_EQ(0, CountTag(read, 48));
    }
}

} // namespace

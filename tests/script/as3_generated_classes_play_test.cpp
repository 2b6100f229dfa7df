// Generated classes compiled end to end with the program's support classes:
// the class text the program writes for a button, an imported SWF, a video
// and a text field with a scroll bar, and the support classes they extend,
// go into one ABC block that the independent verifier accepts; in the SWF
// player the button's actions run on the mouse events they were given and
// the scroll bar's set-up runs with its skin, and the imported SWF and the
// video ask for their files.
#include "support/As3Harness.h"

#include "actions/ScriptActions.h"
#include "components/AS3ComponentSkin.h"
#include "model/ShapeButton.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "script/as3/GeneratedClasses.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace as3_generated_classes_play_test {

namespace {

const std::string kCoreClasses = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/Classes/";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The text a generated file writes, as a class file of its package.
template <class Kind, class... Args>
as3test::ClassFile GeneratedIn(CZivDoc& doc, const std::string& packageName, const char* className,
                               Args&&... args)
{
    CPackageAS3 package(packageName.c_str());
    CSymbolHolder symbols(className, packageName.c_str());
    Kind file(&symbols, &package, className, std::forward<Args>(args)...);
    CString text;
    EXPECT_TRUE(file.LoadSource(&doc, text)) << className;
    std::string folder = packageName;
    for (char& ch : folder)
        if (ch == '.')
            ch = '/';
    return {(folder.empty() ? "" : folder + "/") + className + ".as", text.GetString()};
}

template <class Kind, class... Args>
as3test::ClassFile Generated(CZivDoc& doc, const char* className, Args&&... args)
{
    return GeneratedIn<Kind>(doc, "qx.instances", className, std::forward<Args>(args)...);
}

class AS3GeneratedClassesPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* path : {"qx/core/AssetManager.as", "qx/core/UIComponent.as", "qx/core/ButtonPart.as",
                                 "qx/components/GUI_Button.as",
                                 "qx/components/GUI_MovieObject.as", "qx/components/GUI_VideoObject.as",
                                 "qx/components/GUI_TextFieldScrollBar.as"})
            m_files.push_back({path, ReadText(kCoreClasses + path)});

        CShapeButton button("b");
        auto* pFirst = new CActionScripting("trace(\"one \" + e.type);");
        pFirst->m_bRelease = 0;
        pFirst->m_bPress = 1;
        pFirst->m_bRollOver = 1;
        button.AddAction(pFirst);
        auto* pSecond = new CActionScripting("trace(\"two \" + e.type);");
        pSecond->m_bRelease = 0;
        pSecond->m_bDoubleClick = 1;
        pSecond->m_bDragOut = 1;
        button.AddAction(pSecond);
        m_files.push_back(Generated<CPackageButtonInstance>(m_doc, "__DefineButton0", &button, nullptr));

        std::unique_ptr<CShapeSwf> swf(CShapeSwf::CShapeSwfFor("s", "C:\\movies\\missing.swf", CRect(0, 0, 1, 1)));
        m_files.push_back(Generated<CPackageImportSwfInstance>(m_doc, "__ImportSwf0", swf.get()));
        std::unique_ptr<CShapeFlv> video(CShapeFlv::CShapeFlvFor("v", "missing.flv", 160, 120));
        m_files.push_back(Generated<CPackageImportFlvInstance>(m_doc, "__ImportFlv0", video.get()));

        auto* pSkin = new CAS3ComponentSkin("Azure", "/nowhere");
        auto* pInfo = new CAS3ComponentInfo("ScrollBar", pSkin);
        pInfo->m_strSetup = "colors = c; sizes = s; trace(\"bar \" + colors[0] + \" \" + sizes[1]);";
        pSkin->AddComponentInfo(pInfo);
        m_doc.m_AS3ComponentSkins.Add(pSkin);
        CTextField field("notes", "text", nullptr, 12, 0);
        field.SetScrollBarSettings(16, 1, RGB(1, 2, 3), 0, 1, RGB(4, 5, 6), 0, 16, 1, RGB(7, 8, 9), 0, 1,
                                   RGB(0, 0, 255), 0);
        m_files.push_back(Generated<CPackageTextFieldSBInstance>(m_doc, "__TextFieldSB0", &field));
    }

    CZivDoc m_doc;
    std::vector<as3test::ClassFile> m_files;
};

const char kFrameScript[] =
    "import flash.events.MouseEvent;\n"
    "import flash.text.TextField;\n"
    "import qx.instances.__DefineButton0;\n"
    "import qx.instances.__ImportSwf0;\n"
    "import qx.instances.__ImportFlv0;\n"
    "import qx.instances.__TextFieldSB0;\n"
    "var b = new __DefineButton0();\n"
    "addChild(b);\n"
    "trace(b.useHandCursor);\n"
    "b.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
    "b.dispatchEvent(new MouseEvent(MouseEvent.ROLL_OVER));\n"
    "b.dispatchEvent(new MouseEvent(MouseEvent.DOUBLE_CLICK));\n"
    "b.dispatchEvent(new MouseEvent(MouseEvent.ROLL_OUT));\n"
    "b.dispatchEvent(new MouseEvent(MouseEvent.ROLL_OUT, true, false, 0, 0, null, false, false, false, true));\n"
    "addChild(new __ImportSwf0());\n"
    "addChild(new __ImportFlv0());\n"
    "var notes:TextField = new TextField();\n"
    "notes.x = 10;\n"
    "notes.width = 100;\n"
    "addChild(notes);\n"
    "addChild(new __TextFieldSB0());\n";

const char kExpected[] = "true\n"
                         "one click\n"
                         "one rollOver\n"
                         "two doubleClick\n"
                         "two rollOut\n"
                         "bar 255 45\n";

TEST_F(AS3GeneratedClassesPlay, GeneratedClassesRunOnTheSupportClasses)
{
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("generated.swf");
    const as3test::Compiled compiled = as3test::CompileProgram(m_files, kFrameScript, movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_EQ("", as3test::VerifyAbc(movie));

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    std::string failure;
    // The scroll bar sets itself up on its first frame on the stage; a few
    // frames more leave a busy machine's player the time to get there.
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure, 6);
    ASSERT_EQ("", failure);
    ASSERT_EQ(1u, played.size());
    // The imported SWF and the video asked for their files, which are not
    // there: the page reports each request it could not serve, and the
    // player the load that failed.
    const std::string& errors = played[0].errors;
    size_t requests = 0;
    for (size_t at = errors.find("status of 404"); at != std::string::npos; at = errors.find("status of 404", at + 1))
        ++requests;
    EXPECT_EQ(2u, requests) << errors;
    EXPECT_NE(std::string::npos, errors.find("/missing.swf")) << errors;
    EXPECT_NE(std::string::npos, errors.find("/missing.flv")) << errors;
    EXPECT_EQ(kExpected, Joined(played[0].trace));
}

// The asset classes and the loader of a SWF kept as bytes are classes of
// the block too: each is made by the script that defines it.
TEST(AS3GeneratedAssetClassesPlay, AssetAndLoaderClassesAreDefined)
{
    CZivDoc doc;
    const std::vector<as3test::ClassFile> files = {
        GeneratedIn<CPackageEmbedBitmap>(doc, "game", "Game_Logo", "/art/logo.png", "game",
                                         "flash.display.BitmapData", 0),
        GeneratedIn<CPackageEmbedSound>(doc, "game", "C_Beep", "/snd/beep.mp3", "game", "flash.media.Sound"),
        GeneratedIn<CPackageEmbedFont>(doc, "game", "Body", "/f/body.ttf", "game", "flash.text.Font", "Body"),
        GeneratedIn<CPackageEmbedByteArray>(doc, "qx.swfbytes", "IntroBytes", "/m/intro.swf", "qx.swfbytes",
                                            "flash.utils.ByteArray"),
        GeneratedIn<CPackageAS1SwfInstance>(doc, "qx.swfinstances", "Intro", "qx.swfinstances", "IntroBytes",
                                            "qx.swfbytes"),
    };
    const char script[] = "import game.Game_Logo;\n"
                          "import game.C_Beep;\n"
                          "import game.Body;\n"
                          "import qx.swfinstances.Intro;\n"
                          "import qx.swfbytes.IntroBytes;\n"
                          "trace(Game_Logo);\n"
                          "trace(C_Beep);\n"
                          "trace(Body);\n"
                          "trace(IntroBytes);\n"
                          "trace(Intro);\n";
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("assets.swf");
    const as3test::Compiled compiled = as3test::CompileProgram(files, script, movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_EQ("", as3test::VerifyAbc(movie));

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ("", failure);
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("[class Game_Logo]\n[class C_Beep]\n[class Body]\n[class IntroBytes]\n[class Intro]\n",
              Joined(played[0].trace));
}

} // namespace

}  // namespace as3_generated_classes_play_test

// Classes whose source the program writes itself: the text of each kind
// (components, buttons, imported SWF and video objects, text fields with a
// scroll bar, the loader of an ActionScript 1 SWF, embedded assets), the
// escaping of project text put into that source and the names it must
// refuse; the text parsed by our compiler against the program's own support
// classes; the declaration of generated classes in the document's class
// model; and the instance names made unique during a build.
#include "script/as3/As3BuildState.h"
#include "parser_support.h"

#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "components/AS3ComponentSkin.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "model/ZivMovie.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/GeneratedClasses.h"
#include "script/as3/ScriptContainer.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace as3_generated_classes_test {

using namespace parsetest;

namespace {

const std::string kCoreClasses = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/Classes";

// The program's support classes are the only class path; a document of an
// ActionScript 3 movie.
class AS3GeneratedClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_savedCoreOrder = m_pApp->m_nCoreClassesOrder;
        m_savedProjectOrder = m_pApp->m_nProjectFolderOrder;
        m_savedPaths.Append(m_pApp->m_SharedClassPaths);
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_nCoreClassesOrder = CZivApp::kDontSearch;
        m_pApp->m_nProjectFolderOrder = CZivApp::kDontSearch;
        m_pApp->AddSharedClassPath(CString(kCoreClasses.c_str()));
        m_doc.m_nSwfVersion = kAS3;
        m_doc.m_pApp = m_pApp;
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_savedPaths);
        m_pApp->m_nCoreClassesOrder = m_savedCoreOrder;
        m_pApp->m_nProjectFolderOrder = m_savedProjectOrder;
    }

    // A generated file of the kind in a package of its own.
    template <class Kind, class... Args>
    Kind& Make(const char* package, const char* className, Args&&... args)
    {
        m_packages.push_back(std::make_unique<CPackageAS3>(package));
        m_symbols.push_back(std::make_unique<CSymbolHolder>(className, package));
        auto pFile = std::make_unique<Kind>(m_symbols.back().get(), m_packages.back().get(), className,
                                            std::forward<Args>(args)...);
        Kind& file = *pFile;
        m_files.push_back(std::move(pFile));
        return file;
    }

    std::string Source(CPackageFile& file, BOOL* pLoaded = nullptr)
    {
        CString text;
        const BOOL bLoaded = file.LoadSource(&m_doc, text);
        if (pLoaded)
            *pLoaded = bLoaded;
        return text.GetString();
    }

    // Compiles the file as a class file; true when it parsed into one
    // package statement without a message.
    bool Parses(CPackageFile& file)
    {
        qxtest::Messages().Clear();
        file.m_pSymbolTable->m_bClassFile = 1;
        file.m_pSymbolTable->m_bPackageFile = 1;
        file.Compile(&m_doc, 0);
        return qxtest::Messages().Count() == 0 && file.GetStatementCount() == 1;
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    int m_savedCoreOrder = 0;
    int m_savedProjectOrder = 0;
    CStringArray m_savedPaths;
    CZivDoc m_doc;
    CAs3BuildState m_docState{m_doc};
    std::vector<std::unique_ptr<CPackageAS3>> m_packages;
    std::vector<std::unique_ptr<CSymbolHolder>> m_symbols;
    std::vector<std::unique_ptr<CPackageFile>> m_files;
};

TEST(AS3GeneratedText, StringLiteralsAndNames)
{
    const struct
    {
        const char* text;
        char quote;
        const char* literal;
    } literals[] = {
        {"intro.swf", '\'', "'intro.swf'"},
        {"C:\\a\\b.png", '"', "\"C:\\\\a\\\\b.png\""},
        {"it's \"here\"", '\'', "'it\\'s \\\"here\\\"'"},
        {"a\r\nb\tc", '"', "\"a\\r\\nb\\tc\""},
        {"bell\x07", '"', "\"bell\\x07\""},
        {"caf\xc3\xa9", '"', "\"caf\xc3\xa9\""},
    };
    for (const auto& c : literals)
        EXPECT_STREQ(c.literal, QxAS3StringLiteral(c.text, c.quote).GetString()) << c.text;

    const struct
    {
        const char* name;
        BOOL identifier;
        BOOL dotted;
    } names[] = {
        {"__event1", TRUE, TRUE},     {"$x", TRUE, TRUE},          {"caf\xc3\xa9", TRUE, TRUE},
        {"my.pkg", FALSE, TRUE},      {"", FALSE, FALSE},          {"1st", FALSE, FALSE},
        {"my clip", FALSE, FALSE},    {"a-b", FALSE, FALSE},       {"x);y(", FALSE, FALSE},
        {"class", FALSE, FALSE},      {"a..b", FALSE, FALSE},      {"a.", FALSE, FALSE},
        {".a", FALSE, FALSE},         {"a.new", FALSE, FALSE},     {"get", TRUE, TRUE},
    };
    for (const auto& c : names) {
        EXPECT_EQ(c.identifier, QxIsAS3Identifier(c.name)) << c.name;
        EXPECT_EQ(c.dotted, QxIsAS3DottedName(c.name)) << c.name;
    }
    EXPECT_STREQ("0x0a14ff", QxAS3ColorToHex(RGB(0x0a, 0x14, 0xff)).GetString());
}

TEST_F(AS3GeneratedClassesTest, AssetClassesEmbedTheirFiles)
{
    const struct
    {
        CPackageFile* file;
        const char* text;
    } cases[] = {
        {&Make<CPackageEmbedBitmap>("game", "Game_Logo", "C:\\art\\logo.png", "game", "flash.display.BitmapData", 0),
         "package game { \r\n"
         "import flash.display.BitmapData; \r\n"
         "[Embed(source=\"C:\\\\art\\\\logo.png\")] \r\n"
         "public dynamic class Game_Logo extends BitmapData { \r\n"
         "public function Game_Logo():void { \r\n"
         "  super(0, 0); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageEmbedBitmap>("", "Tile", "/art/tile.png", "", "flash.display.BitmapData", 1),
         "package  { \r\n"
         "import flash.display.BitmapData; \r\n"
         "[Embed(source=\"/art/tile.png\")] \r\n"
         "public dynamic class Tile extends BitmapData { \r\n"
         "public function Tile(w:Number, h:Number) { \r\n"
         "  super(w, h); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageEmbedSound>("", "C_Beep", "/snd/beep.mp3", "", "flash.media.Sound"),
         "package  { \r\n"
         "import flash.media.Sound; \r\n"
         "[Embed(source=\"/snd/beep.mp3\")] \r\n"
         "public dynamic class C_Beep extends Sound { \r\n"
         "public function C_Beep():void { \r\n"
         "  super(); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageEmbedFont>("fonts", "Body", "/f/DejaVuSans.ttf", "fonts", "flash.text.Font", "DejaVu Sans"),
         "package fonts { \r\n"
         "import flash.text.Font; \r\n"
         "[Embed(source=\"/f/DejaVuSans.ttf\", fontName=\"DejaVu Sans\")] \r\n"
         "public dynamic class Body extends Font { \r\n"
         "public function Body():void { \r\n"
         "  super(); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageFontLibrary>("", "Serif", "Serif#400#0#0.fon", "", "flash.text.Font"),
         "package  { \r\n"
         "import flash.text.Font; \r\n"
         "[Embed(source=\"Serif#400#0#0.fon\")] \r\n"
         "public dynamic class Serif extends Font { \r\n"
         "public function Serif() { \r\n"
         "  super(); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageEmbedBinary>("data", "Level", "/d/level.bin", "data", "flash.utils.ByteArray"),
         "package data { \r\n"
         "import flash.utils.ByteArray; \r\n"
         "[Embed(source=\"/d/level.bin\")] \r\n"
         "public dynamic class Level extends ByteArray { \r\n"
         "public function Level():void { \r\n"
         "  super(); \r\n"
         "} \r\n} \r\n} \r\n"},
        {&Make<CPackageEmbedByteArray>("qx.swfbytes", "Intro", "/m/intro.swf", "qx.swfbytes", "flash.utils.ByteArray"),
         "package qx.swfbytes { \r\n"
         "import flash.utils.ByteArray; \r\n"
         "[Embed(source=\"/m/intro.swf\")] \r\n"
         "public dynamic class Intro extends ByteArray { \r\n"
         "public function Intro() { \r\n"
         "  super(); \r\n"
         "} \r\n} \r\n} \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, Source(*c.file));
        EXPECT_TRUE(c.file->IsGenerated());
        EXPECT_TRUE(Parses(*c.file)) << c.text << qxtest::Messages().Last().GetString();
    }
}

// The path read back by our compiler from the Embed tag is the path given,
// whatever characters it holds; a library font's description as well.
TEST_F(AS3GeneratedClassesTest, EmbedSourcesSurviveTheCompiler)
{
    const char* const paths[] = {"C:\\art\\b.png", "/home/me/it's \"mine\".png", "C:\\new\\tab\\x.png",
                                 "Face\\Odd#400#0#0.fon", "line\nbreak.png"};
    int n = 0;
    for (const char* path : paths) {
        const std::string className = "Asset" + std::to_string(n++);
        CPackageEmbedAsset& file = Make<CPackageFontLibrary>("", className.c_str(), path, "", "flash.text.Font");
        ASSERT_TRUE(Parses(file)) << path << qxtest::Messages().Last().GetString();
        Cstmt* pPackage = file.GetStatement(0);
        CString source;
        for (int i = 0; i < pPackage->GetMemberCount(); ++i)
            if (pPackage->GetMember(i)->IsEmbed())
                pPackage->GetMember(i)->GetEmbedSource(source);
        EXPECT_STREQ(path, source.GetString());
    }
}

TEST_F(AS3GeneratedClassesTest, ButtonWithoutClassConnectsItsActions)
{
    auto* pButton = new CShapeButton("play button");
    std::unique_ptr<CShapeButton> owner(pButton);
    auto* pFirst = new CActionScripting("gotoAndPlay(2); \r\n");
    pFirst->m_bRelease = 0;
    pFirst->m_bPress = 1;
    pFirst->m_bRollOver = 1;
    pButton->AddAction(pFirst);
    // The script's last line is a comment: the handler's brace stays
    // outside it.
    auto* pSecond = new CActionScripting("stop(); // then wait");
    pSecond->m_bRelease = 0;
    pSecond->m_bDoubleClick = 1;
    pButton->AddAction(pSecond);
    auto& file = Make<CPackageButtonInstance>("qx.instances", "__DefineButton0", pButton, nullptr);
    EXPECT_EQ("package qx.instances { \r\n"
              "import qx.components.*; \r\n"
              "public class __DefineButton0 extends GUI_Button { \r\n"
              "public function __DefineButton0():void { \r\n"
              "  super(); \r\n"
              "} \r\n"
              "override protected function __setup():void { \r\n"
              " addClickListener(__event1); \r\n"
              " addRollOverListener(__event1); \r\n"
              " addDoubleClickListener(__event2); \r\n"
              "} \r\n"
              "private function __event1(e):void { \r\n"
              "gotoAndPlay(2); \r\n"
              "} \r\n"
              "private function __event2(e):void { \r\n"
              "stop(); // then wait\r\n"
              "} \r\n"
              "} \r\n"
              "} \r\n",
              Source(file));
    EXPECT_STREQ("__event1", file.GetHandlerName(0).GetString());
    EXPECT_STREQ("__event2", file.GetHandlerName(1).GetString());
    EXPECT_TRUE(Parses(file)) << qxtest::Messages().Last().GetString();
}

// The button's own class is found through the import of its package.
TEST_F(AS3GeneratedClassesTest, ButtonWithAClassExtendsIt)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qx_as3_buttons_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "my" / "pkg");
    std::ofstream(root / "my" / "pkg" / "MyButton.as")
        << "package my.pkg {\nimport flash.display.MovieClip;\npublic class MyButton extends MovieClip { }\n}\n";
    std::ofstream(root / "MyButton.as")
        << "package {\nimport flash.display.MovieClip;\npublic class MyButton extends MovieClip { }\n}\n";
    m_pApp->AddSharedClassPath(CString(root.string().c_str()));
    const struct
    {
        const char* clipClass;
        const char* imports;
        const char* base;
    } cases[] = {
        {"my.pkg.MyButton", "import my.pkg.*; \r\n", "MyButton"},
        {"MyButton", "", "MyButton"},
    };
    for (const auto& c : cases) {
        auto pButton = std::make_unique<CShapeButton>("b");
        pButton->InitMovie(&m_doc);
        pButton->GetClipMovie()->m_ClassName = c.clipClass;
        pButton->AddAction(new CActionScripting("stop();"));
        auto& file = Make<CPackageButtonInstance>("qx.instances", "__DefineButton1", pButton.get(), nullptr);
        EXPECT_EQ(std::string("package qx.instances { \r\n") + c.imports +
                      "public class __DefineButton1 extends " + c.base + " { \r\n"
                      "public function __DefineButton1():void { \r\n"
                      "  super(); \r\n"
                      "} \r\n"
                      "} \r\n"
                      "} \r\n",
                  Source(file))
            << c.clipClass;
        EXPECT_TRUE(file.GetHandlerName(0).IsEmpty());
        EXPECT_TRUE(Parses(file)) << c.clipClass << ": " << qxtest::Messages().Last().GetString();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

TEST_F(AS3GeneratedClassesTest, ImportedSwfAndVideoLoadTheirFiles)
{
    std::unique_ptr<CShapeSwf> swfs[] = {
        std::unique_ptr<CShapeSwf>(CShapeSwf::CShapeSwfFor("s1", "C:\\movies\\intro.swf", CRect(0, 0, 10, 10))),
        std::unique_ptr<CShapeSwf>(CShapeSwf::CShapeSwfFor("s2", "intro.swf", CRect(0, 0, 10, 10))),
        std::unique_ptr<CShapeSwf>(CShapeSwf::CShapeSwfFor("s3", "/home/me/it's.swf", CRect(0, 0, 10, 10))),
    };
    swfs[0]->SetSwfParameters("?level=2");
    swfs[2]->SetSwfParameters("?a='x');evil('");
    const char* const loads[] = {
        " load('intro.swf?level=2'); \r\n",
        " load('intro.swf'); \r\n",
        " load('it\\'s.swf?a=\\'x\\');evil(\\''); \r\n",
    };
    for (size_t i = 0; i < std::size(swfs); ++i) {
        auto& file = Make<CPackageImportSwfInstance>("qx.instances", "__ImportSwf0", swfs[i].get());
        EXPECT_EQ(std::string("package qx.instances { \r\n"
                              "import qx.components.*; \r\n"
                              "public class __ImportSwf0 extends GUI_MovieObject { \r\n"
                              "public function __ImportSwf0():void { \r\n"
                              "  super(); \r\n"
                              "} \r\n"
                              "override protected function __setup():void { \r\n") +
                      loads[i] + "} \r\n} \r\n} \r\n",
                  Source(file));
        EXPECT_TRUE(Parses(file)) << loads[i] << qxtest::Messages().Last().GetString();
    }

    // A video clip object: its timeline's one key frame holds the video.
    auto pClip = std::make_unique<CShapeFlvSprite>("v");
    pClip->InitMovie(&m_doc);
    CZivMovie* pInner = pClip->GetClipMovie();
    ASSERT_NE(nullptr, pInner);
    pInner->AppendNewKeyFrame();
    CShapeFlv* pVideo = CShapeFlv::CShapeFlvFor("v", "C:\\clips\\intro.flv", 320, 240);
    pInner->AddShapeParent(pVideo);
    ASSERT_TRUE(pInner->GetKeyFrame(0)->AddShape(CFlvByFrame::CFlvByFrameFor(pVideo)));
    auto& file = Make<CPackageImportFlvInstance>("qx.instances", "__ImportFlv0", pClip.get());
    EXPECT_EQ("package qx.instances { \r\n"
              "import qx.components.*; \r\n"
              "public class __ImportFlv0 extends GUI_VideoObject { \r\n"
              "public function __ImportFlv0():void { \r\n"
              "  super(); \r\n"
              "} \r\n"
              "override protected function __setup():void { \r\n"
              "setSize(320,240); \r\n"
              " play('intro.flv'); \r\n"
              "} \r\n} \r\n} \r\n",
              Source(file));
    EXPECT_TRUE(Parses(file)) << qxtest::Messages().Last().GetString();
}

// Filters are made in the set-up; a component-sized filter measures the
// object itself when its whole pixels are 0.
TEST_F(AS3GeneratedClassesTest, VideoFiltersComeFirstInTheSetUp)
{
    std::unique_ptr<CShapeFlv> video(CShapeFlv::CShapeFlvFor("v", "v.flv", 8, 6));
    auto& file = Make<CPackageImportFlvInstance>("qx.instances", "__ImportFlv1", video.get());
    file.m_Filters.push_back({"filter = new GlowFilter(); \r\n", TRUE});
    const std::string text = Source(file);
    EXPECT_NE(std::string::npos, text.find("import qx.components.*; \r\nimport qx.filters.*; \r\npublic class"));
    EXPECT_NE(std::string::npos, text.find("__setup():void { \r\n"
                                           "var filterArray:Array = filters; \r\n"
                                           "var filter:*; \r\n"
                                           "filter = new GlowFilter(); \r\n"
                                           "filterArray.push(filter); \r\n"
                                           "filters = filterArray; \r\n"
                                           "setSize(8,6); \r\n"))
        << text;
}

class AS3SkinnedClassesTest : public AS3GeneratedClassesTest
{
protected:
    void AddSkin(const char* name, const char* setup)
    {
        auto* pSkin = new CAS3ComponentSkin(name, "/nowhere");
        auto* pInfo = new CAS3ComponentInfo("ScrollBar", pSkin);
        pInfo->m_strSetup = setup;
        pSkin->AddComponentInfo(pInfo);
        m_doc.m_AS3ComponentSkins.Add(pSkin);
    }
    std::unique_ptr<CTextField> Field(const char* name, const char* skin)
    {
        auto pField = std::make_unique<CTextField>(name, "some text", nullptr, 12, 0);
        pField->SetSkin(skin);
        pField->SetScrollBarSettings(16, 1, RGB(1, 2, 3), 0, 1, RGB(4, 5, 6), 0, 16, 1, RGB(7, 8, 9), 0, 1,
                                     RGB(10, 11, 12), 0);
        return pField;
    }
    std::string Expected(const char* skin, const char* field)
    {
        return std::string("package qx.instances { \r\n"
                           "import qx.core.*; \r\n"
                           "import qx.components.*; \r\n"
                           "public class __TextFieldSB0 extends GUI_TextFieldScrollBar { \r\n"
                           "public function __TextFieldSB0():void { \r\n"
                           "  super(); \r\n"
                           "} \r\n"
                           "override protected function __setup():void { \r\n"
                           "var c:Array = [0x0a0b0c,0x040506,0x070809,0x010203];\r\n"
                           "var s:Array = [2,45];\r\n"
                           "AssetManager.namePrefix = \"qx.skins.") +
               skin + ".\"; \r\n" + (std::string(skin) == "Azure" ? "colors = c; sizes = s;" : "") +
               "\r\nsetTextField(" + field + "); \r\n} \r\n} \r\n} \r\n";
    }
};

TEST_F(AS3SkinnedClassesTest, SkinAndFieldName)
{
    AddSkin("Azure", "colors = c; sizes = s;");
    AddSkin("Dark", "");
    const struct
    {
        const char* field;
        const char* skin;
        const char* usedSkin;
        const char* reached;
        bool message;
    } cases[] = {
        {"notes", "", "Azure", "parent.notes", false},
        {"notes", "Dark", "Dark", "parent.notes", false},
        {"notes", "Gone", "Azure", "parent.notes", true},
        {"my-notes", "Azure", "Azure", "parent[\"my-notes\"]", false},
        {"a\");x(\"", "Azure", "Azure", "parent[\"a\\\");x(\\\"\"]", false},
    };
    for (const auto& c : cases) {
        qxtest::Messages().Clear();
        auto pField = Field(c.field, c.skin);
        auto& file = Make<CPackageTextFieldSBInstance>("qx.instances", "__TextFieldSB0", pField.get());
        EXPECT_EQ(Expected(c.usedSkin, c.reached), Source(file)) << c.field << " " << c.skin;
        if (c.message)
            EXPECT_STREQ("Can't find the following skin: Gone", qxtest::Messages().Last().GetString()) << c.skin;
        else
            EXPECT_EQ(0u, qxtest::Messages().Count()) << c.skin;
        // (Compiling looks for the skin again, and reports it again.)
        if (!c.message)
            EXPECT_TRUE(Parses(file)) << c.field << qxtest::Messages().Last().GetString();
    }
}

// A component of the tests: its set-up template's "%W" and "%H" stand for
// its size.
class FixtureComponent : public NSidedShape
{
public:
    FixtureComponent(const char* skin, const char* componentClass)
        : NSidedShape("comp", 1), m_skin(skin), m_class(componentClass)
    {
    }
    void GetSkinName(CString& text) const override { text = m_skin; }
    void GetAS3ComponentClass(CString& text) const override { text = m_class; }
    void MakeSetupCode(CString& code, float width, float height, const CString& setupTemplate) const override
    {
        code = setupTemplate;
        code.Replace("%W", CString(std::to_string(static_cast<int>(width)).c_str()));
        code.Replace("%H", CString(std::to_string(static_cast<int>(height)).c_str()));
    }
    CString m_skin;
    CString m_class;
};

TEST_F(AS3SkinnedClassesTest, ComponentsTakeTheirSkinEntry)
{
    auto* pDark = new CAS3ComponentSkin("Dark", "/nowhere");
    auto* pPlayer = new CAS3ComponentInfo("MediaPlayer", pDark);
    pPlayer->m_strImports = "import qx.media.*;";
    pPlayer->m_strSetup = "setPlayerSize(%W, %H);";
    pPlayer->m_strEvents = "private function ended(e):void { } \r\n";
    pDark->AddComponentInfo(pPlayer);
    m_doc.m_AS3ComponentSkins.Add(pDark);
    AddSkin("Azure", "");

    FixtureComponent player("Dark", "MediaPlayer");
    auto& file = Make<CPackageComponentInstance>("qx.instances", "__Player0", "GUI_MediaPlayer", &player, 120.6f,
                                                 30.2f);
    file.m_Filters.push_back({"filter = new Bevel(); \r\n", TRUE});
    file.m_Filters.push_back({"filter = new Glow(); \r\n", FALSE});
    EXPECT_EQ("package qx.instances { \r\n"
              "import qx.core.*; \r\n"
              "import qx.components.*; \r\n"
              "import qx.filters.*; \r\n"
              "import qx.media.*;\r\nimport flash.media.*;  \r\n"
              "public class __Player0 extends GUI_MediaPlayer { \r\n"
              "public function __Player0():void { \r\n"
              "  super(); \r\n"
              "} \r\n"
              "override protected function __setup():void { \r\n"
              "var filterArray:Array = filters; \r\n"
              "var filter:*; \r\n"
              "filter = new Bevel(); \r\n"
              "filter.objectWidth = 120; \r\n"
              "filter.objectHeight = 30; \r\n"
              "filterArray.push(filter); \r\n"
              "filter = new Glow(); \r\n"
              "filterArray.push(filter); \r\n"
              "filters = filterArray; \r\n"
              "AssetManager.namePrefix = \"qx.skins.Dark.\"; \r\n"
              "setPlayerSize(120, 30); \r\n"
              "} \r\n"
              "private function ended(e):void { } \r\n"
              "} \r\n"
              "} \r\n",
              Source(file));
    EXPECT_EQ(0u, qxtest::Messages().Count());

    // Below a whole pixel the filter measures the object; a kind the skin
    // has no entry for gets nothing of the skin; a missing skin is
    // reported and the fallback taken.
    FixtureComponent knob("Gone", "Knob");
    auto& small = Make<CPackageComponentInstance>("qx.instances", "__Knob0", "GUI_Button", &knob, 0.4f, 0.7f);
    small.m_Filters.push_back({"filter = new Bevel(); \r\n", TRUE});
    const std::string text = Source(small);
    EXPECT_STREQ("Can't find the following skin: Gone", qxtest::Messages().Last().GetString());
    EXPECT_NE(std::string::npos, text.find("import qx.filters.*; \r\npublic class __Knob0 extends GUI_Button"));
    EXPECT_NE(std::string::npos, text.find("filter = new Bevel(); \r\nfilter.sizeTo(this); \r\n"));
    EXPECT_NE(std::string::npos, text.find("AssetManager.namePrefix = \"qx.skins.Azure.\"; \r\n} \r\n} \r\n"));

    // Without filters the class compiles against the support classes.
    FixtureComponent plain("Azure", "Knob");
    auto& compiled = Make<CPackageComponentInstance>("qx.instances", "__Knob1", "GUI_Button", &plain, 10, 10);
    EXPECT_TRUE(Parses(compiled)) << qxtest::Messages().Last().GetString();
}

TEST_F(AS3SkinnedClassesTest, NoClassWithoutTheFallbackSkin)
{
    AddSkin("Dark", "");
    auto pField = Field("notes", "Gone");
    FixtureComponent knob("Gone", "Knob");
    CPackageFile* const files[] = {
        &Make<CPackageTextFieldSBInstance>("qx.instances", "__TextFieldSB0", pField.get()),
        &Make<CPackageComponentInstance>("qx.instances", "__Knob0", "GUI_Button", &knob, 10, 10),
    };
    for (CPackageFile* pFile : files) {
        qxtest::Messages().Clear();
        BOOL bLoaded = TRUE;
        EXPECT_EQ("", Source(*pFile, &bLoaded));
        EXPECT_FALSE(bLoaded);
        EXPECT_EQ(1u, qxtest::Messages().Count());
        pFile->Compile(&m_doc, 0);
        EXPECT_EQ(0, pFile->GetStatementCount());
    }
}

TEST_F(AS3GeneratedClassesTest, ActionScript1LoaderImportsWhatItUses)
{
    auto& file = Make<CPackageAS1SwfInstance>("qx.swfinstances", "Intro", "qx.swfinstances", "IntroBytes",
                                              "qx.swfbytes");
    EXPECT_EQ("package qx.swfinstances { \r\n"
              "import flash.display.Loader; \r\n"
              "import flash.system.LoaderContext; \r\n"
              "import qx.swfbytes.IntroBytes; \r\n"
              "import flash.display.MovieClip; \r\n"
              "public dynamic class Intro extends MovieClip { \r\n"
              "public function Intro():void { \r\n"
              "  super(); \r\n"
              "  addFrameScript(0, frame1);  \r\n"
              "} \r\n"
              "internal function frame1() {  var _local1:Loader; \r\n"
              "  _local1 = new Loader(); \r\n"
              "  _local1.loadBytes(new IntroBytes(), new LoaderContext()); \r\n"
              "addChild(_local1); \r\n"
              "} \r\n"
              "} \r\n"
              "} \r\n",
              Source(file));
    // The bytes class the loader imports is declared first in a build.
    Make<CPackageEmbedByteArray>("qx.swfbytes", "IntroBytes", "/m/intro.swf", "qx.swfbytes", "flash.utils.ByteArray");
    EXPECT_TRUE(Parses(*m_files.back()));
}

// Names that would not be names in the source give no class at all.
TEST_F(AS3GeneratedClassesTest, NamesThatAreNoIdentifiersGiveNoSource)
{
    auto pButton = std::make_unique<CShapeButton>("b");
    pButton->InitMovie(&m_doc);
    pButton->GetClipMovie()->m_ClassName = "my pkg.My-Button";
    std::unique_ptr<CShapeSwf> swf(CShapeSwf::CShapeSwfFor("s", "a.swf", CRect(0, 0, 1, 1)));
    CPackageFile* const files[] = {
        &Make<CPackageEmbedBitmap>("", "Game Logo", "a.png", "", "flash.display.BitmapData", 0),
        &Make<CPackageEmbedSound>("", "Beep", "a.mp3", "my-sounds", "flash.media.Sound"),
        &Make<CPackageEmbedBinary>("", "Data", "a.bin", "", "flash.utils.ByteArray;evil"),
        &Make<CPackageAS1SwfInstance>("", "Intro", "", "Intro Bytes", "qx.swfbytes"),
        &Make<CPackageAS1SwfInstance>("", "Intro", "", "IntroBytes", "qx..swfbytes"),
        &Make<CPackageButtonInstance>("qx.instances", "__DefineButton0", pButton.get(), nullptr),
        &Make<CPackageImportSwfInstance>("qx.instances", "__Import Swf0", swf.get()),
        &Make<CPackageImportSwfInstance>("qx instances", "__ImportSwf0", swf.get()),
    };
    for (CPackageFile* pFile : files) {
        BOOL bLoaded = TRUE;
        EXPECT_EQ("", Source(*pFile, &bLoaded)) << pFile->m_strClassName;
        EXPECT_FALSE(bLoaded) << pFile->m_strClassName;
    }
}

// The program's support classes that the generated classes extend and call
// are class files our compiler reads.
TEST_F(AS3GeneratedClassesTest, SupportClassesParse)
{
    const struct
    {
        const char* package;
        const char* name;
    } classes[] = {
        {"qx.core", "AssetManager"},           {"qx.components", "GUI_Button"},
        {"qx.components", "GUI_MovieObject"},  {"qx.components", "GUI_VideoObject"},
        {"qx.components", "GUI_TextFieldScrollBar"},
    };
    for (const auto& c : classes) {
        CPackageFile& file = Make<CPackageFile>(c.package, c.name);
        EXPECT_TRUE(Parses(file)) << c.name << ": " << qxtest::Messages().Last().GetString();
    }
}

class AS3DeclareClassesTest : public AS3GeneratedClassesTest
{
protected:
    void SetUp() override
    {
        AS3GeneratedClassesTest::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("qx_as3_declare_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        for (const char* name : {"logo.png", "beep.mp3", "b.swf"})
            std::ofstream(m_folder / name) << "bytes";
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        AS3GeneratedClassesTest::TearDown();
    }
    CString File(const char* name) const { return CString((m_folder / name).string().c_str()); }
    int Count(CAs3BuildState::AS3RecordList list) const { return m_docState.m_AS3Records[list].GetSize(); }
    int PackageFiles() const
    {
        int n = 0;
        const CObArray& records = m_docState.m_AS3Records[CAs3BuildState::as3MethodInfos];
        for (int i = 0; i < records.GetSize(); ++i)
            n += dynamic_cast<CPackageFile*>(records[i]) != nullptr;
        return n;
    }
    std::filesystem::path m_folder;
};

TEST_F(AS3DeclareClassesTest, EachClassOncePerBuild)
{
    for (int i = 0; i < 2; ++i)
        m_docState.DeclareEmbeddedBitmapClass("Game_Logo", File("logo.png"), "game", "BitmapData", "flash.display",
                                         "flash.display.BitmapData", 0, 0);
    m_docState.DeclareEmbeddedSoundClass("C_Beep", File("beep.mp3"), "game", "Sound", "flash.media", "flash.media.Sound");
    m_docState.DeclareEmbeddedByteArrayClass("Bytes", File("b.swf"), "");
    m_docState.DeclareSwfInstanceClass("Intro", "qx.swfinstances", "Bytes", "");
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(4, PackageFiles());
    EXPECT_EQ(4, Count(CAs3BuildState::as3ClassHierarchy));
    EXPECT_EQ(4, Count(CAs3BuildState::as3SymbolHolders));
    EXPECT_EQ(3, Count(CAs3BuildState::as3Packages));

    CPackageAS3* pGame = m_docState.FindAS3Package("game");
    ASSERT_NE(nullptr, pGame);
    EXPECT_EQ(2, pGame->GetClassCount());
    CClassHierarchy* pLogo = m_docState.FindAS3Class("game", "Game_Logo");
    ASSERT_NE(nullptr, pLogo);
    EXPECT_STREQ("BitmapData", pLogo->m_BaseName.GetString());
    EXPECT_STREQ("flash.display", pLogo->m_BasePackage.GetString());
    ASSERT_NE(nullptr, pLogo->m_SymbolHolder);
    EXPECT_EQ(pLogo, pLogo->m_SymbolHolder->m_pClass);
    // The top-level package has a record of no name parts.
    CPackageAS3* pTop = m_docState.FindAS3Package("");
    ASSERT_NE(nullptr, pTop);
    EXPECT_EQ(0, pTop->GetNamePartCount());
    CClassHierarchy* pIntro = m_docState.FindAS3Class("qx.swfinstances", "Intro");
    ASSERT_NE(nullptr, pIntro);
    EXPECT_STREQ("MovieClip", pIntro->m_BaseName.GetString());
    // Every file was compiled.
    const CObArray& records = m_docState.m_AS3Records[CAs3BuildState::as3MethodInfos];
    for (int i = 0; i < records.GetSize(); ++i)
        if (auto* pFile = dynamic_cast<CPackageFile*>(records[i]))
            EXPECT_EQ(1, pFile->GetStatementCount()) << pFile->m_strClassName;

    m_docState.ClearAS3BuildState();
    m_docState.DeclareEmbeddedBitmapClass("Game_Logo", File("logo.png"), "game", "BitmapData", "flash.display",
                                     "flash.display.BitmapData", 0, 0);
    EXPECT_EQ(1, PackageFiles());
}

// A file that is not there, or a folder, gives no class; a library font
// names no file.
TEST_F(AS3DeclareClassesTest, NoClassForAMissingFile)
{
    m_docState.DeclareEmbeddedBitmapClass("Game_Logo", File("gone.png"), "game", "BitmapData", "flash.display",
                                     "flash.display.BitmapData", 0, 0);
    m_docState.DeclareEmbeddedSoundClass("C_Beep", File(""), "game", "Sound", "flash.media", "flash.media.Sound");
    m_docState.DeclareEmbeddedFontClass("Game_Font", File("gone.ttf"), "game", "Font", "flash.text", "flash.text.Font",
                                   "Body");
    m_docState.DeclareEmbeddedBinaryClass("Game_Data", File("gone.xml"), "game", "ByteArray", "flash.utils",
                                     "flash.utils.ByteArray");
    m_docState.DeclareEmbeddedByteArrayClass("Bytes", File("gone.swf"), "");
    EXPECT_EQ(0, PackageFiles());
    EXPECT_EQ(nullptr, m_docState.FindAS3Package("game"));
    EXPECT_EQ(0, Count(CAs3BuildState::as3ClassHierarchy));

    m_docState.DeclareFontLibraryClass("Serif", "Serif#400#0#0.fon", "", "Font", "flash.text", "flash.text.Font");
    EXPECT_NE(nullptr, m_docState.FindAS3Class("", "Serif"));
}

TEST_F(AS3DeclareClassesTest, ClassesFromTheClassPaths)
{
    m_docState.DeclareClassFromSource("qx.components", "GUI_Button");
    m_docState.DeclareClassFromSource("qx.components", "GUI_Button");
    EXPECT_EQ(1, PackageFiles());
    CClassHierarchy* pButton = m_docState.FindAS3Class("qx.components", "GUI_Button");
    ASSERT_NE(nullptr, pButton);
    // The record starts without a base; the compiled file names it.
    EXPECT_STREQ("SimpleButton", pButton->m_BaseName.GetString());
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

    // The player's classes are never read, a missing class file is reported.
    m_docState.DeclareClassFromSource("flash.geom", "Point");
    EXPECT_EQ(nullptr, m_docState.FindAS3Package("flash.geom"));
    EXPECT_EQ(0u, qxtest::Messages().Count());
    m_docState.DeclareClassFromSource("qx.components", "GUI_Missing");
    EXPECT_EQ(nullptr, m_docState.FindAS3Class("qx.components", "GUI_Missing"));
    EXPECT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(1, PackageFiles());
}

TEST(AS3InstanceNames, MadeUniqueInABuild)
{
    const struct
    {
        std::vector<const char*> given;   // names given out before, in order
        const char* name;
        const char* unique;
    } cases[] = {
        {{}, "my clip", "myclip"},
        {{"my clip"}, "my clip", "myclip_1"},
        {{"a", "b", "Button"}, "Button", "Button_3"},
        {{"a", "b", "Button"}, "Other", "Other"},
        // A numbered name given out before is passed over.
        {{"x_2", "x"}, "x", "x_3"},
        {{"b", "b", "b"}, "b", "b_3"},
    };
    for (const auto& c : cases) {
        CZivDoc doc;
        CAs3BuildState docState{doc};
        for (const char* given : c.given) {
            CString name = given;
            docState.MakeUniqueInstanceName(name);
        }
        CString name = c.name;
        docState.MakeUniqueInstanceName(name);
        EXPECT_STREQ(c.unique, name.GetString()) << c.name;
        // Every name given out is different from the others.
        const CStringArray& names = docState.m_AS3GivenInstanceNames;
        for (int i = 0; i < names.GetSize(); ++i)
            for (int j = i + 1; j < names.GetSize(); ++j)
                EXPECT_NE(names[i], names[j]) << c.name;
        docState.ClearAS3BuildState();
        EXPECT_EQ(0, docState.m_AS3GivenInstanceNames.GetSize());
    }
}

} // namespace

}  // namespace as3_generated_classes_test

// Play in Web Browser while a clip of an ActionScript 3 movie is edited,
// chosen from the navigation bar's Play pop-up: the clip alone goes into a
// version-9 "~player.swf" (its class linked to its sprite, placed once in
// the middle of the stage; no class of the main timeline) and the page
// "~test.html" beside it, which names no outside site; the desktop's opener
// is handed the page's address on the program's local web server. A clip of
// an ActionScript 1/2 movie plays alone in a version-5 movie.
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/SymbolFixtures.h"
#include "platform/ShellOpen.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page of a 300 x 200 movie on a pale yellow background whose author
// passes "level=2&name=Ann Lee" to the movie.
const char* const kGoldenPage =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title></title>\r\n"
    "<!-- saved from url=(0013)about:internet -->\r\n"
    "</head>\r\n"
    "<BODY BGCOLOR=\"#ffffc0\">\r\n"
    "<CENTER>\r\n"
    " \t    <object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" id=test width=300 height=200 "
    "codebase=\"#version=9,0,115,0\"> <param name=\"movie\" value=\"~player.swf\"> <param name=\"quality\" "
    "value=\"high\">\r\n"
    " <param name=\"play\" value=\"true\">\r\n"
    " <param name=\"loop\" value=\"false\">\r\n"
    " <param name =\"FlashVars\" value=\"level=2&name=Ann%20Lee\">\r\n"
    " <param name=\"bgcolor\" value=\"#ffffc0\">\r\n"
    " <SCRIPT LANGUAGE=JavaScript>\r\n"
    " <!--\r\n"
    " var ShockMode = 0;\r\n"
    " if (navigator.mimeTypes && navigator.mimeTypes[\"application/x-shockwave-flash\"] && "
    "navigator.mimeTypes[\"application/x-shockwave-flash\"].enabledPlugin) {\r\n"
    " \t if (navigator.plugins && navigator.plugins[\"Shockwave Flash\"])\r\n"
    " \t   ShockMode = 1;\r\n"
    " } if (ShockMode ) {\r\n"
    "   document.write('<embed src=\"~player.swf\"');\r\n"
    "   document.write(' width=300 height=200 bgcolor=\"#ffffc0\" FlashVars=\"level=2&name=Ann%20Lee\" "
    "quality=\"high\" loop=\"false\"');\r\n"
    "   document.write(' TYPE=\"application/x-shockwave-flash\">');\r\n"
    " document.write('</EMBED>');\r\n"
    " } else if (!(navigator.appName && navigator.appName.indexOf(\"Netscape\")>=0 && "
    "navigator.appVersion.indexOf(\"2.\")>=0)) {   document.write('<P>The animation cannot be displayed. Either "
    "the web browser does not have a Flash plug-in or Javascript is not enabled. To obtain a free Flash plug-in, "
    "go to the player\\'s maker.</P>');\r\n"
    "}\r\n"
    " //-->\r\n"
    " </SCRIPT><NOEMBED><P>The animation cannot be displayed. Either the web browser does not have a Flash "
    "plug-in or Javascript is not enabled. To obtain a free Flash plug-in, go to the player's maker.</P>"
    "</NOEMBED>\r\n"
    "<NOSCRIPT><P>The animation cannot be displayed. Either the web browser does not have a Flash plug-in or "
    "Javascript is not enabled. To obtain a free Flash plug-in, go to the player's maker.</P></NOSCRIPT>\r\n"
    "</OBJECT>\r\n"
    "</CENTER>\r\n"
    "</BODY>\r\n"
    "</html>\r\n";

// The golden page as it is written: the SWF player's lines of the program's
// folder come last in its head.
std::string GoldenPage()
{
    std::string page = kGoldenPage;
    page.insert(page.find("</head>"), std::string(QxPreviewPlayerScript().GetString()) + "\r\n");
    return page;
}

class As3ClipPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_bCompressSwf = 0;
        doc->m_nMovieWidth = 300;
        doc->m_nMovieHeight = 200;
        doc->m_crBackground = RGB(255, 255, 192);
        doc->m_strFlashVars = "level=2&name=Ann Lee";
        QxGetZivApp()->bMarkOfWeb = 1;
        // The Play preference names the desktop's browser.
        m_savedBrowser = QxGetZivApp()->nBrowser;
        QxGetZivApp()->nBrowser = 1;
        QxSetShellOpenResponder([this](const CString& path) {
            opened.push_back(path.GetString());
            return 42;
        });
        fs::remove(QxPreviewMoviePath().GetString());
        fs::remove(QxPreviewPagePath().GetString());
        Messages().Clear();
    }
    void TearDown() override
    {
        QxSetShellOpenResponder(nullptr);
        if (QxGetZivApp())
            QxGetZivApp()->nBrowser = m_savedBrowser;
    }
    int m_savedBrowser = 0;

    // A clip "myclip" on the main movie holding a blue square, whose frame
    // script says where it plays.
    CShapeSprite* AddClip(const char* clipScript = "trace(\"clip \" + name + \" at \" + x + \",\" + y);")
    {
        auto* pClip = new CShapeSprite("myclip");
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pClip);
        CZivMovie* pInner = pClip->GetClipMovie();
        if (pInner->GetKeyFrameCount() == 0)
            pInner->AppendNewKeyFrame();
        EXPECT_NE(nullptr, qxtest::AddBlueSquareToClip(pInner));
        pInner->GetKeyFrame(0)->AddAction(new CActionScripting(clipScript));
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"main timeline\");"));
        return pClip;
    }
    // Chooses Play in Web Browser in the navigation bar's Play pop-up;
    // false when the entry is not offered enabled.
    bool PlayInBrowser()
    {
        QAction* pPlay = qxtest::FindBarButton(window.Frame()->m_pNavBar, kPlayPopup);
        if (!pPlay)
            return false;
        return qxtest::ChooseInPopup(pPlay, kPlayInBrowser).bChosen;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    std::vector<std::string> opened;
};

TEST_F(As3ClipPreview, ClipPlaysAloneInAVersion9MovieAndItsPage)
{
    for (int version : {10, 9}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(doc->OnNewDocument());
        SetUp();
        doc->m_nSwfVersion = version;
        CShapeSprite* pClip = AddClip();
        CCurrentMovieSaver saver(doc);
        saver.SetMovie(pClip->GetClipHolder());
        ASSERT_TRUE(PlayInBrowser());
        saver.Restore();

        const std::string movie = QxPreviewMoviePath().GetString();
        ASSERT_EQ(std::vector<std::string>{QxPreviewPageAddress(QxPreviewPagePath()).GetString()}, opened);
        const std::string page = ReadText(QxPreviewPagePath().GetString());
        EXPECT_EQ(GoldenPage(), page);
        EXPECT_EQ(std::string::npos, page.find("http")) << "the page names an outside site";

        const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", movie);
        ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
        EXPECT_EQ("9", read.Get("version"));
        EXPECT_EQ("1", read.Get("frames"));
        EXPECT_EQ("1", read.Get("fileattributes.as3"));
        const std::string symbol = read.Get("symbol.0");
        EXPECT_NE(std::string::npos, symbol.find(":doc_ziv.myclip")) << symbol;
        EXPECT_EQ("<none>", read.Get("symbol.1"));
        EXPECT_EQ("<none>", read.Get("fault.0"));
        EXPECT_EQ("", as3test::VerifyAbc(movie));
        std::string failure;
        swftest::ScratchFolder scratch;
        const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
        ASSERT_EQ(1u, played.size()) << failure;
        // Placed as "test" in the middle of the 300 x 200 stage; the main
        // timeline's script is not in the preview.
        EXPECT_EQ(std::vector<std::string>{"clip test at 150,100"}, played[0].trace);
        EXPECT_EQ(version, doc->m_nSwfVersion);
        EXPECT_EQ(0u, Messages().Count());
        opened.clear();
    }
}

// A clip of an ActionScript 1/2 movie plays alone too: a version-5 movie
// holding the clip's sprite with its frame actions, placed as "test" in the
// middle of the stage, and the same page naming version 5; the main
// timeline's actions are not in it.
TEST_F(As3ClipPreview, ClipOfAnActionScript12MoviePlaysAloneInVersion5)
{
    doc->m_nSwfVersion = 8;
    CShapeSprite* pClip = AddClip("trace(\"clip \" + _name + \" at \" + _x + \",\" + _y);");
    CCurrentMovieSaver saver(doc);
    saver.SetMovie(pClip->GetClipHolder());
    ASSERT_TRUE(PlayInBrowser());
    saver.Restore();

    const std::string movie = QxPreviewMoviePath().GetString();
    ASSERT_EQ(std::vector<std::string>{QxPreviewPageAddress(QxPreviewPagePath()).GetString()}, opened);
    std::string golden = GoldenPage();
    golden.replace(golden.find("#version=9,0,115,0"), 18, "#version=5,0,0,0");
    EXPECT_EQ(golden, ReadText(QxPreviewPagePath().GetString()));

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", movie);
    ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
    EXPECT_EQ("5", read.Get("version"));
    EXPECT_EQ("1", read.Get("frames"));
    const std::string place = read.Get("place.0");
    EXPECT_EQ(0u, place.rfind("PlaceObject2:1:", 0)) << place;
    EXPECT_EQ(":test", place.substr(place.rfind(':'))) << place;
    EXPECT_EQ("<none>", read.Get("place.1"));
    EXPECT_EQ("<none>", read.Get("fault.0"));
    EXPECT_EQ(8, doc->m_nSwfVersion);
    EXPECT_EQ(0u, Messages().Count());

    std::string failure;
    swftest::ScratchFolder scratch;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ(std::vector<std::string>{"clip test at 150,100"}, played[0].trace);
}

} // namespace

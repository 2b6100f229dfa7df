// Play of a movie clip of an ActionScript 3 movie from the Symbol Library
// window (its Play button): the clip is written alone into the preview movie
// with its program (the classes of the clip and of the clips below it, no
// main timeline class), the page is handed to the browser, and the movie
// plays the clip's frame scripts in the independent player.
#include "actions/ScriptActions.h"
#include "app/PreviewPages.h"
#include "library/dialogs/SymbolLibrary.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/IdleUpdate.h"
#include "platform/ShellOpen.h"
#include "support/MessageLog.h"
#include "support/PlayPreference.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/SymbolFixtures.h"
#include "swf/swf_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace qxtest;

namespace library_clip_play_as3 {

constexpr UINT kSymbolLibraryWindow = 33204;

class LibraryClipPlayAS3 : public ::testing::Test
{
protected:
    void TearDown() override { QxSetShellOpenResponder(nullptr); }

    // A clip placed in the main movie under the name, a blue square in its
    // first key frame, the script on that key frame; listed in the library.
    CZivMovie* PlaceClip(const char* name, const char* script)
    {
        auto* pSymbol = new CShapeSprite;
        pSymbol->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pSymbol);
        pSymbol->InitMovie(doc);
        pSymbol->SetName(name);
        CZivMovie* pClip = pSymbol->GetClipMovie();
        pClip->AppendNewKeyFrame();
        EXPECT_NE(nullptr, AddBlueSquareToClip(pClip));
        if (*script)
            pClip->GetKeyFrame(0)->AddAction(new CActionScripting(script));
        auto* pInstance = new CSpriteByFrame(pSymbol);
        pInstance->SetXTranslate(100);
        pInstance->SetYTranslate(80);
        doc->GetKeyFrame(0)->AddShape(pInstance);
        pClip->m_Description = name;
        doc->AddLibMovieClip(pClip);
        return pClip;
    }
    // The library window opened from its menu entry, on the clips page,
    // its Play button clicked for the clip it remembers.
    void PlayFromLibrary(CZivMovie* pClip)
    {
        ASSERT_TRUE(ChooseMenuEntry(f, kSymbolLibraryWindow));
        auto* pLibrary = dynamic_cast<CSymbolLibrary*>(f->m_pSymbolLibrary);
        ASSERT_NE(nullptr, pLibrary);
        auto* pTabs = qobject_cast<QTabBar*>(pLibrary->GetSheet()->GetTabCtrl().GetWidget());
        ASSERT_NE(nullptr, pTabs);
        pTabs->setCurrentIndex(0);
        Q_EMIT pTabs->tabBarClicked(0);
        PumpEvents();
        ASSERT_EQ(pClip, pLibrary->GetSheet()->GetActiveLibraryPage()->GetSelectedClip());
        pLibrary->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        CWnd* pPlay = pLibrary->GetDlgItem(static_cast<int>(CSymbolLibrary::IDC_PLAY));
        ASSERT_TRUE(pPlay && pPlay->IsWindowEnabled());
        pPlay->SendMessage(BM_CLICK);
        PumpEvents();
    }

    ProgramWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();
    // The clip's program may name the runtime classes of the source tree.
    swftest::SourceProgramFolder programFolder;
    swftest::ScratchFolder scratch;
};

// Clips with and without frame scripts and with a clip inside: each is
// written and shown, its classes linked and no class of the main timeline.
TEST_F(LibraryClipPlayAS3, PlayWritesTheClipAloneAndItPlays)
{
    struct Case
    {
        const char* name;
        const char* script;   // on the clip's first key frame
        bool bInner;          // a named clip with a script of its own inside it
        const char* traced;   // what the player prints, lines sorted and joined by '|'
    };
    const Case cases[] = {
        {"plainclip", "", false, ""},
        {"scripted", "trace(\"scripted plays\");\r\nvar n:int = 2;\r\ntrace(n * 3);\r\n", false, "6|scripted plays"},
        {"outer", "trace(\"outer\");\r\n", true, "inner|outer"},
    };
    const qxtest::DesktopBrowserChosen desktop;
    std::vector<CString> opened;
    QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path);
        return 42;
    });
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->PostMessage(WM_COMMAND, 947, 0);   // the library window closed: it lists the clips anew
        PumpEvents();
        doc->m_nSwfVersion = 9;
        doc->m_bCompressSwf = FALSE;   // the reader takes uncompressed movies
        ASSERT_TRUE(doc->IsAS3());
        CZivMovie* pClip = PlaceClip(c.name, c.script);
        if (c.bInner) {
            auto* pInner = new CShapeSprite;
            pInner->AssignNextLevelIn(pClip);
            pClip->AddShapeParent(pInner);
            pInner->InitMovie(doc);
            pInner->SetName("innerclip");
            CZivMovie* pInnerClip = pInner->GetClipMovie();
            pInnerClip->AppendNewKeyFrame();
            AddBlueSquareToClip(pInnerClip);
            pInnerClip->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"inner\");\r\n"));
            pClip->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pInner));
        }
        const std::string movie = QxPreviewMoviePath().GetString();
        std::filesystem::remove(movie);
        opened.clear();
        doc->m_strPreviewPage.Empty();
        Messages().Clear();
        PlayFromLibrary(pClip);
        ASSERT_EQ(1u, opened.size()) << Messages().Texts();
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(QxPreviewPagePath(), doc->m_strPreviewPage);
        ASSERT_TRUE(std::filesystem::exists(movie));

        const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", movie);
        ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
        EXPECT_EQ("1", read.Get("fileattributes.as3"));
        EXPECT_EQ("<none>", read.Get("fault.0")) << read.Get("fault.0");
        // The code block is there when the clip has a class.
        EXPECT_EQ(*c.script != 0, ("," + read.Get("tags") + ",").find(",82,") != std::string::npos) << read.Get("tags");
        std::vector<std::string> linked;
        for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i) {
            const std::string entry = read.Get("symbol." + std::to_string(i));
            linked.push_back(entry.substr(entry.find(':') + 1));
        }
        for (const std::string& name : linked)
            EXPECT_EQ(std::string::npos, name.find("MainTimeline")) << name;
        // A clip with scripts has a class named after the object that shows it.
        if (*c.script)
            EXPECT_EQ(1, std::count_if(linked.begin(), linked.end(), [&](const std::string& name) {
                          return name.size() >= std::strlen(c.name)
                                 && name.compare(name.size() - std::strlen(c.name), std::string::npos, c.name) == 0;
                      })) << read.Get("symbol.0");
        movies.push_back(scratch.File(std::string(c.name) + ".swf"));
        std::filesystem::copy_file(movie, movies.back());
        // The next clip is the library's only one: the window remembers it.
        doc->RemoveLibMovieClip(pClip);
    }

    // The movies play their clips' scripts.
    const std::string out = scratch.File("played");
    std::filesystem::create_directories(out);
    const std::string failure = PlayInPlayer(movies, "1,2", out);
    ASSERT_EQ("", failure);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QFile report(QString::fromStdString(out + "/" + cases[i].name + ".json"));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QJsonObject played = QJsonDocument::fromJson(report.readAll()).object();
        std::vector<std::string> lines;
        for (const QJsonValue& line : played.value("trace").toArray())
            lines.push_back(line.toString().toStdString());
        std::sort(lines.begin(), lines.end());
        std::string traced;
        for (const std::string& line : lines)
            traced += (traced.empty() ? "" : "|") + line;
        EXPECT_EQ(cases[i].traced, traced);
    }
}

} // namespace library_clip_play_as3

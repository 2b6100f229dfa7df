// Every HTML5 effect shipped beside the program, given to an object as its
// picker gives it (a motion script to a picture, a text motion script to a
// text, a slide transition to a slide, a skin to a slide show), exported
// through File > Export > As Html5 Web Page into a page of its own and
// played in headless Chromium as a visitor opens it: no script error, and
// what the effect drives moves on the canvas.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/described/CodeTemplates.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/Halves.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

namespace html5_effect_pages_test {

namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kAsHtml5WebPage = 33268;
const fs::path kProgram = fs::path(QX_SOURCE_DIR) / "resources" / "program";

// A copy of the catalogue's entry of the title, as the effect's picker
// gives the object (the catalogue loaded as the picker loads it).
template <class Kind> Kind* Picked(const std::string& title)
{
    CObArray catalogue;
    if constexpr (std::is_same_v<Kind, CComponentSkinHtml5Parameters>)
        QxLoadHtml5Skins(catalogue);
    else
        QxLoadCatalogue<Kind>(catalogue, Kind().GetFolder());
    Kind* pCopy = nullptr;
    for (int i = 0; i < catalogue.GetSize() && !pCopy; ++i)
        if (auto* pEntry = dynamic_cast<Kind*>(catalogue.GetAt(i)); pEntry && pEntry->GetName() == title.c_str())
            pCopy = dynamic_cast<Kind*>(pEntry->Clone());
    QxClearCatalogue(catalogue);
    EXPECT_NE(pCopy, nullptr) << title;
    return pCopy;
}

// Run in each page once it has loaded: waits for the movie, then looks at
// it every 100 ms, as a visitor watching it, for 3.6 seconds and on until
// it has seen what the test looks for, for 30 seconds at most. The times
// are the page's clock's, which stands still until this starts and then
// moves in steps (tests/html5/play_pages.mjs): an effect that plays once
// as the page opens plays while this watches, however late a busy machine
// gives the page its load event, and the looks keep their pace. Answers
// whether the display objects' places, fades, turns or sizes changed
// between two looks, whether the canvas pixels did, whether anything was
// drawn, whether a slide show was ever between two slides by its
// transition, and the style of a skin's control bar.
const char* const kWatch = R"JS(new Promise(function (done) {
  function state(o) {
    var s = [o.x, o.y, o.alpha, o.rotation, o.scaleX, o.scaleY].map(function (v) {
      return Math.round((+v || 0) * 100) / 100; }).join(",") + (o.visible ? "" : "h");
    (o.children || []).forEach(function (c) { s += "(" + state(c) + ")"; });
    return s;
  }
  function pixels() {
    var c = _m.stage.canvas, d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data, h = 0, n = 0;
    for (var i = 0; i < d.length; i += 4) {
      h = (h * 31 + d[i] + d[i + 1] * 7 + d[i + 2] * 13 + d[i + 3] * 17) | 0;
      if (d[i + 3]) n++;
    }
    return { hash: h, drawn: n };
  }
  function shows(o, found) {
    if (o.slides && o.transitions) found.push(o);
    (o.children || []).forEach(function (c) { shows(c, found); });
    return found;
  }
  var begun = Date.now();
  (function wait() {
    if (typeof _m === "undefined" || !_m || !_m.stage) {
      if (Date.now() - begun > 60000) return done("no movie within 60 s of the load");
      return setTimeout(wait, 50);
    }
    var looks = [], moved = false, repainted = false, drawn = false, between = false, watched = Date.now();
    (function look() {
      var p = pixels(), now = { state: state(_m.stage), hash: p.hash };
      drawn = drawn || p.drawn > 0;
      shows(_m.stage, []).forEach(function (s) { between = between || !!s.effect; });
      if (looks.length) {
        var last = looks[looks.length - 1];
        moved = moved || last.state !== now.state;
        repainted = repainted || last.hash !== now.hash;
      }
      looks.push(now);
      var seen = moved && repainted && drawn && (between || location.pathname.indexOf("/Transitions") < 0);
      if (looks.length < 37 || (!seen && Date.now() - watched < 30000)) return setTimeout(look, 100);
      var bar = Array.prototype.filter.call(document.querySelectorAll("div"), function (e) { return !!e.sldBar; })
        .map(function (e) { return (e.style.backgroundColor ? "coloured " : "") + e.style.height; }).join(" ");
      done(JSON.stringify({ moved: moved, repainted: repainted, drawn: drawn, between: between, bar: bar }));
    })();
  })();
}))JS";

// The window at the HTML5 level with a small movie of 12 frames a second,
// and a program folder of the runtime files the build stages.
class Html5EffectPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_node = QStandardPaths::findExecutable("node").toStdString();
        if (!fs::exists("/usr/bin/chromium") || m_node.empty())
            GTEST_SKIP() << "needs chromium and node (./setup installs them)";
        const fs::path staged =
            fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML" / "CreateJS";
        ASSERT_TRUE(fs::exists(staged / "easeljs.min.js")) << "the build stages them (run ./setup)";
        m_window = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_HTML5_KEYFRAMES);
        doc = m_window->Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nMovieWidth = 200;
        doc->m_nMovieHeight = 150;
        doc->m_nFrameRate = 12;
        const fs::path program = m_scratch.File("program");
        qxtest::MakeHtml5ProgramFolder(program);
        for (const auto& entry : fs::directory_iterator(staged))
            fs::copy_file(entry.path(), program / "Javascripts for HTML" / "CreateJS" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        doc->m_strExportProgramFolder = program.string().c_str();
        // The pages and their screenshots stay after the run, to be looked at.
        site = fs::path(testing::TempDir()) / "qx_effect_pages";
        fs::remove_all(site);
        fs::create_directories(site);
        doc->m_strProjectFolder = (site.string() + "/").c_str();
        // The effects' templates are those beside the program.
        m_keptFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = kProgram.string().c_str();
        // The stage's corner where the window shows it: the places below
        // are the stage's.
        POINT corner = {0, 0};
        ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
        m_left = static_cast<float>(corner.x) / 20.0f;
        m_top = static_cast<float>(corner.y) / 20.0f;
    }
    void TearDown() override
    {
        if (m_window)
            QxGetZivApp()->m_strProgramFolder = m_keptFolder;
        m_window.reset();
    }

    // A picture of one colour, 60 by 40, in the project's folder.
    void SavePicture(const char* name, QRgb colour)
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((site / name).string())));
    }
    template <class T> T* Define(T* p)
    {
        p->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(p);
        return p;
    }
    // A slide show of two slides of a second each at (40, 30).
    CShapeSlideShow* AddSlideShow()
    {
        auto* pShow = Define(new CShapeSlideShow);
        pShow->SetName("show");
        for (auto [name, colour] : {std::pair{"red.png", qRgb(255, 0, 0)}, {"blue.png", qRgb(0, 0, 255)}}) {
            SavePicture(name, colour);
            auto* pSlide = new CSlidePage;
            pSlide->m_strImage = name;
            pSlide->m_nSlideDuration = 1;
            pShow->AddSlide(pSlide);
        }
        auto* pPlaced = new CSlideShowByFrame(pShow);
        pPlaced->SetXTranslate(40 + m_left);
        pPlaced->SetYTranslate(30 + m_top);
        doc->GetKeyFrame(0)->AddShape(pPlaced);
        return pShow;
    }

    // Exports the movie through the menu into a folder of its own per
    // effect; the page's path.
    fs::path Export(const std::string& family, const std::string& title)
    {
        const fs::path folder = site / "pages" / family / title;
        fs::create_directories(folder);
        const fs::path page = folder / "effect.html";
        Choosers().QueuePath(page.string().c_str());
        EXPECT_TRUE(m_window->ChooseMenu(kAsHtml5WebPage));
        EXPECT_TRUE(fs::exists(page)) << family << "/" << title << ": " << Messages().Last();
        return page;
    }

    // Plays the pages in one browser: each page's loader line by page.
    std::map<std::string, std::string> Play(const std::vector<fs::path>& pages)
    {
        QStringList arguments = {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/play_pages.mjs"),
                                 "/usr/bin/chromium", kWatch};
        for (const fs::path& page : pages)
            arguments << QString::fromStdString(page.string());
        // A browser that crashed or went away is started again once, and
        // the test's output says so.
        std::map<std::string, std::string> lines;
        for (int attempt = 0; attempt < 2; ++attempt) {
            QProcess run;
            run.start(QString::fromStdString(m_node), arguments);
            const bool bFinished = run.waitForFinished(240000);
            lines.clear();
            std::istringstream out(run.readAllStandardOutput().toStdString());
            for (std::string line; std::getline(out, line);)
                for (const fs::path& page : pages)
                    if (line.find("\"page\":\"" + page.string() + "\"") != std::string::npos)
                        lines[page.string()] = line;
            const std::string said = run.readAllStandardError().toStdString();
            if (lines.size() == pages.size() && bFinished)
                break;
            const bool bWentAway = std::regex_search(said, std::regex("has been closed|[Cc]rashed|disconnected"));
            if (attempt == 0 && bWentAway) {
                std::printf("the browser went away while playing the pages (%s): played once more\n", said.c_str());
                continue;
            }
            std::string unplayed;
            for (const fs::path& page : pages)
                if (!lines.count(page.string()))
                    unplayed += "\n  " + page.string();
            EXPECT_TRUE(bFinished) << "the pages were not played within 4 minutes";
            ADD_FAILURE() << "no report for " << pages.size() - lines.size() << " of the pages:" << unplayed << "\n"
                          << said;
            break;
        }
        return lines;
    }

    std::string m_node;
    std::unique_ptr<qxtest::ProgramWindow> m_window;
    swftest::ScratchFolder m_scratch;
    CString m_keptFolder;
    float m_left = 0.0f, m_top = 0.0f;   // the stage's corner
    CZivDoc* doc = nullptr;
    fs::path site;
};

TEST_F(Html5EffectPages, EveryShippedEffectPlaysOnItsExportedPage)
{
    // A picture at (30, 50) for the motion scripts.
    SavePicture("green.png", qRgb(0, 160, 0));
    auto* pPicture = Define(new NSidedShape("picture", TRUE));
    auto* pBitmap = new CShapeBitmap("green.png");
    doc->AddBitmap(pBitmap);
    pPicture->SetShapeBitmap(pBitmap);
    auto* pPictureState = new NSidedByFrame(pPicture, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {60.0f, 0.0f}, {60.0f, 40.0f}, {0.0f, 40.0f}})
        pPictureState->AddLineVertex(px, py, 0);
    pPictureState->SetXTranslate(30 + m_left);
    pPictureState->SetYTranslate(50 + m_top);
    // A text at (20, 40) for the text motion scripts.
    auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    ASSERT_TRUE(QxCreateGlyphs(doc, logFont, pFont, "Hello", 0));
    auto* pText = Define(new CShapeText("hello", "Hello", pFont, 30, 0));
    auto* pTextState = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
    pTextState->SetXTranslate(20 + m_left);
    pTextState->SetYTranslate(40 + m_top);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);

    // What the page shows for each family, and how the effect is given to
    // its object, as the family's picker does.
    struct Family
    {
        const char* folder;
        std::function<void()> show;
        std::function<void(const std::string&)> give;
        std::function<void()> hide;
    };
    CShapeSlideShow* pShow = nullptr;
    const Family families[] = {
        {"Motion Scripts Html5", [&] { pFrame->AddShape(pPictureState); },
         [&](const std::string& title) {
             pPicture->DeleteMotionScripts();
             pPicture->AddMotionScript(Picked<CMotionScriptHtml5Parameters>(title));
         },
         [&] { pFrame->RemoveShape(pPictureState); }},
        {"Motion Scripts Html5 Text", [&] { pFrame->AddShape(pTextState); },
         [&](const std::string& title) {
             pText->DeleteMotionScripts();
             pText->AddMotionScript(Picked<CMotionScriptHtml5TextParameters>(title));
         },
         [&] { pFrame->RemoveShape(pTextState); }},
        {"Transitions Html5", [&] { pShow = AddSlideShow(); },
         [&](const std::string& title) {
             pShow->GetSlidePage(1)->SetHtml5Transition(Picked<CTransitionHtml5Parameters>(title));
         },
         [] {}},
        {"Bin/Html5/Skins/SlideShow", [] {},
         [&](const std::string& title) {
             pShow->GetSlidePage(1)->SetHtml5Transition(nullptr);
             pShow->SetHtml5SkinParameters(Picked<CComponentSkinHtml5Parameters>(title));
         },
         [] {}},
    };
    std::vector<std::pair<std::string, fs::path>> pages;
    for (const Family& family : families) {
        family.show();
        for (const std::string& title : qxtest::DescriptionTitlesIn(kProgram / family.folder)) {
            family.give(title);
            pages.emplace_back(std::string(family.folder) + "/" + title, Export(family.folder, title));
        }
        family.hide();
    }
    pFrame->AddShape(pPictureState);
    pFrame->AddShape(pTextState);
    EXPECT_GE(pages.size(), 10u + 6u + 8u + 3u);
    // The browser watches the same pages in both halves of a test run.
    if (!qxtest::PlaysInThisHalf("the pages of every shipped effect"))
        return;

    std::vector<fs::path> files;
    for (const auto& page : pages)
        files.push_back(page.second);
    const std::map<std::string, std::string> played = Play(files);
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name + " (" + page.string() + ".png)");
        const auto it = played.find(page.string());
        ASSERT_NE(it, played.end());
        const std::string& line = it->second;
        EXPECT_NE(line.find("\"errors\":[]"), std::string::npos) << line;
        for (const char* seen : {"\\\"moved\\\":true", "\\\"repainted\\\":true", "\\\"drawn\\\":true"})
            EXPECT_NE(line.find(seen), std::string::npos) << seen << " in " << line;
        // A slide comes in by its transition; a skin's bar is drawn in its
        // colour.
        if (name.rfind("Transitions", 0) == 0) {
            EXPECT_NE(line.find("\\\"between\\\":true"), std::string::npos) << line;
        }
        if (name.rfind("Bin/", 0) == 0) {
            EXPECT_NE(line.find("\\\"bar\\\":\\\"coloured "), std::string::npos) << line;
        }
    }
}

} // namespace html5_effect_pages_test

// The buttons that show the movie on a web page (the iframe code's Test,
// the Test of the code to paste, of the movie put into the author's page
// and of the wizard's code page, and Play > Play in Web Browser), pressed
// through the program's menus and windows as the author does, with what
// they play: a 300 x 200 movie with a blue square in its middle, written as
// a SWF into a site folder beside an author's page, and copied into a
// folder of the program's server that stands in for the author's host.
// Tests of where the pages show (the desktop's browser, the program's own
// Play window) share them.
#pragma once

#include "app/AddMovieToPage.h"
#include "app/AddToWebPageWizard.h"
#include "app/MainFrame.h"
#include "app/WebPageCodeDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/dialogs/SwfAddressDlg.h"
#include "platform/Dialog.h"
#include "platform/LocalWebServer.h"
#include "platform/ShellOpen.h"
#include "platform/SystemPath.h"
#include "support/DialogControls.h"
#include "support/KeepAppSettings.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {

constexpr UINT kPlayInWebBrowserMenu = 6203, kAddToPageExpert = 33149, kCreateIframeTag = 33342,
               kAddToWebPageWizard = 33216;

// The program's folder is the built program's (the test's own folder is in
// it), where the build staged the player; the test's afterwards.
struct BuiltProgramFolder
{
    BuiltProgramFolder() : saved(QxGetZivApp()->m_strProgramFolder)
    {
        QxGetZivApp()->m_strProgramFolder =
            std::filesystem::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
    }
    ~BuiltProgramFolder() { QxGetZivApp()->m_strProgramFolder = saved; }
    BuiltProgramFolder(const BuiltProgramFolder&) = delete;
    BuiltProgramFolder& operator=(const BuiltProgramFolder&) = delete;
    CString saved;
};

// A script for the page: the page point of the player's picture (its
// element's top-left corner), in the page or in a frame of it, once the
// player has read the movie (it knows the movie's size and rate); null
// before.
constexpr const char* kPlayerPicture =
    "(function(){function at(d,x,y){var p=d.querySelector('ruffle-object,ruffle-embed,ruffle-player');"
    "if(p){var r=p.getBoundingClientRect();return p.metadata?[x+r.left,y+r.top]:null;}"
    "var frames=d.querySelectorAll('iframe');for(var i=0;i<frames.length;++i){var f=frames[i];"
    "try{var b=f.getBoundingClientRect(),a=at(f.contentDocument,x+b.left+f.clientLeft,y+b.top+f.clientTop);"
    "if(a)return a;}catch(e){}}return null;}return at(document,0,0);})()";

// A blue 100 x 100 square in the middle of a 300 x 200 movie of the colour
// (its top-left corner at (100, 50) of the stage: the shapes stand on the
// window's canvas, where the stage has its own corner).
inline void AddBlueSquare(CMainFrame* f, CZivDoc* doc, COLORREF stage = RGB(255, 255, 255))
{
    doc->m_nMovieWidth = 300;
    doc->m_nMovieHeight = 200;
    doc->m_crBackground = stage;
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    POINT corner = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
    auto* pDef = new NSidedShape("square", 1);
    pDef->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->GetCurrentMovie()->AddShapeParent(pDef);
    auto* pSquare = new NSidedByFrame(pDef, RGB(0, 0, 255), 0, RGB(0, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}})
        pSquare->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pSquare->SetXTranslate(corner.x / 20.0f + 100);
    pSquare->SetYTranslate(corner.y / 20.0f + 50);
    ASSERT_TRUE(doc->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pSquare));
}

// The names of the files in the folder.
inline std::vector<std::string> FilesIn(const QTemporaryDir& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
        names.push_back(entry.path().filename().string());
    return names;
}

// The iframe code's windows answered as the author does: the movie's
// address (read when the window opens) and a size of 300 x 200, then
// Edit, Test, whileOpen where it is given, and Cancel.
inline std::function<void(CDialog&)> IframeTestDriver(const std::string& published,
                                                      const std::function<void()>& whileOpen)
{
    return [&published, whileOpen](CDialog& d) {
        if (dynamic_cast<CSwfUrl*>(&d)) {
            d.GetDlgItem(CSwfUrl::IDC_URL)->SetWindowText(published.c_str());
            d.GetDlgItem(CSwfUrl::IDC_WIDTH)->SetWindowText("300");
            d.GetDlgItem(CSwfUrl::IDC_HEIGHT)->SetWindowText("200");
            Click(d, IDOK);
            return;
        }
        ASSERT_NE(nullptr, dynamic_cast<CIframeCode*>(&d));
        Click(d, CIframeCode::IDC_EDIT);
        Click(d, CIframeCode::IDC_TEST);
        if (whileOpen)
            whileOpen();
        Click(d, IDCANCEL);
    };
}

// The movie of the document (a blue square on the stage's colour) as the
// author's site holds it, an author's page beside it, and the movie
// published where the program's server serves it (a folder of its own, not
// the site's, which the trial pages must have served themselves).
struct TestButtonSite
{
    QTemporaryDir siteFolder, hostFolder;
    std::string swf, page, published;

    void Make(CMainFrame* f, CZivDoc* doc, COLORREF stage)
    {
        ASSERT_TRUE(siteFolder.isValid() && hostFolder.isValid());
        ASSERT_NO_FATAL_FAILURE(AddBlueSquare(f, doc, stage));
        swf = siteFolder.path().toStdString() + "/movie.swf";
        page = siteFolder.path().toStdString() + "/index.html";
        ASSERT_TRUE(doc->ExportSwf(swf.c_str(), 1, 1, 0));
        std::ofstream(page, std::ios::binary) << "<html><head><title>t</title></head>\r\n<body>\r\n<p>text</p>\r\n"
                                                 "</body></html>\r\n";
        const std::string hosted = hostFolder.path().toStdString() + "/movie.swf";
        std::filesystem::copy_file(swf, hosted);
        ASSERT_TRUE(QxLocalWebServer().AddFolder(hostFolder.path().toUtf8().constData()));
        published = QxLocalWebServer().AddressOf(hosted.c_str()).GetString();
        ASSERT_EQ(0u, published.find("http://127.0.0.1:")) << published;
    }
};

// The folder the program runs in while the buttons are pressed (an empty
// one, to see that nothing is left there) and the paths handed to the
// desktop's opener meanwhile (which opens nothing); both as they were
// before Enter when this ends, however the test ends.
class TestButtonStart
{
public:
    TestButtonStart() = default;
    TestButtonStart(const TestButtonStart&) = delete;
    TestButtonStart& operator=(const TestButtonStart&) = delete;
    ~TestButtonStart()
    {
        if (!m_bEntered)
            return;
        QxSetShellOpenResponder(m_previousOpener);
        SystemPath::SetCurrentDirectory(m_startedIn);
    }

    bool Enter()
    {
        if (m_bEntered || !folder.isValid())
            return false;
        m_startedIn = SystemPath::CurrentDirectory();
        if (!SystemPath::SetCurrentDirectory(folder.path().toUtf8().constData()))
            return false;
        m_previousOpener = QxSetShellOpenResponder([this](const CString& path) {
            opened.push_back(path.GetString());
            return 33;
        });
        m_bEntered = true;
        return true;
    }

    QTemporaryDir folder;
    std::vector<std::string> opened;

private:
    CString m_startedIn;
    QxShellOpenResponder m_previousOpener;
    bool m_bEntered = false;
};

// A button that shows the movie's page: the menu command that leads to it
// and the driver of the windows it opens on the way (null: none opens).
struct TestButtonCase
{
    const char* name;
    UINT nCommand;
    std::function<void(CDialog&)> driver;
};

// Every such button, pressed with the site's movie (and page); look runs
// after each Test, while its window is still open (the movie put into the
// author's page takes its trial page away as the window closes).
inline std::vector<TestButtonCase> WebPageTestButtons(const TestButtonSite& site, const std::function<void()>& look)
{
    const auto chooseSwf = [&site](CDialog& d, UINT nBrowse) {
        Choosers().QueuePath(site.swf.c_str());
        Click(d, nBrowse);
    };
    return {
        {"the iframe code's Test", kCreateIframeTag, IframeTestDriver(site.published, look)},
        {"the Test of the code to paste", kAddToPageExpert,
         [=](CDialog& d) {
             if (dynamic_cast<CAddToPageMethods*>(&d)) {
                 Click(d, CAddToPageMethods::IDC_PASTE);
                 Click(d, IDOK);
                 return;
             }
             ASSERT_NE(nullptr, dynamic_cast<CPasteToHtmlDlg*>(&d));
             chooseSwf(d, CPasteToHtmlDlg::IDC_SWF_BROWSE);
             Click(d, CPasteToHtmlDlg::IDC_TEST);
             look();
             Click(d, IDCANCEL);
         }},
        {"the Test of the movie put into the author's page", kAddToPageExpert,
         [=, &site](CDialog& d) {
             if (dynamic_cast<CAddToPageMethods*>(&d)) {
                 Click(d, IDOK);
                 return;
             }
             ASSERT_NE(nullptr, dynamic_cast<CAddMovieToHTML*>(&d));
             Choosers().QueuePath(site.page.c_str());
             Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
             chooseSwf(d, CAddMovieToHTML::IDC_SWF_BROWSE);
             Click(d, CAddMovieToHTML::IDC_TEST);
             look();
             Click(d, IDCANCEL);
         }},
        {"the Test of the wizard's code page", kAddToWebPageWizard,
         [=](CDialog& d) {
             auto* pWizard = dynamic_cast<CAddToWebPageWizard*>(&d);
             ASSERT_NE(nullptr, pWizard);
             // A skilled author without an editor of the list: Next shows the code.
             CAssessWebSkillsPage& skills = pWizard->m_skillPage;
             Click(skills, CAssessWebSkillsPage::IDC_HTML_GOOD);
             Click(skills, CAssessWebSkillsPage::IDC_EDITOR_FIRST + 6);
             Click(skills, CAssessWebSkillsPage::IDC_FTP_FIRST + 2);
             Click(*pWizard, ID_WIZNEXT);
             ASSERT_EQ(static_cast<UINT>(kCodePageId), pWizard->GetActivePage()->GetTemplateID());
             CPasteToHtmlDlg* pCode = pWizard->m_codePage.Form();
             ASSERT_NE(nullptr, pCode);
             chooseSwf(*pCode, CPasteToHtmlDlg::IDC_SWF_BROWSE);
             Click(*pCode, CPasteToHtmlDlg::IDC_TEST);
             look();
             Click(*pWizard, IDCANCEL);
         }},
        {"Play in Web Browser", kPlayInWebBrowserMenu, nullptr},
    };
}

} // namespace qxtest

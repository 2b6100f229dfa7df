// The dialogs whose preview plays the whole document: the insert-movie and
// text-effect templates dialogs (the loaded frames in the movie) and the
// ease dialog's one-tween preview (a movie of two side key frames). Each
// writes the movie without the document's preloader, whose flag it gets
// back, and a page asking for its own player version that scrolls the
// middle of the stage into the dialog's browser control.
#include "app/InsertZivFileDlg.h"
#include "app/PreviewPages.h"
#include "effects/Preloader.h"
#include "panels/EaseInOutDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/SafeFile.h"
#include "support/DialogControls.h"
#include "support/PreviewMovie.h"
#include "support/ProgramWindow.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace dialog_whole_movie_previews_test {

using namespace qxtest;
namespace fs = std::filesystem;

const fs::path kShippedTemplates = fs::path(QX_SOURCE_DIR) / "resources/program/Text Effects";

std::string PageText()
{
    std::ifstream in(QxPreviewPagePath().GetString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The player version the page's object asks for, and its BODY line.
struct PageSeen
{
    std::string version, body;
};

PageSeen ReadPage()
{
    const std::string page = PageText();
    PageSeen seen;
    if (const size_t at = page.find("#version="); at != std::string::npos)
        seen.version = page.substr(at + 9, page.find('"', at) - at - 9);
    if (const size_t at = page.find("<BODY"); at != std::string::npos)
        seen.body = page.substr(at, page.find('>', at) - at + 1);
    return seen;
}

// What one preview wrote, with or without a preloader in the document.
struct Written
{
    PageSeen page;
    PreviewMovie movie;
    BOOL bPreloaderAfter = FALSE;
};

// The document gets a text-message preloader (switched on or off), the old
// preview files go, the dialog's preview is built; then what it wrote.
Written PreviewWith(CZivDoc& doc, BOOL bPreloader, const std::function<void()>& preview)
{
    doc.SetPreloader(new CTextPreloader);
    doc.m_bHasPreloader = bPreloader;
    SafeFile::Remove(QxPreviewMoviePath());
    SafeFile::Remove(QxPreviewPagePath());
    preview();
    Written w;
    w.page = ReadPage();
    if (SafeFile::Exists(QxPreviewMoviePath()))
        w.movie = ReadPreviewMovie(QxPreviewMoviePath());
    w.bPreloaderAfter = doc.m_bHasPreloader;
    doc.m_bHasPreloader = 0;
    doc.SetPreloader(nullptr);
    return w;
}

// The movie of a preview with the preloader switched on is the movie
// without it; the page asks for the version given and scrolls by the
// centring offsets when it loads.
void ExpectWholeMoviePreview(CZivDoc& doc, const char* version, const std::function<void()>& preview)
{
    const Written plain = PreviewWith(doc, FALSE, preview);
    const Written loaded = PreviewWith(doc, TRUE, preview);
    for (const Written* w : {&plain, &loaded}) {
        SCOPED_TRACE(w == &plain ? "no preloader" : "preloader");
        EXPECT_EQ(version, w->page.version);
        EXPECT_EQ(0u, w->page.body.rfind("<BODY onload=\"document.documentElement.scrollTop=", 0)) << w->page.body;
        EXPECT_EQ(std::string::npos, w->page.body.find("LEFTMARGIN")) << w->page.body;
        EXPECT_GT(w->movie.frames, 0);
    }
    EXPECT_FALSE(plain.bPreloaderAfter);
    EXPECT_TRUE(loaded.bPreloaderAfter);
    EXPECT_EQ(plain.movie.frames, loaded.movie.frames);
    EXPECT_EQ(plain.movie.tags, loaded.movie.tags);
}

// File > Insert Quillaxon Movie... and File > Insert from Animation
// Libraries > Text Effects Templates...: choosing a file in the dialog's
// list builds its preview.
class InsertDialogPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindow = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CZivApp* pApp = QxGetZivApp();
        m_savedInsert = pApp->m_strInsertMovieFolder;
        m_savedTemplates = pApp->m_strTextEffectsFolder;
        m_bSavedNotice = pApp->bDontShowTextLibAgain;
        // The insert-movie dialog lists the shipped templates too.
        pApp->m_strInsertMovieFolder = kShippedTemplates.string().c_str();
        pApp->m_strTextEffectsFolder = kShippedTemplates.string().c_str();
        pApp->bDontShowTextLibAgain = 1;
        Doc()->m_nSwfVersion = 8;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strInsertMovieFolder = m_savedInsert;
            pApp->m_strTextEffectsFolder = m_savedTemplates;
            pApp->bDontShowTextLibAgain = m_bSavedNotice;
        }
        m_pWindow.reset();
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }

    std::unique_ptr<ProgramWindow> m_pWindow;
    CString m_savedInsert, m_savedTemplates;
    BOOL m_bSavedNotice = FALSE;
};

TEST_F(InsertDialogPreviewTest, TheChosenFilePlaysInTheWholeMovieWithoutThePreloader)
{
    struct Case
    {
        UINT nMenu;
        UINT nDialog;
        const char* pszEntry;
    };
    const Case cases[] = {{32890, CInsertZivFileDlg::IDD, "Bounce.ziv"}, {32951, CTemplateDlg::IDD, "Bounce"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEntry);
        ExpectWholeMoviePreview(*Doc(), "5,0,0,0", [&] {
            bool bOpened = false;
            CDialog::SetModalDriver([&](CDialog& d) {
                PumpEvents();
                if (d.GetTemplateID() != c.nDialog)
                    return;
                bOpened = true;
                ChooseListEntry(d, CTemplateDlg::IDC_TEMPLATES, c.pszEntry);
                PumpEvents();
                EXPECT_EQ(1, static_cast<CTemplateDlg&>(d).m_nPreviewsBuilt);
                Click(d, IDCANCEL);
            });
            ASSERT_TRUE(m_pWindow->ChooseMenu(c.nMenu));
            CDialog::SetModalDriver(nullptr);
            EXPECT_TRUE(bOpened);
        });
    }
}

// The ease in/out row of the properties panel (P, then the row's "..."
// button): without "Preview all" the dialog previews the one tween.
class EaseTweenPreviewTest : public EditWindowTest
{
protected:
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (m_pFrame && m_pFrame->m_pPropertiesDlg)
            m_pFrame->CloseFloatingWindow();
        EditWindowTest::TearDown();
    }
};

TEST_F(EaseTweenPreviewTest, TheTweenPlaysWithoutThePreloader)
{
    OpenMovie("qx_ease_tween_preview", 3);
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    CZivApp* pApp = QxGetZivApp();
    const BOOL bWasAll = pApp->bPreviewEntireMovie;
    pApp->bPreviewEntireMovie = FALSE;
    SelectRectangle();
    PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
    PumpEvents();
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg);
    ASSERT_NE(nullptr, pPanel);
    ExpectWholeMoviePreview(*m_pDoc, "6,0,0,0", [&] {
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            bOpened = dynamic_cast<CEaseInOutDlg*>(&d) != nullptr;
            Click(d, IDCANCEL);
        });
        CPropertyList* pList = pPanel->GetAllPageList();
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == 102) {
                pList->SelectPropertyItem(i);
                ASSERT_NE(nullptr, pList->GetEllipsisButton());
                pList->GetEllipsisButton()->SendMessage(BM_CLICK, 0, 0);
                PumpEvents();
            }
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bOpened);
    });
    pApp->bPreviewEntireMovie = bWasAll;
}

} // namespace dialog_whole_movie_previews_test

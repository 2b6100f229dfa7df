// Export for Web > Integrate with Web Page Editor... at the HTML5 level,
// through the wizard's real pages: the editor answer, the name and folder
// checks, the derived file names in the code, and the upload folder that
// gets every file the page needs, nothing outside it, with the copies that
// failed told.
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "import/ShapeBitmap.h"
#include "model/NSidedShape.h"
#include "platform/FolderBrowser.h"
#include "platform/StringTable.h"
#include "app/AddToWebPageWizard.h"
#include "publish/dialogs/Html5EditorWizard.h"
#include "support/DialogControls.h"
#include "support/ExportForWebPopup.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kIntegrateWithWebEditor = 33294;

TEST(Html5EditorWizardNames, TheBaseNameKeepsLettersAndLaterDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"My Anim 2", "MyAnim2"}, {"3d-show", "d-show"}, {"_x_1", "x_1"}, {"2024", ""}, {"a-b_c9", "a-b_c9"},
        // Letters of other scripts stay, whole (the name was dropped).
        {"Кино 2", "Кино2"}, {"2 Émile-x", "Émile-x"}, {"日本", "日本"},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(CString(base), QxHtml5AnimationBaseName(name)) << name;
}

class Html5EditorWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_HTML5_KEYFRAMES);
        doc = window->Doc();
        ASSERT_NE(nullptr, doc);
        program = fs::path(scratch.File("program"));
        qxtest::MakeHtml5ProgramFolder(program);
        doc->m_strExportProgramFolder = program.string().c_str();
        project = fs::path(scratch.File("project"));
        fs::create_directories(project / "img");
        doc->m_strProjectFolder = (project.string() + "/").c_str();
        upload = fs::path(scratch.File("upload"));
        fs::create_directories(upload);
        QxSetFolderBrowserResponder([this](CFolderBrowseWnd&, CString& chosen) {
            chosen = upload.string().c_str();
            return IDOK;
        });
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetFolderBrowserResponder(nullptr);
    }

    // A picture of the movie at the path (as the project stores it),
    // written there unless bMissing.
    void AddPicture(const std::string& stored, bool bMissing = false)
    {
        const fs::path file = fs::path(stored).is_absolute() ? fs::path(stored) : project / stored;
        if (!bMissing) {
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "png " << stored;
        }
        auto* pDef = new NSidedShape(("Picture" + std::to_string(++pictures)).c_str(), TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pBitmap = new CShapeBitmap(stored.c_str());
        doc->AddBitmap(pBitmap);
        pDef->SetShapeBitmap(pBitmap);
    }

    // Runs the wizard from the Export for Web pop-up of the lists bar; the
    // driver works its pages.
    void RunWizard(std::function<void(CAddToWebPageHtml5Wizard&)> drive)
    {
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pWizard = dynamic_cast<CAddToWebPageHtml5Wizard*>(&d);
            if (!pWizard) {
                if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d))
                    helpPages.push_back(pHelp->GetHelpId());
                d.EndDialog(IDCANCEL);
                return;
            }
            bOpened = true;
            drive(*pWizard);
            if (pWizard->GetSafeHwnd() && pWizard->IsWindowVisible())
                qxtest::Click(*pWizard, IDCANCEL);
        });
        window->Frame()->CreateToolPalette();
        EXPECT_TRUE(qxtest::ChooseExportForWebEntry(window->Frame(), kIntegrateWithWebEditor));
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bOpened);
    }

    static UINT Page(CAddToWebPageHtml5Wizard& w) { return w.GetActivePage()->GetTemplateID(); }
    static CString Text(CDialog& page, UINT nID)
    {
        CString text;
        page.GetDlgItemText(static_cast<int>(nID), text);
        return text;
    }

    std::unique_ptr<qxtest::ProgramWindow> window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path program, project, upload;
    int pictures = 0;
    std::vector<UINT> helpPages;   // the help windows opened, by their page
};

// The name page refuses what cannot name the files; Back and Next go
// through the pages in their order and the code uses the derived names.
TEST_F(Html5EditorWizardTest, TheNamePageChecksAndTheCodeUsesTheDerivedNames)
{
    struct Attempt
    {
        const char* name;
        const char* folder;
        const char* message;   // null: accepted
    };
    const Attempt attempts[] = {
        {"", "js", "Missing name of animation."},
        {"3d-show", "js/lib", "Folder name shouldn't contain a slash or backslash"},
        {"3d-show", "..", "Folder name shouldn't lead out of the page's folder"},
        {"2024 !", "js", "The name of the animation needs a letter: its script and style files are named after it."},
        {"3d-show", "js", nullptr},
    };
    std::vector<UINT> pages;
    CString head, body;
    RunWizard([&](CAddToWebPageHtml5Wizard& w) {
        qxtest::Click(w.m_editorPage, CAssessWebSkills5Page::IDC_EDITOR_FIRST + 5);
        qxtest::Click(w, ID_WIZNEXT);
        pages.push_back(Page(w));
        qxtest::Click(w.m_namesPage, CHtml5WizardPage::IDC_HELP_BUTTON);
        for (const Attempt& a : attempts) {
            SCOPED_TRACE(a.name);
            Messages().Clear();
            w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_NAME), a.name);
            w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_FOLDER), a.folder);
            qxtest::Click(w, ID_WIZNEXT);
            EXPECT_EQ(CString(a.message ? a.message : ""), Messages().Last());
            EXPECT_EQ(a.message ? UINT(kHtml5NamesPageId) : UINT(kHtml5CodePageId), Page(w));
        }
        qxtest::Click(w.m_codePage, CHtml5WizardPage::IDC_HELP_BUTTON);
        head = Text(w.m_codePage, CAddCodeHtml5Page::IDC_HEAD);
        body = Text(w.m_codePage, CAddCodeHtml5Page::IDC_BODY);
        qxtest::Click(w, ID_WIZBACK);
        pages.push_back(Page(w));
        qxtest::Click(w, ID_WIZNEXT);
        qxtest::Click(w, ID_WIZNEXT);
        pages.push_back(Page(w));
        qxtest::Click(w.m_filesPage, CHtml5WizardPage::IDC_HELP_BUTTON);
        qxtest::Click(w, ID_WIZBACK);
        pages.push_back(Page(w));
    });
    // Each page's help button opens the wizard's help page.
    EXPECT_EQ((std::vector<UINT>{21150, 21150, 21150}), helpPages);
    EXPECT_EQ(CString("Context Help\\integratehtml5webeditor.htm"), AfxLoadStringOr(21150, ""));
    EXPECT_EQ((std::vector<UINT>{kHtml5NamesPageId, kHtml5NamesPageId, kHtml5FilesPageId, kHtml5CodePageId}), pages);
    EXPECT_NE(-1, head.Find("js/d-show.js")) << head;
    EXPECT_FALSE(body.IsEmpty());
    EXPECT_EQ(5, QxWebEditorAnswer());
}

// For the editor that starts the animation from a load listener the code is
// written so, whatever the project says; the project's choice stays.
TEST_F(Html5EditorWizardTest, OneEditorGetsTheLoadListenerStart)
{
    const std::pair<int, bool> cases[] = {{3, false}, {5, true}, {0, true}};
    for (const auto& [editor, bBodyOnload] : cases) {
        SCOPED_TRACE(editor);
        doc->m_nHtml5Onload = 0;
        CString body, caption;
        RunWizard([&, editor = editor](CAddToWebPageHtml5Wizard& w) {
            qxtest::Click(w.m_editorPage, CAssessWebSkills5Page::IDC_EDITOR_FIRST + static_cast<UINT>(editor));
            qxtest::Click(w, ID_WIZNEXT);
            w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_NAME), "clouds");
            qxtest::Click(w, ID_WIZNEXT);
            body = Text(w.m_codePage, CAddCodeHtml5Page::IDC_BODY);
            caption = Text(w.m_codePage, CAddCodeHtml5Page::IDC_HEAD_GROUP);
        });
        EXPECT_EQ(bBodyOnload, body.Find("onload=\"init();\"") >= 0) << body;
        EXPECT_EQ(editor == 3, caption.Find("Loomdeck") >= 0) << caption;
        EXPECT_EQ(0, doc->m_nHtml5Onload);
    }
}

// Finish asks for the folder first; once chosen, the folder holds the
// script, the runtime and the pictures where the page looks for them, a
// picture outside the project's folder beside the page and nothing outside
// the chosen folder; a copy that fails is told.
TEST_F(Html5EditorWizardTest, TheUploadFolderGetsTheFilesAndTellsWhatFailed)
{
    AddPicture("img/pic.png");
    AddPicture((scratch.File("elsewhere") + "/far.png"));
    AddPicture("img/gone.png", true);
    AddPicture("../outside/near.png");
    CString listed;
    UINT pageAfterFinish = 0;
    std::string finishMessage, copyMessage;
    RunWizard([&](CAddToWebPageHtml5Wizard& w) {
        qxtest::Click(w, ID_WIZNEXT);
        w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_NAME), "My Anim 2");
        w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_FOLDER), "js");
        qxtest::Click(w, ID_WIZNEXT);
        qxtest::Click(w, ID_WIZNEXT);
        ASSERT_EQ(UINT(kHtml5FilesPageId), Page(w));
        Messages().Clear();
        qxtest::Click(w, ID_WIZFINISH);
        finishMessage = std::string(Messages().Last());
        pageAfterFinish = Page(w);
        Messages().Clear();
        qxtest::Click(w.m_filesPage, CAddFilesHtml5Page::IDC_BROWSE);
        copyMessage = std::string(Messages().Last());
        listed = Text(w.m_filesPage, CAddFilesHtml5Page::IDC_FILES);
        qxtest::Click(w, ID_WIZFINISH);
    });
    EXPECT_EQ("You didn't select/create a temporary folder.", finishMessage);
    EXPECT_EQ(UINT(kHtml5FilesPageId), pageAfterFinish);
    EXPECT_EQ(0, listed.Find("js/MyAnim2.js")) << listed;
    EXPECT_NE(-1, listed.Find("img/pic.png")) << listed;
    EXPECT_TRUE(fs::exists(upload / "js" / "MyAnim2.js"));
    EXPECT_TRUE(fs::exists(upload / "js" / "easeljs.min.js"));
    EXPECT_TRUE(fs::exists(upload / "img" / "pic.png"));
    EXPECT_TRUE(fs::exists(upload / "far.png"));
    EXPECT_TRUE(fs::exists(upload / "near.png"));
    EXPECT_FALSE(fs::exists(upload / "~head_code.txt"));
    // Nothing lands beside the chosen folder.
    for (const auto& entry : fs::directory_iterator(upload.parent_path()))
        EXPECT_TRUE(entry.path() == upload || entry.path() == program || entry.path() == project ||
                    entry.path().filename() == "elsewhere" || entry.path().filename() == "outside")
            << entry.path();
    EXPECT_NE(std::string::npos, copyMessage.find("img/gone.png")) << copyMessage;
}

// A name in another script names the files in its letters: the upload
// folder gets the script under that name and the head part addresses it
// percent-encoded (the name was dropped, the script named ".js").
TEST_F(Html5EditorWizardTest, ANameInCyrillicNamesTheScriptAndItsAddress)
{
    CString head, listed;
    RunWizard([&](CAddToWebPageHtml5Wizard& w) {
        qxtest::Click(w, ID_WIZNEXT);
        w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_NAME), "Кино");
        w.m_namesPage.SetDlgItemText(static_cast<int>(CAddNamesHtml5Page::IDC_FOLDER), "js");
        qxtest::Click(w, ID_WIZNEXT);
        ASSERT_EQ(UINT(kHtml5CodePageId), Page(w));
        head = Text(w.m_codePage, CAddCodeHtml5Page::IDC_HEAD);
        qxtest::Click(w, ID_WIZNEXT);
        qxtest::Click(w.m_filesPage, CAddFilesHtml5Page::IDC_BROWSE);
        listed = Text(w.m_filesPage, CAddFilesHtml5Page::IDC_FILES);
        qxtest::Click(w, ID_WIZFINISH);
    });
    EXPECT_NE(-1, head.Find("src=\"js/%D0%9A%D0%B8%D0%BD%D0%BE.js\"")) << head;
    EXPECT_EQ(0, listed.Find("js/Кино.js")) << listed;
    EXPECT_TRUE(fs::exists(upload / "js" / "Кино.js"));
    EXPECT_FALSE(fs::exists(upload / "js" / ".js"));
}

} // namespace

namespace {

// The editor answered in the HTML5 wizard is the one the SWF wizard offers
// next, by its place in the list; the SWF wizard's tutorial page names the
// editor's tutorial.
TEST(WebPageWizards, TheEditorAnswerCarriesOverAndNamesTheTutorial)
{
    QxWebEditorAnswer() = -1;
    {
        qxtest::ProgramWindow html5(QX_SKILL_HTML5_KEYFRAMES);
        html5.Frame()->CreateToolPalette();
        CDialog::SetModalDriver([](CDialog& d) {
            auto* pWizard = dynamic_cast<CAddToWebPageHtml5Wizard*>(&d);
            ASSERT_NE(nullptr, pWizard);
            qxtest::Click(pWizard->m_editorPage, CAssessWebSkills5Page::IDC_EDITOR_FIRST + 2);   // Kompozer
            qxtest::Click(*pWizard, ID_WIZNEXT);
            qxtest::Click(*pWizard, IDCANCEL);
        });
        EXPECT_TRUE(qxtest::ChooseExportForWebEntry(html5.Frame(), kIntegrateWithWebEditor));
        CDialog::SetModalDriver(nullptr);
    }
    qxtest::ProgramWindow swf;
    bool bFrontPageChosen = false;
    CString caption, link;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pWizard = dynamic_cast<CAddToWebPageWizard*>(&d);
        ASSERT_NE(nullptr, pWizard);
        auto* pFrontPage = dynamic_cast<CButton*>(
            pWizard->m_skillPage.GetDlgItem(static_cast<int>(CAssessWebSkillsPage::IDC_EDITOR_FIRST + 2)));
        bFrontPageChosen = pFrontPage && pFrontPage->GetCheck() == BST_CHECKED;
        qxtest::Click(pWizard->m_skillPage, CAssessWebSkillsPage::IDC_HTML_GOOD);
        qxtest::Click(*pWizard, ID_WIZNEXT);
        caption = pWizard->GetActivePage()->GetCaption();
        pWizard->m_tutorialPage.GetDlgItemText(static_cast<int>(CGoToTutorial::IDC_LINK), link);
        qxtest::Click(*pWizard, IDCANCEL);
    });
    EXPECT_TRUE(swf.ChooseMenu(33216));
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(bFrontPageChosen);
    EXPECT_EQ(CString("Add to Web Page Tutorial"), caption);
    EXPECT_EQ(CString("FrontPage Tutorial"), link);
}

} // namespace

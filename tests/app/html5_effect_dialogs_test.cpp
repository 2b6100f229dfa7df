// The HTML5 effect dialogs as the author uses them on a text: Effects >
// Motion Script... at an HTML5 level offers the catalogue of HTML5 text
// scripts beside the program and gives the text a copy of the chosen one.
#include "app/PreviewPages.h"
#include "app/TextEffectDialogFixture.h"
#include "app/ToolPalette.h"
#include "common/WebBrowserDlg.h"
#include "effects/MotionScriptEffect.h"
#include "platform/IdleUpdate.h"
#include "platform/ShellOpen.h"
#include "effects/Parameter.h"
#include "effects/SimpleTransition.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/dialogs/CssEffectsDlg.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "effects/dialogs/TextillateDlg.h"
#include "effects/text/ByCharEffect.h"
#include "support/DialogControls.h"
#include "support/HelpPage.h"
#include "support/PopupChoice.h"
#include "support/ToolButtons.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::EditWindowTest;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kMotionScript = 731, kCss3Animation = 33306, kTextillate = 33333, kUndoLast = 57643;
// The palette's effects button, whose drawer offers the CSS3 commands at the
// HTML5 levels.
constexpr UINT kEffectsButton = 1936;

// The menu of animations the CSS3 test uses: two groups, the file named
// once at the top.
const char kMenu[] = "<?xml version=\"1.0\"?>\n<effects>\n"
                     " <group name=\"Entrances\" file=\"anim.css\">\n"
                     "  <item name=\"fadeIn\"/>\n  <item name=\"bounceIn\"/>\n </group>\n"
                     " <group name=\"Exits\">\n  <item name=\"fadeOut\"/>\n </group>\n</effects>\n";
// Their command ids, in the menu's order.
constexpr UINT kFadeIn = 500, kBounceIn = 501;

class Html5EffectDialogsTest : public EditWindowTest
{
protected:
    // A movie with the text "Hi" selected, and a program folder of the
    // test's own holding the folders named.
    CShapeText* OpenWithText(const std::string& name, const std::vector<std::string>& shippedFolders)
    {
        OpenMovie(name, 1);
        m_program = std::filesystem::path(QxPreviewFolder().GetString()) / ("html5_dialogs_" + name);
        std::filesystem::remove_all(m_program);
        std::filesystem::create_directories(m_program / "CSS3 Animation Effects");
        std::ofstream(m_program / "CSS3 Animation Effects/cssmenuitems.xml") << kMenu;
        std::filesystem::create_directories(m_program / "Bin");
        std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/Html5", m_program / "Bin/Html5",
                              std::filesystem::copy_options::recursive);
        for (const std::string& folder : shippedFolders)
            std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program" / folder,
                                  m_program / folder, std::filesystem::copy_options::recursive);
        CZivApp* pApp = QxGetZivApp();
        m_savedProgram = pApp->m_strProgramFolder;
        m_savedLevel = pApp->nSkillLevel;
        m_savedNote = pApp->bDontShowCSS3Compat;
        m_savedBrowser = pApp->nBrowser;
        pApp->m_strProgramFolder = m_program.string().c_str();
        pApp->bDontShowCSS3Compat = TRUE;

        auto* pShape = qxtest::PlaceHiText(m_pDoc, Frame(0));
        m_pShape = pShape;
        // The palette whose effects button opens the drawer.
        m_pFrame->ShowToolPalette();
        Reselect();
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        return pShape->GetText();
    }
    // The text selected alone, as a click on it leaves it.
    void Reselect()
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, m_pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strProgramFolder = m_savedProgram;
            pApp->nSkillLevel = m_savedLevel;
            pApp->bDontShowCSS3Compat = m_savedNote;
            pApp->nBrowser = m_savedBrowser;
            QxApp().nSkillLevel = m_savedLevel;
        }
        EditWindowTest::TearDown();
    }
    // Chooses the command with the dialog's driver: Motion Script... from
    // the Effects menu, the CSS3 commands from the effects drawer of the
    // palette (the pop-up the HTML5 levels offer). The level is the
    // application's, as the level switch leaves it.
    template <class Dialog>
    void RunDialog(UINT nCommand, const std::function<void(Dialog&)>& drive)
    {
        bool ran = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(Dialog::IDD, d.GetTemplateID());
            ran = true;
            drive(static_cast<Dialog&>(d));
        });
        if (nCommand == kMotionScript) {
            ASSERT_TRUE(ChooseMenu(nCommand));
        } else {
            ChooseInEffectsDrawer(nCommand);
        }
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(ran);
        Reselect();
    }
    // The palette of the level, as the level switch makes it, and a press
    // on the drawer mark of its effects button, which pops the drawer up
    // (drawers as pop-up menus); the command is chosen in it.
    void ChooseInEffectsDrawer(UINT nCommand)
    {
        CZivApp* pApp = QxGetZivApp();
        const int savedSubmenu = pApp->nIconSubmenu;
        pApp->nIconSubmenu = 0;
        QxApp().nSkillLevel = pApp->nSkillLevel;   // as the level switch publishes it
        m_pFrame->CreateToolPalette();
        PumpEvents();
        CToolsDlgBase* pPalette = pApp->nSkillLevel == 6213 ? m_pFrame->m_pToolsJ : m_pFrame->m_pToolsM;
        CToolbarBtn* pButton = pPalette ? pPalette->GetButton(kEffectsButton) : nullptr;
        ASSERT_NE(nullptr, pButton);
        ASSERT_TRUE(pButton->HasDrawer());
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        ASSERT_TRUE(pButton->IsWindowEnabled());
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] { qxtest::OpenDrawerByMark(pButton); }, nCommand);
        pApp->nIconSubmenu = savedSubmenu;
        ASSERT_TRUE(offered.bChosen) << "shown " << offered.bShown << ", " << offered.entries.size() << " entries";
    }
    static std::vector<std::string> ScriptIds(const CShapeParent* pDef)
    {
        std::vector<std::string> ids;
        for (int i = 0; i < pDef->GetMotionScriptCount(); ++i) {
            const auto* p = dynamic_cast<const CMotionScriptHtml5TextParameters*>(pDef->GetMotionScript(i));
            ids.push_back(p ? p->GetId().GetString() : "other");
        }
        return ids;
    }
    static std::vector<std::string> CssNames(const CShapeParent* pDef)
    {
        std::vector<std::string> names;
        for (int i = 0; i < pDef->GetCssEffectCount(); ++i) {
            CString name;
            pDef->GetCssEffect(i)->GetDescription(name);
            names.push_back(name.GetString());
        }
        return names;
    }

    ShapeByFrame* m_pShape = nullptr;
    std::filesystem::path m_program;
    CString m_savedProgram;
    int m_savedLevel = 0;
    BOOL m_savedNote = FALSE;
    int m_savedBrowser = 0;
};

// At an HTML5 level: with no catalogue only "No effect" is offered, and OK
// takes the text's script away; with the shipped catalogue a chosen script
// goes on the text as a copy (the catalogue goes with the dialog), shows
// again at the next opening, and "No effect" removes it.
TEST_F(Html5EffectDialogsTest, Html5MotionScriptsAttachACopyOfTheChoice)
{
    using D = CMotionScriptsHtml5;
    CShapeText* pText = OpenWithText("empty", {});
    pText->AddMotionScript(CByCharAS::Create(33118));
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    std::vector<CString> entries;
    RunDialog<D>(kMotionScript, [&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        EXPECT_EQ(CString("No effect"), qxtest::ListSelected(d, D::IDC_LIST));
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(entries, std::vector<CString>{"No effect"});
    EXPECT_TRUE(ScriptIds(pText).empty());
    TearDown();

    pText = OpenWithText("shipped", {"Motion Scripts Html5 Text"});
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    const CMotionScriptEffect* pChosenInDialog = nullptr;
    RunDialog<D>(kMotionScript, [&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Wave");
        PumpEvents();
        pChosenInDialog = d.m_pSelected;
        auto* pList = dynamic_cast<CMotionScriptParmList*>(d.GetDlgItem(D::IDC_PARAMETERS));
        ASSERT_NE(nullptr, pList);
        EXPECT_EQ(pList->GetRowCount(), 2);
        EXPECT_TRUE(ScriptIds(pText).empty()) << "the text changes only at OK";
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(entries, (std::vector<CString>{"No effect", "Fade In Letters", "Rise Up", "Scatter In", "Typewriter",
                                             "Wave", "Zoom Letters"}));
    ASSERT_EQ(ScriptIds(pText), std::vector<std::string>{"h5t-wave"});
    EXPECT_NE(pText->GetMotionScript(0), pChosenInDialog);
    EXPECT_EQ(m_pDoc->m_Html5TextMotionScripts.GetSize(), 0) << "the catalogue goes with the dialog";
    EXPECT_TRUE(m_pDoc->IsModified());

    RunDialog<D>(kMotionScript, [&](D& d) {
        EXPECT_EQ(CString("Wave"), qxtest::ListSelected(d, D::IDC_LIST));
        qxtest::ChooseListEntry(d, D::IDC_LIST, "No effect");
        PumpEvents();
        qxtest::Click(d, IDOK);
    });
    EXPECT_TRUE(ScriptIds(pText).empty());
    ASSERT_TRUE(ChooseMenu(kUndoLast));
    EXPECT_EQ(ScriptIds(pText), std::vector<std::string>{"h5t-wave"});
}

// At an HTML5 level the help buttons of Motion Script... and CSS3
// Animation... show their own pages.
TEST_F(Html5EffectDialogsTest, HelpShowsEachDialogsPage)
{
    OpenWithText("help", {});
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    EXPECT_EQ(CString("Context Help/motionscriptshtml5.htm"),
              qxtest::HelpPageOpenedBy([&] { ASSERT_TRUE(ChooseMenu(kMotionScript)); }));
    Reselect();
    EXPECT_EQ(CString("Context Help/csseffectshtml.htm"),
              qxtest::HelpPageOpenedBy([&] { ChooseInEffectsDrawer(kCss3Animation); }));
}

// "Examples..." shows the sample page that ships with the program in the
// program's own "Play" window, or, when the preferences choose the default
// browser, hands it to the desktop's browser; it says nothing more.
TEST_F(Html5EffectDialogsTest, ExamplesShowsTheShippedSamplePageInTheOwnWindow)
{
    using D = CMotionScriptsHtml5;
    OpenWithText("examples_own", {"Motion Scripts Html5 Text Examples"});
    CZivApp* pApp = QxGetZivApp();
    pApp->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    pApp->nBrowser = 0;
    int nShellOpens = 0;
    const QxShellOpenResponder previous = QxSetShellOpenResponder([&](const CString&) {
        ++nShellOpens;
        return 33;
    });
    std::vector<std::string> shown;
    bool ran = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d)) {
            shown.push_back(pPlay->m_strPage.GetString());
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ASSERT_EQ(D::IDD, d.GetTemplateID());
        ran = true;
        qxtest::Click(d, D::IDC_EXAMPLES);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_TRUE(ChooseMenu(kMotionScript));
    CDialog::SetModalDriver(nullptr);
    QxSetShellOpenResponder(previous);
    EXPECT_TRUE(ran);
    EXPECT_EQ(0, nShellOpens);
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(std::vector<std::string>{(m_program / "Motion Scripts Html5 Text Examples/attract.html").string()},
              shown);
}

TEST_F(Html5EffectDialogsTest, ExamplesOpensTheShippedSamplePage)
{
    using D = CMotionScriptsHtml5;
    OpenWithText("examples", {"Motion Scripts Html5 Text Examples"});
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    QxGetZivApp()->nBrowser = 1;
    std::vector<std::string> opened;
    const QxShellOpenResponder previous = QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path.GetString());
        return 33;
    });
    RunDialog<D>(kMotionScript, [&](D& d) {
        qxtest::Click(d, D::IDC_EXAMPLES);
        qxtest::Click(d, IDCANCEL);
    });
    QxSetShellOpenResponder(previous);
    EXPECT_EQ(0u, Messages().Count());
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ((m_program / "Motion Scripts Html5 Text Examples/attract.html").string(), opened[0]);
}

// "Examples..." without its sample page tells why (the system's error for
// the page, then "Could not create the file"), in either window; a page
// the desktop's browser cannot open tells the opener's reason. The dialog stays open either way.
TEST_F(Html5EffectDialogsTest, ExamplesSaysWhyNoPageOpened)
{
    using D = CMotionScriptsHtml5;
    struct Case
    {
        const char* name;
        bool bPage;       // the sample pages are shipped
        int shellResult;
        std::vector<std::string> messages;   // each message's start
    };
    const Case cases[] = {
        {"no page", false, 33, {"", "Could not create the file"}},
        {"no program for it", true, 31, {"There is no application associated with this file extension."}},
        {"path not found", true, 3, {"The specified path was not found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases)
            TearDown();
        OpenWithText(std::string("examples_") + (c.bPage ? "shipped" : "missing"),
                     c.bPage ? std::vector<std::string>{"Motion Scripts Html5 Text Examples"}
                             : std::vector<std::string>{});
        QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
        QxGetZivApp()->nBrowser = c.bPage ? 1 : 0;
        const std::string page = (m_program / "Motion Scripts Html5 Text Examples/attract.html").string();
        const QxShellOpenResponder previous =
            QxSetShellOpenResponder([&](const CString&) { return c.shellResult; });
        bool bStillOpen = false;
        RunDialog<D>(kMotionScript, [&](D& d) {
            qxtest::Click(d, D::IDC_EXAMPLES);
            bStillOpen = d.IsWindowVisible();
            qxtest::Click(d, IDCANCEL);
        });
        QxSetShellOpenResponder(previous);
        EXPECT_TRUE(bStillOpen);
        ASSERT_EQ(c.messages.size(), Messages().Count());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            const std::string shown = Messages().Messages()[i].text.GetString();
            // The system's error names the page first.
            const std::string expected = c.messages[i].empty() ? page : c.messages[i];
            EXPECT_EQ(0u, shown.find(expected)) << shown;
        }
    }
}

// The page the hidden preview shows while the dialog is open says why it
// is blank, with the mark of the web only where the preference asks for
// it; the hidden "Preview all" box follows the preference and its command
// writes it back.
TEST_F(Html5EffectDialogsTest, PlaceholderAndPreviewAllFollowThePreferences)
{
    using D = CMotionScriptsHtml5;
    for (const BOOL bMark : {TRUE, FALSE}) {
        SCOPED_TRACE(bMark);
        if (!bMark)
            TearDown();
        OpenWithText("placeholder", {});
        CZivApp* pApp = QxGetZivApp();
        pApp->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
        const BOOL savedMark = pApp->bMarkOfWeb;
        const BOOL savedAll = pApp->bPreviewEntireMovie;
        pApp->bMarkOfWeb = bMark;
        pApp->bPreviewEntireMovie = bMark;
        std::string page;
        BOOL bBoxAtOpening = -1, bAfter = -1;
        RunDialog<D>(kMotionScript, [&](D& d) {
            std::ifstream in(QxPreviewPagePath().GetString());
            page = std::string(std::istreambuf_iterator<char>(in), {});
            auto* pBox = dynamic_cast<CButton*>(d.GetDlgItem(D::IDC_PREVIEW_ALL));
            ASSERT_NE(nullptr, pBox);
            bBoxAtOpening = pBox->GetCheck() == BST_CHECKED;
            d.SendMessage(WM_COMMAND, D::IDC_PREVIEW_ALL, 0);
            bAfter = pBox->GetCheck() == BST_CHECKED;
            EXPECT_NE(0u, d.m_nPreviewTimer) << "the preview comes a second later";
            qxtest::Click(d, IDCANCEL);
        });
        const BOOL bAllAfter = pApp->bPreviewEntireMovie;
        pApp->bMarkOfWeb = savedMark;
        pApp->bPreviewEntireMovie = savedAll;
        EXPECT_NE(std::string::npos,
                  page.find("<BODY BGCOLOR=\"#ffffff\">\r\n<P>This preview window can't be used until Internet "
                            "Explorer 8 that supports Html5 canvas tag is released.</P>\r\n</BODY>"))
            << page;
        EXPECT_EQ(bMark, page.find("<!-- saved from url=(0013)about:internet -->") != std::string::npos);
        EXPECT_EQ(bMark, bBoxAtOpening);
        EXPECT_EQ(!bMark, bAfter);
        EXPECT_EQ(!bMark, bAllAfter);
    }
}

// A text with a fade transition takes no motion script: choosing one says
// why and the list goes back to the entry chosen before, which OK keeps.
TEST_F(Html5EffectDialogsTest, MotionScriptIsRefusedBesideAFade)
{
    using D = CMotionScriptsHtml5;
    CShapeText* pText = OpenWithText("refused", {"Motion Scripts Html5 Text"});
    pText->AddTransition(new CFadeIn);
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    CString selected;
    const CMotionScriptEffect* pChosen = nullptr;
    RunDialog<D>(kMotionScript, [&](D& d) {
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Wave");
        PumpEvents();
        selected = qxtest::ListSelected(d, D::IDC_LIST);
        pChosen = d.m_pSelected;
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("Motion scripts cannot be used with regular fade, size, rotate, or spin effects."),
              Messages().Last());
    EXPECT_EQ(CString("No effect"), selected);
    EXPECT_EQ(nullptr, pChosen);
    EXPECT_TRUE(ScriptIds(pText).empty());
    EXPECT_EQ(1, pText->GetTransitionCount());
}

// CSS3 Animation... from the effects drawer at an HTML5 level: animations
// come from the nested menu of the menu file (a dismissed menu adds
// nothing), move and go, and each change of the list reaches the text at
// once; Cancel gives the text back the animations it had, in their order;
// OK is one step of the undo history.
TEST_F(Html5EffectDialogsTest, Css3AnimationsAreAddedMovedDeletedAndCancelRestoresThem)
{
    using D = CCSSEffects;
    CShapeText* pText = OpenWithText("css3", {});
    pText->AddCssEffect(new CCSSEffectParameters("fadeOut", "anim.css"));
    pText->AddCssEffect(new CCSSEffectParameters("bounceIn", "anim.css"));
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    const std::vector<std::string> opening{"fadeOut", "bounceIn"};

    RunDialog<D>(kCss3Animation, [&](D& d) {
        EXPECT_EQ(qxtest::ListEntries(d, D::kList), (std::vector<CString>{"fadeOut", "bounceIn"}));
        const qxtest::OfferedPopup dismissed = qxtest::ChooseInPopup([&] { qxtest::Click(d, D::kAdd); }, 0);
        EXPECT_TRUE(dismissed.bShown);
        EXPECT_EQ(dismissed.entries, (std::vector<std::pair<UINT, std::string>>{{0, "Entrances"}, {0, "Exits"}}));
        EXPECT_EQ(qxtest::ListEntries(d, D::kList).size(), 2u);
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(d, D::kAdd); }, kFadeIn).bChosen);
        PumpEvents();
        EXPECT_EQ(qxtest::ListEntries(d, D::kList), (std::vector<CString>{"fadeOut", "bounceIn", "fadeIn"}));
        EXPECT_EQ(CString("fadeIn"), qxtest::ListSelected(d, D::kList));
        EXPECT_EQ(CssNames(pText), (std::vector<std::string>{"fadeOut", "bounceIn", "fadeIn"}))
            << "the text has the list before any preview";
        qxtest::Click(d, D::kUp);
        PumpEvents();
        EXPECT_EQ(CssNames(pText), (std::vector<std::string>{"fadeOut", "fadeIn", "bounceIn"}));
        qxtest::ChooseListEntry(d, D::kList, "fadeOut");
        PumpEvents();
        qxtest::Click(d, D::kDelete);
        PumpEvents();
        EXPECT_EQ(qxtest::ListEntries(d, D::kList), (std::vector<CString>{"fadeIn", "bounceIn"}));
        EXPECT_EQ(CssNames(pText), (std::vector<std::string>{"fadeIn", "bounceIn"}));
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(CssNames(pText), opening);

    RunDialog<D>(kCss3Animation, [&](D& d) {
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(d, D::kAdd); }, kBounceIn).bChosen);
        PumpEvents();
        qxtest::Click(d, D::kDown);   // the last one stays last
        PumpEvents();
        qxtest::Click(d, IDOK);
    });
    const std::vector<std::string> added{"fadeOut", "bounceIn", "bounceIn"};
    EXPECT_EQ(CssNames(pText), added);
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_TRUE(ChooseMenu(kUndoLast));
    EXPECT_EQ(CssNames(pText), opening);
}

// CSS3 Animation (Text Character)... from the effects drawer: an animation
// chosen on the Out page alone gives the text one Textillate effect with
// that animation out and none in; Cancel leaves the effect the text had,
// and a dismissed menu chooses nothing.
TEST_F(Html5EffectDialogsTest, TextillateWithOnlyAnOutAnimationAttachesOneEffect)
{
    using D = CTextillate;
    CShapeText* pText = OpenWithText("textillate", {});
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;

    RunDialog<D>(kTextillate, [&](D& d) {
        EXPECT_FALSE(qxtest::ChooseInPopup([&] { qxtest::Click(d.m_Sheet.m_In, CTextillatePage::IDC_ADD); }, 0)
                         .bChosen);
        EXPECT_EQ(nullptr, d.m_Sheet.m_In.GetParameters());
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(d.m_Sheet.m_Out, CTextillatePage::IDC_ADD); },
                                          kBounceIn)
                        .bChosen);
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(1, pText->GetTextillateEffectCount());
    const auto* pEffect = dynamic_cast<const CTextillateEffect*>(pText->GetTextillateEffect(0));
    ASSERT_NE(nullptr, pEffect);
    EXPECT_EQ(nullptr, pEffect->GetInEffect());
    ASSERT_NE(nullptr, pEffect->GetOutEffect());
    EXPECT_EQ(CString("bounceIn"), pEffect->GetOutEffect()->GetName());
    EXPECT_TRUE(m_pDoc->IsModified());

    RunDialog<D>(kTextillate, [&](D& d) {
        EXPECT_NE(nullptr, d.m_Sheet.m_Out.GetParameters()) << "the page shows the text's animation";
        qxtest::Click(d.m_Sheet.m_Out, CTextillatePage::IDC_DELETE);
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(d.m_Sheet.m_In, CTextillatePage::IDC_ADD); }, kFadeIn)
                        .bChosen);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_EQ(1, pText->GetTextillateEffectCount());
    pEffect = dynamic_cast<const CTextillateEffect*>(pText->GetTextillateEffect(0));
    ASSERT_NE(nullptr, pEffect);
    EXPECT_EQ(nullptr, pEffect->GetInEffect());
    ASSERT_NE(nullptr, pEffect->GetOutEffect());
    EXPECT_EQ(CString("bounceIn"), pEffect->GetOutEffect()->GetName());
}

// The CSS3 commands show themselves on the effects button of the HTML5
// palettes, the jQuery Mobile one too: the button then sends the command
// chosen last, whatever its dialog answered.
TEST_F(Html5EffectDialogsTest, TheCss3CommandsShowOnTheEffectsButtonOfEitherHtml5Palette)
{
    OpenWithText("css3_button", {});
    CZivApp* pApp = QxGetZivApp();
    struct Case
    {
        int nLevel;
        bool bJQuery;
    };
    for (const Case& level : {Case{6213, true}, Case{QX_SKILL_HTML5_KEYFRAMES, false}}) {
        SCOPED_TRACE(level.nLevel);
        pApp->nSkillLevel = level.nLevel;
        QxApp().nSkillLevel = level.nLevel;
        for (const auto [nCommand, nCell] : {std::pair<UINT, int>{kTextillate, 64}, {kCss3Animation, 63}}) {
            SCOPED_TRACE(nCommand);
            int nDialogs = 0;
            CDialog::SetModalDriver([&](CDialog& d) {
                ++nDialogs;
                d.EndDialog(IDCANCEL);
            });
            ChooseInEffectsDrawer(nCommand);
            PumpEvents();
            CDialog::SetModalDriver(nullptr);
            Reselect();
            EXPECT_EQ(1, nDialogs);
            // The palette of the level as it stands after the choice (the
            // drawer's palette is made anew for the level).
            CToolsDlgBase* pPalette = level.bJQuery ? m_pFrame->m_pToolsJ : m_pFrame->m_pToolsM;
            ASSERT_NE(nullptr, pPalette);
            ASSERT_TRUE(pPalette->GetSafeHwnd());
            CToolbarBtn* pButton = pPalette->GetButton(kEffectsButton);
            ASSERT_NE(nullptr, pButton);
            EXPECT_EQ(nCommand, pPalette->GetButtonCommand(kEffectsButton));
            EXPECT_EQ(nCell, pButton->GetCell());
        }
    }
}

} // namespace

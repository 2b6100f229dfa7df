// The HTML5 effect dialogs as the author uses them on a text: Effects >
// Motion Script... at an HTML5 level offers the catalogue of HTML5 text
// scripts beside the program and gives the text a copy of the chosen one.
#include "app/PreviewPages.h"
#include "effects/Parameter.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/dialogs/CssEffectsDlg.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "effects/dialogs/TextillateDlg.h"
#include "effects/text/ByCharEffect.h"
#include "support/DialogControls.h"
#include "support/PopupChoice.h"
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

constexpr UINT kMotionScript = 731, kCss3Animation = 33306, kTextillate = 33333, kEditUndo = 57643;
// The palette's effects button and the drawer it opens at the HTML5 levels.
constexpr UINT kEffectsButton = 1936, kEffectsDrawer = 6245;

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
        pApp->m_strProgramFolder = m_program.string().c_str();
        pApp->bDontShowCSS3Compat = TRUE;

        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        m_pDoc->AddFont(pFont);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(m_pDoc, logFont, pFont, "Hi", 0));
        auto* pText = new CShapeText("Hi", "Hi", pFont, 20, 0);
        pText->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
        pShape->SetXTranslate(100);
        pShape->SetYTranslate(100);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        m_pShape = pShape;
        // The palette whose effects button opens the drawer.
        m_pFrame->ShowToolPalette();
        Reselect();
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        return pText;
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
            const qxtest::OfferedPopup offered =
                qxtest::ChooseInPopup([this] { m_pFrame->PopupSubToolMenu(kEffectsDrawer, kEffectsButton, 0); },
                                      nCommand);
            ASSERT_TRUE(offered.bChosen) << "shown " << offered.bShown << ", " << offered.entries.size()
                                         << " entries, palette " << (m_pFrame->PaletteOfCode(0) != nullptr);
        }
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(ran);
        Reselect();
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
    EXPECT_EQ(entries, (std::vector<CString>{"No effect", "Typewriter", "Wave"}));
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
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(ScriptIds(pText), std::vector<std::string>{"h5t-wave"});
}

} // namespace

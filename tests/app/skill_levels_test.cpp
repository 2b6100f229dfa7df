// The skill levels as the user switches them: the Select User Interface
// button of the lists bar offers every level, and each level brings its own
// menu, tool palette, lists bar and navigation bars; the level is kept for
// the next start. Also the pop-ups of the Export for Web button and of the
// basic palette's libraries and effects buttons, and the menus of the
// outside editors.
#include "app/MainFrame.h"
#include "app/OutsideEditor.h"
#include "app/Registry.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/FrameGroup.h"
#include "model/Scene.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::PumpEvents;

constexpr UINT kSelectSkillLevel = 6199, kExportForWeb = 632;
constexpr UINT kListOfObjects = 4144;

class LevelWindow : public qxtest::ProgramWindow
{
public:
    explicit LevelWindow(int nSkillLevel) : ProgramWindow(nSkillLevel)
    {
        // As at start-up: the palette of the level.
        m_pFrame->CreateToolPalette();
        PumpEvents();
    }

    void IdleUpdate() const { m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0); }

    // The lists bar that is shown (the wizards have their own).
    CTopToolBar* ListsBar() const
    {
        return m_pFrame->GetDockingBar(BarIds::kListsBarA) ? m_pFrame->GetDockingBar(BarIds::kListsBarA)
                                                            : m_pFrame->GetDockingBar(BarIds::kListsBarW);
    }

    // Presses the bar button that opens a pop-up and chooses nChoose in it.
    qxtest::OfferedPopup PressBarPopup(UINT nButton, UINT nChoose)
    {
        IdleUpdate();
        QAction* pButton = qxtest::FindBarButton(ListsBar(), nButton);
        if (!pButton || !pButton->isEnabled())
            return {};
        return qxtest::ChooseInPopup(pButton, nChoose);
    }

    // Chooses a level from the Select User Interface pop-up.
    bool ChooseLevel(int nLevel)
    {
        const qxtest::OfferedPopup offered = PressBarPopup(kSelectSkillLevel, static_cast<UINT>(nLevel));
        PumpEvents();
        return offered.bChosen;
    }

    // Presses a button of a palette as the user does.
    void PressPaletteButton(CToolsDlgBase* pPalette, UINT nButton)
    {
        qxtest::ClickToolButton(pPalette->GetButton(nButton));
    }
};

// What a level shows.
struct LevelLook
{
    int nLevel;
    CMenu CMainFrame::*pMenu;
    CToolsDlgBase* CMainFrame::*pPalette;
    bool bPaletteShown;
    UINT nNavigationBar;  // 4249 navigation, 828 caption, 6214 pages
    UINT nListsBar;       // 631 or 781
    const char* pszInterface;
};

const LevelLook kLooks[] = {
    {QX_SKILL_WIZARDS, &CMainFrame::m_menuWizards, &CMainFrame::m_pToolsZ, false, BarIds::kNavBarX, BarIds::kListsBarW,
     "Wizards for effects/slideshow"},
    {QX_SKILL_ADVANCED, &CMainFrame::m_menuAdvanced, &CMainFrame::m_pToolsA, true, BarIds::kNavBar,
     BarIds::kListsBarA, "Advanced skills interface"},
    {QX_SKILL_BONES, &CMainFrame::m_menuAdvanced, &CMainFrame::m_pToolsC, true, BarIds::kNavBar, BarIds::kListsBarA,
     "Cartooning with bones"},
    {QX_SKILL_HTML5_KEYFRAMES, &CMainFrame::m_menuMobile, &CMainFrame::m_pToolsM, true, BarIds::kNavBar,
     BarIds::kListsBarA, "Html5 with Keyframe Animation"},
    {QX_SKILL_JQUERY_MOBILE, &CMainFrame::m_menuJQuery, &CMainFrame::m_pToolsJ, true, BarIds::kPagesBar,
     BarIds::kListsBarA, "Html5 with jQuery Mobile Pages"},
    {QX_SKILL_BASIC, &CMainFrame::m_menuBasic, &CMainFrame::m_pToolsZ, true, BarIds::kNavBar, BarIds::kListsBarA,
     "Basic skills interface"},
};

CString InterfaceText(CTopToolBar* pBar)
{
    if (auto* pA = dynamic_cast<CListsBarBase*>(pBar))
        return pA->GetInterfaceText();
    if (auto* pW = dynamic_cast<CListsBarW*>(pBar))
        return pW->GetInterfaceText();
    return CString();
}

void ExpectLook(CMainFrame* f, const LevelLook& look)
{
    SCOPED_TRACE(look.nLevel);
    EXPECT_EQ(look.nLevel, QxApp().nSkillLevel);
    EXPECT_EQ(look.nLevel, QxGetZivApp()->nSkillLevel);
    // The menu bar shows the level's menu.
    ASSERT_NE(nullptr, f->GetMenu());
    EXPECT_EQ((f->*look.pMenu).GetSafeHmenu(), f->GetMenu()->GetSafeHmenu());
    // One palette: the level's.
    for (CToolsDlgBase* CMainFrame::*pSlot : {&CMainFrame::m_pToolsZ, &CMainFrame::m_pToolsA, &CMainFrame::m_pToolsC,
                                              &CMainFrame::m_pToolsM, &CMainFrame::m_pToolsJ}) {
        if (pSlot != look.pPalette) {
            EXPECT_EQ(nullptr, f->*pSlot);
            continue;
        }
        ASSERT_NE(nullptr, f->*pSlot);
        EXPECT_EQ(look.bPaletteShown, (f->*pSlot)->IsWindowVisible() != FALSE);
    }
    // One navigation bar and one lists bar, naming the level.
    for (UINT nBar : {BarIds::kNavBar, BarIds::kNavBarX, BarIds::kPagesBar})
        EXPECT_EQ(nBar == look.nNavigationBar, f->GetDockingBar(nBar) != nullptr) << nBar;
    for (UINT nBar : {BarIds::kListsBarA, BarIds::kListsBarW})
        EXPECT_EQ(nBar == look.nListsBar, f->GetDockingBar(nBar) != nullptr) << nBar;
    EXPECT_STREQ(look.pszInterface, InterfaceText(f->GetDockingBar(look.nListsBar)).Trim().GetString());
    if (look.nLevel == QX_SKILL_WIZARDS && f->m_pNavBarX) {
        EXPECT_STREQ("Wizard", f->m_pNavBarX->GetLabel().Trim().GetString());
    }
}

// --- switching ---------------------------------------------------------------

TEST(SkillLevels, EachLevelShowsItsOwnMenuPaletteAndBars)
{
    LevelWindow w(QX_SKILL_BASIC);
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    QxGetZivApp()->bDontAskSuggestions = 1;
    // The pop-up offers every level, the Flash ones and the HTML5 ones apart.
    const qxtest::OfferedPopup offered = w.PressBarPopup(kSelectSkillLevel, 0);
    ASSERT_TRUE(offered.bShown);
    // Two level groups and the configure wizard.
    EXPECT_EQ((std::vector<UINT>{0, 0, 33213}), offered.Ids());
    std::vector<UINT> levels;
    for (const auto& entry : offered.subEntries)
        levels.push_back(entry.first);
    EXPECT_EQ((std::vector<UINT>{779, 33095, 33096, 773, 6196, 6213}), levels);
    for (bool bEnabled : offered.subEnabled)
        EXPECT_TRUE(bEnabled);

    // From each level to the next, ending where it started.
    for (const LevelLook& look : kLooks) {
        ASSERT_TRUE(w.ChooseLevel(look.nLevel)) << look.nLevel;
        ExpectLook(f, look);
        // Select/Move is the tool after a switch.
        EXPECT_EQ(static_cast<int>(MainFrameIds::kSelectObjects), f->m_nCurrentTool);
    }
    EXPECT_TRUE(qxtest::Messages().Messages().empty());
}

// A switch rebuilds the catalogue of the player's ActionScript 3 names for
// the movie's SWF version: the names of version 10 come and go with it.
TEST(SkillLevels, ASwitchRebuildsTheActionScript3CatalogueForTheMoviesVersion)
{
    LevelWindow w(QX_SKILL_BASIC);
    QxGetZivApp()->bDontAskSuggestions = 1;
    CZivDoc* pDoc = w.Doc();
    struct Case
    {
        int nSwfVersion;
        int nLevel;
        const char* pszName;
        const char* pszPackage; // null: not in the catalogue
    };
    const Case cases[] = {
        {9, QX_SKILL_ADVANCED, "MovieClip", "flash.display"},
        {9, QX_SKILL_ADVANCED, "Shader", nullptr},
        {9, QX_SKILL_ADVANCED, "TextBlock", nullptr},
        {10, QX_SKILL_BASIC, "Shader", "flash.display"},
        {10, QX_SKILL_BASIC, "TextBlock", "flash.text.engine"},
        {10, QX_SKILL_BASIC, "getSize", "flash.sampler"},
        {10, QX_SKILL_BASIC, "Object", nullptr}, // top-level names are not in it
        {10, QX_SKILL_BASIC, "trace", nullptr},
        {9, QX_SKILL_WIZARDS, "Shader", nullptr},
        {9, QX_SKILL_WIZARDS, "URLLoader", "flash.net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.nSwfVersion));
        pDoc->m_nSwfVersion = c.nSwfVersion;
        if (QxApp().nSkillLevel != c.nLevel) {
            ASSERT_TRUE(w.ChooseLevel(c.nLevel));
        }
        EXPECT_EQ(c.nSwfVersion, pDoc->GetAS3CatalogueVersion());
        CString package = "unchanged";
        EXPECT_EQ(c.pszPackage != nullptr, pDoc->LookupAS3Catalogue(c.pszName, package) != FALSE);
        EXPECT_STREQ(c.pszPackage ? c.pszPackage : "unchanged", package.GetString());
    }
}

// The navigation bar's scene buttons follow the setting in force, which
// the skill level and the preferences decide, not the preference alone.
TEST(SkillLevels, TheSceneButtonsFollowTheSettingInForce)
{
    LevelWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    CZivApp* pApp = QxGetZivApp();
    auto* pScene = new CScene("Second");
    pScene->SetFrameCount(1);
    w.Doc()->GetScene(0)->SetFrameCount(1);
    w.Doc()->AppendNewKeyFrame();
    w.Doc()->AddScene(pScene);
    ASSERT_TRUE(w.Doc()->UsesScenes());
    ASSERT_NE(nullptr, f->m_pNavBar);
    for (BOOL bInForce : {FALSE, TRUE}) {
        pApp->bScenesIconPref = !bInForce;
        pApp->m_bScenesIconEffective = bInForce;
        f->ShowNavSceneButtons();
        EXPECT_EQ(bInForce, f->m_pNavBar->AreSceneControlsShown());
    }
    // Basic forces the setting off; back at Advanced the preference holds.
    QxGetZivApp()->bDontAskSuggestions = 1;
    pApp->bScenesIconPref = 1;
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BASIC));
    EXPECT_FALSE(pApp->m_bScenesIconEffective);
    EXPECT_FALSE(f->m_pNavBar->AreSceneControlsShown());
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_ADVANCED));
    EXPECT_TRUE(f->m_pNavBar->AreSceneControlsShown());
}

TEST(SkillLevels, TheCurrentLevelAgainKeepsPaletteAndWindowsAndTheSwitchesWaitForPlayAndBones)
{
    LevelWindow w(QX_SKILL_BASIC);
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(kListOfObjects));
    ASSERT_TRUE(f->m_bShapesDlgOpen);
    CToolsDlgBase* pPalette = f->m_pToolsZ;
    ASSERT_NE(nullptr, pPalette);

    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BASIC));
    EXPECT_EQ(pPalette, f->m_pToolsZ);
    EXPECT_TRUE(f->m_bShapesDlgOpen);
    EXPECT_STREQ("Basic skills interface", InterfaceText(w.ListsBar()).Trim().GetString());

    // A level switch keeps the open list windows open.
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_ADVANCED));
    EXPECT_TRUE(f->m_bShapesDlgOpen);

    // In bones mode the levels are offered but cannot be chosen; while a
    // movie plays the button itself is off.
    f->m_bBonesMode = 1;
    const qxtest::OfferedPopup offered = w.PressBarPopup(kSelectSkillLevel, QX_SKILL_BASIC);
    EXPECT_TRUE(offered.bShown);
    EXPECT_FALSE(offered.bChosen);
    for (bool bEnabled : offered.subEnabled)
        EXPECT_FALSE(bEnabled);
    f->m_bBonesMode = 0;
    f->m_bPlaying = 1;
    EXPECT_FALSE(w.PressBarPopup(kSelectSkillLevel, QX_SKILL_BASIC).bShown);
    EXPECT_FALSE(w.PressBarPopup(kExportForWeb, 0).bShown);
    f->m_bPlaying = 0;
    EXPECT_EQ(QX_SKILL_ADVANCED, QxApp().nSkillLevel);
}

TEST(SkillLevels, TheWizardsOfferTheirHintUnlessSuggestionsAreOff)
{
    for (BOOL bDontAsk : {FALSE, TRUE}) {
        LevelWindow w(QX_SKILL_BASIC);
        QxGetZivApp()->bDontAskSuggestions = bDontAsk;
        QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; // where the hints' pages are
        ASSERT_TRUE(w.ChooseLevel(QX_SKILL_WIZARDS));
        PumpEvents();
        EXPECT_EQ(!bDontAsk, w.Frame()->m_pFloatingHelpDlg != nullptr) << bDontAsk;
        // The wizards' caption bar and lists bar replace the basic ones.
        ExpectLook(w.Frame(), kLooks[0]);
    }
}

TEST(SkillLevels, TheWizardsLeaveOutWebInterfacesWithoutTakingItFromTheBasicMenu)
{
    LevelWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    QxGetZivApp()->bDontAskSuggestions = 1;
    constexpr UINT kWebInterfaces = 33117, kWebsite = 32922, kAbout = 57664;
    const auto ExpectHelpNames = [f](int nLevel) {
        CMenu* pMenu = f->GetMenu();
        ASSERT_NE(nullptr, pMenu) << nLevel;
        CString website, about;
        pMenu->GetMenuString(kWebsite, website, MF_BYCOMMAND);
        pMenu->GetMenuString(kAbout, about, MF_BYCOMMAND);
        EXPECT_EQ(CString("Mervolanth Website..."), website) << nLevel;
        EXPECT_EQ(CString("About Mervolanth..."), about) << nLevel;
    };
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BASIC));
    ExpectHelpNames(QX_SKILL_BASIC);
    // The Basic File menu with the libraries' Web Interfaces entry.
    CMenu* pFile = f->m_menuBasic.GetSubMenu(0);
    ASSERT_NE(nullptr, pFile);
    ASSERT_TRUE(pFile->AppendMenu(MF_STRING, kWebInterfaces, "Web Interfaces..."));

    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_WIZARDS));
    EXPECT_NE(f->m_menuBasic.GetSafeHmenu(), f->GetMenu()->GetSafeHmenu());
    EXPECT_EQ(static_cast<UINT>(-1), f->GetMenu()->GetMenuState(kWebInterfaces, MF_BYCOMMAND));
    ExpectHelpNames(QX_SKILL_WIZARDS);

    // Back at Basic the entry is still there.
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BASIC));
    EXPECT_EQ(f->m_menuBasic.GetSafeHmenu(), f->GetMenu()->GetSafeHmenu());
    EXPECT_NE(static_cast<UINT>(-1), f->GetMenu()->GetMenuState(kWebInterfaces, MF_BYCOMMAND));
    ExpectHelpNames(QX_SKILL_BASIC);
}

TEST(SkillLevels, TheNewNavigationBarNumbersTheFrameAsTheUserSeesIt)
{
    LevelWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    CZivDoc* pDoc = w.Doc();
    ASSERT_NE(nullptr, pDoc);
    // A frame group ahead of three key frames takes no number.
    pDoc->AppendNewKeyFrame();
    pDoc->AppendNewKeyFrame();
    auto* pGroup = new CFrameGroup;
    pGroup->InitHistory();
    pDoc->InsertKeyFrame(0, pGroup);
    if (CScene* pScene = pDoc->GetScene(0))
        pScene->SetFrameCount(4);
    f->SetCurrentKeyFrame(3, 0, 0, 0, 1, 1, 0);
    ASSERT_NE(nullptr, f->m_pNavBar);
    EXPECT_EQ(CString(" Key frame 3"), f->m_pNavBar->GetFrameText());

    // The switch builds a new bar: it shows the same frame the same way.
    ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BASIC));
    ASSERT_NE(nullptr, f->m_pNavBar);
    EXPECT_EQ(3, f->m_nCurrentKeyFrame);
    EXPECT_EQ(CString(" Key frame 3"), f->m_pNavBar->GetFrameText());
    EXPECT_EQ(3, f->m_pNavBar->GetFramePos());
}

TEST(SkillLevels, TheLevelIsThereAtTheNextStart)
{
    const CString file = Settings::FileOfKey(QX_PREFERENCES_KEY);
    ASSERT_NE(file.Find(qxtest::ConfigFolder().c_str()), -1) << file.GetString();
    int nStored = 0;
    {
        LevelWindow w(QX_SKILL_BASIC);
        ASSERT_TRUE(w.ChooseLevel(QX_SKILL_BONES));
        // What the program writes when it ends.
        CRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(QxGetZivApp()->WritePreferences(registry));
    }
    {
        CZivApp next;
        next.ReadPreferences(CRegistry(HKEY_CURRENT_USER), 1280, 1024);
        nStored = next.nSkillLevel;
    }
    EXPECT_EQ(QX_SKILL_BONES, nStored);
    LevelWindow again(nStored);
    ExpectLook(again.Frame(), kLooks[2]);
    QSettings store(QString::fromUtf8(file.GetString()), QSettings::IniFormat);
    store.clear();
}

// The level chooser says what it is: the level box names the level and opens
// the levels when clicked; the button beside it carries its words. On the
// lists bar of every level, the wizards' included.
TEST(SkillLevels, TheLevelBoxOpensTheLevelsAndTheLevelButtonSaysWhatItDoes)
{
    constexpr UINT kLevelBox = 6197;
    struct Case
    {
        int nFrom, nTo;
        const char* pszFromName;
    };
    const Case cases[] = {
        {QX_SKILL_BASIC, QX_SKILL_ADVANCED, "Basic skills interface"},
        {QX_SKILL_WIZARDS, QX_SKILL_BASIC, "Wizards for effects/slideshow"},
        {QX_SKILL_JQUERY_MOBILE, QX_SKILL_BONES, "Html5 with jQuery Mobile Pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFrom);
        LevelWindow w(c.nFrom);
        CMainFrame* f = w.Frame();
        QxGetZivApp()->bDontAskSuggestions = 1;
        CTopToolBar* pBar = w.ListsBar();
        ASSERT_NE(nullptr, pBar);
        w.IdleUpdate();

        // The button: its picture, its caption beside it and its tip.
        QAction* pButton = qxtest::FindBarButton(pBar, kSelectSkillLevel);
        ASSERT_NE(nullptr, pButton);
        EXPECT_STREQ("Skill Level", pBar->GetButtonText(kSelectSkillLevel).GetString());
        EXPECT_FALSE(pButton->icon().isNull());
        EXPECT_EQ(QString("Select User Interface for Task/Skill Level"), pButton->toolTip());
        auto* pToolBar = qobject_cast<QToolBar*>(pBar->GetWidget());
        auto* pToolButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(pButton));
        ASSERT_NE(nullptr, pToolButton);
        EXPECT_EQ(Qt::ToolButtonTextBesideIcon, pToolButton->toolButtonStyle());
        EXPECT_GT(pToolButton->sizeHint().width(), pToolButton->iconSize().width() + 20);

        // The box: the level's name and a tip that says it can be clicked.
        CWnd* pBox = pBar->FindSlotControl(kLevelBox);
        ASSERT_NE(nullptr, pBox);
        EXPECT_STREQ(c.pszFromName, InterfaceText(pBar).Trim().GetString());
        EXPECT_NE(-1, pBox->GetWidget()->toolTip().indexOf("click"));

        // A click on the box offers every level below the box; choosing one
        // switches to it (and so replaces the bar).
        CRect rcBox;
        ASSERT_TRUE(pBar->GetButtonScreenRect(kLevelBox, rcBox));
        const qxtest::OfferedPopup offered =
            qxtest::ChooseInPopup([&] { qxtest::ClickToolButton(pBox); }, static_cast<UINT>(c.nTo));
        ASSERT_TRUE(offered.bShown);
        EXPECT_EQ((std::vector<UINT>{0, 0, 33213}), offered.Ids());
        EXPECT_EQ(6u, offered.subEntries.size());
        EXPECT_EQ(QPoint(rcBox.left, rcBox.bottom), offered.at);
        EXPECT_TRUE(offered.bChosen);
        PumpEvents();
        EXPECT_EQ(c.nTo, QxApp().nSkillLevel);
        const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                       [&](const LevelLook& l) { return l.nLevel == c.nTo; });
        ExpectLook(f, *look);

        // While a movie plays the box opens nothing.
        f->m_bPlaying = 1;
        CWnd* pNewBox = w.ListsBar()->FindSlotControl(kLevelBox);
        ASSERT_NE(nullptr, pNewBox);
        EXPECT_FALSE(qxtest::ChooseInPopup([&] { qxtest::ClickToolButton(pNewBox); }, 0).bShown);
        f->m_bPlaying = 0;
    }
}

// --- pop-ups of the bars and the basic palette ---------------------------------

TEST(InterfacePopups, ExportForWebOffersTheMenuOfTheLevelAndKeepsTheTool)
{
    {
        LevelWindow w(QX_SKILL_BASIC);
        w.Frame()->m_nCurrentTool = 32775;
        const qxtest::OfferedPopup offered = w.PressBarPopup(kExportForWeb, 0);
        ASSERT_TRUE(offered.bShown);
        EXPECT_EQ((std::vector<UINT>{4000, 32948, 0, 33303, 33273, 33216, 33149, 33181, 32872}), offered.Ids());
        ASSERT_EQ(2u, offered.subEntries.size());
        EXPECT_EQ(33339u, offered.subEntries[0].first);
        EXPECT_EQ(33337u, offered.subEntries[1].first);
        EXPECT_EQ(32775, w.Frame()->m_nCurrentTool);
        // The menu opens below the button and extends to its left.
        CRect rc;
        ASSERT_TRUE(w.ListsBar()->GetButtonScreenRect(kExportForWeb, rc));
        EXPECT_EQ(rc.bottom, offered.at.y());
        EXPECT_LT(offered.at.x(), rc.left);
    }
    LevelWindow w(QX_SKILL_JQUERY_MOBILE);
    const qxtest::OfferedPopup offered = w.PressBarPopup(kExportForWeb, 0);
    EXPECT_EQ((std::vector<UINT>{33294, 33270, 33268, 33293}), offered.Ids());
}

TEST(InterfacePopups, TheBasicPaletteOffersTheLibrariesAndTheEffects)
{
    LevelWindow w(QX_SKILL_BASIC);
    CToolsDlgBase* pPalette = w.Frame()->m_pToolsZ;
    ASSERT_NE(nullptr, pPalette);
    w.IdleUpdate();
    const qxtest::OfferedPopup libraries = qxtest::ChooseInPopup([&] { w.PressPaletteButton(pPalette, 1520); }, 0);
    ASSERT_TRUE(libraries.bShown);
    EXPECT_EQ((std::vector<UINT>{32951, 33066, 33110, 33085}), libraries.Ids());
    CRect rc;
    pPalette->GetButton(1520)->GetWindowRect(&rc);
    EXPECT_EQ(rc.top, libraries.at.y());

    const qxtest::OfferedPopup effects = qxtest::ChooseInPopup([&] { w.PressPaletteButton(pPalette, 1514); }, 0);
    EXPECT_EQ((std::vector<UINT>{731, 637, 730, 32981}), effects.Ids());
}

TEST(InterfacePopups, TheEditorMenusListUpToSixEditors)
{
    LevelWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    CZivApp* pApp = QxGetZivApp();
    struct Case
    {
        int nEditors;
        std::vector<UINT> audio, image;
    };
    const Case cases[] = {
        {0, {}, {}},
        {2, {32984, 32985}, {33040, 644}},
        {7, {32984, 32985, 32986, 32987, 32988, 32989}, {33040, 644, 645, 646, 647, 648}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nEditors);
        for (int i = 0; i < c.nEditors; ++i) {
            CString name;
            name.Format("Editor %d", i);
            pApp->m_AudioEditors.Add(new CAudioEditor(name, "/opt/a"));
            pApp->m_ImageEditors.Add(new CImageEditor(name, "/opt/i"));
        }
        const qxtest::OfferedPopup audio = qxtest::ChooseInPopup([&] { f->ShowAudioEditorMenu(f, 300, 200); }, 0);
        const qxtest::OfferedPopup image = qxtest::ChooseInPopup([&] { f->ShowImageEditorMenu(f, 300, 200); }, 0);
        EXPECT_TRUE(audio.bShown);
        EXPECT_EQ(c.audio, audio.Ids());
        EXPECT_EQ(c.image, image.Ids());
        if (c.nEditors > 1) {
            EXPECT_EQ("Editor 1", audio.entries[1].second);
        }
        // Audio opens to the right of the point, images to its left.
        EXPECT_EQ(300, audio.at.x());
        for (int i = 0; i < pApp->m_AudioEditors.GetSize(); ++i)
            delete pApp->m_AudioEditors[i];
        for (int i = 0; i < pApp->m_ImageEditors.GetSize(); ++i)
            delete pApp->m_ImageEditors[i];
        pApp->m_AudioEditors.RemoveAll();
        pApp->m_ImageEditors.RemoveAll();
    }
}

} // namespace

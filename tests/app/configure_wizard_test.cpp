// File > Configure...: the task and skill wizard opened from the menu,
// answered, adjusted and finished or cancelled; what its recommendations
// show and what Finish applies to the application, the document and the
// main window.
#include "app/ConfigureWizard.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;
using Tasks = CTasksPage;
using Recs = CRecommendationsDlg;

// Exercises the configuration wizard as a user would, by clicking its controls by ID and then
// reading the application, document and frame. The wizard is modal, so a test hands over a
// callback first, and the menu or pop-up choice that opens the dialog then runs it. The callback
// answers the first page, reads or edits the second and ends the wizard; results needed later are
// copied into locals. Because Finish writes application-wide settings, the fixture saves them
// before each test and puts them back afterwards.
constexpr UINT kConfigure = 33213;

// What the recommendations page shows.
struct Shown
{
    // Zero-based combo box selections, not the application's own values for the level: in the
    // cases below, index 0 goes with QX_SKILL_WIZARDS afterwards and index 1 with QX_SKILL_BASIC.
    int nLevel, nUnit;
    std::string tweens;
    // Held as 0 or 1 so they compare directly with the application's BOOL settings.
    int bSymbols, bDrawMode, bRetain, bScenesIcon, bTimeline;
    bool operator==(const Shown&) const = default;
};

// Lets a failed EXPECT_EQ print both pages by field name; GoogleTest finds it because it sits in
// the same namespace as the type.
std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "{level " << s.nLevel << ", unit " << s.nUnit << ", tweens " << s.tweens << ", symbols "
              << s.bSymbols << ", draw mode " << s.bDrawMode << ", retain " << s.bRetain << ", scenes "
              << s.bScenesIcon << ", timeline " << s.bTimeline << "}";
}

class ConfigureWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_BASIC);
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        // Goes through the operator= declared with m_saved, which copies six settings and not the
        // application object.
        m_saved = *m_pApp;
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave its driver installed, and that driver
        // refers to locals that no longer exist.
        CDialog::SetModalDriver(nullptr);
        m_pApp->bDrawModeAfter = m_saved.bDrawModeAfter;
        m_pApp->bRetainSelection = m_saved.bRetainSelection;
        m_pApp->bDrawSymbolsPref = m_saved.bDrawSymbolsPref;
        m_pApp->bScenesIconPref = m_saved.bScenesIconPref;
        m_pApp->nTweenUnit = m_saved.nTweenUnit;
        m_pApp->nDefaultTweens = m_saved.nDefaultTweens;
        m_w.reset();
    }

    // Chooses File > Configure...; drive sees the open wizard.
    bool Run(const std::function<void(CConfigureWizardSheet&)>& drive)
    {
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            // The driver is called for whatever modal dialog opens; others are passed over and
            // leave bShown false.
            if (auto* pWizard = dynamic_cast<CConfigureWizardSheet*>(&dialog)) {
                bShown = true;
                drive(*pWizard);
            }
        });
        // Opens the wizard and returns after it has closed, so drive has already run by the next
        // line.
        const bool bChosen = qxtest::ChooseMenuEntry(m_pFrame, kConfigure);
        // The driver captures bShown and drive by reference, so it must be gone before this method
        // returns.
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
        return bChosen && bShown;
    }
    // A missing control fails the test, but the assertion returns from this helper alone: the
    // caller goes on with its next step.
    static void Click(CWnd& wnd, UINT nID)
    {
        CWnd* pItem = wnd.GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(nullptr, pItem) << nID;
        pItem->SendMessage(BM_CLICK);
    }
    // Passing 0 for the task or the skill leaves that question untouched. The answers are buttons
    // on the tasks page, while Next belongs to the sheet itself, hence the different windows
    // clicked.
    static void Answer(CConfigureWizardSheet& w, UINT nTask, UINT nSkill)
    {
        if (nTask)
            Click(w.m_tasksPage, nTask);
        if (nSkill)
            Click(w.m_tasksPage, nSkill);
        Click(w, ID_WIZNEXT);
    }
    // Reads the live controls, so it must be called while the wizard is open. The values are
    // returned in the order of the fields of Shown, which the aggregate initialisation depends on.
    static Shown ShownOn(Recs& page)
    {
        auto sel = [&](UINT nID) { return dynamic_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(nID)))->GetCurSel(); };
        auto check = [&](UINT nID) {
            return dynamic_cast<CButton*>(page.GetDlgItem(static_cast<int>(nID)))->GetCheck() == BST_CHECKED ? 1 : 0;
        };
        CString tweens;
        page.GetDlgItemText(Recs::IDC_TWEENS, tweens);
        return {sel(Recs::IDC_LEVEL),       sel(Recs::IDC_UNIT),        std::string(tweens),
                check(Recs::IDC_SYMBOLS),   check(Recs::IDC_DRAW_MODE), check(Recs::IDC_RETAIN),
                check(Recs::IDC_SCENES_ICON), check(Recs::IDC_TIMELINE)};
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    CZivApp* m_pApp = nullptr;
    // Takes the application on the right of an assignment and keeps just the settings TearDown
    // restores. A further setting changed by a test needs a line here and one in TearDown.
    struct
    {
        BOOL bDrawModeAfter, bRetainSelection, bDrawSymbolsPref, bScenesIconPref;
        int nTweenUnit, nDefaultTweens;
        void operator=(const CZivApp& a)
        {
            bDrawModeAfter = a.bDrawModeAfter;
            bRetainSelection = a.bRetainSelection;
            bDrawSymbolsPref = a.bDrawSymbolsPref;
            bScenesIconPref = a.bScenesIconPref;
            nTweenUnit = a.nTweenUnit;
            nDefaultTweens = a.nDefaultTweens;
        }
    } m_saved;
};

// The answers and what they recommend; Finish applies what is shown.
TEST_F(ConfigureWizardTest, TheAnswersGiveTheirRecommendationsAndFinishAppliesThem)
{
    struct Case
    {
        const char* name;
        UINT nTask, nSkill;
        Shown expected;
        // The application's skill level after Finish, given separately because expected.nLevel is
        // a list index.
        int nLevelAfter;
    };
    const Case cases[] = {
        {"no answer", 0, 0, {1, 1, "6", 1, 0, 1, 1, 1}, QX_SKILL_BASIC},
        {"novice slide show", Tasks::IDC_SLIDESHOW, Tasks::IDC_NOVICE, {0, 1, "6", 1, 0, 0, 0, 1}, QX_SKILL_WIZARDS},
        {"advanced effects", Tasks::IDC_EFFECTS, Tasks::IDC_ADVANCED, {1, 0, "6", 1, 0, 1, 1, 1}, QX_SKILL_BASIC},
        {"intermediate banner", Tasks::IDC_BANNER, Tasks::IDC_INTERMEDIATE, {0, 1, "6", 1, 0, 0, 0, 1},
         QX_SKILL_WIZARDS},
        {"advanced banner", Tasks::IDC_BANNER, Tasks::IDC_ADVANCED, {1, 0, "6", 1, 0, 0, 0, 1}, QX_SKILL_BASIC},
        {"novice, task unknown", Tasks::IDC_UNKNOWN, Tasks::IDC_NOVICE, {1, 1, "6", 1, 0, 0, 0, 0}, QX_SKILL_BASIC},
        {"advanced, task unknown", Tasks::IDC_UNKNOWN, Tasks::IDC_ADVANCED, {1, 0, "6", 1, 0, 1, 0, 1},
         QX_SKILL_BASIC},
        {"novice, no task", 0, Tasks::IDC_NOVICE, {0, 1, "6", 1, 0, 1, 1, 1}, QX_SKILL_WIZARDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have changed the level: "novice slide show" ends at
        // QX_SKILL_WIZARDS, so the next case first returns to basic. The level constant doubles as
        // the command ID sent to the frame.
        if (m_pApp->nSkillLevel != QX_SKILL_BASIC) {
            m_pFrame->SendMessage(WM_COMMAND, QX_SKILL_BASIC, 0);
            PumpEvents();
        }
        ASSERT_EQ(QX_SKILL_BASIC, m_pApp->nSkillLevel);
        Shown shown{};
        ASSERT_TRUE(Run([&](CConfigureWizardSheet& w) {
            Answer(w, c.nTask, c.nSkill);
            EXPECT_EQ(1, w.GetActiveIndex());
            // Copied before Finish, since the page can be read only while the wizard is up.
            shown = ShownOn(w.m_recommendationsPage);
            Click(w, ID_WIZFINISH);
        }));
        EXPECT_EQ(c.expected, shown);
        EXPECT_EQ(c.expected.bDrawMode, m_pApp->bDrawModeAfter);
        EXPECT_EQ(c.expected.bRetain, m_pApp->bRetainSelection);
        EXPECT_EQ(c.expected.bSymbols, m_pApp->bDrawSymbolsPref);
        EXPECT_EQ(c.expected.bScenesIcon, m_pApp->bScenesIconPref);
        EXPECT_EQ(c.expected.nUnit, m_pApp->nTweenUnit);
        EXPECT_EQ(6, m_pApp->nDefaultTweens);
        EXPECT_EQ(6, m_pDoc->m_nDefaultTweens);
        EXPECT_EQ(c.nLevelAfter, m_pApp->nSkillLevel);
        // The timeline counts as shown only if the frame has the dialog object and that object has
        // a window.
        EXPECT_EQ(c.expected.bTimeline != 0, m_pFrame->m_pScoreDlg && m_pFrame->m_pScoreDlg->GetSafeHwnd());
    }
}

// Back, another answer, Next: the page shows the new recommendations and
// the edits made on it are gone.
TEST_F(ConfigureWizardTest, BackAndNextShowTheNewAnswersRecommendations)
{
    ASSERT_TRUE(Run([&](CConfigureWizardSheet& w) {
        Answer(w, Tasks::IDC_SLIDESHOW, Tasks::IDC_NOVICE);
        // The same page object is used before and after Back, so the later check would reveal
        // leftover edits.
        Recs& page = w.m_recommendationsPage;
        page.SetDlgItemText(Recs::IDC_TWEENS, "12");
        Click(page, Recs::IDC_DRAW_MODE);
        Click(w, ID_WIZBACK);
        EXPECT_EQ(0, w.GetActiveIndex());
        Answer(w, Tasks::IDC_EFFECTS, Tasks::IDC_ADVANCED);
        // The typed 12 is 6 again and the ticked draw mode is 0 again, while the unit has moved
        // from 1 to 0 with the new answers.
        EXPECT_EQ((Shown{1, 0, "6", 1, 0, 1, 1, 1}), ShownOn(page));
        Click(w, IDCANCEL);
    }));
}

// A tween count out of range is reported and keeps the wizard open with
// nothing applied; Cancel then applies nothing either.
TEST_F(ConfigureWizardTest, ATweenCountOutOfRangeKeepsTheWizardAndCancelAppliesNothing)
{
    // These starting values differ from what the unanswered wizard recommends, retain 1 and 6
    // tweens, so applying anything would show.
    m_pApp->bRetainSelection = 0;
    m_pApp->nDefaultTweens = 10;
    m_pDoc->m_nDefaultTweens = 10;
    m_pDoc->SetModifiedFlag(FALSE);
    bool bStillOpen = false;
    ASSERT_TRUE(Run([&](CConfigureWizardSheet& w) {
        Answer(w, 0, 0);
        w.m_recommendationsPage.SetDlgItemText(Recs::IDC_TWEENS, "20000");
        // Drops earlier messages so that the count of one below belongs to this Finish.
        Messages().Clear();
        Click(w, ID_WIZFINISH);
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_STREQ("Enter an integer between 0 and 10000.", Messages().Last());
        // Must be read before Cancel closes the wizard; page index 1 is the recommendations page.
        bStillOpen = w.GetSafeHwnd() && w.GetActiveIndex() == 1;
        EXPECT_EQ(0, m_pApp->bRetainSelection);
        Click(w, IDCANCEL);
    }));
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(0, m_pApp->bRetainSelection);
    EXPECT_EQ(10, m_pApp->nDefaultTweens);
    EXPECT_EQ(10, m_pDoc->m_nDefaultTweens);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(QX_SKILL_BASIC, m_pApp->nSkillLevel);
}

// The document is marked modified only when its default tween count changes.
TEST_F(ConfigureWizardTest, OnlyAChangedDefaultTweenCountMarksTheDocument)
{
    const struct
    {
        const char* typed;
        // The document starts at 10 each time: typing 10 changes nothing, while 0, the lowest
        // count accepted, is a real change and not an empty value.
        bool bModified;
    } cases[] = {{"10", false}, {"0", true}, {"25", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset in every round, as the previous case left its own count and modified flag behind.
        m_pDoc->m_nDefaultTweens = 10;
        m_pDoc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(Run([&](CConfigureWizardSheet& w) {
            Answer(w, Tasks::IDC_UNKNOWN, Tasks::IDC_INTERMEDIATE);
            w.m_recommendationsPage.SetDlgItemText(Recs::IDC_TWEENS, c.typed);
            Click(w, ID_WIZFINISH);
        }));
        EXPECT_EQ(c.bModified, bool(m_pDoc->IsModified()));
        EXPECT_EQ(std::stoi(c.typed), m_pDoc->m_nDefaultTweens);
        EXPECT_EQ(std::stoi(c.typed), m_pApp->nDefaultTweens);
    }
}

// The level chooser's pop-up offers the same wizard.
TEST_F(ConfigureWizardTest, TheLevelChooserOffersTheWizard)
{
    m_pFrame->CreateToolPalette();
    PumpEvents();
    // Sent by hand so that the bars' controls are updated before the button is looked up.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // The chooser is looked for on the first of the two list bars if the frame has it, otherwise
    // on the second.
    CTopToolBar* pBar = m_pFrame->GetDockingBar(BarIds::kListsBarA) ? m_pFrame->GetDockingBar(BarIds::kListsBarA)
                                                                    : m_pFrame->GetDockingBar(BarIds::kListsBarW);
    QAction* pButton = qxtest::FindBarButton(pBar, 6199); // Select User Interface
    ASSERT_NE(nullptr, pButton);
    bool bShown = false;
    CDialog::SetModalDriver([&](CDialog& dialog) {
        if (auto* pWizard = dynamic_cast<CConfigureWizardSheet*>(&dialog)) {
            bShown = true;
            // Cancel ends the modal wizard, without which ChooseInPopup would not return.
            Click(*pWizard, IDCANCEL);
        }
    });
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pButton, kConfigure);
    PumpEvents();
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(offered.bChosen);
    EXPECT_TRUE(bShown);
}

// The wizard touches no canvas state: only playing and the editing of a
// button's states close it; bones editing does not.
TEST_F(ConfigureWizardTest, ClosedOnlyWhilePlayingOrEditingButtonStates)
{
    QAction* pEntry = qxtest::FindMenuEntry(m_pFrame, kConfigure);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isEnabled());
    m_pFrame->m_bBonesMode = 1;
    // The entry is looked up afresh after each change of mode.
    pEntry = qxtest::FindMenuEntry(m_pFrame, kConfigure);
    EXPECT_TRUE(pEntry->isEnabled());
    m_pFrame->m_bBonesMode = 0;
    m_pFrame->m_bPlaying = 1;
    pEntry = qxtest::FindMenuEntry(m_pFrame, kConfigure);
    EXPECT_FALSE(pEntry->isEnabled());
    // The mode flags are set directly, with no playback started, so the test clears them itself
    // before the window is torn down.
    m_pFrame->m_bPlaying = 0;
}

} // namespace


// File > Preferences...: the dialog opened from the menu, edited through its
// pages and ended with OK or Cancel; what the command then stores in the
// application, the document and the main window, and what it applies at
// once (level, palettes, scroll bars, navigation bar, editor lists). Also
// the View page's own controls.
#include "app/MainFrame.h"
#include "app/OutsideEditor.h"
#include "app/PreferencesDlg.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ViewOptionsPage.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "model/Scene.h"
#include "panels/FillDlg.h"
#include "panels/FillPage.h"
#include "platform/Controls.h"
#include "platform/Slider.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::PumpEvents;

// The tests reach the dialog through this menu command, so the entry's enabled state and the
// command handler take part in every run, not just CPreferencesDlg itself.
constexpr UINT kPreferences = 32908;
using View = CViewOptionsPage;
using Selection = CSelectionOptionsPage;

// Each test gets a program window of its own. m_w owns it, and the raw pointers beside it are
// borrowed views that Open refreshes, so they must not be used once m_w has been reset. Tests put
// their start values straight into the application, document or frame, call Run with an edit, and
// then read the same holders back.
class PreferencesDialogTest : public ::testing::Test
{
protected:
    // Builds the window at the given level and fetches the pointers again. SetUp calls it with
    // Basic; a test that needs another level resets m_w and calls it a second time. The tool
    // palette is created here because several tests mark it and later ask whether it was replaced.
    void Open(int nLevel)
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(nLevel);
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pFrame);
        ASSERT_NE(nullptr, m_pApp);
        m_pFrame->CreateToolPalette();
        PumpEvents();
    }
    void SetUp() override { Open(QX_SKILL_BASIC); }
    void TearDown() override
    {
        // The driver may hold references to locals of a test or of Run, so it is taken away before
        // the window goes and cannot be called during the teardown or by the next test.
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }

    // Chooses File > Preferences...; the edit sees the open dialog, then OK
    // (or Cancel) is pressed. Other modal windows opened meanwhile (the
    // colour pickers) go to m_picker. False when the dialog did not show.
    bool Run(const std::function<void(CPreferencesDlg&)>& edit, UINT nEnd = IDOK)
    {
        bool bShown = false;
        // The lambda captures the locals of Run by reference, which is why the driver is removed
        // again before Run returns. It is called for any modal dialog, including one that a click
        // inside the edit opens while the preferences are still showing.
        CDialog::SetModalDriver([&](CDialog& dialog) {
            auto* pDlg = dynamic_cast<CPreferencesDlg*>(&dialog);
            if (!pDlg) {
                // Without a picker handler a foreign dialog is left unanswered; a test whose edit
                // opens a colour picker has to set m_picker first.
                if (m_picker)
                    m_picker(dialog);
                return;
            }
            bShown = true;
            // A fatal assertion inside the edit returns from the edit alone, so the ending button
            // below is still pressed. After such a failure Run can therefore still return true.
            edit(*pDlg);
            pDlg->GetDlgItem(static_cast<int>(nEnd))->SendMessage(BM_CLICK);
        });
        const bool bChosen = qxtest::ChooseMenuEntry(m_pFrame, kPreferences);
        CDialog::SetModalDriver(nullptr);
        // Lets queued events run, so that the checks after Run see the window in its settled
        // state.
        PumpEvents();
        // Both parts are needed: the first says that the menu entry could be chosen, the second
        // that it was this dialog that came up.
        return bChosen && bShown;
    }
    static CViewOptionsPage& ViewPage(CPreferencesDlg& d) { return d.GetSheet().m_viewPage; }
    // Tests use this page without activating its tab first; its controls can be read and clicked
    // while the View page is in front.
    static CSelectionOptionsPage& SelectionPage(CPreferencesDlg& d) { return d.GetSheet().m_selectionPage; }

    // Marks the current palette's window so that a rebuilt palette shows.
    QWidget* MarkPalette() const
    {
        // Takes m_pToolsZ when there is one and m_pToolsA otherwise. The casts give both branches
        // the common type that the conditional operator needs.
        CWnd* pPalette = m_pFrame->m_pToolsZ ? static_cast<CWnd*>(m_pFrame->m_pToolsZ)
                                             : static_cast<CWnd*>(m_pFrame->m_pToolsA);
        if (!pPalette || !pPalette->GetWidget())
            return nullptr;
        // The mark is a dynamic Qt property, so it lives and dies with this widget object. A
        // rebuilt palette has a new widget without it, which is more reliable than comparing
        // addresses, since a new object may get the old one's address.
        pPalette->GetWidget()->setProperty("qxPrefsMark", true);
        return pPalette->GetWidget();
    }
    bool PaletteStillMarked() const
    {
        CWnd* pPalette = m_pFrame->m_pToolsZ ? static_cast<CWnd*>(m_pFrame->m_pToolsZ)
                                             : static_cast<CWnd*>(m_pFrame->m_pToolsA);
        // An unset property yields an invalid QVariant, which reads as false. A missing palette
        // gives false too, so false alone does not prove that a new palette exists; a test that
        // cares checks the pointer as well.
        return pPalette && pPalette->GetWidget() && pPalette->GetWidget()->property("qxPrefsMark").toBool();
    }

    // Sole owner of the program window; the pointers below are valid just as long as it holds the
    // window they came from.
    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    CZivApp* m_pApp = nullptr;
    // Stays set from one Run to the next until a test assigns another handler.
    std::function<void(CDialog&)> m_picker;
};

// Everything the three holders keep that the dialog edits, as text, so
// that two states compare in one go.
std::string Snapshot(const CZivApp& a, const CZivDoc& d, const CMainFrame& f)
{
    // Every value is followed by a comma so that neighbours cannot run together: 1 and 23 give
    // "1,23,", 12 and 3 give "12,3,". A setting that is missing from this list can change without
    // the Cancel test noticing.
    std::string s;
    // The braced list needs one element type, int, hence the casts of the two colours.
    for (int n : {a.bGridOnTop, a.nFontSize, a.bVerticalScroll, a.bHorizontalScroll, a.nMaxVScroll, a.nMaxHScroll,
                  a.nMouseWheel, a.bDrawModeAfter, a.bRetainSelection, a.bEnableOpenGL, a.bDragResizingMovieFrame,
                  a.nSkillLevel, a.bLargeIconToolbar, a.bDontAskSuggestions, a.nBrowser, d.m_nGridTransparency,
                  static_cast<int>(d.m_crGrid), static_cast<int>(d.m_crCanvas), d.m_nGlobalUndos, d.m_nLocalUndos,
                  d.m_bSaveCompressed, f.m_bAutoSave, f.m_nAutoSaveInterval, a.nNavToolBarPos})
        s += std::to_string(n) + ",";
    // The prefixes keep the lists apart, so an editor moving from one list to the other also
    // alters the text. Names are recorded in order; the locations are not.
    for (int i = 0; i < a.m_AudioEditors.GetSize(); ++i)
        s += std::string("A:") + static_cast<const char*>(a.m_AudioEditors[i]->m_strName) + ",";
    for (int i = 0; i < a.m_ImageEditors.GetSize(); ++i)
        s += std::string("I:") + static_cast<const char*>(a.m_ImageEditors[i]->m_strName) + ",";
    return s + static_cast<const char*>(d.m_strWorkFolder);
}

std::vector<std::string> Names(const CTypedPtrArray<CObArray, CAudioEditor*>& list)
{
    // Copies the names out, so the result can be compared as a whole, order included, and does not
    // depend on the entries staying alive.
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.emplace_back(static_cast<const char*>(list[i]->m_strName));
    return names;
}

TEST_F(PreferencesDialogTest, CancelAfterEditsOnSeveralPagesChangesNothing)
{
    // One entry per list before the snapshot: the edit below needs an image editor at index 0 to
    // remove, and the audio list must come back without the added "Other".
    m_pApp->m_AudioEditors.Add(new CAudioEditor("Wave", "/usr/bin/wave"));
    m_pApp->m_ImageEditors.Add(new CImageEditor("Paint", "/usr/bin/paint"));
    const std::string before = Snapshot(*m_pApp, *m_pDoc, *m_pFrame);
    // The colour picker itself ends with OK, so a colour accepted there must still be dropped when
    // the surrounding dialog is cancelled.
    m_picker = [](CDialog& picker) {
        picker.SetDlgItemText(1101, "1");
        picker.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    };
    ASSERT_TRUE(Run(
            [&](CPreferencesDlg& d) {
                CViewOptionsPage& view = ViewPage(d);
                qxtest::Click(view, View::IDC_GRID_ON_TOP);
                view.SetDlgItemText(View::IDC_TRANSPARENCY, "40");
                qxtest::Click(view, View::IDC_VERTICAL);
                qxtest::Click(view, View::IDC_CANVAS_COLOR);
                qxtest::Click(view, View::IDC_WIZARDS);
                // Moves to the second page, so that the edits of a page no longer in front are
                // covered by Cancel as well.
                ASSERT_TRUE(d.GetSheet().SetActivePage(1));
                qxtest::Click(SelectionPage(d), Selection::IDC_DRAW_MODE);
                qxtest::Choose(SelectionPage(d), Selection::IDC_LOCAL_UNDO, "8");
                // Negation makes these three real changes whatever values the dialog started with.
                d.bTaskHints = !d.bTaskHints;
                d.bAutoSave = !d.bAutoSave;
                d.nNavBarPosition = !d.nNavBarPosition;
                d.AddAudioEditor(new CAudioEditor("Other", "/usr/bin/other"));
                EXPECT_TRUE(d.RemoveImageEditorAt(0));
            },
            IDCANCEL));
    EXPECT_EQ(before, Snapshot(*m_pApp, *m_pDoc, *m_pFrame));
    // Cancel must also be silent; if a message did appear, its text is printed with the failure.
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last();
}

// One edit in the dialog and what the holders keep after OK.
struct OkCase
{
    const char* name;
    std::function<void(CZivApp&, CZivDoc&, CMainFrame&)> prepare;
    std::function<void(CPreferencesDlg&)> edit;
    std::function<void(const CZivApp&, const CZivDoc&, const CMainFrame&)> check;
};

TEST_F(PreferencesDialogTest, OkStoresEachValueWithItsHolder)
{
    // For cases whose outcome does not depend on the value stored before.
    const auto none = [](CZivApp&, CZivDoc&, CMainFrame&) {};
    const std::vector<OkCase> cases = {
        {"grid on top (application)", [](CZivApp& a, CZivDoc&, CMainFrame&) { a.bGridOnTop = 0; },
         [](CPreferencesDlg& d) { qxtest::Click(ViewPage(d), View::IDC_GRID_ON_TOP); },
         [](const CZivApp& a, const CZivDoc&, const CMainFrame&) { EXPECT_EQ(1, a.bGridOnTop); }},
        {"transparency typed beyond 100 (document)", none,
         [](CPreferencesDlg& d) { ViewPage(d).SetDlgItemText(View::IDC_TRANSPARENCY, "250"); },
         [](const CZivApp&, const CZivDoc& doc, const CMainFrame&) { EXPECT_EQ(100, doc.m_nGridTransparency); }},
        {"undo levels: the list shows levels - 1, the document gets the choice + 1",
         [](CZivApp&, CZivDoc& doc, CMainFrame&) {
             // Two different levels, so that mixing up the two lists would show.
             doc.m_nGlobalUndos = 4;
             doc.m_nLocalUndos = 8;
         },
         [](CPreferencesDlg& d) {
             // The item texts are the levels themselves: 4 and 8 appear as "4" and "8", and
             // choosing "1" stores 1. The minus and plus one of the case name cancel out as seen
             // from here.
             EXPECT_STREQ("4", qxtest::Selected(SelectionPage(d), Selection::IDC_GLOBAL_UNDO));
             EXPECT_STREQ("8", qxtest::Selected(SelectionPage(d), Selection::IDC_LOCAL_UNDO));
             qxtest::Choose(SelectionPage(d), Selection::IDC_LOCAL_UNDO, "1");
         },
         [](const CZivApp&, const CZivDoc& doc, const CMainFrame&) {
             // The list that was not touched must return its level unchanged, neither one higher
             // nor one lower.
             EXPECT_EQ(4, doc.m_nGlobalUndos);
             EXPECT_EQ(1, doc.m_nLocalUndos);
         }},
        {"inverted flags", [](CZivApp& a, CZivDoc&, CMainFrame&) {
             // With 0 and 1 stored, the dialog must show 1 and 0. The edit then flips both, so an
             // inversion missing on the way in or on the way out fails one of the checks.
             a.bDontAskSuggestions = 0;
             a.bLargeIconToolbar = 1;
         },
         [](CPreferencesDlg& d) {
             EXPECT_EQ(1, d.bTaskHints);
             EXPECT_EQ(0, d.bThreeToolbarIcons);
             d.bTaskHints = 0;
             d.bThreeToolbarIcons = 1;
         },
         [](const CZivApp& a, const CZivDoc&, const CMainFrame&) {
             EXPECT_EQ(1, a.bDontAskSuggestions);
             EXPECT_EQ(0, a.bLargeIconToolbar);
         }},
        {"browser as 0 or 1", [](CZivApp& a, CZivDoc&, CMainFrame&) { a.nBrowser = 7; },
         [](CPreferencesDlg& d) { EXPECT_EQ(1, d.nBrowser); },
         [](const CZivApp& a, const CZivDoc&, const CMainFrame&) { EXPECT_EQ(1, a.nBrowser); }},
        {"autosave (main window)", [](CZivApp&, CZivDoc&, CMainFrame& f) { f.m_bAutoSave = 0; },
         [](CPreferencesDlg& d) {
             d.bAutoSave = 1;
             d.nAutoSaveInterval = 5;
         },
         [](const CZivApp&, const CZivDoc&, const CMainFrame& f) {
             EXPECT_EQ(1, f.m_bAutoSave);
             EXPECT_EQ(5, f.m_nAutoSaveInterval);
         }},
        {"play folder and compression (document)", none,
         [](CPreferencesDlg& d) {
             // The space in the path checks that the folder is kept as a whole.
             d.strWorkFolder = "/tmp/play here";
             d.bSaveCompressed = 0;
         },
         [](const CZivApp&, const CZivDoc& doc, const CMainFrame&) {
             EXPECT_STREQ("/tmp/play here", doc.m_strWorkFolder);
             EXPECT_EQ(0, doc.m_bSaveCompressed);
         }},
        {"OpenGL reaches the drawing surface", [](CZivApp& a, CZivDoc&, CMainFrame&) { a.bEnableOpenGL = 0; },
         [](CPreferencesDlg& d) { qxtest::Click(SelectionPage(d), Selection::IDC_OPENGL); },
         [](const CZivApp& a, const CZivDoc&, const CMainFrame& f) {
             EXPECT_EQ(1, a.bEnableOpenGL);
             // The view has preferences of its own, separate from the application's field, so OK
             // has to carry the flag over to them as well.
             EXPECT_EQ(1, CZivView::Prefs().bEnableOpenGL);
             ASSERT_NE(nullptr, f.GetView());
         }},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*m_pApp, *m_pDoc, *m_pFrame);
        // A dialog that does not open ends the whole test here, since the later cases build on the
        // same window.
        ASSERT_TRUE(Run(c.edit));
        c.check(*m_pApp, *m_pDoc, *m_pFrame);
    }
    // Prefs() is reached without a view object, so its values are not tied to this test's window.
    // Assigning a default-constructed Preferences keeps them from leaking into later tests.
    CZivView::Prefs() = CZivView::Preferences();
}

TEST_F(PreferencesDialogTest, ColourPickersGiveTheirColourOnOkOnly)
{
    // Six different components, so that a swap of canvas and grid, or of two channels, cannot pass
    // unnoticed.
    m_pDoc->m_crCanvas = RGB(1, 2, 3);
    m_pDoc->m_crGrid = RGB(4, 5, 6);
    // Cancel has to come first: its pass expects the canvas still at (1, 2, 3), which the OK pass
    // replaces for good with (200, 100, 50).
    for (UINT nPickerEnd : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        // Assigned anew in every pass because the lambda refers to that pass's nPickerEnd.
        m_picker = [&](CDialog& picker) {
            // The cast to a reference throws std::bad_cast if some other dialog turns up. The
            // colour fields sit on a page inside the picker, so they are addressed through that
            // page and not through the picker.
            CWnd* pFields = dynamic_cast<CFillDlg&>(picker).GetFieldsPage();
            pFields->SetDlgItemText(CFillPage::IDC_RED, "200");
            pFields->SetDlgItemText(CFillPage::IDC_GREEN, "100");
            pFields->SetDlgItemText(CFillPage::IDC_BLUE, "50");
            picker.GetDlgItem(static_cast<int>(nPickerEnd))->SendMessage(BM_CLICK);
        };
        ASSERT_TRUE(Run([&](CPreferencesDlg& d) {
            qxtest::Click(ViewPage(d), View::IDC_CANVAS_COLOR);
            const COLORREF expected = nPickerEnd == IDOK ? RGB(200, 100, 50) : RGB(1, 2, 3);
            // Checked while the dialog is still open: the working copy and the colour shown on the
            // button must agree straight after the picker closes, and the grid colour must stay
            // out of it.
            EXPECT_EQ(expected, d.cCanvasColor);
            EXPECT_EQ(expected, ViewPage(d).m_btnCanvasColor.GetColor());
            EXPECT_EQ(RGB(4, 5, 6), d.cGridColor);
        }));
    }
    EXPECT_EQ(RGB(200, 100, 50), m_pDoc->m_crCanvas);
    EXPECT_EQ(RGB(4, 5, 6), m_pDoc->m_crGrid);
}

TEST_F(PreferencesDialogTest, AnotherStyleSwitchesTheLevelTheSameOneSwitchesNothing)
{
    // Basic again: no switch, so the palette and the open List of Scenes
    // (which a switch closes and opens again) stay as they are.
    ASSERT_NE(nullptr, MarkPalette());
    m_pFrame->SendMessage(WM_COMMAND, MainFrameIds::kListOfScenes, 0);
    PumpEvents();
    ASSERT_NE(nullptr, m_pFrame->m_pScenesDlg);
    // The pointer alone would not tell: a switch that closes and reopens the list also leaves it
    // non-null. The mark shows that it is still the same window.
    m_pFrame->m_pScenesDlg->GetWidget()->setProperty("qxPrefsMark", true);
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        // Style 1 stands for Basic here, so the click chooses what is already selected.
        EXPECT_EQ(1, d.nSkillStyle);
        qxtest::Click(ViewPage(d), View::IDC_BASIC);
    }));
    EXPECT_EQ(QX_SKILL_BASIC, m_pApp->nSkillLevel);
    EXPECT_TRUE(PaletteStillMarked());
    ASSERT_NE(nullptr, m_pFrame->m_pScenesDlg);
    EXPECT_TRUE(m_pFrame->m_pScenesDlg->GetWidget()->property("qxPrefsMark").toBool());

    // Wizards: the level, its menu and no marked palette.
    ASSERT_TRUE(Run([](CPreferencesDlg& d) { qxtest::Click(ViewPage(d), View::IDC_WIZARDS); }));
    EXPECT_EQ(QX_SKILL_WIZARDS, m_pApp->nSkillLevel);
    // The level is read both from the application object and through QxApp(); the two must agree
    // after a switch.
    EXPECT_EQ(QX_SKILL_WIZARDS, QxApp().nSkillLevel);
    EXPECT_EQ(&m_pFrame->m_menuWizards, m_pFrame->GetMenu());
    EXPECT_FALSE(PaletteStillMarked());
}

TEST_F(PreferencesDialogTest, AtTheAdvancedLevelNoStyleIsOfferedAndOkKeepsTheLevel)
{
    // Destroys the Basic window from SetUp before another one is built. From here until Open has
    // run, the borrowed pointers are stale.
    m_w.reset();
    Open(QX_SKILL_ADVANCED);
    ASSERT_NE(nullptr, MarkPalette());
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        CViewOptionsPage& view = ViewPage(d);
        for (UINT nID : {View::IDC_WIZARDS, View::IDC_BASIC})
            EXPECT_TRUE(view.GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
        for (UINT nID : {View::IDC_ADVANCED, View::IDC_CARTOONING, View::IDC_HTML5, View::IDC_JQUERY})
            EXPECT_FALSE(view.GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
        // With the current level not on offer, neither visible button may be checked. OK must take
        // that as no choice and not fall back to one of the two.
        EXPECT_EQ(0u, view.IsDlgButtonChecked(static_cast<int>(View::IDC_WIZARDS)));
        EXPECT_EQ(0u, view.IsDlgButtonChecked(static_cast<int>(View::IDC_BASIC)));
        // "Draw shapes as symbols" stays unavailable while hidden.
        EXPECT_FALSE(SelectionPage(d).GetDlgItem(static_cast<int>(Selection::IDC_DRAW_SYMBOLS))->IsWindowVisible());
    }));
    EXPECT_EQ(QX_SKILL_ADVANCED, m_pApp->nSkillLevel);
    EXPECT_TRUE(PaletteStillMarked());
}

// The icon settings rebuild the palette; the submenu setting alone does not.
TEST_F(PreferencesDialogTest, IconSettingsRebuildThePaletteTheSubmenuAloneDoesNot)
{
    // fWidth is the palette width expected after the case. The cases add up, as each OK leaves its
    // setting for the next: from size 1 and spacing 1 the width is 160, spacing 2 makes it 170,
    // size 0 then brings it to 140, and one column leaves it at 140 although the palette is
    // rebuilt.
    struct Case
    {
        const char* name;
        std::function<void(CPreferencesDlg&)> edit;
        bool bRebuilt;
        float fWidth;
    };
    const std::vector<Case> cases = {
        {"submenu only", [](CPreferencesDlg& d) { d.nIconSubmenu = 1; }, false, 160.0f},
        {"spacing", [](CPreferencesDlg& d) { d.nIconSpacing = 2; }, true, 170.0f},
        {"size", [](CPreferencesDlg& d) { d.nIconSize = 0; }, true, 140.0f},
        {"columns", [](CPreferencesDlg& d) { d.nIconColumns = 1; }, true, 140.0f},
    };
    m_pApp->nIconSize = 1;
    m_pApp->nIconSpacing = 1;
    // The two fields were set behind the dialog's back, so the width has to be worked out again by
    // hand; the first case expects 160 without any rebuild.
    m_pApp->UpdateToolPaletteWidth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked afresh for every case, since a rebuilt palette has lost the mark.
        ASSERT_NE(nullptr, MarkPalette());
        ASSERT_TRUE(Run(c.edit));
        EXPECT_EQ(!c.bRebuilt, PaletteStillMarked());
        EXPECT_FLOAT_EQ(c.fWidth, m_pApp->m_fToolPaletteWidth);
        ASSERT_NE(nullptr, m_pFrame->m_pToolsZ) << "the palette of the level is made again";
    }
    // Set by the first case and still there after three more runs that did not touch it.
    EXPECT_EQ(1, m_pApp->nIconSubmenu);
}

TEST_F(PreferencesDialogTest, TheScrollRangeIsResetOnlyWhenAScrollValueChanged)
{
    // bReset says whether the scroll position must go back to the origin. The settings pile up
    // from case to case, which the checks after the loop make use of.
    struct Case
    {
        const char* name;
        std::function<void(CPreferencesDlg&)> edit;
        bool bReset;
    };
    const std::vector<Case> cases = {
        {"font size only", [](CPreferencesDlg& d) { qxtest::Choose(ViewPage(d), View::IDC_FONT_SIZE, "9"); }, false},
        {"mouse wheel only", [](CPreferencesDlg& d) { qxtest::Choose(ViewPage(d), View::IDC_MOUSE_WHEEL, "scrolls"); },
         false},
        {"vertical bar on", [](CPreferencesDlg& d) { qxtest::Click(ViewPage(d), View::IDC_VERTICAL); }, true},
        {"vertical range", [](CPreferencesDlg& d) { ViewPage(d).SetDlgItemText(View::IDC_MAX_V, "500"); }, true},
        {"horizontal bar on", [](CPreferencesDlg& d) { qxtest::Click(ViewPage(d), View::IDC_HORIZONTAL); }, true},
        {"horizontal range", [](CPreferencesDlg& d) { ViewPage(d).SetDlgItemText(View::IDC_MAX_H, "700"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A position other than the origin, set before each run, so that (0, 0) afterwards can
        // only mean a reset.
        m_pFrame->m_ptScrollPos = CPoint(5, 7);
        ASSERT_TRUE(Run(c.edit));
        EXPECT_EQ(c.bReset ? CPoint(0, 0) : CPoint(5, 7), m_pFrame->m_ptScrollPos);
    }
    EXPECT_EQ(9, m_pApp->nFontSize);
    EXPECT_EQ(1, m_pApp->bVerticalScroll);
    EXPECT_EQ(500, m_pApp->nMaxVScroll);
    EXPECT_EQ(700, m_pApp->nMaxHScroll);
    // The view lays its scroll bars out with the new values.
    EXPECT_EQ(CSize(700, 500), m_pFrame->GetView()->GetScrollTotal());
    CZivView::Prefs() = CZivView::Preferences();
}

TEST_F(PreferencesDialogTest, TheNavigationBarCommandGoesOnlyWhenThePlaceChanged)
{
    struct Case
    {
        int nDock;      // the bar's place now
        int nChoice;    // chosen in the dialog
        int nStored;    // the place kept for the next start (0: no command)
    };
    // Choice 0 means bottom and 1 means top. The table pairs both places with both choices: two
    // rows keep the place and must store nothing, two change it and must store the new one.
    const Case cases[] = {
        {QX_NAVBAR_BOTTOM, 0, 0},
        {QX_NAVBAR_BOTTOM, 1, QX_NAVBAR_TOP},
        {QX_NAVBAR_TOP, 1, 0},
        {QX_NAVBAR_TOP, 0, QX_NAVBAR_BOTTOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDock + c.nChoice);
        m_pFrame->m_nNavBarDock = c.nDock;
        // Zero marks that no command came; it also removes what the previous row stored.
        m_pApp->nNavToolBarPos = 0;
        // Makes the count below that of this run alone.
        qxtest::Messages().Clear();
        ASSERT_TRUE(Run([&](CPreferencesDlg& d) {
            EXPECT_EQ(c.nDock == QX_NAVBAR_TOP ? 1 : 0, d.nNavBarPosition);
            d.nNavBarPosition = c.nChoice;
        }));
        EXPECT_EQ(c.nStored, m_pApp->nNavToolBarPos);
        // A change reports itself exactly once, and an unchanged place reports nothing.
        EXPECT_EQ(c.nStored ? 1u : 0u, qxtest::Messages().Count());
        if (c.nStored) {
            EXPECT_STREQ("Change will take effect next time Mervolanth is opened.", qxtest::Messages().Last());
        }
    }
}

TEST_F(PreferencesDialogTest, OkRebuildsTheEditorListsFromCopiesInOrder)
{
    for (const char* name : {"One", "Two", "Three"})
        m_pApp->m_AudioEditors.Add(new CAudioEditor(name, CString("/opt/") + name));
    m_pApp->m_ImageEditors.Add(new CImageEditor("Paint", "/opt/paint"));
    CZivApp* pApp = m_pApp;
    ASSERT_TRUE(Run([pApp](CPreferencesDlg& d) {
        // The dialog works on copies: a change to the application's own
        // entry while it is open does not come back after OK.
        pApp->m_AudioEditors[1]->m_strLocation = "/changed";
        // Fatal on purpose: the lines below index into the list.
        ASSERT_EQ(3, d.GetAudioEditorCount());
        EXPECT_STREQ("Two", d.GetAudioEditor(1)->m_strName);
        // Takes "One" out by pointer, leaving "Two" and "Three". Index 5 is then out of range, so
        // the next call must return false and leave the list alone, and "Four" lands at the end.
        EXPECT_TRUE(d.RemoveAudioEditor(d.GetAudioEditor(0)));
        EXPECT_FALSE(d.RemoveAudioEditorAt(5));
        d.AddAudioEditor(new CAudioEditor("Four", "/opt/Four"));
        d.ClearImageEditors();
        d.AddImageEditor(new CImageEditor("Draw", "/opt/draw"));
    }));
    EXPECT_EQ((std::vector<std::string>{"Two", "Three", "Four"}), Names(m_pApp->m_AudioEditors));
    // "Two" has moved from index 1 to 0 and has its location from when the dialog opened, not the
    // "/changed" written meanwhile.
    EXPECT_STREQ("/opt/Two", m_pApp->m_AudioEditors[0]->m_strLocation);
    ASSERT_EQ(1, m_pApp->m_ImageEditors.GetSize());
    EXPECT_STREQ("/opt/draw", m_pApp->m_ImageEditors[0]->m_strLocation);

    // OK without a change keeps the same entries (as new copies).
    ASSERT_TRUE(Run([](CPreferencesDlg&) {}));
    EXPECT_EQ((std::vector<std::string>{"Two", "Three", "Four"}), Names(m_pApp->m_AudioEditors));
}

TEST_F(PreferencesDialogTest, TheMenuEntryIsOffWhilePlayingInBonesModeAndInAButtonsStates)
{
    EXPECT_NE(nullptr, qxtest::FindMenuEntry(m_pFrame, kPreferences));
    EXPECT_TRUE(qxtest::FindMenuEntry(m_pFrame, kPreferences)->isEnabled());

    auto* pButton = new CShapeButton("btn1");
    pButton->InitMovie(m_pDoc);
    pButton->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pButton);
    // This flag makes the clip's movie count as a button's states; being inside such a movie is
    // the third condition tested below.
    pButton->GetClipMovie()->m_bButtonMovie = 1;
    // Declared outside the cases because the third one enters the button with SetMovie and leaves
    // it with Restore on the same object.
    CCurrentMovieSaver saver(m_pDoc);

    struct Case
    {
        const char* name;
        std::function<void()> enter, leave;
    };
    // Every leave undoes its enter, so each case meets its own condition alone.
    const Case cases[] = {
        {"playing", [&] { m_pFrame->m_bPlaying = 1; }, [&] { m_pFrame->m_bPlaying = 0; }},
        {"bones mode", [&] { m_pFrame->m_bBonesMode = 1; }, [&] { m_pFrame->m_bBonesMode = 0; }},
        {"button states", [&] { saver.SetMovie(pButton->GetClipHolder()); }, [&] { saver.Restore(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        bool bShown = false;
        // Accepts any dialog and merely records it, so a window that opens in spite of the
        // disabled entry is noticed too.
        CDialog::SetModalDriver([&](CDialog&) { bShown = true; });
        EXPECT_FALSE(qxtest::ChooseMenuEntry(m_pFrame, kPreferences));
        CDialog::SetModalDriver(nullptr);
        EXPECT_FALSE(bShown);
        c.leave();
    }
    // Shows that the entry comes back, and thereby that the three conditions were really lifted.
    EXPECT_TRUE(qxtest::FindMenuEntry(m_pFrame, kPreferences)->isEnabled());
}

// --- the View page's controls

TEST_F(PreferencesDialogTest, TheTransparencyBoxArrowsAndSliderKeepToZeroToHundred)
{
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        CViewOptionsPage& view = ViewPage(d);
        auto text = [&] {
            CString s;
            view.GetDlgItemText(View::IDC_TRANSPARENCY, s);
            return s;
        };
        // Numbers beyond a limit are rewritten in the box: 250 becomes 100 and -5 becomes 0. Other
        // text is left as typed while the stored value takes its leading number, 37 for "37x", or
        // 0 for an empty box.
        const struct
        {
            const char* typed;
            const char* shown;
            int nStored;
        } typing[] = {{"250", "100", 100}, {"-5", "0", 0}, {"37x", "37x", 37}, {"", "", 0}};
        for (const auto& t : typing) {
            view.SetDlgItemText(View::IDC_TRANSPARENCY, t.typed);
            EXPECT_STREQ(t.shown, text()) << t.typed;
            EXPECT_EQ(t.nStored, d.nGridTrans) << t.typed;
        }

        // Starts at the limit and steps past it, then does the same at the lower end; box and
        // working copy must both stay put. The single step up from 0 shows that the arrows do
        // work.
        view.SetDlgItemText(View::IDC_TRANSPARENCY, "100");
        view.m_spinTrans.Step(1);
        EXPECT_STREQ("100", text());
        EXPECT_EQ(100, d.nGridTrans);
        view.SetDlgItemText(View::IDC_TRANSPARENCY, "0");
        view.m_spinTrans.Step(-1);
        EXPECT_STREQ("0", text());
        EXPECT_EQ(0, d.nGridTrans);
        view.m_spinTrans.Step(1);
        EXPECT_STREQ("1", text());
        EXPECT_EQ(1, d.nGridTrans);

        // Dragging: the box and the working copy follow before the thumb is let go.
        auto* pSlider = qobject_cast<QSlider*>(view.m_sliderTrans.GetWidget());
        ASSERT_NE(nullptr, pSlider);
        // QSlider reports a position change as a drag only while the slider is held down, so this
        // has to come before the move.
        pSlider->setSliderDown(true);
        pSlider->setSliderPosition(64);
        EXPECT_STREQ("64", text());
        EXPECT_EQ(64, d.nGridTrans);
        pSlider->setSliderDown(false);
        EXPECT_EQ(64, d.nGridTrans);
    }));
    // The dragged value was the last edit, so it is the one OK stores.
    EXPECT_EQ(64, m_pDoc->m_nGridTransparency);
}

TEST_F(PreferencesDialogTest, TheVerticalBarDecidesWhatTheWheelDoes)
{
    m_pApp->bVerticalScroll = 0;
    // Stored as 0, "scrolls", so that the forced change to 1, "zooms", can be seen.
    m_pApp->nMouseWheel = 0;
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        CViewOptionsPage& view = ViewPage(d);
        // Opening without the vertical bar shows "zooms", whatever was stored.
        EXPECT_STREQ("zooms", qxtest::Selected(view, View::IDC_MOUSE_WHEEL));
        // Opening already alters the working copy, so OK would store 1 even without an edit. The
        // two clicks below switch the bar on and off again, and the wheel setting follows both
        // times.
        EXPECT_EQ(1, d.nMouseWheel);
        qxtest::Click(view, View::IDC_VERTICAL);
        EXPECT_STREQ("scrolls", qxtest::Selected(view, View::IDC_MOUSE_WHEEL));
        EXPECT_EQ(0, d.nMouseWheel);
        qxtest::Click(view, View::IDC_VERTICAL);
        EXPECT_STREQ("zooms", qxtest::Selected(view, View::IDC_MOUSE_WHEEL));
        EXPECT_EQ(1, d.nMouseWheel);
    }));
    EXPECT_EQ(0, m_pApp->bVerticalScroll);
    EXPECT_EQ(1, m_pApp->nMouseWheel);
}

// A click on a tab of the sheet, as the user gives it.
void ClickTab(CPreferencesSheet& sheet, int nTab)
{
    auto* pTabs = qobject_cast<QTabBar*>(sheet.GetTabControl()->GetWidget());
    ASSERT_NE(nullptr, pTabs);
    const QPointF at = pTabs->tabRect(nTab).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, pTabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pTabs, &press);
    // The button state of a release describes the moment after it, hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, pTabs->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(pTabs, &release);
}

TEST_F(PreferencesDialogTest, ARangeOutsideTheLimitsKeepsTheTabButOkStoresIt)
{
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        CPreferencesSheet& sheet = d.GetSheet();
        CViewOptionsPage& view = ViewPage(d);
        view.SetDlgItemText(View::IDC_MAX_V, "50");
        // Unlike the transparency, the range is not corrected while typing: 50 reaches the working
        // copy as it is.
        EXPECT_EQ(50, d.nMaxVScroll);
        qxtest::Messages().Clear();
        ClickTab(sheet, 1);
        // Sheet, tab control and page must all agree that the change was refused; a tab bar that
        // moved on alone would show the wrong page's tab as selected.
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_EQ(0, sheet.GetTabControl()->GetCurSel());
        EXPECT_TRUE(view.IsWindowVisible());
        EXPECT_STREQ("Enter an integer between 100 and 10000.", qxtest::Messages().Last());
        // With a range within the limits the tab can be left.
        view.SetDlgItemText(View::IDC_MAX_V, "150");
        ClickTab(sheet, 1);
        EXPECT_EQ(1, sheet.GetActiveIndex());
        EXPECT_TRUE(SelectionPage(d).IsWindowVisible());
        EXPECT_FALSE(view.IsWindowVisible());
        // Typed after the page has been left, so no tab change checks it any more, and OK stores
        // 50 although the message asks for at least 100.
        view.SetDlgItemText(View::IDC_MAX_V, "50");
    }));
    EXPECT_EQ(50, m_pApp->nMaxVScroll);
    CZivView::Prefs() = CZivView::Preferences();
}

TEST_F(PreferencesDialogTest, AFontSizeOutsideTheListShowsNoItemAndStays)
{
    // The list has no 12. Opening the dialog must not turn the missing selection into a value of
    // its own, so 12 has to survive both the opening and OK.
    m_pApp->nFontSize = 12;
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        EXPECT_STREQ("", qxtest::Selected(ViewPage(d), View::IDC_FONT_SIZE));
        EXPECT_EQ(12, d.nFontSize);
    }));
    EXPECT_EQ(12, m_pApp->nFontSize);
    m_pApp->nFontSize = 1;
    ASSERT_TRUE(Run([](CPreferencesDlg& d) {
        // Not "10", which merely starts with the same digit.
        EXPECT_STREQ("", qxtest::Selected(ViewPage(d), View::IDC_FONT_SIZE));
        // Choosing an item still works from the state without a selection.
        qxtest::Choose(ViewPage(d), View::IDC_FONT_SIZE, "10");
    }));
    EXPECT_EQ(10, m_pApp->nFontSize);
}

} // namespace

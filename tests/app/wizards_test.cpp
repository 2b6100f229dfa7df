// The wizards of the Wizards skill level, run from the wizard chooser of
// the wizards' lists bar: the Banner wizard's Movie Settings step, the
// editing step that follows, the publishing step, and a cancelled wizard
// that leaves the movie as it was.
#include "app/AddToWebPageWizard.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/WizardDlgs.h"
#include "platform/Controls.h"
#include "platform/DocCommands.h"
#include "platform/MessageBox.h"
#include "support/ProgramWindow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using qxtest::Messages;
using qxtest::DocumentWindow;
using qxtest::PumpEvents;

class WizardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<DocumentWindow>(QX_SKILL_WIZARDS);
        ASSERT_NE(nullptr, m_w->Frame());
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame->m_pListsBarW);
        m_pDoc->m_nMovieWidth = 500;
        m_pDoc->m_nMovieHeight = 500;
        m_pDoc->m_crBackground = RGB(255, 255, 255);
        m_pDoc->SetModifiedFlag(FALSE);
        if (CZivApp* pApp = QxGetZivApp())
            pApp->bDontAskGuideWizard = 0;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }
    // The author picks entry i of the wizard chooser.
    void ChooseWizard(int nIndex)
    {
        auto* pCombo = qobject_cast<QComboBox*>(m_pFrame->m_pListsBarW->GetWizardCombo().GetWidget());
        ASSERT_NE(nullptr, pCombo);
        pCombo->setCurrentIndex(nIndex);
        Q_EMIT pCombo->activated(nIndex);
        PumpEvents();
    }
    // The left button pressed on the wizards' step strip, x pixels from its left edge.
    void PressStepStrip(int x)
    {
        QWidget* pStrip = m_pFrame->m_pListsBarW->GetDlgItem(789)->GetWidget();
        const QPointF at(x, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, pStrip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pStrip, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pStrip->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(pStrip, &release);
        PumpEvents();
    }
    bool PaletteShown() const
    {
        return m_pFrame->m_pToolsZ && m_pFrame->m_pToolsZ->GetSafeHwnd() && m_pFrame->m_pToolsZ->IsWindowVisible();
    }
    // The cell of the step strip on show: 0 no step, 1 to 3 the step.
    int StepCell() const
    {
        return m_pFrame->m_pListsBarW->GetStepCell();
    }

    std::unique_ptr<DocumentWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
};

TEST_F(WizardsTest, TheChooserOffersTheWizards)
{
    CComboBox& combo = m_pFrame->m_pListsBarW->GetWizardCombo();
    ASSERT_EQ(5, combo.GetCount());
    const char* const kExpected[] = {"Select a wizard...", "Banner", "Text Effects Wizard", "Image Effects",
                                     "Create Slide Show Wizard"};
    for (int i = 0; i < 5; ++i) {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_STREQ(kExpected[i], text) << i;
    }
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_EQ(0, m_pFrame->m_nWizardStep);
}

TEST_F(WizardsTest, BannerWizardSetsTheMovieAndHandsOverForEditing)
{
    bool bShown = false;
    CDialog::SetModalDriver([&](CDialog& dialog) {
        auto* pDlg = dynamic_cast<CMovieSettingsWizardDlg*>(&dialog);
        ASSERT_NE(nullptr, pDlg);
        bShown = true;
        // While the dialog runs, step 1 shows and the palette is away.
        EXPECT_EQ(1, m_pFrame->m_nWizardStep);
        EXPECT_FALSE(PaletteShown());
        EXPECT_STREQ("Wizard", CString(m_pFrame->m_pNavBarX->GetLabel()).Trim());
        // 500 x 500 is no standard size: typed, the presets unavailable.
        EXPECT_FALSE(pDlg->GetDlgItem(CMovieSettingsWizardDlg::IDC_PRESETS)->IsWindowEnabled());
        EXPECT_TRUE(pDlg->GetDlgItem(CMovieSettingsWizardDlg::IDC_WIDTH)->IsWindowEnabled());
        // The author picks the standard 468 x 60.
        pDlg->GetDlgItem(CMovieSettingsWizardDlg::IDC_STANDARD)->SendMessage(BM_CLICK, 0, 0);
        auto* pPresets = dynamic_cast<CComboBox*>(pDlg->GetDlgItem(CMovieSettingsWizardDlg::IDC_PRESETS));
        auto* pQt = qobject_cast<QComboBox*>(pPresets->GetWidget());
        pQt->setCurrentIndex(5);
        Q_EMIT pQt->activated(5);
        pDlg->GetDlgItem(IDOK)->SendMessage(BM_CLICK, 0, 0);
    });
    Messages().QueueAnswer(IDNO); // no tutorial
    ChooseWizard(1);
    PumpEvents();
    ASSERT_TRUE(bShown);
    EXPECT_EQ(1, m_pFrame->m_nWizardKind);
    EXPECT_EQ(468, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(60, m_pDoc->m_nMovieHeight);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(468, QxGetZivApp()->nMovieWidth);
    EXPECT_EQ(60, QxGetZivApp()->nMovieHeight);
    // Step 2: the palette and the navigation bar are back; the getting
    // started question came once.
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
    EXPECT_EQ(2, StepCell());
    EXPECT_TRUE(PaletteShown());
    ASSERT_NE(nullptr, m_pFrame->m_pNavBar);
    EXPECT_TRUE(m_pFrame->m_pNavBar->IsWindowVisible());
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_TRUE(QxGetZivApp()->bDontAskGuideWizard);

    // Unchanged settings the second time: not modified, still step 2, no question.
    m_pDoc->SetModifiedFlag(FALSE);
    CDialog::SetModalDriver([](CDialog& dialog) { dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK, 0, 0); });
    ChooseWizard(1);
    PumpEvents();
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
    EXPECT_EQ(1u, Messages().Count());

    // A press between two zones of the step strip does nothing; one in the
    // Export zone runs step 3: the palette goes and publishing follows, in
    // the add-to-web-page wizard.
    PressStepStrip(85);
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
    bool bPublishing = false;
    CDialog::SetModalDriver([&](CDialog& dialog) {
        bPublishing = dynamic_cast<CAddToWebPageWizard*>(&dialog) != nullptr;
        dialog.EndDialog(IDCANCEL);
    });
    PressStepStrip(200);
    PumpEvents();
    EXPECT_EQ(3, m_pFrame->m_nWizardStep);
    EXPECT_FALSE(PaletteShown());
    EXPECT_TRUE(bPublishing);
}

TEST_F(WizardsTest, CancelLeavesTheMovieAsItWas)
{
    CDialog::SetModalDriver([](CDialog& dialog) {
        auto& dlg = dynamic_cast<CMovieSettingsWizardDlg&>(dialog);
        dlg.SetDlgItemText(CMovieSettingsWizardDlg::IDC_WIDTH, "800");
        dlg.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK, 0, 0);
    });
    ChooseWizard(1);
    PumpEvents();
    EXPECT_EQ(500, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(500, m_pDoc->m_nMovieHeight);
    EXPECT_FALSE(m_pDoc->IsModified());
    // It stays at step 1, with nothing posted.
    EXPECT_EQ(1, m_pFrame->m_nWizardStep);
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(WizardsTest, TheSizeIsCheckedAndTheEmptyEntryOpensNothing)
{
    // A width of 1 is refused and the dialog stays open.
    CDialog::SetModalDriver([](CDialog& dialog) {
        dialog.SetDlgItemText(CMovieSettingsWizardDlg::IDC_WIDTH, "1");
        dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK, 0, 0);
        EXPECT_STREQ("Enter an integer between 2 and 2880.", Messages().Last());
        dialog.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK, 0, 0);
    });
    ChooseWizard(1);
    PumpEvents();
    EXPECT_EQ(500, m_pDoc->m_nMovieWidth);

    // "Select a wizard...": no wizard, step 0, the caption bar says "Wizard".
    bool bOpened = false;
    CDialog::SetModalDriver([&](CDialog&) { bOpened = true; });
    ChooseWizard(0);
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(0, m_pFrame->m_nWizardKind);
    EXPECT_EQ(0, m_pFrame->m_nWizardStep);
    EXPECT_STREQ("Wizard", CString(m_pFrame->m_pNavBarX->GetLabel()).Trim());
    // With no wizard chosen the steps do nothing.
    m_pFrame->SendMessage(WM_COMMAND, 786, 0);
    EXPECT_EQ(0, m_pFrame->m_nWizardStep);
}

// A project opened or started at the Wizards level goes on as the Banner
// wizard's result: the chooser shows that wizard, the editing step comes
// with the palette, the getting-started question once, and the zones of the
// step strip work.
TEST_F(WizardsTest, AnOpenedOrNewProjectGoesOnAtTheCreateStep)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path(dir.filePath("wizard.ziv").toUtf8().constData());
    ASSERT_TRUE(m_pDoc->DoSave(path));
    // The getting-started question is answered No; other notices OK.
    const CString question(
        "Would you like some help in getting started? It will take just a few minutes of your time.");
    int nQuestions = 0;
    const MessageBoxResponder previous = SetMessageBoxResponder([&](const CString& text, const CString&, UINT type) {
        if (text != question)
            return DefaultMessageBoxAnswer(type);
        ++nQuestions;
        return IDNO;
    });
    const struct
    {
        const char* name;
        UINT nCommand;
    } ways[] = {{"File > Open", ID_FILE_OPEN}, {"File > New", ID_FILE_NEW}, {"File > Open again", ID_FILE_OPEN}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // From the chooser with no wizard chosen.
        ChooseWizard(0);
        ASSERT_EQ(0, m_pFrame->m_nWizardKind);
        ASSERT_FALSE(PaletteShown());
        if (way.nCommand == ID_FILE_OPEN)
            qxtest::Choosers().QueuePath(path);
        ASSERT_TRUE(m_w->ChooseMenu(way.nCommand));
        PumpEvents();
        EXPECT_EQ(1, m_pFrame->m_nWizardKind);
        EXPECT_EQ(1, m_pFrame->m_pListsBarW->GetWizardCombo().GetCurSel());
        EXPECT_EQ(2, m_pFrame->m_nWizardStep);
        EXPECT_EQ(2, StepCell());
        EXPECT_TRUE(PaletteShown());
        // The question came the first time only.
        EXPECT_EQ(1, nQuestions);
        // Export, then back to Create, through the strip.
        PressStepStrip(200);
        EXPECT_EQ(3, m_pFrame->m_nWizardStep);
        EXPECT_FALSE(PaletteShown());
        PressStepStrip(120);
        EXPECT_EQ(2, m_pFrame->m_nWizardStep);
        EXPECT_TRUE(PaletteShown());
    }
    SetMessageBoxResponder(previous);
}

} // namespace

// The Banner wizard's "Movie Settings" step shows the background colour in
// its swatch: the colour it opened with, then the one picked with OK; a
// cancelled pick leaves both the swatch and the colour.
#include "app/WizardDlgs.h"
#include "panels/FillDlg.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(MovieSettingsStep, TheSwatchShowsTheBackgroundAndFollowsAPickedColourOnly)
{
    qxtest::ProgramWindow w(QX_SKILL_WIZARDS);
    // pick: whether the colour picker ends with OK
    for (const bool bPick : {true, false}) {
        SCOPED_TRACE(bPick);
        CMovieSettingsWizardDlg dlg(468, 60, RGB(10, 20, 30), w.Frame());
        COLORREF crOpened = 0, crAfterPick = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pSettings = dynamic_cast<CMovieSettingsWizardDlg*>(&d)) {
                auto* pSwatch = dynamic_cast<CColorBtn*>(pSettings->GetDlgItem(CMovieSettingsWizardDlg::IDC_COLOR));
                ASSERT_NE(pSwatch, nullptr);
                crOpened = pSwatch->GetColor();
                qxtest::Click(*pSettings, CMovieSettingsWizardDlg::IDC_COLOR);
                crAfterPick = pSwatch->GetColor();
                qxtest::Click(*pSettings, IDOK);
                return;
            }
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("200");
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_GREEN)->SetWindowText("100");
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_BLUE)->SetWindowText("50");
            qxtest::Click(d, bPick ? IDOK : IDCANCEL);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        CDialog::SetModalDriver(nullptr);
        const COLORREF crExpected = bPick ? RGB(200, 100, 50) : RGB(10, 20, 30);
        EXPECT_EQ(crOpened, RGB(10, 20, 30));
        EXPECT_EQ(crAfterPick, crExpected);
        EXPECT_EQ(dlg.m_crBackground, crExpected);
    }
}

} // namespace

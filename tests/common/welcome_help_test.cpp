// The welcome window's help button: it opens the program's general help page,
// or the HTML5 help page while an HTML5 skill level is chosen, whichever skill
// level the program window started with.
#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "common/IntroDlg.h"
#include "platform/Dialog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WelcomeHelp, TheHelpButtonOpensThePageOfTheChosenSkillLevel)
{
    constexpr UINT kGeneralHelp = 914, kHtml5Help = 830;
    const struct
    {
        int nSkillLevel;
        UINT nHelpId;
    } cases[] = {{QX_SKILL_BASIC, kGeneralHelp},
                 {QX_SKILL_ADVANCED, kGeneralHelp},
                 {QX_SKILL_HTML5_KEYFRAMES, kHtml5Help},
                 {QX_SKILL_JQUERY_MOBILE, kHtml5Help}};
    qxtest::ProgramWindow program(QX_SKILL_BASIC);
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nSkillLevel);
        // The level as the Skill Level command leaves it: on the application
        // object, with the published copy alongside.
        pApp->nSkillLevel = c.nSkillLevel;
        QxApp().nSkillLevel = c.nSkillLevel;
        std::vector<UINT> shown;
        const auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
                shown.push_back(pHelp->GetHelpId());
                return;
            }
            ASSERT_NE(dynamic_cast<CIntroDlg*>(&d), nullptr);
            d.GetDlgItem(CIntroDlg::kHelpId)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        CIntroDlg dialog(448, CString(QX_SOURCE_DIR) + "/resources/program/intro.html", 406, 296, "Welcome");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        CDialog::SetModalDriver(previous);
        EXPECT_EQ(shown, std::vector<UINT>{c.nHelpId});
    }
}

} // namespace

// The add-to-web-page wizard through its real pages: the answers on the
// first page and Back and Next on each page lead where the author's skills
// say, and the answers are remembered for the next run.
#include "app/AddToWebPageWizard.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace add_to_web_page_wizard_test {

namespace {

constexpr UINT kWizard = 33216;

// One run of the wizard. pages needs one entry for each letter of steps, because the two lists are
// compared whole at the end.
struct Route
{
    const char* name;
    // Each is an offset from the first radio ID of its group, so 0 clicks the group's first radio.
    int nHtml, nEditor, nFtp;   // the radios clicked (-1: none)
    const char* steps;          // N Next, B Back
    std::vector<UINT> pages;    // the page after each step
};

TEST(AddToWebPageWizard, TheAnswersRouteThroughThePages)
{
    qxtest::ProgramWindow window;
    // Back need not retrace the way Next came. In the FrontPage route "NNB", Next leads to the
    // tutorial and then the FTP programs page, yet Back lands on the code page.
    const Route routes[] = {
        {"nothing answered", -1, -1, -1, "N", {kGenericPageId}},
        {"skilled, no editor of the list", 1, 6, 2, "NB", {kCodePageId, kSkillPageId}},
        {"skilled with FrontPage: the tutorial, then no code", 1, 2, 1, "NNB",
         {kTutorialPageId, kFtpProgramsPageId, kCodePageId}},
        {"beginner with CoolPage, every FTP page", 0, 0, 0, "NNNNNBBBB",
         {kTutorialPageId, kCodePageId, kFtpBasicsPageId, kFtpProgramsPageId, kFtpCheckListPageId,
          kFtpProgramsPageId, kFtpBasicsPageId, kCodePageId, kSkillPageId}},
        {"beginner without editor: the generic page", 0, 6, 2, "NNBB",
         {kGenericPageId, kFtpCheckListPageId, kGenericPageId, kSkillPageId}},
        {"FTP known, skill unanswered: back to the code page", -1, 6, 2, "NNB",
         {kGenericPageId, kFtpCheckListPageId, kCodePageId}},
        {"FrontPage beginner: FTP Basics goes back to the first page", 0, 2, 0, "NNB",
         {kTutorialPageId, kFtpBasicsPageId, kSkillPageId}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // The answers are static and outlive each wizard, so without this reset a route would open
        // with the radios of the route before it.
        CAddToWebPageWizard::s_nHtmlAnswer = CAddToWebPageWizard::s_nEditorAnswer =
            CAddToWebPageWizard::s_nFtpAnswer = -1;
        std::vector<UINT> pages;
        // bNoneSelected starts false so that a run in which the driver is never called fails.
        // bFormShown starts true because it is only ever narrowed.
        bool bNoneSelected = false, bFormShown = true;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pWizard = dynamic_cast<CAddToWebPageWizard*>(&d);
            ASSERT_NE(nullptr, pWizard);
            CAssessWebSkillsPage& skills = pWizard->m_skillPage;
            bNoneSelected = true;
            // This has to come before the clicks below. IDs in the range that belong to no button
            // give a null cast and are skipped.
            for (UINT nID = CAssessWebSkillsPage::IDC_HTML_POOR; nID < CAssessWebSkillsPage::IDC_FTP_FIRST + 3; ++nID)
                if (auto* pRadio = dynamic_cast<CButton*>(skills.GetDlgItem(static_cast<int>(nID))))
                    bNoneSelected = bNoneSelected && pRadio->GetCheck() != BST_CHECKED;
            if (r.nHtml >= 0)
                qxtest::Click(skills, CAssessWebSkillsPage::IDC_HTML_POOR + static_cast<UINT>(r.nHtml));
            if (r.nEditor >= 0)
                qxtest::Click(skills, CAssessWebSkillsPage::IDC_EDITOR_FIRST + static_cast<UINT>(r.nEditor));
            if (r.nFtp >= 0)
                qxtest::Click(skills, CAssessWebSkillsPage::IDC_FTP_FIRST + static_cast<UINT>(r.nFtp));
            // Any letter other than N counts as Back.
            for (const char* step = r.steps; *step; ++step) {
                qxtest::Click(*pWizard, *step == 'N' ? ID_WIZNEXT : ID_WIZBACK);
                pages.push_back(pWizard->GetActivePage()->GetTemplateID());
            }
            // The code and generic pages hold the windows' own controls.
            if (pWizard->m_codePage.GetSafeHwnd())
                bFormShown = bFormShown && pWizard->m_codePage.Form() &&
                             pWizard->m_codePage.Form()->GetDlgItem(CPasteToHtmlDlg::IDC_CODE);
            if (pWizard->m_genericPage.GetSafeHwnd())
                bFormShown = bFormShown && pWizard->m_genericPage.Form() &&
                             pWizard->m_genericPage.Form()->GetDlgItem(CAddMovieToHTML::IDC_IMAGES);
            // Cancelling ends the modal run, which lets ChooseMenu below return.
            qxtest::Click(*pWizard, IDCANCEL);
        });
        ASSERT_TRUE(window.ChooseMenu(kWizard));
        // The driver holds references to this iteration's locals, so it is removed before they go
        // out of scope.
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bNoneSelected);
        EXPECT_EQ(r.pages, pages);
        EXPECT_TRUE(bFormShown);
        // The wizard was cancelled, so this also shows that the editor answer is kept without
        // finishing. Where no editor was clicked, both sides are -1.
        EXPECT_EQ(CAddToWebPageWizard::s_nEditorAnswer, r.nEditor);
    }
}

} // namespace

}  // namespace add_to_web_page_wizard_test

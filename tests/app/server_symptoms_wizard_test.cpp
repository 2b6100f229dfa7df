// The server trouble-shooting wizard through the Flash level's menu: the
// symptom chosen on the first page leads to its page of advice, whose Back
// returns to the symptoms and whose Finish ends the wizard.
#include "app/ServerSymptomsWizard.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kDiagnoseWebPage = 33217;

TEST(ServerSymptomsWizard, TheSymptomLeadsToItsAdviceAndBackReturnsToTheSymptoms)
{
    qxtest::ProgramWindow window(QX_SKILL_ADVANCED);
    const struct
    {
        const char* name;
        int nSymptom;               // the radio clicked (-1: none)
        const char* steps;          // N Next, B Back
        std::vector<UINT> pages;    // the page after each step
    } routes[] = {
        {"nothing selected: the check list", -1, "N", {kServerCheckListPageId}},
        {"media not playing", 0, "NBN", {kMediaNotPlayingPageId, kSymptomsPageId, kMediaNotPlayingPageId}},
        {"animation not shown: the check list", 1, "NBN", {kServerCheckListPageId, kSymptomsPageId,
                                                          kServerCheckListPageId}},
        {"slow download", 2, "NBN", {kDownloadSlowPageId, kSymptomsPageId, kDownloadSlowPageId}},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        std::vector<UINT> pages;
        bool bNoneSelected = false, bNextOnlyFirst = false, bFinishAtEnd = false, bDriven = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pWizard = dynamic_cast<CServerSymptomsWizard*>(&d);
            ASSERT_NE(nullptr, pWizard);
            bDriven = true;
            CServerSymptomsPage& symptoms = pWizard->m_symptomsPage;
            bNoneSelected = true;
            for (UINT i = 0; i < 3; ++i)
                if (auto* pRadio = dynamic_cast<CButton*>(
                        symptoms.GetDlgItem(static_cast<int>(CServerSymptomsPage::IDC_SYMPTOM_FIRST + i))))
                    bNoneSelected = bNoneSelected && pRadio->GetCheck() != BST_CHECKED;
                else
                    bNoneSelected = false;
            bNextOnlyFirst = pWizard->GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() &&
                             !pWizard->GetDlgItem(ID_WIZBACK)->IsWindowEnabled();
            if (r.nSymptom >= 0)
                qxtest::Click(symptoms, CServerSymptomsPage::IDC_SYMPTOM_FIRST + static_cast<UINT>(r.nSymptom));
            for (const char* step = r.steps; *step; ++step) {
                qxtest::Click(*pWizard, *step == 'N' ? ID_WIZNEXT : ID_WIZBACK);
                pages.push_back(pWizard->GetActivePage()->GetTemplateID());
            }
            // Every route ends on a page of advice, which offers Back and Finish.
            bFinishAtEnd = pWizard->GetDlgItem(ID_WIZFINISH)->IsWindowEnabled() &&
                           !pWizard->GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() &&
                           pWizard->GetDlgItem(ID_WIZBACK)->IsWindowEnabled();
            qxtest::Click(*pWizard, ID_WIZFINISH);
        });
        ASSERT_TRUE(window.ChooseMenu(kDiagnoseWebPage));
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bDriven);
        EXPECT_TRUE(bNoneSelected);
        EXPECT_TRUE(bNextOnlyFirst);
        EXPECT_EQ(r.pages, pages);
        EXPECT_TRUE(bFinishAtEnd);
    }
}

} // namespace

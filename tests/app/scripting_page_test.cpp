// The "Scripting" page of File > Preferences...: the script font chosen in
// the font chooser, the default imports and the trace output switch.
#include "app/PreferencesDlg.h"
#include "app/ScriptingPage.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/FontDialog.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kPreferences = 32908;

struct Outcome
{
    bool bOpened = false;
    bool bImportsShown = false;
    CString description;
};

// Opens the preferences on the Scripting page, chooses a font (answer IDOK
// with the choice, or IDCANCEL), ticks the first import when it is shown,
// and ends with OK.
Outcome RunScriptingPage(qxtest::ProgramWindow& window, INT_PTR fontAnswer)
{
    Outcome outcome;
    CFontDialog::SetResponder([&](CFontDialog& dialog) {
        dialog.SetChoice("DejaVu Sans Mono", 105, 700, TRUE);
        return fontAnswer;
    });
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDlg = dynamic_cast<CPreferencesDlg*>(&d);
        if (!pDlg)
            return;
        outcome.bOpened = true;
        CScriptingPage& page = pDlg->GetSheet().m_scriptingPage;
        ASSERT_TRUE(pDlg->GetSheet().SetActivePage(&page));
        qxtest::Click(page, CScriptingPage::IDC_FONT);
        page.GetDlgItemText(CScriptingPage::IDC_DESCRIPTION, outcome.description);
        CWnd* pImport = page.GetDlgItem(CScriptingPage::IDC_COMPONENTS);
        outcome.bImportsShown = pImport && pImport->IsWindowVisible() && pImport->IsWindowEnabled();
        if (outcome.bImportsShown)
            qxtest::Click(page, CScriptingPage::IDC_COMPONENTS);
        qxtest::Click(d, IDOK);
    });
    EXPECT_TRUE(window.ChooseMenu(kPreferences));
    CDialog::SetModalDriver(nullptr);
    CFontDialog::SetResponder(nullptr);
    return outcome;
}

TEST(ScriptingPage, FontChoiceAndImportsReachTheProgramAfterOK)
{
    struct Case
    {
        int nLevel;
        int nSwfVersion;
        INT_PTR fontAnswer;
        bool bImportsShown;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, 8, IDOK, false},       // ActionScript 1/2: only the font row
        {QX_SKILL_ADVANCED, 9, IDOK, true},
        {QX_SKILL_HTML5_KEYFRAMES, 9, IDOK, false},
        {QX_SKILL_ADVANCED, 9, IDCANCEL, true},    // a cancelled chooser changes nothing
    };
    for (const Case& c : cases) {
        qxtest::ProgramWindow window(c.nLevel);
        CZivApp* pApp = QxGetZivApp();
        ASSERT_NE(nullptr, pApp);
        pApp->m_strScriptFontName = "Courier New";
        pApp->nScriptFontSize = 10;
        pApp->nScriptFontWeight = 500;
        pApp->bScriptItalic = FALSE;
        window.Doc()->m_nSwfVersion = c.nSwfVersion;
        window.Doc()->m_DefaultImports[0] = 0;

        const Outcome outcome = RunScriptingPage(window, c.fontAnswer);
        ASSERT_TRUE(outcome.bOpened);
        EXPECT_EQ(c.bImportsShown, outcome.bImportsShown) << c.nLevel << " " << c.nSwfVersion;
        if (c.fontAnswer == IDOK) {
            EXPECT_EQ("DejaVu Sans Mono, 10points", std::string(outcome.description));
            EXPECT_EQ("DejaVu Sans Mono", std::string(pApp->m_strScriptFontName));
            EXPECT_EQ(10, pApp->nScriptFontSize);
            EXPECT_EQ(700, pApp->nScriptFontWeight);
            EXPECT_TRUE(pApp->bScriptItalic);
        } else {
            EXPECT_EQ("Courier New, 10points", std::string(outcome.description));
            EXPECT_EQ("Courier New", std::string(pApp->m_strScriptFontName));
            EXPECT_EQ(500, pApp->nScriptFontWeight);
            EXPECT_FALSE(pApp->bScriptItalic);
        }
        EXPECT_EQ(c.bImportsShown ? 1 : 0, window.Doc()->m_DefaultImports[0]);
    }
}

} // namespace

// The player's ActionScript 3 names that scripts may use follow the version
// chosen in the export settings: version 10 brings its classes (Shader),
// a move down to ActionScript 1/2 keeps the names, and version 9 takes the
// version 10 names away again. Cancel changes nothing.
#include "app/ExportSettingsDlg.h"
#include "app/ZivDoc.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxtest::Messages;

constexpr UINT kExportSettings = 33181;

TEST(AS3CatalogueVersion, TheExportSettingsVersionDecidesWhichPlayerNamesAreKnown)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_nSwfVersion = 9;
    doc->UpdateAS3CatalogueForVersion();
    ASSERT_EQ(9, doc->GetAS3CatalogueVersion());

    struct Step
    {
        const char* pszEntry;
        UINT button;
        int nVersion;          // the movie's afterwards
        bool bShaderKnown;
    };
    const Step steps[] = {
        {"10 - ActionScript 3.0", IDCANCEL, 9, false},
        {"10 - ActionScript 3.0", IDOK, 10, true},
        {"8 - ActionScript 1.0", IDOK, 8, true},
        {"9 - ActionScript 3.0", IDOK, 9, false},
        {"16 - ActionScript 3.0", IDOK, 16, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.pszEntry) + (s.button == IDOK ? ", OK" : ", Cancel"));
        CString chosen;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pSettings = dynamic_cast<CExportSettingsDlg*>(&d)) {
                Messages().Clear();
                Messages().QueueAnswer(IDYES);
                qxtest::Choose(pSettings->m_sheet.m_swfPage, CSwfSettingsPage::IDC_VERSION, s.pszEntry);
                chosen = qxtest::Selected(pSettings->m_sheet.m_swfPage, CSwfSettingsPage::IDC_VERSION);
                qxtest::Click(d, s.button);
            }
        });
        ASSERT_TRUE(window.ChooseMenu(kExportSettings));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString(s.pszEntry), chosen);
        EXPECT_EQ(s.nVersion, doc->m_nSwfVersion);
        CString package = "none";
        EXPECT_EQ(s.bShaderKnown, doc->LookupAS3Catalogue("Shader", package) != FALSE);
        EXPECT_EQ(std::string(s.bShaderKnown ? "flash.display" : "none"), std::string(package));
    }
}

} // namespace

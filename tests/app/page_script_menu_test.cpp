// The page script is reached from the menus of both HTML5 levels (the
// keyframe level's Movie menu, the jQuery Mobile level's Pages menu) and
// what is typed there becomes the document's page script.
#include "actions/JavascriptJQuery.h"
#include "app/AddJQueryJavascript.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kInsertCustomJavascript = 33329;

TEST(PageScriptMenu, BothHtml5LevelsEditThePageScript)
{
    for (const int level : {QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(level);
        qxtest::ProgramWindow w(level);
        ASSERT_NE(w.MenuEntry(kInsertCustomJavascript), nullptr);
        int shown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pDialog = dynamic_cast<CAddJQueryJavascript*>(&d)) {
                ++shown;
                pDialog->SetDlgItemText(CAddJQueryJavascript::IDC_SCRIPT, "console.log(1);");
                pDialog->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        ASSERT_TRUE(w.ChooseMenu(kInsertCustomJavascript));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(shown, 1);
        auto* pScript = dynamic_cast<CJavascriptJQuery*>(w.Doc()->GetJQueryScript());
        ASSERT_NE(pScript, nullptr);
        EXPECT_EQ(std::string(pScript->m_strScript), "console.log(1);");
    }
}

} // namespace

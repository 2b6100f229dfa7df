// The list of the movie's outside files is reached from each level's menu of
// the movie (the jQuery Mobile level's pages) and with Ctrl+D.
#include "publish/dialogs/DependencyDlg.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kMovieDependencies = 33070;

TEST(MovieDependenciesMenu, EachLevelOffersTheListInItsMenuAndOnCtrlD)
{
    const struct
    {
        int nLevel;
        const char* text;
    } cases[] = {{QX_SKILL_ADVANCED, "Movie &Dependencies...\tCtrl+D"},
                 {QX_SKILL_HTML5_KEYFRAMES, "Movie &Dependencies...\tCtrl+D"},
                 {QX_SKILL_JQUERY_MOBILE, "Dependen&cies...\tCtrl+D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLevel);
        qxtest::ProgramWindow w(c.nLevel);
        QAction* pEntry = w.MenuEntry(kMovieDependencies);
        ASSERT_NE(nullptr, pEntry);
        EXPECT_EQ(std::string(c.text), pEntry->text().toStdString());
        int nShown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CDependencyDlg*>(&d))
                ++nShown;
        });
        EXPECT_TRUE(w.ChooseMenu(kMovieDependencies));
        EXPECT_EQ(1, nShown);
        w.PressKey(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(2, nShown);
        CDialog::SetModalDriver(nullptr);
    }
}

} // namespace

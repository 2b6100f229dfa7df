// The drawers of every palette with drawers, opened as the author opens
// them (a press on the button's drawer mark): each entry has its handler;
// a button whose drawer offers nothing that runs is grey.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/IdleUpdate.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qxtest::PumpEvents;

bool Handled(CMainFrame* f, UINT nID)
{
    AFX_CMDHANDLERINFO info;
    return f->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
}

TEST(PaletteDrawers, EveryEntryIsHandledAndAGreyButtonsDrawerHasNothingToRun)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(nLevel);
        qxtest::ProgramWindow w(nLevel);
        CMainFrame* f = w.Frame();
        ASSERT_NE(f, nullptr);
        QxGetZivApp()->nIconSubmenu = 0; // drawers as pop-up menus
        CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(f);
        ASSERT_NE(pPalette, nullptr);
        const BOOL bHtml5 = nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_JQUERY_MOBILE;
        int nDrawers = 0;
        for (UINT nButton : pPalette->GetButtonIds()) {
            CToolbarBtn* pButton = pPalette->GetButton(nButton);
            if (!pButton->HasDrawer())
                continue;
            SCOPED_TRACE(nButton);
            f->m_nCurrentTool = 0;
            f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
            if (!pButton->IsWindowEnabled()) {
                // Grey: nothing of its drawer can run.
                for (UINT nID : CMainFrame::DrawerCommandsOf(nButton, bHtml5))
                    EXPECT_FALSE(QxIsCommandEnabled(f, nID)) << nID;
                continue;
            }
            const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
                [&] { qxtest::OpenDrawerByMark(pButton); }, 0);
            PumpEvents();
            ASSERT_TRUE(offered.bShown);
            ++nDrawers;
            ASSERT_EQ(offered.entries.size(), offered.enabled.size());
            for (size_t i = 0; i < offered.entries.size(); ++i) {
                const UINT nID = offered.entries[i].first;
                EXPECT_TRUE(Handled(f, nID)) << nID << " " << offered.entries[i].second;
            }
        }
        EXPECT_GT(nDrawers, 3);
    }
}

} // namespace

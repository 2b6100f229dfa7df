// How the import commands of the palette's import drawer open, whatever
// the answer to their first dialog: the command is the current tool while
// that dialog is open, the import button then shows and sends the import
// chosen last, the tool ends on Select/Move, and from the wizards' level
// the imports first switch to the basic level.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <vector>

namespace import_opening_steps_test {

constexpr UINT kImportImage = 32979, kImportVector = 32978, kImportSwf = 635, kImportFlv = 33195;
constexpr UINT kImportGif = 6176, kImport3D = 6177;
constexpr UINT kSelectMove = 32882;
constexpr UINT kImportsButton = 1461;

// Chooses the import as the author does: in a menu of the window when one
// offers it, else in the drawer of the palette's import button. False when
// neither offers it enabled.
bool ChooseImport(qxtest::ProgramWindow& window, UINT nID)
{
    CMainFrame* f = window.Frame();
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    if (QAction* pEntry = window.MenuEntry(nID); pEntry && pEntry->isEnabled()) {
        const bool bChosen = window.ChooseMenu(nID);
        qxtest::PumpEvents();
        return bChosen;
    }
    return qxtest::ChooseInPaletteDrawer(f, kImportsButton, nID);
}

// Cancels every dialog and file chooser the command shows, noting the
// current tool (and the skill level, when asked) while each is open.
struct CancelEverything
{
    explicit CancelEverything(CMainFrame* f, std::vector<int>* pLevels = nullptr)
    {
        const auto note = [this, f, pLevels] {
            tools.push_back(f->m_nCurrentTool);
            if (pLevels)
                pLevels->push_back(QxApp().nSkillLevel);
        };
        CDialog::SetModalDriver([note](CDialog& d) {
            note();
            qxtest::Click(d, IDCANCEL);
        });
        CFileDialog::SetResponder([note](CFileDialog&) {
            note();
            return IDCANCEL;
        });
    }
    ~CancelEverything()
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
    }
    std::vector<int> tools;
};

TEST(ImportOpeningSteps, TheImportButtonSendsTheImportChosenLast)
{
    qxtest::ProgramWindow window(QX_SKILL_ADVANCED);
    CMainFrame* f = window.Frame();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(window.Doc()->OnNewDocument());
    // In turn, so that each import re-points a button that sent another.
    for (UINT nID : {kImportVector, kImportSwf, kImportFlv, kImportGif, kImport3D, kImportImage}) {
        SCOPED_TRACE(nID);
        qxtest::Messages().Clear();
        qxtest::Messages().QueueAnswer(IDNO);   // the movie stays as it is
        std::vector<int> tools;
        {
            CancelEverything cancel(f);
            ASSERT_TRUE(ChooseImport(window, nID));
            tools = cancel.tools;
        }
        ASSERT_NE(nullptr, f->m_pToolsA);
        EXPECT_EQ(nID, f->m_pToolsA->GetButtonCommand(kImportsButton));
        for (int nTool : tools)
            EXPECT_EQ(static_cast<int>(nID), nTool);
        EXPECT_EQ(static_cast<int>(kSelectMove), f->m_nCurrentTool);
    }
}

TEST(ImportOpeningSteps, FromTheWizardsLevelTheImportsSwitchToTheBasicLevelFirst)
{
    // The imports the wizards' level offers (in its File menu).
    for (UINT nID : {kImportImage, kImportVector}) {
        SCOPED_TRACE(nID);
        qxtest::ProgramWindow window(QX_SKILL_WIZARDS);
        ASSERT_NE(nullptr, window.Frame());
        std::vector<int> levels;
        {
            CancelEverything cancel(window.Frame(), &levels);
            ASSERT_TRUE(ChooseImport(window, nID));
        }
        // Already while the file is asked for.
        EXPECT_EQ(std::vector<int>{QX_SKILL_BASIC}, levels);
        EXPECT_EQ(QX_SKILL_BASIC, QxApp().nSkillLevel);
    }
}

} // namespace import_opening_steps_test

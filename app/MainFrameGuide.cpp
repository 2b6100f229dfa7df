// Help > Interactive Tutorial...: the tutorial wizard opens at the top left
// of the screen beside the canvas; the list windows go away while it is open
// and come back when it closes (command 953, app/MainFrameWindows.cpp).
#include "app/HelpCommands.h"

#include "app/GuideWizard.h"
#include "app/MainFrame.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kInteractiveTutorial = 33220;

void OpenTutorial(CMainFrame* pFrame)
{
    if (pFrame->m_bPlaying || pFrame->m_bBonesMode || pFrame->m_bGuideOpen || pFrame->m_pGuideWizard)
        return;
    pFrame->m_bGuideOpen = 1;
    auto* pWizard = new CGuideWizard(pFrame, "", nullptr, 0);
    pWizard->SetWizardMode(330, 61);
    if (!pWizard->Create(pFrame)) {
        delete pWizard;
        pFrame->m_bGuideOpen = 0;
        return;
    }
    pFrame->m_pGuideWizard = pWizard;
    pWizard->ShowWindow(SW_SHOW);
    pFrame->CloseListWindows();
    if (CZivView* pView = pFrame->GetView())
        pView->SetFocus();
}

} // namespace

std::vector<QxCommandEntry> QxGuideCommands(CMainFrame* pFrame)
{
    return {{kInteractiveTutorial, [pFrame] { OpenTutorial(pFrame); },
             [pFrame](CCmdUI* pCmdUI) {
                 pCmdUI->Enable(!pFrame->m_bPlaying && !pFrame->m_bBonesMode && !pFrame->m_bGuideOpen);
             }}};
}

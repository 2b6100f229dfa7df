// Help > Simple Task Assistant, which turns a beginner's task into the
// command that does it; Objects > Space Evenly (horizontally, vertically,
// and both directions, which has no menu entry of its own); and the check
// that features made for ActionScript 3 movies run before: an older movie is
// offered the change of export version first.
#include "app/FlashVersionSwitch.h"
#include "app/MainFrame.h"

#include "app/DocMovieCommands.h"
#include "app/SimpleTasksDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "swf/ExportSwf.h"
#include "tools/GlobalOps.h"

#include <functional>
#include <iterator>
#include <utility>

namespace {

constexpr UINT kSpaceHorizontally = 33237, kSpaceVertically = 33238, kSpaceBoth = 33239;
constexpr UINT kSimpleTaskAssistant = 33219;

// The commands the tasks post. "Properties" opens the properties panel, and
// only while it is closed (the command toggles it); the fill command too
// waits for a closed panel.
constexpr UINT kImportImage = 32979, kAddText = 136, kProperties = 32952, kActionsOverview = 32907,
               kFillSelected = 113, kToggleButton = 32946, kButtonStates = 503, kAddFrame = 860,
               kPlayMovie = 496, kHtml5Code = 33270, kWebPageWizard = 33216;

// The command of each task, in the order of the choosers' lists
// (app/SimpleTasksDlg.h); 0: the web-page command of the skill level.
const UINT kTasks[] = {
    kImportImage,     // Add image
    kAddText,         // Add text
    kProperties,      // Add button sound or action
    kActionsOverview, // Add frame sound or action
    kProperties,      // Apply effect
    kFillSelected,    // Change object color
    kProperties,      // Change object properties
    kToggleButton,    // Convert to button
    kButtonStates,    // Create over/down button state
    kProperties,      // Edit button over state
    kProperties,      // Edit button down state
    kAddFrame,        // Lengthen movie
    kPlayMovie,       // Play movie
    0,                // Add movie to web page
};
const UINT kJQueryTasks[] = {
    kImportImage,  // Add image
    kAddText,      // Add text
    kProperties,   // Apply effect
    kFillSelected, // Change object color
    kProperties,   // Change object properties
    kPlayMovie,    // Play movie
    kHtml5Code,    // Add movie to web page
};

template <class Space> void RunSpacing(CMainFrame* pFrame)
{
    if (pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(1, 1);
    pFrame->m_nCurrentOverlay = 0;
    pFrame->m_bSelectionMarked = 0;
    Space edit(pFrame);
    edit.Execute();
    pFrame->UpdateSelectionState();
    pFrame->RefreshPropertiesPanel();
}

} // namespace

void CMainFrame::OnSimpleTaskAssistant()
{
    if (m_bPlaying || m_bBonesMode)
        return;
    const int nLevel = QxApp().nSkillLevel;
    const bool bJQuery = nLevel == QX_SKILL_JQUERY_MOBILE;
    const UINT* pTasks = bJQuery ? kJQueryTasks : kTasks;
    const int nTasks = bJQuery ? static_cast<int>(std::size(kJQueryTasks)) : static_cast<int>(std::size(kTasks));
    CSimpleTasksDlg simple;
    CSimpleTasksJQuery jquery;
    CTaskChooserDlg& dialog = bJQuery ? static_cast<CTaskChooserDlg&>(jquery) : simple;
    if (dialog.DoModal() != IDOK || dialog.m_nChosen < 0 || dialog.m_nChosen >= nTasks)
        return;
    UINT nCommand = pTasks[dialog.m_nChosen];
    if (nCommand == 0)
        nCommand = nLevel == QX_SKILL_HTML5_KEYFRAMES ? kHtml5Code : kWebPageWizard;
    if ((nCommand == kProperties || nCommand == kFillSelected) && m_pPropertiesDlg)
        return;
    PostMessage(WM_COMMAND, nCommand, 0);
}

void CMainFrame::MapSpacingCommands()
{
    MapCommand(kSimpleTaskAssistant, &CMainFrame::OnSimpleTaskAssistant);
    MapUpdate(kSimpleTaskAssistant, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });

    // Spacing needs three objects: the two outer ones stay where they are.
    const auto rule = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && HasThreeSelected());
    };
    const auto map = [this, &rule](UINT nID, std::function<void()> run) {
        MapCommand(nID, std::move(run));
        MapUpdate(nID, rule);
    };
    map(kSpaceHorizontally, [this] { RunSpacing<CGlobalSpaceHorizontally>(this); });
    map(kSpaceVertically, [this] { RunSpacing<CGlobalSpaceVertically>(this); });
    map(kSpaceBoth, [this] { RunSpacing<CGlobalSpaceBoth>(this); });
}

BOOL CMainFrame::EnsureAS3Movie()
{
    CZivDoc* pDoc = GetDocument();
    return pDoc && MoveToAS3([pDoc] { return QxConfirmFlashVersionSwitch(*pDoc, 8, 9); });
}

BOOL CMainFrame::EnsureAS3MovieForComponents()
{
    CZivDoc* pDoc = GetDocument();
    return pDoc && MoveToAS3([pDoc] { return pDoc->ConfirmVersionChange(8, 9); });
}

BOOL CMainFrame::MoveToAS3(const std::function<BOOL()>& confirm)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    if (pDoc->IsAS3()) {
        pDoc->SetModifiedFlag(TRUE);
        return TRUE;
    }
    if (!confirm())
        return FALSE;
    pDoc->m_nSwfVersion = 9;
    pDoc->m_nSwfVersionWord = 9;
    // Actions on objects have no place in an ActionScript 3 movie: they go,
    // after a copy of the project is kept, and the author gets their code.
    QxRemoveAS1CodeAfterBackup(*pDoc);
    pDoc->SetModifiedFlag(TRUE);
    RefreshPropertiesPanel();
    return TRUE;
}

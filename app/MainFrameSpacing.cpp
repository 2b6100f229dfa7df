// Objects > Space Evenly (horizontally, vertically, and both directions,
// which has no menu entry of its own) and the check that features made for
// ActionScript 3 movies run before: an older movie is offered the change of
// export version first.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "tools/GlobalOps.h"

#include <functional>
#include <utility>

namespace {

constexpr UINT kSpaceHorizontally = 33237, kSpaceVertically = 33238, kSpaceBoth = 33239;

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

// The question before a movie becomes an ActionScript 3 movie: what the
// change from SWF 8 to SWF 9 means for it.
const char* const kAS3Question =
    "This feature needs an ActionScript 3 movie. Is it OK to change the Flash export version from 8 to 9?\n\n"
    "Components of the movie are converted to their Flash 9 versions, and ActionScript 1/2 actions cannot be "
    "used at version 9: scripts have to be converted by hand.";

} // namespace

void CMainFrame::MapSpacingCommands()
{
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
    if (!pDoc)
        return FALSE;
    if (pDoc->IsAS3()) {
        pDoc->SetModifiedFlag(TRUE);
        return TRUE;
    }
    if (AfxMessageBox(kAS3Question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // The SWF writer takes the document's version at the start of each file.
    pDoc->m_nSwfVersion = 9;
    pDoc->SetModifiedFlag(TRUE);
    RefreshPropertiesPanel();
    return TRUE;
}

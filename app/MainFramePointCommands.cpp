// Points > Append to Line: chooses the tool that extends a line at its one
// selectable end.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Cursor.h"
#include "tools/PointEdits.h"

namespace {

constexpr UINT kAppendToLine = 32883;

HCURSOR PointCursor(UINT nResource)
{
    HCURSOR hCursor = AfxLoadCursor(nResource);
    return hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
}

} // namespace

void CMainFrame::MapPointCommands()
{
    MapCommand(kAppendToLine, &CMainFrame::OnAppendToLine);
    MapUpdate(kAppendToLine, &CMainFrame::OnUpdateAppendToLine);
}

void CMainFrame::OnAppendToLine()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 0);
    // Nothing to extend in an empty key frame (a palette button sends the
    // command whatever the menu's state).
    if (!HasObjectsInFrame())
        return;
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    m_nCurrentTool = static_cast<int>(kAppendToLine);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = PointCursor(193);
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateAppendToLine(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    pCmdUI->Enable(!m_bPlaying && (m_bPointsSelected || m_bObjectsSelected) &&
                   PointEdits::CanAppendToLine(pFrame, m_bPointsSelected));
    pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(kAppendToLine));
}

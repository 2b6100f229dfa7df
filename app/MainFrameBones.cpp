// The main window's side of the bones tools: the bones palette it makes and
// shows, the fill and effect windows it closes for the bones colour picker,
// and Share Joints between Bones, which chooses the join-points tool.
#include "app/MainFrame.h"

#include "app/BonesDialogs.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Cursor.h"

namespace {

constexpr UINT kShareJoints = 553;

} // namespace

void CMainFrame::MapBonesCommands()
{
    MapCommand(kShareJoints, &CMainFrame::OnShareJoints);
    MapUpdate(kShareJoints, &CMainFrame::OnUpdateShareJoints);
}

void CMainFrame::OpenBonesPalette()
{
    if (m_pBonesTools) {
        CWnd* pOld = m_pBonesTools;
        m_pBonesTools = nullptr;
        pOld->DestroyWindow(); // the palette deletes itself
    }
    auto* pPalette = new CBonesToolsDlg(this);
    if (!pPalette->Create(CBonesToolsDlg::kTemplate, this)) {
        delete pPalette;
        return;
    }
    m_pBonesTools = pPalette;
    pPalette->ShowWindow(SW_SHOWNA);
}

void CMainFrame::CloseFillDialogs()
{
    if (m_pFillDlg)
        m_pFillDlg->ShowWindow(SW_HIDE);
    m_bFillDlgOpen = 0;
    if (m_pDropShadowDlg)
        m_pDropShadowDlg->ShowWindow(SW_HIDE);
}

void CMainFrame::OnShareJoints()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    m_nCurrentTool = static_cast<int>(kShareJoints);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_CROSS);
    PublishCanvasState();
}

void CMainFrame::OnUpdateShareJoints(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    pCmdUI->Enable(!m_bPlaying && pKey && pKey->GetShapeCount() > 1);
    pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(kShareJoints));
}

/*
 * Shows a small modal list of one scene's key frames and leaves the pick in m_nScene and
 * m_nChosen. The constructor splits the movie-wide frame number into these two, OnInitDialog fills
 * the scene box, and FillFrames asks SceneFrames for the range to list. A scene change stores the
 * new scene and refills the list; a click on a line stores its index and ends the dialog. Without
 * a main frame or document the list stays empty.
 */
#include "panels/ScriptFramesDlg.h"

#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "platform/Controls.h"

#include <algorithm>

CScriptFramesDlg::CScriptFramesDlg(int x, int y, CMainFrame* pMainFrame, int nFrame, UINT nIDTemplate)
    : CDialog(nIDTemplate, pMainFrame), m_pMainFrame(pMainFrame), m_anchor(x, y)
{
    MapNotify(CBN_SELCHANGE, IDC_SCENES, &CScriptFramesDlg::OnSceneChanged);
    MapNotify(LBN_SELCHANGE, IDC_FRAMES, &CScriptFramesDlg::OnFrameChosen);
    // The scene whose frames hold the key frame, and its place there.
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (pDoc && pDoc->UsesScenes())
        for (int s = 0; s < pDoc->GetSceneCount(); ++s)
            if (nFrame >= pDoc->GetSceneFirstFrame(s) && nFrame < pDoc->GetSceneEndFrame(s)) {
                m_nScene = s;
                break;
            }
    // With scenes of 5 and 4 frames, frame 6 gives scene 1 and index 1. When no scene holds the
    // frame, m_nScene is still 0 and the index counts from that scene's start.
    m_nChosen = pDoc ? nFrame - pDoc->GetSceneFirstFrame(m_nScene) : nFrame;
}

void CScriptFramesDlg::BuildControls()
{
    const bool bScenes = HasSceneSelector();
    SetTemplate("Key Frames", 100, bScenes ? 110 : 94);
    CComboBox* pScenes = AddComboBox(IDC_SCENES, 2, 2, 96, 80);
    if (pScenes && !bScenes)
        pScenes->ShowWindow(SW_HIDE);
    // LBS_NOTIFY is what makes the list send LBN_SELCHANGE, on which OnFrameChosen depends.
    // Without the selector the list moves up 16 units and the template is 16 shorter.
    AddListBox(IDC_FRAMES, 2, bScenes ? 18 : 2, 96, 90, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
}

void CScriptFramesDlg::SceneFrames(CZivDoc* pDoc, int nScene, int& nFirst, int& nEnd)
{
    nFirst = 0;
    nEnd = pDoc ? pDoc->GetKeyFrameCount() : 0;
    if (!pDoc)
        return;
    // A lone scene counts every key frame of the movie.
    if (pDoc->GetSceneCount() == 1)
        if (CScene* pScene = pDoc->GetScene(0); pScene && pScene->GetFrameCount() != pDoc->GetKeyFrameCount()) {
            // Done ahead of the UsesScenes test, so that a document that does not use scenes is
            // corrected too.
            pScene->SetFrameCount(pDoc->GetKeyFrameCount());
            pDoc->SetModifiedFlag(TRUE);
        }
    if (!pDoc->UsesScenes())
        return;
    // Running sum of the frame counts: with counts 5, 4, 3 and nScene 1, nFirst becomes 5 and n
    // ends at 9, so the range is 5 to 8.
    int n = 0;
    for (int s = 0; s <= nScene && s < pDoc->GetSceneCount(); ++s) {
        const CScene* pScene = pDoc->GetScene(s);
        const int count = pScene ? pScene->GetFrameCount() : 0;
        if (s == nScene)
            nFirst = n;
        n += count;
    }
    // Stored counts can add up to more than the key frames present; the cap keeps the caller's
    // loop inside the document.
    nEnd = std::min(n, pDoc->GetKeyFrameCount());
}

BOOL CScriptFramesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (auto* pScenes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCENES)); pScenes && pDoc) {
        for (int s = 0; s < pDoc->GetSceneCount(); ++s) {
            CString name;
            if (const CScene* pScene = pDoc->GetScene(s))
                pScene->GetName(name);
            pScenes->AddString(name);
        }
        pScenes->SetCurSel(m_nScene);
    }
    FillFrames();
    // The left edge at x, the bottom of the client area at y.
    CRect rc, rcClient;
    GetWindowRect(&rc);
    GetClientRect(&rcClient);
    MoveWindow(m_anchor.x, m_anchor.y - rcClient.Height(), rc.Width(), rc.Height());
    return TRUE;
}

void CScriptFramesDlg::FillFrames()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FRAMES));
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pList || !pDoc)
        return;
    pList->ResetContent();
    int nFirst = 0, nEnd = 0;
    SceneFrames(pDoc, m_nScene, nFirst, nEnd);
    for (int f = nFirst; f < nEnd; ++f) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
        if (!pFrame)
            continue;
        CString line;
        // Numbers restart at 1 in each scene: frame 5 of a scene that starts at 5 is labelled as
        // 1.
        pFrame->GetLabel(line, f - nFirst + 1, TRUE);
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            if (const CAction* pAction = pFrame->GetAction(a); pAction && pAction->IsScript()) {
                line += " *";
                break;
            }
        const int nLine = pList->AddString(line);
        pList->SetItemDataPtr(nLine, pFrame);
    }
    // Selecting from code sends no LBN_SELCHANGE, so filling the list does not close the picker.
    pList->SetCurSel(m_nChosen);
}

void CScriptFramesDlg::OnSceneChanged()
{
    if (auto* pScenes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCENES)); pScenes && pScenes->GetCurSel() >= 0)
        m_nScene = pScenes->GetCurSel();
    FillFrames();
}

void CScriptFramesDlg::OnFrameChosen()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FRAMES));
    // A click beside every line chooses nothing.
    if (!pList || pList->GetCurSel() < 0)
        return;
    m_nChosen = pList->GetCurSel();
    // OnOK is overridden to do nothing, so the dialog is ended here directly, after the index is
    // stored.
    EndDialog(IDOK);
}

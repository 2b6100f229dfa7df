/*
 * Fills a list box with the names of the document's scenes and turns the selected row into
 * m_nPicked. Row numbers serve as scene indexes throughout, so the rows must stay in scene order,
 * and a click and the OK button both end in OnOK.
 */
#include "app/ScenePickDlg.h"

#include "app/ZivDoc.h"
#include "model/Scene.h"
#include "platform/Controls.h"

CScenePick::CScenePick(CZivDoc* pDoc, int nCurrentScene, int x, int y, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pDoc(pDoc), m_nCurrentScene(nCurrentScene), m_anchor(x, y)
{
    // A click on a scene chooses it at once.
    MapNotify(LBN_SELCHANGE, IDC_SCENES, &CScenePick::OnOK);
}

void CScenePick::BuildControls()
{
    SetTemplate("Scenes", 140, 120);
    AddListBox(IDC_SCENES, 7, 7, 126, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 28, 99, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 83, 99, 50, 14);
}

BOOL CScenePick::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCENES));
    if (pList && m_pDoc) {
        for (int i = 0; i < m_pDoc->GetSceneCount(); ++i) {
            // A null scene still adds a row, with an empty name; skipping it would shift the later
            // rows away from their scene indexes.
            CString name;
            if (const CScene* pScene = m_pDoc->GetScene(i))
                pScene->GetName(name);
            pList->AddString(name);
        }
        // A scene index past the list (or none) selects nothing.
        if (m_nCurrentScene >= 0 && m_nCurrentScene < m_pDoc->GetSceneCount())
            pList->SetCurSel(m_nCurrentScene);
    }
    CRect rc;
    GetWindowRect(rc);
    // Taking the width off the anchor puts the right edge there: with the anchor at x 500 and a
    // width of 210, the left edge lands at 290.
    MoveWindow(m_anchor.x - rc.Width(), m_anchor.y, rc.Width(), rc.Height());
    return TRUE;
}

void CScenePick::OnOK()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCENES));
    // GetCurSel answers a negative number when no row is selected.
    m_nPicked = pList ? pList->GetCurSel() : -1;
    if (m_nPicked < 0)
        m_nPicked = -1;
    CDialog::OnOK();
}

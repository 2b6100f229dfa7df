#include "panels/EaseInOutDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <algorithm>

CEaseInOutDlg::CEaseInOutDlg(ShapeByFrame* pShape, CMainFrame* pMainFrame, CZivDoc* pDoc)
    : CDialog(IDD, nullptr), m_pShape(pShape), m_pMainFrame(pMainFrame), m_pDoc(pDoc)
{
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CEaseInOutDlg::OnSelChange);
}

std::vector<int> CEaseInOutDlg::ListedEquations(BOOL bHtml5Level)
{
    std::vector<int> ids;
    for (int id = 0; id <= 15; ++id)
        ids.push_back(id);
    if (!bHtml5Level)
        ids.insert(ids.end(), {16, 17, 18});
    ids.insert(ids.end(), {19, 20, 21});
    if (!bHtml5Level)
        ids.insert(ids.end(), {25, 26, 27, 22, 23, 24});
    ids.insert(ids.end(), {28, 29, 30});
    return ids;
}

void CEaseInOutDlg::BuildControls()
{
    SetTemplate("Ease In/Out", 180, 283);
    AddListBox(IDC_LIST, 3, 3, 121, 268);
    AddButton("OK", IDOK, 127, 16, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 127, 33, 50, 14);
    AddStatic("* Requires many tweens for proper behavior", IDC_NOTE, 4, 273, 172, 8);
}

BOOL CEaseInOutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Saved.clear();
    CShapeParent* pDef = m_pShape ? m_pShape->GetParentShape() : nullptr;
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    for (int i = 0; pDef && pMovie && i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (ShapeByFrame* pState = pFrame ? pFrame->FindShapeByParent(pDef) : nullptr)
            m_Saved.emplace_back(pState, pState->GetEase());
    }
    m_nEasing = m_pShape ? m_pShape->GetEase() : 0;

    const CZivApp* pApp = QxGetZivApp();
    const BOOL bHtml5 = pApp && (pApp->nSkillLevel == QX_SKILL_HTML5_KEYFRAMES
                                 || pApp->nSkillLevel == QX_SKILL_JQUERY_MOBILE);
    m_Ids = ListedEquations(bHtml5);
    m_nSel = -1;
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    for (size_t row = 0; row < m_Ids.size(); ++row) {
        const int id = m_Ids[row];
        if (pList)
            pList->AddString(AfxLoadStringOr(kFirstName + static_cast<UINT>(id), ""));
        if (id == m_nEasing)
            m_nSel = static_cast<int>(row);
    }
    // An equation the list does not offer selects no row.
    if (pList)
        pList->SetCurSel(m_nSel);
    return TRUE;
}

void CEaseInOutDlg::OnSelChange()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_Ids.size()))
        return;
    m_nSel = nRow;
    m_nEasing = m_Ids[static_cast<size_t>(nRow)];
    if (m_pShape)
        m_pShape->SetEase(m_nEasing);
}

void CEaseInOutDlg::RestoreSavedEasings()
{
    for (const auto& [pState, nEase] : m_Saved)
        pState->SetEase(nEase);
}

void CEaseInOutDlg::OnOK()
{
    RestoreSavedEasings();
    EndDialog(IDOK);
}

void CEaseInOutDlg::OnCancel()
{
    RestoreSavedEasings();
    EndDialog(IDCANCEL);
}

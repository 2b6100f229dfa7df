#include "app/AddToGroupSelect.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"

#include <algorithm>

void CAddToGroupSelect::BuildControls()
{
    SetTemplate("Select Group", 161, 146);
    AddStatic("Select group to add to:", IDC_STATIC, 4, 4, 97, 8);
    AddListBox(IDC_GROUPS, 4, 15, 98, 64);
    AddButton("", IDC_THUMBNAIL, 4, 82, 98, 60, BS_OWNERDRAW);
    AddButton("Select", IDOK, 107, 15, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 107, 32, 50, 14);
}

BOOL CAddToGroupSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Thumbnail.SubclassDlgItem(IDC_THUMBNAIL, this);
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr;
    m_Thumbnail.m_crBackground = pDoc ? pDoc->m_crBackground : RGB(255, 255, 255);
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GROUPS));
    m_Groups.clear();
    for (int i = pFrame ? pFrame->GetShapeCount() - 1 : -1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        // Widget groups carry no group mark but are groups all the same.
        if (!pParent || !(pShape->IsMarked() || DYNAMIC_DOWNCAST(CShapeGroup, pShape)))
            continue;
        CString name;
        pParent->GetName(name);
        m_Groups.push_back(pParent);
        if (pList)
            pList->AddString(name);
    }
    if (!m_Groups.empty()) {
        m_nSelection = 0;
        if (pList)
            pList->SetCurSel(0);
        m_pChosenGroup = m_Groups.front();
        m_Thumbnail.m_pShape = pFrame->FindShapeByParent(m_pChosenGroup);
    }
    return TRUE;
}

void CAddToGroupSelect::OnSelChange()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_GROUPS));
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_Groups.size()))
        return;
    m_nSelection = nRow;
    m_pChosenGroup = m_Groups[static_cast<size_t>(nRow)];
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr;
    m_Thumbnail.m_pShape = pFrame ? pFrame->FindShapeByParent(m_pChosenGroup) : nullptr;
    if (m_Thumbnail.GetSafeHwnd())
        m_Thumbnail.Invalidate();
}

void CAddToGroupSelect::OnOK()
{
    // The list's cursor row is the choice, whether or not a notification came.
    OnSelChange();
    CDialog::OnOK();
}

#include "library/dialogs/ReplaceLibMovieClip.h"

#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CReplaceLibMovieClip, CDialog)

CReplaceLibMovieClip::CReplaceLibMovieClip(CZivProject* pProject, CZivMovie* pMovie, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pProject(pProject), m_pMovie(pMovie)
{
    MapNotify(CBN_SELCHANGE, IDC_WITH, &CReplaceLibMovieClip::OnChoose);
}

BOOL CReplaceLibMovieClip::CanReplace(const CZivMovie& replaced, const CZivMovie& candidate)
{
    if (&candidate == &replaced || !candidate.m_bButtonMovie != !replaced.m_bButtonMovie ||
        !candidate.m_bComponentMovie != !replaced.m_bComponentMovie)
        return FALSE;
    int bPlacesReplaced = 0, bPlacedByReplaced = 0;
    candidate.FindNestedMovie(&replaced, bPlacesReplaced);
    replaced.FindNestedMovie(&candidate, bPlacedByReplaced);
    return !bPlacesReplaced && !bPlacedByReplaced;
}

void CReplaceLibMovieClip::BuildControls()
{
    SetTemplate("Replace", 189, 43);
    AddStatic("With ", IDC_STATIC, 4, 7, 22, 9);
    AddComboBox(IDC_WITH, 28, 6, 92, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddButton("OK", IDOK, 135, 6, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 135, 23, 50, 14);
}

BOOL CReplaceLibMovieClip::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pMovie)
        SetWindowText("Replace Occurrences of " + m_pMovie->m_Description);
    auto* pWith = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WITH));
    for (int i = 0; pWith && m_pMovie && m_pProject && i < m_pProject->GetLibMovieClipCount(); ++i) {
        CZivMovie* pCandidate = m_pProject->GetLibMovieClip(i);
        if (!pCandidate || !CanReplace(*m_pMovie, *pCandidate))
            continue;
        const int n = pWith->AddString(pCandidate->m_Description);
        if (n >= 0)
            pWith->SetItemDataPtr(n, pCandidate);
    }
    return TRUE;
}

void CReplaceLibMovieClip::OnChoose()
{
    auto* pWith = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WITH));
    const int n = pWith ? pWith->GetCurSel() : CB_ERR;
    m_pReplacement = n >= 0 ? static_cast<CZivMovie*>(pWith->GetItemDataPtr(n)) : nullptr;
}

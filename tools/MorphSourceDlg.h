// CMorphSourceDlg ("Select Morph Source"): lists the definitions of the
// objects of the key frame before the owner's current key frame that the
// selected object could continue, so that the tween between the two key
// frames morphs one into the other. Row 0 is "None". A definition is
// offered unless it appears unselected from the current key frame on
// without also appearing selected there; one that appears selected is
// marked, and the last marked one is chosen at the start.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CMainFrame;
class CShapeParent;

class CMorphSourceDlg : public CDialog
{
public:
    static constexpr UINT IDD = 223;
    static constexpr UINT IDC_LIST = 4004;

    struct Candidate
    {
        CShapeParent* pParent;   // not owned
        BOOL bFoundSelected;
    };

    explicit CMorphSourceDlg(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd)
    {
        MapNotify(LBN_SELCHANGE, IDC_LIST, &CMorphSourceDlg::OnSelChange);
    }

    // The chosen row: 0 "None" (also for an empty list), i for candidate i - 1.
    int GetChosen() const { return m_nChosen; }
    const std::vector<Candidate>& GetCandidates() const { return m_Candidates; }

    CMainFrame* m_pOwner = nullptr;   // the main window, set before the dialog shows

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnSelChange();
    // FALSE when there is no previous key frame or it holds no object.
    BOOL FindCandidates();

    int m_nChosen = 0;
    std::vector<Candidate> m_Candidates;
};

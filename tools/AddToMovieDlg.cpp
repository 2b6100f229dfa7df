#include "tools/AddToMovieDlg.h"

namespace {

const char* const kChoiceTexts[] = {"Current frame", "All frames", "Current frame to last",
                                    "Current frame to next labelled frame", "Current frame to end of scene"};

} // namespace

CAddClipartOptionsDlg::CAddClipartOptionsDlg(UINT nTemplate, const CString& caption, CWnd* pParent)
    : CDialog(nTemplate == IDD_SCENES ? IDD_SCENES : IDD, pParent),
      m_nTemplate(nTemplate == IDD_SCENES ? IDD_SCENES : IDD), m_strCaption(caption)
{
}

void CAddClipartOptionsDlg::BuildControls()
{
    const int n = GetChoiceCount();
    SetTemplate(m_strCaption, 170, 30 + n * 14);
    for (int i = 0; i < n; ++i)
        AddButton(kChoiceTexts[i], IDC_FIRST_CHOICE + i, 12, 8 + i * 14, 150, 10,
                  i == 0 ? (BS_AUTORADIOBUTTON | WS_GROUP) : BS_AUTORADIOBUTTON);
    AddButton("Continue", IDOK, 60, 12 + n * 14, 50, 14, BS_DEFPUSHBUTTON);
}

void CAddClipartOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIRST_CHOICE, m_nChoice);
}

#include "tools/AddToMovieDlg.h"

#include "common/ContextHelpDlg.h"
#include "platform/Controls.h"

namespace {

const char* const kChoiceTexts[] = {"Current frame", "All frames", "Current frame to last",
                                    "Current frame to next labelled frame", "Current frame to end of scene"};

} // namespace

CAddClipartOptionsDlg::CAddClipartOptionsDlg(UINT nTemplate, const CString& caption, CWnd* pParent)
    : CDialog(nTemplate == IDD_SCENES ? IDD_SCENES : IDD, pParent),
      m_nTemplate(nTemplate == IDD_SCENES ? IDD_SCENES : IDD), m_strCaption(caption)
{
    MapCommand(IDC_HELP, [this] {
        CContextHelpDlg help(IDS_HELP, CContextHelpDlg::IDD, nullptr);
        help.DoModal();
    });
}

void CAddClipartOptionsDlg::BuildControls()
{
    const int n = GetChoiceCount();
    SetTemplate(m_strCaption, 180, 44 + n * 14);
    AddButton("help", IDC_HELP, 2, 1, 16, 14);
    AddButton("Add to", IDC_STATIC, 20, 4, 154, 14 + n * 14, BS_GROUPBOX);
    for (int i = 0; i < n; ++i)
        AddButton(kChoiceTexts[i], IDC_FIRST_CHOICE + i, 28, 16 + i * 14, 142, 10,
                  i == 0 ? (BS_AUTORADIOBUTTON | WS_GROUP) : BS_AUTORADIOBUTTON);
    AddButton("Continue", IDOK, 65, 24 + n * 14, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CAddClipartOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        static_cast<CButton*>(pHelp)->SetTip("Help");
    return TRUE;
}

void CAddClipartOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIRST_CHOICE, m_nChoice);
}

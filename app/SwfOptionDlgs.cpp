/*
 * Provides a one-check-box options dialog and a wizard page that only explains a problem. The
 * dialog's flag goes in through the constructor, which turns nonzero values into 1, and comes back
 * through the data exchange at OK. The page steers its wizard by setting the buttons when it
 * becomes active and by naming the page that Back leads to.
 */
#include "app/SwfOptionDlgs.h"

// ---------------------------------------------------------------------------
// CEditableSwfOptionsDlg

CEditableSwfOptionsDlg::CEditableSwfOptionsDlg(BOOL bUseSwfSize, CWnd* pParent)
    : CDialog(IDD, pParent), m_bUseSwfSize(bUseSwfSize ? 1 : 0)
{
}

void CEditableSwfOptionsDlg::BuildControls()
{
    SetTemplate("Options for Import SWF as an Editable Movie", 220, 62);
    AddButton("Use height and width of SWF", IDC_USE_SWF_SIZE, 10, 12, 150, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 104, 40, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 160, 40, 50, 14);
}

void CEditableSwfOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_USE_SWF_SIZE, m_bUseSwfSize);
}

// ---------------------------------------------------------------------------
// CSwfTooLargePage

IMPLEMENT_DYNCREATE(CSwfTooLargePage, CPropertyPage)

CSwfTooLargePage::CSwfTooLargePage() : CPropertyPage(IDD, "Animation Download is Slow") {}

void CSwfTooLargePage::BuildControls()
{
    SetTemplate(GetCaption(), 280, 140, WS_CHILD);
    AddStatic("The swf file is too large in size which is usually a result of the sound elements in the movie. "
              "Consider streaming the sound if it is attached to a frame (check stream option under file path) "
              "or resample it to a lower sampling rate.",
              IDC_EXPLANATION, 10, 10, 260, 60);
}

BOOL CSwfTooLargePage::OnSetActive()
{
    // The buttons belong to the sheet and are shared by its pages, so they are set on each
    // activation.
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}

LRESULT CSwfTooLargePage::OnWizardBack()
{
    // A page id sends the wizard to that page; 0 would mean the page before this one in the
    // sheet's order.
    return IDD_SYMPTOMS;
}

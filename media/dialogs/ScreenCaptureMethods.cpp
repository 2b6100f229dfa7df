/*
 * Offers two capture sources as radio buttons and exchanges the choice with m_nMethod. DDX_Radio
 * counts from the WS_GROUP button, so creation order gives 0 and 1; WS_GROUP on OK ends the group.
 */
#include "media/dialogs/ScreenCaptureMethods.h"

void CScreenCaptureMethods::BuildControls()
{
    SetTemplate("Screen Capture Methods", 230, 70);
    AddButton("Capture from web browser (frame intervals not precise)", IDC_BROWSER, 10, 10, 210, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Capture from internal player (motion scripts ignored)", IDC_INTERNAL, 10, 26, 210, 10,
              BS_AUTORADIOBUTTON);
    AddButton("OK", IDOK, 60, 48, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP);
    AddButton("Cancel", IDCANCEL, 120, 48, 50, 14);
}

void CScreenCaptureMethods::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_BROWSER, m_nMethod);
}

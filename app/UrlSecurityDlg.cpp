/*
 * Lays out a fixed warning with a check box and an OK button, and ties the box to a public member
 * through which a caller can preset and read the choice.
 */
#include "app/UrlSecurityDlg.h"

void CUrlSecurityDlg::BuildControls()
{
    SetTemplate("Http Urls with Local File Security", 260, 98);
    AddStatic("Your animation references web pages in other domains (e.g., http://). Exporting as Flash 8/9 "
              "with Local Playback Security set to Local may cause these pages not to display. Change the file "
              "security to Network in File > Export Settings.",
              IDC_STATIC, 7, 7, 246, 50);
    AddButton("Don't display again", IDC_DONT_SHOW, 7, 72, 120, 12, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 203, 77, 50, 14, BS_DEFPUSHBUTTON);
}

void CUrlSecurityDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Sets the box from the member when the dialog opens and writes 0 or 1 back when it saves.
    DDX_Check(pDX, IDC_DONT_SHOW, m_bDontShowAgain);
}

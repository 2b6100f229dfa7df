/*
 * Lays out a dialog with two radio groups and moves the choice in each to and from an integer
 * index, so a caller can preset m_nFormat and m_nScope and read them after OK.
 */
#include "media/dialogs/CaptureOptions.h"

void CCaptureOptions::BuildControls()
{
    SetTemplate("Screen Capture Options", 240, 130);
    AddButton("Save As", IDC_STATIC, 7, 7, 70, 62, BS_GROUPBOX);
    AddButton("BMP", IDC_BMP, 15, 20, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("JPG", IDC_JPG, 15, 34, 50, 10, BS_AUTORADIOBUTTON);
    AddButton("PNG", IDC_PNG, 15, 48, 50, 10, BS_AUTORADIOBUTTON);
    AddButton("Capture Scope", IDC_STATIC, 85, 7, 148, 62, BS_GROUPBOX | WS_GROUP);
    // The scope's radio group begins at "Current frame".
    AddButton("Current frame", IDC_CURRENT_FRAME, 93, 20, 130, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("All key frames", IDC_ALL_KEY_FRAMES, 93, 34, 130, 10, BS_AUTORADIOBUTTON);
    AddButton("All key frames and all tweens", IDC_ALL_FRAMES, 93, 48, 130, 10, BS_AUTORADIOBUTTON);
    AddStatic("Warning: saving all frames as BMPs can use considerable disk space", IDC_STATIC, 7, 78, 226, 18);
    AddButton("OK", IDOK, 65, 106, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP);
    AddButton("Cancel", IDCANCEL, 125, 106, 50, 14);
}

void CCaptureOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Radio is given the first button of a group and counts on to the next WS_GROUP, so the
    // values follow the order in BuildControls: PNG, the third button, gives 2.
    DDX_Radio(pDX, IDC_BMP, m_nFormat);
    DDX_Radio(pDX, IDC_CURRENT_FRAME, m_nScope);
}

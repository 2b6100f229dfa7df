// CAboutDlg: the About box of Help > About Mervolanth... It shows the
// program's picture, its name and version read from the program's version
// information, and the acknowledgements of the people and works whose
// contributions the program holds.
#pragma once

#include "common/PaintedPanel.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CAboutDlg)
public:
    static constexpr UINT IDD = 451;
    static constexpr UINT IDC_PICTURE = 312, IDC_VERSION = 1620, IDC_CREDITS = 1594;

    explicit CAboutDlg(CWnd* pParent = nullptr);

    // The version line of an executable: its product name, a blank and its
    // product version with "," as "." and without blanks, less its last
    // two characters (1, 9, 5, 0 shows as 1.9.5). Both parts are empty when
    // the file has no version information.
    static CString VersionLine(const CString& executable);
    // The product version as the line shows it: "," as ".", no blanks, the
    // last two characters dropped.
    static CString ShortVersion(const CString& productVersion);
    // The credits: four texts of the string table, a blank line apart.
    static CString CreditsText();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CBitmap m_Picture;
    CPaintedPanel m_PicturePanel;
};

#include "app/AboutDlg.h"

#include "app/ZivApp.h"
#include "common/FileVersionInfo.h"
#include "platform/DC.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

namespace {

// The acknowledgements: icons, clip art, components, imaging.
constexpr UINT kCredits[] = {21208, 2627, 2822, 3694};

// Where the picture stands, in dialog units.
constexpr int kPictureX = 7, kPictureY = 7, kPictureCx = 80, kPictureCy = 80;

} // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CAboutDlg::VersionLine(const CString& executable)
{
    CString name;
    CString version;
    CFileVersionInfo info;
    if (info.Create(executable)) {
        name = info.GetValue("ProductName");
        version = ShortVersion(info.GetValue("ProductVersion"));
    }
    return name + " " + version;
}

CString CAboutDlg::ShortVersion(const CString& productVersion)
{
    CString version = productVersion;
    version.Replace(",", ".");
    version.Remove(' ');
    return version.GetLength() > 2 ? version.Left(version.GetLength() - 2) : CString();
}

CString CAboutDlg::CreditsText()
{
    CString text;
    for (UINT nID : kCredits) {
        CString part;
        AfxLoadString(nID, part);
        if (nID != kCredits[0])
            text += "\r\n\r\n";
        text += part;
    }
    return text;
}

void CAboutDlg::BuildControls()
{
    SetTemplate("About", 305, 152);
    CRect rc(kPictureX, kPictureY, kPictureX + kPictureCx, kPictureY + kPictureCy);
    MapDialogRect(&rc);
    // The picture, centred in its place.
    m_PicturePanel.Create(rc, this, IDC_PICTURE, [this](CDC& dc, const CRect& rcClient) {
        CDibSection* pBits = m_Picture.GetSection();
        if (!pBits)
            return;
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        memory.SelectObject(pBits);
        dc.BitBlt((rcClient.Width() - m_Picture.GetWidth()) / 2, (rcClient.Height() - m_Picture.GetHeight()) / 2,
                  m_Picture.GetWidth(), m_Picture.GetHeight(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(static_cast<CDibSection*>(nullptr));
    });
    AddTemplateItem(IDC_PICTURE, kPictureX, kPictureY, kPictureCx, kPictureCy);
    AddEdit(IDC_VERSION, 95, 9, 203, 12, ES_AUTOHSCROLL | ES_READONLY);
    AddEdit(IDC_CREDITS, 95, 27, 203, 96, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER);
    AddButton("Close", IDOK, 248, 131, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption = "About Quillaxon";
    CZivApp::ReplaceProductName(caption);
    SetWindowText(caption);
    SetDlgItemText(IDC_CREDITS, CreditsText());
    // The version of the running program's own file; the line names the
    // product as the user knows it.
    CString line = VersionLine(SystemPath::ModuleFileName());
    CZivApp::ReplaceProductName(line);
    SetDlgItemText(IDC_VERSION, line);
    m_Picture.LoadBitmap(IDC_PICTURE);
    return TRUE;
}

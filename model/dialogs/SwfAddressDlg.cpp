#include "model/dialogs/SwfAddressDlg.h"

CSwfUrl::CSwfUrl(const CString& strUrl, int nWidth, int nHeight, CWnd* pParent)
    : CDialog(IDD, pParent), m_strUrl(strUrl.IsEmpty() ? CString("http://") : strUrl), m_nWidth(nWidth),
      m_nHeight(nHeight)
{
}

void CSwfUrl::BuildControls()
{
    SetTemplate("URL for Swf File", 298, 88);
    AddButton("OK", IDOK, 241, 6, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 241, 23, 50, 14);
    AddEdit(IDC_URL, 35, 6, 196, 14);
    AddStatic("Url", IDC_STATIC, 9, 9, 24, 8);
    AddStatic("Width", IDC_STATIC, 9, 27, 24, 8);
    AddStatic("Height", IDC_STATIC, 9, 45, 24, 8);
    AddEdit(IDC_WIDTH, 35, 24, 40, 14);
    AddEdit(IDC_HEIGHT, 35, 42, 40, 14);
    AddStatic("The width and height are for the current movie. You can change the numbers if you need to.",
              IDC_STATIC, 9, 65, 222, 18);
}

void CSwfUrl::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_URL), m_strUrl);
    DDX_Control(pDX, static_cast<int>(IDC_WIDTH), m_WidthEdit);
    DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_nWidth);
    DDX_Control(pDX, static_cast<int>(IDC_HEIGHT), m_HeightEdit);
    DDX_Text(pDX, static_cast<int>(IDC_HEIGHT), m_nHeight);
}

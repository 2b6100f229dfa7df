#include "components/dialogs/SlideContentDlg.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "components/SlidePage.h"
#include "panels/FillDlg.h"

BOOL CTextOverlayItem::Edit(CWnd* pParent)
{
    CTextOverlay dlg(m_strText, m_nX, m_nY, m_nHeight, m_nRadius, m_bFromBottom, m_strLink, m_crFill, m_crBorder,
                     pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    m_strText = dlg.m_strText;
    m_nX = dlg.m_nX;
    m_nY = dlg.m_nY;
    m_nHeight = dlg.m_nHeight;
    m_nRadius = dlg.m_nRadius;
    m_bFromBottom = dlg.m_bFromBottom;
    m_strLink = dlg.m_strLink;
    m_crFill = dlg.m_crFill;
    m_crBorder = dlg.m_crBorder;
    return TRUE;
}

CTextOverlay::CTextOverlay(const CString& text, int x, int y, int height, int radius, int bFromBottom,
                           const CString& link, COLORREF crFill, COLORREF crBorder, CWnd* pParent)
    : CDialog(4743, pParent), m_strText(text), m_nX(x), m_nY(y), m_nHeight(height), m_nRadius(radius),
      m_bFromBottom(bFromBottom ? 1 : 0), m_strLink(link), m_crFill(crFill), m_crBorder(crBorder)
{
    MapCommand(IDC_FILL, [this] { PickColor(m_FillBtn, m_crFill); });
    MapCommand(IDC_BORDER, [this] { PickColor(m_BorderBtn, m_crBorder); });
}

void CTextOverlay::BuildControls()
{
    SetTemplate("Text Overlay", 260, 196);
    AddStatic("Text", IDC_STATIC, 6, 6, 60, 8);
    AddEdit(IDC_TEXT, 6, 16, 248, 44, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("Box Surrounding Text", IDC_STATIC, 6, 64, 248, 86, BS_GROUPBOX);
    AddStatic("X position", IDC_STATIC, 14, 78, 50, 8);
    AddEdit(IDC_X, 66, 76, 40, 12);
    AddStatic("Y position", IDC_STATIC, 14, 94, 50, 8);
    AddEdit(IDC_Y, 66, 92, 40, 12);
    AddButton("From top", IDC_FROM_TOP, 112, 94, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("From bottom", IDC_FROM_BOTTOM, 166, 94, 60, 10, BS_AUTORADIOBUTTON);
    AddStatic("Height", IDC_STATIC, 14, 110, 50, 8);
    AddEdit(IDC_HEIGHT, 66, 108, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP);
    AddStatic("Corner radius", IDC_STATIC, 14, 126, 50, 8);
    AddEdit(IDC_RADIUS, 66, 124, 40, 12);
    AddStatic("Background color", IDC_STATIC, 130, 110, 70, 8);
    AddButton("", IDC_FILL, 204, 108, 20, 12, BS_OWNERDRAW);
    AddStatic("Border color", IDC_STATIC, 130, 126, 70, 8);
    AddButton("", IDC_BORDER, 204, 124, 20, 12, BS_OWNERDRAW);
    AddStatic("http:// Link (Optional)", IDC_STATIC, 6, 156, 90, 8);
    AddEdit(IDC_LINK, 96, 154, 158, 12);
    AddButton("OK", IDOK, 148, 176, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 204, 176, 50, 14);
}

BOOL CTextOverlay::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_FillBtn.SetColor(m_crFill);
    m_BorderBtn.SetColor(m_crBorder);
    return TRUE;
}

void CTextOverlay::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILL, m_FillBtn);
    DDX_Control(pDX, IDC_BORDER, m_BorderBtn);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Text(pDX, IDC_X, m_nX);
    DDV_MinMaxInt(pDX, m_nX, 0, 500);
    DDX_Text(pDX, IDC_Y, m_nY);
    DDV_MinMaxInt(pDX, m_nY, 0, 400);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 10, 400);
    DDX_Text(pDX, IDC_RADIUS, m_nRadius);
    DDV_MinMaxInt(pDX, m_nRadius, 0, 30);
    DDX_Radio(pDX, IDC_FROM_TOP, m_bFromBottom);
    DDX_Text(pDX, IDC_LINK, m_strLink);
}

void CTextOverlay::PickColor(CColorBtn& button, COLORREF& color)
{
    CBasicColorNoTransDlg picker(color, QxGetMainFrame());
    if (picker.DoModal() != IDOK)
        return;
    color = picker.GetColor();
    button.SetColor(color);
}

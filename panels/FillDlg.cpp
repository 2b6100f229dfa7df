#include "panels/FillDlg.h"

#include "app/MainFrame.h"
#include "model/Gradient.h"

IMPLEMENT_DYNAMIC(CFillDlg, CDialog)
IMPLEMENT_DYNAMIC(CBasicColorNoTransDlg, CFillDlg)

CFillDlg::CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_crColor(crColor)
{
}

CFillDlg::~CFillDlg() = default;

BOOL CFillDlg::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    // A few of the main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    return bResult;
}

void CFillDlg::TakePickedColor(COLORREF crColor, int nTransparency)
{
    m_crColor = crColor;
    m_nTransparency = nTransparency;
}

void CFillDlg::BuildRgbForm(LPCTSTR lpszCaption, bool bTransparency)
{
    SetTemplate(lpszCaption, 150, bTransparency ? 92 : 62);
    const struct
    {
        const char* label;
        UINT nID;
    } fields[] = {{"Red", kIdRed}, {"Green", kIdGreen}, {"Blue", kIdBlue}, {"Transparency", kIdTransparency}};
    int y = 7;
    for (const auto& field : fields) {
        if (field.nID == kIdTransparency && !bTransparency)
            break;
        AddStatic(field.label, IDC_STATIC, 7, y + 2, 46, 8);
        AddEdit(field.nID, 56, y, 30, 14);
        y += 18;
    }
    AddButton("OK", IDOK, 93, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 93, 24, 50, 14);
}

void CFillDlg::ExchangeRgb(CDataExchange* pDX, int& nRed, int& nGreen, int& nBlue, int* pTransparency)
{
    const struct
    {
        UINT nID;
        int* pValue;
    } fields[] = {{kIdRed, &nRed}, {kIdGreen, &nGreen}, {kIdBlue, &nBlue}, {kIdTransparency, pTransparency}};
    for (const auto& field : fields) {
        if (!field.pValue)
            break;
        DDX_Text(pDX, static_cast<int>(field.nID), *field.pValue);
        DDV_MinMaxInt(pDX, *field.pValue, 0, 255);
    }
}

void CFillDlg::TakePickedGradient(const CGradient& gradient)
{
    m_pPickedGradient.reset(gradient.Clone());
}

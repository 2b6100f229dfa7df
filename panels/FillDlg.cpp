#include "panels/FillDlg.h"

#include "model/Gradient.h"

IMPLEMENT_DYNAMIC(CFillDlg, CDialog)
IMPLEMENT_DYNAMIC(CBasicColorNoTransDlg, CFillDlg)

CFillDlg::CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_crColor(crColor)
{
}

CFillDlg::~CFillDlg() = default;

void CFillDlg::TakePickedColor(COLORREF crColor, int nTransparency)
{
    m_crColor = crColor;
    m_nTransparency = nTransparency;
}

void CFillDlg::TakePickedGradient(const CGradient& gradient)
{
    m_pPickedGradient.reset(gradient.Clone());
}

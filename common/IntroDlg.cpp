#include "common/IntroDlg.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CIntroDlg, CDialog)

CIntroDlg::CIntroDlg(UINT nIDTemplate, const CString& pagePath, int nPageWidth, int nPageHeight,
                     const CString& caption, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_strPage(pagePath), m_nPageWidth(std::max(0, nPageWidth)),
      m_nPageHeight(std::max(0, nPageHeight)), m_strCaption(caption)
{
    MapCommand(kReplayId, &CIntroDlg::OnReplay);
}

void CIntroDlg::BuildControls()
{
    // The layout is in pixels around the page; the builder takes dialog
    // units, so positions are converted with the dialog's own units.
    CRect units(0, 0, 4, 8);
    MapDialogRect(units);
    const double perX = std::max<LONG>(1, units.Width()) / 4.0;
    const double perY = std::max<LONG>(1, units.Height()) / 8.0;
    auto dlx = [perX](int px) { return static_cast<int>(px / perX + 0.5); };
    auto dly = [perY](int py) { return static_cast<int>(py / perY + 0.5); };

    constexpr int kMargin = 8, kButtonW = 88, kButtonH = 26, kGap = 10;
    const int nBrowserW = m_nPageWidth + 22, nBrowserH = m_nPageHeight + 3;
    const int nRowTop = kMargin + nBrowserH + kGap;
    const int nWidth = nBrowserW + 2 * kMargin, nHeight = nRowTop + kButtonH + kMargin;

    SetTemplate(m_strCaption, dlx(nWidth), dly(nHeight));
    m_browser.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(kMargin, kMargin, kMargin + nBrowserW, kMargin + nBrowserH),
                     this, kBrowserId);
    AddStatic("Animation missing?", kAnimationHintId, dlx(kMargin), dly(nRowTop + 5), dlx(180), dly(16));
    AddButton("Replay", kReplayId, dlx(nWidth - kMargin - 2 * kButtonW - kGap), dly(nRowTop), dlx(kButtonW),
              dly(kButtonH));
    AddButton("Close", IDOK, dlx(nWidth - kMargin - kButtonW), dly(nRowTop), dlx(kButtonW), dly(kButtonH),
              BS_DEFPUSHBUTTON);
}

BOOL CIntroDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    if (CWnd* pHint = GetDlgItem(kAnimationHintId))
        pHint->ShowWindow(m_bShowAnimationHint ? SW_SHOW : SW_HIDE);
    m_browser.Navigate(m_strPage);
    CenterWindow();
    return TRUE;
}

void CIntroDlg::OnReplay()
{
    m_browser.Navigate(m_strPage);
}

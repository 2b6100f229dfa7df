/*
 * Keeps one percentage in step across a text box, a pair of arrows and a slider. The text box is
 * the hub: arrow steps and slider moves are written into it, and OnTransparencyUpdate then checks
 * the text and passes the number to the arrows and m_nPercent. The slider gets its position in
 * OnInitDialog and from then on reports its movements through OnSliderMoved. On OK, DoDataExchange
 * reads the box again and checks the range.
 */
#include "app/ViewSpriteParentDlg.h"

#include "platform/Controls.h"

#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CViewParentTransSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CViewSpriteParent, CDialog)

namespace {

// The number at the start of a box's text, as atoi reads it from at most
// the first 9 characters.
int LeadingNumber(const CString& text)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so a long entry cannot
    // overflow. "12ab" gives 12 and an empty box gives 0.
    return std::atoi(text.Left(9));
}

CString Number(int n)
{
    return CString(std::to_string(n).c_str());
}

} // namespace

void CViewParentTransSlider::Init(CViewSpriteParent* pOwner, int nMin, int nMax, int nPos)
{
    m_pOwner = pOwner;
    SetRange(nMin, nMax, TRUE);
    SetPos(nPos);
}

void CViewParentTransSlider::OnValueChanged(int nValue)
{
    // Until Init has run there is no owner, and movements are dropped.
    if (m_pOwner)
        m_pOwner->OnSliderMoved(nValue);
}

CViewSpriteParent::CViewSpriteParent(BOOL bShow, int nPercent, CWnd* pParent)
    : CDialog(IDD, pParent), m_bShow(bShow ? 1 : 0), m_nPercent(nPercent)
{
    MapCommand(IDC_SHOW, &CViewSpriteParent::OnShow);
    MapNotify(EN_UPDATE, IDC_TRANSPARENCY, &CViewSpriteParent::OnTransparencyUpdate);
    AddCommandEntry(UDN_DELTAPOS, IDC_SPIN, IDC_SPIN, [this](UINT n) { OnSpin(n); });
}

void CViewSpriteParent::BuildControls()
{
    SetTemplate("View Semi-Transparently Movie Containing This Movie Clip", 260, 46);
    AddButton("Overlay movie", IDC_SHOW, 7, 8, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    AddStatic("Transparency", IDC_STATIC, 7, 28, 46, 8);
    AddEdit(IDC_TRANSPARENCY, 55, 25, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP);
    // The spin and the slider are created directly, so their dialog-unit rectangles must be turned
    // into pixels first. The spin's left edge, 85, is where the edit box ends (55 + 30).
    CRect rc(85, 25, 95, 39);
    MapDialogRect(&rc);
    m_spin.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_SPIN);
    rc = CRect(98, 25, 196, 39);
    MapDialogRect(&rc);
    m_slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_SLIDER);
    AddButton("OK", IDOK, 203, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    AddButton("Cancel", IDCANCEL, 203, 25, 50, 14, WS_TABSTOP);
}

void CViewSpriteParent::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SHOW, m_bShow);
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nPercent);
    DDV_MinMaxInt(pDX, m_nPercent, 0, 100);
}

BOOL CViewSpriteParent::OnInitDialog()
{
    // The exchange fills the box: nothing to correct or store yet.
    m_bSettingText = TRUE;
    CDialog::OnInitDialog();
    m_bSettingText = FALSE;
    m_slider.Init(this, 0, 100, m_nPercent);
    m_spin.SetRange(0, 100);
    m_spin.SetBuddy(GetDlgItem(IDC_TRANSPARENCY));
    m_spin.SetPos(m_nPercent);
    return TRUE;
}

void CViewSpriteParent::OnShow()
{
    m_bShow = m_bShow ? 0 : 1;
}

void CViewSpriteParent::OnSliderMoved(int nPos)
{
    SetDlgItemText(IDC_TRANSPARENCY, Number(nPos));
    m_spin.SetPos(nPos);
    m_nPercent = nPos;
}

void CViewSpriteParent::OnTransparencyUpdate()
{
    if (m_bSettingText)
        return;
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    const int nValue = LeadingNumber(text);
    if (nValue > 100 || nValue < 0) {
        // Writing the corrected text raises the update notification again; the flag makes that
        // nested call return at once.
        m_bSettingText = TRUE;
        SetDlgItemText(IDC_TRANSPARENCY, nValue > 100 ? "100" : "0");
        m_bSettingText = FALSE;
    }
    m_spin.SetPos(nValue);
    m_nPercent = nValue;
}

void CViewSpriteParent::OnSpin(UINT /*nID*/)
{
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    const int nValue = LeadingNumber(text) + m_spin.GetLastDelta();
    // The box's own handler keeps what lands there within 0 to 100.
    SetDlgItemText(IDC_TRANSPARENCY, Number(nValue));
    m_nPercent = nValue;
}

int QxTransparencyToPercent(int nTransparency)
{
    // Adding 0.5 before the cast rounds to the nearest percent for values from 0 up: 128 gives
    // 50.69 and so 50, 255 gives 100.5 and so 100.
    return static_cast<int>(static_cast<double>(nTransparency) * 100.0 / 255.0 + 0.5);
}

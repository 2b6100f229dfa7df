/*
 * Edits the drop shadow of shapes: on or off, two offsets, a direction, a transparency and a
 * colour. Offsets are held as magnitudes beside a direction from 0 to 3, and signs return only
 * when OK hands them to CGlobalDropShadow. The number boxes, spin buttons and slider keep each
 * other in step, with m_nUpdating stopping the dialog's own writes from coming back as user edits.
 * A preview changes the current key frame directly, so OK and Cancel both take it back before
 * anything else happens to the shadow.
 */
#include "panels/DropShadowDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/FillPreview.h"
#include "model/KeyFrame.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "tools/GlobalOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The main window's command that closes the fill and drop-shadow windows.
constexpr UINT kCloseFillAndEffect = 547;

// The signs of the offsets by direction.
constexpr int kSignX[4] = {1, -1, -1, 1};
// Read with kSignX, direction 0 is right and down, 1 left and down, 2 left and up, 3 right and up,
// as y grows downwards. DirectionOf must keep the same numbering.
constexpr int kSignY[4] = {1, 1, -1, -1};

} // namespace

// Asks the control for its position and ignores the message's own arguments, so every kind of
// scroll action is handled alike.
void CShadowTransSlider::HScroll(UINT /*nSBCode*/, UINT /*nPos*/)
{
    if (m_pDlg)
        m_pDlg->OnSliderMoved(GetPos());
}

void CShadowDirectionPicture::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = lpDrawItemStruct->hDC;
    if (!pDC)
        return;
    const CRect rc(lpDrawItemStruct->rcItem);
    pDC->FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
    // A square in the middle, its shadow a quarter of its size away.
    const int nSide = std::max(4, std::min(rc.Width(), rc.Height()) / 2);
    // In a 32 by 32 picture the square is 16 wide and starts 8 in from the left and top. The shift
    // is 4, so direction 1 puts the shadow at 4 across and 12 down.
    const int nShift = std::max(2, nSide / 4);
    const int x = rc.left + (rc.Width() - nSide) / 2, y = rc.top + (rc.Height() - nSide) / 2;
    const int d = std::clamp(m_nDirection, 0, 3);
    // The shadow is painted first so that the square covers the part where they overlap.
    pDC->FillSolidRect(x + kSignX[d] * nShift, y + kSignY[d] * nShift, nSide, nSide, RGB(96, 96, 96));
    pDC->FillSolidRect(x, y, nSide, nSide, RGB(0, 0, 255));
}

// Three nested fills make the frame: one pixel of black, two of white, then the colour. A 30 by 14
// button leaves 24 by 8 for the colour.
void CShadowColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = lpDrawItemStruct->hDC;
    if (!pDC)
        return;
    const CRect rc(lpDrawItemStruct->rcItem);
    pDC->FillSolidRect(rc, RGB(0, 0, 0));
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(inner, RGB(255, 255, 255));
    inner.DeflateRect(2, 2);
    pDC->FillSolidRect(inner, m_crColor);
}

// Offsets of -5 and 3 are stored as 5, 3 and direction 1. A transparency of 128 becomes 50
// percent, and both the original and its percentage are kept for Transparency(). Members are
// initialised in the order of their declaration, so m_nPercent has to be declared before
// m_nOpenedPercent, which copies it.
CDropShadowDlg::CDropShadowDlg(BOOL bOn, int x, int y, int nTransparency, COLORREF crColor, CMainFrame* pMainFrame)
    : CDialog(IDD, pMainFrame),
      m_bOn(bOn ? 1 : 0),
      m_nX(std::abs(x)),
      m_nY(std::abs(y)),
      m_nPercent(static_cast<int>(nTransparency * 100 / 255.0 + 0.5)),
      m_nDirection(DirectionOf(x, y)),
      m_nOpenedTransparency(nTransparency),
      m_nOpenedPercent(m_nPercent),
      m_crColor(crColor),
      m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_ON, &CDropShadowDlg::OnToggleOn);
    MapCommand(IDC_PREVIEW, &CDropShadowDlg::OnPreview);
    MapCommand(IDC_COLOR, &CDropShadowDlg::OnColor);
    MapNotifyRange(EN_CHANGE, IDC_X, IDC_Y, &CDropShadowDlg::OnEditChanged);
    MapNotifyRange(EN_CHANGE, IDC_PERCENT, IDC_PERCENT, &CDropShadowDlg::OnEditChanged);
    for (UINT nSpin : {IDC_X_SPIN, IDC_Y_SPIN, IDC_PERCENT_SPIN})
        MapNotifyRange(UDN_DELTAPOS, nSpin, nSpin, &CDropShadowDlg::OnSpinDelta);
}

int CDropShadowDlg::DirectionOf(int x, int y)
{
    if (x > 0 && y > 0)
        return 0;
    if (x < 0 && y > 0)
        return 1;
    if (x < 0 && y < 0)
        return 2;
    if (x > 0 && y < 0)
        return 3;
    return 0;
}

int CDropShadowDlg::SignedX() const
{
    // The clamp keeps the index inside the table if no radio button is chosen and m_nDirection is
    // -1.
    return kSignX[std::clamp(m_nDirection, 0, 3)] * m_nX;
}

int CDropShadowDlg::SignedY() const
{
    return kSignY[std::clamp(m_nDirection, 0, 3)] * m_nY;
}

// Several of the 256 levels share one percentage, so converting back could alter a value the user
// never touched. Opened at 128 and left at 50 percent, it returns 128 exactly.
int CDropShadowDlg::Transparency() const
{
    return m_nPercent == m_nOpenedPercent ? m_nOpenedTransparency : QxPercentToTransparency(m_nPercent);
}

void CDropShadowDlg::BuildControls()
{
    SetTemplate("Add Drop Shadow", 232, 150);
    // Controls created by hand need pixels, so this converts from dialog units. AddTemplateItem
    // gets the same numbers unconverted.
    const auto place = [this](int x, int y, int cx, int cy) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        return rc;
    };
    AddButton("Drop Shadow ", IDC_ON, 10, 4, 70, 10, BS_AUTOCHECKBOX);
    AddStatic("Direction", IDC_STATIC, 10, 20, 60, 8);
    // The radio buttons in the order of their ids, which is the order of
    // the directions; on the dialog they stand 1301, 1303, 1304, 1302.
    const int nColumn[4] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const UINT nId = IDC_DIRECTION + static_cast<UINT>(i);
        AddButton("", nId, 10 + nColumn[i] * 40, 40, 10, 10, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
    }
    // This is the inverse of nColumn and must change with it: nColumn[2] is 1, so the picture in
    // column 1 shows direction 2.
    const int nPictureDirection[4] = {0, 2, 3, 1}; // left to right
    for (int i = 0; i < 4; ++i) {
        m_Pictures[i].SetDirection(nPictureDirection[i]);
        m_Pictures[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place(21 + i * 40, 30, 20, 20), this,
                             kPicturesLeftToRight[i]);
        AddTemplateItem(kPicturesLeftToRight[i], 21 + i * 40, 30, 20, 20);
    }
    AddStatic("X offset", IDC_STATIC, 10, 62, 40, 8);
    AddEdit(IDC_X, 55, 60, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_XSpin.Create(WS_CHILD | WS_VISIBLE, place(85, 60, 10, 14), this, IDC_X_SPIN);
    AddStatic("Y offset", IDC_STATIC, 105, 62, 40, 8);
    AddEdit(IDC_Y, 145, 60, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_YSpin.Create(WS_CHILD | WS_VISIBLE, place(175, 60, 10, 14), this, IDC_Y_SPIN);
    AddStatic("Transparency", IDC_STATIC, 10, 84, 45, 8);
    AddEdit(IDC_PERCENT, 55, 82, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_PercentSpin.Create(WS_CHILD | WS_VISIBLE, place(85, 82, 10, 14), this, IDC_PERCENT_SPIN);
    AddStatic("%", IDC_STATIC, 97, 84, 8, 8);
    m_Slider.Create(WS_CHILD | WS_VISIBLE, place(107, 81, 110, 16), this, IDC_SLIDER);
    m_Slider.SetDialog(this);
    AddTemplateItem(IDC_SLIDER, 107, 81, 110, 16);
    AddStatic("Color", IDC_STATIC, 10, 106, 40, 8);
    m_ColorButton.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place(55, 103, 30, 14), this, IDC_COLOR);
    AddTemplateItem(IDC_COLOR, 55, 103, 30, 14);
    AddButton("OK", IDOK, 10, 128, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 66, 128, 50, 14);
    AddButton("Preview", IDC_PREVIEW, 172, 128, 50, 14);
}

BOOL CDropShadowDlg::OnInitDialog()
{
    // Filling the boxes during initialisation can raise change notices; the counter makes the edit
    // handlers ignore them until the spin buttons and slider are set up.
    ++m_nUpdating;
    CDialog::OnInitDialog();
    --m_nUpdating;
    m_Slider.SetRange(0, 100);
    m_Slider.SetPos(m_nPercent);
    m_PercentSpin.SetRange(0, 100);
    m_PercentSpin.SetBuddy(GetDlgItem(IDC_PERCENT));
    m_PercentSpin.SetPos(m_nPercent);
    m_XSpin.SetRange(0, kMaxOffset);
    m_XSpin.SetBuddy(GetDlgItem(IDC_X));
    m_XSpin.SetPos(m_nX);
    m_YSpin.SetRange(0, kMaxOffset);
    m_YSpin.SetBuddy(GetDlgItem(IDC_Y));
    m_YSpin.SetPos(m_nY);
    m_ColorButton.SetColor(m_crColor);
    EnableControls();
    CenterWindow();
    return TRUE;
}

void CDropShadowDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_X, m_nX);
    DDV_MinMaxInt(pDX, m_nX, 0, kMaxOffset);
    DDX_Text(pDX, IDC_Y, m_nY);
    DDV_MinMaxInt(pDX, m_nY, 0, kMaxOffset);
    DDX_Text(pDX, IDC_PERCENT, m_nPercent);
    DDV_MinMaxInt(pDX, m_nPercent, 0, 100);
    DDX_Check(pDX, IDC_ON, m_bOn);
    DDX_Radio(pDX, IDC_DIRECTION, m_nDirection);
}

void CDropShadowDlg::OnToggleOn()
{
    // m_bOn is updated at once, without a full exchange, because EnableControls reads it next.
    if (auto* pCheck = dynamic_cast<CButton*>(GetDlgItem(IDC_ON)))
        m_bOn = pCheck->GetCheck() == BST_CHECKED ? 1 : 0;
    EnableControls();
}

void CDropShadowDlg::EnableControls()
{
    const BOOL bOn = m_bOn ? TRUE : FALSE;
    // The check box, OK, Cancel and Preview are not in these lists, so a shadow that is off can
    // still be previewed, applied or switched on again.
    for (UINT nId : {IDC_X, IDC_Y, IDC_PERCENT, IDC_COLOR, IDC_SLIDER, IDC_X_SPIN, IDC_Y_SPIN, IDC_PERCENT_SPIN})
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->EnableWindow(bOn);
    for (int i = 0; i < 4; ++i) {
        if (CWnd* pWnd = GetDlgItem(IDC_DIRECTION + static_cast<UINT>(i)))
            pWnd->EnableWindow(bOn);
        if (CWnd* pWnd = GetDlgItem(kPicturesLeftToRight[i]))
            pWnd->EnableWindow(bOn);
    }
}

void CDropShadowDlg::OnEditChanged(UINT nID)
{
    if (nID == IDC_X)
        OnNumberEdited(IDC_X, m_XSpin, kMaxOffset, m_nX);
    else if (nID == IDC_Y)
        OnNumberEdited(IDC_Y, m_YSpin, kMaxOffset, m_nY);
    else if (nID == IDC_PERCENT && !m_nUpdating) {
        // The guard in the condition above protects the slider too. Dragging from 40 to 60 writes
        // 60 into the box while m_nPercent is still 40; without the guard the slider would be set
        // back to 40.
        OnNumberEdited(IDC_PERCENT, m_PercentSpin, 100, m_nPercent);
        m_Slider.SetPos(m_nPercent);
    }
}

void CDropShadowDlg::OnSpinDelta(UINT nID)
{
    if (nID == IDC_X_SPIN)
        OnSpin(IDC_X, m_XSpin);
    else if (nID == IDC_Y_SPIN)
        OnSpin(IDC_Y, m_YSpin);
    else if (nID == IDC_PERCENT_SPIN)
        OnSpin(IDC_PERCENT, m_PercentSpin);
}

void CDropShadowDlg::OnSliderMoved(int nPos)
{
    ++m_nUpdating;
    SetDlgItemInt(IDC_PERCENT, static_cast<UINT>(nPos));
    --m_nUpdating;
    m_PercentSpin.SetPos(nPos);
    m_nPercent = nPos;
}

void CDropShadowDlg::OnNumberEdited(UINT nEdit, CSpinButtonCtrl& spin, int nMax, int& value)
{
    if (m_nUpdating)
        return;
    // An empty box reads as 0 and is left empty, since 0 is in range. Typing 120 for the
    // percentage gives 100, which is written back under the counter so that the write does not
    // call this again.
    CString text;
    GetDlgItemText(nEdit, text);
    const int nTyped = std::atoi(text.GetString());
    const int nHeld = std::clamp(nTyped, 0, nMax);
    if (nHeld != nTyped) {
        ++m_nUpdating;
        SetDlgItemInt(nEdit, static_cast<UINT>(nHeld));
        --m_nUpdating;
    }
    spin.SetPos(nHeld);
    value = nHeld;
}

// The write is left unguarded on purpose of the flow: its change notice runs OnNumberEdited, which
// applies the upper limit and updates the member. At 100 percent a step up writes 101, which is
// then held at 100. The lower limit is needed here because a negative number would turn huge as a
// UINT.
void CDropShadowDlg::OnSpin(UINT nEdit, CSpinButtonCtrl& spin)
{
    CString text;
    GetDlgItemText(nEdit, text);
    // The box holds the number within its range as it takes the text.
    SetDlgItemInt(nEdit, static_cast<UINT>(std::max(0, std::atoi(text.GetString()) + spin.GetLastDelta())));
}

void CDropShadowDlg::OnColor()
{
    // The picker closes the main window's open colour window first.
    CShadowColorDlg::Open(m_pMainFrame, this, m_crColor);
}

// Only the dialog's own colour changes here; the shapes get it with the next Preview or OK.
void CDropShadowDlg::ShadowColorChosen(COLORREF crColor)
{
    m_crColor = crColor;
    m_ColorButton.SetColor(m_crColor);
    if (m_ColorButton.GetSafeHwnd())
        m_ColorButton.Invalidate();
}

void CDropShadowDlg::OnPreview()
{
    UpdateData(TRUE);
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr;
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    QxShadowPreviewValues values;
    // Carries the state from before this preview, false the first time and true for later ones, so
    // m_bPreviewed may be set only after the call.
    values.bPreviewStarted = m_bPreviewed;
    values.bOn = m_bOn;
    values.nDistanceX = m_nX;
    // The preview takes unsigned distances with a direction, whereas OnOK passes signed offsets.
    values.nDistanceY = m_nY;
    values.nDirection = m_nDirection;
    values.crColor = m_crColor;
    values.nTransparencyPercent = m_nPercent;
    pFrame->ApplyShadowPreview(values);
    m_bPreviewed = TRUE;
    m_pMainFrame->InvalidateView(TRUE);
}

// Does nothing unless a preview is showing, so OnOK and OnCancel can call it without checking.
void CDropShadowDlg::RestorePreview()
{
    if (!m_bPreviewed || !m_pMainFrame)
        return;
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    if (CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr)
        pFrame->RestoreShadow();
    // Restored once: a later close has nothing more to give back.
    m_bPreviewed = FALSE;
    m_pMainFrame->InvalidateView(TRUE);
}

void CDropShadowDlg::OnOK()
{
    // A failed exchange has shown its message; the values read stand.
    UpdateData(TRUE);
    if (m_pMainFrame) {
        // The edit's undo version must hold the objects' own shadow, not
        // what a preview left on them.
        RestorePreview();
        CGlobalDropShadow(m_pMainFrame, static_cast<BYTE>(m_bOn ? 1 : 0), SignedX(), SignedY(), m_crColor,
                          Transparency())
            .Execute();
        m_pMainFrame->RefreshPropertiesPanel();
    }
    RequestClose();
}

void CDropShadowDlg::OnCancel()
{
    RestorePreview();
    RequestClose();
}

// The posted command lets the calling handler finish before the window goes. With no main window
// to receive it, the dialog destroys itself.
void CDropShadowDlg::RequestClose()
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, kCloseFillAndEffect, 0);
    else
        DestroyWindow();
}

void CDropShadowDlg::PostNcDestroy()
{
    // The main window's pointer is cleared before the delete, and only if it still refers to this
    // dialog, so it is never left pointing at freed memory.
    if (m_pMainFrame && m_pMainFrame->m_pDropShadowDlg == this)
        m_pMainFrame->m_pDropShadowDlg = nullptr;
    delete this;
}

/*
 * Builds the gradient page's controls and turns their events into changes of the colour stops,
 * which belong to the fill dialog and are reached by way of the slider. An edit in the fields, on
 * a spin button or on the wheel ends in the selected stop, and then the slider, strip and sample
 * are repainted from it. In the other direction ShowSelectedStop copies the stop into the swatch
 * and fields, with m_bUpdating raised so that these writes are not taken for edits. The selection
 * index has to be set before ShowSelectedStop runs. The picker dialog hosts one such page, and
 * QxPickGradient wraps the picker in a single modal call.
 */
#include "panels/GradientPage.h"

#include "app/ZivDoc.h"
#include "common/ColorModel.h"
#include "common/Globals.h"
#include "model/Gradient.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

IMPLEMENT_DYNAMIC(CGradientPage, CFillPage)
IMPLEMENT_DYNAMIC(CBasicGradientNoTransDlg, CFillDlg)

namespace {

// The cursor of the add mode.
constexpr UINT kAddCursor = 324;

} // namespace

// ---------------------------------------------------------------------------
// CGradientPage

CGradientPage::CGradientPage(CFillDlg* pFillDlg) : CFillPage(IDD, pFillDlg)
{
    // A null handle is allowed for: OnPageMouseMove then shows the arrow.
    m_hAddCursor = AfxLoadCursor(kAddCursor);
    MapCommand(IDC_DELETE_STOP, &CGradientPage::OnDeleteStop);
    MapCommand(IDC_ADD_STOP, &CGradientPage::OnAddStop);
    MapCommand(IDC_LINEAR, &CGradientPage::OnLinear);
    MapCommand(IDC_RADIAL, &CGradientPage::OnRadial);
    MapCommand(CFillDlg::IDC_SLIDERS, &CGradientPage::OnSlidersButton);
    MapCommand(IDC_GRAB, &CGradientPage::OnGrabButton);
    // The handlers subtract the first id of a range to get the field index, so the ids from red to
    // blue must be consecutive and in the order of the field indices. Transparency has an id
    // outside that run and is mapped by itself.
    MapNotifyRange(UDN_DELTAPOS, IDC_RED_SPIN, IDC_BLUE_SPIN, &CGradientPage::OnFieldSpin);
    MapNotifyRange(UDN_DELTAPOS, IDC_TRANSPARENCY_SPIN, IDC_TRANSPARENCY_SPIN, &CGradientPage::OnFieldSpin);
    MapNotifyRange(EN_CHANGE, IDC_RED, IDC_BLUE, &CGradientPage::OnFieldEdited);
    MapNotifyRange(EN_CHANGE, IDC_TRANSPARENCY, IDC_TRANSPARENCY, &CGradientPage::OnFieldEdited);
}

CGradientPage::~CGradientPage() = default;

void CGradientPage::BuildControls()
{
    SetTemplate("", 275, 103, WS_CHILD | WS_VISIBLE);
    // Takes a corner and a size in dialog units and answers pixels. For the slider, (7, 2, 190,
    // 18) becomes the rectangle 7, 2, 197, 20 before MapDialogRect scales it to the dialog's font.
    const auto place = [this](int x, int y, int cx, int cy) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        return rc;
    };
    m_Slider.Create(WS_CHILD | WS_VISIBLE, place(7, 2, 190, 18), this, IDC_SLIDER);
    m_Strip.Create("", WS_CHILD | WS_VISIBLE, place(7, 22, 190, 12), this, IDC_STRIP);
    AddButton("Add", IDC_ADD_STOP, 201, 4, 34, 14)->SetTip("Add New Color Pointer");
    AddButton("Delete", IDC_DELETE_STOP, 238, 4, 34, 14)->SetTip("Delete Selected Color Pointer");
    // WS_GROUP starts the radio group here. The Radial button carries no such flag, so it joins
    // the group and checking one clears the other.
    AddButton("Linear", IDC_LINEAR, 201, 23, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Radial", IDC_RADIAL, 238, 23, 36, 10, BS_AUTORADIOBUTTON);

    m_Swatch.Create("", WS_CHILD | WS_VISIBLE, place(7, 40, 20, 40), this, IDC_SWATCH);
    AddStatic("Position", IDC_STATIC, 32, 42, 34, 8);
    AddEdit(IDC_POSITION, 32, 52, 34, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER)
        ->SetTip("Gradient Pointer Position");
    AddColorFields(72, 38);
    AddButton("Sliders...", CFillDlg::IDC_SLIDERS, 164, 38, 40, 14)->SetTip("RGB and HSL Sliders");
    AddButton("Grab", IDC_GRAB, 208, 38, 40, 14)->SetTip("Grab Gradient Color from Other Shapes");
    m_Wheel.Create("", WS_CHILD | WS_VISIBLE, place(164, 56, 106, 42), this, IDC_WHEEL);
}

BOOL CGradientPage::OnInitDialog()
{
    CFillPage::OnInitDialog();
    m_nAddMode = 0;
    // The links come before anything reads a stop: the strip asks the slider, and the slider
    // reaches the dialog's stops only through its page. Without them GetStop answers null and
    // ShowSelectedStop would leave the fields unset.
    m_Strip.SetSlider(&m_Slider);
    m_Slider.SetPage(this);
    m_Wheel.SetPage(this);
    InitColorFields();
    if (m_pFillDlg) {
        CheckRadioButton(IDC_LINEAR, IDC_RADIAL, m_pFillDlg->m_bRadial ? IDC_RADIAL : IDC_LINEAR);
        // The pickers that only edit stops, or show no preview, grab nothing.
        if (m_pFillDlg->m_bGradientOnly || m_pFillDlg->m_bNoPreview) {
            if (CWnd* pGrab = GetDlgItem(IDC_GRAB)) {
                pGrab->ShowWindow(SW_HIDE);
                pGrab->EnableWindow(FALSE);
            }
        }
        if (m_pFillDlg->m_bGradientOnly) {
            for (UINT nID : {IDC_LINEAR, IDC_RADIAL}) {
                if (CWnd* pChoice = GetDlgItem(static_cast<int>(nID))) {
                    pChoice->ShowWindow(SW_HIDE);
                    pChoice->EnableWindow(FALSE);
                }
            }
        }
        if (m_pFillDlg->GetShapeCount() > 0)
            ShowSelectedStop();
    }
    // The track rectangle used below is computed by this call, from the slider's real window.
    m_Slider.Layout();
    // The strip lies under the slider's track, so that a stop stands over
    // its place in the gradient.
    CRect rcSlider, rcStrip;
    m_Slider.GetWindowRect(&rcSlider);
    ScreenToClient(&rcSlider);
    m_Strip.GetWindowRect(&rcStrip);
    ScreenToClient(&rcStrip);
    // The track is relative to the slider's client area, while MoveWindow wants page coordinates,
    // hence the sum of both lefts. With the slider at 10 and the track starting at 12, the strip
    // starts at 22. A track without width leaves the strip where BuildControls put it.
    const CRect& track = m_Slider.GetTrackRect();
    if (track.Width() > 0)
        m_Strip.MoveWindow(rcSlider.left + track.left, rcStrip.top, track.Width(), rcStrip.Height());
    UpdateDeleteButton();
    m_MouseWatch.Watch(
        this, [this](UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); },
        [this](UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); });
    // Set last: until now IsSelectedLocked(true) answers false, so a change notice raised while
    // the fields are being filled can't force a value or bring up the lock message.
    m_bInitialised = 1;
    return TRUE;
}

// The middle lock goes by position, not by index: a stop at 0.495 is locked, one at 0.52 is free.
// It is tested first, so the first-stop lock counts only when the middle lock is off. With no
// dialog or no selected stop nothing is locked.
bool CGradientPage::IsSelectedLocked(bool bNeedInitialised) const
{
    if (!m_pFillDlg || (bNeedInitialised && !m_bInitialised))
        return false;
    const int nSelected = const_cast<CMultiSlider&>(m_Slider).GetSelected();
    const CMarker* pStop = m_Slider.GetStop(nSelected);
    if (!pStop)
        return false;
    if (m_pFillDlg->m_bMiddleStopLocked)
        return std::fabs(pStop->m_fPosition - 0.5f) <= 0.01f;
    return m_pFillDlg->m_bFirstStopLocked && nSelected == 0;
}

void CGradientPage::ShowLockMessageOnce()
{
    if (m_bMessageShown)
        return;
    // Set before the box opens, because the box runs its own message loop and another edit handled
    // there would otherwise open a second one.
    m_bMessageShown = 1;
    AfxMessageBox("Transparency or position can't be changed.", MB_OK);
}

void CGradientPage::ShowPosition(float fPosition)
{
    char text[32];
    // Always three decimals: 0.5 shows as 0.500.
    std::snprintf(text, sizeof text, "%#5.3f", static_cast<double>(fPosition));
    SetDlgItemText(IDC_POSITION, text);
}

void CGradientPage::ShowSelectedStop()
{
    const CMarker* pStop = m_Slider.GetStop(m_Slider.GetSelected());
    if (!pStop)
        return;
    // A stop keeps its transparency in percent, as the field shows it; the swatch takes the
    // converted value.
    m_Swatch.SetColor(pStop->m_crColor, QxTransparencyFromPercent(pStop->m_nTransparency));
    m_Swatch.Invalidate();
    m_nRed = std::clamp<int>(GetRValue(pStop->m_crColor), 0, 255);
    m_nGreen = std::clamp<int>(GetGValue(pStop->m_crColor), 0, 255);
    m_nBlue = std::clamp<int>(GetBValue(pStop->m_crColor), 0, 255);
    m_nTransparency = std::clamp(pStop->m_nTransparency, 0, 100);
    const float fPosition = pStop->m_fPosition;
    // Writing the fields must not feed half-written values back into the stop.
    ++m_bUpdating;
    SetColorField(kRed, m_nRed);
    SetColorField(kGreen, m_nGreen);
    SetColorField(kBlue, m_nBlue);
    SetColorField(kTransparency, m_nTransparency);
    --m_bUpdating;
    ShowPosition(fPosition);
}

// Works from the text in the fields, not from the members, so a caller must have put the new value
// in its field first. The swatch follows the fields even when no stop is selected; the rest needs
// a stop.
void CGradientPage::ApplyEditedColor(BOOL /*bRefreshCode*/)
{
    m_nRed = std::clamp(GetColorField(kRed), 0, 255);
    m_nGreen = std::clamp(GetColorField(kGreen), 0, 255);
    m_nBlue = std::clamp(GetColorField(kBlue), 0, 255);
    m_nTransparency = std::clamp(GetColorField(kTransparency), 0, 100);
    const COLORREF cr = RGB(m_nRed, m_nGreen, m_nBlue);
    m_Swatch.SetColor(cr, QxTransparencyFromPercent(m_nTransparency));
    m_Swatch.Invalidate();
    CMarker* pStop = m_Slider.GetStop(m_Slider.GetSelected());
    if (!pStop)
        return;
    pStop->m_crColor = cr;
    pStop->m_nTransparency = m_nTransparency;
    // The box ends at the bottom of the slider's channel, but the pointed tip reaches below it.
    // Taking the area down to the client's bottom repaints the tip as well.
    CRect rc = pStop->m_rcBox;
    CRect client;
    m_Slider.GetClientRect(&client);
    rc.bottom = client.bottom;
    m_Slider.InvalidateRect(&rc);
    RepaintStrip();
    if (m_pFillDlg)
        m_pFillDlg->RepaintSample();
}

void CGradientPage::RepaintStrip()
{
    if (m_Strip.GetSafeHwnd())
        m_Strip.Invalidate();
}

void CGradientPage::UpdateDeleteButton()
{
    if (CWnd* pDelete = GetDlgItem(IDC_DELETE_STOP))
        pDelete->EnableWindow(m_pFillDlg && m_pFillDlg->GetShapeCount() > 2);
}

void CGradientPage::OnFieldEdited(UINT nID)
{
    // A change made by the page itself ends here; whoever made it also brings the stop up to date
    // where that is needed.
    if (m_bUpdating)
        return;
    const bool bTransparency = nID == IDC_TRANSPARENCY;
    const int nField = bTransparency ? kTransparency : static_cast<int>(nID - IDC_RED);
    int nValue = GetColorField(nField);
    int nCorrected = std::clamp(nValue, 0, bTransparency ? 100 : 255);
    // A locked stop is held at 100 percent whatever was typed. Its colour fields stay editable.
    if (bTransparency && IsSelectedLocked(true)) {
        nCorrected = 100;
        ShowLockMessageOnce();
    }
    // The field is rewritten only when its value was out of range, as 300 in a colour field
    // becomes 255; rewriting a good value would move the caret while the user types. Otherwise
    // just the spin control is brought level with the text. m_bUpdating is a counter, so nested
    // raises still balance.
    ++m_bUpdating;
    if (nCorrected != nValue)
        SetColorField(nField, nCorrected);
    else if (m_Spins[nField].GetSafeHwnd())
        m_Spins[nField].SetPos(nValue);
    --m_bUpdating;
    ApplyEditedColor(1);
}

void CGradientPage::OnFieldSpin(UINT nID)
{
    const bool bTransparency = nID == IDC_TRANSPARENCY_SPIN;
    const int nField = bTransparency ? kTransparency : static_cast<int>(nID - IDC_RED_SPIN);
    // The step is added to the field's present value and the sum is clamped: 250 with a step of 10
    // gives 255.
    int nValue = std::clamp(GetColorField(nField) + m_Spins[nField].GetLastDelta(), 0, bTransparency ? 100 : 255);
    if (bTransparency && IsSelectedLocked(true)) {
        nValue = 100;
        ShowLockMessageOnce();
    }
    // The guard keeps the new text from running OnFieldEdited as well, so the stop is updated
    // once, by the call below.
    ++m_bUpdating;
    SetDlgItemText(static_cast<int>(FieldId(nField)), CString(std::to_string(nValue).c_str()));
    --m_bUpdating;
    ApplyEditedColor(1);
}

void CGradientPage::OnDeleteStop()
{
    if (!m_pFillDlg)
        return;
    const int nCount = m_pFillDlg->GetShapeCount();
    // At least two stops must remain, or three under the middle lock, and the locked stop itself
    // can't go. These tests come before the question, so the user is never asked about a deletion
    // that would be refused.
    if ((m_pFillDlg->m_bMiddleStopLocked && nCount <= 3) || (m_pFillDlg->m_bFirstStopLocked && nCount <= 2)
        || IsSelectedLocked(false) || nCount < 3)
        return;
    if (AfxMessageBox("Are you sure you want to delete the selected color pointer?", MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    int nSelected = m_Slider.GetSelected();
    m_pFillDlg->RemoveMarker(nSelected);
    // The stop before the deleted one becomes the selected one. Deleting index 0 keeps index 0,
    // which is now the stop that followed it.
    if (nSelected > 0)
        --nSelected;
    m_Slider.SetSelected(nSelected);
    ShowSelectedStop();
    m_Slider.Invalidate();
    RepaintStrip();
    m_pFillDlg->RepaintSample();
    UpdateDeleteButton();
}

void CGradientPage::OnAddStop()
{
    // This only arms the mode. The slider's OnLButtonDown creates the stop and clears the mode.
    m_nAddMode = IDC_ADD_STOP;
}

void CGradientPage::OnPageLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The slider's own presses never come here: a press that does is
    // outside it.
    m_nAddMode = 0;
}

void CGradientPage::OnPageMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    SetCursor(m_nAddMode == IDC_ADD_STOP && m_hAddCursor ? m_hAddCursor : LoadStandardCursor(IDC_ARROW));
}

void CGradientPage::OnLinear()
{
    if (!m_pFillDlg)
        return;
    // Only the sample shows the kind of gradient; the strip draws its stops from left to right for
    // both kinds, so it needs no repaint.
    m_pFillDlg->m_bRadial = 0;
    m_pFillDlg->RepaintSample();
}

void CGradientPage::OnRadial()
{
    if (!m_pFillDlg)
        return;
    m_pFillDlg->m_bRadial = 1;
    m_pFillDlg->RepaintSample();
}

void CGradientPage::OnSlidersButton()
{
    const CMarker* pStop = m_Slider.GetStop(m_Slider.GetSelected());
    if (!m_pFillDlg || !pStop)
        return;
    // The window is given the selected stop's present colour and its transparency in percent.
    m_pFillDlg->ToggleColorAdjust(this, pStop->m_crColor, pStop->m_nTransparency, CColorAdjust::kTemplate,
                                  GetDlgItem(CFillDlg::IDC_SLIDERS));
}

void CGradientPage::OnGrabButton()
{
    if (m_pFillDlg)
        m_pFillDlg->StartGrabTool(IDC_GRAB);
}

void CGradientPage::TakeWheelColor(COLORREF cr)
{
    CMarker* pStop = m_Slider.GetStop(m_Slider.GetSelected());
    if (!pStop)
        return;
    // Only the colour changes; the stop keeps its transparency. The stop is written first because
    // ShowSelectedStop reads it back into the swatch and fields.
    pStop->m_crColor = cr;
    ShowSelectedStop();
    CRect rc = pStop->m_rcBox;
    CRect client;
    m_Slider.GetClientRect(&client);
    rc.bottom = client.bottom;
    m_Slider.InvalidateRect(&rc);
    RepaintStrip();
    if (m_pFillDlg)
        m_pFillDlg->RepaintSample();
}

void CGradientPage::SetGradient(const CGradient& gradient)
{
    if (!m_pFillDlg)
        return;
    m_pFillDlg->m_bRadial = !gradient.IsLinear();
    // The order of the six numbers is that of the dialog's m_GradientMatrix: scales, rotations,
    // translations. The picker's constructor fills it in the same order.
    const float matrix[6] = {gradient.m_fScaleX, gradient.m_fScaleY, gradient.m_fRotateB,
                             gradient.m_fRotateC, gradient.m_fTranslateX, gradient.m_fTranslateY};
    std::copy(matrix, matrix + 6, m_pFillDlg->m_GradientMatrix);
    // The old stops go first, since AddStop adds to those present. Removing index 0 until the
    // count is zero empties the list whatever its length.
    while (m_pFillDlg->GetShapeCount() > 0)
        m_pFillDlg->RemoveMarker(0);
    for (int i = 0; i < gradient.GetBandCount(); ++i)
        m_pFillDlg->AddStop(gradient.GetBand(i)->ToMarker());
    m_pFillDlg->RepaintSample();
    m_Slider.SetSelected(0);
    ShowSelectedStop();
    if (m_Slider.GetSafeHwnd()) {
        // The new stops have no rectangles on the slider until Layout places them, so it runs
        // before the repaint.
        m_Slider.Layout();
        m_Slider.Invalidate();
    }
    RepaintStrip();
    UpdateDeleteButton();
}

// ---------------------------------------------------------------------------
// CBasicGradientNoTransDlg

CBasicGradientNoTransDlg::CBasicGradientNoTransDlg(const CGradient* pGradient, CWnd* pParent)
    : CFillDlg(IDD, RGB(0, 0, 0), pParent), m_Page(this)
{
    m_nFillKind = kGradient;
    m_bGradientOnly = 1;
    m_nAdjustTemplate = CColorAdjust::kTemplateNoTransparency;
    if (pGradient) {
        m_bRadial = !pGradient->IsLinear();
        const float matrix[6] = {pGradient->m_fScaleX, pGradient->m_fScaleY, pGradient->m_fRotateB,
                                 pGradient->m_fRotateC, pGradient->m_fTranslateX, pGradient->m_fTranslateY};
        std::copy(matrix, matrix + 6, m_GradientMatrix);
        // Each band becomes a new stop handed to the dialog, so edits act on these stops and not
        // on the caller's gradient.
        for (int i = 0; i < pGradient->GetBandCount(); ++i)
            AddStop(pGradient->GetBand(i)->ToMarker());
    }
    EnsureDefaultStops();
}

CBasicGradientNoTransDlg::~CBasicGradientNoTransDlg() = default;

void CBasicGradientNoTransDlg::BuildControls()
{
    SetTemplate("Color Option", 280, 150);
    CRect rc(7, 108, 207, 144);
    MapDialogRect(&rc);
    m_Sample.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, kIdSample);
    // The sample needs the dialog to know what to paint, and the dialog needs the sample for
    // RepaintSample, so both are linked here.
    m_Sample.SetFillDialog(this);
    SetSample(&m_Sample);
    AddButton("OK", IDOK, 222, 108, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 222, 126, 50, 14);
}

BOOL CBasicGradientNoTransDlg::OnInitDialog()
{
    CFillDlg::OnInitDialog();
    // The stops show over the movie's background, as they will be seen.
    if (const CZivDoc* pDoc = QxGetDocument())
        m_Sample.SetColor(pDoc->m_crBackground, 0);
    // The page is created after the base class has set up the dialog, then sized to 275 by 103
    // dialog units, the size of its own template, which leaves the space below for the sample and
    // buttons.
    m_Page.Create(CGradientPage::IDD, this);
    CRect rc(0, 0, 275, 103);
    MapDialogRect(&rc);
    m_Page.MoveWindow(&rc);
    m_Page.ShowWindow(SW_SHOW);
    return TRUE;
}

std::unique_ptr<CGradient> QxPickGradient(CWnd* pParent, const CGradient* pCurrent, QxLockedStop lock)
{
    CBasicGradientNoTransDlg picker(pCurrent, pParent);
    // The locks are set after construction but before DoModal, so they hold from the first event
    // the page handles. At most one of the two is on.
    picker.m_bMiddleStopLocked = lock == QxLockedStop::kMiddle;
    picker.m_bFirstStopLocked = lock == QxLockedStop::kFirst;
    if (picker.DoModal() != IDOK)
        return nullptr;
    // The result is built while the picker still exists, and the caller owns it. A null return
    // means cancelled, so callers should keep their present gradient then.
    return std::unique_ptr<CGradient>(picker.MakeGradient());
}

/*
 * Holds the state the fill dialogs share (colour, transparency, gradient stops, sample, sliders
 * window) and builds two modal colour pickers on it. For a picker, BuildRgbForm sets the flags and
 * makes the buttons and sample, and OnInitDialog then places a CFillColorPage that reads those
 * flags and writes edits straight into the dialog. On OK, UpdateData copies the dialog's colour
 * into the picker's members through ExchangeRgb. The grab tool works through the main frame's
 * current tool and cursor, and the window position is kept in the application object for the next
 * dialog.
 */
#include "panels/FillDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "common/ColorModel.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "panels/ColorSample.h"
#include "panels/FillColorPage.h"
#include "platform/Cursor.h"
#include "platform/MoveNotice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CFillDlg, CDialog)
IMPLEMENT_DYNAMIC(CBasicColorNoTransDlg, CFillDlg)
IMPLEMENT_DYNAMIC(CBasicColorWithTransDlg, CFillDlg)

namespace {

// 8-bit transparency as a percentage, and back.
int PercentOf(int nTransparency)
{
    // Rounds to the nearest percent, so neighbours can fall together: 127 and 128 both give 50.
    // That loss is why the exact value is stored beside the percentage.
    return static_cast<int>(nTransparency * 100 / 255.0 + 0.5);
}

constexpr UINT kEyedropperCursor = 174;

} // namespace

CFillDlg::CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_crColor(crColor), m_crInitialColor(crColor),
      m_pMainFrame(dynamic_cast<CMainFrame*>(pParentWnd))
{
    // The parent may be some other window, and then m_pMainFrame is null and the tool functions
    // leave the tool alone. The tool is saved here rather than when grabbing starts, so a second
    // grab cannot save the grab tool itself.
    if (m_pMainFrame) {
        m_nSavedTool = m_pMainFrame->m_nCurrentTool;
        m_hSavedCursor = m_pMainFrame->m_hCurrentCursor;
    }
    MapCommand(CColorAdjust::kCloseCommand, &CFillDlg::OnCloseColorAdjust);
    MapMessage(WM_MOVE, &CFillDlg::OnMoveMessage);
}

CFillDlg::~CFillDlg()
{
    // The sliders window goes first, while the dialog and its page still exist. The page's window
    // is destroyed before its object is freed, and the stops are deleted by hand because the array
    // holds plain pointers.
    CloseColorAdjust();
    if (m_pFormPage && m_pFormPage->GetSafeHwnd())
        m_pFormPage->DestroyWindow();
    for (int i = 0; i < m_Markers.GetSize(); ++i)
        delete m_Markers.GetAt(i);
    m_Markers.RemoveAll();
}

BOOL CFillDlg::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    // A few of the main window's keys work here too; Enter presses the
    // dialog's default button rather than playing the movie.
    CMainFrame::PassKeysToMainFrame(this, nullptr, TRUE);
    // The page reads the dialog's colour and flags while it is being created, so these must be set
    // before this point.
    if (m_bRgbForm) {
        // The solid colour page at the top left, its colour in the sample.
        m_pFormPage = std::make_unique<CFillColorPage>(this);
        m_pFormPage->Create(CFillColorPage::IDD, this);
        CRect rc(0, 0, 275, 103);
        MapDialogRect(&rc);
        m_pFormPage->MoveWindow(&rc);
        m_pFormPage->ShowWindow(SW_SHOW);
        ShowSolidSample();
    }
    // Where the last fill dialog stood, the size unchanged.
    if (const CZivApp* pApp = QxGetZivApp()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        MoveWindow(pApp->nXFillDlg, pApp->nYFillDlg, rcWindow.Width(), rcWindow.Height());
    }
    // Tracking starts only after the stored position has been used; otherwise moves during
    // creation would overwrite it.
    m_bTrackPosition = 1;
    QxTellMoves(this);
    return bResult;
}

LRESULT CFillDlg::OnMoveMessage(WPARAM, LPARAM)
{
    RememberPosition();
    return 0;
}

void CFillDlg::RememberPosition()
{
    if (!m_bTrackPosition || !GetSafeHwnd())
        return;
    if (CZivApp* pApp = QxGetZivApp()) {
        CRect rc;
        GetWindowRect(&rc);
        pApp->nXFillDlg = rc.left;
        pApp->nYFillDlg = rc.top;
    }
}

void CFillDlg::OnCancel()
{
    // Edits reach m_crColor as they are typed, so cancelling has to put the first colour back for
    // anyone who reads GetColor afterwards.
    m_crColor = m_crInitialColor;
    CDialog::OnCancel();
}

void CFillDlg::OnDestroy()
{
    // The next fill dialog opens where this one was.
    RememberPosition();
    // The position was read while the window still existed; from here on, later moves store
    // nothing.
    m_bTrackPosition = 0;
    // The sliders window goes with the dialog.
    CloseColorAdjust();
    CDialog::OnDestroy();
}

int CFillDlg::GetTransparency() const
{
    // A percentage nobody changed gives back the exact value it came from
    // (1 of 255 shows as 0 % but stays 1).
    if (m_nExactTransparency >= 0 && PercentOf(m_nExactTransparency) == m_nTransparency)
        return m_nExactTransparency;
    return QxTransparencyFromPercent(m_nTransparency);
}

void CFillDlg::SetTransparency(int nTransparency)
{
    // Both forms are set together, so GetTransparency finds them in agreement and returns the
    // exact one.
    m_nExactTransparency = nTransparency;
    m_nTransparency = PercentOf(nTransparency);
}

void CFillDlg::TakePickedColor(COLORREF crColor, int nTransparency)
{
    m_crColor = crColor;
    SetTransparency(nTransparency);
}

void CFillDlg::ShowSolidSample()
{
    if (m_pSample)
        m_pSample->SetColor(m_crColor, GetTransparency());
    RepaintSample();
}

void CFillDlg::StartGrabTool(UINT nTool)
{
    // The sliders close even when there is no main frame to hold the tool.
    CloseSliders();
    if (!m_pMainFrame)
        return;
    m_pMainFrame->m_nCurrentTool = static_cast<int>(nTool);
    m_pMainFrame->m_nCurrentOverlay = 0;
    m_pMainFrame->m_hCurrentCursor = AfxLoadCursor(kEyedropperCursor);
}

void CFillDlg::RestoreTool()
{
    if (!m_pMainFrame)
        return;
    // The saved tool returns only while 700 or 701 is still current, so a tool chosen in the
    // meantime is kept.
    if (m_pMainFrame->m_nCurrentTool == 700 || m_pMainFrame->m_nCurrentTool == 701) {
        m_pMainFrame->m_nCurrentTool = m_nSavedTool;
        m_pMainFrame->m_hCurrentCursor = m_hSavedCursor;
    }
}

void CFillDlg::TakePickedGradient(const CGradient& gradient)
{
    // Keeps a clone of its own, so the caller's gradient may change or go away; an earlier pick is
    // freed.
    m_pPickedGradient.reset(gradient.Clone());
}

// ---------------------------------------------------------------------------
// The sliders window

void CFillDlg::ToggleColorAdjust(CColorFields* pPage, COLORREF crColor, int nPercent, UINT nTemplate, CWnd* pButton)
{
    // One button both opens and closes the window, so an open one is closed and no second one is
    // made.
    if (m_bColorAdjustOpen || m_pColorAdjust) {
        CloseColorAdjust();
        return;
    }
    CRect rcButton;
    if (pButton && pButton->GetSafeHwnd())
        pButton->GetWindowRect(&rcButton);
    auto* pAdjust = new CColorAdjust(nTemplate, pPage, this, crColor, nPercent, rcButton.right, rcButton.bottom);
    // The pointer and flag are set before Create, so code that runs during creation already finds
    // the window. A failed Create takes both back before the object is deleted.
    m_pColorAdjust = pAdjust;
    m_bColorAdjustOpen = 1;
    if (!pAdjust->Create(nTemplate, pPage ? pPage->GetFieldsWindow() : this)) {
        m_pColorAdjust = nullptr;
        m_bColorAdjustOpen = 0;
        delete pAdjust;
        return;
    }
    pAdjust->ShowWindow(SW_SHOW);
}

void CFillDlg::CloseColorAdjust()
{
    m_bColorAdjustOpen = 0;
    if (CColorAdjust* pAdjust = m_pColorAdjust) {
        // Cleared before the window is destroyed, so a call to ForgetColorAdjust or a second close
        // during destruction finds nothing left to do.
        m_pColorAdjust = nullptr;
        // The window deletes itself when destroyed.
        if (pAdjust->GetSafeHwnd())
            pAdjust->DestroyWindow();
        else
            delete pAdjust;
    }
}

void CFillDlg::ForgetColorAdjust(CColorAdjust* pAdjust)
{
    // The comparison keeps a late notice from an old window from clearing the pointer to a newer
    // one.
    if (m_pColorAdjust == pAdjust) {
        m_pColorAdjust = nullptr;
        m_bColorAdjustOpen = 0;
    }
}

void CFillDlg::OnCloseColorAdjust()
{
    CloseColorAdjust();
}

// ---------------------------------------------------------------------------
// Gradient stops

void CFillDlg::RemoveMarker(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_Markers.GetSize())
        return;
    // The array owns its stops but holds only pointers, so the stop is deleted before its slot is
    // removed. Later stops move down by one index.
    delete m_Markers.GetAt(nIndex);
    m_Markers.RemoveAt(nIndex);
}

void CFillDlg::EnsureDefaultStops()
{
    // Existing stops are left untouched. An empty list gets opaque white at position 0 and opaque
    // black at position 1.
    if (m_Markers.GetSize() > 0)
        return;
    for (int i = 0; i < 2; ++i) {
        auto* pStop = new CMarker;
        pStop->m_fPosition = static_cast<float>(i);
        pStop->m_crColor = i == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        pStop->m_nTransparency = 0;
        m_Markers.Add(pStop);
    }
}

// Builds a new gradient from the current stops and placement; the caller owns it and must delete
// it.
CGradient* CFillDlg::MakeGradient() const
{
    auto* pGradient = new CGradient;
    pGradient->SetLinear(!m_bRadial);
    for (int i = 0; i < GetMarkerCount(); ++i)
        pGradient->AddBand(GetMarker(i)->ToGradientBand());
    // The six numbers are not in the usual row order: 0 and 1 are the scales, 2 and 3 the rotation
    // terms, 4 and 5 the centre.
    pGradient->m_fScaleX = m_GradientMatrix[0];
    pGradient->m_fScaleY = m_GradientMatrix[1];
    pGradient->m_fRotateB = m_GradientMatrix[2];
    pGradient->m_fRotateC = m_GradientMatrix[3];
    pGradient->SetCenter(m_GradientMatrix[4], m_GradientMatrix[5]);
    return pGradient;
}

void CFillDlg::RepaintSample()
{
    if (m_pSample && m_pSample->GetSafeHwnd())
        m_pSample->Invalidate();
}

// ---------------------------------------------------------------------------
// The plain colour form

void CFillDlg::BuildRgbForm(LPCTSTR lpszCaption, bool bTransparency)
{
    // OnInitDialog creates the page because of this flag, and the page hides its transparency
    // fields and its grab button by the two that follow.
    m_bRgbForm = 1;
    m_bNoTransparency = !bTransparency;
    // The pickers apply when they close: nothing to preview or grab.
    m_bNoPreview = 1;
    if (!bTransparency)
        m_nAdjustTemplate = CColorAdjust::kTemplateNoTransparency;
    SetTemplate(lpszCaption, 340, 107);
    // The page covers 275 of the 340 units across, so the buttons and the sample start at 283.
    AddButton("OK", IDOK, 283, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 283, 24, 50, 14);
    m_pFormSample = std::make_unique<CColorSample>();
    CRect rcSample(283, 44, 333, 100);
    MapDialogRect(&rcSample);
    m_pFormSample->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcSample, this, kIdSample);
    m_pFormSample->SetFillDialog(this);
    // m_pSample only points at the sample; m_pFormSample owns it.
    m_pSample = m_pFormSample.get();
}

void CFillDlg::ExchangeRgb(CDataExchange* pDX, int& nRed, int& nGreen, int& nBlue, int* pTransparency)
{
    // The page writes the colour and transparency into the dialog as they
    // are typed; the exchange hands them to the subclass and back.
    if (pDX->m_bSaveAndValidate) {
        nRed = GetRValue(m_crColor);
        nGreen = GetGValue(m_crColor);
        nBlue = GetBValue(m_crColor);
        if (pTransparency)
            *pTransparency = GetTransparency();
        return;
    }
    // When loading, the subclass's numbers replace the dialog's colour, so they must already hold
    // the starting colour. They are clamped because RGB keeps just the low byte of each: 256 would
    // turn into 0.
    m_crColor = RGB(std::clamp(nRed, 0, 255), std::clamp(nGreen, 0, 255), std::clamp(nBlue, 0, 255));
    if (pTransparency)
        SetTransparency(*pTransparency);
}

CWnd* CFillDlg::GetFieldsPage() const
{
    return m_pFormPage.get();
}

int CFillDlg::GetColorField(int nField) const
{
    // Without a form page, reading gives 0 and the setters below do nothing.
    return m_pFormPage ? m_pFormPage->GetColorField(nField) : 0;
}

void CFillDlg::SetColorField(int nField, int nValue)
{
    if (m_pFormPage)
        m_pFormPage->SetColorField(nField, nValue);
}

void CFillDlg::ApplyEditedColor(BOOL bRefreshCode)
{
    if (m_pFormPage)
        m_pFormPage->ApplyEditedColor(bRefreshCode);
}

// ---------------------------------------------------------------------------
// CBasicColorNoTransDlg

void CBasicColorNoTransDlg::BuildControls()
{
    BuildRgbForm("Color Option", false);
}

void CBasicColorNoTransDlg::DoDataExchange(CDataExchange* pDX)
{
    CFillDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue);
}

void CBasicColorNoTransDlg::OnOK()
{
    // The exchange fills the three members from the colour the page has been writing. If it fails,
    // the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CBasicColorWithTransDlg

CBasicColorWithTransDlg::CBasicColorWithTransDlg(COLORREF crColor, int nTransparency, CWnd* pMainWnd)
    : CFillDlg(kTemplate, crColor, pMainWnd), m_nRed(GetRValue(crColor)), m_nGreen(GetGValue(crColor)),
      m_nBlue(GetBValue(crColor)), m_nPicked(nTransparency)
{
    // The members and the dialog's transparency start from the same arguments, because ExchangeRgb
    // copies the members over the dialog when it loads.
    SetTransparency(nTransparency);
}

void CBasicColorWithTransDlg::BuildControls()
{
    BuildRgbForm("Color Option", true);
}

void CBasicColorWithTransDlg::DoDataExchange(CDataExchange* pDX)
{
    CFillDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue, &m_nPicked);
}

void CBasicColorWithTransDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The pickers' entry points

std::optional<COLORREF> QxPickColor(CWnd* pParent, COLORREF crCurrent)
{
    // An empty result means the user cancelled, which differs from accepting the current colour
    // unchanged. The picker object outlives its window, so the colour can be read after DoModal.
    CBasicColorNoTransDlg picker(crCurrent, pParent);
    if (picker.DoModal() != IDOK)
        return std::nullopt;
    return picker.GetColor();
}

std::optional<QxPickedColor> QxPickColorAndTransparency(CWnd* pParent, COLORREF crCurrent, int nTransparency)
{
    CBasicColorWithTransDlg picker(crCurrent, nTransparency, pParent);
    if (picker.DoModal() != IDOK)
        return std::nullopt;
    // Transparency is 0-255 here, not a percentage. An incoming 127 accepted unchanged comes back
    // as 127, although the field showed 50.
    return QxPickedColor{picker.GetColor(), picker.GetTransparency()};
}

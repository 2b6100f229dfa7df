/*
 * Runs the fill dialog: three pages for a solid colour, an image and a gradient share one
 * rectangle, next to a sample picture, the transform buttons and a grid of stored samples.
 * m_nFillKind decides which values are previewed, applied, transformed and listed in the grid,
 * while m_nPage only says which page is in view. A preview changes the current key frame through
 * m_Preview and sets m_bPreviewed; apply, cancel and destruction each undo it once, with
 * m_bSettled recording that this is done. Closing is posted to the main window, and the dialog
 * deletes itself after its window is gone.
 */
#include "panels/FillBodyDlg.h"

#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "import/DavBitmap.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "panels/FillBitmapPage.h"
#include "panels/FillColorPage.h"
#include "panels/FillTransformDlgs.h"
#include "panels/GradientPage.h"
#include "model/GradientSample.h"
#include "model/SolidSample.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/GlobalOps.h"
#include "tools/TranslateFillDlg.h"
#include "view/ZivView.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CSamplesGrid, CPaintedButton)
IMPLEMENT_DYNAMIC(CFillBodyDlg, CFillDlg)

namespace {

constexpr UINT kMsgTextPreview = 2003, kMsgTextApply = 2004;
constexpr UINT kStrPixels = 2660, kStrGradientRange = 2941;

// Swatch frames and the selection frame.
constexpr COLORREF kSelectionFrame = RGB(120, 120, 120);

// Each channel lightened toward white by the transparency (0-255).
COLORREF Lightened(COLORREF cr, int t)
{
    // Moves c toward 255 by t/256 in whole numbers. Black at t = 128 gives 255 * 128 >> 8 = 127,
    // and at t = 255 it gives 254, so the palest result stays one step short of white. At t = 0
    // the channel is unchanged.
    const auto lighten = [t](int c) { return ((255 - c) * t + c * 256) >> 8; };
    return RGB(std::min(255, lighten(GetRValue(cr))), std::min(255, lighten(GetGValue(cr))),
               std::min(255, lighten(GetBValue(cr))));
}

// The right and bottom edges are left out, as usual for a CRect, so a rectangle from 5 to 8 paints
// columns 5, 6 and 7. The line helpers below differ: they paint both end points.
void FillRect(CDibSurface& s, const CRect& rc, COLORREF cr)
{
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            s.SetPixel(x, y, cr);
}

// Paints x0 and x1 themselves, so a line across a swatch of width w that starts at left must end
// at left + w - 1.
void HorizontalLine(CDibSurface& s, int x0, int x1, int y, COLORREF cr)
{
    for (int x = x0; x <= x1; ++x)
        s.SetPixel(x, y, cr);
}

void VerticalLine(CDibSurface& s, int x, int y0, int y1, COLORREF cr)
{
    for (int y = y0; y <= y1; ++y)
        s.SetPixel(x, y, cr);
}

// Fills the rectangle with a gradient through the polygon renderer.
void FillGradient(CDibSurface& s, const CRect& rc, CGradient& gradient)
{
    // The colour table is built on the gradient itself, which is why the parameter is not const
    // and why DrawSamples passes a clone. It has to be ready before the renderer below is given
    // the gradient.
    gradient.BuildColorTable(0);
    const PolygonPoint outline[4] = {
        {rc.left, rc.top, 0, 1}, {rc.right, rc.top, 0, 1}, {rc.right, rc.bottom, 0, 1}, {rc.left, rc.bottom, 0, 1}};
    CRenderPolygon(&s, nullptr, FALSE, FALSE, 1, 0, 4, outline, 0, 0, FALSE, 0, 0, FALSE, FALSE, nullptr, &gradient, rc,
                   1.0f, 0, POINT{0, 0}, 1.0f, 1.0f, 0.0f, 0.0f, gradient.m_fScaleX, gradient.m_fScaleY,
                   gradient.m_fRotateB, gradient.m_fRotateC, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
        .Render();
}

} // namespace

// Works out the place of one swatch inside a picture of the given size, counting row by row.
// DrawSamples and HitTest both use it, so what is painted and what can be clicked stay in step.
// FALSE means that the index lies outside the grid, and rc is then left untouched.
BOOL QxSampleSwatchRect(int nIndex, int nWidth, int nHeight, CRect& rc)
{
    constexpr int kColumns = CFillBodyDlg::kGridColumns, kRows = CFillBodyDlg::kGridRows;
    const int row = nIndex / kColumns;
    // The sign needs its own test: division rounds toward zero, so a small negative index would
    // give row 0 and pass the row test.
    if (nIndex < 0 || row >= kRows)
        return FALSE;
    const int column = nIndex - row * kColumns;
    // Cells take 80 percent of the room left inside a 5 pixel margin on each side. With a width of
    // 330 and, say, 10 columns, 0.8 * 320 / 10 = 25.6 is cut to 25.
    const int cellWidth = static_cast<int>(0.8 * (nWidth - 10) / kColumns);
    const int cellHeight = static_cast<int>(0.8 * (nHeight - 10) / kRows);
    // What the cells and margins leave over is shared out per column, kept as a fraction. In the
    // same example it is (330 - 260) / 10 = 7 pixels.
    const double gapX = (nWidth - (cellWidth * kColumns + 10)) / static_cast<double>(kColumns);
    const double gapY = (nHeight - (cellHeight * kRows + 10)) / static_cast<double>(kRows);
    // Half a gap stands before the first cell and a whole one between neighbours. In the example
    // column 0 starts at 5 + 3 = 8 and column 1 at 25 + 5 + 10 = 40. Rounding the summed gap, not
    // each gap, keeps the error below one pixel in the last column too.
    const int left = cellWidth * column + 5 + static_cast<int>(gapX * 0.5 + gapX * column);
    const int top = cellHeight * row + 5 + static_cast<int>(gapY * 0.5 + gapY * row);
    rc.SetRect(left, top, left + cellWidth, top + cellHeight);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CSamplesGrid

void CSamplesGrid::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    const int W = rc.Width(), H = rc.Height();
    if (W <= 0 || H <= 0)
        return;
    // The off-screen surface is kept between paints and created at the first one; later paints
    // only fit it to the button's size. If it can't be had at exactly W by H, nothing is drawn.
    if (!m_Surface.GetBits())
        m_Surface.Create(W, H);
    else
        m_Surface.EnsureSize(W, H);
    if (!m_Surface.GetBits() || !m_Surface.HasSize(W, H))
        return;
    // The surface still holds the previous paint, so it is cleared first; otherwise swatches of
    // removed samples would stay visible.
    m_Surface.FillColor(QxEdgeColors::Face());
    if (m_pDialog)
        m_pDialog->DrawSamples(m_Surface, W, H);
    lpDrawItemStruct->hDC->BitBlt(0, 0, W, H, m_Surface.GetDC(), 0, 0, SRCCOPY);
}

// Returns the grid cell under the point, or -1 between cells. The cell may be empty: the number of
// samples is not looked at here, so callers can get an index past the last sample.
int CSamplesGrid::HitTest(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < CFillBodyDlg::kGridRows * CFillBodyDlg::kGridColumns; ++i) {
        CRect rc;
        if (!QxSampleSwatchRect(i, client.Width(), client.Height(), rc))
            break;
        // One pixel more on each side takes in the edge lines that DrawSamples paints around a
        // swatch at left - 1 and left + w.
        rc.InflateRect(1, 1);
        if (rc.PtInRect(point))
            return i;
    }
    return -1;
}

void CSamplesGrid::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nIndex = HitTest(point);
    if (m_pDialog && nIndex >= 0)
        m_pDialog->SelectSampleAt(nIndex);
}

void CSamplesGrid::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
    // The first line has already selected the cell; the command then acts as the Select button
    // would. It is posted, so it runs after this mouse message is finished.
    if (m_pDialog && HitTest(point) >= 0)
        m_pDialog->PostMessage(WM_COMMAND, CFillBodyDlg::IDC_SELECT_SAMPLE, 0);
}

// ---------------------------------------------------------------------------
// CFillBodyDlg

CFillBodyDlg::CFillBodyDlg(COLORREF crColor, int nTransparency, const CString& imageFile,
                           const CGradient* pGradient, const float imageMatrix[6], CMainFrame* pMainFrame)
    : CFillDlg(IDD, crColor, pMainFrame)
{
    // Takes the 0-255 value, not a percentage.
    SetTransparency(nTransparency);
    // Six floats are read: scale x and y, two skew terms, then offset x and y, the order in which
    // FillPreviewValues takes them apart. Null keeps the matrix as it was initialized.
    if (imageMatrix)
        std::copy(imageMatrix, imageMatrix + 6, m_ImageMatrix);
    // An image file wins over a gradient when both are given. The gradient's shape, matrix and
    // stops are still taken over below, so they are there if the user changes to the gradient
    // page.
    if (!imageFile.IsEmpty()) {
        m_nFillKind = kImage;
        m_strImageFile = imageFile;
        m_nFirstPage = kPageImage;
    } else if (pGradient) {
        m_nFillKind = kGradient;
        m_nFirstPage = kPageGradient;
    }
    if (pGradient) {
        m_bRadial = !pGradient->IsLinear();
        const float matrix[6] = {pGradient->m_fScaleX, pGradient->m_fScaleY, pGradient->m_fRotateB,
                                 pGradient->m_fRotateC, pGradient->m_fTranslateX, pGradient->m_fTranslateY};
        std::copy(matrix, matrix + 6, m_GradientMatrix);
        for (int i = 0; i < pGradient->GetBandCount(); ++i)
            AddStop(pGradient->GetBand(i)->ToMarker());
    }
    // Must come after the stops of the given gradient have been added, since it looks after a
    // dialog that was opened without any.
    EnsureDefaultStops();
    MapCommand(IDC_SOLID, &CFillBodyDlg::OnSolid);
    MapCommand(IDC_GRADIENT, &CFillBodyDlg::OnGradient);
    MapCommand(IDC_IMAGE, &CFillBodyDlg::OnImage);
    MapCommand(IDC_PREVIEW, &CFillBodyDlg::OnPreview);
    // This button has a command of its own, while OnCancel serves the standard cancel command;
    // both end in CloseFill(true). The Apply button is IDOK and reaches OnOK without an entry
    // here.
    MapCommand(IDC_CANCEL, &CFillBodyDlg::OnCancelFill);
    MapCommand(IDC_COLLAPSE, &CFillBodyDlg::OnCollapse);
    MapCommand(IDC_ROTATE, &CFillBodyDlg::OnRotate);
    MapCommand(IDC_SCALE, &CFillBodyDlg::OnScale);
    MapCommand(IDC_TRANSLATE, &CFillBodyDlg::OnTranslate);
    MapCommand(IDC_TOGGLE_SAMPLES, &CFillBodyDlg::OnToggleSamples);
    MapCommand(IDC_ADD_SAMPLE, &CFillBodyDlg::OnAddSample);
    MapCommand(IDC_SELECT_SAMPLE, &CFillBodyDlg::OnSelectSample);
    MapCommand(IDC_REMOVE_SAMPLE, &CFillBodyDlg::OnRemoveSample);
}

CFillBodyDlg::~CFillBodyDlg()
{
    // The pages go before the dialog's own members.
    for (CDialog* pPage : {static_cast<CDialog*>(m_pColorPage.get()), static_cast<CDialog*>(m_pGradientPage.get()),
                           static_cast<CDialog*>(m_pImagePage.get())})
        if (pPage && pPage->GetSafeHwnd())
            pPage->DestroyWindow();
}

// Null without a main window, and possibly null with one, so each caller tests the result before
// using it.
CZivDoc* CFillBodyDlg::Document() const
{
    return m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
}

void CFillBodyDlg::BuildControls()
{
    SetTemplate("Shape Fill", 393, 205);
    AddButton("Solid color", IDC_SOLID, 7, 4, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Gradient color", IDC_GRADIENT, 80, 4, 70, 10, BS_AUTORADIOBUTTON);
    AddButton("Image", IDC_IMAGE, 153, 4, 60, 10, BS_AUTORADIOBUTTON);
    // Marks the area of the pages: 7 + 275 = 282 and 18 + 103 = 121 are the right and bottom edges
    // that OnInitDialog uses for them. Change both places together.
    AddStatic("", IDC_PLACEHOLDER, 7, 18, 275, 103);
    // Positions here are in dialog units. The sample and the grid are members created directly, so
    // their rectangles must be turned into pixels first.
    const auto place = [this](int x, int y, int cx, int cy) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        return rc;
    };
    m_Sample.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place(290, 18, 96, 56), this, kIdSample);
    m_Sample.SetFillDialog(this);
    SetSample(&m_Sample);
    AddButton("Apply", IDOK, 290, 78, 46, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDC_CANCEL, 340, 78, 46, 14);
    AddButton("Preview", IDC_PREVIEW, 290, 95, 46, 14);
    // The collapse button shows the title bars' picture once the main
    // window's strip is at hand; the transforms carry their words.
    AddButton("Collapse", IDC_COLLAPSE, 340, 95, 46, 14)->SetTip("Collapse to Title Bar");
    AddButton("Rotate", IDC_ROTATE, 290, 112, 30, 14)->SetTip("Rotate Gradient or Bitmap inside Shape");
    AddButton("Scale", IDC_SCALE, 323, 112, 30, 14)->SetTip("Scale Gradient or Bitmap inside Shape");
    AddButton("Move", IDC_TRANSLATE, 356, 112, 30, 14)->SetTip("Translate Gradient or Bitmap inside Shape");
    AddButton("Samples >>", IDC_TOGGLE_SAMPLES, 7, 126, 60, 14)
        ->SetTip("Expand or collapse dialog to show fill samples");
    AddStatic("", IDC_DIVIDER, 7, 143, 379, 1);
    m_Grid.Create("", WS_CHILD | WS_VISIBLE, place(7, 148, 320, 52), this, IDC_SAMPLES);
    m_Grid.SetDialog(this);
    AddButton("Add ", IDC_ADD_SAMPLE, 334, 148, 52, 14)->SetTip("Add current fill to samples");
    AddButton("Select", IDC_SELECT_SAMPLE, 334, 166, 52, 14)->SetTip("Make current fill selected sample");
    AddButton("Remove", IDC_REMOVE_SAMPLE, 334, 184, 52, 14)->SetTip("Remove selected sample");
}

BOOL CFillBodyDlg::OnInitDialog()
{
    CFillDlg::OnInitDialog();
    constexpr int kTitleCellWidth = 9;
    if (auto* pCollapse = dynamic_cast<CButton*>(GetDlgItem(IDC_COLLAPSE)); pCollapse && m_pMainFrame)
        pCollapse->SetImage(&m_pMainFrame->m_bmpShared2, 0, kTitleCellWidth);
    // The sample first: the image page shows the size the sample loaded.
    if (m_nFillKind == kImage && !m_Sample.SetBitmapFile(m_strImageFile))
        m_strImageFile.Empty();
    m_Sample.SetColor(m_crColor, GetTransparency());

    CRect rcPlace(7, 18, 282, 121);
    MapDialogRect(&rcPlace);
    m_pColorPage = std::make_unique<CFillColorPage>(this);
    m_pImagePage = std::make_unique<CFillBitmapPage>(this);
    m_pGradientPage = std::make_unique<CGradientPage>(this);
    for (CDialog* pPage : {static_cast<CDialog*>(m_pColorPage.get()), static_cast<CDialog*>(m_pImagePage.get()),
                           static_cast<CDialog*>(m_pGradientPage.get())}) {
        // The pages are child windows laid over the same rectangle. All of them are created now
        // and hidden, so handlers can call into a page that is not in view; ShowPage brings one
        // forward.
        pPage->Create(pPage->GetTemplateID(), this);
        pPage->MoveWindow(&rcPlace);
        pPage->ShowWindow(SW_HIDE);
    }
    CheckRadioButton(IDC_SOLID, IDC_IMAGE,
                     m_nFillKind == kImage ? IDC_IMAGE : m_nFillKind == kGradient ? IDC_GRADIENT : IDC_SOLID);
    // The dialog opens with the samples hidden.
    CRect rcWindow;
    // The full size has to be measured before OnToggleSamples shrinks the window, because that
    // method takes the width of both states and the height of the open state from m_FullSize.
    GetWindowRect(&rcWindow);
    m_FullSize = CSize(rcWindow.Width(), rcWindow.Height());
    OnToggleSamples();
    ShowPage(m_nFirstPage);
    // Done once the page's controls exist, so that it can show the image's size.
    if (m_nFillKind == kImage)
        m_pImagePage->ReloadImage();
    return TRUE;
}

// Brings one page to the front and adjusts the buttons that depend on it. It leaves m_nFillKind
// alone, so the handlers of the radio buttons set that themselves before calling it.
void CFillBodyDlg::ShowPage(UINT nPage)
{
    m_nPage = nPage;
    const struct
    {
        UINT nId;
        CDialog* pPage;
    } pages[] = {{kPageSolid, m_pColorPage.get()},
                 {kPageImage, m_pImagePage.get()},
                 {kPageGradient, m_pGradientPage.get()}};
    // The other pages are hidden before the wanted one is shown, so two pages never lie visible
    // over each other.
    for (const auto& page : pages)
        if (page.pPage && page.nId != nPage)
            page.pPage->ShowWindow(SW_HIDE);
    for (const auto& page : pages)
        if (page.pPage && page.nId == nPage)
            page.pPage->ShowWindow(SW_SHOW);
    UpdateTransformButtons();
    if (m_bExpanded) {
        // An index into one kind's samples means nothing for another kind. DrawSamples turns -1
        // into the first sample at the next paint, if there is one.
        m_nSelectedSample = -1;
        m_Grid.Invalidate();
    }
    m_nSelectedSample = -1;
    UpdateSampleButtons();
}

void CFillBodyDlg::UpdateTransformButtons()
{
    // Without an application object the lowest level is assumed, which hides the transform
    // buttons.
    const int nLevel = QxGetZivApp() ? QxGetZivApp()->nSkillLevel : QX_SKILL_BASIC;
    const bool bLevel = nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES || nLevel == QX_SKILL_HTML5_KEYFRAMES
                        || nLevel == QX_SKILL_JQUERY_MOBILE;
    // A solid colour has no matrix to transform, and a dialog limited to gradients doesn't offer
    // the transforms either.
    const bool bShow = m_nPage != kPageSolid && !m_bGradientOnly && bLevel;
    for (UINT nID : {IDC_ROTATE, IDC_SCALE, IDC_TRANSLATE}) {
        if (CWnd* p = GetDlgItem(static_cast<int>(nID))) {
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
            p->EnableWindow(bShow);
        }
    }
}

void CFillBodyDlg::UpdateSampleButtons()
{
    const bool bShow = m_nPage != kPageImage;
    for (UINT nID : {IDC_ADD_SAMPLE, IDC_SELECT_SAMPLE, IDC_REMOVE_SAMPLE}) {
        if (CWnd* p = GetDlgItem(static_cast<int>(nID))) {
            // Visibility needs both a page that has samples and the open lower part; enabling
            // depends on the page alone. OnToggleSamples therefore calls this again after each
            // change of m_bExpanded.
            p->ShowWindow(bShow && m_bExpanded ? SW_SHOW : SW_HIDE);
            p->EnableWindow(bShow);
        }
    }
}

// --- the fill kinds

void CFillBodyDlg::OnSolid()
{
    CloseSliders();
    m_nFillKind = kSolid;
    ShowPage(kPageSolid);
    m_pColorPage->RefreshTransparency();
    ShowSolidSample();
}

void CFillBodyDlg::OnImage()
{
    CloseSliders();
    m_nFillKind = kImage;
    ShowPage(kPageImage);
    m_pImagePage->RefreshTransparency();
    // With no file chosen yet the sample is painted in the plain dialog colour, so the previous
    // kind's fill doesn't look like the image.
    if (m_strImageFile.IsEmpty())
        m_Sample.SetColor(QxEdgeColors::Face(), 0);
    RepaintSample();
}

void CFillBodyDlg::OnGradient()
{
    CloseSliders();
    m_nFillKind = kGradient;
    ShowPage(kPageGradient);
    RepaintSample();
}

// --- picks from the canvas

void CFillBodyDlg::TakePickedColor(COLORREF crColor, int nTransparency)
{
    CFillDlg::TakePickedColor(crColor, nTransparency);
    // The page works in percent, so it gets the dialog's converted value, not the argument, and
    // gets it after the base class has taken the pick.
    if (m_pColorPage && m_nPage == kPageSolid)
        m_pColorPage->SetColorAndTransparency(crColor, GetTransparencyPercent());
}

void CFillBodyDlg::TakePickedGradient(const CGradient& gradient)
{
    CFillDlg::TakePickedGradient(gradient);
    if (m_pGradientPage)
        m_pGradientPage->SetGradient(gradient);
}

// --- preview, apply, cancel

void CFillBodyDlg::FillPreviewValues()
{
    // The values of all three kinds are copied each time; m_nKind tells which of them count.
    m_Preview.m_nKind = m_nFillKind;
    m_Preview.m_crColor = m_crColor;
    m_Preview.m_nTransparencyPercent = m_nTransparency;
    m_Preview.m_bLinear = !m_bRadial;
    // The markers of the last preview go first, otherwise the stops would pile up with each click
    // on Preview.
    m_Preview.DeleteMarkers();
    for (int i = 0; i < GetMarkerCount(); ++i) {
        // The preview gets its own copies, so deleting its markers never touches the stops being
        // edited in the dialog.
        auto* pStop = new CMarker;
        pStop->m_nTransparency = GetMarker(i)->m_nTransparency;
        pStop->m_fPosition = GetMarker(i)->m_fPosition;
        pStop->m_crColor = GetMarker(i)->m_crColor;
        m_Preview.m_Markers.Add(pStop);
    }
    std::copy(m_GradientMatrix, m_GradientMatrix + 6, m_Preview.m_Matrix);
    m_Preview.m_strBitmapFile = m_strImageFile;
    m_Preview.m_fBitmapScaleX = m_ImageMatrix[0];
    m_Preview.m_fBitmapScaleY = m_ImageMatrix[1];
    m_Preview.m_fBitmapSkew0 = m_ImageMatrix[2];
    m_Preview.m_fBitmapSkew1 = m_ImageMatrix[3];
    m_Preview.m_fBitmapOffsetX = m_ImageMatrix[4];
    m_Preview.m_fBitmapOffsetY = m_ImageMatrix[5];
}

void CFillBodyDlg::PreviewFill()
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pFrame = pDoc && m_pMainFrame ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pFrame)
        return;
    // The values are gathered afresh, so the preview shows the dialog's state at this moment.
    FillPreviewValues();
    BOOL bRefused = 0;
    pFrame->ApplyFillPreview(m_Preview, &bRefused);
    // From here on the key frame carries a fill that is not final. ApplyFill, CloseFill and
    // OnDestroy look at this flag to know that it must be taken back.
    m_bPreviewed = 1;
    if (bRefused)
        AfxMessageBox(kMsgTextPreview, MB_OK);
}

// Restores the fills first and then ends the preview, the same pair and order as in ApplyFill. It
// doesn't test m_bPreviewed; the callers do.
void CFillBodyDlg::RevertFill()
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pFrame = pDoc && m_pMainFrame ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pFrame)
        return;
    pFrame->RestoreFill();
    pFrame->EndFillPreview();
}

void CFillBodyDlg::EndGrabAndSelectDefaultTool()
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->m_nCurrentTool = 0;
    m_pMainFrame->SelectDefaultTool();
}

void CFillBodyDlg::ApplyFill()
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = Document();
    if (!f || !pDoc)
        return;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(f->m_nCurrentKeyFrame);
    // What a preview showed goes back first: the edit records the shapes
    // as they were.
    if (m_bPreviewed && pFrame) {
        pFrame->RestoreFill();
        pFrame->EndFillPreview();
    }
    // Set before the early returns below. Even when nothing gets applied, for example with no
    // image file, the preview has already been undone, and OnDestroy must not undo it a second
    // time.
    m_bSettled = 1;
    EndGrabAndSelectDefaultTool();
    switch (m_nFillKind) {
    case kSolid:
        f->m_crFillColor = m_crColor;
        f->m_nFillTransparency = GetTransparency();
        // The palette's fill swatch shows the drawing fill.
        if (CToolsDlgBase* pPalette = QxOptionPagesPalette(f))
            pPalette->SetFillColorSwatch(m_crColor, GetTransparency());
        f->ApplyFillToSelection();
        break;
    case kGradient: {
        // MakeGradient gives a new object; the main window receives it by reference and it is
        // freed at the end of this case.
        std::unique_ptr<CGradient> pGradient(MakeGradient());
        f->ApplyGradientToSelection(*pGradient);
        break;
    }
    case kImage: {
        // Leaves without marking the document as modified, since nothing was changed. The same
        // goes for an image that the main window doesn't apply.
        if (m_strImageFile.IsEmpty())
            return;
        f->m_nFillTransparency = GetTransparency();
        if (!f->ApplyImageToSelection(m_strImageFile, m_ImageMatrix))
            return;
        break;
    }
    default:
        return;
    }
    pDoc->SetModifiedFlag(TRUE);
    // Text keeps its colour: gradients and images are for shapes.
    if (m_nFillKind != kSolid && pFrame) {
        // One selected text object is enough for the message; the loop stops there so that it
        // appears once however many are selected.
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pShape->IsSelected() && pShape->IsText()) {
                AfxMessageBox(kMsgTextApply, MB_OK);
                break;
            }
        }
    }
    f->RefreshPropertiesPanel();
}

void CFillBodyDlg::OnDestroy()
{
    // Catches a dialog that is destroyed without passing through Apply or Cancel, for example
    // together with its parent. After either of those m_bSettled is set and this does nothing.
    if (m_bPreviewed && !m_bSettled) {
        m_bSettled = 1;
        RevertFill();
        if (m_pMainFrame)
            m_pMainFrame->InvalidateView(TRUE);
    }
    CFillDlg::OnDestroy();
}

void CFillBodyDlg::PostClose()
{
    // Posted, not sent: the calling handler still runs inside this dialog, and the object is
    // deleted once its window is destroyed.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, kCloseFillDialogCommand, 0);
}

void CFillBodyDlg::OnOK()
{
    RestoreTool();
    CloseSliders();
    ApplyFill();
    // Repainted even if ApplyFill returned early, because it may have taken back a preview that is
    // still on the screen.
    if (m_pMainFrame)
        m_pMainFrame->InvalidateView(TRUE);
    PostClose();
}

// The common way out without applying: it puts the tool back, drops the view's preview cache,
// undoes an unsettled preview and asks the main window to close the dialog.
void CFillBodyDlg::CloseFill(bool bRepaintTwice)
{
    RestoreTool();
    CloseSliders();
    if (CZivView* pView = m_pMainFrame ? m_pMainFrame->GetView() : nullptr)
        pView->DropFillPreviewCache();
    if (m_bPreviewed && !m_bSettled) {
        m_bSettled = 1;
        RevertFill();
        if (m_pMainFrame)
            m_pMainFrame->InvalidateView(TRUE);
    }
    // Cancel always repaints the view, even if nothing was previewed. Closing the window passes
    // false and repaints only after an undone preview.
    if (bRepaintTwice && m_pMainFrame)
        m_pMainFrame->InvalidateView(TRUE);
    EndGrabAndSelectDefaultTool();
    PostClose();
}

void CFillBodyDlg::OnCancelFill()
{
    CloseFill(true);
}

void CFillBodyDlg::OnCancel()
{
    CloseFill(true);
}

void CFillBodyDlg::OnClose()
{
    CloseFill(false);
}

void CFillBodyDlg::PostNcDestroy()
{
    // The main window's pointer is cleared only if it still means this dialog, so that a newer one
    // registered there is not forgotten.
    if (m_pMainFrame && m_pMainFrame->m_pFillDlg == this) {
        m_pMainFrame->m_pFillDlg = nullptr;
        m_pMainFrame->m_bFillDlgOpen = 0;
    }
    // The dialog must have been created with new, and no member may be touched after this line.
    delete this;
}

void CFillBodyDlg::OnPreview()
{
    CloseSliders();
    // The canvas keeps its last paint: only where the previewed objects
    // painted at the last step, paint before this one and paint after it is
    // painted again (an object that shrank since leaves its old place). A
    // paint of part of the canvas runs on one core, the whole canvas on all:
    // an area of more than half the canvas paints it whole.
    CMainFrame* f = m_pMainFrame;
    CZivView* pView = f ? f->GetView() : nullptr;
    CZivDoc* pDoc = Document();
    const CKeyFrame* pFrame = pDoc && f ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    CRect before, after;
    // Has to be taken before PreviewFill changes the objects; afterwards the place they are
    // leaving can no longer be asked for.
    const BOOL bBefore = pView && pFrame && pFrame->GetFillPreviewArea(before, f->m_ptMovieOrigin, f->m_fZoom);
    // The remembered area is in view coordinates, so it only helps while origin and zoom are the
    // same as when it was stored.
    const BOOL bLastKnown = m_bPreviewAreaKnown && f && m_ptPreviewOrigin == f->m_ptMovieOrigin
        && m_fPreviewZoom == f->m_fZoom;
    const CRect last = m_rcPreviewArea;
    // Cleared up front, so each way out that doesn't store a new area leaves none behind. The next
    // preview then doesn't rely on an old one.
    m_bPreviewAreaKnown = 0;
    PreviewFill();
    if (!f)
        return;
    // bBefore also proves that the frame and the view exist. If the area can't be had after the
    // preview, the whole view is repainted at the end.
    if (bBefore && pFrame->GetFillPreviewArea(after, f->m_ptMovieOrigin, f->m_fZoom)) {
        m_rcPreviewArea = after;
        m_ptPreviewOrigin = f->m_ptMovieOrigin;
        m_fPreviewZoom = f->m_fZoom;
        m_bPreviewAreaKnown = 1;
        CRect changed, client;
        changed.UnionRect(before, after);
        if (bLastKnown)
            changed.UnionRect(changed, last);
        pView->GetClientRect(client);
        changed.IntersectRect(changed, client);
        // The change lies wholly outside the visible part, so there is nothing to paint. The new
        // area has been stored all the same.
        if (changed.IsRectEmpty())
            return;
        // In a view of 1000 by 800 a changed area of 500 by 800 is exactly half, 800000 <= 800000,
        // and is painted alone; at 501 wide the whole view is painted. The LL factors keep the
        // products from overflowing an int.
        if (2LL * changed.Width() * changed.Height() <= 1LL * client.Width() * client.Height()) {
            pView->InvalidateFillPreviewArea(changed);
            return;
        }
    }
    f->InvalidateView(TRUE);
}

void CFillBodyDlg::OnCollapse()
{
    auto* pTitle = m_pMainFrame ? dynamic_cast<CTitleBarDlg*>(m_pMainFrame->m_pFillTitle) : nullptr;
    if (pTitle && pTitle->GetSafeHwnd())
        pTitle->StandInFor(this);
}

// --- the fill transforms

float* CFillBodyDlg::CurrentMatrix()
{
    if (m_nFillKind == kGradient)
        return m_GradientMatrix;
    if (m_nFillKind == kImage)
        return m_ImageMatrix;
    return nullptr;
}

void CFillBodyDlg::OnRotate()
{
    CloseSliders();
    CRotateFillDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    float* m = CurrentMatrix();
    if (!m)
        return;
    // Whole degrees only: "45.7" gives 45, and text that doesn't begin with a number gives 0.
    const int nDegrees = std::atoi(dialog.m_strAngle.GetString());
    float cx = 5.0f, cy = 5.0f;
    if (m_nFillKind == kImage) {
        // About the middle of the first selected object's box.
        CZivDoc* pDoc = Document();
        CKeyFrame* pFrame = pDoc && m_pMainFrame ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape || !pShape->IsSelected())
                continue;
            float left = 0, top = 0, right = 0, bottom = 0;
            pShape->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                               0.0f, 0);
            // Half the box's size, measured from its own corner and not from the canvas. A box
            // from (10, 20) to (110, 60) gives 50 and 20. With nothing selected the starting
            // values stay in use.
            cx = (right - left) / 2.0f;
            cy = (bottom - top) / 2.0f;
            break;
        }
    }
    QxRotateFillMatrix(m, nDegrees, m_nFillKind == kImage, cx, cy);
    RepaintSample();
}

void CFillBodyDlg::OnScale()
{
    CloseSliders();
    CScaleFillDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog's numbers are percentages: 150 becomes a factor of 1.5, and 100 becomes 1.
    if (float* m = CurrentMatrix())
        QxScaleFillMatrix(m, dialog.m_nHorizontal * 0.01f, dialog.m_nVertical * 0.01f);
    RepaintSample();
}

void CFillBodyDlg::OnTranslate()
{
    CloseSliders();
    const CString unit = m_nFillKind == kGradient ? AfxLoadStringOr(kStrGradientRange, "-.5 to .5 typical range")
                                                  : AfxLoadStringOr(kStrPixels, "pixels");
    CTranslateFillDlg dialog(unit, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (float* m = CurrentMatrix()) {
        // Added to the present move, so two moves of 10 and 5 make 15. The unit depends on the
        // kind: pixels for an image, small fractions for a gradient.
        m[4] += dialog.m_fHorizontal;
        m[5] += dialog.m_fVertical;
    }
    RepaintSample();
}

// --- the samples

void CFillBodyDlg::OnToggleSamples()
{
    CWnd* pDivider = GetDlgItem(IDC_DIVIDER);
    CWnd* pToggle = GetDlgItem(IDC_TOGGLE_SAMPLES);
    if (!pDivider || !pToggle)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (m_bExpanded) {
        // Down to the divider, in the dialog's own coordinates, and the
        // frame's share of the window's height on top.
        CRect rcDivider, rcClient;
        pDivider->GetWindowRect(&rcDivider);
        ScreenToClient(&rcDivider);
        GetClientRect(&rcClient);
        // With a window 400 high, a client area 370 high and the divider ending at 260, the
        // collapsed height is 260 + 30 = 290.
        m_nCollapsedHeight = rcDivider.bottom + (rcWindow.Height() - rcClient.Height());
        MoveWindow(rcWindow.left, rcWindow.top, m_FullSize.cx, m_nCollapsedHeight);
        pToggle->SetWindowText("Samples >>");
        m_bExpanded = 0;
    } else {
        MoveWindow(rcWindow.left, rcWindow.top, m_FullSize.cx, m_FullSize.cy);
        pToggle->SetWindowText("Samples <<");
        m_bExpanded = 1;
        m_nSelectedSample = -1;
        m_Grid.Invalidate();
    }
    for (UINT nID : {IDC_SAMPLES})
        if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
            p->ShowWindow(m_bExpanded ? SW_SHOW : SW_HIDE);
    UpdateSampleButtons();
}

// An image fill has no samples and counts 0, as does a missing document.
int CFillBodyDlg::GetSampleCount() const
{
    const CZivDoc* pDoc = Document();
    if (!pDoc)
        return 0;
    if (m_nFillKind == kSolid)
        return pDoc->GetSolidSampleCount();
    if (m_nFillKind == kGradient)
        return pDoc->GetGradientSampleCount();
    return 0;
}

void CFillBodyDlg::DrawSamples(CDibSurface& surface, int nWidth, int nHeight)
{
    CZivDoc* pDoc = Document();
    if (!pDoc || m_nFillKind == kImage)
        return;
    const int nCount = GetSampleCount();
    // Painting also brings the selection into range: -1 becomes the first sample, and a click on
    // an empty cell, say 7 with three samples, becomes 2. Without samples the selection ends at
    // -1.
    if (nCount > 0 && m_nSelectedSample == -1)
        m_nSelectedSample = 0;
    if (m_nSelectedSample >= nCount)
        m_nSelectedSample = nCount - 1;
    const COLORREF crShadow = QxEdgeColors::Shadow();
    const COLORREF crWhite = RGB(255, 255, 255);
    bool bDrawn = false;
    for (int i = 0; i < nCount; ++i) {
        CRect rc;
        if (!QxSampleSwatchRect(i, nWidth, nHeight, rc))
            break;
        const int left = rc.left, top = rc.top, w = rc.Width(), h = rc.Height();
        // Dark lines above and to the left, white ones below and to the right, make the swatch
        // look sunken. The order settles the shared corners: the white lines come later and win at
        // the lower left and upper right.
        HorizontalLine(surface, left - 1, left + w, top - 1, crShadow);
        VerticalLine(surface, left - 1, top - 1, top + h, crShadow);
        HorizontalLine(surface, left - 1, left + w, top + h, crWhite);
        VerticalLine(surface, left + w, top - 1, top + h - 1, crWhite);
        if (m_nFillKind == kSolid) {
            const auto* pSample = dynamic_cast<const CSolidSample*>(pDoc->GetSolidSample(i));
            if (!pSample)
                continue;
            const int t = pSample->m_nTransparency;
            if (t <= 0) {
                FillRect(surface, rc, pSample->m_crColor);
            } else {
                FillRect(surface, rc, Lightened(pSample->m_crColor, t));
                // A transparent colour appears lightened, under a lattice of the full colour every
                // 12 pixels. In a swatch 30 high the horizontal lines fall 6 and 18 pixels below
                // its top.
                for (int y = top + 6; y < top + h; y += 12)
                    HorizontalLine(surface, left, left + w - 1, y, pSample->m_crColor);
                for (int x = left + 7; x < left + w; x += 12)
                    VerticalLine(surface, x, top, top + h - 1, pSample->m_crColor);
            }
        } else {
            const auto* pSample = dynamic_cast<const CGradientSample*>(pDoc->GetGradientSample(i));
            if (!pSample || !pSample->GetGradient())
                continue;
            // Rendering builds a colour table inside the gradient, so a copy is used and the
            // document's sample stays unchanged.
            std::unique_ptr<CGradient> pGradient(pSample->GetGradient()->Clone());
            FillGradient(surface, rc, *pGradient);
        }
        bDrawn = true;
    }
    CRect rcSelected;
    // The frame lies outside the edge lines and is drawn after all swatches, so none of them can
    // paint over it. It is left out when no swatch was drawn.
    if (bDrawn && QxSampleSwatchRect(m_nSelectedSample, nWidth, nHeight, rcSelected)) {
        const int l = rcSelected.left - 2, t = rcSelected.top - 2, r = rcSelected.right + 2,
                  b = rcSelected.bottom + 2;
        HorizontalLine(surface, l, r, t, kSelectionFrame);
        HorizontalLine(surface, l, r, b, kSelectionFrame);
        VerticalLine(surface, l, t, b, kSelectionFrame);
        VerticalLine(surface, r, t, b, kSelectionFrame);
    }
}

void CFillBodyDlg::SelectSampleAt(int nIndex)
{
    // The index may lie past the last sample until the next paint corrects it, so the Select and
    // Remove handlers check the range themselves.
    m_nSelectedSample = nIndex;
    m_Grid.Invalidate();
}

void CFillBodyDlg::OnAddSample()
{
    CZivDoc* pDoc = Document();
    if (!pDoc || m_nFillKind == kImage)
        return;
    // No pointer to the new sample is kept here; it belongs to the document from this call on.
    // MakeGradient supplies a new gradient for the sample, separate from the stops being edited.
    if (m_nFillKind == kSolid)
        pDoc->AddSolidSample(new CSolidSample(m_crColor, GetTransparency()), 0);
    else
        pDoc->AddGradientSample(new CGradientSample(MakeGradient()), 0);
    pDoc->SetModifiedFlag(TRUE);
    m_nSelectedSample = 0;
    m_Grid.Invalidate();
}

void CFillBodyDlg::OnSelectSample()
{
    CZivDoc* pDoc = Document();
    if (!pDoc || m_nFillKind == kImage || m_nSelectedSample < 0 || m_nSelectedSample >= GetSampleCount())
        return;
    if (m_nFillKind == kSolid) {
        if (const auto* pSample = dynamic_cast<const CSolidSample*>(pDoc->GetSolidSample(m_nSelectedSample))) {
            // Rounds to the nearest percent: 128 gives 50.2 and so 50, but 127 gives 50 as well.
            // The percentage alone can't bring back the stored value, so the exact one is set
            // after the page has been updated.
            const int nPercent = static_cast<int>(std::floor(pSample->m_nTransparency * 100 / 255.0 + 0.5));
            m_pColorPage->SetColorAndTransparency(pSample->m_crColor, nPercent);
            // The exact 0-255 value comes along while the percentage stays.
            SetTransparency(pSample->m_nTransparency);
        }
    } else if (const auto* pSample =
                   dynamic_cast<const CGradientSample*>(pDoc->GetGradientSample(m_nSelectedSample))) {
        if (pSample->GetGradient())
            m_pGradientPage->SetGradient(*pSample->GetGradient());
    }
}

void CFillBodyDlg::OnRemoveSample()
{
    CZivDoc* pDoc = Document();
    if (!pDoc || m_nFillKind == kImage || m_nSelectedSample < 0 || m_nSelectedSample >= GetSampleCount())
        return;
    // The document hands the sample back: it goes with the dialog's click.
    if (m_nFillKind == kSolid) {
        // The pointer must be fetched before the removal, since afterwards the index no longer
        // means this sample. The object is freed at the end of the block, when the document has
        // already let go of it.
        std::unique_ptr<CObject> pRemoved(pDoc->GetSolidSample(m_nSelectedSample));
        pDoc->RemoveSolidSample(m_nSelectedSample);
    } else {
        std::unique_ptr<CObject> pRemoved(pDoc->GetGradientSample(m_nSelectedSample));
        pDoc->RemoveGradientSample(m_nSelectedSample);
    }
    pDoc->SetModifiedFlag(TRUE);
    // Goes back to the first sample, or to none when the last one was removed.
    m_nSelectedSample = GetSampleCount() > 0 ? 0 : -1;
    m_Grid.Invalidate();
}

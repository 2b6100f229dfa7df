/*
 * Edits a curve of percentages with the mouse: a spread text is parsed into points, the canvas
 * draws and drags them, and OK turns them back into text. The canvas holds the points while the
 * dialog is open and the text is rewritten only in OnOK, so Cancel drops the edits. Drawing and
 * mouse handling share the plot rectangle and its two scales, which DrawItem works out through
 * Layout; hit tests and drags are therefore right only after a first drawing.
 */
#include "effects/dialogs/SpreadParmDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "common/ContextHelpDlg.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/View.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kSpreadHelpTopic = 1002, kFramesLabel = 3455, kPointerCursor = 4341;
constexpr COLORREF kGrid = RGB(127, 127, 127), kLabel = RGB(63, 63, 63), kCurve = RGB(255, 0, 0);

} // namespace

// ---------------------------------------------------------------------------
// The canvas

void CSpreadCanvas::Layout(CDC* pDC, const CRect& rc)
{
    // The widest label is measured first, as the left margin must hold it. Both scales are whole
    // pixels per ten percent, and the plot is then shrunk to whole steps so that grid lines and
    // points fall on the same pixels: a width of 237 gives a scale of 23 and a plot 230 wide. The
    // minimum of 1 keeps OnMouseMove from dividing by zero in a tiny window.
    const CSize label = pDC->GetTextExtent(m_bSigned ? "-100%" : "100%");
    m_rcPlot = CRect(rc.left + label.cx + 7, rc.top + 10, rc.right - (label.cx / 2 + 3), rc.bottom - (label.cy + 6));
    m_nXScale = std::max(1, static_cast<int>(m_rcPlot.Width() * 0.1));
    m_nYScale = std::max(1, static_cast<int>(m_rcPlot.Height() * (m_bSigned ? 0.05 : 0.1)));
    m_rcPlot.right = m_rcPlot.left + 10 * m_nXScale;
    m_rcPlot.bottom = m_rcPlot.top + (m_bSigned ? 20 : 10) * m_nYScale;
}

CPoint CSpreadCanvas::PixelOf(const Point& p) const
{
    // A signed value is moved up by 100 so that -100 lies on the bottom line: with a scale of 5,
    // 100 becomes 200 and lies 100 pixels higher, on the top line.
    const int u = m_bSigned ? p.value + 100 : p.value;
    return CPoint(m_rcPlot.left + static_cast<int>(p.position * m_nXScale * 0.1),
                  m_rcPlot.bottom - static_cast<int>(u * m_nYScale * 0.1));
}

int CSpreadCanvas::HitTest(CPoint point) const
{
    // The area reaches one pixel past the drawn 7 by 7 square to the right and below. Where points
    // overlap, the first one wins.
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const CPoint at = PixelOf(m_Points[i]);
        if (at.x - 3 <= point.x && point.x <= at.x + 4 && at.y - 3 <= point.y && point.y <= at.y + 4)
            return static_cast<int>(i);
    }
    return -1;
}

void CSpreadCanvas::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = lpDrawItemStruct->hDC;
    if (!pDC)
        return;
    const CRect rc(lpDrawItemStruct->rcItem);
    if (!m_pFont) {
        // The labels: 7 points, medium, in the interface's face.
        LOGFONT lf{};
        LOGFONT menu{};
        if (QxGetMenuFont(menu))
            std::copy(std::begin(menu.lfFaceName), std::end(menu.lfFaceName), std::begin(lf.lfFaceName));
        // Points to pixels, rounded: at 96 dots per inch (672 + 36) / 72 gives 9. The minus sign
        // asks for the character height rather than the cell height.
        lf.lfHeight = -((7 * pDC->GetDeviceCaps(LOGPIXELSY) + 36) / 72);
        lf.lfWeight = 500;
        lf.lfCharSet = DEFAULT_CHARSET;
        m_pFont = std::make_unique<CFont>();
        if (!m_pFont->CreateFontIndirect(&lf))
            AfxMessageBox("Could Not create spreadparm font", MB_OK);
    }
    pDC->FillSolidRect(rc, RGB(255, 255, 255));
    CFont* pOldFont = pDC->SelectObject(m_pFont.get());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kLabel);
    Layout(pDC, rc);
    const CRect& p = m_rcPlot;

    // The grid, labelled every second line from 100 % down.
    CPen gridPen(PS_SOLID, 1, kGrid);
    // The pen found here is the one put back at the end, so that neither local pen is still
    // selected when it is destroyed.
    CPen* pOldPen = pDC->SelectObject(&gridPen);
    const int lines = m_bSigned ? 21 : 11;
    for (int i = 0; i < lines; ++i) {
        const int y = p.top + i * m_nYScale;
        pDC->MoveTo(p.left, y);
        pDC->LineTo(p.right + 1, y);
        if (i % 2 == 0) {
            CString label;
            label.Format("%d%%", 100 - i * 10);
            const CSize size = pDC->GetTextExtent(label);
            pDC->TextOut(p.left - size.cx - 4, y - size.cy / 2, label);
        }
    }
    const CString frames = AfxLoadStringOr(kFramesLabel, "Frames");
    const CSize size = pDC->GetTextExtent(frames);
    pDC->TextOut((p.left + p.right) / 2 - size.cx / 2, p.bottom + 3, frames);
    for (int m = 0; m <= 10; ++m) {
        pDC->MoveTo(p.left + m * m_nXScale, p.top);
        pDC->LineTo(p.left + m * m_nXScale, p.bottom + 1);
    }
    // The points, then the curve through them.
    for (const Point& point : m_Points) {
        const CPoint at = PixelOf(point);
        pDC->FillSolidRect(at.x - 3, at.y - 3, 7, 7, RGB(0, 0, 0));
    }
    CPen curvePen(PS_SOLID, 1, kCurve);
    pDC->SelectObject(&curvePen);
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const CPoint at = PixelOf(m_Points[i]);
        if (i == 0)
            pDC->MoveTo(at.x, at.y);
        else
            pDC->LineTo(at.x, at.y);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
}

void CSpreadCanvas::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    // A hit is not passed to the base class; elsewhere the press goes on as an ordinary button
    // press.
    if (hit >= 0) {
        m_nSelected = hit;
        m_bDragging = 1;
        return;
    }
    m_nSelected = -1;
    CPaintedButton::OnLButtonDown(nFlags, point);
}

void CSpreadCanvas::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_nSelected = -1;
    m_bDragging = 0;
    CPaintedButton::OnLButtonUp(nFlags, point);
}

void CSpreadCanvas::OnMouseMove(UINT nFlags, CPoint point)
{
    const int n = static_cast<int>(m_Points.size());
    // A drag needs the button still down in nFlags, so a release that the canvas never received
    // does not leave a point following the mouse.
    if (m_nSelected < 0 || m_nSelected >= n || !m_bDragging || !(nFlags & MK_LBUTTON)) {
        SetCursor(HitTest(point) >= 0 ? LoadStandardCursor(IDC_ARROW) : AfxLoadCursor(kPointerCursor));
        CPaintedButton::OnMouseMove(nFlags, point);
        return;
    }
    const int i = m_nSelected;
    Point& p = m_Points[static_cast<size_t>(i)];
    // The inverse of PixelOf, in whole percents: at a scale of 23, 100 pixels from the left edge
    // give 1000 / 23 = 43. Both results may be out of range until the limits below are applied.
    p.position = (point.x - m_rcPlot.left) * 10 / m_nXScale;
    p.value = (m_rcPlot.bottom - point.y) * 10 / m_nYScale - (m_bSigned ? 100 : 0);

    // Between the neighbours, one percent short of each; the ends stay.
    const auto pixel = [this](int position) { return m_rcPlot.left + static_cast<int>(position * m_nXScale * 0.1) + 1; };
    // pixel() adds 1 because both conversions cut off: at a scale of 23, 43 % lies at 98, which
    // would read back as 42, while 99 reads back as 43.
    int lower = 0, upper = 100, lowerX = m_rcPlot.left, upperX = m_rcPlot.right;
    if (i > 0) {
        lower = m_Points[static_cast<size_t>(i - 1)].position + 1;
        lowerX = pixel(lower);
    }
    if (i < n - 1) {
        upper = m_Points[static_cast<size_t>(i + 1)].position - 1;
        upperX = pixel(upper);
    }
    // The first and last points get a range of one position, 0 and 100, so that only their value
    // can change. A lone point counts as the first.
    if (i == 0) {
        upper = lower;
        upperX = pixel(upper);
    } else if (i == n - 1) {
        lower = upper;
        lowerX = pixel(lower);
    }
    // Moves the real pointer back to the limit, so that it does not run away from the held point.
    const auto holdPointer = [this](int x, int y) {
        CPoint at(x, y);
        ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
    };
    if (p.position < lower) {
        p.position = lower;
        holdPointer(lowerX, point.y);
    } else if (p.position > upper) {
        p.position = upper;
        holdPointer(upperX, point.y);
    }
    const int least = m_bSigned ? -100 : 0;
    if (p.value < least) {
        p.value = least;
        holdPointer(point.x, m_rcPlot.bottom);
    } else if (p.value > 100) {
        p.value = 100;
        holdPointer(point.x, m_rcPlot.top);
    }
    Invalidate();
}

// ---------------------------------------------------------------------------
// The dialog

CSpreadParmDlg::CSpreadParmDlg(int bSigned, const CString& spread, CWnd* pParent)
    : CDialog(IDD, pParent), m_bSigned(bSigned), m_strSpread(spread)
{
    MapCommand(IDC_HELP, &CSpreadParmDlg::OnHelp);
}

void CSpreadParmDlg::BuildControls()
{
    SetTemplate("Specify Value by Frame", 288, 124, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    AddButton("OK", IDOK, 234, 16, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 234, 33, 50, 14);
    CRect rc(3, 3, 3 + 226, 3 + 118);
    MapDialogRect(&rc);
    m_Canvas.Create("", WS_CHILD | WS_VISIBLE, rc, this, IDC_CANVAS);
    AddTemplateItem(IDC_CANVAS, 3, 3, 226, 118);
    AddButton("help", IDC_HELP, 268, 1, 16, 14);
}

std::vector<CSpreadCanvas::Point> CSpreadParmDlg::ReadPoints(const CString& spread)
{
    std::vector<CSpreadCanvas::Point> points;
    if (spread.IsEmpty())
        return {{0, 0}};
    // Each step moves past the "|" it found; a "#" without its "|" ends
    // the reading.
    for (int at = 0; at < spread.GetLength();) {
        // at stands on the "#" of the current point. In "#50|0#80|100" the first pass finds the
        // bar at 3 and the next "#" at 5, giving value 50 at position 0; the second gives 80 at
        // 100 and ends, as no "#" follows.
        const int bar = spread.Find('|', at);
        if (bar < 0)
            break;
        const CString value = spread.Mid(at + 1, bar - at - 1);
        const int hash = spread.Find('#', bar + 1);
        const int end = hash < 0 ? spread.GetLength() : hash;
        points.push_back({std::atoi(spread.Mid(bar + 1, end - bar - 1)),
                          static_cast<int>(static_cast<unsigned long long>(std::strtoll(value, nullptr, 10)))});
        if (hash < 0)
            break;
        at = hash;
    }
    // The result is never empty, even for a text without any "|".
    if (points.empty())
        points.push_back({0, 0});
    return points;
}

CString CSpreadParmDlg::WritePoints(const std::vector<CSpreadCanvas::Point>& points)
{
    CString text;
    // The value comes before the position, the reverse of the order in Point; ReadPoints relies on
    // it.
    for (const CSpreadCanvas::Point& p : points) {
        CString piece;
        piece.Format("#%d|%d", p.value, p.position);
        text += piece;
    }
    return text;
}

BOOL CSpreadParmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Canvas.m_bSigned = m_bSigned;
    m_Canvas.m_Points = ReadPoints(m_strSpread);
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP))) {
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pHelp->SetImage(&pFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
        pHelp->SetTip(AfxLoadStringOr(2793, "Help"));
    }
    return TRUE;
}

void CSpreadParmDlg::OnOK()
{
    m_strSpread = WritePoints(m_Canvas.m_Points);
    CDialog::OnOK();
}

void CSpreadParmDlg::OnHelp()
{
    CContextHelpDlg help(kSpreadHelpTopic, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

BOOL QxEditSpread(int bSigned, CString& spread)
{
    CSpreadParmDlg dlg(bSigned, spread);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    spread = dlg.GetSpread();
    return TRUE;
}

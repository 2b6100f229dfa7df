/*
 * Draws and handles the page's four painted controls: the slider with its stops, the strip, the
 * swatch and the colour picture. None of them owns a stop: the slider looks the stops up in the
 * fill dialog through its page, and the strip asks the slider. Mouse input on the slider changes a
 * stop's position or the order of the list, then tells the page and the dialog to repaint. The
 * stops' rectangles, set by PlaceStop, serve painting and hit testing alike, so they must be
 * renewed whenever a position changes. The strip and the picture are composed on an off-screen
 * surface and copied in one go.
 */
#include "panels/GradientSlider.h"

#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "panels/GradientPage.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CMultiSlider, CSliderCtrl)
IMPLEMENT_DYNAMIC(CGradientStrip, CPaintedButton)
IMPLEMENT_DYNAMIC(CMarkerColor, CPaintedButton)
IMPLEMENT_DYNAMIC(CGPageColorWheel, CPaintedButton)

namespace {

// Makes the surface the item's size (re-made when the size changed).
bool PrepareSurface(CDibSurface& surface, int nWidth, int nHeight)
{
    // An item without area gets no surface, and the callers then leave without drawing.
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    if (!surface.GetBits())
        surface.Create(nWidth, nHeight);
    else
        surface.EnsureSize(nWidth, nHeight);
    // Checked again because creating or resizing can fail; a caller may write pixels only after a
    // true answer.
    return surface.GetBits() && surface.HasSize(nWidth, nHeight);
}

} // namespace

// ---------------------------------------------------------------------------
// CMultiSlider

int CMultiSlider::GetStopCount() const
{
    CFillDlg* pDlg = m_pPage ? m_pPage->GetFillDialog() : nullptr;
    return pDlg ? pDlg->GetShapeCount() : 0;
}

CMarker* CMultiSlider::GetStop(int nIndex) const
{
    CFillDlg* pDlg = m_pPage ? m_pPage->GetFillDialog() : nullptr;
    // Null without a page or dialog, or for an index out of range, so a selection index that no
    // longer fits is harmless to look up. Loops bounded by GetStopCount can use the result
    // untested.
    return pDlg && nIndex >= 0 && nIndex < pDlg->GetShapeCount() ? pDlg->GetShape(nIndex) : nullptr;
}

void CMultiSlider::Layout()
{
    GetClientRect(&m_rcClient);
    GetChannelRect(&m_rcChannel);
    GetThumbRect(&m_rcThumb);
    // The stops stand on the whole height of the slider.
    m_rcThumb.top = m_rcClient.top + 2;
    m_rcThumb.bottom = m_rcClient.bottom - 2;
    // The track is where positions 0 to 1 are mapped, two pixels inside the channel at each end.
    // Painting, dragging and the strip's placement all go by it.
    m_rcTrack = m_rcChannel;
    m_rcTrack.left += 2;
    m_rcTrack.right -= 2;
    for (int i = 0; i < GetStopCount(); ++i)
        PlaceStop(GetStop(i));
    m_bLaidOut = 1;
}

void CMultiSlider::PlaceStop(CMarker* pStop) const
{
    if (!pStop)
        return;
    // Maps the position onto the track and centres a box 12 pixels wide on it. With the track from
    // 10 to 210, position 0.25 gives x = 60 and a box from 54 to 66. The two halves below the box
    // form the tip.
    const float x = static_cast<float>(m_rcTrack.left) + pStop->m_fPosition * static_cast<float>(m_rcTrack.right - m_rcTrack.left);
    pStop->m_rcBox = CRect(static_cast<int>(x - 6), m_rcThumb.top, static_cast<int>(x + 6), m_rcChannel.bottom);
    pStop->m_rcLeftHalf = CRect(pStop->m_rcBox.left, m_rcChannel.bottom - 1, static_cast<int>(x), m_rcThumb.bottom);
    pStop->m_rcRightHalf = CRect(static_cast<int>(x), m_rcChannel.bottom, pStop->m_rcBox.right, m_rcThumb.bottom);
}

void CMultiSlider::SwapStops(int i, int j)
{
    CFillDlg* pDlg = m_pPage ? m_pPage->GetFillDialog() : nullptr;
    if (!pDlg || i < 0 || j < 0 || i >= pDlg->GetShapeCount() || j >= pDlg->GetShapeCount())
        return;
    // Only the pointers in the list change places. The markers themselves stay put, so a CMarker
    // pointer held by a caller still means the same stop, while an index does not.
    CMarker* pFirst = pDlg->m_Markers.GetAt(i);
    pDlg->m_Markers.SetAt(i, pDlg->m_Markers.GetAt(j));
    pDlg->m_Markers.SetAt(j, pFirst);
}

void CMultiSlider::OnPaintSlider(CDC* pDC)
{
    // The first paint may come before anybody has called Layout, and the rectangles used below
    // would then be unset.
    if (!m_bLaidOut)
        Layout();
    QxPixels px(pDC);
    px.FillRect(m_rcClient, QxEdgeColors::Face());

    // The groove.
    CRect groove = m_rcChannel;
    groove.top += 4;
    groove.bottom = groove.top + 4;
    px.FillRect(groove, RGB(255, 255, 255));
    px.DrawEdge(groove, EDGE_SUNKEN, BF_RECT);

    // The stops, a later one over an earlier one.
    for (int i = 0; i < GetStopCount(); ++i) {
        const CMarker* pStop = GetStop(i);
        // The selected stop looks pressed in, the others raised.
        const UINT nEdge = i == m_nSelected ? EDGE_SUNKEN : EDGE_RAISED;
        px.DrawEdge(pStop->m_rcBox, nEdge, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
        px.DrawEdge(pStop->m_rcLeftHalf, nEdge, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE);
        px.DrawEdge(pStop->m_rcRightHalf, nEdge, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE);
        const CRect inner(pStop->m_rcBox.left + 2, pStop->m_rcBox.top + 2, pStop->m_rcBox.right - 2,
                          pStop->m_rcBox.bottom - 1);
        // Transparency is shown as a lighter colour, the same way as on the strip and the swatch.
        const COLORREF cr =
            QxBlendTowardWhite(pStop->m_crColor, QxTransparencyFromPercent(pStop->m_nTransparency));
        px.FillRect(inner, cr);
        const POINT tip[3] = {{inner.left, inner.bottom},
                              {inner.right, inner.bottom},
                              {(inner.left + inner.right) / 2, inner.bottom + 4}};
        px.FillPolygon(tip, 3, cr);
    }
}

void CMultiSlider::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_pPage)
        return;
    if (!m_bLaidOut)
        Layout();
    CFillDlg* pDlg = m_pPage->GetFillDialog();
    // Adding needs the armed mode, room for another stop and a press on the track. If one of these
    // is missing, the press goes on to the hit test below and may select a stop instead.
    if (pDlg && m_pPage->m_nAddMode == CGradientPage::IDC_ADD_STOP && GetStopCount() < kMaxStops
        && m_rcTrack.PtInRect(point)) {
        // No division by zero is possible: PtInRect fails on a track without width. It also leaves
        // out the right edge, so p stays below 1.
        const float p = static_cast<float>(point.x - m_rcTrack.left) / static_cast<float>(m_rcTrack.right - m_rcTrack.left);
        if (p >= 0.0f && p <= 1.0f) {
            m_pPage->m_nAddMode = 0;
            auto* pStop = new CMarker;
            pStop->m_fPosition = p;
            pStop->m_crColor = RGB(0, 0, 0);
            pStop->m_nTransparency = 0;
            // Finds the first stop lying further right, which keeps the list sorted by position.
            // With stops at 0, 0.5 and 1, a press at 0.25 gives index 1. A press at exactly 0.5
            // gives 2, after the stop already there.
            int nAt = GetStopCount();
            for (int i = 0; i < GetStopCount(); ++i) {
                if (GetStop(i)->m_fPosition > p) {
                    nAt = i;
                    break;
                }
            }
            if (nAt < GetStopCount())
                pDlg->InsertStop(nAt, pStop);
            else
                pDlg->AddStop(pStop);
            // Selection and rectangles are set before the calls below: ShowSelectedStop reads the
            // selected stop, and the repaint needs its box. The marker now belongs to the dialog's
            // list and is not deleted here.
            m_nSelected = nAt;
            PlaceStop(pStop);
            Invalidate();
            m_pPage->ShowSelectedStop();
            m_pPage->RepaintStrip();
            m_pPage->UpdateDeleteButton();
            pDlg->RepaintSample();
            return;
        }
    }
    // The first stop hit is taken, so where two overlap it is the one with the lower index.
    for (int i = 0; i < GetStopCount(); ++i) {
        if (GetStop(i)->HitTest(point.x, point.y)) {
            m_nSelected = i;
            m_bDragging = 1;
            m_pPage->ShowSelectedStop();
            Invalidate();
            return;
        }
    }
}

void CMultiSlider::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bDragging = 0;
    // Any release on the slider also ends the add mode, even when the press added nothing.
    if (m_pPage)
        m_pPage->m_nAddMode = 0;
}

// Expects a page, a dialog and a selected stop, and tests none of them; OnMouseMove has made sure
// of all three, since GetStop answers a stop only when the dialog exists. The rule matches the
// page's IsSelectedLocked, so a change to one belongs in the other too.
bool CMultiSlider::RefuseLockedMove()
{
    CFillDlg* pDlg = m_pPage->GetFillDialog();
    const CMarker* pStop = GetStop(m_nSelected);
    const bool bLocked = pDlg->m_bMiddleStopLocked ? std::fabs(pStop->m_fPosition - 0.5f) <= 0.01f
                                                   : pDlg->m_bFirstStopLocked && m_nSelected == 0;
    if (!bLocked)
        return false;
    m_pPage->ShowLockMessageOnce();
    return true;
}

void CMultiSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_pPage)
        return;
    if (m_pPage->m_nAddMode == CGradientPage::IDC_ADD_STOP) {
        SetCursor(m_pPage->GetAddCursor());
        return;
    }
    SetCursor(LoadStandardCursor(IDC_ARROW));
    // A release that never reached OnLButtonUp leaves m_bDragging set; the button flag then keeps
    // the stop from following a free mouse.
    if (!m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    if (!m_bLaidOut)
        Layout();
    CMarker* pStop = GetStop(m_nSelected);
    if (!m_rcClient.PtInRect(point) || !pStop || !m_rcTrack.PtInRect(point))
        return;
    // Asked before anything is changed, so a refused drag leaves the stop and its rectangles as
    // they were.
    if (RefuseLockedMove())
        return;
    const float p = static_cast<float>(point.x - m_rcTrack.left) / static_cast<float>(m_rcTrack.right - m_rcTrack.left);
    if (p < 0.0f || p > 1.0f)
        return;

    // The old area is kept before the stop moves, because it has to be erased as well. It is
    // extended to the client's bottom to take in the tip below the box.
    CRect rcOld = pStop->m_rcBox;
    rcOld.bottom = m_rcClient.bottom;
    CMarker scratch;
    scratch.m_fPosition = p;
    PlaceStop(&scratch);
    pStop->m_rcBox = scratch.m_rcBox;
    pStop->m_rcLeftHalf = scratch.m_rcLeftHalf;
    pStop->m_rcRightHalf = scratch.m_rcRightHalf;
    pStop->m_fPosition = p;
    CRect rcNew = pStop->m_rcBox;
    rcNew.bottom = m_rcClient.bottom;
    // A move too small to shift the box by a pixel repaints nothing on the slider, yet the exact
    // position is already stored.
    if (rcOld != rcNew) {
        CRect rcRepaint(std::min(rcOld.left, rcNew.left) - 6, std::min(rcOld.top, rcNew.top),
                        std::max(rcOld.right, rcNew.right) + 6, std::max(rcOld.bottom, rcNew.bottom));
        InvalidateRect(&rcRepaint);
    }

    // Passing a neighbour swaps the two; one move passes one at most.
    if (m_nSelected > 0 && p < GetStop(m_nSelected - 1)->m_fPosition) {
        // The index follows the stop, so the drag goes on with the same one. With stops at 0.2,
        // 0.5 and 0.8, dragging the middle one to 0.1 swaps entries 1 and 0 and selects 0. Equal
        // positions do not swap.
        SwapStops(m_nSelected, m_nSelected - 1);
        --m_nSelected;
    } else if (m_nSelected < GetStopCount() - 1 && p > GetStop(m_nSelected + 1)->m_fPosition) {
        SwapStops(m_nSelected, m_nSelected + 1);
        ++m_nSelected;
    }

    m_pPage->RepaintStrip();
    m_pPage->GetFillDialog()->RepaintSample();
    // Only the position field is refreshed, as a drag leaves colour and transparency alone.
    m_pPage->ShowPosition(p);
}

// ---------------------------------------------------------------------------
// CGradientStrip

void CGradientStrip::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    const int W = rc.Width(), H = rc.Height();
    if (!PrepareSurface(m_Surface, W, H))
        return;
    m_Surface.FillColor(QxEdgeColors::Face());
    QxPixels px(m_Surface);
    const int nCount = m_pSlider ? m_pSlider->GetStopCount() : 0;
    int prevR = 0, prevG = 0, prevB = 0, prevT = 0;
    float prevPos = 0.0f;
    for (int i = 0; i < nCount; ++i) {
        const CMarker* pStop = m_pSlider->GetStop(i);
        const int r = GetRValue(pStop->m_crColor), g = GetGValue(pStop->m_crColor), b = GetBValue(pStop->m_crColor);
        const int t = QxTransparencyFromPercent(pStop->m_nTransparency);
        const float p = pStop->m_fPosition;
        const COLORREF shown = QxBlendTowardWhite(pStop->m_crColor, t);
        // Left of the first stop its colour simply continues to the edge.
        if (i == 0 && p > 0)
            px.FillRect(CRect(0, 0, static_cast<int>(W * p), H), shown);
        if (i > 0) {
            const int a = static_cast<int>(W * prevPos);
            const int e = static_cast<int>(p * W);
            // Two stops on the same pixel have nothing between them, and skipping them avoids a
            // division by zero.
            if (e != a) {
                const int n = e - a;
                // Steps per pixel are kept in 1/256 units, so whole numbers suffice. Red from 0 to
                // 255 over 100 pixels gives a step of 652, and pixel 50 gets 652 * 50 / 256 = 127.
                // Transparency runs along the same way and is blended after the colour.
                const int dr = ((r - prevR) << 8) / n, dg = ((g - prevG) << 8) / n;
                const int db = ((b - prevB) << 8) / n, dt = ((t - prevT) << 8) / n;
                for (int c = 0; c < n; ++c) {
                    const COLORREF cr = RGB(prevR + ((dr * c) >> 8), prevG + ((dg * c) >> 8), prevB + ((db * c) >> 8));
                    px.FillRect(CRect(a + c, 0, a + c + 1, H), QxBlendTowardWhite(cr, prevT + ((dt * c) >> 8)));
                }
            }
        }
        if (i == nCount - 1 && p < 1) {
            const int x = static_cast<int>(p * W);
            px.FillRect(CRect(x, 0, x + static_cast<int>((1 - p) * W), H), shown);
            // Both conversions above round down and can miss the last column: with W = 101 and p =
            // 0.5 the fill covers 50 to 99. This line paints column 100.
            px.FillRect(CRect(W - 1, 0, W, H), shown);
        }
        // The stop just drawn becomes the left end of the next span.
        prevR = r;
        prevG = g;
        prevB = b;
        prevT = t;
        prevPos = p;
    }
    lpDrawItemStruct->hDC->BitBlt(0, 0, W, H, m_Surface.GetDC(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------
// CMarkerColor

void CMarkerColor::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QxPixels px(lpDrawItemStruct->hDC);
    const CRect rc(lpDrawItemStruct->rcItem);
    px.FillRect(rc, QxEdgeColors::Face());
    const int width = rc.Width(), height = rc.Height();
    // The tip is half as high as the control is wide, so its sides slope at 45 degrees. The box
    // takes the height that remains.
    const int h = static_cast<int>(width * 0.5);
    const CRect box(rc.left, rc.top, rc.right, rc.bottom - h);
    const CRect leftHalf(rc.left, rc.bottom - h, rc.left + h, rc.bottom);
    const CRect rightHalf(rc.right - h, rc.bottom - h, rc.right, rc.bottom);
    px.DrawEdge(box, EDGE_SUNKEN, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
    px.DrawEdge(leftHalf, EDGE_SUNKEN, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE);
    px.DrawEdge(rightHalf, EDGE_SUNKEN, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE);
    const CRect inner(box.left + 2, box.top + 2, box.right - 2, box.bottom);
    const COLORREF shown = QxBlendTowardWhite(m_crColor, m_nTransparency);
    px.FillRect(inner, shown);
    const POINT tip[3] = {{inner.left, inner.bottom},
                          {inner.right, inner.bottom},
                          {(inner.left + inner.right) / 2, rc.bottom - 2}};
    px.FillPolygon(tip, 3, shown);
    // An opaque colour is already shown exactly by the fill, so it gets no grid.
    if (m_nTransparency <= 0)
        return;

    // The pure colour as a grid over the lightened one, narrowing in the tip.
    const int nInnerHeight = inner.Height();
    int d = 0;
    for (int i = 10; i < height - 4; i += 10) {
        // Below the box each line is shortened at both ends by its depth into the tip, which keeps
        // it inside the sloping sides.
        if (i > nInnerHeight)
            d = i - nInnerHeight;
        px.Line(rc.left + d + 2, rc.top + i + 2, rc.right - d - 2, rc.top + i + 2, m_crColor);
    }
    const int s = std::max(1, static_cast<int>(h * 0.75));
    // The counter starts below zero to shift the first line inwards. With a width of 40, h is 20
    // and s is 15, so nCounter equals j - 10 and lines stand at j = 10 and 25.
    int nCounter = -static_cast<int>(h * 0.5) - 1;
    int e = h - 1;
    for (int j = 0; j < width - 4; ++j) {
        ++nCounter;
        // e is how far a line stops short of the control's bottom. It shrinks to 0 towards the
        // middle, where the tip is deepest, and grows again after it: for h = 20 it is 8 at j = 10
        // and 6 at j = 25.
        if (j <= h - 1)
            e = std::max(0, e - 1);
        else
            ++e;
        if (j > 0 && nCounter % s == 0)
            px.Line(rc.left + j + 2, rc.top + 2, rc.left + j + 2, rc.bottom - e - 2, m_crColor);
    }
}

// ---------------------------------------------------------------------------
// CGPageColorWheel

void CGPageColorWheel::MakePicture()
{
    // Hue runs across; the top half comes from white to the pure hue, the
    // bottom half goes from it to black.
    if (!m_Picture.Create(kPictureWidth, kPictureHeight))
        return;
    const int nHalf = kPictureHeight / 2;
    for (int x = 0; x < kPictureWidth; ++x) {
        const double hue = x * 360.0 / kPictureWidth;
        // Each sixth of the circle holds one channel at 255 and one at 0, while the third rises or
        // falls. Hue 90 falls in sector 1 with f = 0.5, so up is 128, down is 127 and the colour
        // is (127, 255, 0).
        const int sector = static_cast<int>(hue / 60.0) % 6;
        const double f = hue / 60.0 - std::floor(hue / 60.0);
        const int up = static_cast<int>(255 * f + 0.5), down = 255 - up;
        int r = 0, g = 0, b = 0;
        switch (sector) {
        case 0: r = 255; g = up; break;
        case 1: r = down; g = 255; break;
        case 2: g = 255; b = up; break;
        case 3: g = down; b = 255; break;
        case 4: r = up; b = 255; break;
        default: r = 255; b = down; break;
        }
        for (int y = 0; y < kPictureHeight; ++y) {
            int cr, cg, cb;
            if (y < nHalf) {
                const int w = y * 255 / nHalf;   // 0 white .. 255 pure
                cr = 255 + (r - 255) * w / 255;
                cg = 255 + (g - 255) * w / 255;
                cb = 255 + (b - 255) * w / 255;
            } else {
                // The divisor makes the first row of the lower half exactly the pure hue and the
                // last row exactly black.
                const int k = (kPictureHeight - 1 - y) * 255 / (kPictureHeight - 1 - nHalf);   // 255 pure .. 0 black
                cr = r * k / 255;
                cg = g * k / 255;
                cb = b * k / 255;
            }
            m_Picture.SetPixel(x, y, RGB(cr, cg, cb));
        }
    }
}

void CGPageColorWheel::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    const int W = rc.Width(), H = rc.Height();
    // The picture does not depend on the control's size, so it is made once, at the first drawing,
    // and only scaled afterwards.
    if (!m_Picture.GetBits())
        MakePicture();
    if (!PrepareSurface(m_Surface, W, H) || !m_Picture.GetBits())
        return;
    const double sx = static_cast<double>(W) / kPictureWidth;
    const double sy = static_cast<double>(H) / kPictureHeight;
    m_Surface.FillColor(QxEdgeColors::Face());
    // Scaled to the control when its height differs; otherwise shrunk
    // evenly to its width, or copied as it is.
    double fx = 1.0, fy = 1.0;
    if (sy != 1.0) {
        fx = sx;
        fy = sy;
    } else if (sx < 1.0) {
        fx = fy = sx;
    }
    const int w = std::min(W, static_cast<int>(kPictureWidth * fx));
    const int h = std::min(H, static_cast<int>(kPictureHeight * fy));
    for (int y = 0; y < h; ++y) {
        // Takes the nearest source pixel without smoothing; at fy = 0.5, row 3 reads picture row
        // 6. The min keeps rounding from reading past the last row.
        const int v = std::min(kPictureHeight - 1, static_cast<int>(y / fy));
        for (int x = 0; x < w; ++x) {
            const int u = std::min(kPictureWidth - 1, static_cast<int>(x / fx));
            m_Surface.SetPixel(x, y, m_Picture.GetPixel(u, v));
        }
    }
    lpDrawItemStruct->hDC->BitBlt(0, 0, W, H, m_Surface.GetDC(), 0, 0, SRCCOPY);
}

COLORREF CGPageColorWheel::GetShownColor(CPoint point) const
{
    // The colour comes from the surface as last drawn, so the user gets the very pixel under the
    // mouse, at any scaling. Before the first drawing, or outside the surface, the answer is
    // kNoColor.
    if (!m_Surface.GetBits() || !m_Surface.IsInside(point.x, point.y))
        return kNoColor;
    return m_Surface.GetPixel(point.x, point.y);
}

void CGPageColorWheel::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const COLORREF cr = GetShownColor(point);
    // kNoColor is a marker, not a colour, and must not reach the stop.
    if (cr == kNoColor || !m_pPage)
        return;
    m_pPage->TakeWheelColor(cr);
}

void CGPageColorWheel::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    // The add cursor shows here too while the mode is armed, as it does over the slider.
    if (m_pPage && m_pPage->m_nAddMode == CGradientPage::IDC_ADD_STOP)
        SetCursor(m_pPage->GetAddCursor());
    else
        SetCursor(AfxLoadCursor(174));
}

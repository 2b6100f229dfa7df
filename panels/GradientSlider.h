// The gradient page's stop controls.
//
// CMultiSlider: a horizontal track on which every colour stop of the fill
// dialog sits as a small coloured box with a downward tip. A click selects
// a stop, a drag moves it along the track (passing a neighbour swaps the
// two, so the list stays sorted), and a click in the page's add mode makes
// a new black stop there (at most 8). The slider reaches the stops, the
// add mode, the locks and the controls to repaint through its page.
//
// CGradientStrip paints the gradient the stops describe; CMarkerColor shows
// the selected stop's colour large, in the shape of a stop; CGPageColorWheel
// shows a colour picture from which a click takes the selected stop's
// colour.
#pragma once

#include "model/Marker.h"
#include "platform/PaintedButton.h"
#include "platform/Slider.h"
#include "view/DibSurface.h"

class CGradientPage;

class CMultiSlider : public CSliderCtrl
{
    DECLARE_DYNAMIC(CMultiSlider)
public:
    static constexpr int kMaxStops = 8;

    CMultiSlider() = default;
    ~CMultiSlider() override = default;

    void SetPage(CGradientPage* pPage) { m_pPage = pPage; }
    // The fill dialog's stops.
    int GetStopCount() const;
    CMarker* GetStop(int nIndex) const;
    int GetSelected() const { return m_nSelected; }
    void SetSelected(int nIndex) { m_nSelected = nIndex; }

    // Computes the client, channel, thumb and track rectangles and every
    // stop's rectangles; the page calls it after replacing the stops.
    void Layout();
    // The stop's box and the two halves of its tip, from its position.
    void PlaceStop(CMarker* pStop) const;
    void SwapStops(int i, int j);
    const CRect& GetTrackRect() const { return m_rcTrack; }

    BOOL PaintsItself() const override { return TRUE; }
    void OnPaintSlider(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    // A locked stop refuses to move; the first refusal on the page says so.
    bool RefuseLockedMove();

    int m_bDragging = 0;
    CGradientPage* m_pPage = nullptr;   // not owned
    int m_bLaidOut = 0;
    int m_nSelected = 0;
    CRect m_rcTrack;     // the channel narrowed by 2 on both sides: positions 0 to 1
    CRect m_rcChannel;
    CRect m_rcClient;
    CRect m_rcThumb;     // its top and bottom bound the stops
};

class CGradientStrip : public CPaintedButton
{
    DECLARE_DYNAMIC(CGradientStrip)
public:
    void SetSlider(CMultiSlider* pSlider) { m_pSlider = pSlider; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The strip's picture as last painted (tests and the page read it).
    const CDibSurface& GetSurface() const { return m_Surface; }

private:
    CDibSurface m_Surface;
    CMultiSlider* m_pSlider = nullptr;   // not owned
};

class CMarkerColor : public CPaintedButton
{
    DECLARE_DYNAMIC(CMarkerColor)
public:
    // Colour and 8-bit transparency; the caller repaints.
    void SetColor(COLORREF crColor, int nTransparency)
    {
        m_crColor = crColor;
        m_nTransparency = nTransparency;
    }
    COLORREF GetColor() const { return m_crColor; }
    int GetTransparency() const { return m_nTransparency; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    COLORREF m_crColor = 0;
    int m_nTransparency = 0;
};

class CGPageColorWheel : public CPaintedButton
{
    DECLARE_DYNAMIC(CGPageColorWheel)
public:
    // The picture's size.
    static constexpr int kPictureWidth = 334, kPictureHeight = 160;

    void SetPage(CGradientPage* pPage) { m_pPage = pPage; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // A click takes the colour shown under the mouse for the selected stop.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The colour the wheel shows at a client point; kNoColor outside it.
    static constexpr COLORREF kNoColor = 0xFFFFFFFF;
    COLORREF GetShownColor(CPoint point) const;

private:
    void MakePicture();

    CDibSurface m_Surface;   // the control's picture
    CDibSurface m_Picture;   // the colour picture
    CGradientPage* m_pPage = nullptr;   // not owned
};

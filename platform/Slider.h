// CSliderCtrl: a horizontal slider (trackbar) with a thumb on a range.
// CSpinButtonCtrl: an up-down control, two arrows beside a buddy edit box.
//
// A slider reports each movement to itself (the reflected scroll
// notification): HScroll with SB_THUMBTRACK and the tracked position while
// the thumb is dragged, SB_THUMBPOSITION when it is let go, and SB_LINE*/
// SB_PAGE* for keys and clicks beside the thumb. The program's own SetPos
// reports nothing.
//
// An up-down control tells its parent of an arrow with WM_COMMAND, its id
// and UDN_DELTAPOS; GetLastDelta is the step (+1 up, -1 down) of that
// arrow. After the parent's handler the position moves by the step, kept in
// the range. Step does what a click on an arrow does.
#pragma once

#include "platform/Wnd.h"

class CDC;

constexpr int UDN_DELTAPOS = -722;

class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int nPos);

    // A movement of the slider (see the top of the file). The default does nothing.
    virtual void HScroll(UINT nSBCode, UINT nPos);

    // Sliders that paint themselves. A class answering TRUE from
    // PaintsItself is drawn by OnPaintSlider on a device context over a
    // bitmap of the client size (filled with the window colour first),
    // which is then shown. The mouse handlers get the presses, moves and
    // releases of the left button first, in client coordinates with MK_
    // flags; their defaults are the slider's own handling (moving the
    // thumb), which a class calls as its "default handling" or leaves out.
    virtual BOOL PaintsItself() const { return FALSE; }
    virtual void OnPaintSlider(CDC* pDC);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);

    // The slider's geometry in client coordinates: the channel, a band 4
    // pixels high through the middle of the thumb whose ends lie where the
    // thumb's centre stands at the two ends of the range, and the thumb.
    void GetChannelRect(LPRECT lpRect) const;
    void GetThumbRect(LPRECT lpRect) const;
};

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(int nLower, int nUpper);
    int GetPos() const { return m_nPos; }
    void SetPos(int nPos);
    // The edit box the arrows belong to: the arrows are placed at its right
    // edge.
    void SetBuddy(CWnd* pBuddy);
    CWnd* GetBuddy() const { return m_pBuddy; }

    int GetLastDelta() const { return m_nLastDelta; }
    // An arrow: +1 up, -1 down.
    void Step(int nDelta);

private:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nLastDelta = 0;
    CWnd* m_pBuddy = nullptr; // not owned
};

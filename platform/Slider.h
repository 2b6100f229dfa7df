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

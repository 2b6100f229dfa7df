// CProgressCtrlEx: a progress bar the program paints itself in two flat
// colours, the done part in the bar colour and the rest in the background
// colour, without flicker (through CMemDC). It repaints only when the
// width of the done part changes.
#pragma once

#include "platform/ProgressCtrl.h"

class CProgressCtrlEx : public CProgressCtrl
{
    DECLARE_DYNAMIC(CProgressCtrlEx)
public:
    CProgressCtrlEx();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Stores the bounds; nothing is redrawn.
    void SetRange(int nLower, int nUpper);
    void SetRange32(int nLower, int nUpper) { SetRange(nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    // Stores the position and redraws at once when the done part's width
    // changes. Answers the former position, -1 when there is no window.
    int SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    int StepIt();
    int OffsetPos(int nPos);
    int SetStep(int nStep); // the former step

    COLORREF GetBarColor() const { return m_crBar; }
    COLORREF GetBkColor() const { return m_crBack; }
    void SetBarColor(COLORREF cr) { m_crBar = cr; }
    void SetBkColor(COLORREF cr) { m_crBack = cr; }
    // The width of the done part last drawn (-1: not drawn since the last
    // size change).
    int GetDrawnWidth() const { return m_nLastWidth; }

private:
    void RouteMessages();
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);

    int m_nLastWidth = -1;
    int m_nPos = 0;
    int m_nStep = 1;
    int m_nUpper = 100;
    int m_nLower = 0;
    COLORREF m_crBar;
    COLORREF m_crBack;
};

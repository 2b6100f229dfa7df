// CProgressCtrl: a progress bar that shows a position within a range.
#pragma once

#include "platform/Wnd.h"

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    // The previous position; the position is kept inside the range.
    int SetPos(int nPos);
    int GetPos() const;
};

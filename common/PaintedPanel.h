// CPaintedPanel: a child window whose owner paints it: the About box's
// picture, the tip of the day's framed tip. The painter gets a device
// context on the panel and its client rectangle at every paint.
#pragma once

#include "platform/Controls.h"

#include <functional>

class CDC;

class CPaintedPanel : public CStatic
{
    DECLARE_DYNAMIC(CPaintedPanel)
public:
    using Painter = std::function<void(CDC& dc, const CRect& rcClient)>;

    CPaintedPanel();
    ~CPaintedPanel() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, Painter painter);

private:
    LRESULT OnPaint(WPARAM, LPARAM);
    Painter m_painter;
};

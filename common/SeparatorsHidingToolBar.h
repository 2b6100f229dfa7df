// CSeparatorsHidingToolBar: a tool bar that holds child windows (controls
// placed on the bar) over some of its separators. After the bar has painted
// itself, every separator that lies under one of its child windows is
// painted over with the bar's background, so no separator line shows around
// the control; a separator with no child window over it keeps its look.
#pragma once

#include "platform/DC.h"
#include "platform/ToolBar.h"

class CSeparatorsHidingToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CSeparatorsHidingToolBar)
public:
    // The bar's creation, then the painting over its separators.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = 0xE800);

    // Fills the part inside pDC's clip box of every separator that a child
    // window of the bar overlaps with the background brush. Nothing without
    // a window, without a brush or with an empty clip box.
    virtual void PaintSeparatorBackground(CDC* pDC);
    // The brush the bar's background is painted with; null without a window.
    virtual CBrush* GetBackgroundBrush();

private:
    CBrush m_brBackground;
};

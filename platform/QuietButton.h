// CQuietButton: an owner-drawn button (its class paints it in DrawItem) that
// the mouse does not push: presses and releases of the left button reach
// OnLButtonDown and OnLButtonUp in client coordinates and nothing more, so
// that no pushed look and no BN_CLICKED come of them unless the class makes
// them itself. The keyboard still pushes and clicks it as any button.
#pragma once

#include "platform/PaintedButton.h"

class CQuietButton : public CPaintedButton
{
    DECLARE_DYNAMIC(CQuietButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};

// CPaintedButton: an owner-drawn button (its class paints it in DrawItem,
// as any BS_OWNERDRAW button) that also hears the mouse: presses, releases,
// double clicks and moves of the left button reach the virtual handlers
// below in client coordinates with MK_ flags (and presses of the right
// button), after which a press and
// release in the button still click it (BN_CLICKED to the parent). For the
// program's painted controls that act on where they are clicked (colour
// wheels, grids of previews, ranges).
#pragma once

#include "platform/Controls.h"

class CPaintedButton : public CButton
{
    DECLARE_DYNAMIC(CPaintedButton)
public:
    // The style's button kind is ignored: the button is always owner-drawn.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    // A press of the right button (it does not click the button).
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    // Every move over the button, pressed or not.
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // The button's new client size.
    virtual void OnSize(UINT nType, int cx, int cy);
};

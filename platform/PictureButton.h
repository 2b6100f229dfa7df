// CPictureButton: a flat button that shows one picture cut from a bitmap
// strip, with a pressed look the program sets. A press of the mouse button
// tells the parent window at once (WM_COMMAND, the control's id and
// BN_CLICKED), as the buttons of a tool palette act on button down.
//
// A drawer button (SetDrawer) stands for a group of commands and shows a
// small mark at its bottom-right corner. A press on the mark, or a press
// held for 250 ms, asks for the group (BN_QXDRAWER, and nothing when the
// button comes up); a shorter click tells BN_CLICKED when the button comes up.
#pragma once

#include "platform/Controls.h"

class CBitmap;
class QTimer;

// Notification of a drawer button whose group is asked for.
constexpr int BN_QXDRAWER = 0x0F01;
// How long a press must be held to ask for the group.
constexpr int kDrawerHoldMilliseconds = 250;

class CPictureButton : public CWnd
{
    DECLARE_DYNAMIC(CPictureButton)
public:
    BOOL Create(LPCTSTR lpszTip, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The picture: the cell nCell of the strip, cells nCellWidth pixels
    // wide and as high as the strip. The pressed picture shows while the
    // button is pressed (the normal one when none was given).
    BOOL SetImage(const CBitmap* pStrip, int nCell, int nCellWidth);
    BOOL SetPressedImage(const CBitmap* pStrip, int nCell, int nCellWidth);
    // Changes the pressed look; repaints only when it changes.
    void SetPressed(BOOL bPressed);
    BOOL IsPressed() const { return m_bPressed; }
    void SetTip(LPCTSTR lpszTip);
    CString GetTip() const;

    // Makes the button a drawer button (or a plain one again).
    void SetDrawer(BOOL bDrawer);
    BOOL HasDrawer() const { return m_bDrawer; }
    // The square of the drawer mark, in client coordinates: 7 x 7 pixels from
    // (width - 7, height - 7), or from (width - 10, height - 10) on a button
    // wider than 30 pixels.
    CRect GetDrawerMarkRect() const;
    // The drawer protocol, as the button's mouse events come: a press at a
    // client point (on the mark: the group; elsewhere: the hold timer
    // starts), the release (before the hold ended: the click).
    void OnDrawerPressAt(CPoint point);
    void OnDrawerReleased();

private:
    void ShowPicture();
    BOOL m_bPressed = FALSE;
    BOOL m_bHasPressedPicture = FALSE;
    // The hold timer, a child of the button's widget (null without a widget).
    QTimer* HoldTimer() const;
    BOOL m_bDrawer = FALSE;
};

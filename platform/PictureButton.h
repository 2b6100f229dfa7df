// CPictureButton: a flat button that shows one picture cut from a bitmap
// strip, with a pressed look the program sets. A press of the mouse button
// tells the parent window at once (WM_COMMAND, the control's id and
// BN_CLICKED), as the buttons of a tool palette act on button down.
#pragma once

#include "platform/Controls.h"

class CBitmap;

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

private:
    void ShowPicture();
    BOOL m_bPressed = FALSE;
    BOOL m_bHasPressedPicture = FALSE;
};

// Drawing calls for owner-drawn controls: the push-button frame, solid
// fills, one line of text and bitmaps (whole or one cell of a strip, with a
// disabled look), all on the bitmap section selected into a memory device
// context, as CButton::DrawItem receives it.
//
//     void CMyButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
//     {
//         CRect rc(lpDIS->rcItem);
//         DrawFrameControl(lpDIS->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
//         QxDrawText(lpDIS->hDC, this, "Up", rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(0, 0, 0));
//     }
#pragma once

#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CDC;
class CWnd;
class CBitmap;

// DrawFrameControl kinds and states.
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;

// QxDrawText places its text by DT_LEFT or DT_CENTER and DT_VCENTER
// (platform/DC.h).

// A push-button frame in the rectangle: the face in the button-face colour,
// a raised edge, or a sunken one with DFCS_PUSHED or DFCS_CHECKED (a checked
// face is also lightened). FALSE for a kind other than DFC_BUTTON or a
// context without a bitmap.
BOOL DrawFrameControl(CDC* pDC, LPRECT lprc, UINT uType, UINT uState);

// Fills the rectangle with one colour (clipped to the bitmap).
void QxFillSolidRect(CDC* pDC, const RECT& rc, COLORREF cr);

// One line of text in the rectangle, in the font of pFontOf (the default
// font without one), transparent background; DT_CENTER centres it across,
// DT_VCENTER down, otherwise it starts at the left edge and the top. The
// text is clipped to the rectangle.
void QxDrawText(CDC* pDC, const CWnd* pFontOf, const CString& text, const RECT& rc, UINT uFormat,
                COLORREF crText);

// Copies nWidth x nHeight pixels of the bitmap from (xSrc, 0) to (x, y).
// With bDisabled the pixels are drawn greyed and lightened, as the
// platform shows a disabled picture. FALSE without a bitmap on either side.
BOOL QxDrawBitmap(CDC* pDC, int x, int y, const CBitmap* pBitmap, int xSrc, int nWidth, int nHeight,
                  BOOL bDisabled = FALSE);

// The width and height of one line of text in the font of pFontOf (the
// default font without one).
CSize QxGetTextExtent(const CWnd* pFontOf, const CString& text);

// The colour the window's surroundings show (the face of the bar or dialog
// it stands on), which a control that should not stand out fills with.
COLORREF QxGetSurroundingFace(const CWnd* pWnd);

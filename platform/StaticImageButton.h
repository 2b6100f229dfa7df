// CStaticImageButton: a static control that shows a picture or a text and
// tells its parent where it was pressed. It takes no action itself: a press
// of the left mouse button records the point (client coordinates) and sends
// the parent WM_COMMAND with the control's id and STN_CLICKED; the parent
// decides from the point what the press means (a strip of zones, say).
//
// It can also show one cell of a picture strip and hold up to four command
// zones, x ranges of the control each with a command: the owner gives the
// strip and three zones together (SetStripAndZones), changes the cell the
// control shows (SelectCell) and asks which zone a press hit (HitZone),
// which posts that zone's command to the main window.
#pragma once

#include "platform/Controls.h"

class CBitmap;

constexpr int STN_CLICKED = 0;

class CStaticImageButton : public CStatic
{
    DECLARE_DYNAMIC(CStaticImageButton)
public:
    // Starts telling presses (after Create); FALSE without a window.
    BOOL TrackPresses();
    // Shows cell nCell (nCellWidth wide, the strip's height high) of a
    // picture strip in place of the text. FALSE without a window or when
    // the cell lies outside the strip.
    BOOL SetImage(const CBitmap* pStrip, int nCell, int nCellWidth);
    // The cell shown, -1 before any.
    int GetImageCell() const { return m_nCell; }
    // Where the left button last went down, in client coordinates.
    CPoint GetLastPress() const { return m_ptLastPress; }
    // A press at a client point, as the mouse gives it: recorded and told.
    void OnPressAt(CPoint point);

    // The picture (not owned: the caller keeps the strip alive): cell
    // nCell of nCellWidth pixels and the strip's height; then the commands
    // and x ranges (both ends included) of zones 1 to 3. Zone 4 is cleared.
    void SetStripAndZones(const CBitmap* pBitmap, int nCell, int nCellWidth, UINT nCommand1, int nFrom1, int nTo1,
                          UINT nCommand2, int nFrom2, int nTo2, UINT nCommand3, int nFrom3, int nTo3);
    // Shows another cell of the strip.
    void SelectCell(int nIndex);
    // What the owner takes off a press's x before the zones are tested.
    void SetZoneOffset(int nOffset) { m_nZoneOffset = nOffset; }
    // The first zone in use (1 to 4) whose range holds x less the offset
    // posts its command to the main window: TRUE; else FALSE.
    BOOL HitZone(int x, int y);

    // The shown cell's x offset in the strip (-1: the whole strip) and width.
    int GetCellOffset() const { return m_nCellOffset; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }

private:
    struct Zone
    {
        UINT nCommand = 0;
        int nFrom = 0, nTo = 0;
    };
    // Puts the shown part of the strip on the control, at its left: at the
    // top for a strip of zones, centred in height for a picture alone.
    void ShowPicture();
    BOOL m_bCentreVertically = FALSE;

    CPoint m_ptLastPress{-1, -1};
    int m_nCell = -1;
    const CBitmap* m_pBitmap = nullptr;
    int m_nImageWidth = 0, m_nImageHeight = 0;
    int m_nCellOffset = -1;
    Zone m_zones[4];
    int m_nZoneOffset = 0;
};

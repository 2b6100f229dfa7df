// The program's image buttons: owner-drawn buttons that show one bitmap, or
// one cell of a bitmap strip, and nothing else of their own.
//
// - CBmpButton: the image on a push-button frame, centred, moved one pixel
//   right and down while pushed. It looks pushed while it is pressed, and
//   while its owner keeps it checked (SetChecked).
// - CStaticBitmapBtn: the image at the top-left corner, no frame, no state.
// - CSpacerBtn: no image at all; it fills its rectangle with the face of the
//   bar it stands on (the bars lay spacers where a slot is to stay empty).
//
// The bitmap is not owned: the caller keeps it alive as long as the button
// shows it. A cell is the part of the strip that starts at cell index x
// cell width, as wide as a cell and as high as the strip.
//
//     m_play.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, pBar, 496);
//     m_play.SetBitmapStrip(&m_navStrip, 0, 16, 496);
//
// A click tells the parent BN_CLICKED with the control id, as every button.
#pragma once

#include "common/BitmapBtn.h"
#include "platform/Controls.h"
#include "platform/DockBar.h"

class CBitmap;

class CBmpButton : public CButton, public CPressedLook
{
    DECLARE_DYNAMIC(CBmpButton)
public:
    CBmpButton() = default;
    ~CBmpButton() override = default;

    // Shows cell nCell of the strip (cells nCellWidth wide) and keeps the
    // command id; repaints when the window exists. TRUE.
    BOOL SetBitmapStrip(const CBitmap* pStrip, int nCell, int nCellWidth, UINT nCommand);
    // The image of a disabled button: the same cell of a second strip (null:
    // the cell as it is).
    void SetDisabledStrip(const CBitmap* pStrip) { m_pDisabled = pStrip; }
    // Shows the whole bitmap in its own size.
    BOOL SetBitmap(const CBitmap* pBitmap, UINT nCommand);
    // The pushed look while checked; repaints when it changes.
    void SetChecked(BOOL bChecked);
    // A bar reaches the pressed look by the control id.
    BOOL GetPressedLook() const override { return IsChecked(); }
    void SetPressedLook(BOOL bPressed) override { SetChecked(bPressed); }
    BOOL IsChecked() const { return m_bChecked; }

    UINT GetCommand() const { return m_nCommand; }
    int GetCellOffset() const { return m_nCellOffset; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }
    // What the last drawing was given.
    UINT GetLastItemState() const { return m_nLastState; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    BOOL m_bChecked = FALSE;
    UINT m_nLastAction = 0;
    UINT m_nLastState = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nCellOffset = -1; // -1: the whole bitmap
    const CBitmap* m_pBitmap = nullptr; // not owned
    const CBitmap* m_pDisabled = nullptr; // not owned
    UINT m_nCommand = 0;
};

// An image button without frame or state, on the kit's bitmap button.
class CStaticBitmapBtn : public CBitmapBtn
{
    DECLARE_DYNAMIC(CStaticBitmapBtn)
public:
    // The picture: cell nCell of the strip (cells nCellWidth wide), or the
    // whole bitmap with nCell -1. Not owned; repaints when the window exists.
    BOOL SetStripCell(const CBitmap* pStrip, int nCell, int nCellWidth);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    const CBitmap* m_pImage = nullptr; // not owned
    int m_nImageCellOffset = -1;
    int m_nImageCellWidth = 0;
};

// A button that is only a patch of button face.
class CSpacerBtn : public CButton
{
    DECLARE_DYNAMIC(CSpacerBtn)
public:
    // The bars' spacer: child, visible, owner-drawn, empty caption, id 772.
    static constexpr UINT kSpacerId = 772;
    BOOL CreateSpacer(const RECT& rect, CWnd* pParent, BOOL bVisible = TRUE);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

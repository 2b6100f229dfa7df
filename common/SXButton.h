// CSXButton and CLabelBtn: frameless image buttons. A CSXButton shows a
// whole bitmap or one cell of a picture strip (the bitmap stays its
// caller's), centred in the button and moved a pixel right and down while
// it looks pushed. Its left-button handlers only note the press and call
// the press and release handlers; the mouse itself neither pushes it nor
// makes it notify its parent. The program creates CLabelBtn objects, whose
// press, release and hold handlers do nothing, so that a label of a bar or
// a dialog stays put under the mouse; the keyboard can still push one, and
// once drawn pushed it keeps the pushed look.
#pragma once

#include "platform/QuietButton.h"

#include <memory>

class CBitmap;

class CSXButton : public CQuietButton
{
    DECLARE_DYNAMIC(CSXButton)
public:
    CSXButton();
    ~CSXButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    virtual void OnHold() {}
    virtual void OnPress() {}
    virtual void OnRelease() {}
    virtual int QueryState() const { return 0; }
    // Cell nCell of nCellWidth pixels of the strip (the strip's height), and
    // the command id the button stands for.
    virtual void SetBitmapStrip(CBitmap* pBitmap, int nCell, int nCellWidth, UINT nCommandId);
    // The whole bitmap, in its own size.
    virtual void SetBitmap(CBitmap* pBitmap, UINT nCommandId);
    // Bitmap resource nIDResource resized to nWidth x nHeight becomes the
    // whole-bitmap picture (the button owns that copy). FALSE when the
    // resource cannot be loaded or resized.
    virtual BOOL LoadBitmap(UINT nIDResource, int nWidth, int nHeight);
    // Loads the resource, maps crFrom to the button face when bMap is set,
    // and keeps a copy resized to nWidth x nHeight; FALSE (and no bitmap
    // kept) when that fails.
    BOOL LoadMappedBitmap(UINT nIDResource, int nWidth, int nHeight, COLORREF crFrom, BOOL bMap);

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsPressedByMouse() const { return m_bPressedByMouse; }
    UINT GetCommandId() const { return m_nCommandId; }
    int GetCellOffset() const { return m_nCellOffset; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }

protected:
    // A pressed state first drawn: CLabelBtn latches into the checked look.
    virtual void OnPressedDrawn() {}

    BOOL m_bPressedByMouse = FALSE;
    BOOL m_bChecked = FALSE;
    UINT m_nLastAction = 0;
    UINT m_nLastState = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nCellOffset = -1;
    CBitmap* m_pBitmap = nullptr; // not owned unless it is m_pLoaded
    UINT m_nCommandId = 0;

private:
    void Repaint();
    std::unique_ptr<CBitmap> m_pLoaded;
};

class CLabelBtn : public CSXButton
{
    DECLARE_DYNAMIC(CLabelBtn)
public:
    void OnHold() override {}
    void OnPress() override {}
    void OnRelease() override {}

protected:
    void OnPressedDrawn() override { m_bChecked = TRUE; }
};

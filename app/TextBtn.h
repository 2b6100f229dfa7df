// The program's text buttons: owner-drawn push buttons with a caption that
// latch into a pushed (checked) look when pressed and keep it until their
// owner clears it with SetChecked(FALSE). The bars use them for the state
// and step buttons (Up, Over, Down; Draw, Orient) and, with an icon, for the
// buttons that lead back to the parent timeline.
//
// - CTextBtn: the window text centred on a push-button frame. With the show
//   flag off the button is only a patch of button face.
// - CDibTextBtn: the same with an icon at the left (its pushed variant
//   while checked); the text follows the icon, left-aligned.
//
//     m_up.Create("  Up", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, pBar, 504);
//     m_up.SetIcon(4636, pMainFrame);
//     m_up.SetChecked(TRUE);
//
// A click tells the parent BN_CLICKED with the control id, as every button.
#pragma once

#include "platform/Controls.h"
#include "platform/DockBar.h"
#include "platform/Gdi.h"

class CMainFrame;

class CTextBtn : public CButton, public CPressedLook
{
    DECLARE_DYNAMIC(CTextBtn)
public:
    CTextBtn() = default;
    ~CTextBtn() override = default;

    // Stores the flag; repaints when it changed.
    void SetChecked(BOOL bChecked);
    // A bar reaches the pressed look by the control id.
    BOOL GetPressedLook() const override { return IsChecked(); }
    void SetPressedLook(BOOL bPressed) override { SetChecked(bPressed); }
    BOOL IsChecked() const { return m_bChecked; }
    // With FALSE only the button face shows; repaints when it changed.
    void SetShow(BOOL bShow);
    BOOL IsShown() const { return m_bShow; }
    UINT GetLastItemState() const { return m_nLastState; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The frame and the check state for one drawing: FALSE when nothing
    // more is to be drawn (show flag off, or a focus change only).
    BOOL DrawFrame(LPDRAWITEMSTRUCT lpDrawItemStruct);

    BOOL m_bChecked = FALSE;
    UINT m_nLastAction = 0;
    UINT m_nLastState = 0;
    BOOL m_bShow = TRUE;
};

class CDibTextBtn : public CTextBtn
{
    DECLARE_DYNAMIC(CDibTextBtn)
public:
    // Loads the icon (a bitmap resource) twice, turns the background of
    // both copies into the button face the main window shows, and dithers
    // the second copy's background with white for the checked look. FALSE
    // when the resource cannot be loaded (the button then shows no icon).
    BOOL SetIcon(UINT nIDResource, const CMainFrame* pMainFrame);
    int GetIconWidth() const { return m_nIconWidth; }
    int GetIconHeight() const { return m_nIconHeight; }
    const CBitmap& GetIcon() const { return m_bmpIcon; }
    const CBitmap& GetCheckedIcon() const { return m_bmpIconChecked; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    CBitmap m_bmpIcon;
    CBitmap m_bmpIconChecked;
};

// CDockBar: a docking bar of a frame window, a tool bar that lies along the
// top or the bottom edge of the frame (by CBRS_ALIGN_TOP / CBRS_ALIGN_BOTTOM
// in its creation style) and holds, besides its buttons, child controls of
// the program (labels, combo boxes, tabs...) standing in the slots of its
// items. Each bar carries its bar id as control id, so the frame finds it
// again with GetDlgItem.
//
// How a bar is filled, as the bars of the program do it:
//
//     pBar->CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(2, 2, 2, 2), 631);
//     static const UINT ids[] = {4136, 0, 33095};
//     pBar->SetButtons(ids, 3);
//     m_label.Create(" Basic", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, CRect(0, 0, 10, 10), pBar);
//     pBar->SetItemControl(pBar->CommandToIndex(33095), &m_label, 160);
//
// A control placed in a slot takes the slot's place in the row (the item
// itself no longer shows) and keeps the width given. Destroying the bar
// takes it out of the frame.
//
// Text buttons: SetButtonText gives a button a caption; SetButtonCheck shows
// it pressed or released (a pressed-state button of a bar).
//
// A control in a slot answers for its own control id as the bar's buttons
// answer for theirs: the button calls below (caption, pressed look, enabled,
// hidden, screen rectangle) reach it by that id, its row entry carries the id
// and triggering the entry clicks it. A button control's click that the bar
// does not handle itself goes on to the frame as its command, and the idle
// update enables it as its command's update handler says.
#pragma once

#include "platform/ToolBar.h"

#include <map>
#include <vector>

class CBitmap;
class CFont;
class CImageList;

// A control of a bar with a pressed look of its own (a latching text button):
// what SetButtonCheck and IsButtonChecked reach for its control id.
class CPressedLook
{
public:
    virtual ~CPressedLook() = default;
    virtual BOOL GetPressedLook() const = 0;
    virtual void SetPressedLook(BOOL bPressed) = 0;
};

// The id of the bars' spacers, which take no part in commands.
constexpr UINT QX_SPACER_ID = 772;

class CDockBar : public CToolBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    CDockBar();
    ~CDockBar() override;

    // The edge the bar was created on: CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM
    // (0 without a window).
    DWORD GetBarAlignment() const;

    // Puts pControl (a window whose parent is this bar) in the place of
    // item nIndex, nWidth pixels wide. FALSE for a bad index, a control
    // without a window, or a slot that holds a control already.
    BOOL SetItemControl(int nIndex, CWnd* pControl, int nWidth);
    // A second control in the same place of the row as the slot's control
    // (a spacer beneath a label, say): show one of them at a time.
    BOOL AddSlotControl(int nIndex, CWnd* pControl, int nWidth);
    // A new width for a control in a slot.
    BOOL ResizeItemControl(const CWnd* pControl, int nWidth);
    // A control in a slot nHeight pixels high (or as high as its text
    // needs, when that is more), centred in the bar's row.
    BOOL SetItemControlHeight(const CWnd* pControl, int nHeight);
    // The control in the slot of item nIndex, or null.
    CWnd* GetItemControl(int nIndex) const;
    // The control in a slot with the control id, or null.
    CWnd* FindSlotControl(UINT nControlId) const;
    // Shows or hides a control placed in a slot (its place in the row goes
    // with it). FALSE for a control that is in no slot.
    BOOL ShowItemControl(const CWnd* pControl, BOOL bShow);

    // The caption of the button with the id (shown instead of a picture).
    BOOL SetButtonText(UINT nID, LPCTSTR lpszText);
    // A caption shown beside the button's picture (GetButtonText reads it).
    BOOL SetButtonCaption(UINT nID, LPCTSTR lpszText);
    CString GetButtonText(UINT nID) const;
    // Pressed (checked) look of the button with the id.
    BOOL SetButtonCheck(UINT nID, BOOL bChecked);
    BOOL IsButtonChecked(UINT nID) const;
    // The picture of the button with the id: cell nCell of the strip, cells
    // nCellWidth pixels wide and as high as the strip; no strip takes the
    // picture away.
    BOOL SetButtonImage(UINT nID, const CBitmap* pStrip, int nCell, int nCellWidth);
    // The pictures of the button with the id from three image lists
    // (normal, under the mouse, disabled; the last two may be null):
    // picture nImage of each. A list without that picture takes the
    // button's picture away.
    BOOL SetButtonImageLists(UINT nID, const CImageList* pNormal, const CImageList* pHot,
                             const CImageList* pDisabled, int nImage);
    BOOL EnableButton(UINT nID, BOOL bEnable);
    BOOL IsButtonEnabled(UINT nID) const;
    BOOL HideButton(UINT nID, BOOL bHide);
    BOOL IsButtonHidden(UINT nID) const;

    // The button's rectangle in screen coordinates (of a control in a slot,
    // by its id or its placeholder's id); FALSE for a button the bar does
    // not show.
    BOOL GetButtonScreenRect(UINT nID, CRect& rc) const;

    // Idle update: each shown button (not a slot holding a control) takes
    // the enabled and checked state that pTarget's update handler gives its
    // command; a command without any handler is disabled.
    void UpdateButtonStates(CCmdTarget* pTarget);

    // The background of the controls in the slots (the bar's tint).
    void SetControlBackground(COLORREF crBackground);
    // The font of the controls in the slots.
    void SetControlFont(const CFont* pFont);

    // Passes a button control's click that the bar's own table does not
    // handle on to the frame as a command.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Puts the control's row entry before the item's.
    BOOL PlaceControl(int nIndex, CWnd* pControl, int nWidth);
    // The bar's actions by item index, taken when a slot is first used (the
    // row's actions shift when controls are inserted).
    void SnapshotItems() const;
    void* ActionOf(UINT nID) const;

    mutable std::vector<void*> m_items;
    std::map<int, CWnd*> m_controls;
    std::map<const CWnd*, void*> m_holders; // the row's place of each control
    std::map<const CWnd*, int> m_slotOf;    // the item each control stands in
};

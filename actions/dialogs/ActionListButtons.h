// The row of small buttons above an ordered list that the action and
// parameter dialogs share: add, edit, delete, move up, move down (and, per
// dialog, help or lock). Each button shows its cell of the main window's
// button strip when the strip has one, else a short caption, and carries its
// tool tip.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;

struct QxListButton
{
    UINT nID;
    int nCell;              // cell of the 16-pixel button strip
    const char* pszCaption; // shown when the strip has no such cell
    const char* pszTip;
};

// The control ids the dialogs share; the dialogs derive from it to name
// them plainly.
struct QxListButtonIds
{
    static constexpr UINT kList = 1235;
    static constexpr UINT kDelete = 1236;
    static constexpr UINT kAdd = 1237;
    static constexpr UINT kUp = 1238;
    static constexpr UINT kDown = 1239;
    static constexpr UINT kEdit = 1240;
    static constexpr UINT kHelp = 1674;
    static constexpr UINT kLock = 1374;
};

// The cells of the pictures in the main window's 16-pixel button strip.
struct QxListButtonCells
{
    static constexpr int kEdit = 0;
    static constexpr int kUp = 1;
    static constexpr int kDown = 2;
    static constexpr int kDelete = 3;
    static constexpr int kLock = 13;
    static constexpr int kHelp = 28;
    static constexpr int kAdd = 31;
    static constexpr int kWidth = 16;
};

// Gives each button of the dialog its picture (from the main window's
// button strip, when pFrame has one, greyed from its disabled strip) and its
// tool tip.
void QxDecorateListButtons(CDialog* pDialog, CMainFrame* pFrame, const QxListButton* pButtons, int nCount);

// Enables control nID of the dialog.
void QxEnableDlgItem(CDialog* pDialog, UINT nID, BOOL bEnable);

// One entry of an add menu: a command and its text; 0 is a separator.
struct QxMenuEntry
{
    UINT nID;
    const char* pszText;
};

// Opens a popup menu of the entries below the lower-left corner of button
// nButton, owned by the dialog, so that the dialog's update handlers set
// its entries' states before it shows and its command handlers take the
// chosen entry.
void QxTrackMenuBelowButton(CDialog* pDialog, UINT nButton, const QxMenuEntry* pEntries, int nCount);

// Brings the entries of a popup that pOwner tracks up to date through
// pOwner's update handlers; an entry without a command handler is disabled.
void QxUpdatePopupEntries(CWnd* pOwner, CMenu* pPopup);

// CMenu: a menu bar or popup menu. The menu itself (HMENU) is a Qt menu;
// CMenu objects are wrappers that attach to one. A menu that is a popup of
// another menu, or the menu bar of a frame window, belongs to that menu or
// window and goes with it; a menu that belongs to nobody is destroyed with
// the CMenu that made it (or by DestroyMenu).
//
// Entries carry command ids. Choosing an entry sends WM_COMMAND with its id
// to the window the menu belongs to (through the window's command routing);
// before a popup shows, that window's OnInitMenuPopup runs, where frame
// windows ask the update handlers to enable, check and retitle the entries.
// Entry texts are written as on the platform: "&File" marks the mnemonic and
// a tab separates the shortcut text ("&Copy\tCtrl+C").
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"

class QMenu;
class QxMenuLink;
typedef QMenu* HMENU;

// Entry kinds and states.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
// How an entry is named: by its command id (searched in the popups too) or
// by its position in this menu.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// TrackPopupMenu: where the point lies on the menu.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// TrackPopupMenu: the point lies on the popup's bottom edge (it opens upward).
constexpr UINT TPM_BOTTOMALIGN = 0x0020;

class CWnd;

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The wrapper of a menu: the CMenu attached to it, or a temporary one
    // that lives as long as the menu. Null for a null menu.
    static CMenu* FromHandle(HMENU hMenu);

    // A new empty menu bar or popup menu attached to this object.
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Destroys the menu and its popups.
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // nIDNewItem is the command id, or for MF_POPUP the popup's HMENU (which
    // then belongs to this menu).
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Inserts before the entry named by nPosition and nFlags; by position,
    // (UINT)-1 or a position past the end appends.
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Takes the entry out; a popup survives RemoveMenu and is destroyed by DeleteMenu.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // The entry's previous state (MF_ENABLED or MF_GRAYED, MF_CHECKED or
    // MF_UNCHECKED), or (UINT)-1 when there is no such entry.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    int GetMenuItemCount() const; // -1 without a menu
    // The command id at nPos: 0 for a separator, (UINT)-1 for a popup or no entry.
    UINT GetMenuItemID(int nPos) const;
    // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP of the entry, or (UINT)-1.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // Fills a new menu from the program's menu resource nIDResource (the
    // MENU block of that number in resources/ui/menus.txt). FALSE when there
    // is no such menu or this object already holds one.
    BOOL LoadMenu(UINT nIDResource);

    // Shows this popup at the screen point (x, y) and waits for a choice; the
    // chosen entry's command goes to pWnd's command routing. Answers whether
    // an entry was chosen. nFlags: TPM_ flags (alignment only).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    // The height in pixels this popup takes when it shows (0 without entries).
    int GetPopupHeight() const;

private:
    friend class QxMenuLink;
};

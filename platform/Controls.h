// The standard controls: buttons (push buttons, check boxes, radio buttons,
// group boxes), edit boxes, static texts, list boxes and combo boxes. Each is
// a CWnd over its Qt widget. They tell their parent window what the user did
// with WM_COMMAND notifications carrying their control id (BN_CLICKED,
// EN_CHANGE, EN_KILLFOCUS, LBN_SELCHANGE, LBN_DBLCLK, CBN_SELCHANGE...), which reach the
// parent's command table (MapNotify / MapCommand). Changes made through the
// functions below notify nobody, except that an edit's text change sends
// EN_CHANGE as on the platform.
//
// Texts and positions are those of the program's strings: UTF-8 bytes, and a
// multi-line edit's lines end with CR LF.
#pragma once

#include "platform/Wnd.h"

typedef int* LPINT;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
// Button notifications.
constexpr int BN_CLICKED = 0;

// Owner-drawn buttons (BS_OWNERDRAW): on every paint the button's window
// object draws the item into a memory context over a bitmap of the
// button's size (CButton::DrawItem), which is then shown.
class CDC;
class CBitmap;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    CWnd* hwndItem;
    CDC* hDC;
    RECT rcItem;
    UINT_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
// Edit notifications. EN_KILLFOCUS: the focus left the edit box (for
// another control, window or dialog; not for a pop-up menu).
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;

// Static styles.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BLACKRECT = 0x0004;
constexpr DWORD SS_GRAYRECT = 0x0005;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_WHITEFRAME = 0x0009;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;

// List box styles, notifications and answers.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LB_OKAY = 0;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// Combo box styles, notifications and answers.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_EDITCHANGE = 5;
constexpr int CBN_EDITUPDATE = 6;
constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    // The kind comes from dwStyle & BS_TYPEMASK. Auto check boxes and auto
    // radio buttons check themselves when clicked (an auto radio button
    // unchecks the others of its group: the controls from one with WS_GROUP
    // to the next one with WS_GROUP); the other kinds leave that to the program.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;           // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
    // Paints a push button's face in the colour (red in the low byte).
    void SetFaceColor(COLORREF cr);
    // A push button drawn without its raised edge (flat) or with it.
    void SetFlat(BOOL bFlat);
    BOOL IsFlat() const;
    // The tool tip shown over the button (none when empty).
    void SetTip(LPCTSTR lpszTip);
    CString GetTip() const;
    // Paints an owner-drawn button; the default draws nothing (the bitmap
    // starts filled with the window colour).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Shows a picture on a push button: cell nCell (nCellWidth wide, the
    // strip's height high) of a strip, and the same cell of another strip
    // while the button is disabled (null: the platform's disabled look).
    // FALSE when the cell lies outside the strip.
    BOOL SetImage(const CBitmap* pStrip, int nCell, int nCellWidth, const CBitmap* pDisabledStrip = nullptr);
};

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = IDC_STATIC);
};

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    // ES_MULTILINE makes a multi-line box; ES_READONLY, ES_NUMBER (digits
    // only), ES_PASSWORD and the alignments apply as on the platform.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection in byte positions of the text; (0, -1) selects everything,
    // a start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Replaces the selection (or inserts at the caret).
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // At most nChars characters can be typed; 0 lifts the limit.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetMargins(UINT nLeft, UINT nRight);
    // The tool tip shown over the box (none when empty).
    void SetTip(LPCTSTR lpszTip);
    CString GetTip() const;
};

// Owner-drawn list boxes and combo boxes: the control's window object
// draws every entry (DrawItem) into a memory context over a bitmap of the
// entry's size, in the control's client coordinates, and tells its height
// (MeasureItem: once for a fixed height, per entry for a variable one).
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;
struct MEASUREITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    UINT_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    // Owner-drawn lists: draw and measure an entry; the defaults draw the
    // entry's text and leave the height as it is.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // LBS_SORT keeps AddString's entries sorted (case does not matter);
    // LBS_MULTIPLESEL / LBS_EXTENDEDSEL allow several selected entries;
    // LBS_NOTIFY sends LBN_SELCHANGE and LBN_DBLCLK.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(LPCTSTR lpszItem);               // the new entry's index
    int InsertString(int nIndex, LPCTSTR lpszItem); // -1 appends
    int DeleteString(UINT nIndex);                 // the entries left, or LB_ERR
    void ResetContent();
    int GetText(int nIndex, CString& rString) const; // length, or LB_ERR
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    int GetTextLen(int nIndex) const;

    // Single selection. SetCurSel(-1) clears it; both answer LB_ERR on a
    // multiple-selection list (and SetCurSel for -1 or a bad index).
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // Multiple selection.
    int GetSelCount() const;
    int GetSel(int nIndex) const;                 // > 0 when selected
    int SetSel(int nIndex, BOOL bSelect = TRUE);  // -1: every entry
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;

    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;      // (DWORD_PTR)LB_ERR for a bad index
    int SetItemDataPtr(int nIndex, void* pData);
    void* GetItemDataPtr(int nIndex) const;

    // Searches after nStartAfter (-1: from the top), wrapping round, without
    // regard to case: FindString for an entry that starts with the text,
    // FindStringExact for one that equals it. LB_ERR when there is none.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    // FindString, then selects the entry found (single selection).
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
};

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    // Owner-drawn combo boxes: as for list boxes; the box's own face draws
    // the current entry with ODS_COMBOBOXEDIT (itemID -1 when none).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // CBS_DROPDOWNLIST: a list only; CBS_DROPDOWN / CBS_SIMPLE: an edit box
    // with a list. CBS_SORT keeps AddString's entries sorted.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetLBText(int nIndex, CString& rString) const; // length, or CB_ERR
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    int GetLBTextLen(int nIndex) const;

    int GetCurSel() const;
    int SetCurSel(int nSelect); // -1 clears; CB_ERR for -1 or a bad index
    // The tool tip shown over the box (none when empty).
    void SetTip(LPCTSTR lpszTip);
    CString GetTip() const;

    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    void* GetItemDataPtr(int nIndex) const;

    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);

    // The edit box's text length limit (editable combo boxes).
    BOOL LimitText(int nMaxChars);
};


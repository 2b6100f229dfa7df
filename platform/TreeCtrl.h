// CTreeCtrl: a tree of labelled nodes, each with a pair of image indexes
// (normal, selected) and one value of item data. Every node has a selected
// state bit of its own, so that several nodes can be selected at once; one
// of them may be the caret (the current node). Changes made through these
// functions notify nobody.
//
// A node is named by its HTREEITEM handle, which stays valid until the node
// or the tree is deleted. TVI_ROOT stands for the invisible top of the tree;
// TVI_FIRST and TVI_LAST place a new node before or after its siblings.
//
// The user's input reaches the virtual handlers below first (mouse, keys,
// focus, label editing, a branch opened or closed); a handler that answers
// TRUE has dealt with it, otherwise the tree view does what it always does.
// What the user does with the tree view itself is told to the parent
// window as a notification of the control's id (MapNotify with the TVN_
// codes); GetLastNotify gives its details. A tree with
// TVS_EDITLABELS lets its labels be edited in place (EditLabel), and a
// subclass may draw over the tree view's own painting (OnPaintOver).
// Labels are shown whole, whatever their length: a label wider than the
// tree scrolls it sideways instead of being cut short.
#pragma once

#include "platform/TreeCtrlTypes.h"
#include "platform/View.h"   // MK_ flags and VK_ key codes
#include "platform/Wnd.h"

#include <cstdint>
#include <memory>

class CBitmap;
class QPainter;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

// Node state bits.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_EXPANDED = 0x0020;

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// Tree styles (with the window styles of Create).
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_TRACKSELECT = 0x0200;

// Where a point lies in a row (HitTest).
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// Notifications to the parent (the code of MapNotify).
constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_DELETEITEM = -404;
constexpr int TVN_ITEMEXPANDING = -405;
constexpr int TVN_ITEMEXPANDED = -406;
constexpr int TVN_BEGINLABELEDIT = -410;
constexpr int TVN_ENDLABELEDIT = -411;
constexpr int TVN_KEYDOWN = -412;

// Why the selection changed (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// One node as a notification names it.
struct TVITEM
{
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    LPARAM lParam = 0;   // the item data
};

// The details of the last notification a tree sent.
struct NMTREEVIEW
{
    int code = 0;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    WORD wVKey = 0;       // TVN_KEYDOWN: the key
};

class CTreeCtrl;

// Drawing over a tree's painting: the tree view has painted; this draws on
// top of it, in the tree's client coordinates.
class CTreePaintDC
{
public:
    explicit CTreePaintDC(QPainter* pPainter, const CRect& rcClip) : m_pPainter(pPainter), m_rcClip(rcClip) {}
    CTreePaintDC(const CTreePaintDC&) = delete;
    CTreePaintDC& operator=(const CTreePaintDC&) = delete;

    // The box the paint renews.
    CRect GetClipBox() const { return m_rcClip; }
    void FillSolidRect(const RECT& rect, COLORREF cr);
    COLORREF SetTextColor(COLORREF cr);
    COLORREF SetBkColor(COLORREF cr);
    // The text on its own background colour, the whole of it, in the tree's font.
    void TextOut(int x, int y, const CString& text);
    CSize GetTextExtent(const CString& text) const;
    // The bitmap at its own size; pixels of its top-left pixel's colour
    // are left out.
    void DrawBitmap(int x, int y, const CBitmap* pBitmap);

private:
    QPainter* m_pPainter;
    CRect m_rcClip;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
};

// Layer code: the tree view hands its events to the tree object.
struct CTreeCtrlEvents;

struct QxTreeImages;

// Fields of a node that an insertion sets.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
    friend struct CTreeCtrlEvents;
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    // dwStyle: window styles and TVS_ styles.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Inserts a node with the text and images under hParent (TVI_ROOT for
    // the top level) after hInsertAfter (a sibling, TVI_FIRST or TVI_LAST).
    // Null without a window or for a sibling that is not a child of hParent.
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // The same with the fields that nMask names (TVIF_TEXT, TVIF_IMAGE,
    // TVIF_SELECTEDIMAGE, TVIF_PARAM) set at once, before the node joins the
    // tree: one change for the view, where setting the data afterwards
    // makes two. The state fields are not used.
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // Deletes the node and everything below it.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;   // 0 for a null node
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);

    // The state bits in nStateMask (TVIS_SELECTED, TVIS_EXPANDED,
    // TVIS_DROPHILITED).
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL Expand(HTREEITEM hItem, UINT nCode);

    // The caret. Making a node the caret gives it the selected bit and takes
    // that bit from the former caret; null clears the caret.
    BOOL SelectItem(HTREEITEM hItem);
    HTREEITEM GetSelectedItem() const;

    // Navigation; null at the end.
    HTREEITEM GetRootItem() const;                   // the first top-level node
    HTREEITEM GetParentItem(HTREEITEM hItem) const;  // null for a top-level node
    HTREEITEM GetChildItem(HTREEITEM hItem) const;   // TVI_ROOT: the first top-level node
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // The visible nodes, in display order: those whose ancestors are all
    // open, whether scrolled into view or not. The first visible node is the
    // top row of the scrolled view.
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    // How many rows fit whole in the client area.
    UINT GetVisibleCount() const;
    // Scrolls the node into view, opening its ancestors.
    BOOL EnsureVisible(HTREEITEM hItem);

    // The node shown at a point of the tree's client area, or null; pFlags
    // (TVHT_) tells which part of the row the point is on.
    HTREEITEM HitTest(CPoint point, UINT* pFlags = nullptr) const;
    // The node's row, or with bTextOnly the box of its label, in client
    // coordinates; FALSE when it is not shown.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly = FALSE) const;

    // The images of the nodes (the normal image list): the cells of a
    // strip, cx x cy pixels each, pixels of crMask transparent. Answers the
    // number of images, 0 when the strip holds none.
    int SetImageStrip(const CBitmap* pStrip, int cx, int cy, COLORREF crMask);
    // The tree's background colour; answers the former one.
    COLORREF SetBkColor(COLORREF cr);

    // Label editing (TVS_EDITLABELS): opens the editor on the node's label;
    // FALSE when the style is missing or the editing was refused.
    BOOL EditLabel(HTREEITEM hItem);
    BOOL IsEditingLabel() const;
    // Ends the editing in progress: takes the typed text, or drops it.
    BOOL EndEditLabelNow(BOOL bCancel);
    // The most characters the label editor takes (0: any), for the
    // editing in progress; set it from OnBeginLabelEdit.
    void SetLabelEditLimit(int nChars);

    // The details of the notification being sent.
    const NMTREEVIEW& GetLastNotify() const { return m_notify; }

protected:
    // Input handlers: TRUE when the handler dealt with the input.
    // Points are in client coordinates; nFlags holds MK_ flags.
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnContextMenu(CPoint point);
    // A key pressed (VK_ code) while the tree has the focus; nFlags MK_.
    virtual BOOL OnKeyDown(UINT nChar, UINT nFlags);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // The user opened or closed a branch (TVE_EXPAND, TVE_COLLAPSE).
    virtual void OnItemExpanded(HTREEITEM hItem, UINT nAction);
    // Label editing: refuse it by answering TRUE.
    virtual BOOL OnBeginLabelEdit(HTREEITEM hItem);
    // The editing ended with the text typed, or null when it was cancelled.
    // TRUE takes the text as the label.
    virtual BOOL OnEndLabelEdit(HTREEITEM hItem, LPCTSTR pszText);
    // Draws over the tree view's painting.
    virtual void OnPaintOver(CTreePaintDC& dc);
    // Pixels after the item's label that the tree's own drawing uses; the
    // tree is that much wider, so that sideways scrolling reaches them.
    virtual int GetLabelTrailingWidth(HTREEITEM hItem) const;

    // Sends the parent a notification of this control; the details are in
    // GetLastNotify while the parent handles it.
    void NotifyParent(const NMTREEVIEW& nm);
    // The caret moved by the user: what the tree view does by itself.
    void DefaultKeyDown(UINT nChar);

private:
    void ApplyImage(HTREEITEM hItem) const;

    NMTREEVIEW m_notify;
    std::unique_ptr<QxTreeImages> m_pImages;
    int m_nEditLimit = 0;
};

// CTreeCtrlEx: selection by mouse and keys, the group rule and the list
// model link, label renaming and the painting over the tree view.
#include "app/TreeCtrlEx.h"

#include "app/MainFrame.h"
#include "app/TreeList.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/MbcsString.h"
#include "model/TreeItem.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

namespace {

constexpr COLORREF kLabelText = RGB(0, 0, 0);
constexpr COLORREF kGreyLabelText = RGB(191, 191, 191);
constexpr COLORREF kLabelBack = RGB(255, 255, 255);
// How far the pictures after a label stand from each other.
constexpr int kMarkStep = 13;
// How far a press may move before it stops being a click.
constexpr int kDragWidth = 4, kDragHeight = 4;

// Whether a new instance name may be used: no blank, and a letter (or a
// character beyond ASCII) first.
BOOL IsInstanceNameForm(const CString& name)
{
    if (name.IsEmpty() || MbcsFindSpace(name, 0) >= 0)
        return FALSE;
    const unsigned char c = static_cast<unsigned char>(name[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

} // namespace

CMainFrame* CTreeCtrlEx::MainFrame() const
{
    return m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
}

// --- queries --------------------------------------------------------------

BOOL CTreeCtrlEx::IsItemSelected(HTREEITEM hItem) const
{
    return hItem && (GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) ? 1 : 0;
}

int CTreeCtrlEx::GetSelectedCount() const
{
    int nCount = 0;
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
        ++nCount;
    return nCount;
}

HTREEITEM CTreeCtrlEx::GetFirstSelectedItem() const
{
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
        if (IsItemSelected(h))
            return h;
    }
    return nullptr;
}

HTREEITEM CTreeCtrlEx::GetNextSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = hItem ? GetNextVisibleItem(hItem) : nullptr; h; h = GetNextVisibleItem(h)) {
        if (IsItemSelected(h))
            return h;
    }
    return nullptr;
}

CTreeItem* CTreeCtrlEx::GetItemObject(HTREEITEM hItem) const
{
    return reinterpret_cast<CTreeItem*>(GetItemData(hItem));
}

// --- selection by the program ---------------------------------------------

BOOL CTreeCtrlEx::ToggleSelect(HTREEITEM hItem, BOOL bKeepPrevious, BOOL bKeepSelected)
{
    HTREEITEM hCaret = GetSelectedItem();
    if (hItem != hCaret) {
        const BOOL bPreviousSelected = IsItemSelected(hCaret);
        SelectItem(hItem);
        m_hAnchor = hItem;
        if (bKeepPrevious && hCaret && bPreviousSelected)
            SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
        return 1;
    }
    if (bKeepSelected) {
        SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        return 0;
    }
    SelectItem(nullptr);
    return 1;
}

void CTreeCtrlEx::SetSelected(HTREEITEM hItem, BOOL bSelected)
{
    SetItemState(hItem, bSelected ? TVIS_SELECTED : 0, TVIS_SELECTED);
    OnItemSelected(hItem, bSelected);
}

void CTreeCtrlEx::ClearSelection(BOOL bKeepCaret)
{
    if (!bKeepCaret)
        SelectItem(nullptr);
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
        if (IsItemSelected(h))
            SetSelected(h, FALSE);
    }
}

BOOL CTreeCtrlEx::SelectRange(HTREEITEM hFrom, HTREEITEM hTo)
{
    HTREEITEM hFirst = nullptr;
    for (HTREEITEM h = GetRootItem(); h && !hFirst; h = GetNextVisibleItem(h))
        if (h == hFrom || h == hTo)
            hFirst = h;
    if (!hFirst)
        return FALSE;
    const HTREEITEM hLast = hFirst == hFrom ? hTo : hFrom;
    SelectItem(hTo);
    OnItemSelected(hTo, TRUE);
    BOOL bInRun = FALSE, bRunDone = FALSE;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
        if (h == hFirst)
            bInRun = TRUE;
        const BOOL bInside = bInRun && !bRunDone;
        if (bInside && h == hLast)
            bRunDone = TRUE;
        if (bInside && !IsItemSelected(h))
            SetSelected(h, TRUE);
        else if (!bInside && IsItemSelected(h))
            SetSelected(h, FALSE);
    }
    return TRUE;
}

void CTreeCtrlEx::SelectMultiple(HTREEITEM hItem, UINT nFlags)
{
    if (!hItem)
        return;
    const HTREEITEM hCaret = GetSelectedItem();
    NMTREEVIEW nm;
    nm.code = TVN_SELCHANGED;
    nm.action = TVC_UNKNOWN;
    nm.itemOld.hItem = hCaret;
    nm.itemOld.state = GetItemState(hCaret, TVIS_SELECTED);
    nm.itemOld.lParam = static_cast<LPARAM>(GetItemData(hCaret));
    m_bNotifyParent = 0;

    if (nFlags & MK_SHIFT) {
        if (!m_hAnchor)
            m_hAnchor = hCaret ? hCaret : hItem;
        SelectRange(m_hAnchor, hItem);
    } else if (nFlags & MK_CONTROL) {
        const BOOL bWasSelected = IsItemSelected(hItem);
        const BOOL bCaretSelected = IsItemSelected(hCaret);
        SelectItem(hItem);
        OnItemSelected(hItem, TRUE);
        if (hCaret && hCaret != hItem && bCaretSelected) {
            SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
            OnItemSelected(hCaret, TRUE);
        }
        SetSelected(hItem, !bWasSelected);
        if (!m_hAnchor)
            m_hAnchor = hItem;
    } else {
        ClearSelection(FALSE);
        SelectItem(hItem);
        OnItemSelected(hItem, TRUE);
        // The former anchor's object is told it is no longer picked (the
        // item itself stays picked when it was the anchor).
        if (m_hAnchor && m_hAnchor != hItem && !IsItemSelected(m_hAnchor))
            OnItemSelected(m_hAnchor, FALSE);
        SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        m_hAnchor = hItem;
    }

    m_bNotifyParent = 1;
    if (GetParent() && m_hClickedItem) {
        nm.itemNew.hItem = m_hClickedItem;
        nm.itemNew.state = GetItemState(m_hClickedItem, TVIS_SELECTED);
        nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(m_hClickedItem));
        NotifyParent(nm);
    }
}

void CTreeCtrlEx::ResetSelectionState()
{
    m_bPendingSelect = 0;
    m_hClickedItem = nullptr;
    m_hAnchor = nullptr;
    m_bNotifyParent = 1;
}

void CTreeCtrlEx::OnItemSelected(HTREEITEM hItem, BOOL bSelected)
{
    if (!hItem)
        return;
    if (bSelected) {
        // A group follows its members and the members their group, one level.
        const HTREEITEM hParent = GetParentItem(hItem);
        if (!m_bNoGroupSelect && hParent && hParent != GetRootItem() && !IsItemSelected(hParent)) {
            BOOL bAll = TRUE;
            for (HTREEITEM h = GetChildItem(hParent); h && bAll; h = GetNextSiblingItem(h))
                bAll = IsItemSelected(h);
            if (bAll)
                ToggleSelect(hParent, TRUE, TRUE);
        }
        if (!m_bNoGroupSelect && ItemHasChildren(hItem)) {
            for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
                if (!IsItemSelected(h))
                    ToggleSelect(h, TRUE, TRUE);
        }
    } else if (!m_bNoGroupSelect) {
        for (HTREEITEM h = GetParentItem(hItem); h; h = GetParentItem(h))
            if (IsItemSelected(h))
                SetItemState(h, 0, TVIS_SELECTED);
    }
    if (CMainFrame* pFrame = MainFrame())
        if (CTreeList* pList = pFrame->FindListWindow(static_cast<UINT>(m_nListId)))
            pList->OnTreeSelection(hItem);
}

// --- the user's input -----------------------------------------------------

BOOL CTreeCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT nHit = 0;
    const HTREEITEM hItem = HitTest(point, &nHit);
    if (!(nFlags & (MK_SHIFT | MK_CONTROL)) && (GetStyle() & TVS_EDITLABELS) && hItem &&
        (nHit & TVHT_ONITEMLABEL) && hItem == GetSelectedItem()) {
        // A click on the label of the caret item renames it.
        ClearSelection(FALSE);
        SelectItem(hItem);
        OnItemSelected(hItem, TRUE);
        EditLabel(hItem);
        return TRUE;
    }
    if (!hItem || !(nHit & TVHT_ONITEM)) {
        // The branch buttons stay the tree view's; a press beside the
        // labels selects nothing.
        return hItem && (nHit & TVHT_ONITEMBUTTON) ? FALSE : TRUE;
    }
    SetFocus();
    m_hClickedItem = hItem;
    if (IsItemSelected(hItem)) {
        // Decided at the release: a drag keeps the whole selection.
        m_bPendingSelect = 1;
        m_ptButtonDown = point;
    } else {
        SelectMultiple(hItem, nFlags);
        m_bPendingSelect = 0;
    }
    return TRUE;
}

BOOL CTreeCtrlEx::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_hClickedItem && (std::abs(point.x - m_ptButtonDown.x) > kDragWidth ||
                           std::abs(point.y - m_ptButtonDown.y) > kDragHeight)) {
        m_bPendingSelect = 0;
        m_hClickedItem = nullptr;
    }
    // Nothing is dragged, and the tree view does not pick rows on its own.
    return (nFlags & MK_LBUTTON) ? TRUE : FALSE;
}

BOOL CTreeCtrlEx::OnLButtonUp(UINT nFlags, CPoint /*point*/)
{
    if (m_bPendingSelect) {
        SelectMultiple(m_hClickedItem, nFlags);
        m_bPendingSelect = 0;
    }
    m_hClickedItem = nullptr;
    return FALSE;
}

BOOL CTreeCtrlEx::OnContextMenu(CPoint /*point*/)
{
    // The owning window shows its menus from its own right-button handling.
    return TRUE;
}

BOOL CTreeCtrlEx::OnKeyDown(UINT nChar, UINT nFlags)
{
    if (nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    const HTREEITEM hCaret = GetSelectedItem();
    const HTREEITEM hNext = hCaret ? (nChar == VK_UP ? GetPrevVisibleItem(hCaret) : GetNextVisibleItem(hCaret))
                                   : nullptr;
    if (nFlags & MK_SHIFT) {
        if (hNext) {
            // Onto an unselected item the selection grows; back onto a
            // selected one the item left behind drops out.
            const BOOL bWasUnselected = !IsItemSelected(hNext);
            SelectItem(hNext);
            EnsureVisible(hNext);
            OnItemSelected(hNext, TRUE);
            if (bWasUnselected && hCaret)
                SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
        }
        NMTREEVIEW nm;
        nm.code = TVN_KEYDOWN;
        nm.wVKey = static_cast<WORD>(nChar);
        NotifyParent(nm);
        return TRUE;
    }
    ClearSelection(TRUE);
    if (!hNext)
        return TRUE;
    // The caret moves as the tree view moves it; the object list learns the
    // row that is picked now.
    DefaultKeyDown(nChar);
    if (IsItemSelected(GetSelectedItem()))
        OnItemSelected(GetSelectedItem(), TRUE);
    return TRUE;
}

void CTreeCtrlEx::OnItemExpanded(HTREEITEM hItem, UINT nAction)
{
    if (nAction != TVE_COLLAPSE)
        return;
    // What a closed branch hides is no longer picked.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
        pending.push_back(h);
    while (!pending.empty()) {
        const HTREEITEM h = pending.back();
        pending.pop_back();
        for (HTREEITEM c = GetChildItem(h); c; c = GetNextSiblingItem(c))
            pending.push_back(c);
        if (IsItemSelected(h))
            SetSelected(h, FALSE);
    }
}

void CTreeCtrlEx::OnSetFocus()
{
    Invalidate(FALSE);
}

void CTreeCtrlEx::OnKillFocus()
{
    Invalidate(FALSE);
}

// --- renaming -------------------------------------------------------------

BOOL CTreeCtrlEx::OnBeginLabelEdit(HTREEITEM hItem)
{
    if (hItem == GetRootItem())
        return TRUE;
    SetLabelEditLimit(kLabelLimit);
    return FALSE;
}

BOOL CTreeCtrlEx::OnEndLabelEdit(HTREEITEM hItem, LPCTSTR pszText)
{
    if (hItem == GetRootItem() || !pszText || !*pszText)
        return FALSE;
    return TakeNewName(hItem, CString(pszText));
}

BOOL CTreeCtrlEx::TakeNewName(HTREEITEM hItem, const CString& name)
{
    CTreeItem* pObject = GetItemObject(hItem);
    CMainFrame* pFrame = MainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pObject) {
        SetItemText(hItem, name);
        return TRUE;
    }
    CString oldName;
    pObject->GetObjectName(oldName);
    if (name == oldName)
        return FALSE;
    const BOOL bInstance = pObject->HasInstanceName();
    if (bInstance) {
        if (pDoc && pDoc->IsInstanceNameUsed(name)) {
            AfxMessageBox(AfxLoadStringOr(2167, "Name is already in use."), MB_OK);
            return FALSE;
        }
        if (!IsInstanceNameForm(name)) {
            AfxMessageBox(
                AfxLoadStringOr(2168, "Name must contain no spaces and begin with a character (a-z or A-Z)."), MB_OK);
            return FALSE;
        }
    }
    pObject->SetObjectName(name);
    pObject->SetName(name);
    SetItemText(hItem, name);
    if (bInstance && pFrame)
        pFrame->RenameInstance(oldName, name);
    if (m_bRefreshAfterRename && pFrame) {
        pFrame->MarkTimelineRowsDirty();
        pFrame->RefreshMovieOverview(1);
        pFrame->RefreshPropertiesPanel();
    }
    if (CZivView* pView = pFrame ? pFrame->GetView() : nullptr)
        pView->Invalidate(FALSE);
    if (pDoc)
        pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

// --- painting -------------------------------------------------------------

void CTreeCtrlEx::SetMarkBitmap1(const CBitmap* pBitmap)
{
    m_mark1 = {pBitmap, pBitmap ? pBitmap->GetWidth() : 0, pBitmap ? pBitmap->GetHeight() : 0};
}

void CTreeCtrlEx::SetMarkBitmap2(const CBitmap* pBitmap)
{
    m_mark2 = {pBitmap, pBitmap ? pBitmap->GetWidth() : 0, pBitmap ? pBitmap->GetHeight() : 0};
}

void CTreeCtrlEx::SetMarkBitmap3(const CBitmap* pBitmap)
{
    m_mark3 = {pBitmap, pBitmap ? pBitmap->GetWidth() : 0, pBitmap ? pBitmap->GetHeight() : 0};
}

void CTreeCtrlEx::OnPaintOver(CTreePaintDC& dc)
{
    PaintTree(dc);
}

void CTreeCtrlEx::RedrawLabel(CTreePaintDC& dc, HTREEITEM hItem, const CRect& rcLabel) const
{
    const CTreeItem* pObject = GetItemObject(hItem);
    const BOOL bGrey = hItem != GetRootItem() && pObject && (!pObject->IsShown() || pObject->IsDimmed());
    const CString text = GetItemText(hItem);
    dc.SetBkColor(kLabelBack);
    dc.SetTextColor(bGrey ? kGreyLabelText : kLabelText);
    const CSize size = dc.GetTextExtent(text);
    dc.TextOut(rcLabel.left + 2, rcLabel.top + (rcLabel.Height() - size.cy) / 2, text);
}

void CTreeCtrlEx::DrawMark(CTreePaintDC& dc, const CBitmap* pBitmap, int x, const CRect& rcLabel)
{
    if (pBitmap)
        dc.DrawBitmap(x, rcLabel.top + (rcLabel.Height() - pBitmap->GetHeight()) / 2, pBitmap);
}

int CTreeCtrlEx::StatusMarksWidth(CTreeItem* pObject) const
{
    int nOffset = 0, nWidth = 0;
    if (m_mark2.pBitmap && pObject->HasStatus2()) {
        nWidth = 2 + m_mark2.cx;
        nOffset = kMarkStep;
    } else if (m_mark3.pBitmap && pObject->HasStatus3()) {
        nWidth = 2 + m_mark3.cx;
        nOffset = kMarkStep;
    }
    if (m_mark1.pBitmap && pObject->HasStatus1())
        nWidth = std::max(nWidth, nOffset + 2 + m_mark1.cx);
    return nWidth;
}

int CTreeCtrlEx::GetLabelTrailingWidth(HTREEITEM hItem) const
{
    CTreeItem* pObject = GetItemObject(hItem);
    if (hItem == GetRootItem() || !pObject)
        return kTrailingMargin;
    return StatusMarksWidth(pObject) + kTrailingMargin;
}

void CTreeCtrlEx::PaintTree(CTreePaintDC& dc)
{
    const HTREEITEM hRoot = GetRootItem();
    const UINT nRows = GetVisibleCount() + 1;
    UINT nRow = 0;
    for (HTREEITEM h = GetFirstVisibleItem(); h && nRow < nRows; h = GetNextVisibleItem(h), ++nRow) {
        CRect rc;
        if (!GetItemRect(h, &rc, TRUE))
            continue;
        if (!(GetItemState(h, TVIS_SELECTED | TVIS_DROPHILITED) & (TVIS_SELECTED | TVIS_DROPHILITED)))
            RedrawLabel(dc, h, rc);
        const CTreeItem* pObject = GetItemObject(h);
        if (h == hRoot || !pObject)
            continue;
        int nOffset = 0;
        if (m_mark2.pBitmap && pObject->HasStatus2()) {
            DrawMark(dc, m_mark2.pBitmap, rc.right + 2, rc);
            nOffset = kMarkStep;
        } else if (m_mark3.pBitmap && pObject->HasStatus3()) {
            DrawMark(dc, m_mark3.pBitmap, rc.right + 2, rc);
            nOffset = kMarkStep;
        }
        if (m_mark1.pBitmap && pObject->HasStatus1())
            DrawMark(dc, m_mark1.pBitmap, rc.right + nOffset + 2, rc);
    }
}

HTREEITEM QxNextTreeEntry(const CTreeCtrl& tree, HTREEITEM hItem)
{
    if (HTREEITEM hChild = tree.GetChildItem(hItem))
        return hChild;
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h))
        if (HTREEITEM hNext = tree.GetNextSiblingItem(h))
            return hNext;
    return nullptr;
}

BOOL QxCreateExplorerTreeFont(CFont& font)
{
    const CZivApp* pApp = QxGetZivApp();
    const int nPoints = pApp && pApp->nFontSize > 0 ? pApp->nFontSize : 8;
    LOGFONT lf{};
    if (!QxGetMenuFont(lf))
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
    lf.lfHeight = -static_cast<LONG>(std::lround(nPoints * 96.0 / 72.0));
    lf.lfWidth = 0;
    lf.lfWeight = 500;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
    return font.CreateFontIndirect(&lf);
}

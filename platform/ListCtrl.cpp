/*
 * Drives a QTreeWidget as a flat report list: rows are its top-level items, and subitems are the
 * columns of a row. Callers create the widget first and add columns before filling them; until
 * then every operation finds no tree and answers with its failure value. Indexes are checked
 * against the live tree on each call, since the class keeps no copy of the rows. The tree's own
 * signals are blocked while code changes rows, columns or selection, so such edits are not taken
 * for the user's. Mouse input takes another path: an event filter on the viewport passes presses
 * to the list's window and clicks to its parent.
 */
#include "platform/ListCtrl.h"

#include "platform/View.h"
#include "platform/WndQt.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QSignalBlocker>
#include <QTreeWidget>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Null before Create has attached a widget, or when the widget is not a tree; callers test for it
// or go through Row, which does.
QTreeWidget* Tree(const CWnd* pWnd)
{
    return qobject_cast<QTreeWidget*>(pWnd->GetWidget());
}

// A non-null answer also proves that the tree exists, so callers that have a row use Tree(this)
// without testing it again. The pointer holds only until the row is deleted.
QTreeWidgetItem* Row(const CWnd* pWnd, int nItem)
{
    QTreeWidget* pTree = Tree(pWnd);
    if (!pTree || nItem < 0 || nItem >= pTree->topLevelItemCount())
        return nullptr;
    return pTree->topLevelItem(nItem);
}

// Only the low two bits of the format choose the alignment; other bits are ignored, and anything
// but right or center becomes left.
Qt::Alignment AlignmentOf(int nFormat)
{
    switch (nFormat & 0x3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A dynamic property of the tree: a list of alignment values as ints, one for each column. Qt
// keeps text alignment in each item, not in the column, so InsertItem needs this list to align a
// new row.
const char* const kAlignmentsProperty = "qxColumnAlignments";

// Tells the list's parent of a click once the press has moved the selection.
// A press beside the rows selects nothing, as in the platform's list.
class QxListClickRelay : public QObject
{
public:
    QxListClickRelay(QTreeWidget* pTree, int* pClickedItem)
        : QObject(pTree), m_pTree(pTree), m_pClickedItem(pClickedItem) {}

    // Runs before the viewport handles the event. At a press the old selection is therefore still
    // in place, and the clicked row is recorded from the position instead; by the release the
    // press has been handled, so the parent sees the new selection.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MouseButtonPress) {
            const QPoint point = static_cast<QMouseEvent*>(pEvent)->position().toPoint();
            // The list's window sees the press first, in its client
            // coordinates (those of the rows' area).
            if (CWnd* pList = CWnd::FromWidget(m_pTree)) {
                // The window's handler may destroy the list, and this filter with it, as the tree
                // is its QObject parent. The guard lives on the stack so that it can still be
                // asked then; returning true at once keeps the code off dead members.
                const QPointer<QTreeWidget> guard(m_pTree);
                // Each coordinate is cut to 16 signed bits before packing, so that a negative one
                // does not spill into the other half: x = -1 is packed as 0xFFFF.
                pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                   MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x())),
                                              static_cast<WORD>(static_cast<short>(point.y()))));
                if (!guard)
                    return true;
            }
            QTreeWidgetItem* pItem = m_pTree->itemAt(point);
            *m_pClickedItem = pItem ? m_pTree->indexOfTopLevelItem(pItem) : -1;
            if (!pItem)
                m_pTree->clearSelection();
        }
        if (pEvent->type() == QEvent::MouseButtonRelease)
            QxNotifyParent(m_pTree, NM_CLICK);
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QTreeWidget* m_pTree;
    // Points at the m_nClickedItem of the CListCtrl that made the tree, so that object must not go
    // while the tree still gets mouse events. Holds -1 after a press beside the rows.
    int* m_pClickedItem;
};

} // namespace

// Fails when a widget is already attached or there is no parent widget to own the new tree.
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pTree = new QTreeWidget(pParent);
    pTree->setRootIsDecorated(false);
    pTree->setItemsExpandable(false);
    pTree->setUniformRowHeights(true);
    // A new QTreeWidget starts with one column; without this the first InsertColumn would count it
    // and leave a stray column in the list.
    pTree->setColumnCount(0);
    pTree->header()->setStretchLastSection(false);
    pTree->header()->setSectionsMovable(false);
    pTree->setSelectionMode((dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                      : QAbstractItemView::ExtendedSelection);
    pTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!(dwStyle & WS_BORDER))
        pTree->setFrameShape(QFrame::NoFrame);
    pTree->setGeometry(QxToQRect(rect));
    pTree->viewport()->installEventFilter(new QxListClickRelay(pTree, &m_nClickedItem));
    AttachWidget(pTree, nID);
    QxSetWidgetStyle(pTree, dwStyle);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat, int nWidth)
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nCol < 0)
        return -1;
    const int nCount = pTree->columnCount();
    if (nCol > nCount)
        nCol = nCount;
    QStringList headings;
    for (int i = 0; i < nCount; ++i)
        headings << pTree->headerItem()->text(i);
    headings.insert(nCol, QxToQString(lpszHeading));
    QVariantList alignments = pTree->property(kAlignmentsProperty).toList();
    // Bring the list up to the column count first, since inserting beyond its end is not allowed.
    while (alignments.size() < nCount)
        alignments << (Qt::AlignLeft | Qt::AlignVCenter).toInt();
    alignments.insert(nCol, AlignmentOf(nFormat).toInt());
    pTree->setProperty(kAlignmentsProperty, alignments);

    // Rows keep their texts in their columns: the texts right of the new
    // column move one column on.
    QSignalBlocker quiet(pTree);
    pTree->setColumnCount(nCount + 1);
    pTree->setHeaderLabels(headings);
    for (int r = 0; r < pTree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* pItem = pTree->topLevelItem(r);
        // Goes from right to left so that no text is overwritten before it is copied. With 3
        // columns and nCol 1, column 3 takes the text of 2, then 2 that of 1, and 1 is then
        // emptied.
        for (int c = nCount; c > nCol; --c)
            pItem->setText(c, pItem->text(c - 1));
        pItem->setText(nCol, QString());
        pItem->setTextAlignment(nCol, AlignmentOf(nFormat));
    }
    if (nWidth >= 0)
        pTree->header()->resizeSection(nCol, nWidth);
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nCol < 0 || nCol >= pTree->columnCount())
        return FALSE;
    const int nCount = pTree->columnCount();
    QStringList headings;
    for (int i = 0; i < nCount; ++i)
        if (i != nCol)
            headings << pTree->headerItem()->text(i);
    QSignalBlocker quiet(pTree);
    for (int r = 0; r < pTree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* pItem = pTree->topLevelItem(r);
        // The reverse of InsertColumn's shift, so it goes from left to right: deleting column 1 of
        // 4 copies 2 into 1, then 3 into 2, and the last column is dropped below.
        for (int c = nCol; c + 1 < nCount; ++c)
            pItem->setText(c, pItem->text(c + 1));
    }
    QVariantList alignments = pTree->property(kAlignmentsProperty).toList();
    if (nCol < alignments.size())
        alignments.removeAt(nCol);
    pTree->setProperty(kAlignmentsProperty, alignments);
    pTree->setColumnCount(nCount - 1);
    pTree->setHeaderLabels(headings);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    QTreeWidget* pTree = Tree(this);
    return pTree ? pTree->columnCount() : 0;
}

CString CListCtrl::GetColumnHeading(int nCol) const
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nCol < 0 || nCol >= pTree->columnCount())
        return CString();
    return QxFromQString(pTree->headerItem()->text(nCol));
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nCol < 0 || nCol >= pTree->columnCount())
        return 0;
    return pTree->header()->sectionSize(nCol);
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nCol < 0 || nCol >= pTree->columnCount() || cx < 0)
        return FALSE;
    pTree->header()->resizeSection(nCol, cx);
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* pTree = Tree(this);
    return pTree ? pTree->topLevelItemCount() : 0;
}

// Returns the index the row really got, which callers must use for later calls: a sorted list
// ignores the nItem asked for, and an unsorted one cuts it to the row count.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree || nItem < 0)
        return -1;
    const QString text = QxToQString(lpszItem);
    const int nCount = pTree->topLevelItemCount();
    if (QxWidgetStyle(pTree) & LVS_SORTASCENDING) {
        // The rows are in order: after the last row whose text does not
        // come after the new one (a binary search, as the system's list
        // does, so that filling a long list stays quick).
        int lo = 0, hi = nCount;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            // Equal texts send the search right, so a new row lands after its equals. With
            // "Apple", "Bear", "bear", "Cat" and a new "BEAR", mid 2 is equal and gives lo = 3,
            // then mid 3 is greater and gives hi = 3: the row goes in at 3.
            if (pTree->topLevelItem(mid)->text(0).compare(text, Qt::CaseInsensitive) > 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        nItem = lo;
    } else if (nItem > nCount) {
        nItem = nCount;
    }
    auto* pItem = new QTreeWidgetItem;
    const QVariantList alignments = pTree->property(kAlignmentsProperty).toList();
    for (int c = 0; c < alignments.size(); ++c)
        pItem->setTextAlignment(c, Qt::Alignment::fromInt(alignments[c].toInt()));
    pItem->setText(0, text);
    pItem->setToolTip(0, text);
    QSignalBlocker quiet(pTree);
    pTree->insertTopLevelItem(nItem, pItem);
    return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    QTreeWidget* pTree = Tree(this);
    if (!Row(this, nItem))
        return FALSE;
    QSignalBlocker quiet(pTree);
    // Taking the item out hands its ownership to the caller, hence the delete. A value stored with
    // SetItemData is a plain number, and whatever it may refer to is not freed.
    delete pTree->takeTopLevelItem(nItem);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* pTree = Tree(this);
    if (!pTree)
        return FALSE;
    QSignalBlocker quiet(pTree);
    pTree->clear();
    return TRUE;
}

// Changing column 0 of a sorted list does not move the row, while InsertItem's search relies on
// the order of those texts.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem || nSubItem < 0 || nSubItem >= GetColumnCount())
        return FALSE;
    QSignalBlocker quiet(Tree(this));
    pItem->setText(nSubItem, QxToQString(lpszText));
    pItem->setToolTip(nSubItem, pItem->text(nSubItem));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem || nSubItem < 0 || nSubItem >= GetColumnCount())
        return CString();
    return QxFromQString(pItem->text(nSubItem));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem)
        return FALSE;
    // Kept in the item itself, under a role that is not displayed, so the value stays with its row
    // when insertions or deletions change the index.
    pItem->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

// Zero stands for a bad index as well as for a row whose data was never set.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    return pItem ? static_cast<DWORD_PTR>(pItem->data(0, Qt::UserRole).toULongLong()) : 0;
}

// The search starts after nItem, so -1 begins at the first row and each answer can be passed back
// in. With rows 2 and 5 selected, LVNI_SELECTED gives 2, then 5, then -1. Without that flag each
// following row matches.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    const int nCount = GetItemCount();
    for (int i = nItem < 0 ? 0 : nItem + 1; i < nCount; ++i)
        if (!(nFlags & LVNI_SELECTED) || Row(this, i)->isSelected())
            return i;
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    QTreeWidget* pTree = Tree(this);
    return pTree ? static_cast<UINT>(pTree->selectedItems().size()) : 0;
}

// Only the states named in nMask are touched; nState says whether each is set or cleared.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem)
        return FALSE;
    if (nMask & LVIS_SELECTED) {
        QTreeWidget* pTree = Tree(this);
        QSignalBlocker quiet(pTree);
        if (nState & LVIS_SELECTED) {
            // A single-selection list drops its old row first, so that this one ends up as the
            // only one selected.
            if (pTree->selectionMode() == QAbstractItemView::SingleSelection)
                pTree->clearSelection();
            pItem->setSelected(true);
            // NoUpdate moves the current row without changing the selection, which setSelected has
            // just settled.
            pTree->setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate);
            pTree->scrollToItem(pItem);
        } else {
            pItem->setSelected(false);
        }
    }
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) {
        QTreeWidget* pTree = Tree(this);
        QSignalBlocker quiet(pTree);
        pTree->setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem)
        return 0;
    UINT nState = (nMask & LVIS_SELECTED) && pItem->isSelected() ? LVIS_SELECTED : 0;
    // Focus is the tree's current item, so at most one row reports it, and that row need not be
    // selected.
    if ((nMask & LVIS_FOCUSED) && Tree(this)->currentItem() == pItem)
        nState |= LVIS_FOCUSED;
    return nState;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    QTreeWidget* pTree = Tree(this);
    if (pFlags)
        *pFlags = 0;
    if (!pTree)
        return -1;
    QTreeWidgetItem* pItem = pTree->itemAt(QPoint(pt.x, pt.y));
    return pItem ? pTree->indexOfTopLevelItem(pItem) : -1;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    (void)bPartialOK;
    QTreeWidgetItem* pItem = Row(this, nItem);
    if (!pItem)
        return FALSE;
    Tree(this)->scrollToItem(pItem);
    return TRUE;
}

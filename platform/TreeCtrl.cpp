#include "platform/TreeCtrl.h"

#include "platform/View.h"
#include "platform/WndQt.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

QTreeWidget* TreeOf(const CWnd* pWnd)
{
    return qobject_cast<QTreeWidget*>(pWnd->GetWidget());
}

QTreeWidgetItem* ItemOf(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT || hItem == TVI_FIRST || hItem == TVI_LAST)
        return nullptr;
    return reinterpret_cast<QTreeWidgetItem*>(hItem);
}

HTREEITEM HandleOf(QTreeWidgetItem* pItem)
{
    return reinterpret_cast<HTREEITEM>(pItem);
}

// The node that holds the children of hParent: the tree's invisible root
// for TVI_ROOT or none.
QTreeWidgetItem* ParentNodeOf(QTreeWidget* pTree, HTREEITEM hParent)
{
    if (hParent == nullptr || hParent == TVI_ROOT)
        return pTree->invisibleRootItem();
    return ItemOf(hParent);
}

// Hands the left-button presses on the item area to the tree object that
// holds the widget now (none once the object let the widget go).
class PressFilter : public QObject
{
public:
    explicit PressFilter(QWidget* pTree) : QObject(pTree), m_pTree(pTree) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(pWatched, pEvent);
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        const QPoint p = pMouse->position().toPoint();
        UINT nFlags = MK_LBUTTON;
        if (pMouse->modifiers() & Qt::ShiftModifier)
            nFlags |= MK_SHIFT;
        if (pMouse->modifiers() & Qt::ControlModifier)
            nFlags |= MK_CONTROL;
        auto* pTree = dynamic_cast<CTreeCtrl*>(CWnd::FromWidget(m_pTree));
        return pTree && CTreeCtrlPress::Deliver(pTree, nFlags, CPoint(p.x(), p.y()));
    }

private:
    QWidget* m_pTree;
};

} // namespace

BOOL CTreeCtrlPress::Deliver(CTreeCtrl* pTree, UINT nFlags, CPoint point)
{
    return pTree->OnLButtonDown(nFlags, point);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point) const
{
    QTreeWidget* pTree = TreeOf(this);
    return pTree ? HandleOf(pTree->itemAt(QPoint(point.x, point.y))) : nullptr;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect) const
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pTree || !pItem || !lpRect)
        return FALSE;
    const QRect r = pTree->visualItemRect(pItem);
    if (r.isEmpty())
        return FALSE;
    *lpRect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return TRUE;
}

BOOL CTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    return FALSE;
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pTree = new QTreeWidget(pParent);
    pTree->viewport()->installEventFilter(new PressFilter(pTree));
    pTree->setHeaderHidden(true);
    pTree->setColumnCount(1);
    // Every node keeps its own selected bit; the program decides which.
    pTree->setSelectionMode(QAbstractItemView::MultiSelection);
    pTree->setGeometry(QxToQRect(rect));
    AttachWidget(pTree, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return nullptr;
    QTreeWidgetItem* pParent = ParentNodeOf(pTree, hParent);
    int nIndex = pParent->childCount();
    if (hInsertAfter == TVI_FIRST) {
        nIndex = 0;
    } else if (hInsertAfter != TVI_LAST && hInsertAfter != nullptr) {
        const int nAfter = pParent->indexOfChild(ItemOf(hInsertAfter));
        if (nAfter < 0)
            return nullptr;
        nIndex = nAfter + 1;
    }
    const QSignalBlocker quiet(pTree);
    auto* pItem = new QTreeWidgetItem();
    pItem->setText(0, QxToQString(lpszItem));
    pItem->setData(0, kImageRole, nImage);
    pItem->setData(0, kSelectedImageRole, nSelectedImage);
    pItem->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    pParent->insertChild(nIndex, pItem);
    return HandleOf(pItem);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    delete pItem;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    pTree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return 0;
    UINT nCount = 0;
    for (QTreeWidgetItemIterator it(pTree); *it; ++it)
        ++nCount;
    return nCount;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return FALSE;
    pItem->setData(0, kDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    return pItem ? static_cast<DWORD_PTR>(pItem->data(0, kDataRole).toULongLong()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    return pItem ? QxFromQString(pItem->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return FALSE;
    pItem->setText(0, QxToQString(lpszItem));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return FALSE;
    nImage = pItem->data(0, kImageRole).toInt();
    nSelectedImage = pItem->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return FALSE;
    pItem->setData(0, kImageRole, nImage);
    pItem->setData(0, kSelectedImageRole, nSelectedImage);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pItem)
        return 0;
    UINT nState = 0;
    if (pItem->isSelected())
        nState |= TVIS_SELECTED;
    if (pItem->isExpanded())
        nState |= TVIS_EXPANDED;
    return nState & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pTree || !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    if (nStateMask & TVIS_SELECTED)
        pItem->setSelected((nState & TVIS_SELECTED) != 0);
    if (nStateMask & TVIS_EXPANDED)
        pItem->setExpanded((nState & TVIS_EXPANDED) != 0);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pTree || !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    switch (nCode & TVE_TOGGLE) {
    case TVE_EXPAND: pItem->setExpanded(true); break;
    case TVE_COLLAPSE: pItem->setExpanded(false); break;
    case TVE_TOGGLE: pItem->setExpanded(!pItem->isExpanded()); break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (hItem != nullptr && !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    const QSignalBlocker quietModel(pTree->selectionModel());
    if (QTreeWidgetItem* pOld = pTree->currentItem(); pOld && pOld != pItem)
        pOld->setSelected(false);
    if (!pItem) {
        pTree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        return TRUE;
    }
    pTree->setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate);
    pItem->setSelected(true);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* pTree = TreeOf(this);
    return pTree ? HandleOf(pTree->currentItem()) : nullptr;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* pTree = TreeOf(this);
    return pTree && pTree->topLevelItemCount() > 0 ? HandleOf(pTree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    return pItem ? HandleOf(pItem->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return nullptr;
    QTreeWidgetItem* pParent = hItem == TVI_ROOT ? pTree->invisibleRootItem() : ItemOf(hItem);
    return pParent && pParent->childCount() > 0 ? HandleOf(pParent->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pTree || !pItem)
        return nullptr;
    QTreeWidgetItem* pParent = pItem->parent() ? pItem->parent() : pTree->invisibleRootItem();
    const int nIndex = pParent->indexOfChild(pItem) + 1;
    return nIndex > 0 && nIndex < pParent->childCount() ? HandleOf(pParent->child(nIndex)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    if (!pTree || !pItem)
        return nullptr;
    QTreeWidgetItem* pParent = pItem->parent() ? pItem->parent() : pTree->invisibleRootItem();
    const int nIndex = pParent->indexOfChild(pItem) - 1;
    return nIndex >= 0 ? HandleOf(pParent->child(nIndex)) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = ItemOf(hItem);
    return pItem && pItem->childCount() > 0;
}

/*
 * Implements a Win32-style tree control on top of a QTreeWidget. Item handles are the
 * QTreeWidgetItem pointers themselves, and the widget's m_live set tells which of them still name
 * an item. Input runs from TreeEventFilter through CTreeCtrlEvents to the handlers of CTreeCtrl,
 * whose TRUE keeps the event from Qt. Label editing runs through QxTreeDelegate, which asks the
 * tree object at the start and at the end, and OnPaintOver draws after Qt has painted. Expand,
 * SetItemState and EnsureVisible block the widget's signals, so expansions made through them are
 * not reported to the parent.
 */
#include "platform/TreeCtrl.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/KeyMessages.h"
#include "platform/MouseFlags.h"
#include "platform/WndQt.h"

#include <algorithm>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QValidator>

#include <map>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// For column 0 QxTreeItem answers the data role and the two image roles from its own members;
// kDropHiliteRole goes to the value list of QTreeWidgetItem.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kDropHiliteRole = Qt::UserRole + 3;
// Set on the tree view while its tree object is being destroyed.
constexpr const char* kDyingProperty = "qxTreeDying";
// Room after a label for the small pictures a tree may draw there, unless
// the tree says how much each item needs.
constexpr int kLabelTrailingRoom = 40;

// The TVI_ constants are markers and not addresses, so they become null here and are not
// dereferenced. Whether a real handle still names an item is not tested here; LiveItem does that.
QTreeWidgetItem* ItemOf(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT || hItem == TVI_FIRST || hItem == TVI_LAST)
        return nullptr;
    return reinterpret_cast<QTreeWidgetItem*>(hItem);
}

// A null item gives a null handle, so a lookup that finds nothing, such as the parent of a
// top-level item, can be passed straight through.
HTREEITEM HandleOf(QTreeWidgetItem* pItem)
{
    return reinterpret_cast<HTREEITEM>(pItem);
}

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

class QxTreeDelegate;

// An item of the program's trees. The item data, the two picture numbers
// and the icon are plain members rather than entries of the item's value
// list, so that filling a tree of many items allocates little per item.
class QxTreeItem : public QTreeWidgetItem
{
public:
    QxTreeItem() : QTreeWidgetItem(UserType) {}

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case kDataRole: return QVariant::fromValue<qulonglong>(m_nData);
            case kImageRole: return m_nImage;
            case kSelectedImageRole: return m_nSelectedImage;
            case Qt::DecorationRole:
                if (!m_icon.isNull())
                    return m_icon;
                break;
            default: break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }
    // The item data and the picture numbers are stored without telling the view. Only the icon
    // calls emitDataChanged, so a new picture number shows once ApplyImage has set the icon made
    // from it.
    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0) {
            switch (role) {
            case kDataRole: m_nData = value.toULongLong(); return;
            case kImageRole: m_nImage = value.toInt(); return;
            case kSelectedImageRole: m_nSelectedImage = value.toInt(); return;
            case Qt::DecorationRole:
                m_icon = qvariant_cast<QIcon>(value);
                emitDataChanged();
                return;
            default: break;
            }
        }
        QTreeWidgetItem::setData(column, role, value);
    }
    // Makes a deep copy: the copy constructor takes over this item's own values, and the children
    // are cloned one by one in their order. The copies are not entered in m_live, so a handle made
    // from one of them is refused until that is done.
    QTreeWidgetItem* clone() const override
    {
        auto* pCopy = new QxTreeItem(*this);
        for (int i = 0; i < childCount(); ++i)
            pCopy->addChild(child(i)->clone());
        return pCopy;
    }

    qulonglong m_nData = 0;
    int m_nImage = 0, m_nSelectedImage = 0;
    QIcon m_icon;

private:
    QxTreeItem(const QxTreeItem& other)
        : QTreeWidgetItem(other), m_nData(other.m_nData), m_nImage(other.m_nImage),
          m_nSelectedImage(other.m_nSelectedImage), m_icon(other.m_icon)
    {
    }
};

// The tree view: paints, then lets the tree object draw over it.
class QxTreeWidget : public QTreeWidget
{
public:
    explicit QxTreeWidget(QWidget* pParent) : QTreeWidget(pParent) {}

    // Set by Create. While it is null, ItemBoxes fails, since it needs the delegate to lay out the
    // text.
    QxTreeDelegate* m_pDelegate = nullptr;
    // The items the tree handed out and has not deleted: a handle of any
    // other item (one deleted meanwhile) names nothing.
    // (An open-addressing set: no allocation per item.)
    QSet<const QTreeWidgetItem*> m_live;
    // Drops the item and all its descendants, because deleting a QTreeWidgetItem deletes its
    // children with it and their handles must stop working too.
    void Forget(const QTreeWidgetItem* pItem)
    {
        m_live.remove(pItem);
        for (int i = 0; i < pItem->childCount(); ++i)
            Forget(pItem->child(i));
    }

    QModelIndex IndexOf(QTreeWidgetItem* pItem) const { return indexFromItem(pItem); }
    QTreeWidgetItem* ItemAtIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    // The label's box and the icon's box of a shown item, in viewport coordinates.
    bool ItemBoxes(QTreeWidgetItem* pItem, QRect& rcRow, QRect& rcIcon, QRect& rcLabel) const;
    // The item on the row at y, whatever x is.
    QTreeWidgetItem* ItemOnRow(int y) const
    {
        // The column is only as wide as its contents, so a point to the right of it would find no
        // item; the middle of the column is used instead. The column position takes in sideways
        // scrolling: a column 200 wide, scrolled by 50, starts at -50 and is probed at x 50.
        const int x = columnViewportPosition(0) + std::max(0, columnWidth(0) / 2);
        return itemFromIndex(indexAt(QPoint(x, y)));
    }
    // The first top-level item stands for all rows. With an empty tree, or when that item has no
    // box, the font decides: a font 16 high gives 18.
    int RowHeight() const
    {
        if (topLevelItemCount() > 0) {
            const QRect r = visualItemRect(topLevelItem(0));
            if (r.height() > 0)
                return r.height();
        }
        return fontMetrics().height() + 2;
    }
    // The view's state() is protected, so the filter and the tree object ask through this.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The label editor's limit, in characters.
class QxLabelLimit : public QValidator
{
public:
    QxLabelLimit(QObject* pParent, int nChars) : QValidator(pParent), m_nChars(nChars) {}
    State validate(QString& input, int& /*pos*/) const override
    {
        // The text is counted in code points, so a character stored as a surrogate pair counts
        // once. A limit of 0 or less means no limit. Longer text is Invalid rather than
        // Intermediate, which makes the line edit refuse the input: with a limit of 3, "abc" is
        // taken and a fourth letter is not.
        return m_nChars <= 0 || input.toUcs4().size() <= m_nChars ? Acceptable : Invalid;
    }

private:
    int m_nChars;
};

} // namespace

// The tree view's events, handed to the tree object.
struct CTreeCtrlEvents
{
    // Answers null for a tree view marked as dying and for a widget that no CTreeCtrl holds, so
    // callers must test the result. The mark is tested before the object is looked up, which keeps
    // events sent during destruction away from a half-destroyed object.
    static CTreeCtrl* TreeOf(const QWidget* pWidget)
    {
        if (!pWidget || pWidget->property(kDyingProperty).toBool())
            return nullptr;
        return dynamic_cast<CTreeCtrl*>(CWnd::FromWidget(pWidget));
    }
    static BOOL Press(CTreeCtrl* p, UINT f, CPoint pt) { return p->OnLButtonDown(f, pt); }
    static BOOL Release(CTreeCtrl* p, UINT f, CPoint pt) { return p->OnLButtonUp(f, pt); }
    static BOOL DoubleClick(CTreeCtrl* p, UINT f, CPoint pt) { return p->OnLButtonDblClk(f, pt); }
    static BOOL Move(CTreeCtrl* p, UINT f, CPoint pt) { return p->OnMouseMove(f, pt); }
    static BOOL ContextMenu(CTreeCtrl* p, CPoint pt) { return p->OnContextMenu(pt); }
    static BOOL Key(CTreeCtrl* p, UINT nChar, UINT f) { return p->OnKeyDown(nChar, f); }
    static void DefaultKey(CTreeCtrl* p, UINT nChar) { p->DefaultKeyDown(nChar); }
    // A negative width from the tree object counts as 0, so it cannot make the item narrower than
    // its label.
    static int TrailingWidth(const CTreeCtrl* p, QTreeWidgetItem* pItem)
    {
        return std::max(0, p->GetLabelTrailingWidth(HandleOf(pItem)));
    }
    static void Focus(CTreeCtrl* p, bool bIn)
    {
        if (bIn)
            p->OnSetFocus();
        else
            p->OnKillFocus();
    }
    // Reached from the widget's signals. The tree object's handler runs first, then the parent is
    // notified. The item data is read after the handler; if the handler deleted the item, the
    // handle is no longer live and lParam becomes 0.
    static void Expanded(CTreeCtrl* p, QTreeWidgetItem* pItem, UINT nAction)
    {
        p->OnItemExpanded(HandleOf(pItem), nAction);
        NMTREEVIEW nm;
        nm.code = TVN_ITEMEXPANDED;
        nm.action = nAction;
        nm.itemNew.hItem = HandleOf(pItem);
        nm.itemNew.lParam = static_cast<LPARAM>(p->GetItemData(HandleOf(pItem)));
        p->NotifyParent(nm);
    }
    static BOOL BeginEdit(CTreeCtrl* p, QTreeWidgetItem* pItem)
    {
        // The limit is cleared before the handler runs, so that one set for an earlier edit does
        // not carry over. The handler may set a new one with SetLabelEditLimit, and createEditor
        // reads it right afterwards. TRUE from the handler refuses the edit.
        p->m_nEditLimit = 0;
        return p->OnBeginLabelEdit(HandleOf(pItem));
    }
    static int EditLimit(const CTreeCtrl* p) { return p->m_nEditLimit; }
    // A null pText means the edit was cancelled; the handler is told and the label stays.
    // Otherwise the label changes only when the handler answers TRUE. The new text is set through
    // the handle, so an item the handler deleted is not touched.
    static BOOL EndEdit(CTreeCtrl* p, QTreeWidgetItem* pItem, const QString* pText)
    {
        if (!pText)
            return p->OnEndLabelEdit(HandleOf(pItem), nullptr);
        const CString text = QxFromQString(*pText);
        if (!p->OnEndLabelEdit(HandleOf(pItem), text))
            return FALSE;
        // The tree may have been emptied by what the rename refreshed.
        if (p->GetCount() > 0)
            p->SetItemText(HandleOf(pItem), text);
        return TRUE;
    }
    static void PaintOver(CTreeCtrl* p, CTreePaintDC& dc) { p->OnPaintOver(dc); }
};

namespace {

// Label editing: the tree object may refuse it, limits the typed length
// and decides whether the typed text becomes the label.
class QxTreeDelegate : public QStyledItemDelegate
{
public:
    explicit QxTreeDelegate(QxTreeWidget* pTree) : QStyledItemDelegate(pTree), m_pTree(pTree)
    {
        // This connection is made before setItemDelegate connects the view, so it runs first,
        // while the view still counts as editing. The members are cleared before EndEdit, so the
        // handler finds no open editor and a second closeEditor for the same editor is ignored. A
        // committed edit has already been reported by setModelData; one closed without a commit,
        // or with RevertModelCache, is reported as cancelled.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* pEditor, EndEditHint hint) {
            if (pEditor != m_pEditor)
                return;
            QTreeWidgetItem* pItem = m_pItem;
            const bool bCommitted = m_bCommitted;
            m_pEditor = nullptr;
            m_pItem = nullptr;
            if (!bCommitted || hint == RevertModelCache)
                if (CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(m_pTree); pCtrl && pItem)
                    CTreeCtrlEvents::EndEdit(pCtrl, pItem, nullptr);
        });
    }

    QWidget* Editor() const { return m_pEditor; }

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override
    {
        CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(m_pTree);
        QTreeWidgetItem* pItem = m_pTree->ItemAtIndex(index);
        // BeginEdit stands last, so the tree object is asked only when the edit could really
        // start. Null tells the view that there is no editor; a second editor is refused while one
        // is open.
        if (!pCtrl || !pItem || m_pEditor || CTreeCtrlEvents::BeginEdit(pCtrl, pItem))
            return nullptr;
        auto* pEdit = new QLineEdit(pParent);
        pEdit->setFrame(true);
        // BeginEdit has run by now, so the limit is the one the handler chose. The validator is a
        // child of the line edit and goes with it.
        pEdit->setValidator(new QxLabelLimit(pEdit, CTreeCtrlEvents::EditLimit(pCtrl)));
        m_pEditor = pEdit;
        m_pItem = pItem;
        m_bCommitted = false;
        return pEdit;
    }

    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override
    {
        if (auto* pEdit = qobject_cast<QLineEdit*>(pEditor)) {
            pEdit->setText(index.data(Qt::DisplayRole).toString());
            // With the whole label selected, the first character typed replaces it.
            pEdit->selectAll();
        }
    }

    // The model is not written here: EndEdit asks the tree object, and SetItemText changes the
    // label if it agrees.
    void setModelData(QWidget* pEditor, QAbstractItemModel* /*pModel*/, const QModelIndex& /*index*/) const override
    {
        auto* pEdit = qobject_cast<QLineEdit*>(pEditor);
        if (!pEdit || pEditor != m_pEditor || m_bCommitted)
            return;
        // Set before EndEdit, so that a second commit arriving while the handler runs, for example
        // because it takes the focus away, is ignored. It also tells the closeEditor handler that
        // the result has been reported.
        m_bCommitted = true;
        CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(m_pTree);
        const QString text = pEdit->text();
        // An empty label is no label: the editing is taken as cancelled.
        if (pCtrl && m_pItem)
            CTreeCtrlEvents::EndEdit(pCtrl, m_pItem, text.isEmpty() ? nullptr : &text);
    }

    void updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QRect rcRow, rcIcon, rcLabel;
        QTreeWidgetItem* pItem = m_pTree->ItemAtIndex(index);
        if (pItem && m_pTree->ItemBoxes(pItem, rcRow, rcIcon, rcLabel)) {
            QRect r = rcLabel;
            // The editor is 20 pixels wider than the label's box and at least 80: a box of 50
            // gives 80, a box of 100 gives 120.
            r.setWidth(std::max(r.width() + 20, 80));
            pEditor->setGeometry(r);
            return;
        }
        QStyledItemDelegate::updateEditorGeometry(pEditor, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QTreeWidgetItem* pItem = m_pTree->ItemAtIndex(index);
        CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(m_pTree);
        // The header sizes the column from this hint, so the extra width also becomes part of the
        // range the tree can scroll sideways. The fixed room is used only when the tree object or
        // the item cannot be found.
        size.rwidth() += pCtrl && pItem ? CTreeCtrlEvents::TrailingWidth(pCtrl, pItem) : kLabelTrailingRoom;
        return size;
    }

    // The text box of an item as the style lays it out.
    QRect TextBox(QTreeWidgetItem* pItem, const QRect& rcRow, QRect& rcIcon) const
    {
        // There is no paint pass to supply an option here, so one is built from the view's font,
        // icon size and the given row. initStyleOption then adds the item's text, icon and feature
        // flags, on which the boxes depend.
        QStyleOptionViewItem opt;
        opt.initFrom(m_pTree);
        opt.rect = rcRow;
        opt.font = m_pTree->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.decorationSize = m_pTree->iconSize();
        opt.showDecorationSelected = true;
        initStyleOption(&opt, m_pTree->IndexOf(pItem));
        opt.textElideMode = Qt::ElideNone;
        QStyle* pStyle = m_pTree->style();
        // The flag is set only for an item with an icon. Otherwise the icon box is empty, and
        // HitTest relies on that to skip its icon test.
        rcIcon = opt.features & QStyleOptionViewItem::HasDecoration
                     ? pStyle->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, m_pTree)
                     : QRect();
        return pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_pTree);
    }

private:
    QxTreeWidget* m_pTree;
    // These three are mutable because Qt declares createEditor and setModelData const. m_pEditor
    // and m_pItem are set together when an edit starts and cleared together when it closes.
    mutable QWidget* m_pEditor = nullptr;
    mutable QTreeWidgetItem* m_pItem = nullptr;
    mutable bool m_bCommitted = false;
};

bool QxTreeWidget::ItemBoxes(QTreeWidgetItem* pItem, QRect& rcRow, QRect& rcIcon, QRect& rcLabel) const
{
    // The row box is empty for an item that is not laid out, such as one under a closed parent.
    // The function then fails and leaves the icon and label boxes as they were.
    rcRow = visualItemRect(pItem);
    if (rcRow.isEmpty() || !m_pDelegate)
        return false;
    const QRect rcText = m_pDelegate->TextBox(pItem, rcRow, rcIcon);
    // The label: the text with two pixels either side, as wide as the text.
    const int nMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int nWidth = fontMetrics().horizontalAdvance(pItem->text(0));
    // With the text box at x 40, a margin of 3 and a text 50 wide, the label starts at 41 and is
    // 54 wide; the text itself starts at 43.
    rcLabel = QRect(rcText.left() + nMargin - 2, rcRow.top(), nWidth + 4, rcRow.height());
    return true;
}

void QxTreeWidget::paintEvent(QPaintEvent* e)
{
    QTreeWidget::paintEvent(e);
    CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(this);
    if (!pCtrl)
        return;
    // The painter is opened after the base class has finished, since a widget takes only one
    // active painter at a time. It is opened on the viewport, which is where a scrolling view
    // shows its contents.
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setClipRect(e->rect());
    CTreePaintDC dc(&painter, QxFromQRect(e->rect()));
    CTreeCtrlEvents::PaintOver(pCtrl, dc);
}

// Null when the window has no widget or the widget is not one of these trees.
QxTreeWidget* TreeOf(const CWnd* pWnd)
{
    return dynamic_cast<QxTreeWidget*>(pWnd->GetWidget());
}

// The live item a handle names, or null.
QTreeWidgetItem* LiveItem(const CWnd* pWnd, HTREEITEM hItem)
{
    QxTreeWidget* pTree = TreeOf(pWnd);
    QTreeWidgetItem* pItem = ItemOf(hItem);
    // The pointer is only looked up in the set and not followed, so a handle whose item has been
    // deleted can be passed in.
    return pTree && pItem && pTree->m_live.contains(pItem) ? pItem : nullptr;
}

// The node that holds the children of hParent: the tree's invisible root
// for TVI_ROOT or none.
QTreeWidgetItem* ParentNodeOf(QxTreeWidget* pTree, HTREEITEM hParent)
{
    if (hParent == nullptr || hParent == TVI_ROOT)
        return pTree->invisibleRootItem();
    // A handle that is no longer live gives null and not the root, so an insertion under a deleted
    // parent fails instead of landing at the top level.
    QTreeWidgetItem* pItem = ItemOf(hParent);
    return pItem && pTree->m_live.contains(pItem) ? pItem : nullptr;
}

// Hands the user's input on the tree view to the tree object that holds the
// widget now (none once the object let the widget go).
class TreeEventFilter : public QObject
{
public:
    // Being a child of the tree, the filter lives as long as the tree does. Create installs it
    // twice: key and focus events arrive at the tree itself, mouse and context menu events at its
    // viewport.
    explicit TreeEventFilter(QxTreeWidget* pTree) : QObject(pTree), m_pTree(pTree) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Looked up anew for each event, because the tree object may have gone or let the widget
        // go since the last one.
        CTreeCtrl* pCtrl = CTreeCtrlEvents::TreeOf(m_pTree);
        if (!pCtrl)
            return false;
        if (pWatched == m_pTree)
            return TreeEvent(pCtrl, pEvent);
        return ViewportEvent(pCtrl, pEvent);
    }

private:
    bool TreeEvent(CTreeCtrl* pCtrl, QEvent* pEvent)
    {
        switch (pEvent->type()) {
        case QEvent::KeyPress: {
            // While a label is being edited, keys belong to the editor and must not move the
            // selection.
            if (m_pTree->IsEditing())
                return false;
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            const UINT nChar = QxVirtualKey(pKey->key());
            if (nChar == 0)
                return false;
            const UINT nFlags = QxMouseFlags(Qt::NoButton, pKey->modifiers());
            // The tree object sees the key first; only a key it does not take goes on to the
            // default handling.
            if (CTreeCtrlEvents::Key(pCtrl, nChar, nFlags))
                return true;
            // These four are kept from Qt even when nothing moves. Qt's own navigation would
            // bypass SelectItem and send no TVN_SELCHANGED.
            switch (nChar) {
            case VK_UP:
            case VK_DOWN:
            case VK_HOME:
            case VK_END:
                CTreeCtrlEvents::DefaultKey(pCtrl, nChar);
                return true;
            default: return false;
            }
        }
        // Focus changes are reported but still go on to Qt, which needs them for its own focus
        // handling.
        case QEvent::FocusIn: CTreeCtrlEvents::Focus(pCtrl, true); return false;
        case QEvent::FocusOut: CTreeCtrlEvents::Focus(pCtrl, false); return false;
        default: return false;
        }
    }

    bool ViewportEvent(CTreeCtrl* pCtrl, QEvent* pEvent)
    {
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            const QPoint p = pMouse->position().toPoint();
            const CPoint point(p.x(), p.y());
            UINT nFlags = QxMouseFlags(pMouse->buttons(), pMouse->modifiers());
            // Moves are handled before the button test, because button() is NoButton for a move
            // and the test would drop them all.
            if (pEvent->type() == QEvent::MouseMove)
                return CTreeCtrlEvents::Move(pCtrl, nFlags, point);
            // Presses, releases and double clicks of the other buttons go straight to Qt.
            if (pMouse->button() != Qt::LeftButton)
                return false;
            if (pEvent->type() == QEvent::MouseButtonPress)
                return CTreeCtrlEvents::Press(pCtrl, nFlags | MK_LBUTTON, point);
            // The left button's flag is cleared for a release and set for a press or double click,
            // so the handler sees the state after the event.
            if (pEvent->type() == QEvent::MouseButtonRelease)
                return CTreeCtrlEvents::Release(pCtrl, nFlags & ~MK_LBUTTON, point);
            return CTreeCtrlEvents::DoubleClick(pCtrl, nFlags | MK_LBUTTON, point);
        }
        case QEvent::ContextMenu: {
            auto* pMenu = static_cast<QContextMenuEvent*>(pEvent);
            // The position is relative to the viewport, the same coordinates that HitTest takes.
            return CTreeCtrlEvents::ContextMenu(pCtrl, CPoint(pMenu->pos().x(), pMenu->pos().y()));
        }
        default: return false;
        }
    }

    QxTreeWidget* m_pTree;
};

} // namespace

// ---------------------------------------------------------------------------
// CTreePaintDC

void CTreePaintDC::FillSolidRect(const RECT& rect, COLORREF cr)
{
    m_pPainter->fillRect(QxToQRect(rect), ToQColor(cr));
}

// Answers the old colour, as GDI does, so that the caller can put it back.
COLORREF CTreePaintDC::SetTextColor(COLORREF cr)
{
    const COLORREF crOld = m_crText;
    m_crText = cr;
    return crOld;
}

COLORREF CTreePaintDC::SetBkColor(COLORREF cr)
{
    const COLORREF crOld = m_crBack;
    m_crBack = cr;
    return crOld;
}

// Measures with the same font metrics as TextOut, so the result is the size of the box that
// TextOut fills.
CSize CTreePaintDC::GetTextExtent(const CString& text) const
{
    const QFontMetrics metrics(m_pPainter->font());
    return CSize(metrics.horizontalAdvance(QxToQString(text)), metrics.height());
}

// The point is the top-left corner of the text. The box behind the text is filled with the
// background colour each time; there is no transparent mode, so set the colour to match the row
// first.
void CTreePaintDC::TextOut(int x, int y, const CString& text)
{
    const QString shown = QxToQString(text);
    const QFontMetrics metrics(m_pPainter->font());
    const QRect box(x, y, metrics.horizontalAdvance(shown), metrics.height());
    m_pPainter->fillRect(box, ToQColor(m_crBack));
    m_pPainter->setPen(ToQColor(m_crText));
    m_pPainter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CTreePaintDC::DrawBitmap(int x, int y, const CBitmap* pBitmap)
{
    const CDibSection* pBits = pBitmap ? pBitmap->GetSection() : nullptr;
    if (!pBits || !pBits->GetBits())
        return;
    // The image only wraps the bitmap's rows, each width * 4 bytes long. The conversion below
    // makes a copy, so clearing pixels does not change the caller's bitmap.
    const QImage image(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                       pBits->GetWidth() * 4, QImage::Format_RGB32);
    // The colour of the top-left pixel is the picture's background and lets
    // the row show through (the selected row's highlight).
    QImage shown = image.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is masked off here and in the comparison, so that only the colour counts.
    // Pixels of this colour inside the picture become transparent as well.
    const QRgb background = shown.pixel(0, 0) & 0x00FFFFFF;
    for (int row = 0; row < shown.height(); ++row) {
        auto* pLine = reinterpret_cast<QRgb*>(shown.scanLine(row));
        for (int col = 0; col < shown.width(); ++col)
            if ((pLine[col] & 0x00FFFFFF) == background)
                pLine[col] = 0;
    }
    m_pPainter->drawImage(x, y, shown);
}

// The node images.
struct QxTreeImages
{
    // The icons are made from these cells. SetImageStrip replaces the whole object, so no cached
    // icon outlasts the strip it was cut from.
    std::vector<QPixmap> cells;
    int cx = 0, cy = 0;
    // One icon for each pair of pictures (normal, selected) in use, shared
    // by every item that shows that pair.
    std::map<std::pair<int, int>, QIcon> icons;

    // Makes the icon on first use and answers the cached one afterwards. A number outside the
    // cells is left out: with 5 cells, the pair (2, 7) has only its normal picture, and (-1, -1)
    // gives an empty icon that is cached too. The reference stays valid when more pairs are added,
    // as a std::map does not move its entries.
    const QIcon& IconOf(int nImage, int nSelected)
    {
        auto it = icons.find({nImage, nSelected});
        if (it != icons.end())
            return it->second;
        const int nCount = static_cast<int>(cells.size());
        QIcon icon;
        if (nImage >= 0 && nImage < nCount)
            icon.addPixmap(cells[static_cast<size_t>(nImage)], QIcon::Normal);
        if (nSelected >= 0 && nSelected < nCount)
            icon.addPixmap(cells[static_cast<size_t>(nSelected)], QIcon::Selected);
        return icons.emplace(std::make_pair(nImage, nSelected), icon).first->second;
    }
};

// ---------------------------------------------------------------------------
// CTreeCtrl

CTreeCtrl::CTreeCtrl() = default;

CTreeCtrl::~CTreeCtrl()
{
    // From here on the widget's events reach no handler of this object.
    if (QWidget* pTree = GetWidget())
        pTree->setProperty(kDyingProperty, true);
    DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The tree can be created only once and only inside a parent that already has a widget;
    // otherwise nothing is made.
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pTree = new QxTreeWidget(pParent);
    auto* pDelegate = new QxTreeDelegate(pTree);
    pTree->m_pDelegate = pDelegate;
    pTree->setItemDelegate(pDelegate);
    auto* pFilter = new TreeEventFilter(pTree);
    pTree->viewport()->installEventFilter(pFilter);
    pTree->installEventFilter(pFilter);
    // Without tracking, OnMouseMove would hear only of moves made with a button held down.
    pTree->viewport()->setMouseTracking(true);
    pTree->setHeaderHidden(true);
    pTree->setColumnCount(1);
    // Labels are shown whole: the column is as wide as the widest label and
    // the tree scrolls sideways.
    pTree->setTextElideMode(Qt::ElideNone);
    // The only column is also the last one, and a stretched last section would take the viewport's
    // width instead of its contents'.
    pTree->header()->setStretchLastSection(false);
    pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No click or key starts an edit by itself; EditLabel does.
    pTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTree->setExpandsOnDoubleClick(true);
    // Every node keeps its own selected bit; the program decides which.
    pTree->setSelectionMode(QAbstractItemView::MultiSelection);
    pTree->setGeometry(QxToQRect(rect));
    // The tree object is looked up when the signal comes and not captured, since it may let the
    // widget go before then. With the tree as context, the connection ends with the widget.
    QObject::connect(pTree, &QTreeWidget::itemExpanded, pTree, [pTree](QTreeWidgetItem* pItem) {
        if (CTreeCtrl* p = CTreeCtrlEvents::TreeOf(pTree))
            CTreeCtrlEvents::Expanded(p, pItem, TVE_EXPAND);
    });
    QObject::connect(pTree, &QTreeWidget::itemCollapsed, pTree, [pTree](QTreeWidgetItem* pItem) {
        if (CTreeCtrl* p = CTreeCtrlEvents::TreeOf(pTree))
            CTreeCtrlEvents::Expanded(p, pItem, TVE_COLLAPSE);
    });
    // Without lines at the root the top-level items get no button and no
    // indent of their own.
    pTree->setRootIsDecorated((dwStyle & TVS_LINESATROOT) != 0);
    AttachWidget(pTree, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CTreeCtrl::NotifyParent(const NMTREEVIEW& nm)
{
    // Stored before the parent is told, because QxNotifyParent passes on only the widget and the
    // code; the other details are kept in this member.
    m_notify = nm;
    if (QWidget* pTree = GetWidget())
        QxNotifyParent(pTree, nm.code);
}

// The default handlers answer FALSE, which leaves the event to Qt, or for the four navigation keys
// to DefaultKeyDown.
BOOL CTreeCtrl::OnLButtonDown(UINT, CPoint) { return FALSE; }
BOOL CTreeCtrl::OnLButtonUp(UINT, CPoint) { return FALSE; }
BOOL CTreeCtrl::OnMouseMove(UINT, CPoint) { return FALSE; }
BOOL CTreeCtrl::OnContextMenu(CPoint) { return FALSE; }
BOOL CTreeCtrl::OnKeyDown(UINT, UINT) { return FALSE; }
void CTreeCtrl::OnSetFocus() {}
void CTreeCtrl::OnKillFocus() {}
void CTreeCtrl::OnItemExpanded(HTREEITEM, UINT) {}
// The sense is reversed here: FALSE allows the edit and TRUE refuses it.
BOOL CTreeCtrl::OnBeginLabelEdit(HTREEITEM) { return FALSE; }
// Takes any text that was typed; a null text is a cancelled edit and is answered with FALSE.
BOOL CTreeCtrl::OnEndLabelEdit(HTREEITEM, LPCTSTR pszText) { return pszText != nullptr; }
void CTreeCtrl::OnPaintOver(CTreePaintDC&) {}

BOOL CTreeCtrl::OnLButtonDblClk(UINT, CPoint) { return FALSE; }

// Moves the caret to the node the key leads to, opens and scrolls to it, then notifies the parent.
// Without a caret, up and down go to the first top-level item.
void CTreeCtrl::DefaultKeyDown(UINT nChar)
{
    HTREEITEM hCaret = GetSelectedItem();
    HTREEITEM hNext = nullptr;
    switch (nChar) {
    case VK_UP: hNext = hCaret ? GetPrevVisibleItem(hCaret) : GetRootItem(); break;
    case VK_DOWN: hNext = hCaret ? GetNextVisibleItem(hCaret) : GetRootItem(); break;
    case VK_HOME: hNext = GetRootItem(); break;
    case VK_END:
        // Walks every displayed node from the first to the last, so the cost grows with the number
        // of open nodes.
        for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
            hNext = h;
        break;
    default: break;
    }
    // Up on the first node or down on the last one changes nothing and sends no notification.
    if (!hNext || hNext == hCaret)
        return;
    NMTREEVIEW nm;
    nm.code = TVN_SELCHANGED;
    nm.action = TVC_BYKEYBOARD;
    // The old item's state has to be read before SelectItem takes its selected bit away. Without a
    // caret, the state and the data come out as 0.
    nm.itemOld.hItem = hCaret;
    nm.itemOld.state = GetItemState(hCaret, TVIS_SELECTED);
    nm.itemOld.lParam = static_cast<LPARAM>(GetItemData(hCaret));
    SelectItem(hNext);
    EnsureVisible(hNext);
    nm.itemNew.hItem = hNext;
    nm.itemNew.state = TVIS_SELECTED;
    nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(hNext));
    // Sent last, so the parent finds the new selection already in place.
    NotifyParent(nm);
}

// Finds the item by its row alone, so a point left or right of the label still answers that item;
// the flag tells which part was hit. Without a row at that height the answer is null with
// TVHT_NOWHERE.
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* pFlags) const
{
    QxTreeWidget* pTree = TreeOf(this);
    if (pFlags)
        *pFlags = TVHT_NOWHERE;
    if (!pTree)
        return nullptr;
    QTreeWidgetItem* pItem = pTree->ItemOnRow(point.y);
    if (!pItem)
        return nullptr;
    if (pFlags) {
        QRect rcRow, rcIcon, rcLabel;
        pTree->ItemBoxes(pItem, rcRow, rcIcon, rcLabel);
        const QPoint p(point.x, point.y);
        // The tests run from the label outwards. Take a row starting at x 40, an indentation of
        // 20, an icon at 43 to 58 and a label at 61 to 110: x 70 is the label, x 150 is to its
        // right, and x 59, in the gap, counts as the icon. x 30 is the button if the item has
        // children and otherwise the indent, as x 10 is in both cases.
        if (rcLabel.contains(p))
            *pFlags = TVHT_ONITEMLABEL;
        else if (!rcIcon.isEmpty() && p.x() >= rcIcon.left() && p.x() <= rcIcon.right())
            *pFlags = TVHT_ONITEMICON;
        else if (p.x() < rcRow.left())
            *pFlags = pItem->childCount() > 0 && p.x() >= rcRow.left() - pTree->indentation() ? TVHT_ONITEMBUTTON
                                                                                             : TVHT_ONITEMINDENT;
        else if (p.x() >= rcLabel.right())
            *pFlags = TVHT_ONITEMRIGHT;
        else
            *pFlags = TVHT_ONITEMICON;
    }
    return HandleOf(pItem);
}

// The box is in viewport coordinates. For a handle that is not live, or an item under a closed
// parent, the answer is FALSE and lpRect is not written.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    QxTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem || !lpRect)
        return FALSE;
    QRect rcRow, rcIcon, rcLabel;
    if (!pTree->ItemBoxes(pItem, rcRow, rcIcon, rcLabel))
        return FALSE;
    *lpRect = QxFromQRect(bTextOnly ? rcLabel : rcRow);
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

// Puts a new item under hParent and answers its handle, or null when nothing was inserted. The two
// state arguments are not used.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT /*nState*/,
                                UINT /*nStateMask*/, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    QxTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return nullptr;
    QTreeWidgetItem* pParent = ParentNodeOf(pTree, hParent);
    if (!pParent)
        return nullptr;
    int nIndex = pParent->childCount();
    if (hInsertAfter == TVI_FIRST) {
        nIndex = 0;
    } else if (hInsertAfter != TVI_LAST && hInsertAfter != nullptr) {
        // hInsertAfter must be a live child of this same parent; otherwise nothing is inserted.
        // After the child at index 2, the new item gets index 3.
        const int nAfter = pParent->indexOfChild(LiveItem(this, hInsertAfter));
        if (nAfter < 0)
            return nullptr;
        nIndex = nAfter + 1;
    }
    // This silences the widget only. Its model still announces the new row, so the view stays up
    // to date.
    const QSignalBlocker quiet(pTree);
    // A picture that is not given becomes picture 0, not no picture.
    if (!(nMask & TVIF_IMAGE))
        nImage = 0;
    if (!(nMask & TVIF_SELECTEDIMAGE))
        nSelectedImage = 0;
    auto* pItem = new QxTreeItem();
    if (nMask & TVIF_TEXT)
        pItem->setText(0, QxToQString(lpszItem));
    pItem->m_nImage = nImage;
    pItem->m_nSelectedImage = nSelectedImage;
    pItem->m_nData = (nMask & TVIF_PARAM) ? static_cast<qulonglong>(lParam) : 0;
    // Qt edits only items that carry this flag. The style is read at insertion, so items already
    // in the tree keep the flag they got then.
    if (QxWidgetStyle(pTree) & TVS_EDITLABELS)
        pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    // Everything is set before the item joins the tree, so that the tree
    // hears of it once.
    if (m_pImages)
        pItem->m_icon = m_pImages->IconOf(nImage, nSelectedImage);
    pParent->insertChild(nIndex, pItem);
    // Only from here on do the other calls accept the handle. The tree owns the item.
    pTree->m_live.insert(pItem);
    return HandleOf(pItem);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    QxTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    // Must come before the delete, since it reaches the descendants through the item.
    pTree->Forget(pItem);
    delete pItem;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QxTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    // Clearing the set at once makes every handle given out so far invalid.
    pTree->m_live.clear();
    pTree->clear();
    return TRUE;
}

// Walks the whole tree, including items under closed parents, so the cost grows with the number of
// items.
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
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return FALSE;
    pItem->setData(0, kDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

// Answers 0 for a handle that is not live, which cannot be told from stored data of 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    return pItem ? static_cast<DWORD_PTR>(pItem->data(0, kDataRole).toULongLong()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    return pItem ? QxFromQString(pItem->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return FALSE;
    pItem->setText(0, QxToQString(lpszItem));
    return TRUE;
}

// On FALSE the two numbers are left as they were.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return FALSE;
    nImage = pItem->data(0, kImageRole).toInt();
    nSelectedImage = pItem->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return FALSE;
    // The numbers are stored first because ApplyImage reads them back. They are kept even when
    // there are no images yet, and SetImageStrip then applies them.
    pItem->setData(0, kImageRole, nImage);
    pItem->setData(0, kSelectedImageRole, nSelectedImage);
    ApplyImage(hItem);
    return TRUE;
}

void CTreeCtrl::ApplyImage(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem || !m_pImages)
        return;
    pItem->setIcon(0, m_pImages->IconOf(pItem->data(0, kImageRole).toInt(),
                                        pItem->data(0, kSelectedImageRole).toInt()));
}

// Cuts the strip into cells cx wide, makes pixels of crMask transparent and gives every item its
// icon again. Answers the number of cells; when the arguments are refused it answers 0 and the
// images in use stay.
int CTreeCtrl::SetImageStrip(const CBitmap* pStrip, int cx, int cy, COLORREF crMask)
{
    QTreeWidget* pTree = TreeOf(this);
    const CDibSection* pBits = pStrip ? pStrip->GetSection() : nullptr;
    if (!pTree || !pBits || !pBits->GetBits() || cx <= 0 || cy <= 0 || pBits->GetWidth() < cx)
        return 0;
    auto pImages = std::make_unique<QxTreeImages>();
    pImages->cx = cx;
    pImages->cy = cy;
    const QImage strip(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                       pBits->GetWidth() * 4, QImage::Format_RGB32);
    // This copy is the one the mask is applied to; the caller's bitmap is not changed.
    QImage cells = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    for (int y = 0; y < cells.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(cells.scanLine(y));
        for (int x = 0; x < cells.width(); ++x)
            if ((pLine[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF))
                pLine[x] = 0;
    }
    // Only whole cells are taken: a strip 70 wide with cx 16 gives 4 cells, at 0, 16, 32 and 48,
    // and the last 6 columns are dropped. A strip lower than cy gives cells of its own height.
    for (int x = 0; x + cx <= cells.width(); x += cx)
        pImages->cells.push_back(QPixmap::fromImage(cells.copy(x, 0, cx, std::min(cy, cells.height()))));
    const int nCount = static_cast<int>(pImages->cells.size());
    // The new images must be in place before the loop below, because ApplyImage takes the icons
    // from m_pImages.
    m_pImages = std::move(pImages);
    pTree->setIconSize(QSize(cx, cy));
    const QSignalBlocker quiet(pTree);
    for (QTreeWidgetItemIterator it(pTree); *it; ++it)
        ApplyImage(HandleOf(*it));
    return nCount;
}

COLORREF CTreeCtrl::SetBkColor(COLORREF cr)
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return 0;
    QPalette palette = pTree->palette();
    // Base is the palette entry an item view fills its background with. The old colour is
    // returned; without a window the answer is 0, which is also the value of black.
    const COLORREF crOld = FromQColor(palette.color(QPalette::Base));
    palette.setColor(QPalette::Base, ToQColor(cr));
    pTree->setPalette(palette);
    return crOld;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return 0;
    UINT nState = 0;
    if (pItem->isSelected())
        nState |= TVIS_SELECTED;
    if (pItem->isExpanded())
        nState |= TVIS_EXPANDED;
    if (pItem->data(0, kDropHiliteRole).toBool())
        nState |= TVIS_DROPHILITED;
    return nState & nStateMask;
}

// Changes only the bits named in nStateMask: nState 0 with the mask TVIS_SELECTED deselects the
// item and leaves its expansion alone. Selecting here does not move the caret, so GetSelectedItem
// still answers the same item.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    if (nStateMask & TVIS_SELECTED)
        pItem->setSelected((nState & TVIS_SELECTED) != 0);
    if (nStateMask & TVIS_EXPANDED)
        pItem->setExpanded((nState & TVIS_EXPANDED) != 0);
    if (nStateMask & TVIS_DROPHILITED)
        pItem->setData(0, kDropHiliteRole, (nState & TVIS_DROPHILITED) != 0);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    // TVE_TOGGLE covers the bits of both TVE_EXPAND and TVE_COLLAPSE, so it serves as the mask as
    // well as a case; further bits in nCode are ignored.
    switch (nCode & TVE_TOGGLE) {
    case TVE_EXPAND: pItem->setExpanded(true); break;
    case TVE_COLLAPSE: pItem->setExpanded(false); break;
    case TVE_TOGGLE: pItem->setExpanded(!pItem->isExpanded()); break;
    default: return FALSE;
    }
    return TRUE;
}

// Makes the item the caret and sets its selected bit. A null handle clears the caret, while a
// handle that is not live changes nothing and gives FALSE. The parent is not notified;
// DefaultKeyDown does that itself.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return FALSE;
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (hItem != nullptr && !pItem)
        return FALSE;
    const QSignalBlocker quiet(pTree);
    const QSignalBlocker quietModel(pTree->selectionModel());
    // Only the old caret loses its selected bit. Other items selected through SetItemState stay
    // selected.
    if (QTreeWidgetItem* pOld = pTree->currentItem(); pOld && pOld != pItem)
        pOld->setSelected(false);
    if (!pItem) {
        pTree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        // With the signals blocked, the view does not hear of the change, so the repaint is asked
        // for here.
        pTree->viewport()->update();
        return TRUE;
    }
    // NoUpdate moves the current item without touching any selected bit; the bit is then set on
    // its own.
    pTree->setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate);
    pItem->setSelected(true);
    return TRUE;
}

// The answer is the caret, whichever items carry the selected bit.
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
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    return pItem ? HandleOf(pItem->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return nullptr;
    // Only TVI_ROOT leads to the first top-level item. A null handle names no item, so it gives
    // null here, unlike in InsertItem.
    QTreeWidgetItem* pParent = hItem == TVI_ROOT ? pTree->invisibleRootItem() : LiveItem(this, hItem);
    return pParent && pParent->childCount() > 0 ? HandleOf(pParent->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem)
        return nullptr;
    // parent() is null for a top-level item, whose siblings hang from the invisible root.
    QTreeWidgetItem* pParent = pItem->parent() ? pItem->parent() : pTree->invisibleRootItem();
    const int nIndex = pParent->indexOfChild(pItem) + 1;
    return nIndex > 0 && nIndex < pParent->childCount() ? HandleOf(pParent->child(nIndex)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem)
        return nullptr;
    QTreeWidgetItem* pParent = pItem->parent() ? pItem->parent() : pTree->invisibleRootItem();
    const int nIndex = pParent->indexOfChild(pItem) - 1;
    return nIndex >= 0 ? HandleOf(pParent->child(nIndex)) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    return pItem && pItem->childCount() > 0;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    QxTreeWidget* pTree = TreeOf(this);
    if (!pTree || pTree->topLevelItemCount() == 0)
        return nullptr;
    // The item on the viewport's topmost row, which may be only partly in view.
    if (QTreeWidgetItem* pTop = pTree->ItemOnRow(0))
        return HandleOf(pTop);
    return GetRootItem();
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    // The next node in display order whose ancestors are all open.
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pItem)
        return nullptr;
    // The child count is tested too, because an item can be marked expanded without having
    // children.
    if (pItem->isExpanded() && pItem->childCount() > 0)
        return HandleOf(pItem->child(0));
    // Climbs until some ancestor has a next sibling. If A is open with children B and C, and D
    // follows A, then the node after C is found at A and is D; after D there is none.
    for (QTreeWidgetItem* p = pItem; p; p = p->parent()) {
        QTreeWidgetItem* pParent = p->parent();
        QTreeWidget* pTree = TreeOf(this);
        QTreeWidgetItem* pHolder = pParent ? pParent : (pTree ? pTree->invisibleRootItem() : nullptr);
        if (!pHolder)
            return nullptr;
        const int nNext = pHolder->indexOfChild(p) + 1;
        if (nNext > 0 && nNext < pHolder->childCount())
            return HandleOf(pHolder->child(nNext));
    }
    return nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    QTreeWidget* pTree = TreeOf(this);
    if (!pItem || !pTree)
        return nullptr;
    QTreeWidgetItem* pHolder = pItem->parent() ? pItem->parent() : pTree->invisibleRootItem();
    const int nIndex = pHolder->indexOfChild(pItem);
    // Above a first child comes its parent. For the first top-level item the parent is null, and
    // so is the answer.
    if (nIndex <= 0)
        return HandleOf(pItem->parent());
    // The last open descendant of the previous sibling.
    QTreeWidgetItem* p = pHolder->child(nIndex - 1);
    // If A is open with children B and C, and D follows A, the node before D is C and not A.
    while (p->isExpanded() && p->childCount() > 0)
        p = p->child(p->childCount() - 1);
    return HandleOf(p);
}

UINT CTreeCtrl::GetVisibleCount() const
{
    QxTreeWidget* pTree = TreeOf(this);
    if (!pTree)
        return 0;
    const int nRow = pTree->RowHeight();
    // Counts whole rows that fit, whether or not there are items to fill them: a viewport 205 high
    // with rows of 18 gives 11.
    return nRow > 0 ? static_cast<UINT>(pTree->viewport()->height() / nRow) : 0;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem)
        return FALSE;
    {
        const QSignalBlocker quiet(pTree);
        // Opens every ancestor but not the item itself. The signals are blocked meanwhile, so
        // these expansions are not reported.
        for (QTreeWidgetItem* p = pItem->parent(); p; p = p->parent())
            p->setExpanded(true);
    }
    pTree->scrollToItem(pItem);
    return TRUE;
}

BOOL CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    QxTreeWidget* pTree = TreeOf(this);
    QTreeWidgetItem* pItem = LiveItem(this, hItem);
    if (!pTree || !pItem || !(QxWidgetStyle(pTree) & TVS_EDITLABELS) || pTree->IsEditing())
        return FALSE;
    pTree->scrollToItem(pItem);
    pTree->editItem(pItem, 0);
    // editItem reports no result, so the view's state is asked; it is FALSE when OnBeginLabelEdit
    // refused the edit.
    return pTree->IsEditing();
}

BOOL CTreeCtrl::IsEditingLabel() const
{
    QxTreeWidget* pTree = TreeOf(this);
    // Both must hold. While a cancelled edit is being reported the view may still count as
    // editing, but the delegate has already let its editor go.
    return pTree && pTree->IsEditing() && pTree->m_pDelegate && pTree->m_pDelegate->Editor();
}

// Ends the open edit by sending the delegate's own signals, so the handlers run as they do when
// the user ends it. FALSE when no label is being edited.
BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel)
{
    QxTreeWidget* pTree = TreeOf(this);
    QWidget* pEditor = pTree && pTree->m_pDelegate ? pTree->m_pDelegate->Editor() : nullptr;
    if (!pEditor)
        return FALSE;
    // The commit has to come before the closing, because an editor closed without one is reported
    // as cancelled.
    if (!bCancel)
        Q_EMIT pTree->m_pDelegate->commitData(pEditor);
    Q_EMIT pTree->m_pDelegate->closeEditor(pEditor, bCancel ? QAbstractItemDelegate::RevertModelCache
                                                            : QAbstractItemDelegate::NoHint);
    return TRUE;
}

void CTreeCtrl::SetLabelEditLimit(int nChars)
{
    // When called from OnBeginLabelEdit there is no editor yet and createEditor takes the limit
    // from here. An editor already open gets a new validator at once.
    m_nEditLimit = nChars;
    QxTreeWidget* pTree = TreeOf(this);
    if (auto* pEdit = pTree && pTree->m_pDelegate ? qobject_cast<QLineEdit*>(pTree->m_pDelegate->Editor()) : nullptr)
        pEdit->setValidator(new QxLabelLimit(pEdit, nChars));
}

// The default answers the same room for every item. sizeHint adds it to the label's width, so it
// widens the column too.
int CTreeCtrl::GetLabelTrailingWidth(HTREEITEM) const
{
    return kLabelTrailingRoom;
}

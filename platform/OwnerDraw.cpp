/*
 * Lets a control's own window object draw the entries of a Qt list or combo box. A delegate on the
 * item view and an event filter on the closed combo box both end in DrawEntry, which has DrawItem
 * draw into an off-screen bitmap and then paints that bitmap with Qt's painter. The delegate also
 * asks MeasureItem for entry heights. Both look the window up from its widget at the time of the
 * call, and leave the drawing to Qt when there is none.
 */
#include "platform/OwnerDraw.h"

#include "platform/Controls.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

// Packs a colour as 0xFFRRGGBB, the layout of QImage::Format_RGB32: red 255, green 128, blue 0
// give 0xFFFF8000.
DWORD QxWordOf(const QColor& c)
{
    return 0xFF000000u | (static_cast<DWORD>(c.red()) << 16) | (static_cast<DWORD>(c.green()) << 8) |
           static_cast<DWORD>(c.blue());
}

// Lets the control's window draw one entry over rect (control client
// coordinates) and paints the result with the painter.
void DrawEntry(CWnd* pWnd, QPainter* pPainter, const QRect& rect, UINT nCtlType, int nItem, UINT_PTR itemData,
               UINT itemState, const QColor& background)
{
    CDibSection bitmap;
    // An empty rectangle still asks for a 1 x 1 bitmap.
    if (!bitmap.Create(std::max(1, rect.width()), std::max(1, rect.height())))
        return;
    // Pixels that DrawItem leaves alone show this background.
    std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(bitmap.GetWidth()) * bitmap.GetHeight(),
              QxWordOf(background));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    // Shifts the origin so that DrawItem can use rcItem as it stands: for an entry at left 0, top
    // 40, the point (0, 40) lands on the bitmap's first pixel.
    dc.SetWindowOrg(rect.left(), rect.top());
    // The colours a control's drawing context starts with.
    dc.SetBkColor(RGB(background.red(), background.green(), background.blue()));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = nCtlType;
    dis.CtlID = static_cast<UINT>(pWnd->GetDlgCtrlID());
    // A combo box without a current entry passes -1, which turns into the largest UINT value;
    // DrawItem must test for it before using itemID as an index.
    dis.itemID = static_cast<UINT>(nItem);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = pWnd;
    dis.hDC = &dc;
    // The right and bottom edges lie just outside the entry, as usual for RECT. Left 10 and width
    // 5 give right 15, where QRect::right() would give 14.
    dis.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    dis.itemData = itemData;
    if (auto* pList = dynamic_cast<CListBox*>(pWnd))
        pList->DrawItem(&dis);
    else if (auto* pCombo = dynamic_cast<CComboBox*>(pWnd))
        pCombo->DrawItem(&dis);
    dc.SelectObject(static_cast<CDibSection*>(nullptr));
    // The image borrows the bitmap's memory instead of copying it, so the bitmap must live until
    // drawImage is done. Four bytes a pixel make up the row length.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), bitmap.GetWidth(), bitmap.GetHeight(),
                       bitmap.GetWidth() * 4, QImage::Format_RGB32);
    pPainter->drawImage(rect.topLeft(), image);
}

// Draws and measures the entries of one view through the control's window. The view is its parent
// and deletes it; the control can be another widget, such as the combo box that owns the drop-down
// list.
class QxOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    QxOwnerDrawDelegate(QAbstractItemView* pView, QWidget* pControl, UINT nCtlType, bool bVariable)
        : QStyledItemDelegate(pView), m_pView(pView), m_pControl(pControl), m_nCtlType(nCtlType),
          m_bVariable(bVariable)
    {
    }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CWnd* pWnd = m_pControl ? CWnd::FromWidget(m_pControl) : nullptr;
        if (!pWnd) {
            QStyledItemDelegate::paint(pPainter, option, index);
            return;
        }
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        // The entry's item data is kept in the Qt model under Qt::UserRole.
        const UINT_PTR data = static_cast<UINT_PTR>(index.data(Qt::UserRole).toULongLong());
        // The entry's rectangle in the view's client coordinates (those of
        // the list box itself).
        DrawEntry(pWnd, pPainter, option.rect, m_nCtlType, index.row(), data, state,
                  option.palette.color(QPalette::Base));
    }

    // With fixed heights MeasureItem is asked once, for item 0, and the answer serves all rows
    // from then on. With variable heights it is asked again for the row at hand on each call. The
    // width is that of the viewport in both cases.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CWnd* pWnd = m_pControl ? CWnd::FromWidget(m_pControl) : nullptr;
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        if (!pWnd)
            return base;
        const int width = m_pView->viewport()->width();
        if (!m_bVariable && m_nFixedHeight > 0)
            return QSize(width, m_nFixedHeight);
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = m_nCtlType;
        mis.CtlID = static_cast<UINT>(pWnd->GetDlgCtrlID());
        mis.itemID = static_cast<UINT>(m_bVariable ? index.row() : 0);
        mis.itemWidth = static_cast<UINT>(std::max(0, width));
        // Starts from Qt's own height, which stands if MeasureItem leaves the field alone.
        mis.itemHeight = static_cast<UINT>(base.height());
        mis.itemData = static_cast<UINT_PTR>(index.data(Qt::UserRole).toULongLong());
        if (auto* pList = dynamic_cast<CListBox*>(pWnd))
            pList->MeasureItem(&mis);
        else if (auto* pCombo = dynamic_cast<CComboBox*>(pWnd))
            pCombo->MeasureItem(&mis);
        // At least 1, so that a stored height is above 0 and the test above can tell it from "not
        // measured yet".
        const int height = std::max(1, static_cast<int>(mis.itemHeight));
        if (!m_bVariable)
            m_nFixedHeight = height;
        return QSize(width, height);
    }

    // An entry wider than the list shows its whole text as a tip.
    bool helpEvent(QHelpEvent* pEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (pEvent && pEvent->type() == QEvent::ToolTip && index.isValid()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            // A text 180 pixels wide gets a tip in an entry 202 wide, since 180 + 23 is more than
            // 202, but not in one 203 wide.
            if (option.fontMetrics.horizontalAdvance(text) + 23 > option.rect.width()) {
                QToolTip::showText(pEvent->globalPos(), text, pView);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(pEvent, pView, option, index);
    }

private:
    QAbstractItemView* m_pView;
    // Turns null when the control is destroyed; paint and sizeHint then use Qt's defaults.
    QPointer<QWidget> m_pControl;
    UINT m_nCtlType;
    bool m_bVariable;
    // Filled in by sizeHint, which is const, hence mutable; 0 until the first measurement.
    mutable int m_nFixedHeight = 0;
};

// Event filter that takes over the whole painting of a closed, non-editable combo box. It is a
// child of the combo box and goes with it.
class QxComboFace : public QObject
{
public:
    explicit QxComboFace(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        CWnd* pWnd = CWnd::FromWidget(m_pCombo);
        if (pWatched != m_pCombo || pEvent->type() != QEvent::Paint || !pWnd || m_pCombo->isEditable())
            return QObject::eventFilter(pWatched, pEvent);
        QStylePainter painter(m_pCombo);
        QStyleOptionComboBox option;
        // No text or icon is put into the option, and the label is not drawn, so the style paints
        // just the frame and arrow and the field is left to DrawItem.
        option.initFrom(m_pCombo);
        option.editable = false;
        option.frame = true;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            m_pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_pCombo);
        const int nItem = m_pCombo->currentIndex();
        const UINT_PTR data =
            nItem >= 0 ? static_cast<UINT_PTR>(m_pCombo->itemData(nItem, Qt::UserRole).toULongLong()) : 0;
        // ODS_COMBOBOXEDIT lets DrawItem tell the face from an entry in the drop-down list.
        UINT state = ODS_COMBOBOXEDIT | (m_pCombo->isEnabled() ? 0 : ODS_DISABLED);
        if (m_pCombo->hasFocus())
            state |= ODS_SELECTED | ODS_FOCUS;
        DrawEntry(pWnd, &painter, field, ODT_COMBOBOX, nItem, data, state,
                  m_pCombo->palette().color(m_pCombo->hasFocus() ? QPalette::Highlight : QPalette::Base));
        // Stops the event here; otherwise the combo box would paint itself over the result.
        return true;
    }

private:
    QComboBox* m_pCombo;
};

} // namespace

void QxInstallOwnerDraw(QAbstractItemView* pView, QWidget* pControl, UINT nCtlType, bool bVariable)
{
    if (pView)
        pView->setItemDelegate(new QxOwnerDrawDelegate(pView, pControl, nCtlType, bVariable));
}

void QxInstallComboFace(QComboBox* pCombo)
{
    if (pCombo)
        pCombo->installEventFilter(new QxComboFace(pCombo));
}

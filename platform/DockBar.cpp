/*
 * Lays out buttons and program controls in one QToolBar row and reaches both by id. PlaceControl
 * inserts a control before its item's action, hides that action and records the control in the
 * maps the later calls read. Calls by id look for such a control first or go to the item's action
 * through ActionOf, which relies on a snapshot of the row. Clicks of button controls come back
 * through OnCommand, and UpdateButtonStates fetches states from a command target. The maps borrow
 * the controls and nothing here removes them, so a control must outlive the bar's use of it.
 */
#include "platform/DockBar.h"
#include "platform/Controls.h"

#include "platform/CommandPrompt.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/WndQt.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

IMPLEMENT_DYNAMIC(CDockBar, CToolBar)

CDockBar::CDockBar() = default;
CDockBar::~CDockBar() = default;

DWORD CDockBar::GetBarAlignment() const
{
    if (!GetWidget())
        return 0;
    // The bottom flag alone decides: a style without it counts as top.
    return (GetStyle() & CBRS_ALIGN_BOTTOM) ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_TOP;
}

// Caches the row's actions so that an item index keeps finding its action after controls have been
// inserted. With three items and one control placed, the row holds four actions, and the row
// position no longer equals the item index.
void CDockBar::SnapshotItems() const
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    if (!pBar)
        return;
    const QList<QAction*> actions = pBar->actions();
    // The cache holds while it has one entry per item and each entry is still in the row. The
    // pointers are only compared here, not followed, so entries of deleted actions do no harm.
    bool bValid = static_cast<int>(m_items.size()) == GetCount();
    for (void* pItem : m_items)
        bValid = bValid && actions.contains(static_cast<QAction*>(pItem));
    // Once a control stands in a slot the row holds more actions than items;
    // the snapshot taken before stays valid as long as its actions exist.
    if (bValid)
        return;
    m_items.clear();
    // A new snapshot is possible only while actions and items match one to one. Otherwise the
    // cache stays empty and ActionOf answers null, rather than pairing an index with the wrong
    // action.
    if (actions.size() != GetCount())
        return;
    for (QAction* pAction : actions)
        m_items.push_back(pAction);
}

BOOL CDockBar::GetButtonScreenRect(UINT nID, CRect& rc) const
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    const CWnd* pControl = FindSlotControl(nID);
    if (!pControl) {
        // A placeholder's id finds the control in its slot.
        const int nIndex = CommandToIndex(nID);
        pControl = nIndex >= 0 ? GetItemControl(nIndex) : nullptr;
    }
    if (pControl) {
        auto it = m_holders.find(pControl);
        QWidget* pWidget = pControl->GetWidget();
        // The row entry decides whether the control counts as shown, because ShowItemControl and
        // HideButton switch the entry and not the widget.
        if (!pWidget || it == m_holders.end() || !static_cast<QAction*>(it->second)->isVisible())
            return FALSE;
        const QPoint topLeft = pWidget->mapToGlobal(QPoint(0, 0));
        rc = CRect(topLeft.x(), topLeft.y(), topLeft.x() + pWidget->width(), topLeft.y() + pWidget->height());
        return TRUE;
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    QWidget* pButton = pBar && pAction ? pBar->widgetForAction(pAction) : nullptr;
    if (!pButton || !pAction->isVisible())
        return FALSE;
    const QPoint topLeft = pButton->mapToGlobal(QPoint(0, 0));
    rc = CRect(topLeft.x(), topLeft.y(), topLeft.x() + pButton->width(), topLeft.y() + pButton->height());
    return TRUE;
}

// Writes a state only where it differs from the present one, so an idle pass with no change leaves
// the buttons untouched.
void CDockBar::UpdateButtonStates(CCmdTarget* pTarget)
{
    if (!pTarget || !GetWidget())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT nID = GetItemID(i);
        // Hidden buttons are passed over, so one that is shown again takes its state at the next
        // call.
        if (nID == ID_SEPARATOR || m_controls.count(i) != 0 || IsButtonHidden(nID))
            continue;
        int nCheck = 0;
        const BOOL bEnable = QxIsCommandEnabled(pTarget, nID, &nCheck);
        if (IsButtonEnabled(nID) != bEnable)
            EnableButton(nID, bEnable);
        // Buttons with a caption show their pressed state themselves.
        if (GetButtonText(nID).IsEmpty() && IsButtonChecked(nID) != (nCheck != 0))
            SetButtonCheck(nID, nCheck != 0);
    }
    // The button controls in the slots follow their commands too (their
    // pressed looks are their owners' to set).
    for (const auto& [pControl, nIndex] : m_slotOf) {
        // A control without a window gets id 0 and is skipped below.
        const UINT nID = pControl->GetSafeHwnd() ? static_cast<UINT>(pControl->GetDlgCtrlID()) : 0;
        if (nID == 0 || nID == QX_SPACER_ID || !qobject_cast<QAbstractButton*>(pControl->GetWidget()))
            continue;
        const BOOL bEnable = QxIsCommandEnabled(pTarget, nID, nullptr);
        if (IsButtonEnabled(nID) != bEnable)
            EnableButton(nID, bEnable);
    }
}

// Gives the item's own action, even when a control stands in its slot and the action is hidden.
// Null when the id is unknown or no snapshot could be taken.
void* CDockBar::ActionOf(UINT nID) const
{
    const int nIndex = CommandToIndex(nID);
    if (nIndex < 0)
        return nullptr;
    SnapshotItems();
    return nIndex < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(nIndex)] : nullptr;
}

BOOL CDockBar::SetItemControl(int nIndex, CWnd* pControl, int nWidth)
{
    // The slot is recorded only after PlaceControl succeeds, so a refused control leaves it free
    // for another try. The check for a taken slot belongs here, since PlaceControl itself accepts
    // several controls at one index.
    if (m_controls.count(nIndex) || !PlaceControl(nIndex, pControl, nWidth))
        return FALSE;
    m_controls[nIndex] = pControl;
    return TRUE;
}

BOOL CDockBar::AddSlotControl(int nIndex, CWnd* pControl, int nWidth)
{
    // The slot's own control comes first; the others stand beside it.
    return m_controls.count(nIndex) && PlaceControl(nIndex, pControl, nWidth);
}

// Does the shared work of SetItemControl and AddSlotControl. All checks come before the first
// change, so a FALSE answer leaves control and row as they were.
BOOL CDockBar::PlaceControl(int nIndex, CWnd* pControl, int nWidth)
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    if (!pBar || !pControl || !pControl->GetWidget() || nIndex < 0 || nIndex >= GetCount() ||
        m_holders.count(pControl))
        return FALSE;
    // This has to come before insertWidget: the first control adds an action to the row, and from
    // then on the counts differ and no snapshot can be taken.
    SnapshotItems();
    if (nIndex >= static_cast<int>(m_items.size()))
        return FALSE;
    auto* pSlot = static_cast<QAction*>(m_items[static_cast<size_t>(nIndex)]);
    QWidget* pWidget = pControl->GetWidget();
    // Read before the insertion and handed to the row entry, which governs the widget's visibility
    // from then on. isHidden tells the control's own state, so a control on a bar that is not on
    // screen yet still counts as shown.
    const bool bVisible = !pWidget->isHidden();
    pWidget->setFixedWidth(std::max(1, nWidth));
    // A label in a bar is a sunken field with its text in the middle of the
    // bar's height.
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // With a font 13 pixels high the label is at least 19 high. SetItemControlHeight respects
        // this minimum.
        pLabel->setMinimumHeight(pLabel->fontMetrics().height() + 6);
    }
    // A control in a bar shows the prompt of its control id.
    const UINT nControlId = pControl->GetDlgCtrlID();
    if (pWidget->toolTip().isEmpty())
        pWidget->setToolTip(QxToQString(AfxCommandToolTip(nControlId)));
    if (pWidget->statusTip().isEmpty())
        pWidget->setStatusTip(QxToQString(AfxCommandStatusText(nControlId)));
    // The bar's face is the plain window colour, which the controls that
    // are to show nothing of their own (spacers, dividers) fill with.
    if (pBar->styleSheet().isEmpty())
        pBar->setStyleSheet("QToolBar { background: palette(window); border: none; }");
    // Each control goes directly before the slot's action, so further controls of the same slot
    // stand to the right of earlier ones in a left-to-right row.
    QAction* pHolder = pBar->insertWidget(pSlot, pWidget);
    pHolder->setVisible(bVisible);
    // The row entry answers for the control's id; triggering it clicks a
    // button control as the mouse would.
    if (nControlId != QX_SPACER_ID) {
        pHolder->setData(static_cast<uint>(nControlId));
        pHolder->setToolTip(pWidget->toolTip());
        pHolder->setStatusTip(pWidget->statusTip());
    }
    // The button is the connection's context object, so Qt drops the connection when the button is
    // destroyed and the lambda never runs with a dead pointer.
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        QObject::connect(pHolder, &QAction::triggered, pButton, [pButton, pHolder] {
            // (A bar too short for its row keeps the control out of sight,
            // in its extension; its entry still clicks it.)
            if (pButton->isEnabled() && pHolder->isVisible())
                pButton->click();
        });
    // The action is hidden and not removed: it keeps its place in the snapshot and marks where
    // further controls of the slot go in.
    pSlot->setVisible(false);
    // Both maps are filled together. EnableButton and IsButtonHidden count on this when they look
    // up with at() a control that FindSlotControl found in m_slotOf.
    m_holders[pControl] = pHolder;
    m_slotOf[pControl] = nIndex;
    return TRUE;
}

BOOL CDockBar::ResizeItemControl(const CWnd* pControl, int nWidth)
{
    if (!pControl || !pControl->GetWidget() || !m_slotOf.count(pControl))
        return FALSE;
    pControl->GetWidget()->setFixedWidth(std::max(1, nWidth));
    return TRUE;
}

BOOL CDockBar::SetItemControlHeight(const CWnd* pControl, int nHeight)
{
    if (!pControl || !pControl->GetWidget() || !m_slotOf.count(pControl))
        return FALSE;
    // The row centres a control that is less high than itself.
    QWidget* pWidget = pControl->GetWidget();
    // The largest value wins: asking 12 for a label whose minimum is 19 gives at least 19.
    pWidget->setFixedHeight(std::max({1, nHeight, pWidget->minimumHeight(), pWidget->minimumSizeHint().height()}));
    return TRUE;
}

// Searches all controls in slots, those from AddSlotControl included. Id 0 and the spacer id never
// match, as several controls may share them.
CWnd* CDockBar::FindSlotControl(UINT nControlId) const
{
    if (nControlId == 0 || nControlId == QX_SPACER_ID)
        return nullptr;
    for (const auto& [pControl, nIndex] : m_slotOf)
        if (pControl->GetSafeHwnd() && static_cast<UINT>(pControl->GetDlgCtrlID()) == nControlId)
            return const_cast<CWnd*>(pControl);
    return nullptr;
}

BOOL CDockBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = static_cast<short>(HIWORD(wParam));
    // A nonzero lParam marks a notification from a child control. The command posted below carries
    // 0 there, so it reads as a plain command and not as another click.
    if (lParam != 0 && nCode == BN_CLICKED && nID != QX_SPACER_ID) {
        // The bar's own table first; a click it leaves alone is the
        // command of the frame (which checks it is enabled).
        if (OnCmdMsg(nID, BN_CLICKED, nullptr, nullptr))
            return TRUE;
        // Posted and not sent, so the button finishes its click before the command runs, which may
        // change or destroy the bar.
        if (CWnd* pOwner = GetParent())
            pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        return TRUE;
    }
    return CToolBar::OnCommand(wParam, lParam);
}

// Knows only the slot's first control; one added with AddSlotControl is found by its id instead.
CWnd* CDockBar::GetItemControl(int nIndex) const
{
    auto it = m_controls.find(nIndex);
    return it == m_controls.end() ? nullptr : it->second;
}

BOOL CDockBar::ShowItemControl(const CWnd* pControl, BOOL bShow)
{
    auto it = m_holders.find(pControl);
    if (it == m_holders.end())
        return FALSE;
    // In a QToolBar the visibility of an inserted widget follows its action, so the entry is
    // switched and the row closes up or makes room.
    static_cast<QAction*>(it->second)->setVisible(bShow != FALSE);
    return TRUE;
}

BOOL CDockBar::SetButtonText(UINT nID, LPCTSTR lpszText)
{
    if (CWnd* pControl = FindSlotControl(nID)) {
        pControl->SetWindowText(lpszText);
        pControl->Invalidate();
        return TRUE;
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction || pAction->isSeparator())
        return FALSE;
    // GetButtonText reads the text back, while the tool button draws the icon text, so both are
    // set.
    pAction->setText(QxToQString(lpszText));
    pAction->setIconText(QxToQString(lpszText));
    // The caption takes the place of the picture.
    pAction->setIcon(QIcon());
    if (auto* pBar = qobject_cast<QToolBar*>(GetWidget()))
        if (auto* pButton = qobject_cast<QToolButton*>(pBar->widgetForAction(pAction)))
            pButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return TRUE;
}

// Works on the item's action only and does not look for a control in a slot, unlike SetButtonText.
BOOL CDockBar::SetButtonCaption(UINT nID, LPCTSTR lpszText)
{
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction || pAction->isSeparator())
        return FALSE;
    // The tip stays the command's own.
    const QString tip = pAction->toolTip();
    // An action without a tip of its own derives one from its text, so the tip is read before this
    // change and written back after it.
    pAction->setText(QxToQString(lpszText));
    pAction->setIconText(QxToQString(lpszText));
    pAction->setToolTip(tip);
    if (auto* pBar = qobject_cast<QToolBar*>(GetWidget()))
        if (auto* pButton = qobject_cast<QToolButton*>(pBar->widgetForAction(pAction))) {
            pButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // As high as the bar's buttons, as wide as picture and caption.
            const int nHeight = pButton->maximumHeight();
            // Lifts a width fixed for the picture alone, so the caption has room beside it.
            pButton->setMinimumWidth(0);
            pButton->setMaximumWidth(QWIDGETSIZE_MAX);
            // A maximum of QWIDGETSIZE_MAX means no height was set, and then none is fixed.
            if (nHeight < QWIDGETSIZE_MAX)
                pButton->setFixedHeight(nHeight);
        }
    return TRUE;
}

// Empty for an unknown id. UpdateButtonStates also takes an empty text to mean that it may set the
// checked look.
CString CDockBar::GetButtonText(UINT nID) const
{
    if (const CWnd* pControl = FindSlotControl(nID)) {
        CString text;
        pControl->GetWindowText(text);
        return text;
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    return pAction ? QxFromQString(pAction->text()) : CString();
}

BOOL CDockBar::SetButtonCheck(UINT nID, BOOL bChecked)
{
    if (CWnd* pControl = FindSlotControl(nID)) {
        // The control has to derive from CPressedLook besides its window class; for one that does
        // not, the call answers FALSE and changes nothing.
        auto* pLook = dynamic_cast<CPressedLook*>(pControl);
        if (pLook)
            pLook->SetPressedLook(bChecked);
        return pLook != nullptr;
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction || pAction->isSeparator())
        return FALSE;
    // The action is made checkable first, since a checked look belongs to checkable actions.
    pAction->setCheckable(true);
    pAction->setChecked(bChecked != FALSE);
    return TRUE;
}

BOOL CDockBar::IsButtonChecked(UINT nID) const
{
    if (const CWnd* pControl = FindSlotControl(nID)) {
        const auto* pLook = dynamic_cast<const CPressedLook*>(pControl);
        return pLook && pLook->GetPressedLook();
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    return pAction && pAction->isChecked();
}

BOOL CDockBar::SetButtonImage(UINT nID, const CBitmap* pStrip, int nCell, int nCellWidth)
{
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (pAction && !pStrip) {
        // No strip: the button loses its picture.
        pAction->setIcon(QIcon());
        return TRUE;
    }
    const CDibSection* pSection = pStrip ? pStrip->GetSection() : nullptr;
    // The whole cell must lie inside the strip: 64 pixels with cells 16 wide hold cells 0 to 3,
    // and cell 4 would need 80.
    if (!pAction || pAction->isSeparator() || !pSection || nCell < 0 || nCellWidth <= 0 ||
        (nCell + 1) * nCellWidth > pSection->GetWidth())
        return FALSE;
    // This QImage only wraps the section's 32-bit pixels. The copy below takes the cell out, cell
    // 2 of width 16 starting at x 32, so the icon does not depend on the strip afterwards.
    const QImage strip(reinterpret_cast<const uchar*>(pSection->GetBits()), pSection->GetWidth(),
                       pSection->GetHeight(), pSection->GetWidth() * 4, QImage::Format_RGB32);
    pAction->setIcon(QIcon(QPixmap::fromImage(strip.copy(nCell * nCellWidth, 0, nCellWidth, pSection->GetHeight()))));
    return TRUE;
}

BOOL CDockBar::SetButtonImageLists(UINT nID, const CImageList* pNormal, const CImageList* pHot,
                                   const CImageList* pDisabled, int nImage)
{
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction || pAction->isSeparator())
        return FALSE;
    const QImage normal = pNormal ? pNormal->GetQImage(nImage) : QImage();
    // Without a normal picture the hot and disabled ones are not used either.
    if (normal.isNull()) {
        pAction->setIcon(QIcon());
        return FALSE;
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    // A missing hot or disabled picture is no failure; QIcon then works from the normal one.
    if (const QImage hot = pHot ? pHot->GetQImage(nImage) : QImage(); !hot.isNull())
        icon.addPixmap(QPixmap::fromImage(hot), QIcon::Active);
    if (const QImage disabled = pDisabled ? pDisabled->GetQImage(nImage) : QImage(); !disabled.isNull())
        icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    pAction->setIcon(icon);
    return TRUE;
}

BOOL CDockBar::EnableButton(UINT nID, BOOL bEnable)
{
    if (CWnd* pControl = FindSlotControl(nID)) {
        pControl->EnableWindow(bEnable);
        // The row entry follows the control, so that triggering the entry of a disabled button
        // does nothing.
        static_cast<QAction*>(m_holders.at(pControl))->setEnabled(bEnable != FALSE);
        return TRUE;
    }
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction)
        return FALSE;
    pAction->setEnabled(bEnable != FALSE);
    return TRUE;
}

BOOL CDockBar::IsButtonEnabled(UINT nID) const
{
    if (const CWnd* pControl = FindSlotControl(nID))
        return pControl->IsWindowEnabled();
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    return pAction && pAction->isEnabled();
}

BOOL CDockBar::HideButton(UINT nID, BOOL bHide)
{
    if (const CWnd* pControl = FindSlotControl(nID))
        return ShowItemControl(pControl, !bHide);
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    if (!pAction)
        return FALSE;
    pAction->setVisible(!bHide);
    return TRUE;
}

// FALSE for an unknown id as well. A placeholder's id answers TRUE once a control has taken its
// slot, unless a control carries that same id.
BOOL CDockBar::IsButtonHidden(UINT nID) const
{
    if (const CWnd* pControl = FindSlotControl(nID))
        return !static_cast<QAction*>(m_holders.at(pControl))->isVisible();
    auto* pAction = static_cast<QAction*>(ActionOf(nID));
    return pAction && !pAction->isVisible();
}

void CDockBar::SetControlBackground(COLORREF crBackground)
{
    const QColor colour(GetRValue(crBackground), GetGValue(crBackground), GetBValue(crBackground));
    // The static controls wear the tint; buttons and boxes keep their own look.
    for (const auto& [pControl, nIndex] : m_slotOf) {
        QWidget* pWidget = pControl->GetWidget();
        if (!qobject_cast<QLabel*>(pWidget))
            continue;
        QPalette palette = pWidget->palette();
        palette.setColor(QPalette::Window, colour);
        pWidget->setPalette(palette);
        // A label does not fill its background by default, so the palette colour would not show
        // without this.
        pWidget->setAutoFillBackground(true);
    }
}

// Reaches only the controls placed so far; one placed later keeps its own font.
void CDockBar::SetControlFont(const CFont* pFont)
{
    if (!pFont || !pFont->GetQFont())
        return;
    for (const auto& [pControl, nIndex] : m_slotOf)
        if (pControl->GetWidget())
            pControl->GetWidget()->setFont(*pFont->GetQFont());
}

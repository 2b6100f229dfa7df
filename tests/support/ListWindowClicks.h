// A user's clicks on the floating list windows: an entry of a tree (with the
// keys held) and a picture button, each followed by the posted commands and
// deferred deletions they cause.
#pragma once

#include "app/ListWindowDlgs.h"
#include "app/TreeCtrlEx.h"
#include "platform/IdleUpdate.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

namespace qxtest {

inline void PumpPostedAndDeleted()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A click on the label of a tree's entry, with the keys held.
inline void ClickTreeEntry(CTreeCtrl* pTree, HTREEITEM hItem, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    ASSERT_NE(pTree, nullptr);
    ASSERT_NE(hItem, nullptr);
    pTree->EnsureVisible(hItem);
    CRect rc;
    ASSERT_TRUE(pTree->GetItemRect(hItem, &rc, TRUE));
    auto* pView = qobject_cast<QTreeWidget*>(pTree->GetWidget());
    ASSERT_NE(pView, nullptr);
    const QPoint at(rc.left + 3, (rc.top + rc.bottom) / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(pView->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, keys);
        QCoreApplication::sendEvent(pView->viewport(), &e);
    }
    PumpPostedAndDeleted();
}

// A click on the label of the window's row nRow (the first below the root 0).
inline void ClickListRow(CExplorerListDlg* pWindow, int nRow, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    ASSERT_NE(pWindow, nullptr);
    HTREEITEM hItem = pWindow->GetRowItem(nRow);
    ASSERT_NE(hItem, nullptr) << nRow;
    ClickTreeEntry(pWindow->GetTree(), hItem, keys);
}

// Whether a window's button is enabled once the window's idle update ran.
inline bool EnabledAtIdle(CWnd* pWindow, CWnd* pButton)
{
    if (!pWindow || !pButton)
        return false;
    pWindow->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    return pButton->IsWindowEnabled() != FALSE;
}

// A click on a button, as the user gives it.
inline void ClickButton(CWnd* pButton)
{
    ASSERT_NE(pButton, nullptr);
    auto* pWidget = qobject_cast<QAbstractButton*>(pButton->GetWidget());
    ASSERT_NE(pWidget, nullptr);
    pWidget->click();
    PumpPostedAndDeleted();
}

} // namespace qxtest

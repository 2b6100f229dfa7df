/*
 * Wraps a QTabBar as a child control of the program's window classes. Create builds the bar and
 * attaches it to the object; the other methods fetch it from there on each call, and without it
 * answer -1, 0, FALSE or an empty text. The methods that can move the selection block the bar's
 * signals meanwhile, so the parent hears only of a tab the user picks.
 */
#include "platform/TabCtrl.h"

#include "platform/ImageList.h"
#include "platform/WndQt.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Null before Create and also when the attached widget is of another kind, so callers test this
// one result.
QTabBar* TabBarOf(const CWnd* pWnd)
{
    return qobject_cast<QTabBar*>(pWnd->GetWidget());
}

} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    // A second Create is refused, and so is a missing parent, since the parent widget owns the bar
    // and deletes it.
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pTabs = new QTabBar(pParent);
    pTabs->setExpanding(false);
    pTabs->setDrawBase(false);
    pTabs->setGeometry(QxToQRect(rect));
    // Only the user's choice is told, once the tab is the current one (so
    // that GetCurSel answers it); the program's own changes are quiet.
    QObject::connect(pTabs, &QTabBar::currentChanged, pTabs, [pTabs](int nIndex) {
        // Qt reports -1 when no tab is current any more, which is not a choice.
        if (nIndex >= 0)
            QxNotifyParent(pTabs, TCN_SELCHANGE);
    });
    AttachWidget(pTabs, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

int CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs)
        return -1;
    // The first tab put into an empty bar becomes current by itself; unblocked, that would reach
    // the parent as a selection.
    const QSignalBlocker quiet(pTabs);
    return pTabs->insertTab(nItem < 0 ? 0 : nItem, QxToQString(lpszItem));
}

int CTabCtrl::GetItemCount() const
{
    QTabBar* pTabs = TabBarOf(this);
    return pTabs ? pTabs->count() : 0;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    QTabBar* pTabs = TabBarOf(this);
    return pTabs && nItem >= 0 && nItem < pTabs->count() ? QxFromQString(pTabs->tabText(nItem)) : CString();
}

BOOL CTabCtrl::DeleteAllItems()
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs)
        return FALSE;
    const QSignalBlocker quiet(pTabs);
    while (pTabs->count() > 0)
        pTabs->removeTab(pTabs->count() - 1);
    return TRUE;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs || nItem < 0 || nItem >= pTabs->count())
        return FALSE;
    // Removing the current tab makes Qt select another one. The parent is not told, so a caller
    // that needs the new selection asks GetCurSel.
    const QSignalBlocker quiet(pTabs);
    pTabs->removeTab(nItem);
    return TRUE;
}

int CTabCtrl::GetCurSel() const
{
    QTabBar* pTabs = TabBarOf(this);
    return pTabs ? pTabs->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem)
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs || nItem < 0 || nItem >= pTabs->count())
        return -1;
    const int nPrevious = pTabs->currentIndex();
    const QSignalBlocker quiet(pTabs);
    pTabs->setCurrentIndex(nItem);
    return nPrevious;
}

BOOL CTabCtrl::SetItemImage(int nItem, int nImage)
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs || nItem < 0 || nItem >= pTabs->count())
        return FALSE;
    if (nImage < 0) {
        pTabs->setTabIcon(nItem, QIcon());
        return TRUE;
    }
    if (!m_pImageList || nImage >= m_pImageList->GetImageCount())
        return FALSE;
    const QImage image = m_pImageList->GetQImage(nImage);
    // The icon size belongs to the whole bar, so the picture set last decides it for the other
    // tabs too.
    pTabs->setIconSize(image.size());
    pTabs->setTabIcon(nItem, QIcon(QPixmap::fromImage(image)));
    return TRUE;
}

BOOL CTabCtrl::SetItemTip(int nItem, LPCTSTR lpszTip)
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs || nItem < 0 || nItem >= pTabs->count())
        return FALSE;
    pTabs->setTabToolTip(nItem, QxToQString(lpszTip));
    return TRUE;
}

int CTabCtrl::GetIdealWidth() const
{
    QTabBar* pTabs = TabBarOf(this);
    if (!pTabs)
        return 0;
    return pTabs->sizeHint().width();
}

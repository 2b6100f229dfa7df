// Driving a dialog's controls as the user does, for the dialog tests: the
// entries and selection of a list, a choice with its notification, a click.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace qxtest {

inline CComboBox* Combo(CDialog& d, UINT nID)
{
    return static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(nID)));
}

inline std::vector<CString> Entries(CDialog& d, UINT nID)
{
    std::vector<CString> texts;
    CComboBox* pCombo = Combo(d, nID);
    for (int i = 0; i < pCombo->GetCount(); ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// The text of the list's selection (empty when none).
inline CString Selected(CDialog& d, UINT nID)
{
    CString text;
    CComboBox* pCombo = Combo(d, nID);
    if (pCombo->GetCurSel() >= 0)
        pCombo->GetLBText(pCombo->GetCurSel(), text);
    return text;
}

// Chooses an entry as the user does: the list's selection and its notification.
inline void Choose(CDialog& d, UINT nID, const char* text)
{
    auto* pCombo = qobject_cast<QComboBox*>(d.GetDlgItem(static_cast<int>(nID))->GetWidget());
    ASSERT_NE(nullptr, pCombo);
    const int nIndex = pCombo->findText(QString::fromUtf8(text), Qt::MatchExactly);
    ASSERT_GE(nIndex, 0) << text;
    pCombo->setCurrentIndex(nIndex);
    Q_EMIT pCombo->activated(nIndex);
}

inline void Click(CDialog& d, UINT nID)
{
    d.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK);
}

// List boxes: the entries, the selected entry (empty when none), and an
// entry chosen as the user does, which notifies the dialog.
inline std::vector<CString> ListEntries(CDialog& d, UINT nID)
{
    std::vector<CString> texts;
    auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(static_cast<int>(nID)));
    for (int i = 0; pList && i < pList->GetCount(); ++i) {
        CString text;
        pList->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

inline CString ListSelected(CDialog& d, UINT nID)
{
    CString text;
    auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(static_cast<int>(nID)));
    if (pList && pList->GetCurSel() >= 0)
        pList->GetText(pList->GetCurSel(), text);
    return text;
}

inline void ChooseListEntry(CDialog& d, UINT nID, const char* text)
{
    auto* pList = qobject_cast<QListWidget*>(d.GetDlgItem(static_cast<int>(nID))->GetWidget());
    ASSERT_NE(nullptr, pList);
    const QList<QListWidgetItem*> found = pList->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text;
    pList->setCurrentItem(found.front());
}

// A click of the mouse in a list view (CListCtrl): on row nRow, or below
// the last row when nRow is -1.
inline void ClickListRow(CDialog& d, UINT nID, int nRow)
{
    auto* pTree = qobject_cast<QTreeWidget*>(d.GetDlgItem(static_cast<int>(nID))->GetWidget());
    ASSERT_NE(nullptr, pTree);
    QPoint point(5, pTree->viewport()->height() - 2);
    if (nRow >= 0) {
        QTreeWidgetItem* pItem = pTree->topLevelItem(nRow);
        ASSERT_NE(nullptr, pItem) << nRow;
        point = pTree->visualItemRect(pItem).center();
    }
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), pTree->viewport()->mapToGlobal(QPointF(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pTree->viewport(), &event);
    }
}

// A click of the mouse on the tab of the caption in a row of tabs (CTabCtrl).
inline void ClickTab(CDialog& d, UINT nID, const char* caption)
{
    CWnd* pControl = d.GetDlgItem(static_cast<int>(nID));
    ASSERT_NE(nullptr, pControl);
    auto* pTabs = qobject_cast<QTabBar*>(pControl->GetWidget());
    ASSERT_NE(nullptr, pTabs);
    int nTab = -1;
    for (int i = 0; i < pTabs->count(); ++i)
        if (pTabs->tabText(i) == QString::fromUtf8(caption))
            nTab = i;
    ASSERT_GE(nTab, 0) << caption;
    const QPoint point = pTabs->tabRect(nTab).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), pTabs->mapToGlobal(QPointF(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pTabs, &event);
    }
    ASSERT_EQ(nTab, pTabs->currentIndex()) << caption;
}

// Answers each dialog that opens by its template: the step given for it
// runs, and the dialogs seen are listed in their order.
class DialogScript
{
public:
    using Step = std::function<void(CDialog&)>;
    explicit DialogScript(std::map<UINT, Step> steps) : m_steps(std::move(steps))
    {
        CDialog::SetModalDriver([this](CDialog& d) {
            m_seen.push_back(d.GetTemplateID());
            auto it = m_steps.find(d.GetTemplateID());
            if (it != m_steps.end())
                it->second(d);
        });
    }
    ~DialogScript() { CDialog::SetModalDriver(nullptr); }
    const std::vector<UINT>& Seen() const { return m_seen; }

private:
    std::map<UINT, Step> m_steps;
    std::vector<UINT> m_seen;
};

} // namespace qxtest

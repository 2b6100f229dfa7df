// The rows of a properties-panel page as the author works them: a row made
// current, then a choice picked in its drop-down or its "..." pressed.
#pragma once

#include "app/MainFrame.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/Controls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <functional>

namespace qxtest {

// The index of the first row with the id in the list, or -1.
inline int RowIndexOf(CPropertyList* pList, int nRowId)
{
    for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
        if (pList->GetPropertyItem(i)->m_nID == nRowId)
            return i;
    return -1;
}

// Picks the choice of the row at the index (call under ASSERT_NO_FATAL_FAILURE).
inline void PickRowChoice(CPropertyList* pList, int nIndex, const char* pszChoice)
{
    ASSERT_GE(nIndex, 0);
    pList->SelectPropertyItem(nIndex);
    ASSERT_NE(nullptr, pList->GetChoiceEditor());
    auto* pCombo = qobject_cast<QComboBox*>(pList->GetChoiceEditor()->GetWidget());
    const int nEntry = pCombo->findText(QString::fromUtf8(pszChoice), Qt::MatchExactly);
    ASSERT_GE(nEntry, 0) << pszChoice;
    pCombo->setCurrentIndex(nEntry);
    Q_EMIT pCombo->activated(nEntry);
    PumpEvents();
}

// Presses the "..." of the row at the index.
inline void PressRowEllipsis(CPropertyList* pList, int nIndex)
{
    ASSERT_GE(nIndex, 0);
    pList->SelectPropertyItem(nIndex);
    ASSERT_NE(nullptr, pList->GetEllipsisButton());
    pList->GetEllipsisButton()->SendMessage(BM_CLICK, 0, 0);
    PumpEvents();
}

// The All page of the properties panel showing the selection: the panel
// opened by pressP (the P key on the canvas) when it is not open yet, then
// refreshed; null when no panel opened.
inline CPropertyList* SelectionAllPage(CMainFrame& frame, const std::function<void()>& pressP)
{
    frame.UpdateSelectionState();
    if (!frame.m_pPropertiesDlg)
        pressP();
    PumpEvents();
    frame.RefreshPropertiesPanel();
    PumpEvents();
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(frame.m_pPropertiesDlg);
    return pPanel ? pPanel->GetAllPageList() : nullptr;
}

} // namespace qxtest

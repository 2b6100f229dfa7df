#include "platform/StatusBar.h"

#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget())
        return FALSE;
    auto* pBar = new QStatusBar(pParentWnd->GetWidget());
    pBar->setSizeGripEnabled(true);
    if (auto* pWindow = qobject_cast<QMainWindow*>(pParentWnd->GetWidget()))
        pWindow->setStatusBar(pBar);
    AttachWidget(pBar, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    auto* pBar = qobject_cast<QStatusBar*>(GetWidget());
    if (!pBar || !lpIDArray || nIDCount <= 0)
        return FALSE;
    for (QLabel* pLabel : m_panes) {
        pBar->removeWidget(pLabel);
        delete pLabel;
    }
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        auto* pLabel = new QLabel(pBar);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setContentsMargins(4, 0, 4, 0);
        if (lpIDArray[i] == ID_SEPARATOR)
            pBar->addWidget(pLabel, 1);
        else
            pBar->addPermanentWidget(pLabel);
        QxSetWidgetId(pLabel, lpIDArray[i]);
        m_panes.push_back(pLabel);
    }
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL /*bUpdate*/)
{
    if (nIndex < 0 || nIndex >= GetPaneCount())
        return FALSE;
    m_panes[static_cast<size_t>(nIndex)]->setText(QxToQString(lpszNewText));
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPaneCount())
        return CString();
    return QxFromQString(m_panes[static_cast<size_t>(nIndex)]->text());
}

void CStatusBar::SetFont(CFont* pFont, BOOL /*bRedraw*/)
{
    if (!pFont || !pFont->GetQFont() || !GetWidget())
        return;
    GetWidget()->setFont(*pFont->GetQFont());
    for (QLabel* pLabel : m_panes)
        pLabel->setFont(*pFont->GetQFont());
}

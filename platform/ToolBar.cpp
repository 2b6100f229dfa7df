#include "platform/ToolBar.h"

#include "platform/CommandPrompt.h"
#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CToolBar, CWnd)

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget())
        return FALSE;
    auto* pBar = new QToolBar(pParentWnd->GetWidget());
    pBar->setContentsMargins(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    pBar->setMovable(false);
    if (auto* pWindow = qobject_cast<QMainWindow*>(pParentWnd->GetWidget())) {
        Qt::ToolBarArea area = Qt::TopToolBarArea;
        if (dwStyle & CBRS_ALIGN_BOTTOM)
            area = Qt::BottomToolBarArea;
        else if (dwStyle & CBRS_ALIGN_LEFT)
            area = Qt::LeftToolBarArea;
        else if (dwStyle & CBRS_ALIGN_RIGHT)
            area = Qt::RightToolBarArea;
        pWindow->addToolBar(area, pBar);
    }
    AttachWidget(pBar, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

BOOL CToolBar::SetBitmap(const CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->GetSection())
        return FALSE;
    const CDibSection* pSection = pBitmap->GetSection();
    m_nStripWidth = pSection->GetWidth();
    m_nStripHeight = pSection->GetHeight();
    m_strip.assign(pSection->GetBits(), pSection->GetBits() + static_cast<size_t>(m_nStripWidth) * m_nStripHeight);
    RebuildButtons();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (!GetWidget() || !lpIDArray || nIDCount < 0)
        return FALSE;
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    RebuildButtons();
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_ids[static_cast<size_t>(i)] == nIDFind)
            return i;
    return -1;
}

void CToolBar::EnableDocking(DWORD dwDockStyle)
{
    if (auto* pBar = qobject_cast<QToolBar*>(GetWidget())) {
        Qt::ToolBarAreas areas;
        if (dwDockStyle & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
        pBar->setAllowedAreas(areas);
        pBar->setMovable(areas != Qt::ToolBarAreas());
    }
}

void CToolBar::RebuildButtons()
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    if (!pBar)
        return;
    pBar->clear();
    const int cell = m_nStripHeight;
    int nPicture = 0;
    for (UINT nID : m_ids) {
        if (nID == ID_SEPARATOR) {
            pBar->addSeparator();
            continue;
        }
        QAction* pAction = pBar->addAction(QString());
        // The button carries its command, as a menu entry does.
        pAction->setData(static_cast<uint>(nID));
        // The button's tool tip and status text come from its command's prompt.
        pAction->setToolTip(QxToQString(AfxCommandToolTip(nID)));
        pAction->setStatusTip(QxToQString(AfxCommandStatusText(nID)));
        if (cell > 0 && (nPicture + 1) * cell <= m_nStripWidth) {
            QImage image(reinterpret_cast<const uchar*>(m_strip.data()), m_nStripWidth, m_nStripHeight,
                         m_nStripWidth * 4, QImage::Format_RGB32);
            pAction->setIcon(QIcon(QPixmap::fromImage(image.copy(nPicture * cell, 0, cell, cell))));
        }
        ++nPicture;
        QObject::connect(pAction, &QAction::triggered, pBar, [this, nID] {
            if (CWnd* pOwner = GetParent())
                pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        });
    }
}

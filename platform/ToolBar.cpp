/*
 * Shows a row of command buttons in a QToolBar. The setters store the command ids, a picture
 * strip, image lists and sizes, and each then calls RebuildButtons, which clears the bar and makes
 * the buttons again from all that is stored, so after CreateEx the setters may come in any order.
 * A click posts WM_COMMAND with the button's id to the parent. QxLoadToolBarResource works without
 * a toolbar: it reads a picture size and a list of ids from a text resource.
 */
#include "platform/ToolBar.h"

#include "platform/CommandPrompt.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/Resources.h"
#include "platform/WndQt.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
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
    // In a main window the bar is also docked; under another parent it stays a plain child widget.
    // Without a bottom, left or right bit it goes to the top, and where several are set the first
    // one tested wins.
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

void CToolBar::StartNewRow()
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    auto* pWindow = pBar ? qobject_cast<QMainWindow*>(pBar->parentWidget()) : nullptr;
    // The break goes in front of this bar, so this bar starts the new line.
    if (pWindow)
        pWindow->insertToolBarBreak(pBar);
}

BOOL CToolBar::SetBitmap(const CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->GetSection())
        return FALSE;
    const CDibSection* pSection = pBitmap->GetSection();
    m_nStripWidth = pSection->GetWidth();
    m_nStripHeight = pSection->GetHeight();
    // The pixels are copied, so the bitmap is not needed afterwards. This works before CreateEx
    // too: the strip is kept until a rebuild finds the bar.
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
        // With no align bit the set is empty and the bar is fixed in place.
        pBar->setMovable(areas != Qt::ToolBarAreas());
    }
}

// Only the pointer is kept and later rebuilds read through it, so the list must live as long as it
// is set here. The old list goes back to the caller undeleted.
CImageList* CToolBar::SetImageList(CImageList* pList)
{
    CImageList* pOld = m_pImages;
    m_pImages = pList;
    RebuildButtons();
    return pOld;
}

CImageList* CToolBar::SetHotImageList(CImageList* pList)
{
    CImageList* pOld = m_pHotImages;
    m_pHotImages = pList;
    RebuildButtons();
    return pOld;
}

CImageList* CToolBar::SetDisabledImageList(CImageList* pList)
{
    CImageList* pOld = m_pDisabledImages;
    m_pDisabledImages = pList;
    RebuildButtons();
    return pOld;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    RebuildButtons();
}

void CToolBar::RebuildButtons()
{
    auto* pBar = qobject_cast<QToolBar*>(GetWidget());
    if (!pBar)
        return;
    if (m_sizeImage.cx > 0 && m_sizeImage.cy > 0)
        pBar->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
    pBar->clear();
    const int cell = m_nStripHeight;
    // Counts buttons, not separators: for a button, a separator and a button, the pictures used
    // are 0 and 1.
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
        // An image list replaces the strip, even where it has no picture for a button. The hot and
        // disabled lists are used only beside a normal one.
        if (m_pImages) {
            QIcon icon;
            const QImage normal = m_pImages->GetQImage(nPicture);
            if (!normal.isNull())
                icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
            if (m_pHotImages && !m_pHotImages->GetQImage(nPicture).isNull())
                icon.addPixmap(QPixmap::fromImage(m_pHotImages->GetQImage(nPicture)), QIcon::Active);
            if (m_pDisabledImages && !m_pDisabledImages->GetQImage(nPicture).isNull())
                icon.addPixmap(QPixmap::fromImage(m_pDisabledImages->GetQImage(nPicture)), QIcon::Disabled);
            pAction->setIcon(icon);
        } else if (cell > 0 && (nPicture + 1) * cell <= m_nStripWidth) {
            // A strip 48 wide and 16 high holds three pictures; a fourth button would need 4 * 16
            // = 64 and gets none. This QImage only borrows m_strip, while copy takes pixels of its
            // own, so the icon does not depend on the strip afterwards.
            QImage image(reinterpret_cast<const uchar*>(m_strip.data()), m_nStripWidth, m_nStripHeight,
                         m_nStripWidth * 4, QImage::Format_RGB32);
            pAction->setIcon(QIcon(QPixmap::fromImage(image.copy(nPicture * cell, 0, cell, cell))));
        }
        ++nPicture;
        if (m_sizeButton.cx > 0 && m_sizeButton.cy > 0)
            if (QWidget* pButton = pBar->widgetForAction(pAction))
                pButton->setFixedSize(m_sizeButton.cx, m_sizeButton.cy);
        // The parent is looked up at each click, not when the button is made.
        QObject::connect(pAction, &QAction::triggered, pBar, [this, nID] {
            if (CWnd* pOwner = GetParent())
                pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        });
    }
}

BOOL QxLoadToolBarResource(UINT nID, int& nImageWidth, int& nImageHeight, std::vector<UINT>& ids)
{
    CString name;
    name.Format("toolbar_%u.txt", nID);
    const char* pszText = QxFindResource(name);
    if (!pszText)
        return FALSE;
    const QStringList words = QString::fromUtf8(pszText).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    std::vector<UINT> numbers;
    for (const QString& word : words) {
        bool bOk = false;
        const uint value = word.toUInt(&bOk);
        if (!bOk || value > 0xFFFF)
            return FALSE; // the resource's words are 16 bits
        numbers.push_back(value);
    }
    // The words are one whose value is not examined, the width, the height, the count and then the
    // ids, so a count of 3 needs exactly 7 words. The size is tested first to keep the indexing
    // inside the vector.
    if (numbers.size() < 4 || numbers[1] == 0 || numbers[2] == 0 || numbers.size() != 4 + numbers[3])
        return FALSE;
    // The outputs are written only after every check has passed, so a failed load leaves the
    // caller's values as they were.
    nImageWidth = static_cast<int>(numbers[1]);
    nImageHeight = static_cast<int>(numbers[2]);
    ids.assign(numbers.begin() + 4, numbers.end());
    return TRUE;
}

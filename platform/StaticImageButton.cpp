/*
 * Shows one cell of a picture strip on a label and turns presses into messages. SetImage and
 * SetStripAndZones choose the strip, SelectCell changes the cell, and ShowPicture draws from the
 * state they share. Once TrackPresses has been called, a left press is stored by OnPressAt and
 * told to the parent; HitZone maps an x to a command for the main window.
 */
#include "platform/StaticImageButton.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

IMPLEMENT_DYNAMIC(CStaticImageButton, CStatic)

namespace {

constexpr const char* kTracking = "qxTracksPresses";

// Sees the left button go down on the control's widget.
class QxStaticPress : public QObject
{
public:
    explicit QxStaticPress(QWidget* pWidget) : QObject(pWidget) { pWidget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // Returning true ends the event here, so the label itself does not see a left press that
        // was reported.
        if (pObject == parent() && pEvent->type() == QEvent::MouseButtonPress) {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            auto* pOwner = dynamic_cast<CStaticImageButton*>(CWnd::FromWidget(qobject_cast<QWidget*>(pObject)));
            if (pOwner && pMouse->button() == Qt::LeftButton) {
                const QPoint at = pMouse->position().toPoint();
                pOwner->OnPressAt(CPoint(at.x(), at.y()));
                return true;
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }
};

} // namespace

BOOL CStaticImageButton::TrackPresses()
{
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return FALSE;
    // The mark sits on the widget, not in this object, so repeated calls add one filter per widget
    // and a new widget gets its own. The filter is the widget's child and is deleted with it.
    if (!pWidget->property(kTracking).toBool()) {
        pWidget->setProperty(kTracking, true);
        new QxStaticPress(pWidget);
    }
    return TRUE;
}

BOOL CStaticImageButton::SetImage(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    auto* pLabel = qobject_cast<QLabel*>(GetWidget());
    const CDibSection* pBits = pStrip ? pStrip->GetSection() : nullptr;
    // Everything is checked before a member changes, so on FALSE the old picture stays. In a strip
    // 96 wide with cells of 24, cell 3 ends at 96 and passes, while cell 4 would end at 120.
    if (!pLabel || !pBits || !pBits->GetBits() || nCell < 0 || nCellWidth <= 0 ||
        (nCell + 1) * nCellWidth > pBits->GetWidth())
        return FALSE;
    // A picture fills the control from its left edge, without a frame, so
    // that a press's x counts from the picture's left edge.
    pLabel->setFrameStyle(QFrame::NoFrame);
    // The strip is kept by pointer and read again whenever ShowPicture runs, so it must outlive
    // its use here.
    m_pBitmap = pStrip;
    m_nImageWidth = nCellWidth;
    m_nImageHeight = pBits->GetHeight();
    m_nCellOffset = nCell * nCellWidth;
    m_nCell = nCell;
    m_bCentreVertically = TRUE;
    ShowPicture();
    return TRUE;
}

void CStaticImageButton::OnPressAt(CPoint point)
{
    // The point is stored before the parent is told, so that its handler finds the press it is
    // called for.
    m_ptLastPress = point;
    if (QWidget* pWidget = GetWidget())
        QxNotifyParent(pWidget, STN_CLICKED);
}

void CStaticImageButton::SetStripAndZones(const CBitmap* pBitmap, int nCell, int nCellWidth, UINT nCommand1, int nFrom1,
                                          int nTo1, UINT nCommand2, int nFrom2, int nTo2, UINT nCommand3, int nFrom3,
                                          int nTo3)
{
    m_pBitmap = pBitmap;
    m_nImageWidth = nCellWidth;
    m_nImageHeight = pBitmap ? pBitmap->GetHeight() : 0;
    m_nCellOffset = nCell * nCellWidth;
    m_zones[0] = {nCommand1, nFrom1, nTo1};
    m_zones[1] = {nCommand2, nFrom2, nTo2};
    m_zones[2] = {nCommand3, nFrom3, nTo3};
    // The fourth zone is emptied, so no zone of an earlier setup stays active; command 0 marks an
    // unused slot for HitZone.
    m_zones[3] = {};
    m_nCell = nCell;
    m_bCentreVertically = FALSE;
    ShowPicture();
}

void CStaticImageButton::SelectCell(int nIndex)
{
    // The offset uses the cell width of the last setup: index 2 with cells 24 wide starts at 48.
    // The index is not checked here, as ShowPicture cuts the cell to the strip.
    m_nCellOffset = nIndex * m_nImageWidth;
    m_nCell = nIndex;
    ShowPicture();
}

BOOL CStaticImageButton::HitZone(int x, int /*y*/)
{
    // Both ends of a zone belong to it, and the first match wins. With an offset of 10, a zone
    // from 40 to 59 takes x from 50 to 69. The command is posted, so it is handled after this
    // returns.
    const int xIn = x - m_nZoneOffset;
    for (const Zone& zone : m_zones) {
        if (zone.nCommand == 0 || xIn < zone.nFrom || xIn > zone.nTo)
            continue;
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(zone.nCommand), 0), 0);
        return TRUE;
    }
    return FALSE;
}

void CStaticImageButton::ShowPicture()
{
    auto* pLabel = qobject_cast<QLabel*>(GetWidget());
    if (!pLabel)
        return;
    const CDibSection* pSection = m_pBitmap ? m_pBitmap->GetSection() : nullptr;
    if (!pSection || !pSection->GetBits()) {
        pLabel->setPixmap(QPixmap());
        return;
    }
    // The image wraps the strip's memory, and the copy below gives the label pixels of its own. In
    // a strip 100 wide, a cell 30 wide at offset 90 shows its first 10 columns; a negative offset
    // shows the whole strip.
    const QImage strip(reinterpret_cast<const uchar*>(pSection->GetBits()), pSection->GetWidth(),
                       pSection->GetHeight(), pSection->GetWidth() * 4, QImage::Format_RGB32);
    // A cell outside the strip shows what of it lies inside (nothing at all
    // when none does), never memory beyond the strip.
    const QRect part = m_nCellOffset < 0 ? strip.rect()
                                         : QRect(m_nCellOffset, 0, m_nImageWidth, m_nImageHeight) & strip.rect();
    pLabel->setAlignment(Qt::AlignLeft | (m_bCentreVertically ? Qt::AlignVCenter : Qt::AlignTop));
    pLabel->setPixmap(part.isEmpty() ? QPixmap() : QPixmap::fromImage(strip.copy(part)));
}

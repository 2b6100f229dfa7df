/*
 * Wraps a QProgressBar as a control of the window classes: Create builds the Qt widget and
 * attaches it, and the other methods find it again through a checked cast of the attached widget.
 * Without such a widget the setters change nothing and positions and bounds read as 0.
 */
#include "platform/ProgressCtrl.h"

#include "platform/WndQt.h"

#include <QProgressBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

QProgressBar* ProgressOf(const CWnd* pWnd)
{
    return qobject_cast<QProgressBar*>(pWnd->GetWidget());
}

} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pProgress = new QProgressBar(pParent);
    pProgress->setTextVisible(false);
    pProgress->setRange(0, 100);
    pProgress->setValue(0);
    pProgress->setGeometry(QxToQRect(rect));
    AttachWidget(pProgress, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    // An upper bound below the lower one is raised to it, so 10 and 5 give the range 10 to 10.
    if (QProgressBar* pProgress = ProgressOf(this))
        pProgress->setRange(nLower, std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    QProgressBar* pProgress = ProgressOf(this);
    nLower = pProgress ? pProgress->minimum() : 0;
    nUpper = pProgress ? pProgress->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* pProgress = ProgressOf(this);
    if (!pProgress)
        return 0;
    const int nPrevious = pProgress->value();
    // Clamped first, because QProgressBar ignores a value outside its range: 150 in 0 to 100 lands
    // on 100.
    pProgress->setValue(std::clamp(nPos, pProgress->minimum(), pProgress->maximum()));
    return nPrevious;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* pProgress = ProgressOf(this);
    return pProgress ? pProgress->value() : 0;
}

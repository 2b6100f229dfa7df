/*
 * Runs the colour chooser as a modal dialog, unless the modal gate refuses or an installed
 * responder answers in its place. The responder is a single static slot, so it serves all dialogs
 * at once.
 */
#include "platform/ColorDialog.h"
#include "platform/ModalGate.h"

#include "platform/MessageBox.h"
#include "platform/Wnd.h"

#include <QColorDialog>

namespace {

CColorDialog::Responder& TheResponder()
{
    static CColorDialog::Responder responder;
    return responder;
}

} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : m_crColor(clrInit), m_dwFlags(dwFlags), m_pParent(pParentWnd)
{
}

CColorDialog::Responder CColorDialog::SetResponder(Responder responder)
{
    // Moved out before the slot is overwritten, so the caller can reinstall it later.
    Responder previous = std::move(TheResponder());
    TheResponder() = std::move(responder);
    return previous;
}

int CColorDialog::DoModal()
{
    if (!QxModalGatePass())
        return IDCANCEL;
    if (TheResponder())
        return TheResponder()(*this);
    QWidget* pParent = m_pParent ? m_pParent->GetWidget() : nullptr;
    QColorDialog dialog(QColor(GetRValue(m_crColor), GetGValue(m_crColor), GetBValue(m_crColor)), pParent);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    const QColor c = dialog.selectedColor();
    // Reached only on acceptance; cancelling keeps the old colour.
    m_crColor = RGB(c.red(), c.green(), c.blue());
    return IDOK;
}

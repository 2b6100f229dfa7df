/*
 * Runs a font choice through Qt's dialog or an installed responder and keeps the result twice, in
 * the fields the getters read and in m_lf. The constructor fills both from an initial description,
 * and DoModal writes an accepted Qt choice back through SetChoice. One responder is shared by all
 * dialogs of the process.
 */
#include "platform/FontDialog.h"
#include "platform/ModalGate.h"

#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QFontDialog>

#include <cstring>

namespace {

CFontDialog::Responder& TheFontResponder()
{
    static CFontDialog::Responder responder;
    return responder;
}

} // namespace

CFontDialog::CFontDialog(const LOGFONT* plfInitial, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_pParent(pParentWnd)
{
    if (plfInitial) {
        m_lf = *plfInitial;
        m_strFace = m_lf.lfFaceName;
        const int nHeight = m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight;
        // Multiplying before dividing keeps the tenths: a height of -13 gives 9360 / 96 = 97, that
        // is 9.7 points.
        m_nPointTenths = nHeight * 720 / 96;
        m_nWeight = m_lf.lfWeight > 0 ? m_lf.lfWeight : 400;
        m_bItalic = m_lf.lfItalic ? TRUE : FALSE;
        m_nCharSet = m_lf.lfCharSet;
    }
}

CFontDialog::Responder CFontDialog::SetResponder(Responder responder)
{
    Responder previous = std::move(TheFontResponder());
    TheFontResponder() = std::move(responder);
    return previous;
}

void CFontDialog::SetChoice(const CString& face, int nPointTenths, int nWeight, BOOL bItalic, BYTE nCharSet)
{
    m_strFace = face;
    m_nPointTenths = nPointTenths;
    m_nWeight = nWeight;
    m_bItalic = bItalic;
    m_nCharSet = nCharSet;
    std::strncpy(m_lf.lfFaceName, face, LF_FACESIZE - 1);
    m_lf.lfWeight = nWeight;
    m_lf.lfItalic = bItalic ? 1 : 0;
    m_lf.lfCharSet = nCharSet;
}

INT_PTR CFontDialog::DoModal()
{
    // The gate comes first, so a refusal cancels even when a responder is installed.
    if (!QxModalGatePass())
        return IDCANCEL;
    if (TheFontResponder())
        return TheFontResponder()(*this);
    QFont initial(QxToQString(m_strFace));
    // Qt accepts only sizes above zero; without one the font keeps Qt's default size.
    if (m_nPointTenths > 0)
        initial.setPointSizeF(m_nPointTenths / 10.0);
    initial.setWeight(static_cast<QFont::Weight>(std::clamp(m_nWeight, 100, 900)));
    initial.setItalic(m_bItalic != FALSE);
    QFontDialog::FontDialogOptions options;
    if (m_dwFlags & CF_FIXEDPITCHONLY)
        options |= QFontDialog::MonospacedFonts;
    options |= QFontDialog::ScalableFonts;
    bool bOk = false;
    const QFont chosen = QFontDialog::getFont(&bOk, initial, m_pParent ? m_pParent->GetWidget() : nullptr, QString(),
                                              options);
    // Cancelling leaves the fields and m_lf as they were.
    if (!bOk)
        return IDCANCEL;
    // Adding 0.5 rounds to the nearest tenth: 9.96 points becomes 100, not 99.
    SetChoice(QxFromQString(chosen.family()), static_cast<int>(chosen.pointSizeF() * 10 + 0.5), chosen.weight(),
              chosen.italic() ? TRUE : FALSE, 0);
    return IDOK;
}

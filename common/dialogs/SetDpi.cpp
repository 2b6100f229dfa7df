#include "common/dialogs/SetDpi.h"

#include <cstring>

namespace {

// A value computed in floating point, made a whole number of pixels by
// adding 0.5 and cutting off the fraction.
int Pixels(double value)
{
    return static_cast<int>(value + 0.5);
}

// Walks the template's items and the dialog's children together (see the
// top of the header) and calls visit(item, child) for every match, up to
// the first item without a window.
template <typename Visit>
void ForEachTemplateChild(CWnd* pDialog, const CDialogTemplate& dlgTemplate, Visit visit)
{
    CWnd* pPrevious = nullptr;
    for (const DLGITEMINFO& item : dlgTemplate.items) {
        CWnd* pChild = pPrevious ? QxGetWindow(pPrevious, GW_HWNDNEXT) : QxGetWindow(pDialog, GW_CHILD);
        while (pChild && static_cast<UINT>(pChild->GetDlgCtrlID()) != item.nID)
            pChild = QxGetWindow(pChild, GW_HWNDNEXT);
        if (!pChild)
            return;
        visit(item, pChild);
        pPrevious = pChild;
    }
}

} // namespace

CSetDpi::CSetDpi() = default;

CSetDpi::~CSetDpi()
{
    Detach();
}

int CSetDpi::ScaledFontHeight(int nPointSize, double dDpi)
{
    return -static_cast<int>(nPointSize * dDpi / 72.0 + 0.5);
}

void CSetDpi::Attach(HINSTANCE hInstance, HWND hWnd, UINT nTemplateId, double dDpi)
{
    if (m_hWnd)
        Detach();
    m_hInstance = hInstance;
    m_nTemplateId = nTemplateId;
    m_hWnd = hWnd;
    if (!hWnd || !hWnd->GetSafeHwnd())
        return;
    const CDialogTemplate* pTemplate = QxFindDialogTemplate(hInstance, nTemplateId & 0xFFFF);
    if (!pTemplate)
        return;

    // The template's font, or the default dialog font.
    CString face = "Tahoma";
    int nPointSize = 8;
    int nWeight = 400;
    BOOL bItalic = FALSE;
    if (pTemplate->dwStyle & DS_SETFONT) {
        face = pTemplate->strFaceName;
        // A size written as a negative 16-bit number counts by its magnitude.
        nPointSize = pTemplate->wPointSize > 0x7FFF ? (-static_cast<int>(pTemplate->wPointSize)) & 0xFFFF
                                                    : pTemplate->wPointSize;
        nWeight = pTemplate->wWeight;
        bItalic = pTemplate->bItalic != 0;
    }

    LOGFONT logFont{};
    logFont.lfHeight = ScaledFontHeight(nPointSize, dDpi);
    logFont.lfWeight = nWeight;
    logFont.lfItalic = bItalic ? 1 : 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(logFont.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    auto pFont = std::make_unique<CFont>();
    if (!pFont->CreateFontIndirect(&logFont))
        return;
    m_pScaledFont = std::move(pFont);

    m_PreviousFont.Save(hWnd);
    hWnd->SetFont(m_pScaledFont.get(), TRUE);

    // Dialog units of the scaled font.
    const int nExtent = QxTextWidth(*m_pScaledFont, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int nAverageWidth = ((nExtent / 26) + 1) / 2;
    const int nCharHeight = QxFontHeight(*m_pScaledFont);
    const double unitX = nAverageWidth / 4.0;
    const double unitY = nCharHeight / 8.0;

    // The dialog: the template's client size in the new units, around its
    // top-left corner. Dialogs here have no menu bar, so the outer size is
    // the client size plus the window's frame.
    CRect client;
    hWnd->GetClientRect(&client);
    CRect window;
    hWnd->GetWindowRect(&window);
    const int nFrameX = window.Width() - client.Width();
    const int nFrameY = window.Height() - client.Height();
    const int cx = Pixels(pTemplate->cx * unitX) + nFrameX;
    const int cy = Pixels(pTemplate->cy * unitY) + nFrameY;
    if (auto* pDialog = dynamic_cast<CDialog*>(hWnd))
        pDialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        hWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The controls, in the template's order.
    CFont* pScaled = m_pScaledFont.get();
    ForEachTemplateChild(hWnd, *pTemplate, [&](const DLGITEMINFO& item, CWnd* pChild) {
        pChild->MoveWindow(Pixels(item.x * unitX), Pixels(item.y * unitY), Pixels(nAverageWidth * item.cx / 4.0),
                           Pixels(nCharHeight * item.cy / 8.0), TRUE);
        pChild->SetFont(pScaled, TRUE);
    });
}

void CSetDpi::Detach()
{
    if (!m_hWnd)
        return;
    if (m_hWnd->GetSafeHwnd() && m_pScaledFont) {
        m_PreviousFont.Restore(m_hWnd, TRUE);
        if (const CDialogTemplate* pTemplate = QxFindDialogTemplate(m_hInstance, m_nTemplateId & 0xFFFF)) {
            ForEachTemplateChild(m_hWnd, *pTemplate,
                                 [this](const DLGITEMINFO&, CWnd* pChild) { m_PreviousFont.Restore(pChild, TRUE); });
        }
    }
    m_pScaledFont.reset();
    m_PreviousFont.Clear();
    m_hWnd = nullptr;
}

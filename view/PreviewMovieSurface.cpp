// The off-screen surface and coverage mask of the movie preview buttons
// (common/PreviewMovieBtn.h): made at the first drawing, re-made when the
// button's size changes, filled and shown by the button.
#include "common/PreviewMovieBtn.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

CPreviewMovieBtn::CPreviewMovieBtn() : m_pSurface(std::make_unique<CDibSurface>()), m_pMask(std::make_unique<CMask>()) {}

CPreviewMovieBtn::~CPreviewMovieBtn() = default;

void CPreviewMovieBtn::CreateOnce(const CRect& rcItem)
{
    if (!m_bNotCreated) {
        // A button whose size changed without telling (a control of a
        // template taken over) catches up here.
        OnSize(0, rcItem.Width(), rcItem.Height());
        return;
    }
    if (m_pSurface->Create(rcItem.Width(), rcItem.Height()) && m_pMask->Create(rcItem.Width(), rcItem.Height()))
        m_bNotCreated = 0;
}

void CPreviewMovieBtn::OnSize(UINT /*nType*/, int cx, int cy)
{
    if (m_bNotCreated || cx <= 0 || cy <= 0 || m_pSurface->HasSize(cx, cy))
        return;
    m_pSurface->EnsureSize(cx, cy);
    m_pMask->Create(cx, cy);
}

void CPreviewMovieBtn::FillSurface(COLORREF cr)
{
    if (!m_bNotCreated)
        m_pSurface->FillColor(cr);
}

void CPreviewMovieBtn::CopyToScreen(CDC* pDC)
{
    if (!m_bNotCreated && pDC)
        m_pSurface->BlitTo(pDC, 0, 0);
}

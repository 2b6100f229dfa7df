#include "common/PreviewMovieBtn.h"

#include "common/ControlPaint.h"
#include "common/RunReport.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/View.h"

#include <algorithm>

#include <cstring>

IMPLEMENT_DYNAMIC(CPreviewMovieBtn, CPaintedButton)
IMPLEMENT_DYNAMIC(CFrameThumbnailBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CFrameThumbnailBtn2, CFrameThumbnailBtn)
IMPLEMENT_DYNAMIC(CViewFrameBtn, CFrameThumbnailBtn)
IMPLEMENT_DYNAMIC(CDisplayEasingBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CDisplayMotionPathBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CGalleryBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CStoryBoardBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CStoryBoardPageBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CSamplesBtn, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CEffectsWndBtn, CPaintedButton)

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The key frames of the project's edited movie (0 without one).
int KeyFrameCount(const CZivProject& project)
{
    const CZivMovie* pMovie = project.GetCurrentMovie();
    return pMovie ? pMovie->GetKeyFrameCount() : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// CPreviewMovieBtn

COLORREF CPreviewMovieBtn::Background()
{
    const CZivProject* pProject = QxGetProject();
    return pProject ? pProject->m_crBackground : kWhite;
}

void CPreviewMovieBtn::OwnerPaints()
{
    if (m_pOwner && !m_bNotCreated)
        m_pOwner->PaintPreview(this);
}

void CPreviewMovieBtn::ClearPreview()
{
    FillSurface(Background());
    if (GetSafeHwnd())
        Invalidate();
}

void CPreviewMovieBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CreateOnce(CRect(lpDrawItemStruct->rcItem));
    FillSurface(Background());
    CopyToScreen(lpDrawItemStruct->hDC);
}

// ---------------------------------------------------------------------------
// The frame, easing and motion-path buttons

void CFrameThumbnailBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_bNotCreated) {
        CreateOnce(CRect(lpDrawItemStruct->rcItem));
        FillSurface(Background());
    }
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

CDisplayEasingBtn::~CDisplayEasingBtn() = default;

void CDisplayEasingBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_rcItem = lpDrawItemStruct->rcItem;
    if (m_bNotCreated) {
        CreateOnce(m_rcItem);
        FillSurface(kWhite);
        // The labels' font: 7 points, medium, in the interface's face.
        LOGFONT lf{};
        LOGFONT menu{};
        if (QxGetMenuFont(menu))
            std::memcpy(lf.lfFaceName, menu.lfFaceName, sizeof lf.lfFaceName);
        const int nPixelsPerInch = lpDrawItemStruct->hDC ? lpDrawItemStruct->hDC->GetDeviceCaps(LOGPIXELSY) : 96;
        lf.lfHeight = -((7 * nPixelsPerInch + 36) / 72);
        lf.lfWeight = 500;
        lf.lfCharSet = DEFAULT_CHARSET;
        m_pFont = std::make_unique<CFont>();
        if (!m_pFont->CreateFontIndirect(&lf))
            QxRunReport().Tell("Could Not create spreadparm font", MB_OK, ReportSeverity::kError);
    }
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

void CDisplayMotionPathBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_rcItem = lpDrawItemStruct->rcItem;
    if (m_bNotCreated) {
        CreateOnce(m_rcItem);
        FillSurface(kWhite);
    }
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

// ---------------------------------------------------------------------------
// The grid buttons

void CGalleryBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_bNotCreated) {
        m_rcItem = lpDrawItemStruct->rcItem;
        CreateOnce(m_rcItem);
    }
    FillSurface(kWhite);
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

void CGalleryBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_pOwner || m_pOwner->m_nColumns <= 0 || !m_pOwner->m_pGalleryDoc)
        return;
    // The played frames of the gallery's movie.
    const CZivMovie* pMovie = m_pOwner->m_pGalleryDoc->GetCurrentMovie();
    const int nPlayFrames = pMovie ? pMovie->GetAltKeyFrameCount() : 0;
    CRect client;
    GetClientRect(&client);
    const int s = client.Width() / m_pOwner->m_nColumns;
    if (s <= 0 || point.x < 0 || point.y < 0)
        return;
    const int column = point.x / s, row = point.y / s;
    const int i = row * m_pOwner->m_nColumns + column;
    if (column >= m_pOwner->m_nColumns || row >= m_pOwner->m_nRows || i >= nPlayFrames)
        return;
    m_pOwner->m_nSelected = i;
    Invalidate();
}

void CStoryBoardBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_bNotCreated) {
        m_rcItem = lpDrawItemStruct->rcItem;
        CreateOnce(m_rcItem);
    }
    FillSurface(Background());
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

void CStoryBoardBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const CZivProject* pProject = QxGetProject();
    if (!m_pOwner || m_pOwner->m_nColumns <= 0 || !pProject)
        return;
    CRect client;
    GetClientRect(&client);
    const int s = client.Width() / m_pOwner->m_nColumns;
    if (s <= 0 || point.x < 0 || point.y < 0)
        return;
    const int column = point.x / s, row = point.y / s;
    const int i = row * m_pOwner->m_nColumns + column;
    // A cell without a key frame selects nothing.
    if (column >= m_pOwner->m_nColumns || row >= m_pOwner->m_nRows ||
        i + m_pOwner->m_nFirstShown >= KeyFrameCount(*pProject))
        return;
    m_pOwner->m_nSelected = i + m_pOwner->m_nFirstShown;
    Invalidate();
}

void CStoryBoardPageBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_bNotCreated) {
        m_rcItem = lpDrawItemStruct->rcItem;
        CreateOnce(m_rcItem);
    }
    FillSurface(kWhite);
    // The page draws the key frames and their captions into the surface.
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

int CStoryBoardPageBtn::FrameAt(CPoint point) const
{
    const CZivProject* pProject = QxGetProject();
    CRect stage;
    CPoint origin;
    if (!m_pOwner || !pProject || m_pOwner->m_nColumns <= 0 || !QxModelHost().GetStageFrame(stage, origin))
        return -1;
    // Products are rounded half up by truncation, as the page lays out its
    // cells; the two stage-offset terms cancel but for that rounding.
    const auto round = [](double v) { return static_cast<int>(v + 0.5); };
    const double z = m_pOwner->m_fScale;
    const int columns = m_pOwner->m_nColumns;
    const int w = round(stage.Width() * z);
    const int h = round(stage.Height() * z);
    CRect client;
    const_cast<CStoryBoardPageBtn*>(this)->GetClientRect(&client);
    const double g =
        static_cast<double>(client.Width() - (w + m_pOwner->m_nHorizontalGap - 1) * columns) / columns;
    const int count = KeyFrameCount(*pProject);
    for (int f = std::max(0, m_pOwner->m_nFirstShown); f < count; ++f) {
        const int d = f - m_pOwner->m_nFirstShown;
        const int row = d / columns;
        if (row >= m_pOwner->m_nRows)
            break;
        const int column = d - row * columns;
        const int left = round((origin.x - stage.left) * z) + w * column + static_cast<int>(g * 0.5 + g * column) +
                         round((stage.left - origin.x) * z);
        const int top = round((origin.y - stage.top) * z) + h * row + m_pOwner->m_nVerticalStep * row + 5 +
                        round((stage.top - origin.y) * z);
        if (CRect(left, top, left + w, top + h).PtInRect(point))
            return f;
    }
    return -1;
}

void CStoryBoardPageBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int f = FrameAt(point);
    if (f >= 0)
        QxModelHost().SetCurrentKeyFrame(f);
}

void CSamplesBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_bNotCreated) {
        m_rcItem = lpDrawItemStruct->rcItem;
        CreateOnce(m_rcItem);
    }
    FillSurface(QxEdgeColors::Face());
    OwnerPaints();
    CopyToScreen(lpDrawItemStruct->hDC);
}

int CSamplesBtn::SampleAt(CPoint point) const
{
    if (!m_pOwner || m_pOwner->m_nColumns <= 0 || m_pOwner->m_nRows <= 0)
        return -1;
    CRect client;
    GetClientRect(&client);
    const int c = m_pOwner->m_nColumns, r = m_pOwner->m_nRows;
    const int w = m_pOwner->m_nSampleWidth, h = m_pOwner->m_nSampleHeight;
    const double gx = static_cast<double>(client.Width() - (w * c + 10)) / c;
    const double gy = static_cast<double>(client.Height() - (h * r + 10)) / r;
    for (int i = std::max(0, m_pOwner->m_nFirstShown); i < m_pOwner->m_nSampleCount; ++i) {
        const int d = i - m_pOwner->m_nFirstShown;
        const int row = d / c;
        if (row >= r)
            break;
        const int column = d - row * c;
        const int x = w * column + 5 + static_cast<int>(gx * 0.5 + gx * column);
        const int y = h * row + 5 + static_cast<int>(gy * 0.5 + gy * row);
        if (CRect(x - 1, y - 1, x + w + 1, y + h + 1).PtInRect(point))
            return i;
    }
    return -1;
}

void CSamplesBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int i = SampleAt(point);
    if (i < 0)
        return;
    m_pOwner->m_nSelected = i;
    Invalidate();
}

void CSamplesBtn::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    if (CWnd* pWindow = m_pOwner ? m_pOwner->GetPreviewWindow() : nullptr)
        pWindow->PostMessage(WM_COMMAND, kSelectCommand, 0);
}

// ---------------------------------------------------------------------------
// CEffectsWndBtn

void CEffectsWndBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_rcItem = lpDrawItemStruct->rcItem;
    if (m_pOwner)
        m_pOwner->PaintEffects(lpDrawItemStruct->hDC, m_rcItem);
}

void CEffectsWndBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON))
        return;
    const int x = point.x + m_nScrollOffset;
    bool bChanged = false;
    if (m_bDragFirst) {
        if (m_nLowerBound <= x && x < m_nUpperBound) {
            m_nFirstMarker = x;
            bChanged = true;
        }
    } else if (m_bDragSecond) {
        if (m_nLowerBound < x && x <= m_nUpperBound) {
            m_nSecondMarker = x;
            bChanged = true;
        }
    }
    if (bChanged) {
        Invalidate();
        if (m_pOwner)
            m_pOwner->OnRangeChanged();
    }
}

void CEffectsWndBtn::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pOwner)
        m_pOwner->OnRangeButtonUp(nFlags, point);
}

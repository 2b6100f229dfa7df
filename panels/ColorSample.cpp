/*
 * Paints a fill sample into an off-screen surface and copies the finished picture to the control.
 * The fill kind, the gradient stops and both matrices are read from the fill dialog at each paint,
 * while the colour, transparency and loaded image are kept in the sample. For a transformed image,
 * DrawItem first has InvertImageMatrix compute the inverse, then asks MapToImage for the source
 * pixel behind each sample pixel. Going backward from the sample in this way leaves no holes when
 * the image is enlarged.
 */
#include "panels/ColorSample.h"

#include "app/ZivDoc.h"
#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "common/Globals.h"
#include "common/ImageSample.h"
#include "import/DavBitmap.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "panels/FillDlg.h"
#include "platform/Dib.h"
#include "platform/File.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CColorSample, CButton)
IMPLEMENT_DYNAMIC(CBitmapSample, CColorSample)

namespace {

// A coordinate wrapped into 0 .. n - 1: the image repeats both ways.
int Wrap(int u, int n)
{
    // Without a positive size there is nothing to wrap into, and the remainder below would divide
    // by zero.
    if (n <= 0)
        return u;
    if (u < 0) {
        // The remainder of a negative number is not positive in C++, so the distance below zero is
        // measured and taken from n. With n = 10, -13 gives r = 3 and so 7, while -10 gives r = 0
        // and must answer 0, not 10.
        const int r = -u % n;
        return r == 0 ? 0 : n - r;
    }
    return u % n;
}

} // namespace

// ---------------------------------------------------------------------------
// CColorSample

CColorSample::CColorSample() = default;

CColorSample::~CColorSample()
{
    ReleaseImage();
}

void CColorSample::ReleaseImage()
{
    delete m_pImage;
    // Needed because SetBitmapFile can return without a new image, and the destructor releases
    // again.
    m_pImage = nullptr;
}

void CColorSample::SetColor(COLORREF crColor, int nTransparency)
{
    m_crColor = crColor;
    m_nTransparency = nTransparency;
}

BOOL CColorSample::SetBitmapFile(const CString& path)
{
    // The old image goes first, so every failure below leaves the sample without an image. An
    // empty path is the silent way to clear it.
    ReleaseImage();
    if (path.IsEmpty()) {
        m_strFileName.Empty();
        return 0;
    }
    m_strFileName = path;
    CZivDoc* pDoc = QxGetDocument();
    if (pDoc)
        pDoc->MakeAbsolutePath(m_strFileName);
    bool bKnown = false;
    for (const char* pszExt : {"bmp", "jpg", "png", "gif", "tif", "pcx"})
        bKnown = bKnown || CZivDoc::HasExtension(m_strFileName, pszExt);
    if (!bKnown) {
        AfxMessageBox("Not a supported image format", MB_OK);
        m_strFileName.Empty();
        return 0;
    }
    // The unique_ptr frees the image if loading fails; the file name is kept in that case. Only a
    // loaded image passes to m_pImage, which ReleaseImage deletes.
    auto pImage = std::make_unique<CDavBitmap>(m_strFileName);
    if (!pImage->LoadImage(pDoc, 1, 1, 1))
        return 0;
    m_nImageWidth = pImage->GetWidth();
    m_nImageHeight = pImage->GetHeight();
    m_pImage = pImage.release();
    return 1;
}

BOOL CColorSample::InvertImageMatrix()
{
    std::fill(m_Identity, m_Identity + 4, 0.0f);
    m_Identity[0] = m_Identity[3] = 1.0f;
    if (!m_pFillDlg)
        return m_bInverse = FALSE;
    const float* m = m_pFillDlg->m_ImageMatrix;
    const float a = m[0], b = m[1], c = m[2], d = m[3];
    // The matrix stores its diagonal first: x = a u + d v and y = c u + b v, before the offset in
    // m[4] and m[5]. Hence the determinant is ab - cd. For a = 2, b = 4, c = d = 0 it is 8, and
    // the inverse becomes 0.5, 0, 0, 0.25.
    const float det = a * b - c * d;
    // A degenerate matrix has no inverse: nothing of the image can be shown.
    if (det == 0.0f || !std::isfinite(det))
        return m_bInverse = FALSE;
    m_Inverse[0] = b / det;
    m_Inverse[1] = -c / det;
    m_Inverse[2] = -d / det;
    m_Inverse[3] = a / det;
    return m_bInverse = TRUE;
}

BOOL CColorSample::MapToImage(int x, int y, int& u, int& v) const
{
    if (!m_bInverse || !m_pFillDlg)
        return FALSE;
    const float* m = m_pFillDlg->m_ImageMatrix;
    // The identity comes first (it leaves the point as it is).
    const float fx = m_Identity[0] * x + m_Identity[2] * y;
    const float fy = m_Identity[1] * x + m_Identity[3] * y;
    // The offset counts in whole pixels, its fraction dropped. With an offset of 2.7 and scales of
    // 2, x = 7 gives dx = 5 and du = 2.5, so column 2. x = 0 gives dx = -2 and du = -1, which
    // wraps to the last column.
    const float dx = fx - std::trunc(m[4]);
    const float dy = fy - std::trunc(m[5]);
    // The inverse: u = dx b / det - dy d / det, v = a dy / det - c dx / det.
    const double du = static_cast<double>(dx) * m_Inverse[0] + static_cast<double>(dy) * m_Inverse[2];
    const double dv = static_cast<double>(dy) * m_Inverse[3] + static_cast<double>(dx) * m_Inverse[1];
    // Converting a double that does not fit an int is undefined, so far-off points are refused
    // before the casts. The limit of 1e9 lies within the range of a 32-bit int.
    if (!std::isfinite(du) || !std::isfinite(dv) || std::fabs(du) > 1e9 || std::fabs(dv) > 1e9)
        return FALSE;
    u = Wrap(static_cast<int>(du), m_nImageWidth);
    v = Wrap(static_cast<int>(dv), m_nImageHeight);
    return TRUE;
}

BOOL CColorSample::PrepareSurface(int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    if (!m_Surface.IsValid() || !m_Surface.GetBits())
        m_Surface.Create(nWidth, nHeight);
    else
        m_Surface.EnsureSize(nWidth, nHeight);
    // Success is judged by the surface itself, not by the calls above: it must have pixels and the
    // size asked for.
    return m_Surface.GetBits() && m_Surface.HasSize(nWidth, nHeight);
}

void CColorSample::CopySurface(CDC* pDC, int nWidth, int nHeight)
{
    pDC->BitBlt(0, 0, nWidth, nHeight, m_Surface.GetDC(), 0, 0, SRCCOPY);
}

void CColorSample::DrawImageUnscaled()
{
    const CDibSection* pDib = m_pImage ? m_pImage->GetDib() : nullptr;
    if (!pDib || !pDib->GetBits())
        return;
    // Clipped to the smaller of surface and image, so neither is accessed outside its pixels. What
    // the image does not cover keeps the background the caller filled in.
    const int w = std::min(m_Surface.GetWidth(), pDib->GetWidth());
    const int h = std::min(m_Surface.GetHeight(), pDib->GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m_Surface.PutPixel(x, y, pDib->GetBits()[static_cast<size_t>(y) * static_cast<size_t>(pDib->GetWidth())
                                                     + static_cast<size_t>(x)]);
}

void CColorSample::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    const int W = rc.Width(), H = rc.Height();
    if (!PrepareSurface(W, H))
        return;
    // A sample without a fill dialog shows its own colour as a solid fill.
    const int nKind = m_pFillDlg ? m_pFillDlg->m_nFillKind : CFillDlg::kSolid;

    if (nKind == CFillDlg::kGradient && m_pFillDlg) {
        m_Surface.FillColor(m_crColor);
        // Built anew at each paint, so a changed stop or matrix shows at the next repaint with
        // nothing to keep in step. It must live until Render has run, as the polygon gets its
        // address.
        CGradient gradient;
        for (int i = 0; i < m_pFillDlg->GetShapeCount(); ++i)
            gradient.AddBand(m_pFillDlg->GetShape(i)->ToGradientBand());
        gradient.SetLinear(!m_pFillDlg->m_bRadial);
        const float* g = m_pFillDlg->m_GradientMatrix;
        gradient.m_fScaleX = g[0];
        gradient.m_fScaleY = g[1];
        gradient.m_fRotateB = g[2];
        gradient.m_fRotateC = g[3];
        gradient.SetCenter(g[4], g[5]);
        gradient.BuildColorTable(0);
        const PolygonPoint outline[4] = {
            {rc.left, rc.top, 0, 1}, {rc.right, rc.top, 0, 1}, {rc.right, rc.bottom, 0, 1}, {rc.left, rc.bottom, 0, 1}};
        CRenderPolygon(&m_Surface, nullptr, FALSE, FALSE, 1, 0, 4, outline, m_crColor, m_nTransparency, FALSE, 0, 0,
                       FALSE, FALSE, nullptr, &gradient, rc, 1.0f, 0, POINT{0, 0}, 1.0f, 1.0f, 0.0f, 0.0f, g[0], g[1],
                       g[2], g[3], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
            .Render();
        CopySurface(lpDrawItemStruct->hDC, W, H);
        return;
    }

    if (nKind == CFillDlg::kImage && m_pFillDlg) {
        m_Surface.FillColor(QxEdgeColors::Face());
        // The empty face reaches the screen before the checks below, so their early returns still
        // leave a painted control.
        CopySurface(lpDrawItemStruct->hDC, W, H);
        if (!m_pImage)
            return;
        // A degenerate matrix shows the empty face.
        if (!InvertImageMatrix())
            return;
        const float* m = m_pFillDlg->m_ImageMatrix;
        // An opaque image under the exact identity matrix needs no mapping and is copied pixel by
        // pixel. The smallest scale, shear or offset takes the slower path.
        if (m_nTransparency <= 0 && m[0] == 1.0f && m[1] == 1.0f && m[2] == 0.0f && m[3] == 0.0f && m[4] == 0.0f
            && m[5] == 0.0f) {
            DrawImageUnscaled();
        } else {
            // The loop covers no more than the image's own size; the face colour stays beyond it.
            const int w = std::min(W, m_nImageWidth), h = std::min(H, m_nImageHeight);
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y) {
                    int u = 0, v = 0;
                    if (!MapToImage(x, y, u, v))
                        continue;
                    COLORREF cr = QxImagePixel(m_pImage, u, v);
                    // Columns 12, 24, 36 and rows 19, 38 keep the unblended image colour and so
                    // form the grid. Column 0 and row 0 are left out, so no line runs along the
                    // edge.
                    const bool bGridColumn = x >= 12 && x % 12 == 0;
                    const bool bGridRow = y >= 19 && y % 19 == 0;
                    if (m_nTransparency > 0 && !bGridColumn && !bGridRow)
                        cr = QxBlendTowardWhite(cr, m_nTransparency);
                    m_Surface.SetPixel(x, y, cr);
                }
            }
        }
        CopySurface(lpDrawItemStruct->hDC, W, H);
        return;
    }

    // A solid colour.
    if (m_nTransparency <= 0) {
        m_Surface.FillColor(m_crColor);
    } else {
        m_Surface.FillColor(QxBlendTowardWhite(m_crColor, m_nTransparency));
        QxPixels px(m_Surface);
        // One-pixel lines of the pure colour over the lightened fill: a height of 30 gets them at
        // rows 11 and 23.
        for (int y = 11; y < H; y += 12)
            px.FillRect(CRect(0, y, W, y + 1), m_crColor);
        for (int x = 11; x < W; x += 12)
            px.FillRect(CRect(x, 0, x + 1, H), m_crColor);
    }
    CopySurface(lpDrawItemStruct->hDC, W, H);
}

// ---------------------------------------------------------------------------
// CBitmapSample

void CBitmapSample::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    if (!PrepareSurface(rc.Width(), rc.Height()))
        return;
    // The face shows wherever the image does not reach, and alone when no image is loaded. The
    // fill dialog, colour and transparency play no part here.
    m_Surface.FillColor(QxEdgeColors::Face());
    DrawImageUnscaled();
    CopySurface(lpDrawItemStruct->hDC, rc.Width(), rc.Height());
}

/*
 * Loads an image file into an owned bitmap and paints it, scaled down where needed, on an
 * owner-drawn button. SetImageFile drops the old image and its size first, so a failed load leaves
 * just the plain face. DrawItem works out the frame's size and takes each pixel inside it from
 * QxImagePixel, the nearest one without blending.
 */
#include "common/ImageSample.h"

#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "import/DavBitmap.h"
#include "platform/Dib.h"
#include "platform/File.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CImageSample, CButton)

COLORREF QxImagePixel(const CDavBitmap* pImage, int u, int v)
{
    const CDibSection* pDib = pImage ? pImage->GetDib() : nullptr;
    if (!pDib || !pDib->GetBits() || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0)
        return RGB(255, 255, 255);
    u = std::clamp(u, 0, pDib->GetWidth() - 1);
    v = std::clamp(v, 0, pDib->GetHeight() - 1);
    // Rows follow each other without padding, so in an image 10 wide the pixel (3, 2) is element
    // 23.
    return PixelToColor(pDib->GetBits()[static_cast<size_t>(v) * static_cast<size_t>(pDib->GetWidth())
                                        + static_cast<size_t>(u)]);
}

CImageSample::~CImageSample()
{
    delete m_pImage;
}

BOOL CImageSample::SetImageFile(const CString& path)
{
    delete m_pImage;
    m_pImage = nullptr;
    m_nImageWidth = m_nImageHeight = 0;
    if (path.IsEmpty()) {
        m_strFileName.Empty();
        return 0;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        m_strFileName.Empty();
        return 0;
    }
    // Opened only to learn whether it can be; the bitmap reads the file by its path.
    file.Close();
    // Set before loading, so a file that opens but does not load keeps its name here without an
    // image.
    m_strFileName = path;
    auto pImage = std::make_unique<CDavBitmap>(path);
    if (!pImage->LoadImage(nullptr, 0, 0, 0))
        return 0;
    m_nImageWidth = pImage->GetWidth();
    m_nImageHeight = pImage->GetHeight();
    m_pImage = pImage.release();
    return 1;
}

void CImageSample::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QxPixels px(lpDrawItemStruct->hDC);
    const CRect rc(lpDrawItemStruct->rcItem);
    px.FillRect(rc, QxEdgeColors::Face());
    const CDibSection* pDib = m_pImage ? m_pImage->GetDib() : nullptr;
    if (!pDib || !pDib->GetBits() || m_nImageWidth <= 0 || m_nImageHeight <= 0)
        return;
    // Fitted into the square of the item's shorter side, never enlarged.
    const int s = std::min(rc.Width(), rc.Height());
    int w, h;
    // The longer side is limited and the other follows in proportion: a 200 by 100 image in a 100
    // by 60 item has s = 60, so w = 60 and h = 30.
    if (m_nImageWidth > m_nImageHeight) {
        w = std::min(s, m_nImageWidth);
        h = static_cast<int>(static_cast<long long>(w) * m_nImageHeight / m_nImageWidth);
    } else {
        h = std::min(s, m_nImageHeight);
        w = static_cast<int>(static_cast<long long>(h) * m_nImageWidth / m_nImageHeight);
    }
    // A pushed button frame, then the image stretched inside it.
    px.DrawEdge(CRect(0, 0, w, h), EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    // The frame takes 2 pixels on each side, so 60 by 30 leaves 56 by 26. At 4 or less the loops
    // do not run, and nothing is divided by zero.
    const int iw = w - 4, ih = h - 4;
    for (int y = 0; y < ih; ++y) {
        const int v = static_cast<int>(static_cast<long long>(y) * m_nImageHeight / ih);
        for (int x = 0; x < iw; ++x) {
            const int u = static_cast<int>(static_cast<long long>(x) * m_nImageWidth / iw);
            px.SetPixel(2 + x, 2 + y, QxImagePixel(m_pImage, u, v));
        }
    }
}
